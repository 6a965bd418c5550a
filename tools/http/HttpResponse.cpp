/*
 * Builds the head of an HTTP/1.1 response: the status line, with the response's own reason or else
 * the table's usual one, then each header as given.
 */
#include "HttpResponse.h"

#include <utility>

QByteArray HttpResponse::usualReason(int status)
{
    static const std::pair<int, const char *> reasons[]{
        {200, "OK"},
        {202, "Accepted"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {407, "Proxy Authentication Required"},
        {411, "Length Required"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    // A linear search of the table; a status it lacks, such as 418, gets "Unknown".
    for (const auto &[code, reason] : reasons)
        if (code == status)
            return reason;
    return "Unknown";
}

QByteArray HttpResponse::statusLineAndHeaders() const
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                      (reason.isEmpty() ? usualReason(status) : reason) + "\r\n";
    // Headers are written in list order, and repeated names are all kept.
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    return head;
}
