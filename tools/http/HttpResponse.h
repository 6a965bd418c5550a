#pragma once

#include "HttpRequest.h"

#include <QByteArray>

struct HttpResponse {
    int status = 200;
    HttpHeaders headers;
    QByteArray body;
    QByteArray reason; // empty: the usual phrase of the status

    // The status line and the given headers, without the blank line that ends the head.
    QByteArray statusLineAndHeaders() const;
    static QByteArray usualReason(int status);
};
