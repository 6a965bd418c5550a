#pragma once
// One call of one operation: write the request, log it, post it, log the reply, read it.

#include "SoapReader.h"
#include "SoapWriter.h"
#include "korvaesya.h"

#include <functional>

namespace korvaesya::soap {

// Receives the text of a failure that does not fail the call: a reply log that could not be
// written once the service had carried the request out. Unset, the text is dropped.
extern std::function<void(const QString &)> callWarning;

// The latest call's exchange as text: the request with its secrets masked, as the exchange log
// writes it, and the reply as it was read (empty when none came). Kept whether the log is on or
// off, so that a record of what was sent does not depend on the log; a caller clears it before a
// call that may fail before anything is written.
struct Exchange {
    QByteArray request;
    QByteArray reply;
};
Exchange &lastExchange();

// A request log that cannot be written fails the call before anything is sent; a reply log that
// cannot be written goes to callWarning, and the reply is read and returned all the same.
void invoke(const ServiceSettings &settings, Operation operation, std::initializer_list<Argument> arguments,
            const ResultTarget &target);

} // namespace korvaesya::soap
