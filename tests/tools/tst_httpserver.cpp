// The HTTP server that korva-sim and the scripted test server share, on the wire: raw bytes from
// a socket, so that what a well-behaved client never sends is tried too.

#include "HttpServer.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Request line and Host header only, with no blank line after them, so each row appends its own
// headers and the CRLF CRLF that ends the head. The target splits into path /hizmet and query
// wsdl, which the oversized-body test checks on the second request.
const QByteArray Head = "POST /hizmet?wsdl HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Answers "ok <body size>", or "too large" for a body that was not read.
void echoSize(const HttpRequest &request, HttpConnection &connection)
{
    HttpResponse response;
    response.headers.emplaceBack("Content-Type", "text/plain");
    // A body over the server's limit reaches the handler with bodyTooLarge set and an empty body,
    // so its size would say nothing; the client matches on the whole "ok N" text, for example "ok
    // 5".
    response.body = request.bodyTooLarge ? "too large" : "ok " + QByteArray::number(request.body.size());
    connection.answer(response);
}

// A bare socket that keeps every byte it has received in `received`, so later searches see the
// bytes of earlier reads as well. The constructor only starts connecting, and the tests write at
// once.
struct Client {
    QTcpSocket socket;
    QByteArray received;

    explicit Client(quint16 port) { socket.connectToHost(QStringLiteral("127.0.0.1"), port); }

    // Reads until the text has come in as often as asked, or the server hung up, or time ran out.
    bool readUntil(const QByteArray &text, int times = 1, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            // `received` only grows, and QByteArray::count counts non-overlapping matches over all
            // of it. A text that came in during an earlier call counts again, so
            // readUntil("/ikinci") can return true at once.
            received += socket.readAll();
            if (received.count(text) >= times)
                return true;
            // Checked after readAll, so bytes that arrived before the hang-up are already kept; a
            // closed socket then ends the wait early instead of running out the deadline.
            if (socket.state() == QAbstractSocket::UnconnectedState)
                return false;
            // qWait runs the event loop, and the server lives in this same thread, so it only
            // reads and answers during these pauses.
            QTest::qWait(10);
        }
        return false;
    }
    bool hungUp(int timeoutMs = 5000)
    {
        // Only waits for the hang-up and reads nothing; the caller must readAll afterwards to get
        // the last bytes, as the refusal test does.
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::UnconnectedState; },
                               timeoutMs);
    }
    // Everything before the first CRLF. If no CRLF has arrived, indexOf gives -1 and left(-1)
    // returns the whole buffer, so the comparison simply fails.
    QByteArray statusLine() const { return received.left(received.indexOf("\r\n")); }
};

} // namespace

class tst_HttpServer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void refusesRequestsItCannotReadAndHangsUp_data();
    void refusesRequestsItCannotReadAndHangsUp();
    void answersPipelinedRequestsInTheirOrder();
    void dropsAnOversizedBodyUnreadAndServesTheNextRequest();
    void servesANewClientWhileManyConnectionsIdle();
    void closeDropsOpenConnectionsAndRefusesNewOnes();

private:
    // init() builds a new server before every test function, so ports, accepted-connection counts
    // and limits never carry over; the old server is destroyed on reassignment.
    std::unique_ptr<HttpServer> server_;
    // Every request the handler saw, in arrival order; empty means the parser refused before any
    // handler call.
    QList<HttpRequest> handled_;
};

void tst_HttpServer::init()
{
    handled_.clear();
    server_ = std::make_unique<HttpServer>(
        [this](const HttpRequest &request, HttpConnection &connection) {
            handled_.append(request);
            echoSize(request, connection);
        },
        1024 * 1024);
    QString error;
    // Port 0 lets the system choose a free port; the tests read it back with port().
    QVERIFY2(server_->listen(0, {}, &error), qPrintable(error));
}

void tst_HttpServer::refusesRequestsItCannotReadAndHangsUp_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("statusLine");
    const QByteArray badRequest = "HTTP/1.1 400 Bad Request";
    QTest::newRow("length not a number") << Head + "Content-Length: abc\r\n\r\nhello" << badRequest;
    QTest::newRow("negative length") << Head + "Content-Length: -5\r\n\r\nhello" << badRequest;
    // Twenty nines is larger than the largest unsigned 64-bit value (20 digits, starting 1844...),
    // so parsing must fail, not wrap around.
    QTest::newRow("length past 64 bits")
        << Head + "Content-Length: 99999999999999999999\r\n\r\nhello" << badRequest;
    // Two Content-Length headers that disagree give no single body length, so the request is
    // refused.
    QTest::newRow("two different lengths")
        << Head + "Content-Length: 5\r\nContent-Length: 3\r\n\r\nhello" << badRequest;
    QTest::newRow("request line of one word") << QByteArray("MERHABA\r\n\r\n") << badRequest;
    QTest::newRow("not HTTP/1") << QByteArray("GET / HTTP/2.0\r\n\r\n") << badRequest;
    QTest::newRow("chunked body") << Head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"
                                  << QByteArray("HTTP/1.1 411 Length Required");
    QTest::newRow("head over 64 KB, whole")
        << Head + "X-Uzun: " + QByteArray(70 * 1024, 'a') + "\r\nContent-Length: 0\r\n\r\n"
        << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
    // The head never ends and keeps growing past 64 KB; the server has to give up on size alone,
    // because waiting for a blank line would hang.
    QTest::newRow("head over 64 KB, never ending")
        << Head + "X-Uzun: " + QByteArray(70 * 1024, 'a')
        << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
}

void tst_HttpServer::refusesRequestsItCannotReadAndHangsUp()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, statusLine);
    Client client(server_->port());
    client.socket.write(request);
    // The server must close the connection itself; only then is the rest of the reply read and
    // checked.
    QVERIFY(client.hungUp());
    client.received += client.socket.readAll();
    QCOMPARE(client.statusLine(), statusLine);
    QVERIFY(client.received.contains("\r\nConnection: close\r\n"));
    // Each of these requests is refused by the parser alone, so the handler is never called.
    QVERIFY(handled_.isEmpty());
}

void tst_HttpServer::answersPipelinedRequestsInTheirOrder()
{
    // The first answer leaves late; the second request must wait for it.
    HttpServer server([](const HttpRequest &request, HttpConnection &connection) {
        HttpResponse response;
        response.body = request.target;
        if (request.target == "/ilk")
            QTimer::singleShot(200, &connection, [&connection, response] { connection.answer(response); });
        else
            connection.answer(response);
    });
    QString error;
    QVERIFY2(server.listen(0, {}, &error), qPrintable(error));
    Client client(server.port());
    client.socket.write("GET /ilk HTTP/1.1\r\nHost: a\r\n\r\nGET /ikinci HTTP/1.1\r\nHost: a\r\n\r\n");
    // Both status lines must arrive; the later readUntil then looks for the second body in the
    // same buffer.
    QVERIFY(client.readUntil("HTTP/1.1 200 OK", 2));
    QVERIFY(client.readUntil("/ikinci"));
    // The delayed first answer must still come first: the server may not answer the second
    // pipelined request ahead of it.
    QVERIFY(client.received.indexOf("/ilk") < client.received.indexOf("/ikinci"));
    // Pipelined requests without Connection: close leave the connection open after both answers.
    QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
}

void tst_HttpServer::dropsAnOversizedBodyUnreadAndServesTheNextRequest()
{
    Client client(server_->port());
    // 5242880 is 5 * 1024 * 1024, the exact size written. That is five times the 1 MiB limit, so
    // the server must skip the body unread to find where the next request starts.
    client.socket.write(Head + "Content-Length: 5242880\r\n\r\n" + QByteArray(5 * 1024 * 1024, 'x'));
    QVERIFY(client.readUntil("too large"));
    client.socket.write(Head + "Content-Length: 5\r\n\r\nhello");
    QVERIFY(client.readUntil("ok 5"));
    // The oversized request still reaches the handler, flagged and without a body; the next one is
    // parsed normally.
    QCOMPARE(handled_.size(), 2);
    QVERIFY(handled_[0].bodyTooLarge);
    QVERIFY(handled_[0].body.isEmpty());
    QCOMPARE(handled_[1].path, QStringLiteral("/hizmet"));
    QCOMPARE(handled_[1].query, QStringLiteral("wsdl"));
    // Looked up in lower case while the request sent "Host", so header names match without regard
    // to case.
    QCOMPARE(handled_[1].header("host"), QByteArray("127.0.0.1"));
}

void tst_HttpServer::servesANewClientWhileManyConnectionsIdle()
{
    // Fifty connections that never send a byte; a server that blocked on any one of them would
    // never serve the new client.
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 50; ++i)
        idle.push_back(std::make_unique<Client>(server_->port()));
    // Waits until all fifty are accepted, so the new client really comes after them.
    QTRY_COMPARE(server_->connectionsAccepted(), 50);
    Client client(server_->port());
    client.socket.write(Head + "Content-Length: 5\r\n\r\nhello");
    QVERIFY(client.readUntil("ok 5"));
}

void tst_HttpServer::closeDropsOpenConnectionsAndRefusesNewOnes()
{
    // Kept before close(), because the late client must try the same port once nothing listens on
    // it.
    const quint16 port = server_->port();
    Client open(port);
    QTRY_COMPARE(server_->connectionsAccepted(), 1);
    server_->close();
    QVERIFY(!server_->isListening());
    QVERIFY(open.hungUp());
    Client late(port);
    QVERIFY(late.hungUp());
    // The count stays at one: the late connection was never accepted.
    QCOMPARE(server_->connectionsAccepted(), 1);
}

QTEST_GUILESS_MAIN(tst_HttpServer)
#include "tst_httpserver.moc"
