/*
 * Writes the exchange log. Each line of the text, its ending turned into CR LF, passes through a
 * 64 KiB buffer into a QSaveFile, which CheckedSave::finish flushes, syncs and commits. A failed
 * write therefore leaves an earlier file of that name as it was and raises SoapCallError.
 */
#include "ExchangeLog.h"

#include "CheckedSave.h"

#include "korvaesya.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace korvaesya::soap {

namespace {

// Gathers the lines in a small buffer, so that a reply carrying a large PDF is not copied whole.
class ChunkWriter {
public:
    explicit ChunkWriter(QIODevice &out) : m_out(out), m_chunk(ChunkSize, Qt::Uninitialized) {}

    bool put(const char *data, qsizetype size)
    {
        while (size > 0) {
            // The buffer is emptied only when it is full and data still waits, so a 100 KiB line
            // goes out as one 64 KiB write and the rest stays for a later put or the final flush.
            if (m_used == ChunkSize && !flush())
                return false;
            const qsizetype n = std::min(size, ChunkSize - m_used);
            std::memcpy(m_chunk.data() + m_used, data, std::size_t(n));
            m_used += n;
            data += n;
            size -= n;
        }
        return true;
    }

    bool flush()
    {
        if (!CheckedSave::writeAll(m_out, QByteArrayView(m_chunk.constData(), m_used)))
            return false;
        m_used = 0;
        return true;
    }

private:
    static constexpr qsizetype ChunkSize = 64 * 1024;
    QIODevice &m_out;
    QByteArray m_chunk;
    qsizetype m_used = 0;
};

} // namespace

bool writeCrLfLines(QIODevice &out, QByteArrayView text)
{
    ChunkWriter writer(out);
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        if (!writer.put(p, lineEnd - p) || !writer.put("\r\n", 2))
            return false;
        // A CR directly followed by LF is one ending, so "a\r\nb\nc" becomes "a\r\nb\r\nc\r\n". A
        // final ending adds no empty line, and empty text writes nothing.
        if (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n')
            ++lineEnd;
        p = lineEnd + 1;
    }
    return writer.flush();
}

QString exchangeLogPath(const QString &folder, const QString &prefix, const QString &operation)
{
    return QDir(folder).filePath(prefix + operation + QStringLiteral(".xml"));
}

void writeExchangeLog(const QString &folder, const QString &prefix, const QString &operation,
                      const QByteArray &xml)
{
    if (!QDir().mkpath(folder))
        return;
    const QString path = exchangeLogPath(folder, prefix, operation);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !writeCrLfLines(file, xml) || !CheckedSave::finish(file))
        throw SoapCallError(QStringLiteral("\"%1\" dosyası oluşturulamadı. %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace korvaesya::soap
