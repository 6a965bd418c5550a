/*
 * Starts a KorvaSimulator on a free local port with the given options and keeps it only if start()
 * succeeds; otherwise error_ holds the reason. url(), liveUrl(), port() and notifications() all
 * check simulator_ first and return an empty value when starting failed, so a test can check
 * isValid() and still call them. The call log is a shared list: the simulator's callback appends
 * to it and callLog() reads it back.
 */
#include "SimulatorFixture.h"

#include "ProxyEnvironment.h"
#include "uKorva_WS.h"

SimulatorFixture::SimulatorFixture() : SimulatorFixture(Options{}) {}

SimulatorFixture::SimulatorFixture(const Options &options)
{
    clearProxyEnvironment();
    SimulatorOptions simulatorOptions;
    // Port 0 lets the simulator take a free port. port() and url() report the port it actually
    // got.
    simulatorOptions.port = 0;
    simulatorOptions.delayMs = options.delayMs;
    simulatorOptions.dataFile = options.dataFile;
    simulatorOptions.accounts = options.accounts;
    simulatorOptions.maxRequestBytes = options.maxRequestBytes;
    if (options.tls == Tls::On) {
        simulatorOptions.tlsCertificateFile = QStringLiteral(KORVA_TEST_DATA_DIR "/certs/server.pem");
        simulatorOptions.tlsKeyFile = QStringLiteral(KORVA_TEST_DATA_DIR "/certs/server.key");
    }
    // The lambda holds its own reference to the list, so the list stays alive for as long as the
    // simulator keeps the callback.
    simulatorOptions.callLog = [log = log_](const QString &line) { log->append(line); };
    try {
        auto simulator = std::make_unique<KorvaSimulator>(simulatorOptions);
        // A simulator that fails to start is dropped, which leaves isValid() false with start()'s
        // text in error_.
        if (simulator->start(&error_))
            simulator_ = std::move(simulator);
    } catch (const std::exception &e) {
        error_ = QString::fromUtf8(e.what());
    }
}

SimulatorFixture::~SimulatorFixture() = default;

QString SimulatorFixture::url() const
{
    return simulator_ ? simulator_->url(true) + QStringLiteral("?wsdl") : QString();
}

QString SimulatorFixture::liveUrl() const
{
    return simulator_ ? simulator_->url(false) + QStringLiteral("?wsdl") : QString();
}

quint16 SimulatorFixture::port() const
{
    return simulator_ ? simulator_->port() : 0;
}

void SimulatorFixture::applyToServiceLayer() const
{
    // When the simulator is not running, url() is empty, so the service layer gets an empty URL.
    uKorva::WS::URL = url();
    uKorva::WS::Username = DemoUser;
    uKorva::WS::Password = DemoPassword;
    uKorva::WS::Proxy.clear();
    uKorva::WS::XMLLog = false;
}

QList<StoredNotification> SimulatorFixture::notifications() const
{
    return simulator_ ? simulator_->store().all() : QList<StoredNotification>();
}

std::optional<StoredNotification> SimulatorFixture::notification(qint64 referenceNumber) const
{
    // This is a linear scan over a fresh copy of every stored notification; the first match wins.
    for (const StoredNotification &n : notifications())
        if (n.referenceNumber == referenceNumber)
            return n;
    return std::nullopt;
}
