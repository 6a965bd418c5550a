#include "SoapTransport.h"

#include "ProgramFolders.h"

#include <QAuthenticator>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace korvaesya::soap {

CallHooks callHooks;

namespace {

QList<QSslCertificate> extraAuthorities(const ServiceSettings &settings)
{
    const QStringList folders = settings.certificateDir.isEmpty() ? ProgramFolders::certificateFolders()
                                                                  : QStringList{settings.certificateDir};
    QList<QSslCertificate> certificates;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray data = file.readAll();
            QList<QSslCertificate> found = QSslCertificate::fromData(data, QSsl::Pem);
            if (found.isEmpty())
                found = QSslCertificate::fromData(data, QSsl::Der);
            certificates += found;
        }
    }
    return certificates;
}

QNetworkProxy proxyFor(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QUrl url = QUrl::fromUserInput(text.trimmed());
    return QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), quint16(url.port(8080)));
}

// Calls never overlap: the event loop of one call must not start another.
bool callRunning = false;

// For the duration of a call, whatever the program hooked around it (the windows' wait cursor
// and input guard).
class CallGuard {
public:
    CallGuard()
    {
        if (callRunning)
            throw SoapCallError(QStringLiteral("Önceki servis çağrısı henüz bitmedi"));
        if (m_hooks.started)
            m_hooks.started();
        callRunning = true;
    }
    ~CallGuard()
    {
        callRunning = false;
        if (m_hooks.finished)
            m_hooks.finished();
    }
    CallGuard(const CallGuard &) = delete;
    CallGuard &operator=(const CallGuard &) = delete;

private:
    // The hooks of the call's start end it, even if others are installed meanwhile.
    const CallHooks m_hooks = callHooks;
};

// Errors of the connection, the proxy or the HTTP framing; the others that QNetworkReply reports
// restate the HTTP status, which is judged on its own.
bool isTransferError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code > 0 && code < 200) || (code > 300 && code < 400) ||
           error == QNetworkReply::ContentReSendError;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 MiB = 1024 * 1024;
    return bytes % MiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / MiB)
                            : QStringLiteral("%1 bayt").arg(bytes);
}

// Why the call stopped its own transfer.
enum class Stop { None, Silence, CallTime, TooLarge, Interrupted };

QString stopDescription(Stop stop, const ServiceSettings &settings)
{
    switch (stop) {
    case Stop::Silence: return QStringLiteral("Servis zamanında yanıt vermedi (zaman aşımı)");
    case Stop::CallTime: return QStringLiteral("Servis zamanında yanıt vermedi (çağrı süresi sınırı aşıldı)");
    case Stop::TooLarge:
        return QStringLiteral("Servisin yanıtı %1 sınırını aşıyor; yanıt okunmadı")
            .arg(sizeText(settings.maxReplyBytes));
    case Stop::Interrupted: return QStringLiteral("Servis çağrısı yarıda kesildi");
    case Stop::None: break;
    }
    return {};
}

} // namespace

HttpReply postSoapRequest(const ServiceSettings &settings, const QByteArray &soapAction,
                          const QByteArray &body)
{
    CallGuard guard;
    QNetworkAccessManager manager;
    manager.setProxy(proxyFor(settings.proxy));
    // A redirect is answered as a failure: no request, least of all one carrying the credentials,
    // may go anywhere but the configured address.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    QNetworkRequest request{QUrl(settings.url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", soapAction);
    request.setRawHeader("User-Agent", QByteArrayLiteral("KORVA-Otomasyonu/" KORVA_VERSION));
    // Also keeps the body as it travelled, so that its size can be held against Content-Length.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(extraAuthorities(settings));
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    const QString action = QString::fromUtf8(soapAction.mid(1, soapAction.size() - 2));
    const auto transferFailure = [&](const QString &description) {
        return SoapCallError(
            QStringLiteral("%1 - URL:%2 - SOAPAction:%3").arg(description, settings.url, action));
    };
    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));

    // The first challenge is answered; a second one means the credentials were refused, and
    // answering it again would loop.
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, &manager,
                     [&settings](QNetworkReply *r, QAuthenticator *authenticator) {
                         if (r->property("korvaAnswered").toBool())
                             return;
                         r->setProperty("korvaAnswered", true);
                         authenticator->setUser(settings.username);
                         authenticator->setPassword(settings.password);
                     });
    QStringList tlsErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                     [&tlsErrors](const QList<QSslError> &errors) {
                         for (const QSslError &e : errors)
                             tlsErrors << e.errorString();
                     });

    Stop stop = Stop::None;
    const auto stopFor = [&](Stop reason) {
        if (stop == Stop::None)
            stop = reason;
        reply->abort();
    };

    // A call fails after a stretch without progress in either direction; our own timer, because
    // the network layer's transfer time-out does not watch a request that is still being answered.
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(settings.transferTimeoutMs);
    QObject::connect(&silence, &QTimer::timeout, reply.get(), [&] { stopFor(Stop::Silence); });
    const auto progress = [&silence] { silence.start(); };
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &silence, progress);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &silence, progress);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &silence, progress);

    // A server that keeps sending a byte now and then would hold the call for ever otherwise.
    QTimer callTime;
    callTime.setSingleShot(true);
    callTime.setInterval(settings.callTimeoutMs);
    QObject::connect(&callTime, &QTimer::timeout, reply.get(), [&] { stopFor(Stop::CallTime); });

    // The announced size and the bytes received are both watched, so that an oversized reply is
    // dropped as soon as it shows, before it is held whole.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > settings.maxReplyBytes)
            stopFor(Stop::TooLarge);
    });
    QObject::connect(
        reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 received, qint64) {
            if (received > settings.maxReplyBytes || reply->bytesAvailable() > settings.maxReplyBytes)
                stopFor(Stop::TooLarge);
        });

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        silence.start();
        callTime.start();
        loop.exec();
    }
    // Every event loop is told to stop when the application quits, ours too.
    if (!reply->isFinished())
        stopFor(Stop::Interrupted);
    silence.stop();
    callTime.stop();

    if (stop != Stop::None)
        throw transferFailure(stopDescription(stop, settings));
    if (isTransferError(reply->error()))
        throw transferFailure(tlsErrors.isEmpty() ? reply->errorString()
                                                  : tlsErrors.join(QStringLiteral("; ")));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw transferFailure(tlsErrors.isEmpty() ? reply->errorString()
                                                  : tlsErrors.join(QStringLiteral("; ")));
    HttpReply out;
    out.status = status.toInt();
    if (out.status >= 300 && out.status != 500)
        throw SoapCallError(QStringLiteral("%1 (%2) - '%3'")
                                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                .arg(out.status)
                                .arg(settings.url));
    out.body = reply->readAll();
    if (out.body.size() > settings.maxReplyBytes)
        throw transferFailure(stopDescription(Stop::TooLarge, settings));
    // The network layer may end a reply cut short by the server as if it were complete.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && out.body.size() < announced.toLongLong())
        throw transferFailure(
            QStringLiteral("Bağlantı, yanıtın tamamı gelmeden kapandı (%1 bayttan %2 bayt geldi)")
                .arg(announced.toLongLong())
                .arg(out.body.size()));
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QByteArray mediaType = out.contentType.split(';').first().trimmed().toLower();
    if (mediaType == "text/html" || mediaType == "text/plain")
        throw SoapCallError(QStringLiteral("Servis SOAP yerine '%1' türünde bir yanıt gönderdi - URL:%2")
                                .arg(QString::fromLatin1(mediaType), settings.url));
    return out;
}

} // namespace korvaesya::soap
