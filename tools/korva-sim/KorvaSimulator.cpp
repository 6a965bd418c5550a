/*
 * Answers HTTP requests as the KORVA SOAP service on two paths, the live one and the test one.
 * start builds the optional TLS setup and the HttpServer, whose callback serve passes each request
 * to handle. handle sorts requests by path and method. answerPost checks the Basic credentials,
 * the SOAP envelope, the operation and its SOAPAction, then runs the operation inside a store
 * transaction. The accounts table and the notification store are shared by every call, and each
 * POST that reaches answerPost is written to the optional call log.
 */
#include "KorvaSimulator.h"

#include "KorvaNamespace.h"
#include "Operations.h"
#include "ServiceDescription.h"
#include "SoapMessage.h"

#include <QDateTime>
#include <QFile>
#include <QSslConfiguration>
#include <QTimer>

#include <stdexcept>

namespace {

// Builds an XML reply with the given status and body, typed as UTF-8 text/xml.
HttpResponse xmlResponse(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.headers.emplaceBack("Content-Type", "text/xml; charset=utf-8");
    response.body = body;
    return response;
}

// Every SOAP fault goes out with HTTP 500, the status SOAP 1.1 uses for faults.
HttpResponse faultResponse(const SoapFault &fault)
{
    return xmlResponse(500, soapFaultText(fault));
}

HttpResponse plainResponse(int status, const QByteArray &text)
{
    HttpResponse response;
    response.status = status;
    response.headers.emplaceBack("Content-Type", "text/plain; charset=utf-8");
    response.body = text;
    return response;
}

// Maps a request path to the endpoint name that is handed to the store with every call. Any other
// path gives an empty name, which handle answers with 404.
QString endpointOf(const QString &path)
{
    if (path == QLatin1String(korva::LivePath))
        return QStringLiteral("canli");
    if (path == QLatin1String(korva::TestPath))
        return QStringLiteral("test");
    return {};
}

// Throws instead of returning an error, so that start can catch both file reads and the PEM check
// in one place.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(name, file.errorString()).toStdString());
    return file.readAll();
}

// Strips one pair of surrounding double quotes after trimming. A header holding "urn:a" with its
// quotes gives urn:a, while a value with only an opening quote comes back unchanged.
QString unquoted(const QByteArray &value)
{
    const QString text = QString::fromUtf8(value).trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

KorvaSimulator::KorvaSimulator(SimulatorOptions options, QObject *parent)
    : QObject(parent), options_(std::move(options)), accounts_(options_.accounts),
      store_(std::make_unique<NotificationStore>(options_.dataFile))
{
    // Inserted after the option accounts, so the demonstration password wins if an option account
    // has the same name.
    accounts_.insert(DemoUser, DemoPassword);
}

KorvaSimulator::~KorvaSimulator() = default;

bool KorvaSimulator::start(QString *error)
{
    QSslConfiguration tls;
    try {
        // Naming either PEM file makes both required. With neither named, tls stays empty and the
        // server listens in plain HTTP.
        if (!options_.tlsCertificateFile.isEmpty() || !options_.tlsKeyFile.isEmpty()) {
            tls =
                HttpServer::tlsFromPem(readFile(options_.tlsCertificateFile), readFile(options_.tlsKeyFile));
            // A null local certificate after tlsFromPem is taken as the sign that the PEM text did
            // not parse.
            if (tls.localCertificate().isNull())
                throw std::runtime_error("the TLS certificate or key is not PEM");
        }
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    // url reads tls_ to choose between http and https.
    tls_ = !tls.localCertificate().isNull();
    server_ = std::make_unique<HttpServer>(
        [this](const HttpRequest &request, HttpConnection &connection) { serve(request, connection); },
        options_.maxRequestBytes);
    if (!server_->listen(options_.port, tls, error)) {
        // Dropping the server makes port() report 0 again after a failed listen.
        server_.reset();
        return false;
    }
    return true;
}

void KorvaSimulator::serve(const HttpRequest &request, HttpConnection &connection)
{
    const HttpResponse response = handle(request);
    // handle runs at once; only the sending waits for delayMs.
    if (options_.delayMs <= 0) {
        connection.answer(response);
        return;
    }
    // The connection is the timer's context: a client that hangs up meanwhile gets nothing.
    QTimer::singleShot(options_.delayMs, &connection,
                       [&connection, response] { connection.answer(response); });
}

quint16 KorvaSimulator::port() const
{
    // Reports 0 until start has succeeded.
    return server_ ? server_->port() : 0;
}

QString KorvaSimulator::url(bool testPath) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port())
        .arg(QLatin1String(testPath ? korva::TestPath : korva::LivePath));
}

HttpResponse KorvaSimulator::handle(const HttpRequest &request)
{
    const QString endpoint = endpointOf(request.path);
    if (endpoint.isEmpty())
        return plainResponse(404, "Not Found");
    // The query is compared without regard to case, so ?WSDL works too, and the description
    // carries the address of the path it was asked on. A GET with any other query falls through to
    // 405.
    if (request.method == "GET" && request.query.compare(QLatin1String("wsdl"), Qt::CaseInsensitive) == 0)
        return xmlResponse(200, serviceDescription(url(endpoint == QLatin1String("test"))));
    if (request.method != "POST") {
        HttpResponse response = plainResponse(405, "Method Not Allowed");
        response.headers.emplaceBack("Allow", "GET, POST");
        return response;
    }
    return answerPost(request, endpoint);
}

QString KorvaSimulator::authenticatedAccount(const HttpRequest &request) const
{
    // The scheme word is matched case-sensitively, and the credentials are split at the first
    // colon, so a password may hold colons: u:p:q gives user u and password p:q. An empty user or
    // a missing colon gives an empty name, which answerPost treats as unauthenticated.
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Basic "))
        return {};
    const QString pair = QString::fromUtf8(QByteArray::fromBase64(header.mid(6).trimmed()));
    const qsizetype colon = pair.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return {};
    const QString user = pair.left(colon);
    const auto account = accounts_.constFind(user);
    if (account == accounts_.constEnd() || *account != pair.mid(colon + 1))
        return {};
    return user;
}

HttpResponse KorvaSimulator::answerPost(const HttpRequest &request, const QString &endpoint)
{
    const QString account = authenticatedAccount(request);
    if (account.isEmpty()) {
        logCall(QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("HTTP 401"));
        HttpResponse response = plainResponse(401, "Kimlik doğrulaması gerekli.");
        response.headers.emplaceBack("WWW-Authenticate", "Basic realm=\"" + Realm + "\"");
        return response;
    }

    // Stays "-" in the log when the call faults before the SOAP body has named an operation.
    QString operationName = QStringLiteral("-");
    try {
        // The checks run in this order: size, content type, envelope, operation name and
        // namespace, then SOAPAction. The first one to fail becomes a SOAP fault, not an HTTP
        // error.
        if (request.bodyTooLarge)
            throw SoapFault(
                QStringLiteral("İstek boyutu %1 baytlık sınırı aşıyor.").arg(options_.maxRequestBytes));
        if (!request.header("content-type").toLower().startsWith("text/xml"))
            throw SoapFault(QStringLiteral("SOAP 1.1 isteğinin içerik türü text/xml olmalıdır."));
        const SoapRequest soap(request.body);
        operationName = soap.operationName();
        const Operation *operation = findOperation(soap.operationName());
        if (!operation || soap.operationNamespace() != QLatin1String(korva::TargetNamespace))
            throw SoapFault(QStringLiteral("Bilinmeyen işlem: {%1}%2")
                                .arg(soap.operationNamespace(), soap.operationName()));
        const QString action = unquoted(request.header("soapaction"));
        if (action != soapActionOf(*operation))
            throw SoapFault(QStringLiteral("SOAPAction \"%1\" %2 işlemiyle uyuşmuyor; beklenen: \"%3\"")
                                .arg(action, soap.operationName(), soapActionOf(*operation)));

        SoapReplyWriter reply(soap.operationName());
        OperationCall call{soap, reply, *store_, endpoint, account, QDateTime::currentDateTime()};
        int code = 0;
        // For operations carrying a wsuser, its name must equal the Basic account (result 2) and
        // its password the account's stored one (result 1). A refusal leaves code non-zero, so the
        // operation does not run and the reply holds only the refusal.
        if (operation->carriesUser) {
            const pugi::xml_node user = soap.parameter("wsuser");
            const QString name = SoapRequest::text(SoapRequest::child(user, "kullaniciAdi"));
            const QString password = SoapRequest::text(SoapRequest::child(user, "sifre"));
            if (name != account)
                code = refuse(call, 2,
                              QStringLiteral("wsuser kullanıcısı (%1) oturum açan hesapla (%2) aynı değil.")
                                  .arg(name, account));
            else if (password != accounts_.value(account))
                code = refuse(call, 1, QStringLiteral("Kullanıcı adı veya şifre hatalı."));
        }
        if (code == 0) {
            // commit is reached only when run returns. If run throws, the catch below sends a
            // fault and the commit is skipped.
            NotificationStore::Transaction transaction(*store_);
            code = operation->run(call);
            transaction.commit();
        }
        // The log shows the operation's result code, while the HTTP status is 200 even for
        // refusals.
        logCall(operationName, account, QString::number(code));
        return xmlResponse(200, reply.finish());
    } catch (const SoapFault &fault) {
        logCall(operationName, account, QStringLiteral("FAULT"));
        return faultResponse(fault);
    } catch (const std::exception &e) {
        logCall(operationName, account, QStringLiteral("FAULT"));
        return faultResponse(
            SoapFault(QStringLiteral("Servis hatası: %1").arg(QString::fromUtf8(e.what())), false));
    }
}

void KorvaSimulator::logCall(const QString &operation, const QString &account, const QString &result) const
{
    // Without a callback nothing is formatted. With one, each line holds a millisecond timestamp,
    // the operation, the account and the result, separated by two spaces.
    if (!options_.callLog)
        return;
    options_.callLog(
        QStringLiteral("%1  %2  %3  %4")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), operation,
                 account, result));
}
