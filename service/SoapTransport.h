#pragma once
// Posts one SOAP request over HTTP(S) and waits for the reply in a local event loop that lets
// windows repaint and drops every user input made in the meantime.

#include "korvaesya.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace korvaesya::soap {

// A login for a proxy server that asked for one (HTTP 407).
struct ProxyLogin {
    QString user;
    QString password;
};

// What the program does around every exchange with the service (the windows show a wait cursor
// and drop user input), so that this library needs no GUI module. started runs before the
// request is posted, finished once the exchange has ended, whatever its outcome; unset, nothing.
// proxyLogin is asked when a proxy answers 407, with the proxy's "host:port": the user's answer
// is kept for the rest of the run and asked again only after the proxy refused it; no answer
// (unset, or std::nullopt) fails the call. The service's own credentials never go to a proxy.
struct CallHooks {
    std::function<void()> started;
    std::function<void()> finished;
    std::function<std::optional<ProxyLogin>(const QString &proxy)> proxyLogin;
};
extern CallHooks callHooks;

struct HttpReply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// The text added to a failure after the request had left, where the service may have carried it
// out; SoapCallError::mayHaveReachedService() is then true.
inline const QString MayHaveReachedService = QStringLiteral("; istek servise ulaşmış olabilir");

// Returns a reply that is to be read as SOAP (status below 300, or 500), received whole; every
// other outcome throws SoapCallError with the text the operations show: a redirect like any
// other status, a transfer that broke, stalled past settings.transferTimeoutMs or ran past
// settings.callTimeoutMs, a reply larger than settings.maxReplyBytes. The request goes out once
// on a connection of its own with the credentials in it; the one exception is a login refused
// (401) in UTF-8 whose password has a Latin-1 form, tried once more in Latin-1 as older servers
// expect. Nothing is ever resent after a connection dropped.
HttpReply postSoapRequest(const ServiceSettings &settings, const QByteArray &soapAction,
                          const QByteArray &body);

} // namespace korvaesya::soap
