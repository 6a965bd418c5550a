#include "ScriptedHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

QByteArray usualReason(int status)
{
    static const QList<QPair<int, QByteArray>> reasons{
        {200, "OK"},
        {202, "Accepted"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {500, "Internal Server Error"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
    };
    for (const auto &[code, reason] : reasons)
        if (code == status)
            return reason;
    return "Status";
}

QByteArray certificatePath(const char *name)
{
    return QByteArray(KORVA_TEST_DATA_DIR "/certs/") + name;
}

} // namespace

struct ScriptedHttpServer::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
};

QByteArray ScriptedHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ScriptedHttpServer::Request::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

ScriptedHttpServer::Reply ScriptedHttpServer::soap(const QByteArray &envelope, int status)
{
    return Reply{status, {}, {{"Content-Type", "text/xml; charset=utf-8"}}, envelope};
}

QByteArray ScriptedHttpServer::envelope(const QByteArray &bodyContent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           + bodyContent + "</soap:Body></soap:Envelope>";
}

QByteArray ScriptedHttpServer::faultEnvelope(const QByteArray &faultString)
{
    return envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + faultString
                    + "</faultstring></soap:Fault>");
}

ScriptedHttpServer::Reply ScriptedHttpServer::status(int status, const QByteArray &contentType, const QByteArray &body)
{
    Reply reply{status, {}, {}, body};
    if (!contentType.isEmpty())
        reply.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return reply;
}

ScriptedHttpServer::ScriptedHttpServer(Tls tls, QObject *parent) : QObject(parent), m_tls(tls == Tls::On)
{
    if (m_tls) {
        auto server = std::make_unique<QSslServer>();
        QFile certificateFile(QString::fromUtf8(certificatePath("server.pem")));
        QFile keyFile(QString::fromUtf8(certificatePath("server.key")));
        if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("test certificate or key not readable");
            return;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll(), QSsl::Pem));
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // Connections are taken when they become pending: a TLS connection only after its handshake.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        m_error = m_server->errorString();
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    close();
}

bool ScriptedHttpServer::isListening() const
{
    return m_server && m_server->isListening();
}

quint16 ScriptedHttpServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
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
    m_expectedAuthorization = "Basic " + (user + ':' + password).toBase64();
}

void ScriptedHttpServer::close()
{
    if (m_server)
        m_server->close();
    for (auto &connection : m_open)
        if (connection->socket) {
            connection->socket->disconnect(this);
            connection->socket->abort();
            connection->socket->deleteLater();
        }
    m_open.clear();
}

void ScriptedHttpServer::accept(QTcpSocket *socket)
{
    ++m_connections;
    socket->setParent(this);
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    Connection *raw = connection.get();
    m_open.push_back(std::move(connection));
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { readFrom(*raw); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0)
        readFrom(*raw);
}

void ScriptedHttpServer::readFrom(Connection &connection)
{
    QTcpSocket *socket = connection.socket;
    if (!socket)
        return;
    connection.buffer += socket->readAll();
    // Several requests may arrive on one kept-alive connection.
    for (;;) {
        const qsizetype headerEnd = connection.buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qsizetype contentLength = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
        }
        const qsizetype total = headerEnd + 4 + contentLength;
        if (connection.buffer.size() < total)
            return;
        request.body = connection.buffer.mid(headerEnd + 4, contentLength);
        connection.buffer.remove(0, total);
        m_requests.append(request);
        emit requestReceived();
        if (m_neverAnswer)
            continue;

        const Reply reply = replyTo(request);
        if (!connection.socket)
            return;
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, connection.socket,
                               [this, socket = connection.socket.data(), reply] { send(socket, reply); });
        else
            send(connection.socket, reply);
    }
}

void ScriptedHttpServer::send(QTcpSocket *socket, const Reply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                      (reply.reason.isEmpty() ? usualReason(reply.status) : reply.reason) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    if (!reply.omitLength)
        head += "Content-Length: " +
                QByteArray::number(reply.announcedLength >= 0 ? reply.announcedLength : reply.body.size()) +
                "\r\n";
    head += "\r\n";
    const bool close = reply.closeAfterBody || reply.omitLength;
    if (reply.trickleMs <= 0) {
        socket->write(head + reply.body);
        if (close)
            socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    // The timer is the socket's child: a client that hangs up ends the trickle.
    auto *trickle = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(trickle, &QTimer::timeout, socket, [socket, trickle, sent, body = reply.body, close] {
        if (*sent < body.size()) {
            socket->write(body.constData() + *sent, 1);
            ++*sent;
            return;
        }
        trickle->stop();
        trickle->deleteLater();
        if (close)
            socket->disconnectFromHost();
    });
    trickle->start(reply.trickleMs);
}

ScriptedHttpServer::Reply ScriptedHttpServer::replyTo(const Request &request)
{
    if (!m_expectedAuthorization.isEmpty() && request.header("Authorization") != m_expectedAuthorization) {
        ++m_challenges;
        Reply challenge = status(401, "text/plain", "authentication required");
        challenge.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"KORVA\"")));
        return challenge;
    }
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    if (m_handler)
        return m_handler(request);
    return status(500, "text/plain", "no scripted reply");
}
