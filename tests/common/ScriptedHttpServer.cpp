/*
 * Builds scripted replies and serves them. The HttpServer made in the constructor calls serve()
 * for each parsed request. serve() records it and signals requestReceived; unless answering is
 * switched off, it gets a reply from replyTo() and passes it to send(), either at once or after
 * the reply's delay. replyTo() checks Basic credentials first, then takes the head of the queue,
 * then asks the handler, and otherwise gives a 500. send() writes one Reply as a hang-up, a
 * chunked body, a whole body, or a body trickled byte by byte.
 */
#include "ScriptedHttpServer.h"

#include "HttpFraming.h"
#include "ProxyEnvironment.h"

#include <QFile>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace {

// The folder comes from KORVA_TEST_DATA_DIR, a string literal joined at compile time: "server.pem"
// gives that folder plus "/certs/server.pem".
QByteArray certificatePath(const char *name)
{
    return QByteArray(KORVA_TEST_DATA_DIR "/certs/") + name;
}

} // namespace

ScriptedHttpServer::Reply ScriptedHttpServer::soap(const QByteArray &envelope, int status)
{
    return Reply{status, {}, {{"Content-Type", "text/xml; charset=utf-8"}}, envelope};
}

QByteArray ScriptedHttpServer::envelope(const QByteArray &bodyContent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           bodyContent + "</soap:Body></soap:Envelope>";
}

QByteArray ScriptedHttpServer::faultEnvelope(const QByteArray &faultString)
{
    return envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + faultString +
                    "</faultstring></soap:Fault>");
}

ScriptedHttpServer::Reply ScriptedHttpServer::status(int status, const QByteArray &contentType,
                                                     const QByteArray &body)
{
    Reply reply{status, {}, {}, body};
    if (!contentType.isEmpty())
        reply.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return reply;
}

ScriptedHttpServer::ScriptedHttpServer(Tls tls, QObject *parent)
    : QObject(parent), m_tls(tls == Tls::On),
      m_server([this](const Request &request, HttpConnection &connection) { serve(request, connection); })
{
    clearProxyEnvironment();
    QSslConfiguration configuration;
    if (m_tls) {
        QFile certificateFile(QString::fromUtf8(certificatePath("server.pem")));
        QFile keyFile(QString::fromUtf8(certificatePath("server.key")));
        // If either file is unreadable, the constructor stops before listen(), so isListening() is
        // false and errorText() says why.
        if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("test certificate or key not readable");
            return;
        }
        configuration = HttpServer::tlsFromPem(certificateFile.readAll(), keyFile.readAll());
    }
    m_server.listen(0, configuration, &m_error);
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    close();
}

bool ScriptedHttpServer::isListening() const
{
    return m_server.isListening();
}

quint16 ScriptedHttpServer::port() const
{
    return m_server.port();
}

QString ScriptedHttpServer::url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(port()).arg(path);
}

QString ScriptedHttpServer::caCertificatePath()
{
    return QString::fromUtf8(certificatePath("ca.pem"));
}

QString ScriptedHttpServer::caCertificateDerPath()
{
    return QString::fromUtf8(certificatePath("ca.der"));
}

void ScriptedHttpServer::enqueue(const Reply &reply)
{
    m_queue.append(reply);
}

void ScriptedHttpServer::setHandler(std::function<Reply(const Request &)> handler)
{
    m_handler = std::move(handler);
}

void ScriptedHttpServer::requireBasicAuth(const QByteArray &user, const QByteArray &password)
{
    // This is the whole header value each request must carry: user "a" with password "b" gives
    // "Basic YTpi".
    m_expectedAuthorization = "Basic " + (user + ':' + password).toBase64();
}

void ScriptedHttpServer::close()
{
    m_server.close();
}

void ScriptedHttpServer::serve(const Request &request, HttpConnection &connection)
{
    // Recorded and signalled before any check, so unauthorised requests and requests that are
    // never answered also appear in requests().
    m_requests.append(request);
    emit requestReceived();
    // The connection stays open with no reply, so the client runs into its own time-out.
    if (m_neverAnswer)
        return;
    const Reply reply = replyTo(request);
    // The reply is captured by value, and the connection is the timer's context, so a client that
    // hangs up during the delay cancels the answer.
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, &connection, [&connection, reply] { send(connection, reply); });
    else
        send(connection, reply);
}

void ScriptedHttpServer::send(HttpConnection &connection, const Reply &reply)
{
    if (reply.closeWithoutAnswer) {
        connection.finish(true);
        return;
    }
    const HttpResponse head{reply.status, reply.headers, {}, reply.reason};
    QByteArray bytes = head.statusLineAndHeaders();
    // Chunked replies ignore announcedLength, omitLength and trickleMs, because the chunk framing
    // marks where the body ends.
    if (reply.chunkSize > 0) {
        bytes += "Transfer-Encoding: chunked\r\n\r\n";
        connection.write(bytes + HttpFraming::encodeChunked(reply.body, reply.chunkSize));
        connection.finish(reply.closeAfterBody);
        return;
    }
    // When announcedLength is 0 or more, it replaces the body's size: a 10-byte body with
    // announcedLength 110 promises 100 bytes that never come.
    if (!reply.omitLength)
        bytes += "Content-Length: " +
                 QByteArray::number(reply.announcedLength >= 0 ? reply.announcedLength : reply.body.size()) +
                 "\r\n";
    bytes += "\r\n";
    // Without a Content-Length the client can only find the end of the body when the connection
    // closes, so omitLength always closes.
    const bool close = reply.closeAfterBody || reply.omitLength;
    if (reply.trickleMs <= 0) {
        connection.write(bytes + reply.body);
        connection.finish(close);
        return;
    }
    connection.write(bytes);
    // The timer is the connection's child: a client that hangs up ends the trickle.
    auto *trickle = new QTimer(&connection);
    // This counter is shared by every tick of the timer. A 3-byte body goes out one byte per tick,
    // and the fourth tick stops the timer and finishes the connection.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(trickle, &QTimer::timeout, &connection,
                     [&connection, trickle, sent, body = reply.body, close] {
                         if (*sent < body.size()) {
                             connection.write(body.mid(*sent, 1));
                             ++*sent;
                             return;
                         }
                         trickle->stop();
                         trickle->deleteLater();
                         connection.finish(close);
                     });
    trickle->start(reply.trickleMs);
}

ScriptedHttpServer::Reply ScriptedHttpServer::replyTo(const Request &request)
{
    // Checked before the queue, so a challenge uses up no scripted reply: after a 401, the next
    // request with the right credentials still gets the first queued reply.
    if (!m_expectedAuthorization.isEmpty() && request.header("Authorization") != m_expectedAuthorization) {
        ++m_challenges;
        Reply challenge = status(401, "text/plain", "authentication required");
        challenge.headers.append(
            qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"KORVA\"")));
        return challenge;
    }
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    if (m_handler)
        return m_handler(request);
    return status(500, "text/plain", "no scripted reply");
}
