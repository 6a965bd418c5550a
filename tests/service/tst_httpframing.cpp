// The HTTP/1.1 framing that the service's client and our HTTP server share: heads, announced
// lengths and chunked bodies, fed in every split the network may deliver.

#include "HttpFraming.h"

#include <QRandomGenerator>
#include <QtTest>

using HttpFraming::ChunkedDecoder;

class HttpFramingTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheFirstLineAndTheHeaders();
    void judgesContentLength_data();
    void judgesContentLength();
    void decodesChunkedBodiesInEverySplit_data();
    void decodesChunkedBodiesInEverySplit();
    void refusesMalformedChunks_data();
    void refusesMalformedChunks();
    void decodesWhatItEncodes();
};

// parseHead trims the spaces around a value, skips a line that has no colon, keeps a header with
// an empty value, and still reads a last line that has no line end.
void HttpFramingTest::readsTheFirstLineAndTheHeaders()
{
    QByteArray first;
    const HttpHeaders headers =
        HttpFraming::parseHead("HTTP/1.1 200 OK\r\nContent-Type:  text/xml \r\nbozuk satır\r\nX-Bos:\r\n"
                               "content-type: ikinci",
                               &first);
    QCOMPARE(first, QByteArray("HTTP/1.1 200 OK"));
    // The three headers are Content-Type, X-Bos and the second content-type; the "bozuk satır"
    // line has no colon and is left out.
    QCOMPARE(headers.size(), 3);
    // Names match regardless of case, and the first of two same-named headers wins: the result is
    // "text/xml", not "ikinci".
    QCOMPARE(HttpFraming::headerValue(headers, "CONTENT-TYPE"), QByteArray("text/xml"));
    QVERIFY(HttpFraming::hasHeader(headers, "x-bos"));
    QVERIFY(!HttpFraming::hasHeader(headers, "Content-Length"));
}

// contentLength returns -1 when no length is announced, the length when one is given or every copy
// agrees, and -2 when the copies conflict or a value is not a non-negative decimal number.
void HttpFramingTest::judgesContentLength_data()
{
    QTest::addColumn<HttpHeaders>("headers");
    QTest::addColumn<qint64>("length");
    QTest::newRow("none") << HttpHeaders{{"Host", "a"}} << qint64(-1);
    QTest::newRow("one") << HttpHeaders{{"content-length", "42"}} << qint64(42);
    QTest::newRow("two that agree") << HttpHeaders{{"Content-Length", "7"}, {"Content-Length", "7"}}
                                    << qint64(7);
    QTest::newRow("two that differ") << HttpHeaders{{"Content-Length", "7"}, {"Content-Length", "8"}}
                                     << qint64(-2);
    QTest::newRow("negative") << HttpHeaders{{"Content-Length", "-1"}} << qint64(-2);
    QTest::newRow("not a number") << HttpHeaders{{"Content-Length", "12a"}} << qint64(-2);
}

void HttpFramingTest::judgesContentLength()
{
    QFETCH(HttpHeaders, headers);
    QFETCH(qint64, length);
    QCOMPARE(HttpFraming::contentLength(headers), length);
}

void HttpFramingTest::decodesChunkedBodiesInEverySplit_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("two chunks") << QByteArray("4\r\nWiki\r\n5\r\npedia\r\n0\r\n\r\n")
                                << QByteArray("Wikipedia");
    QTest::newRow("upper-case size, extension, trailer")
        << QByteArray("A;ad=deger\r\n0123456789\r\n0\r\nX-Son: 1\r\n\r\n") << QByteArray("0123456789");
    QTest::newRow("bare LF line ends") << QByteArray("3\nabc\n0\n\n") << QByteArray("abc");
    QTest::newRow("CR LF inside the data")
        << QByteArray("4\r\n\r\n\r\n\r\n0\r\n\r\n") << QByteArray("\r\n\r\n");
    QTest::newRow("empty body") << QByteArray("0\r\n\r\n") << QByteArray();
}

void HttpFramingTest::decodesChunkedBodiesInEverySplit()
{
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, body);
    // Whole, and cut in two at every place: the network decides where a read ends.
    for (qsizetype cut = 0; cut <= wire.size(); ++cut) {
        ChunkedDecoder decoder;
        QByteArray input = wire.left(cut);
        QByteArray out;
        ChunkedDecoder::Result result = decoder.feed(input, out);
        // feed removes what it has consumed from input, so the second call sees any leftover bytes
        // followed by the rest of the wire.
        if (result == ChunkedDecoder::Result::NeedMore) {
            input += wire.mid(cut);
            result = decoder.feed(input, out);
        }
        QCOMPARE(result, ChunkedDecoder::Result::Done);
        QCOMPARE(out, body);
        // Nothing may remain unconsumed, trailer and final blank line included.
        QVERIFY(input.isEmpty());
    }
    // One byte at a time.
    ChunkedDecoder decoder;
    QByteArray input;
    QByteArray out;
    ChunkedDecoder::Result result = ChunkedDecoder::Result::NeedMore;
    for (const char c : wire) {
        // The decoder must not report Done before the last byte has arrived.
        QCOMPARE(result, ChunkedDecoder::Result::NeedMore);
        input += c;
        result = decoder.feed(input, out);
    }
    QCOMPARE(result, ChunkedDecoder::Result::Done);
    QCOMPARE(out, body);
}

void HttpFramingTest::refusesMalformedChunks_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("size not hexadecimal") << QByteArray("zz\r\nabc\r\n0\r\n\r\n");
    QTest::newRow("empty size line") << QByteArray("\r\nabc\r\n");
    // After the two data bytes comes "c" instead of a line end, so the chunk is refused.
    QTest::newRow("data longer than its size") << QByteArray("2\r\nabc\r\n0\r\n\r\n");
    // The size line alone must be enough to refuse the input, before any data is present.
    QTest::newRow("a size beyond any body") << QByteArray("fffffffffffffffff\r\n");
}

void HttpFramingTest::refusesMalformedChunks()
{
    QFETCH(QByteArray, wire);
    ChunkedDecoder decoder;
    QByteArray out;
    QCOMPARE(decoder.feed(wire, out), ChunkedDecoder::Result::Malformed);
}

void HttpFramingTest::decodesWhatItEncodes()
{
    // A fixed seed makes every run produce the same bodies and splits.
    QRandomGenerator random(20260);
    for (int round = 0; round < 200; ++round) {
        QByteArray body(random.bounded(0, 5000), Qt::Uninitialized);
        for (char &c : body)
            c = char(random.bounded(256));
        // Bodies of 0 to 4999 bytes of any byte value are encoded with a chunk size between 1 and
        // 699.
        QByteArray wire = HttpFraming::encodeChunked(body, random.bounded(1, 700));
        ChunkedDecoder decoder;
        QByteArray out;
        QByteArray input;
        ChunkedDecoder::Result result = ChunkedDecoder::Result::NeedMore;
        while (!wire.isEmpty()) {
            // Read sizes of 1 to 899 bytes are independent of the chunk size, so read boundaries
            // fall anywhere in the framing.
            const qsizetype n = random.bounded(1, 900);
            input += wire.left(n);
            wire.remove(0, n);
            result = decoder.feed(input, out);
        }
        // Done can only be reached if the loop ran at least once, so even an empty body must
        // encode to a non-empty wire.
        QCOMPARE(result, ChunkedDecoder::Result::Done);
        QCOMPARE(out, body);
    }
}

QTEST_GUILESS_MAIN(HttpFramingTest)
#include "tst_httpframing.moc"
