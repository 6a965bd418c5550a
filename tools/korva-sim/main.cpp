// korva-sim: the substitute KORVA service on 127.0.0.1, for development, demos, training and
// end-to-end tests. The first line on standard output is "listening on 127.0.0.1:PORT" (or
// "https://..." with TLS); every call then prints one line.

#include "KorvaNamespace.h"
#include "KorvaSimulator.h"
#include "Registry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// A single stream serves both the startup line and the call log; Qt::endl flushes each line, so a
// process reading the output sees it at once.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korva-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Substitute KORVA notification service for development and tests.\n"
                       "Paths: %1 and %2 (POST; GET with ?wsdl gives the WSDL).\n"
                       "Demonstration account: %3 / %4.\n\n%5")
            .arg(QLatin1String(korva::LivePath), QLatin1String(korva::TestPath), KorvaSimulator::DemoUser,
                 KorvaSimulator::DemoPassword, Registry::describe()));
    parser.addHelpOption();
    // The default is 8080. Because 0 lets the system choose a port, the startup line prints
    // simulator.port() rather than this value.
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port on 127.0.0.1 (0: a free one)."),
                                  QStringLiteral("PORT"), QStringLiteral("8080"));
    const QCommandLineOption cert(QStringLiteral("tls-cert"), QStringLiteral("PEM certificate: serve HTTPS."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption key(QStringLiteral("tls-key"),
                                 QStringLiteral("PEM private key of the certificate."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption account(QStringLiteral("account"),
                                     QStringLiteral("Another account (repeatable)."),
                                     QStringLiteral("USER:PASSWORD"));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("SQLite file that keeps the notifications."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption delay(QStringLiteral("delay-ms"),
                                   QStringLiteral("Answer every call this many ms late."),
                                   QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({port, cert, key, account, data, delay});
    // process handles --help and unknown options itself and ends the program there.
    parser.process(app);

    SimulatorOptions options;
    bool ok = false;
    // Text such as "abc" or "-1" fails the conversion, and 70000 fails the range check. Usage
    // errors exit with 2, while failures at runtime exit with 1.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        std::fprintf(stderr, "korva-sim: invalid port: %s\n", qPrintable(parser.value(port)));
        return 2;
    }
    options.port = quint16(portNumber);
    options.delayMs = parser.value(delay).toInt(&ok);
    if (!ok || options.delayMs < 0) {
        std::fprintf(stderr, "korva-sim: invalid delay: %s\n", qPrintable(parser.value(delay)));
        return 2;
    }
    // The certificate and key must be given both or neither; != on the two flags catches only one
    // being set.
    if (parser.isSet(cert) != parser.isSet(key)) {
        std::fprintf(stderr, "korva-sim: --tls-cert and --tls-key go together\n");
        return 2;
    }
    options.tlsCertificateFile = parser.value(cert);
    options.tlsKeyFile = parser.value(key);
    // Each pair splits at the first colon, so "alice:pa:ss" gives user alice and password "pa:ss".
    // A missing colon (-1) or an empty user (0) is rejected.
    for (const QString &pair : parser.values(account)) {
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            std::fprintf(stderr, "korva-sim: --account needs USER:PASSWORD, got %s\n", qPrintable(pair));
            return 2;
        }
        options.accounts.insert(pair.left(colon), pair.mid(colon + 1));
    }
    options.dataFile = parser.value(data);
    options.callLog = [](const QString &line) { out() << line << Qt::endl; };

    try {
        // The simulator lives inside the try block, so it stays alive for the whole event loop
        // started below.
        KorvaSimulator simulator(options);
        QString error;
        if (!simulator.start(&error)) {
            std::fprintf(stderr, "korva-sim: cannot listen: %s\n", qPrintable(error));
            return 1;
        }
        // This line is printed only after start succeeds, so it marks that the port is already
        // bound.
        out() << "listening on " << (simulator.isTls() ? "https" : "http")
              << "://127.0.0.1:" << simulator.port() << Qt::endl;
        return app.exec();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korva-sim: %s\n", e.what());
        return 1;
    }
}
