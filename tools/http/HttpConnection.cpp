/*
 * Reads HTTP/1.1 requests off one socket and hands each whole request to the handler, one at a
 * time. readMore appends bytes to buffer_ and calls parseOne while no request is with the handler
 * (busy_), the connection is not closing and the socket is open. parseOne waits for more bytes,
 * rejects the request through fail, or cuts one request out and calls the handler. The answer ends
 * in finish, which clears busy_ and then closes or reads on. An over-limit body is skipped through
 * discardBytes_ while its request waits in tooLarge_.
 */
#include "HttpConnection.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Only path and query are taken from the URL. A target starting with / gets a scheme and host put
// in front so that QUrl reads it: /a?b=1 gives path /a and query b=1.
void splitTarget(HttpRequest &request)
{
    // A target in absolute form (as sent to a proxy) names the host itself.
    const QString target = QString::fromLatin1(request.target);
    const QUrl url =
        request.target.startsWith('/') ? QUrl(QStringLiteral("http://127.0.0.1") + target) : QUrl(target);
    request.path = url.path();
    request.query = url.query();
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, const Handler &handler, qint64 maxBodyBytes)
    : QObject(socket), socket_(socket), handler_(handler), maxBodyBytes_(maxBodyBytes)
{
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readMore);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes that arrived before the connect raise no readyRead of their own, so they are read now.
    if (socket->bytesAvailable() > 0)
        readMore();
}

HttpConnection::~HttpConnection() = default;

void HttpConnection::readMore()
{
    buffer_ += socket_->readAll();
    if (closing_) {
        buffer_.clear();
        return;
    }
    if (discardBytes_ > 0) {
        // An oversized body is read and dropped, so that the client gets to read the answer.
        const qint64 dropped = std::min<qint64>(discardBytes_, buffer_.size());
        buffer_.remove(0, dropped);
        discardBytes_ -= dropped;
        if (discardBytes_ > 0)
            return;
        // busy_ is set before the handler runs, so a handler that answers at once clears it again
        // in finish and the loop below can go on.
        busy_ = true;
        const std::unique_ptr<HttpRequest> request = std::move(tooLarge_);
        handler_(*request, *this);
    }
    while (!busy_ && !closing_ && socket_->isOpen() && parseOne()) {
    }
}

bool HttpConnection::parseOne()
{
    const qsizetype headerEnd = buffer_.indexOf("\r\n\r\n");
    // The limit holds however the head arrives: in pieces, or whole in one read.
    if (headerEnd > MaxHeaderBytes || (headerEnd < 0 && buffer_.size() > MaxHeaderBytes)) {
        fail(431);
        return false;
    }
    if (headerEnd < 0)
        return false;
    HttpRequest request;
    QByteArray firstLine;
    request.headers = HttpFraming::parseHead(buffer_.left(headerEnd), &firstLine);
    const QList<QByteArray> requestLine = firstLine.split(' ');
    if (requestLine.size() != 3 || requestLine[0].isEmpty() || requestLine[1].isEmpty() ||
        !requestLine[2].startsWith("HTTP/1.")) {
        fail(400);
        return false;
    }
    request.method = requestLine[0];
    request.target = requestLine[1];
    splitTarget(request);
    if (request.hasHeader("Transfer-Encoding")) {
        fail(411);
        return false;
    }
    const qint64 announced = HttpFraming::contentLength(request.headers);
    // contentLength's -2 is answered 400; any other negative value counts as no body through the
    // max below.
    if (announced == -2) {
        fail(400);
        return false;
    }
    const qint64 length = std::max<qint64>(announced, 0);
    // Only HTTP/1.1 without Connection: close stays open; an HTTP/1.0 request always closes after
    // its answer.
    keepAlive_ = request.header("Connection").toLower() != "close" && requestLine[2] == "HTTP/1.1";
    const qsizetype bodyStart = headerEnd + 4;
    // The over-limit body is never stored: the head is cut off, discardBytes_ counts the body left
    // to drop, and readMore drops what is already buffered. For example, Content-Length 10 with 4
    // body bytes buffered leaves 6 to discard before the handler sees the request.
    if (length > maxBodyBytes_) {
        request.bodyTooLarge = true;
        buffer_.remove(0, bodyStart);
        discardBytes_ = length;
        tooLarge_ = std::make_unique<HttpRequest>(std::move(request));
        readMore();
        return false;
    }
    // With the body incomplete nothing is consumed, so the head is parsed again on the next read.
    if (buffer_.size() - bodyStart < length)
        return false;
    request.body = buffer_.mid(bodyStart, length);
    buffer_.remove(0, bodyStart + length);
    busy_ = true;
    handler_(request, *this);
    return true;
}

void HttpConnection::fail(int status)
{
    // Setting keepAlive_ to false makes answer's finish close the connection, and clearing the
    // buffer drops any request pipelined behind this one.
    keepAlive_ = false;
    buffer_.clear();
    HttpResponse response;
    response.status = status;
    response.headers.emplaceBack("Content-Type", "text/plain; charset=utf-8");
    response.body = HttpResponse::usualReason(status);
    answer(response);
}

void HttpConnection::answer(const HttpResponse &response)
{
    QByteArray bytes = response.statusLineAndHeaders();
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    bytes += keepAlive_ ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    bytes += "\r\n" + response.body;
    write(bytes);
    finish(false); // closes unless the connection is kept alive
}

void HttpConnection::write(const QByteArray &bytes)
{
    // A connection dropped meanwhile (the client hung up, the server closed) takes nothing more.
    if (socket_->state() == QAbstractSocket::ConnectedState)
        socket_->write(bytes);
}

void HttpConnection::finish(bool closeConnection)
{
    // Pipelined bytes already in the buffer get no new readyRead, so readMore is queued for them.
    // Calling it inside finish would run the next handler before this one returns.
    busy_ = false;
    if (closeConnection || !keepAlive_) {
        closing_ = true;
        buffer_.clear();
        socket_->disconnectFromHost();
    } else if (!buffer_.isEmpty()) {
        QTimer::singleShot(0, this, &HttpConnection::readMore);
    }
}
