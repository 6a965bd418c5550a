#include "SoapCall.h"

#include "ExchangeLog.h"
#include "ReplyEncoding.h"
#include "SoapTransport.h"

namespace korvaesya::soap {

std::function<void(const QString &)> callWarning;

Exchange &lastExchange()
{
    static Exchange exchange;
    return exchange;
}

namespace {

// The service has carried the request out by now; failing here would have the operator send a
// notification again that the service already holds.
void logReply(const ServiceSettings &settings, const QString &name, const QByteArray &body)
{
    try {
        writeExchangeLog(settings.xmlLogDir, QStringLiteral("response_"), name, body);
    } catch (const SoapCallError &error) {
        if (callWarning)
            callWarning(error.message());
    }
}

} // namespace

void invoke(const ServiceSettings &settings, Operation operation, std::initializer_list<Argument> arguments,
            const ResultTarget &target)
{
    const QString name =
        QString::fromLatin1(describe(operation).name.data(), qsizetype(describe(operation).name.size()));
    const WrittenRequest request = writeRequest(operation, arguments);
    Exchange &exchange = lastExchange();
    exchange = {maskedForLog(request), {}};
    if (settings.xmlLog)
        writeExchangeLog(settings.xmlLogDir, QStringLiteral("request_"), name, exchange.request);
    HttpReply reply = postSoapRequest(settings, soapActionHeader(operation), request.body);
    exchange.reply = reply.body;
    try {
        reply.body = replyAsUtf8(reply.body, reply.contentType);
        exchange.reply = reply.body;
    } catch (const SoapCallError &) {
        // The reply as it came is what tells support which encoding the service chose.
        if (settings.xmlLog)
            logReply(settings, name, reply.body);
        throw;
    }
    if (settings.xmlLog)
        logReply(settings, name, reply.body);
    readReply(reply.body, target);
}

} // namespace korvaesya::soap
