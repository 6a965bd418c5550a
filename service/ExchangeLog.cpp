#include "ExchangeLog.h"

#include "korvaesya.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace korvaesya::soap {

namespace {

// Writes text with its lines ended by CR LF, the last one too (CR, LF and CR LF all end a
// line), through a small buffer: a reply carrying a large PDF is not copied whole.
bool writeCrLfLines(QIODevice &out, const QByteArray &text)
{
    constexpr qsizetype ChunkSize = 64 * 1024;
    QByteArray chunk;
    chunk.reserve(ChunkSize + 2);
    const char *p = text.constData();
    const char *end = p + text.size();
    while (p < end) {
        const char *lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        // A long line goes out in pieces; its CR LF follows the last one.
        for (const char *piece = p; piece < lineEnd;) {
            const qsizetype size = std::min<qsizetype>(lineEnd - piece, ChunkSize - chunk.size());
            chunk.append(piece, size);
            piece += size;
            if (chunk.size() >= ChunkSize) {
                if (out.write(chunk) < 0)
                    return false;
                chunk.resize(0);
            }
        }
        chunk.append("\r\n", 2);
        if (lineEnd < end && *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n')
            ++lineEnd;
        p = lineEnd + 1;
    }
    return out.write(chunk) >= 0;
}

} // namespace

void writeExchangeLog(const QString &folder, const QString &prefix, const QString &operation, const QByteArray &xml)
{
    if (!QDir().mkpath(folder))
        return;
    const QString path = QDir(folder).filePath(prefix + operation + QStringLiteral(".xml"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !writeCrLfLines(file, xml) || !file.commit())
        throw SoapCallError(QStringLiteral("\"%1\" dosyası oluşturulamadı. %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace korvaesya::soap
