/*
 * Runs a single HTTP/1.1 exchange on its own QSslSocket and keeps the caller waiting in a local
 * event loop until it ends. run() wires the socket's signals, starts a stall timer and a
 * whole-call timer, and connects to the server or to an HTTP proxy. The phase then moves from
 * Connecting, through an optional CONNECT Tunnel, to Answer. Incoming bytes gather in buffer_ and
 * are read as the tunnel's head or as the answer's head and body. Every ending goes through
 * finish, which records it in out_ once and stops the loop.
 */
#include "HttpClient.h"

#include <QEventLoop>
#include <QObject>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace korvaesya::soap {

namespace {

using Failure = HttpOutcome::Failure;

// host:port, the port left out in Host when it is the scheme's own.
QByteArray authority(const QUrl &url, bool withDefaultPort)
{
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    const int port = url.port(defaultPort);
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    return port == defaultPort && !withDefaultPort ? host : host + ':' + QByteArray::number(port);
}

// "HTTP/1.1 200 OK" into status and reason; false when it is not an HTTP/1.x status line.
bool readStatusLine(const QByteArray &line, int *status, QByteArray *reason)
{
    // Example: "HTTP/1.1 200 OK" has a space at index 8, "200" at 9 to 11 and the reason "OK"
    // after trimming. "HTTP/1.1 200", exactly 12 bytes, passes with an empty reason.
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ')
        return false;
    bool ok = false;
    *status = line.mid(9, 3).toInt(&ok);
    if (!ok || *status < 100 || *status > 999)
        return false;
    *reason = line.mid(12).trimmed();
    return true;
}

// Holds references to the caller's request, route, TLS configuration and limits, so it must not
// outlive them; runHttpExchange keeps it on its own stack for the one call.
class Exchange : public QObject {
public:
    Exchange(const HttpClientRequest &request, const HttpRoute &route, const QSslConfiguration &tls,
             const HttpLimits &limits)
        : request_(request), route_(route), tls_(tls), limits_(limits),
          https_(request.url.scheme() == QLatin1String("https")),
          viaHttpProxy_(route.proxy.type() == QNetworkProxy::HttpProxy ||
                        route.proxy.type() == QNetworkProxy::HttpCachingProxy)
    {
    }

    HttpOutcome run()
    {
        socket_ = std::make_unique<QSslSocket>();
        // Only a SOCKS5 proxy is left to the socket. For an HTTP proxy the socket connects to the
        // proxy as to a plain host and this class writes CONNECT or the absolute form, so the
        // socket gets NoProxy instead of the application's default.
        socket_->setProxy(route_.proxy.type() == QNetworkProxy::Socks5Proxy
                              ? route_.proxy
                              : QNetworkProxy(QNetworkProxy::NoProxy));
        socket_->setSslConfiguration(tls_);
        connect(socket_.get(), &QAbstractSocket::connected, this, [this] { connected(); });
        // Fires after the TLS handshake, with the server directly or through the tunnel, and only
        // then is the request written.
        connect(socket_.get(), &QSslSocket::encrypted, this, [this] {
            progress();
            sendRequest();
        });
        connect(socket_.get(), &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
            for (const QSslError &e : errors)
                tlsErrors_ << e.errorString();
        });
        connect(socket_.get(), &QIODevice::readyRead, this, [this] { readable(); });
        connect(socket_.get(), &QIODevice::bytesWritten, this, [this] { progress(); });
        connect(socket_.get(), &QAbstractSocket::disconnected, this, [this] { closed(); });
        connect(socket_.get(), &QAbstractSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError error) { socketError(error); });

        silence_.setSingleShot(true);
        silence_.setInterval(limits_.stallMs);
        connect(&silence_, &QTimer::timeout, this, [this] { finish(Failure::Stalled); });
        callTime_.setSingleShot(true);
        callTime_.setInterval(std::max(limits_.callMs, 0));
        connect(&callTime_, &QTimer::timeout, this, [this] { finish(Failure::CallTime); });
        silence_.start();
        callTime_.start();

        const QUrl &url = request_.url;
        if (viaHttpProxy_)
            socket_->connectToHost(route_.proxy.hostName(), route_.proxy.port());
        else if (https_)
            socket_->connectToHostEncrypted(url.host(), quint16(url.port(443)));
        else
            socket_->connectToHost(url.host(), quint16(url.port(80)));
        // finish may already have run while connecting, and its quit only stops a loop that is
        // running, so exec is entered only when nothing has ended yet.
        if (!done_)
            loop_.exec();
        // Every event loop is told to stop when the application quits, ours too.
        if (!done_)
            finish(Failure::Interrupted);
        return std::move(out_);
    }

private:
    enum class Phase { Connecting, Tunnel, Answer };

    void progress() { silence_.start(); }

    void connected()
    {
        progress();
        // Direct https does nothing here: connectToHostEncrypted goes on to the handshake, and the
        // encrypted signal sends the request. Plain http, direct or through a proxy, is sent at
        // once; https through an HTTP proxy first asks for a tunnel.
        if (viaHttpProxy_ && https_) {
            const QByteArray target = authority(request_.url, true);
            // CONNECT always names the target with its port, e.g. "CONNECT host:443 HTTP/1.1".
            QByteArray head = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
            if (!route_.proxyAuthorization.isEmpty())
                head += "Proxy-Authorization: " + route_.proxyAuthorization + "\r\n";
            socket_->write(head + "\r\n");
            phase_ = Phase::Tunnel;
        } else if (!https_ || viaHttpProxy_) {
            sendRequest();
        }
    }

    void sendRequest()
    {
        const QUrl &url = request_.url;
        // A proxy forwarding plain HTTP needs the whole address; a tunnel and a server the path.
        const QByteArray target =
            viaHttpProxy_ && !https_
                ? url.adjusted(QUrl::RemoveFragment).toEncoded()
                : url.path(QUrl::FullyEncoded).toLatin1() +
                      (url.hasQuery() ? '?' + url.query(QUrl::FullyEncoded).toLatin1() : QByteArray());
        QByteArray head = request_.method + ' ' + (target.isEmpty() ? QByteArray("/") : target) +
                          " HTTP/1.1\r\nHost: " + authority(url, false) + "\r\n";
        for (const auto &[name, value] : request_.headers)
            head += name + ": " + value + "\r\n";
        if (viaHttpProxy_ && !https_ && !route_.proxyAuthorization.isEmpty())
            head += "Proxy-Authorization: " + route_.proxyAuthorization + "\r\n";
        head +=
            "Content-Length: " + QByteArray::number(request_.body.size()) + "\r\nConnection: close\r\n\r\n";
        phase_ = Phase::Answer;
        // Set before the write, since from this write on the server may act on the request; a
        // CONNECT does not count.
        out_.requestSent = true;
        socket_->write(head + request_.body);
    }

    void readable()
    {
        if (done_)
            return;
        progress();
        // Bytes are appended before being read, so a head split over several reads is found once
        // its blank line has arrived.
        buffer_ += socket_->readAll();
        if (phase_ == Phase::Tunnel)
            readTunnelAnswer();
        else if (phase_ == Phase::Answer)
            readAnswer();
    }

    // The head of the proxy's answer to CONNECT: 2xx opens the tunnel, anything else ends here.
    void readTunnelAnswer()
    {
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer_.size() > HttpFraming::MaxHeadBytes)
                finish(Failure::Malformed, QStringLiteral("Vekil sunucunun yanıtı okunamadı"));
            return;
        }
        QByteArray statusLine;
        out_.proxyHeaders = HttpFraming::parseHead(buffer_.left(end), &statusLine);
        if (!readStatusLine(statusLine, &out_.proxyStatus, &out_.proxyReason)) {
            finish(Failure::Malformed, QStringLiteral("Vekil sunucunun yanıtı okunamadı"));
            return;
        }
        buffer_.remove(0, end + 4);
        if (out_.proxyStatus / 100 != 2) {
            finish(Failure::ProxyRefused, QStringLiteral("%1 (%2) - vekil sunucu %3:%4")
                                              .arg(QString::fromLatin1(out_.proxyReason))
                                              .arg(out_.proxyStatus)
                                              .arg(route_.proxy.hostName())
                                              .arg(route_.proxy.port()));
            return;
        }
        // Back to Connecting while TLS is negotiated over the tunnel, so bytes arriving meanwhile
        // are not parsed until sendRequest sets Answer. The certificate is checked against the
        // server's name, not the proxy's.
        phase_ = Phase::Connecting;
        socket_->setPeerVerifyName(request_.url.host());
        socket_->startClientEncryption();
    }

    void readAnswer()
    {
        // Loops so that interim 1xx heads arriving in the same read as the final head are skipped;
        // 101 is taken as final.
        while (!headRead_) {
            const qsizetype end = buffer_.indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer_.size() > HttpFraming::MaxHeadBytes)
                    finish(Failure::Malformed, QStringLiteral("Servisin yanıtının başlığı okunamadı"));
                return;
            }
            QByteArray statusLine;
            out_.headers = HttpFraming::parseHead(buffer_.left(end), &statusLine);
            buffer_.remove(0, end + 4);
            if (!readStatusLine(statusLine, &out_.status, &out_.reason)) {
                finish(Failure::Malformed, QStringLiteral("Servisin yanıtı HTTP değil"));
                return;
            }
            // An interim answer (100 Continue) is followed by the real one.
            if (out_.status >= 200 || out_.status == 101)
                headRead_ = true;
            else
                out_.headers.clear();
        }
        // After the loop a status below 200 can only be 101, so 204, 304 and 101 end the exchange
        // with the head and no body.
        if (out_.status == 204 || out_.status == 304 || out_.status < 200) {
            finish(Failure::None);
            return;
        }
        if (!framed_) {
            framed_ = true;
            chunked_ = HttpFraming::isChunked(out_.headers);
            // A length_ of -1, neither chunked nor a Content-Length, means the body runs until the
            // connection closes; -2 is taken as an invalid Content-Length.
            length_ = chunked_ ? -1 : HttpFraming::contentLength(out_.headers);
            if (length_ == -2) {
                finish(Failure::Malformed, QStringLiteral("Servisin yanıtında Content-Length geçersiz"));
                return;
            }
            if (length_ > limits_.maxBodyBytes) {
                finish(Failure::TooLarge);
                return;
            }
        }
        if (chunked_) {
            const auto result = decoder_.feed(buffer_, out_.body);
            // The size is checked before the decoder's result, so an oversized body reports
            // TooLarge even when the chunked coding is also broken.
            if (out_.body.size() > limits_.maxBodyBytes)
                finish(Failure::TooLarge);
            else if (result == HttpFraming::ChunkedDecoder::Result::Malformed)
                finish(Failure::Malformed, QStringLiteral("Servisin parçalı (chunked) yanıtı okunamadı"));
            else if (result == HttpFraming::ChunkedDecoder::Result::Done)
                finish(Failure::None);
            return;
        }
        if (length_ >= 0) {
            // Takes only what the declared length still lacks, and bytes past it are dropped.
            // Example: with length 10 and 6 bytes already read, 4 bytes of the buffer are kept.
            out_.body += buffer_.left(qsizetype(length_ - out_.body.size()));
            buffer_.clear();
            if (out_.body.size() == length_)
                finish(Failure::None);
            return;
        }
        out_.body += buffer_;
        buffer_.clear();
        if (out_.body.size() > limits_.maxBodyBytes)
            finish(Failure::TooLarge);
    }

    void closed()
    {
        if (done_)
            return;
        // Bytes still waiting are read first, since they may complete the answer and end the
        // exchange before the close is judged.
        if (socket_->bytesAvailable() > 0)
            readable();
        if (done_)
            return;
        // Before Answer the request was never written, so this is a connection failure. In Answer,
        // an answer without a length ends normally at close; one with a length, with chunked
        // coding, or without a head yet has been cut short.
        if (phase_ != Phase::Answer) {
            finish(Failure::Connection, connectionText());
        } else if (headRead_ && !chunked_ && length_ < 0) {
            finish(Failure::None); // an answer without a length ends with the connection
        } else if (headRead_ && length_ >= 0) {
            finish(Failure::Closed,
                   QStringLiteral("Bağlantı, yanıtın tamamı gelmeden kapandı (%1 bayttan %2 bayt geldi)")
                       .arg(length_)
                       .arg(out_.body.size()));
        } else if (headRead_) {
            finish(
                Failure::Closed,
                QStringLiteral("Bağlantı, yanıtın tamamı gelmeden kapandı (parçalı yanıtın %1 baytı geldi)")
                    .arg(out_.body.size()));
        } else {
            finish(Failure::Closed, socket_->error() == QAbstractSocket::UnknownSocketError
                                        ? QStringLiteral("Bağlantı, yanıt gelmeden kapandı")
                                        : socket_->errorString());
        }
    }

    void socketError(QAbstractSocket::SocketError error)
    {
        if (done_)
            return;
        // The end of the connection is judged once it is closed, with every byte that came.
        if (error == QAbstractSocket::RemoteHostClosedError && phase_ == Phase::Answer) {
            if (socket_->state() == QAbstractSocket::UnconnectedState)
                closed();
            return;
        }
        if (socket_->bytesAvailable() > 0)
            readable();
        if (done_)
            return;
        if (phase_ == Phase::Answer)
            finish(Failure::Closed, socket_->errorString());
        else
            finish(Failure::Connection, connectionText());
    }

    QString connectionText() const
    {
        // TLS errors gathered from sslErrors take precedence over the socket's own text, joined
        // with "; ".
        return tlsErrors_.isEmpty() ? socket_->errorString() : tlsErrors_.join(QStringLiteral("; "));
    }

    // Only the first call counts. The signals are detached before abort, so the abort's own
    // disconnected or error reports cannot re-enter, and then the loop is told to quit.
    void finish(Failure failure, const QString &text = {})
    {
        if (done_)
            return;
        done_ = true;
        out_.failure = failure;
        out_.errorText = text;
        silence_.stop();
        callTime_.stop();
        // Nothing the socket reports from now on concerns this exchange.
        QObject::disconnect(socket_.get(), nullptr, this, nullptr);
        socket_->abort();
        loop_.quit();
    }

    const HttpClientRequest &request_;
    const HttpRoute &route_;
    const QSslConfiguration &tls_;
    const HttpLimits &limits_;
    const bool https_;
    const bool viaHttpProxy_;

    std::unique_ptr<QSslSocket> socket_;
    QEventLoop loop_;
    QTimer silence_;
    QTimer callTime_;
    Phase phase_ = Phase::Connecting;
    QByteArray buffer_;
    bool headRead_ = false;
    bool framed_ = false;
    bool chunked_ = false;
    qint64 length_ = -1;
    HttpFraming::ChunkedDecoder decoder_;
    QStringList tlsErrors_;
    bool done_ = false;
    HttpOutcome out_;
};

} // namespace

HttpOutcome runHttpExchange(const HttpClientRequest &request, const HttpRoute &route,
                            const QSslConfiguration &tls, const HttpLimits &limits)
{
    Exchange exchange(request, route, tls, limits);
    return exchange.run();
}

} // namespace korvaesya::soap
