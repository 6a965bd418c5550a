#include "SoapTransport.h"

#include "HttpClient.h"
#include "ProgramFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <QUrl>

#include <algorithm>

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

    const CallHooks &hooks() const { return m_hooks; }

private:
    // The hooks of the call's start end it, even if others are installed meanwhile.
    const CallHooks m_hooks = callHooks;
};

QString sizeText(qint64 bytes)
{
    constexpr qint64 MiB = 1024 * 1024;
    return bytes % MiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / MiB)
                            : QStringLiteral("%1 bayt").arg(bytes);
}

// The proxy of a call: the one set, or with none set the system's configuration for the
// service's address (the Windows settings; https_proxy, http_proxy and no_proxy elsewhere).
QNetworkProxy proxyFor(const QString &text, const QUrl &url)
{
    if (!text.trimmed().isEmpty()) {
        const QUrl proxy = QUrl::fromUserInput(text.trimmed());
        return QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host(), quint16(proxy.port(8080)));
    }
    const QList<QNetworkProxy> system = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    const QNetworkProxy first = system.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    switch (first.type()) {
    case QNetworkProxy::HttpProxy:
    case QNetworkProxy::HttpCachingProxy:
    case QNetworkProxy::Socks5Proxy: return first;
    default: return QNetworkProxy(QNetworkProxy::NoProxy);
    }
}

QString proxyName(const QNetworkProxy &proxy)
{
    return QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
}

QByteArray basicAuthorization(const QByteArray &userAndPassword)
{
    return "Basic " + userAndPassword.toBase64();
}

// The proxies' logins the user gave in this run, by "host:port".
QHash<QString, ProxyLogin> &proxyLogins()
{
    static QHash<QString, ProxyLogin> logins;
    return logins;
}

// The Latin-1 form of the service login, for a server that refused the UTF-8 one; empty when the
// password is plain ASCII (the two forms are the same) or has letters Latin-1 lacks.
QByteArray latin1Login(const ServiceSettings &settings)
{
    const QString pair = settings.username + u':' + settings.password;
    const bool ascii = std::all_of(settings.password.begin(), settings.password.end(),
                                   [](QChar c) { return c.unicode() < 0x80; });
    const bool latin1 = std::all_of(pair.begin(), pair.end(), [](QChar c) { return c.unicode() < 0x100; });
    return ascii || !latin1 ? QByteArray() : pair.toLatin1();
}

QSslConfiguration tlsFor(const ServiceSettings &settings)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(extraAuthorities(settings));
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::SecureProtocols);
    return tls;
}

} // namespace

HttpReply postSoapRequest(const ServiceSettings &settings, const QByteArray &soapAction,
                          const QByteArray &body)
{
    CallGuard guard;
    QElapsedTimer clock;
    clock.start();
    const QUrl url(settings.url);
    const QString action = QString::fromUtf8(soapAction.mid(1, soapAction.size() - 2));
    const auto transferFailure = [&](const QString &description, bool mayHaveReached) {
        return SoapCallError(
            QStringLiteral("%1 - URL:%2 - SOAPAction:%3%4")
                .arg(description, settings.url, action, mayHaveReached ? MayHaveReachedService : QString()),
            mayHaveReached);
    };
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty())
        throw transferFailure(QStringLiteral("Servis adresi geçerli bir http(s) adresi değil"), false);

    HttpClientRequest request;
    request.url = url;
    request.body = body;
    request.headers = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"SOAPAction", soapAction},
        {"User-Agent", "KORVA-Otomasyonu/" KORVA_VERSION},
        // Keeps the body as it travelled, so that its size can be held against Content-Length.
        {"Accept-Encoding", "identity"},
    };
    // The login goes with the first request, in UTF-8, so that a call is one round trip and a
    // password with Turkish letters arrives as typed.
    const bool withLogin = !settings.username.isEmpty() || !settings.password.isEmpty();
    if (withLogin)
        request.headers.append(
            {"Authorization", basicAuthorization((settings.username + u':' + settings.password).toUtf8())});
    QByteArray latin1 = withLogin ? latin1Login(settings) : QByteArray();

    HttpRoute route;
    route.proxy = proxyFor(settings.proxy, url);
    const QString proxyKey = proxyName(route.proxy);
    const bool viaHttpProxy = route.proxy.type() == QNetworkProxy::HttpProxy ||
                              route.proxy.type() == QNetworkProxy::HttpCachingProxy;
    if (viaHttpProxy && proxyLogins().contains(proxyKey)) {
        const ProxyLogin &login = proxyLogins()[proxyKey];
        route.proxyAuthorization = basicAuthorization((login.user + u':' + login.password).toUtf8());
    } else if (viaHttpProxy && !route.proxy.user().isEmpty()) {
        route.proxyAuthorization =
            basicAuthorization((route.proxy.user() + u':' + route.proxy.password()).toUtf8());
    }
    const QSslConfiguration tls = tlsFor(settings);

    HttpOutcome outcome;
    while (true) {
        HttpLimits limits;
        limits.stallMs = settings.transferTimeoutMs;
        limits.callMs = int(std::max<qint64>(settings.callTimeoutMs - clock.elapsed(), 0));
        limits.maxBodyBytes = settings.maxReplyBytes;
        outcome = runHttpExchange(request, route, tls, limits);

        // A proxy that wants a login has passed nothing on: asking the user and going again
        // cannot repeat the request at the service.
        const bool proxyWantsLogin =
            viaHttpProxy &&
            ((outcome.failure == HttpOutcome::Failure::ProxyRefused && outcome.proxyStatus == 407) ||
             (outcome.failure == HttpOutcome::Failure::None && outcome.status == 407 &&
              url.scheme() == QLatin1String("http")));
        if (proxyWantsLogin) {
            const bool refused = !route.proxyAuthorization.isEmpty();
            proxyLogins().remove(proxyKey);
            std::optional<ProxyLogin> login;
            if (!refused && guard.hooks().proxyLogin)
                login = guard.hooks().proxyLogin(proxyKey);
            if (login) {
                proxyLogins().insert(proxyKey, *login);
                route.proxyAuthorization =
                    basicAuthorization((login->user + u':' + login->password).toUtf8());
                continue;
            }
            throw transferFailure(
                QStringLiteral("Vekil sunucu %1 kimlik doğrulaması istiyor (407)%2")
                    .arg(proxyKey,
                         refused ? QStringLiteral("; verilen giriş bilgisi reddedildi") : QString()),
                false);
        }
        if (outcome.failure == HttpOutcome::Failure::None && outcome.status == 401 && !latin1.isEmpty()) {
            request.headers.last().second = basicAuthorization(latin1);
            latin1.clear();
            continue;
        }
        break;
    }

    using Failure = HttpOutcome::Failure;
    const bool sent = outcome.requestSent;
    switch (outcome.failure) {
    case Failure::None: break;
    case Failure::Stalled:
        throw transferFailure(QStringLiteral("Servis zamanında yanıt vermedi (zaman aşımı)"), sent);
    case Failure::CallTime:
        throw transferFailure(QStringLiteral("Servis zamanında yanıt vermedi (çağrı süresi sınırı aşıldı)"),
                              sent);
    case Failure::TooLarge:
        throw transferFailure(QStringLiteral("Servisin yanıtı %1 sınırını aşıyor; yanıt okunmadı")
                                  .arg(sizeText(settings.maxReplyBytes)),
                              false);
    case Failure::Interrupted: throw transferFailure(QStringLiteral("Servis çağrısı yarıda kesildi"), sent);
    case Failure::Connection:
    case Failure::ProxyRefused: throw transferFailure(outcome.errorText, false);
    case Failure::Closed:
    case Failure::Malformed: throw transferFailure(outcome.errorText, sent);
    }

    HttpReply out;
    out.status = outcome.status;
    if (out.status >= 300 && out.status != 500) {
        // A gateway in front of the service answers these when the service itself did not
        // answer in time or broke off: the request may have been carried out.
        const bool gateway = out.status == 502 || out.status == 504;
        throw SoapCallError(QStringLiteral("%1 (%2) - '%3'%4")
                                .arg(QString::fromLatin1(outcome.reason))
                                .arg(out.status)
                                .arg(settings.url, gateway ? MayHaveReachedService : QString()),
                            gateway);
    }
    out.body = std::move(outcome.body);
    out.contentType = HttpFraming::headerValue(outcome.headers, "Content-Type");
    const QByteArray mediaType = out.contentType.split(';').first().trimmed().toLower();
    if (mediaType == "text/html" || mediaType == "text/plain")
        throw SoapCallError(QStringLiteral("Servis SOAP yerine '%1' türünde bir yanıt gönderdi - URL:%2")
                                .arg(QString::fromLatin1(mediaType), settings.url));
    return out;
}

} // namespace korvaesya::soap
