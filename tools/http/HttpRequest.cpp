/*
 * Both lookups go to HttpFraming over the headers in the order received.
 */
#include "HttpRequest.h"

QByteArray HttpRequest::header(const QByteArray &name) const
{
    return HttpFraming::headerValue(headers, name);
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    return HttpFraming::hasHeader(headers, name);
}
