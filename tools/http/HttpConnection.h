#pragma once
// One client connection of an HttpServer: bytes are gathered until a whole request is there, the
// request goes to the server's handler, and the next one is read only once its answer is
// finished, so that answers leave in the order of the requests. Requests that cannot be read are
// answered here (400; 411 for a body without Content-Length; 431 for a head over 64 KB) and the
// connection closed.

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class QTcpSocket;

class HttpConnection : public QObject {
public:
    // The handler answers now or later, through answer() or through write() and finish(); a
    // handler that never answers leaves the connection waiting.
    using Handler = std::function<void(const HttpRequest &, HttpConnection &)>;

    static constexpr qsizetype MaxHeaderBytes = HttpFraming::MaxHeadBytes;

    // The connection is a child of the socket and goes with it.
    HttpConnection(QTcpSocket *socket, const Handler &handler, qint64 maxBodyBytes);
    ~HttpConnection() override;

    // The whole answer, with Content-Length and Connection added.
    void answer(const HttpResponse &response);
    // Bytes of an answer that the caller writes itself; finish() ends it.
    void write(const QByteArray &bytes);
    // The answer is out: the connection closes (when asked, or when the client asked), or the
    // next request is read.
    void finish(bool closeConnection);

private:
    void readMore();
    bool parseOne();
    void fail(int status);

    QTcpSocket *socket_;
    const Handler &handler_;
    qint64 maxBodyBytes_;
    QByteArray buffer_;
    bool busy_ = false;
    bool closing_ = false;
    bool keepAlive_ = true;
    qint64 discardBytes_ = 0;
    std::unique_ptr<HttpRequest> tooLarge_;
};
