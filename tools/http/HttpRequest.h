#pragma once

#include "HttpFraming.h"

#include <QByteArray>
#include <QString>

struct HttpRequest {
    QByteArray method;
    QByteArray target; // path with query, as sent: "/services/g2g/kdgm/korvaesya?wsdl"
    QString path;
    QString query;
    HttpHeaders headers; // in the order received, names as sent
    QByteArray body;
    bool bodyTooLarge = false; // the body was not read: its announced length passes the limit

    // The value of the first header of that name (letter case aside); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};
