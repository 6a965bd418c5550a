// Our own encoders, decoders and formatters, written for speed, against Qt's own over many
// random inputs from a fixed seed, edges included: what goes into a request and what comes out
// of a reply must not depend on which of the two did the work.

#include "Amount.h"
#include "SoapReader.h"
#include "SoapWriter.h"
#include "WireFormat.h"
#include "korvaesya.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace korvaesya;
using namespace korvaesya::soap;
using namespace uKorva;

namespace {

// Every random test starts its own generator from this one fixed seed, so each run sees the same
// inputs, a failure reproduces, and no test shifts another's sequence.
constexpr quint32 Seed = 20261212;

// The text as the writer must put it: lone surrogates as U+FFFD, the characters XML cannot carry
// as blanks, then Qt's UTF-8 and the four escapes.
QByteArray referenceText(const QString &text)
{
    // First pass over UTF-16 units: a high surrogate followed by a low one is kept as a pair and
    // the loop steps past the low unit, while any other surrogate becomes U+FFFD; for example
    // {0xDC00, 'x', 0xD800} gives U+FFFD x U+FFFD.
    QString cleaned;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cleaned += text[i];
            cleaned += text[++i];
        } else if (QChar::isSurrogate(c)) {
            cleaned += QChar(QChar::ReplacementCharacter);
        } else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF) {
            cleaned += u' ';
        } else {
            cleaned += QChar(c);
        }
    }
    QByteArray out;
    // Escaping runs over UTF-8 bytes, which cannot split a character because every byte of a
    // multi-byte sequence is 0x80 or above; quotes pass through, and CR becomes &#13; so a
    // parser's line-end handling does not turn it into LF.
    for (const char c : cleaned.toUtf8()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
    return out;
}

WrittenRequest servisTestRequest(const QString &text)
{
    // The request carries the one text argument inside its testMsj element, which writtenText cuts
    // back out.
    return writeRequest(Operation::servisTest, {arg(text)});
}

QByteArray writtenText(const QByteArray &request)
{
    // 9 is the length of "<testMsj>", so from points at the text's first byte and the slice ends
    // where the closing tag begins.
    const qsizetype from = request.indexOf("<testMsj>") + 9;
    return request.mid(from, request.indexOf("</testMsj>") - from);
}

char16_t randomUnit(QRandomGenerator &random)
{
    // Eight equally likely cases; cases 1 and 2 both give printable ASCII, so it turns up twice as
    // often as any other range.
    switch (random.bounded(8)) {
    case 0: return char16_t(random.bounded(0x20)); // every ASCII control
    case 1:
    case 2: return char16_t(random.bounded(0x20, 0x80));
    case 3: return char16_t(random.bounded(0x80, 0x800)); // Turkish letters among them
    case 4: return char16_t(random.bounded(0x800, 0x10000));
    case 5: return char16_t(random.bounded(0xD800, 0xE000)); // often lone
    // Covers U+FFF0 to U+FFFF, so the replacement character and both noncharacters turn up often.
    case 6: return char16_t(0xFFF0 + random.bounded(16));    // U+FFFD, U+FFFE, U+FFFF
    // Case 7 picks one of the eight characters of the literal; bounded(8) never reaches its
    // terminating null.
    default: return u"&<>\r\n\t\"'"[random.bounded(8)];
    }
}

QString randomText(QRandomGenerator &random)
{
    QString text;
    const int length = int(random.bounded(40));
    for (int i = 0; i < length; ++i) {
        // About one position in six gets a character from U+10000 to U+10FFFF, written as a proper
        // surrogate pair.
        if (random.bounded(6) == 0) { // a pair for a character beyond the BMP
            const char32_t c = 0x10000 + random.bounded(0x100000);
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(randomUnit(random));
        }
    }
    return text;
}

QByteArray reportReply(const QByteArray &base64)
{
    // A minimal SOAP reply with sonucKodu 0 and the given text as sonucPdf, so only the reader's
    // base64 decoding is under test.
    return "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           "<ns2:yukBildirimRaporuResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
           "<sonucKodu>0</sonucKodu><sonucPdf>" +
           base64 + "</sonucPdf></return></ns2:yukBildirimRaporuResponse></S:Body></S:Envelope>";
}

QByteArray decodedPdf(const QByteArray &base64)
{
    QByteArray body = reportReply(base64);
    // A decoding failure surfaces here as SoapCallError, which
    // refusesBase64WithCharactersOutsideItsAlphabet expects.
    return readReply<korvaGenelPdfSonuc>(body)->sonucPdf;
}

// Qt's fifteen significant digits, laid out by the request's rule: decimal form from 0.00001 up
// to below 10^15, exponent form ("1.5E16", "1E-6") beyond.
QString referenceQuantity(double value)
{
    // -0.0 compares equal to 0, so negative zero also gives "0" with no sign.
    if (value == 0)
        return QStringLiteral("0");
    const QString general = QString::number(value, 'g', 15);
    const qsizetype e = general.indexOf(u'e');
    if (e < 0)
        return general;
    const QString mantissa = general.left(e);
    const int exponent = general.mid(e + 1).toInt();
    // Qt's 'g' writes "1.5e+16" and "1e-06"; the exponent is parsed as an integer and rewritten as
    // "1.5E16" and "1E-6". Only -5 goes the other way, into decimal form.
    if (exponent != -5)
        return mantissa + u'E' + QString::number(exponent);
    const bool negative = mantissa.startsWith(u'-');
    // For 1.5e-05 the mantissa "1.5" gives the digits "15", and the result is "0.000015".
    QString digits = mantissa;
    digits.remove(u'-').remove(u'.');
    return (negative ? QStringLiteral("-0.0000") : QStringLiteral("0.0000")) + digits;
}

double randomQuantity(QRandomGenerator &random)
{
    switch (random.bounded(6)) {
    // Random bit patterns reach subnormals and the largest magnitudes; NaN and infinity are drawn
    // again.
    case 0: { // any finite double
        double value = 0;
        do {
            const quint64 bits = random.generate64();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
    }
    // Whole numbers in [-10^15, 10^15), on both sides of the switch to exponent form.
    case 1: return double(qint64(random.generate64() % 2000000000000000ULL) - 1000000000000000LL);
    case 2: return double(random.bounded(1000000)) / std::pow(10.0, random.bounded(9)); // few decimals
    case 3: { // next to the points where the form changes
        static const double edges[] = {1e15, 1e-5, 999999999999999.0, 0.00001, 1e14, 1.0};
        double value = edges[random.bounded(6)];
        for (int steps = int(random.bounded(4)); steps > 0; --steps)
            value = std::nextafter(value, random.bounded(2) ? 0.0 : 1e300);
        return random.bounded(2) ? value : -value;
    }
    // Magnitudes spread from about 10^-8 up to 10^19.
    case 4: return (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-8, 20));
    default: return double(random.bounded(1000000)) + 0.5; // halves
    }
}

// Qt's fixed four decimals, without the zeros and point that add nothing.
QString referenceAmount(qint64 units, QChar point)
{
    // For 12500 units "1.2500" becomes "1.25"; for 10000 units "1.0000" becomes "1." and then "1".
    QString text = QString::number(double(units) / 10000, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A result that rounds to zero from below would read "-0"; it becomes "0".
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text.replace(u'.', point);
}

} // namespace

class FastPathsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with the C locale as the default. Turkish formatting is passed in as an
    // argument, not set as the default.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void writesTextsAsQtsUtf8WithTheXmlEscapes()
    {
        QRandomGenerator random(Seed);
        for (int round = 0; round < 30000; ++round) {
            const QString text = randomText(random);
            const QByteArray request = servisTestRequest(text).body;
            QCOMPARE(writtenText(request), referenceText(text));
            // Beyond matching the reference bytes, every request must parse as XML to its end
            // without error.
            QXmlStreamReader reader(request);
            while (!reader.atEnd())
                reader.readNext();
            QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        }
    }

    void writesEveryAsciiControlAsXmlCanCarryIt()
    {
        // Each ASCII control from 0 to 0x1F, placed between two letters.
        for (char16_t c = 0; c < 0x20; ++c) {
            const QString text = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
            QCOMPARE(writtenText(servisTestRequest(text).body), referenceText(text));
        }
        QCOMPARE(writtenText(servisTestRequest(QStringLiteral("1.\u000b2.\t3.\n4.\r")).body),
                 QByteArray("1. 2.\t3.\n4.&#13;"));
        const QChar lone[] = {QChar(0xDC00), QChar(u'x'), QChar(0xD800)};
        QCOMPARE(writtenText(servisTestRequest(QString(lone, 3)).body),
                 QByteArray("\xEF\xBF\xBDx\xEF\xBF\xBD"));
    }

    void decodesBase64AsQtDoes()
    {
        QRandomGenerator random(Seed);
        static const char blanks[] = {' ', '\t', '\r', '\n'};
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes(qsizetype(random.bounded(200)), Qt::Uninitialized);
            for (char &b : bytes)
                b = char(random.bounded(256));
            // With or without trailing '=', and sometimes with one '=' dropped where two belong.
            QByteArray text = bytes.toBase64(random.bounded(2) ? QByteArray::Base64Encoding
                                                               : QByteArray::Base64Encoding |
                                                                     QByteArray::OmitTrailingEquals);
            if (random.bounded(4) == 0 && text.endsWith('=')) // one "=" where two belong
                text.chop(1);
            // Up to five runs of one to three blank characters go in at random places, the end
            // included; the reader must skip them as Qt's decoder does.
            for (int blanksToAdd = int(random.bounded(6)); blanksToAdd > 0; --blanksToAdd) {
                const QByteArray run(qsizetype(1 + random.bounded(3)), blanks[random.bounded(4)]);
                text.insert(qsizetype(random.bounded(int(text.size()) + 1)), run);
            }
            const QByteArray decoded = decodedPdf(text);
            QCOMPARE(decoded, QByteArray::fromBase64(text));
            // Both checks must hold: agreement with Qt, and the original bytes back.
            QCOMPARE(decoded, bytes);
        }
    }

    void refusesBase64WithCharactersOutsideItsAlphabet()
    {
        QRandomGenerator random(Seed);
        for (const char junk : QByteArray("!*-_.@#%$")) {
            QByteArray text = QByteArray("report of the day").toBase64();
            text.insert(qsizetype(random.bounded(int(text.size()))), junk);
            // Qt's strict mode rejects each of these characters, and the reply reader must refuse
            // the same text with SoapCallError.
            QVERIFY(!QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors));
            QVERIFY_THROWS_EXCEPTION(SoapCallError, decodedPdf(text));
        }
    }

    void formatsQuantitiesAsQtsFifteenDigits()
    {
        QRandomGenerator random(Seed);
        for (int round = 0; round < 50000; ++round) {
            const double value = randomQuantity(random);
            QCOMPARE(WireFormat::requestQuantity(value), referenceQuantity(value));
        }
        // Signed zeros, both switch points and their neighbours, the largest double, the smallest
        // subnormal and normal values, and sums and quotients with long expansions.
        for (const double value :
             {0.0, -0.0, 1e15, 1e-5, 9.99999999999999e14, 9.999999999999995e-6,
              std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
              std::numeric_limits<double>::min(), 0.1 + 0.2, 1.0 / 3})
            QCOMPARE(WireFormat::requestQuantity(value), referenceQuantity(value));
    }

    void formatsAmountsAsQtsFixedFourDecimals()
    {
        QRandomGenerator random(Seed);
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        for (int round = 0; round < 50000; ++round) {
            // Within 2^50 units the double Qt formats lies within a tenth of a unit of the amount.
            const qint64 units = qint64(random.generate64() % (quint64(1) << 51)) - (qint64(1) << 50);
            // Small amounts within ±100 whole units, where trailing-zero trimming and the sign of
            // results near zero matter most.
            const qint64 small = qint64(random.bounded(2000001)) - 1000000;
            for (const qint64 u : {units, small}) {
                const Amount amount = Amount::fromTenThousandths(u);
                QCOMPARE(amount.toWire(), referenceAmount(u, u'.'));
                QCOMPARE(amount.toLocale(turkish), referenceAmount(u, u','));
                // Reading the wire text back must give the same amount.
                QCOMPARE(Amount::fromWire(amount.toWire()), amount);
            }
        }
        // Past 2^50 units the double in the reference is no longer close enough, so these extremes
        // are checked only by the round trip.
        for (const qint64 u : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() + 1}) {
            const Amount amount = Amount::fromTenThousandths(u);
            QCOMPARE(Amount::fromWire(amount.toWire()), amount);
        }
    }

    void formatsAndReadsDatesAndTimesAsQt()
    {
        QRandomGenerator random(Seed);
        const QDate first(1, 1, 1);
        for (int round = 0; round < 20000; ++round) {
            const QDate date = first.addDays(random.bounded(3652059)); // to 31/12/9999
            const QTime time = QTime(0, 0).addSecs(int(random.bounded(86400)));
            QCOMPARE(WireFormat::requestDate(date), date.toString(QStringLiteral("dd/MM/yyyy")));
            QCOMPARE(WireFormat::requestTime(time), time.toString(QStringLiteral("HH:mm")));
            // Reply dates may come without leading zeros, as d/M/yyyy.
            QCOMPARE(WireFormat::replyDate(date.toString(QStringLiteral("d/M/yyyy"))), date);
            QCOMPARE(WireFormat::replyDateTime(
                         QDateTime(date, time).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))),
                     QDateTime(date, time));
            // replyTime keeps hours and minutes, so the expected time drops the seconds.
            QCOMPARE(WireFormat::replyTime(time.toString(QStringLiteral("H:mm"))),
                     QTime(time.hour(), time.minute()));
        }
    }
};

QTEST_GUILESS_MAIN(FastPathsTest)
#include "tst_fastpaths.moc"
