#pragma once
// One HTTP/1.1 request on a connection of its own, closed afterwards, and never sent again: the
// client neither retries nor reuses a connection, so a request that the server may have carried
// out before the connection dropped is reported as such instead of being repeated behind the
// caller's back. It waits in a local event loop; the answer may come with Content-Length, chunked
// or until the connection closes.

#include "HttpFraming.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

namespace korvaesya::soap {

struct HttpClientRequest {
    QUrl url;
    QByteArray method = "POST";
    // Besides Host, Content-Length and Connection: close, which the client writes itself.
    HttpHeaders headers;
    QByteArray body;
};

// How the connection reaches the server. An HTTP proxy carries an https request through a
// CONNECT tunnel and an http one in absolute form; a SOCKS proxy is the socket's business.
struct HttpRoute {
    QNetworkProxy proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    QByteArray proxyAuthorization; // the Proxy-Authorization value, empty: none
};

struct HttpLimits {
    int stallMs = 60000;                             // no progress in either direction for this long
    int callMs = 5 * 60 * 1000;                      // the whole exchange, progress or not
    qint64 maxBodyBytes = qint64(256) * 1024 * 1024; // a larger answer is dropped as soon as it shows
};

struct HttpOutcome {
    enum class Failure {
        None,
        Connection,   // the server (or proxy) was not reached, or the TLS handshake failed
        ProxyRefused, // the proxy answered CONNECT with something else than 2xx (proxyStatus)
        Closed,       // the connection ended before the answer was whole
        Malformed,    // the answer is not HTTP/1.x
        Stalled,
        CallTime,
        TooLarge,
        Interrupted, // the event loop was told to stop (the application quits)
    };
    Failure failure = Failure::None;
    QString errorText; // the system's or our description of the failure
    // A byte of the request was handed to the connection to the server (or to the proxy in
    // absolute form): from then on the server may have carried it out.
    bool requestSent = false;
    int status = 0;
    QByteArray reason;
    HttpHeaders headers;
    QByteArray body;
    int proxyStatus = 0; // with ProxyRefused: the proxy's answer to CONNECT
    QByteArray proxyReason;
    HttpHeaders proxyHeaders;
};

HttpOutcome runHttpExchange(const HttpClientRequest &request, const HttpRoute &route,
                            const QSslConfiguration &tls, const HttpLimits &limits);

} // namespace korvaesya::soap
