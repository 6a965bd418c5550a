#pragma once
// The simulator's side of HTTP: every request goes to one handler that answers at once, and the
// answer leaves after an optional delay.

#include "HttpServer.h"

#include <QObject>
#include <QSslConfiguration>
#include <QString>

#include <functional>

class HttpListener : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    HttpListener(Handler handler, qint64 maxBodyBytes, int delayMs, QObject *parent = nullptr);
    ~HttpListener() override;

    // An empty configuration listens in plain HTTP. Port 0 picks a free port.
    bool listen(quint16 port, const QSslConfiguration &tls, QString *error);
    quint16 port() const;

private:
    void serve(const HttpRequest &request, HttpConnection &connection);

    Handler handler_;
    int delayMs_;
    HttpServer server_;
};
