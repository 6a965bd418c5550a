/*
 * Owns the listening QTcpServer or QSslServer and turns each accepted socket into an
 * HttpConnection that shares the one handler_ and body limit. listen chooses TLS only when the
 * configuration carries a local certificate, so the empty configuration from tlsFromPem's failure
 * path serves plain HTTP. Accepted sockets stay children of server_, which is how close finds
 * them.
 */
#include "HttpServer.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

HttpServer::HttpServer(Handler handler, qint64 maxBodyBytes, QObject *parent)
    : QObject(parent), handler_(std::move(handler)), maxBodyBytes_(maxBodyBytes)
{
}

HttpServer::~HttpServer() = default;

QSslConfiguration HttpServer::tlsFromPem(const QByteArray &certificate, const QByteArray &key)
{
    const QSslCertificate localCertificate(certificate, QSsl::Pem);
    const QSslKey privateKey(key, QSsl::Rsa, QSsl::Pem);
    if (localCertificate.isNull() || privateKey.isNull())
        return {};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(localCertificate);
    tls.setPrivateKey(privateKey);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

bool HttpServer::listen(quint16 port, const QSslConfiguration &tls, QString *error)
{
    // The certificate alone decides: a configuration with a key but no certificate still listens
    // in plain HTTP.
    if (tls.localCertificate().isNull()) {
        server_ = std::make_unique<QTcpServer>();
    } else {
        auto sslServer = std::make_unique<QSslServer>();
        sslServer->setSslConfiguration(tls);
        server_ = std::move(sslServer);
    }
    // Connections are taken when they become pending: a TLS connection only after its handshake.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpServer::acceptConnections);
    if (!server_->listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = server_->errorString();
        // Dropping server_ on failure makes isListening false and port 0 afterwards.
        server_.reset();
        return false;
    }
    return true;
}

bool HttpServer::isListening() const
{
    return server_ && server_->isListening();
}

quint16 HttpServer::port() const
{
    return server_ ? server_->serverPort() : 0;
}

void HttpServer::close()
{
    if (!server_)
        return;
    server_->close();
    // Only direct children are taken, which are the accepted sockets. abort drops unsent answers,
    // and deleteLater removes each socket, with its HttpConnection child, once control is back in
    // the event loop.
    for (QTcpSocket *socket : server_->findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
        socket->abort();
        socket->deleteLater();
    }
}

void HttpServer::acceptConnections()
{
    // Sockets are children of the server and go with it; a closed one deletes itself.
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        ++accepted_;
        // The constructor makes the connection the socket's child, so nothing here keeps the
        // pointer.
        new HttpConnection(socket, handler_, maxBodyBytes_);
    }
}
