#include "ReplyEncoding.h"

#include "korvaesya.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace korvaesya::soap {

namespace {

struct Declared {
    QByteArray encoding; // empty: none declared
    qsizetype bomSize = 0;
};

bool startsWith(const QByteArray &body, std::initializer_list<unsigned char> bytes)
{
    if (body.size() < qsizetype(bytes.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char b : bytes)
        if (static_cast<unsigned char>(body[i++]) != b)
            return false;
    return true;
}

// The value of a parameter of a Content-Type, without quotes; empty when absent.
QByteArray parameter(QByteArrayView contentType, QByteArrayView name)
{
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        if (equals < 0 || parts[i].left(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = parts[i].mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// The encoding pseudo-attribute of an XML declaration written in an ASCII-compatible encoding.
QByteArray declarationEncoding(const QByteArray &body)
{
    if (!body.startsWith("<?xml"))
        return {};
    const qsizetype end = body.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression pattern(
        QStringLiteral("\\sencoding\\s*=\\s*(['\"])([A-Za-z0-9._:-]+)\\1"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(body.left(end)));
    return match.hasMatch() ? match.captured(2).toLatin1() : QByteArray();
}

// XML reads a byte-order mark first, then, in the document's own encoding family, the encoding
// its declaration names. A charset in the Content-Type comes last: HTTP layers stamp a default one
// on whatever the service wrote, while the declaration travels with the bytes it describes.
Declared declaredEncoding(const QByteArray &body, QByteArrayView contentType)
{
    if (startsWith(body, {0xEF, 0xBB, 0xBF}))
        return {"UTF-8", 3};
    if (startsWith(body, {0xFF, 0xFE, 0x00, 0x00}))
        return {"UTF-32LE", 4};
    if (startsWith(body, {0x00, 0x00, 0xFE, 0xFF}))
        return {"UTF-32BE", 4};
    if (startsWith(body, {0xFF, 0xFE}))
        return {"UTF-16LE", 2};
    if (startsWith(body, {0xFE, 0xFF}))
        return {"UTF-16BE", 2};
    // Without a mark, the first characters "<?" show a UTF-16 or UTF-32 document.
    if (startsWith(body, {0x3C, 0x00, 0x00, 0x00}))
        return {"UTF-32LE", 0};
    if (startsWith(body, {0x00, 0x00, 0x00, 0x3C}))
        return {"UTF-32BE", 0};
    if (startsWith(body, {0x3C, 0x00, 0x3F, 0x00}))
        return {"UTF-16LE", 0};
    if (startsWith(body, {0x00, 0x3C, 0x00, 0x3F}))
        return {"UTF-16BE", 0};
    if (QByteArray declared = declarationEncoding(body); !declared.isEmpty()) {
        // A declaration read in single bytes cannot name a wider encoding truthfully.
        const QByteArray lower = declared.toLower();
        if (lower.startsWith("utf-16") || lower.startsWith("utf-32") || lower.startsWith("ucs"))
            throw SoapCallError(
                QStringLiteral("Servisin yanıtı bildirdiği '%1' karakter kodlamasına uymuyor; yanıt okunmadı")
                    .arg(QString::fromLatin1(declared)));
        return {declared, 0};
    }
    return {parameter(contentType, "charset"), 0};
}

bool isUtf8(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return lower.isEmpty() || lower == "utf-8" || lower == "utf8" || lower == "us-ascii" || lower == "ascii";
}

QString withUtf8Declaration(QString text)
{
    if (!text.startsWith(QLatin1String("<?xml")))
        return text;
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    if (end < 0)
        return text;
    static const QRegularExpression pattern(QStringLiteral("(\\sencoding\\s*=\\s*)(['\"])[^'\"]*\\2"));
    QString declaration = text.left(end);
    declaration.replace(pattern, QStringLiteral("\\1\\2UTF-8\\2"));
    return declaration + text.mid(end);
}

} // namespace

QByteArray replyAsUtf8(QByteArray body, QByteArrayView contentType)
{
    const QByteArray mediaType = contentType.toByteArray().split(';').first().trimmed().toLower();
    if (mediaType.startsWith("multipart/")) {
        const bool xop = parameter(contentType, "type").toLower() == "application/xop+xml" ||
                         contentType.toByteArray().toLower().contains("xop+xml");
        throw SoapCallError(
            xop ? QStringLiteral(
                      "Servisin yanıtı MTOM/XOP eki taşıyor (%1); bu program böyle bir yanıtı okuyamaz")
                      .arg(QString::fromLatin1(mediaType))
                : QStringLiteral("Servisin yanıtı çok parçalı (%1); bu program böyle bir yanıtı okuyamaz")
                      .arg(QString::fromLatin1(mediaType)));
    }
    const Declared declared = declaredEncoding(body, contentType);
    if (isUtf8(declared.encoding)) {
        if (declared.bomSize > 0)
            body.remove(0, declared.bomSize);
        return body; // shared with the caller's, not copied
    }
    QStringDecoder decoder(declared.encoding.constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        throw SoapCallError(
            QStringLiteral("Servisin yanıtı tanınmayan bir karakter kodlamasında ('%1'); yanıt okunmadı")
                .arg(QString::fromLatin1(declared.encoding)));
    const QString text = decoder.decode(QByteArrayView(body).sliced(declared.bomSize));
    // Bytes that mean nothing in the encoding come out as U+FFFD, which the decoder does not
    // always count as an error; a reply that did not send that character itself is garbled.
    bool garbled = false;
    if (text.contains(QChar::ReplacementCharacter)) {
        QStringEncoder encoder(declared.encoding.constData());
        const QByteArray replacement = encoder.encode(QString(QChar::ReplacementCharacter));
        garbled = replacement.isEmpty() || encoder.hasError() || !body.contains(replacement);
    }
    if (decoder.hasError() || garbled)
        throw SoapCallError(
            QStringLiteral("Servisin yanıtı bildirdiği '%1' karakter kodlamasına uymuyor; yanıt okunmadı")
                .arg(QString::fromLatin1(declared.encoding)));
    return withUtf8Declaration(text).toUtf8();
}

} // namespace korvaesya::soap
