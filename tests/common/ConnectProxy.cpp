/*
 * Listens on a free local port and pairs each accepted client with an upstream socket owned by
 * that client. In relay mode the upstream connects at once to the relay port and is given
 * everything the client sent so far. Otherwise the client's head is parsed as a CONNECT request,
 * checked against the expected login, and the upstream is opened to the named target. The "opened"
 * property on the upstream marks when client bytes begin to pass straight through. Lists and
 * counters keep tunnels, authorizations, challenges and every client byte for the test to inspect.
 */
#include "ConnectProxy.h"

#include "HttpFraming.h"
#include "ProxyEnvironment.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include <memory>

ConnectProxy::ConnectProxy(QObject *parent) : QObject(parent)
{
    clearProxyEnvironment();
    connect(&m_server, &QTcpServer::newConnection, this, &ConnectProxy::accept);
    m_server.listen(QHostAddress::LocalHost);
}

void ConnectProxy::requireLogin(const QByteArray &user, const QByteArray &password)
{
    // The expected header is "Basic " followed by the base64 of "user:password"; while it stays
    // empty, any request is let through.
    m_expected = "Basic " + (user + ':' + password).toBase64();
}

void ConnectProxy::accept()
{
    // Drains every pending connection, since one newConnection signal may stand for several
    // clients.
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        // The upstream socket is the client's child: both go when the client does.
        auto *upstream = new QTcpSocket(client);
        // The upstream goes directly to its target and never through the application's proxy
        // setting.
        upstream->setProxy(QNetworkProxy::NoProxy);
        // The head buffer is shared by the read handler and the relay's connected handler.
        auto head = std::make_shared<QByteArray>();
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QTcpSocket::readyRead, this, [this, client, upstream, head] {
            const QByteArray bytes = client->readAll();
            m_clientBytes += bytes;
            // Once the upstream is open, each read is forwarded as it arrives.
            if (upstream->property("opened").toBool()) {
                upstream->write(bytes);
                return;
            }
            *head += bytes;
            // In relay mode the bytes wait in head until the connected handler below writes them
            // all.
            if (m_relayPort != 0)
                return; // sent on once the relay's connection is open
            // Reads keep accumulating until the blank line that ends the request head arrives.
            const qsizetype end = head->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            QByteArray requestLine;
            const HttpHeaders headers = HttpFraming::parseHead(head->left(end), &requestLine);
            const QList<QByteArray> parts = requestLine.split(' ');
            const QByteArray authorization = HttpFraming::headerValue(headers, "Proxy-Authorization");
            // Authorization values are recorded before any check, so refused requests show up in
            // authorizations() too.
            if (!authorization.isEmpty())
                m_authorizations.append(authorization);
            // A valid request line such as "CONNECT host:443 HTTP/1.1" splits into exactly three
            // parts.
            if (parts.size() != 3 || parts[0] != "CONNECT") {
                client->write(
                    "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            if (!m_expected.isEmpty() && authorization != m_expected) {
                ++m_challenges;
                client->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                              "Proxy-Authenticate: Basic realm=\"ofis\"\r\nContent-Length: 0\r\n"
                              "Connection: close\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            m_tunnels.append(QString::fromLatin1(parts[1]));
            // Bytes that followed the head in the same reads are kept and written once the tunnel
            // is open.
            const QByteArray rest = head->mid(end + 4);
            const qsizetype colon = parts[1].lastIndexOf(':');
            // The client is the context, so this handler goes away with the client.
            connect(upstream, &QTcpSocket::connected, client, [client, upstream, rest] {
                upstream->setProperty("opened", true);
                client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                if (!rest.isEmpty())
                    upstream->write(rest);
            });
            upstream->connectToHost(QString::fromLatin1(parts[1].left(colon)),
                                    quint16(parts[1].mid(colon + 1).toUInt()));
        });
        if (m_relayPort != 0) {
            connect(upstream, &QTcpSocket::connected, client, [upstream, head] {
                upstream->setProperty("opened", true);
                upstream->write(*head);
            });
            upstream->connectToHost(QHostAddress::LocalHost, m_relayPort);
        }
        connect(upstream, &QTcpSocket::readyRead, client, [this, client, upstream] {
            const QByteArray bytes = upstream->readAll();
            // With answers lost, the client is cut at the first upstream byte, after its request
            // has already reached the server.
            if (m_loseAnswers) {
                client->abort();
                return;
            }
            client->write(bytes);
        });
        connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        connect(upstream, &QTcpSocket::errorOccurred, client,
                [client, upstream](QAbstractSocket::SocketError) {
                    // A target that cannot be reached gets the gateway's answer to CONNECT.
                    if (!upstream->property("opened").toBool()) {
                        client->write(
                            "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                        client->disconnectFromHost();
                    }
                });
    }
}
