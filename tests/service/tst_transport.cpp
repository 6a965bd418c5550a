// The binding against real servers on 127.0.0.1: statuses, redirects, content types, TLS trust,
// HTTP authentication, broken, endless and oversized transfers, the proxy, the exchange log and
// the user's input during a call.

#include "ScriptedHttpServer.h"
#include "SoapCall.h"
#include "SoapTransport.h"
#include "UserInputFilter.h"
#include "korvaesya.h"
#include "uKorva_WS.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpontaneKeyEvent>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvaesya;

namespace {

const QByteArray servisTestReply = ScriptedHttpServer::envelope(
    "<ns2:servisTestResponse "
    "xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>tamam</return></ns2:servisTestResponse>");

const QByteArray iptalTurleriReply =
    ScriptedHttpServer::envelope("<ns2:iptalTurleriResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
                                 "<sonucKodu>0</sonucKodu><iptalTuruListesi><aciklama>Hatalı "
                                 "giriş</aciklama><kodu>1</kodu></iptalTuruListesi>"
                                 "</return></ns2:iptalTurleriResponse>");

// The message of the call's failure, or a null text when it succeeded.
template <typename Call> QString failureOf(Call &&call)
{
    try {
        call();
    } catch (const SoapCallError &error) {
        return error.message();
    }
    return {};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString transferFailureText(const QString &description, const ServiceSettings &settings)
{
    return QStringLiteral("%1 - URL:%2 - SOAPAction:").arg(description, settings.url);
}

} // namespace

class TransportTest : public QObject {
    Q_OBJECT

private:
    ServiceSettings settingsFor(const ScriptedHttpServer &server) const
    {
        ServiceSettings settings;
        settings.url = server.url();
        settings.username = QStringLiteral("kullanici");
        settings.password = QStringLiteral("gizli");
        settings.certificateDir = m_emptyCertificates.path();
        return settings;
    }
    QString servisTest(const ServiceSettings &settings, QString *reply = nullptr)
    {
        return failureOf([&] {
            const QString answer =
                GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme..."));
            if (reply)
                *reply = answer;
        });
    }

    QTemporaryDir m_emptyCertificates;

private slots:
    void readsStatusBelow300AndExactly500AsSoap();
    void failsOnAFaultWithTheFaultString();
    void failsOnOtherStatusesWithTextCodeAndAddress_data();
    void failsOnOtherStatusesWithTextCodeAndAddress();
    void failsOnHtmlAndPlainTextReplies_data();
    void failsOnHtmlAndPlainTextReplies();
    void postsToTheAddressAsStoredWithOurHeaders();
    void failsOnAClosedPortWithAddressAndAction();
    void refusesACertificateFromAnUnknownAuthority();
    void trustsAnAuthorityPlacedInTheCertificateFolder_data();
    void trustsAnAuthorityPlacedInTheCertificateFolder();
    void answersTheFirstAuthenticationChallenge();
    void failsAfterOneAnswerWhenTheCredentialsAreRefused();
    void failsWhenTheServerNeverAnswers();
    void goesThroughAnHttpProxyWhenOneIsSet();
    void refusesRedirectWithoutSendingAnywhere_data();
    void refusesRedirectWithoutSendingAnywhere();
    void failsOnATransferCutShortAndLogsNoReply_data();
    void failsOnATransferCutShortAndLogsNoReply();
    void failsACallThatTricklesPastTheCallTimeLimit();
    void refusesAReplyLargerThanTheLimit_data();
    void refusesAReplyLargerThanTheLimit();
    void acceptsAReplyOfExactlyTheLimit();
    void dropsUserInputMadeDuringACall();

    void writesNoLogWhenTheLogIsOff();
    void writesAndReplacesBothLogFilesWithCrLfAndNoBom();
    void masksThePasswordInTheLogButSendsIt();
    void goesOnWithoutALogWhenTheFolderCannotBeCreated();
    void failsAndSendsNothingWhenTheRequestFileCannotBeWritten();
    void returnsTheReplyAndWarnsWhenTheResponseFileCannotBeWritten();
    void aNotificationSucceedsWithAWarningWhenItsReplyCannotBeLogged();
};

void TransportTest::readsStatusBelow300AndExactly500AsSoap()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(servisTestReply, 202));
    server.enqueue(ScriptedHttpServer::soap(servisTestReply, 500));
    QString reply;
    QCOMPARE(servisTest(settingsFor(server), &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    reply.clear();
    QCOMPARE(servisTest(settingsFor(server), &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
}

void TransportTest::failsOnAFaultWithTheFaultString()
{
    ScriptedHttpServer server;
    server.enqueue(
        ScriptedHttpServer::soap(ScriptedHttpServer::faultEnvelope("Kullanıcı adı veya şifre hatalı"), 500));
    QCOMPARE(servisTest(settingsFor(server)), QStringLiteral("Kullanıcı adı veya şifre hatalı"));
}

void TransportTest::failsOnOtherStatusesWithTextCodeAndAddress_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing page") << 404 << "Not Found";
    QTest::newRow("moved") << 301 << "Moved Permanently";
    QTest::newRow("bad gateway") << 502 << "Bad Gateway";
}

void TransportTest::failsOnOtherStatusesWithTextCodeAndAddress()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::status(status, "text/xml", servisTestReply));
    const ServiceSettings settings = settingsFor(server);
    QCOMPARE(servisTest(settings), QStringLiteral("%1 (%2) - '%3'").arg(text).arg(status).arg(settings.url));
}

void TransportTest::failsOnHtmlAndPlainTextReplies_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("html") << QByteArray("text/html");
    QTest::newRow("html, upper case, with charset") << QByteArray("TEXT/HTML; charset=utf-8");
    QTest::newRow("plain") << QByteArray("text/plain");
}

void TransportTest::failsOnHtmlAndPlainTextReplies()
{
    QFETCH(QByteArray, contentType);
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::status(200, contentType, servisTestReply));
    const QString failure = servisTest(settingsFor(server));
    QVERIFY(!failure.isNull());
    QVERIFY2(failure.contains(QString::fromLatin1(contentType.split(';').first().toLower())),
             qPrintable(failure));
}

void TransportTest::postsToTheAddressAsStoredWithOurHeaders()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(iptalTurleriReply));
    ServiceSettings settings = settingsFor(server);
    settings.url = server.url(QStringLiteral("/services/g2g/kdgm/test/korvaesya?wsdl"));
    const auto reply = GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{"u", "p"});
    QCOMPARE(reply->iptalTuruListesi.size(), std::size_t(1));

    const auto &request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/services/g2g/kdgm/test/korvaesya?wsdl"));
    QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    QCOMPARE(request.header("SOAPAction"), QByteArray("\"http://esya.korva.gov.tr/korvaesya/iptalTurleri\""));
    QVERIFY2(request.header("User-Agent").startsWith("KORVA-Otomasyonu/"),
             request.header("User-Agent").constData());
    QVERIFY(!request.header("Accept-Encoding").contains("gzip"));
    QVERIFY(!request.hasHeader("Upgrade"));
}

void TransportTest::failsOnAClosedPortWithAddressAndAction()
{
    QTcpServer placeholder;
    QVERIFY(placeholder.listen(QHostAddress::LocalHost));
    const quint16 port = placeholder.serverPort();
    placeholder.close();

    ServiceSettings settings;
    settings.url = QStringLiteral("http://127.0.0.1:%1/services/g2g/kdgm/korvaesya?wsdl").arg(port);
    const QString failure =
        failureOf([&] { GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{}); });
    QVERIFY2(failure.endsWith(
                 QStringLiteral(" - URL:%1 - SOAPAction:http://esya.korva.gov.tr/korvaesya/iptalTurleri")
                     .arg(settings.url)),
             qPrintable(failure));
    QVERIFY2(failure.startsWith(QStringLiteral("Connection refused")), qPrintable(failure));
}

void TransportTest::refusesACertificateFromAnUnknownAuthority()
{
    ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
    QVERIFY2(server.isListening(), qPrintable(server.errorText()));
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    const ServiceSettings settings = settingsFor(server);
    const QString failure = servisTest(settings);
    QVERIFY2(failure.endsWith(QStringLiteral(" - URL:%1 - SOAPAction:").arg(settings.url)),
             qPrintable(failure));
    QVERIFY2(failure.contains(QStringLiteral("certificate"), Qt::CaseInsensitive), qPrintable(failure));
    QVERIFY(server.requests().isEmpty());
}

void TransportTest::trustsAnAuthorityPlacedInTheCertificateFolder_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::newRow("PEM") << ScriptedHttpServer::caCertificatePath();
    QTest::newRow("DER") << ScriptedHttpServer::caCertificateDerPath();
}

void TransportTest::trustsAnAuthorityPlacedInTheCertificateFolder()
{
    QFETCH(QString, certificate);
    ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir folder;
    QVERIFY(QFile::copy(certificate, folder.filePath(QStringLiteral("kurum-koku.crt"))));
    QFile notACertificate(folder.filePath(QStringLiteral("BENIOKU.txt")));
    QVERIFY(notACertificate.open(QIODevice::WriteOnly));
    notACertificate.write("Kurumun kök sertifikasını bu klasöre koyun.\n");
    notACertificate.close();

    ServiceSettings settings = settingsFor(server);
    settings.certificateDir = folder.path();
    QString reply;
    QCOMPARE(servisTest(settings, &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    QCOMPARE(server.requests().size(), 1);
}

void TransportTest::answersTheFirstAuthenticationChallenge()
{
    ScriptedHttpServer server;
    server.requireBasicAuth("kullanici", "gizli");
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QString reply;
    QCOMPARE(servisTest(settingsFor(server), &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    QCOMPARE(server.challenges(), 1);
    QCOMPARE(server.requests().size(), 2);
}

void TransportTest::failsAfterOneAnswerWhenTheCredentialsAreRefused()
{
    ScriptedHttpServer server;
    server.requireBasicAuth("kullanici", "baska");
    const ServiceSettings settings = settingsFor(server);
    QCOMPARE(servisTest(settings), QStringLiteral("Unauthorized (401) - '%1'").arg(settings.url));
    QCOMPARE(server.challenges(), 2);
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests().last().header("Authorization"),
             "Basic " + QByteArray("kullanici:gizli").toBase64());
}

void TransportTest::failsWhenTheServerNeverAnswers()
{
    ScriptedHttpServer server;
    server.setNeverAnswer(true);
    ServiceSettings settings = settingsFor(server);
    settings.transferTimeoutMs = 1000;
    QElapsedTimer clock;
    clock.start();
    const QString failure = servisTest(settings);
    QCOMPARE(failure, QStringLiteral("Servis zamanında yanıt vermedi (zaman aşımı) - URL:%1 - SOAPAction:")
                          .arg(settings.url));
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(clock.elapsed() >= 900);
}

void TransportTest::goesThroughAnHttpProxyWhenOneIsSet()
{
    ScriptedHttpServer proxy;
    proxy.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ServiceSettings settings;
    settings.url = QStringLiteral("http://korva.invalid/services/g2g/kdgm/korvaesya?wsdl");
    settings.proxy = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
    QCOMPARE(servisTest(settings), QString());
    QCOMPARE(proxy.requests().size(), 1);
    QCOMPARE(proxy.requests().first().target, settings.url.toUtf8());
}

void TransportTest::writesNoLogWhenTheLogIsOff()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir root;
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = false;
    settings.xmlLogDir = root.filePath(QStringLiteral("XMLLog"));
    QCOMPARE(servisTest(settings), QString());
    QVERIFY(!QFileInfo::exists(settings.xmlLogDir));
}

void TransportTest::writesAndReplacesBothLogFilesWithCrLfAndNoBom()
{
    ScriptedHttpServer server;
    const QByteArray firstReply = ScriptedHttpServer::envelope(
        "\n<ns2:servisTestResponse xmlns:ns2=\"http://esya.korva.gov.tr/\">\n<return>bir</return>\r\n"
        "</ns2:servisTestResponse>\r");
    server.enqueue(ScriptedHttpServer::soap(firstReply));
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir root;
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.filePath(QStringLiteral("program/XMLLog"));
    const QString requestFile = QDir(settings.xmlLogDir).filePath(QStringLiteral("request_servisTest.xml"));
    const QString responseFile = QDir(settings.xmlLogDir).filePath(QStringLiteral("response_servisTest.xml"));

    QCOMPARE(servisTest(settings), QString());
    const QByteArray request = readFile(requestFile);
    QCOMPARE(request, server.requests().first().body + "\r\n"); // a one-line request
    QVERIFY(request.startsWith("<?xml"));
    QByteArray response = readFile(responseFile);
    QByteArray expected = firstReply;
    expected.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    QCOMPARE(response, expected + "\r\n");

    QCOMPARE(servisTest(settings), QString());
    QCOMPARE(readFile(responseFile), servisTestReply + "\r\n");
    QCOMPARE(QDir(settings.xmlLogDir).entryList(QDir::Files).size(), 2);
}

void TransportTest::masksThePasswordInTheLogButSendsIt()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(iptalTurleriReply));
    QTemporaryDir root;
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.path();
    GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{"kullanici", "Gizli&<Şifre>"});

    const QByteArray sent = server.requests().first().body;
    QVERIFY(sent.contains(
        "<wsuser><kullaniciAdi>kullanici</kullaniciAdi><sifre>Gizli&amp;&lt;Şifre&gt;</sifre></wsuser>"));
    const QByteArray logged = readFile(root.filePath(QStringLiteral("request_iptalTurleri.xml")));
    QVERIFY(
        logged.contains("<wsuser><kullaniciAdi>kullanici</kullaniciAdi><sifre>********</sifre></wsuser>"));
    QVERIFY(!logged.contains("Gizli"));
}

void TransportTest::goesOnWithoutALogWhenTheFolderCannotBeCreated()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir root;
    QFile blocker(root.filePath(QStringLiteral("dosya")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.filePath(QStringLiteral("dosya/XMLLog"));
    QCOMPARE(servisTest(settings), QString());
    QCOMPARE(server.requests().size(), 1);
}

void TransportTest::failsAndSendsNothingWhenTheRequestFileCannotBeWritten()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir root;
    // A folder in the file's place: not even root can write that file.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("request_servisTest.xml")));
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.path();
    const QString failure = servisTest(settings);
    QVERIFY2(failure.contains(QStringLiteral("request_servisTest.xml")), qPrintable(failure));
    QVERIFY(server.requests().isEmpty());
}

void TransportTest::refusesRedirectWithoutSendingAnywhere_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("301") << 301 << "Moved Permanently";
    QTest::newRow("302") << 302 << "Found";
    QTest::newRow("307") << 307 << "Temporary Redirect";
    QTest::newRow("308") << 308 << "Permanent Redirect";
}

void TransportTest::refusesRedirectWithoutSendingAnywhere()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    ScriptedHttpServer elsewhere;
    elsewhere.requireBasicAuth("kullanici", "gizli");
    elsewhere.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply redirect = ScriptedHttpServer::status(status, "text/xml", servisTestReply);
    redirect.headers.append({"Location", elsewhere.url().toUtf8()});
    server.enqueue(redirect);

    const ServiceSettings settings = settingsFor(server);
    QCOMPARE(servisTest(settings), QStringLiteral("%1 (%2) - '%3'").arg(text).arg(status).arg(settings.url));
    QCOMPARE(server.requests().size(), 1);
    QTest::qWait(50); // a request on its way elsewhere would arrive now
    QCOMPARE(elsewhere.connections(), 0);
    QVERIFY(elsewhere.requests().isEmpty());
}

void TransportTest::failsOnATransferCutShortAndLogsNoReply_data()
{
    const QByteArray fault = ScriptedHttpServer::faultEnvelope("Sunucu hatası");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("announcedLength");
    QTest::newRow("closed after the closing tag, short of the announced length")
        << 200 << servisTestReply << qint64(servisTestReply.size() + 100);
    QTest::newRow("closed inside the body")
        << 200 << servisTestReply.left(servisTestReply.size() / 2) << qint64(servisTestReply.size());
    QTest::newRow("closed right after the headers") << 200 << QByteArray() << qint64(servisTestReply.size());
    QTest::newRow("a fault closed inside its body")
        << 500 << fault.left(fault.size() / 2) << qint64(fault.size());
}

void TransportTest::failsOnATransferCutShortAndLogsNoReply()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(qint64, announcedLength);
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply cut = ScriptedHttpServer::soap(body, status);
    cut.announcedLength = announcedLength;
    cut.closeAfterBody = true;
    server.enqueue(cut);
    QTemporaryDir root;
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.path();

    const QString failure = servisTest(settings);
    QVERIFY2(failure.endsWith(transferFailureText(QString(), settings)), qPrintable(failure));
    QVERIFY2(failure.size() > transferFailureText(QString(), settings).size(), qPrintable(failure));
    QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("request_servisTest.xml"))));
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("response_servisTest.xml"))));
}

void TransportTest::failsACallThatTricklesPastTheCallTimeLimit()
{
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply slow = ScriptedHttpServer::soap(servisTestReply);
    slow.trickleMs = 50; // always some progress, so the silence limit never strikes
    server.enqueue(slow);
    ServiceSettings settings = settingsFor(server);
    settings.transferTimeoutMs = 60000;
    settings.callTimeoutMs = 1000;
    QCOMPARE(servisTest(settings),
             transferFailureText(
                 QStringLiteral("Servis zamanında yanıt vermedi (çağrı süresi sınırı aşıldı)"), settings));
    QCOMPARE(server.requests().size(), 1);
}

void TransportTest::refusesAReplyLargerThanTheLimit_data()
{
    const QByteArray padded = ScriptedHttpServer::envelope(QByteArray(8192, ' ') + "<x/>");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("announcedLength");
    QTest::addColumn<bool>("omitLength");
    QTest::addColumn<QString>("limitText");
    // The server keeps the connection open without sending more: only an early refusal ends the call.
    QTest::newRow("announced beyond the limit, little sent")
        << qint64(1024 * 1024) << QByteArray("<?xml") << qint64(1) * 1024 * 1024 * 1024 << false << "1 MiB";
    QTest::newRow("sent beyond the limit with its length")
        << qint64(4096) << padded << qint64(-1) << false << "4096 bayt";
    QTest::newRow("sent beyond the limit without a length")
        << qint64(4096) << padded << qint64(-1) << true << "4096 bayt";
    QTest::newRow("one byte beyond the limit")
        << qint64(servisTestReply.size() - 1) << servisTestReply << qint64(-1) << false
        << QString::number(servisTestReply.size() - 1) + " bayt";
}

void TransportTest::refusesAReplyLargerThanTheLimit()
{
    QFETCH(qint64, limit);
    QFETCH(QByteArray, body);
    QFETCH(qint64, announcedLength);
    QFETCH(bool, omitLength);
    QFETCH(QString, limitText);
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply large = ScriptedHttpServer::soap(body);
    large.announcedLength = announcedLength;
    large.omitLength = omitLength;
    server.enqueue(large);
    ServiceSettings settings = settingsFor(server);
    settings.maxReplyBytes = limit;
    settings.transferTimeoutMs = 10000;
    QCOMPARE(
        servisTest(settings),
        transferFailureText(
            QStringLiteral("Servisin yanıtı %1 sınırını aşıyor; yanıt okunmadı").arg(limitText), settings));
}

void TransportTest::acceptsAReplyOfExactlyTheLimit()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ServiceSettings settings = settingsFor(server);
    settings.maxReplyBytes = servisTestReply.size();
    QString reply;
    QCOMPARE(servisTest(settings, &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
}

void TransportTest::dropsUserInputMadeDuringACall()
{
    // The hooks the program installs at its start.
    korvaesya::soap::callHooks = windowCallHooks();
    const auto uninstall = qScopeGuard([] { korvaesya::soap::callHooks = {}; });
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply late = ScriptedHttpServer::soap(servisTestReply);
    late.delayMs = 400;
    server.enqueue(late);
    QPushButton button(QStringLiteral("Detay"));
    button.resize(160, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, &button, [&clicks] { ++clicks; });

    bool inputMade = false;
    Qt::CursorShape cursorDuringTheCall = Qt::ArrowCursor;
    QTimer::singleShot(50, &button, [&] {
        inputMade = true;
        if (const QCursor *cursor = QGuiApplication::overrideCursor())
            cursorDuringTheCall = cursor->shape();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Space);
        const QPointF centre = QRectF(button.rect()).center();
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                             button.mapToGlobal(centre), Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                             button.mapToGlobal(centre), Qt::LeftButton,
                                                             Qt::NoButton, Qt::NoModifier));
        // The user closing the window from its title bar.
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::sendEvent(button.windowHandle(), &close);
    });
    QString reply;
    QCOMPARE(servisTest(settingsFor(server), &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    QVERIFY(inputMade);
    QCOMPARE(cursorDuringTheCall, Qt::WaitCursor);

    QTest::qWait(50);
    QCOMPARE(clicks, 0);
    QVERIFY(button.isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
    // Once the call has ended, input reaches the windows again.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void TransportTest::returnsTheReplyAndWarnsWhenTheResponseFileCannotBeWritten()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("response_servisTest.xml")));
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.path();
    QStringList warnings;
    const auto restore = qScopeGuard([previous = soap::callWarning] { soap::callWarning = previous; });
    soap::callWarning = [&warnings](const QString &text) { warnings << text; };

    QString reply;
    QCOMPARE(servisTest(settings, &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("response_servisTest.xml")),
             qPrintable(warnings.first()));
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("request_servisTest.xml"))).isFile());
}

void TransportTest::aNotificationSucceedsWithAWarningWhenItsReplyCannotBeLogged()
{
    namespace WS = uKorva::WS;
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:yeniYukKaydiBildirResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
        "<sonucKodu>0</sonucKodu><sonucMesaji>Bildirim alındı</sonucMesaji>"
        "<korvaEsyaSonuc><sira>1</sira><sonucKodu>0</sonucKodu>"
        "<korvaBildirimReferansNo>900000000001</korvaBildirimReferansNo></korvaEsyaSonuc>"
        "</return></ns2:yeniYukKaydiBildirResponse>")));
    QTemporaryDir root;
    // A viewer holding the file open on Windows leaves it as unwritable as this folder does.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("response_yeniYukKaydiBildir.xml")));
    QStringList warnings;
    const auto restore = qScopeGuard([] {
        WS::Warning = nullptr;
        WS::XMLLog = false;
    });
    WS::URL = server.url();
    WS::Username = QStringLiteral("kullanici");
    WS::Password = QStringLiteral("gizli");
    WS::XMLLog = true;
    WS::XMLLogDir = root.path();
    WS::LastError = QStringLiteral("önceki hata");
    WS::Warning = [&warnings](const QString &text) { warnings << text; };

    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    WS::TYukKaydiSonuc result;
    QVERIFY2(WS::YeniYukKaydiBildir(trip, result), qPrintable(WS::LastError));
    QCOMPARE(result.YukSonuclari.size(), 1);
    QCOMPARE(result.YukSonuclari.first().KorvaBildirimReferansNo, Q_INT64_C(900000000001));
    QCOMPARE(WS::LastError, QStringLiteral("önceki hata"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("response_yeniYukKaydiBildir.xml")),
             qPrintable(warnings.first()));
    QCOMPARE(server.requests().size(), 1);
}

QTEST_MAIN(TransportTest)
#include "tst_transport.moc"
