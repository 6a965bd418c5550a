// The login an office proxy asks for: the program asks the operator in a window of its own while
// the call waits, once per run, and the service's own login never reaches the proxy.

#include "ConnectProxy.h"
#include "ModalSteps.h"
#include "ScriptedHttpServer.h"
#include "TypedKeys.h"
#include "UserInputFilter.h"
#include "VEKIL_SUNUCU_GIRISI_PENCERE1.h"

#include "korvaesya.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvaesya;

namespace {

// Canned SOAP reply to servisTest. Each test returns it from the server, so a call that gets
// through yields "tamam".
const QByteArray servisTestReply = ScriptedHttpServer::envelope(
    "<ns2:servisTestResponse "
    "xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>tamam</return></ns2:servisTestResponse>");

} // namespace

class TestProxyLogin : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Every proxy variable, in both spellings, is removed before each test, so the route a
        // call takes rests on settings.proxy alone.
        for (const char *name :
             {"http_proxy", "https_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY", "NO_PROXY"})
            qunsetenv(name);
        // Each test runs with the window call hooks installed, and cleanup empties them again, so
        // no later test inherits them.
        soap::callHooks = windowCallHooks();
    }
    void cleanup() { soap::callHooks = {}; }

    void asksTheOperatorOnceAndSendsOnlyTheProxyLoginToTheProxy()
    {
        ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
        // A handler rather than a queued reply answers every request, since this test makes two
        // calls.
        server.setHandler(
            [](const ScriptedHttpServer::Request &) { return ScriptedHttpServer::soap(servisTestReply); });
        ConnectProxy proxy;
        proxy.requireLogin("vekil", QStringLiteral("Vekil-Şifre").toUtf8());
        QTemporaryDir certificates;
        // Copying the test CA into certificateDir lets the call accept the scripted server's
        // certificate.
        QVERIFY(QFile::copy(ScriptedHttpServer::caCertificatePath(), certificates.filePath("ca.pem")));
        ServiceSettings settings;
        settings.url = server.url();
        settings.username = QStringLiteral("kullanici");
        settings.password = QStringLiteral("servis-sifresi");
        settings.certificateDir = certificates.path();
        settings.proxy = proxy.address();

        // One step is queued for the next modal window. The checks below require it ran exactly
        // once and that unexpected() stays 0.
        ModalSteps steps;
        QString caption;
        QString userShown;
        steps.next([&](QWidget *modal) {
            caption = modal->windowTitle();
            auto *user = modal->findChild<QLineEdit *>("EditKULLANICI_ADI");
            auto *password = modal->findChild<QLineEdit *>("EditSIFRE");
            userShown = user->text();
            // Typed, not set: the call's input guard must have stepped aside for the window.
            typeText(user, QStringLiteral("vekil"));
            typeText(password, QStringLiteral("Vekil-Şifre"));
            QTest::mouseClick(modal->findChild<QPushButton *>("ButtonTAMAM"), Qt::LeftButton);
        });
        QCOMPARE(GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme...")),
                 QStringLiteral("tamam"));
        QCOMPARE(GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme...")),
                 QStringLiteral("tamam"));

        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(caption, QStringLiteral("Vekil Sunucu Girişi"));
        QVERIFY(userShown.isEmpty());
        const QByteArray expected = "Basic " + QStringLiteral("vekil:Vekil-Şifre").toUtf8().toBase64();
        QCOMPARE(proxy.authorizations(), (QList<QByteArray>{expected, expected}));
        QVERIFY(!proxy.clientBytes().contains(QByteArray("servis-sifresi").toBase64()));
        // The wait cursor is back for the rest of the call and gone after it.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void cancellingTheWindowFailsTheCallWithTheProxysText()
    {
        ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
        server.enqueue(ScriptedHttpServer::soap(servisTestReply));
        ConnectProxy proxy;
        proxy.requireLogin("vekil", "vekil-sifre");
        ServiceSettings settings;
        settings.url = server.url();
        settings.username = QStringLiteral("kullanici");
        settings.password = QStringLiteral("servis-sifresi");
        settings.proxy = proxy.address();

        ModalSteps steps;
        steps.next([](QWidget *modal) {
            QTest::mouseClick(modal->findChild<QPushButton *>("ButtonIPTAL"), Qt::LeftButton);
        });
        QString failure;
        try {
            GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme..."));
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        QCOMPARE(steps.handled(), 1);
        QVERIFY2(failure.contains(QStringLiteral("kimlik doğrulaması istiyor (407)")), qPrintable(failure));
        QVERIFY(server.requests().isEmpty());
        // Cancelling sends no Authorization header to the proxy at all.
        QVERIFY(proxy.authorizations().isEmpty());
    }
};

QTEST_MAIN(TestProxyLogin)
#include "tst_proxylogin.moc"
