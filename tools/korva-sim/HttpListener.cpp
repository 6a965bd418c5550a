/*
 * Wraps an HttpServer so that every request it receives is answered by one handler function,
 * through serve. The answer goes out at once, or after a fixed delay when delayMs is positive.
 */
#include "HttpListener.h"

#include <QTimer>

HttpListener::HttpListener(Handler handler, qint64 maxBodyBytes, int delayMs, QObject *parent)
    : QObject(parent), handler_(std::move(handler)), delayMs_(delayMs),
      server_([this](const HttpRequest &request, HttpConnection &connection) { serve(request, connection); },
              maxBodyBytes)
{
}

HttpListener::~HttpListener() = default;

bool HttpListener::listen(quint16 port, const QSslConfiguration &tls, QString *error)
{
    return server_.listen(port, tls, error);
}

quint16 HttpListener::port() const
{
    return server_.port();
}

void HttpListener::serve(const HttpRequest &request, HttpConnection &connection)
{
    // The handler runs at once and only the sending waits, so the delay never postpones the
    // handler's own work.
    const HttpResponse response = handler_(request);
    if (delayMs_ <= 0) {
        connection.answer(response);
        return;
    }
    // The connection is the timer's context: a client that hangs up meanwhile gets nothing.
    QTimer::singleShot(delayMs_, &connection, [&connection, response] { connection.answer(response); });
}
