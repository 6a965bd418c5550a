#pragma once
// An HTTP/1.1 server on 127.0.0.1 for tests, answering from a script and recording what it
// received. It runs in the test's own thread, so it answers while the client waits in its local
// event loop.
//
//     ScriptedHttpServer server;                       // plain HTTP on a free port
//     QVERIFY2(server.isListening(), qPrintable(server.errorText()));
//     server.enqueue(ScriptedHttpServer::soap(envelopeText));   // 200, text/xml
//     uKorva::WS::URL = server.url();                  // http://127.0.0.1:<port>/services/...?wsdl
//     ... call ...
//     QCOMPARE(server.requests().size(), 1);
//     server.requests().first().header("SOAPAction");  // the header's value, names case-blind
//
// Replies come from the queue, first in first out; with the queue empty, from the handler set
// with setHandler(); with neither, a 500 text/plain "no scripted reply".
//
// Switches (set before the first request):
// - ScriptedHttpServer(ScriptedHttpServer::Tls::On): HTTPS with tests/data/certs/server.pem,
//   signed by the test CA tests/data/certs/ca.pem (caCertificatePath()); url() then says https.
// - requireBasicAuth(user, password): every request without those Basic credentials gets
//   401 with WWW-Authenticate: Basic realm="KORVA"; challenges() counts them. Such requests are
//   recorded too.
// - setNeverAnswer(true): requests are read and recorded, never answered (time-out tests).
//
// A hostile server is scripted reply by reply, through the fields of Reply below the body:
//
//     Reply cut = ScriptedHttpServer::soap(envelopeText);
//     cut.announcedLength = cut.body.size() + 100;   // promises more than it sends...
//     cut.closeAfterBody = true;                      // ...and hangs up
//     Reply slow = ScriptedHttpServer::soap(envelopeText);
//     slow.trickleMs = 100;                           // the body one byte every 100 ms
//     Reply lost; lost.closeWithoutAnswer = true;     // a network cut after the request left
//
// The constructor clears the proxy variables of the environment (ProxyEnvironment.h).

#include "HttpServer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    using Headers = HttpHeaders;

    // method, target (path with query, as sent: "/services/g2g/kdgm/korvaesya?wsdl"), headers
    // in the order received, body; header(name) is the value of the first header of that name
    // (letter case aside), empty when absent.
    using Request = HttpRequest;

    struct Reply {
        int status = 200;
        QByteArray reason; // empty: the usual phrase of the status
        Headers headers;   // Content-Length is added; Content-Type only if given here
        QByteArray body;
        qint64 announcedLength = -1;     // the Content-Length sent; -1: the body's size
        bool omitLength = false;         // no Content-Length: the body ends when the connection closes
        bool closeAfterBody = false;     // close the connection once the body is out
        int delayMs = 0;                 // wait this long before answering
        int trickleMs = 0;               // after the headers, send the body one byte per this many ms
        qsizetype chunkSize = 0;         // > 0: the body chunked (Transfer-Encoding), pieces of this size
        bool closeWithoutAnswer = false; // read the request, then hang up without a byte
    };

    // 200 (or the given status) with "text/xml; charset=utf-8".
    static Reply soap(const QByteArray &envelope, int status = 200);
    // A SOAP 1.1 envelope around body content: <soap:Envelope ...><soap:Body>content</...>.
    static QByteArray envelope(const QByteArray &bodyContent);
    // A complete SOAP 1.1 fault envelope with the given faultstring.
    static QByteArray faultEnvelope(const QByteArray &faultString);
    static Reply status(int status, const QByteArray &contentType = "text/plain",
                        const QByteArray &body = {});

    enum class Tls { Off, On };
    explicit ScriptedHttpServer(Tls tls = Tls::Off, QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    bool isListening() const;
    QString errorText() const { return m_error; }
    quint16 port() const;
    // http(s)://127.0.0.1:<port> followed by path (default: the live service path with "?wsdl").
    QString url(const QString &path = QStringLiteral("/services/g2g/kdgm/korvaesya?wsdl")) const;
    static QString caCertificatePath();    // PEM
    static QString caCertificateDerPath(); // the same certificate in DER

    void enqueue(const Reply &reply);
    void setHandler(std::function<Reply(const Request &)> handler);
    void requireBasicAuth(const QByteArray &user, const QByteArray &password);
    void setNeverAnswer(bool never) { m_neverAnswer = never; }

    const QList<Request> &requests() const { return m_requests; }
    int challenges() const { return m_challenges; }
    int connections() const { return m_server.connectionsAccepted(); }
    // Stops listening and drops every open connection; later connections are refused.
    void close();

signals:
    void requestReceived();

private:
    void serve(const Request &request, HttpConnection &connection);
    Reply replyTo(const Request &request);
    static void send(HttpConnection &connection, const Reply &reply);

    bool m_tls = false;
    QString m_error;
    QList<Request> m_requests;
    QList<Reply> m_queue;
    std::function<Reply(const Request &)> m_handler;
    QByteArray m_expectedAuthorization;
    bool m_neverAnswer = false;
    int m_challenges = 0;
    HttpServer m_server; // last: its connections call back into the members above
};
