#pragma once
// A small HTTP/1.1 server on 127.0.0.1, plain or TLS, enough for SOAP clients: keep-alive,
// Content-Length bodies, a body size limit checked before the body is read. What a request gets
// is the handler's business (see HttpConnection).
//
//     HttpServer server([](const HttpRequest &request, HttpConnection &connection) {
//         connection.answer({200, {{"Content-Type", "text/plain"}}, "merhaba"});
//     });
//     if (!server.listen(0, {}, &error)) ...
//     server.port();

#include "HttpConnection.h"

#include <QObject>
#include <QSslConfiguration>
#include <QString>

#include <limits>
#include <memory>

class QTcpServer;

class HttpServer : public QObject {
public:
    using Handler = HttpConnection::Handler;

    explicit HttpServer(Handler handler, qint64 maxBodyBytes = std::numeric_limits<qint64>::max(),
                        QObject *parent = nullptr);
    ~HttpServer() override;

    // The configuration of a server with this PEM certificate and RSA key, asking no certificate
    // of its clients; an empty one (plain HTTP) when either does not read.
    static QSslConfiguration tlsFromPem(const QByteArray &certificate, const QByteArray &key);

    // An empty configuration listens in plain HTTP. Port 0 picks a free port.
    bool listen(quint16 port, const QSslConfiguration &tls, QString *error);
    bool isListening() const;
    quint16 port() const;
    // Connections taken so far (for TLS: those whose handshake succeeded).
    int connectionsAccepted() const { return accepted_; }
    // Stops listening and drops every open connection; later connections are refused.
    void close();

private:
    void acceptConnections();

    Handler handler_; // before server_: the connections refer to it until they go
    qint64 maxBodyBytes_;
    int accepted_ = 0;
    std::unique_ptr<QTcpServer> server_;
};
