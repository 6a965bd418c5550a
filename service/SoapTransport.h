#pragma once
// Posts one SOAP request over HTTP(S) and waits for the reply in a local event loop that lets
// windows repaint and drops every user input made in the meantime.

#include "korvaesya.h"

#include <QByteArray>

#include <functional>

namespace korvaesya::soap {

// What the program does around every exchange with the service (the windows show a wait cursor
// and drop user input), so that this library needs no GUI module. started runs before the
// request is posted, finished once the exchange has ended, whatever its outcome; unset, nothing.
struct CallHooks {
    std::function<void()> started;
    std::function<void()> finished;
};
extern CallHooks callHooks;

struct HttpReply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Returns a reply that is to be read as SOAP (status below 300, or 500), received whole; every
// other outcome throws SoapCallError with the text the operations show: a redirect like any
// other status, a transfer that broke, stalled past settings.transferTimeoutMs or ran past
// settings.callTimeoutMs, a reply larger than settings.maxReplyBytes.
HttpReply postSoapRequest(const ServiceSettings &settings, const QByteArray &soapAction,
                          const QByteArray &body);

} // namespace korvaesya::soap
