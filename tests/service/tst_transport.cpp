// The binding against real servers on 127.0.0.1: statuses, content types, TLS trust,
// HTTP authentication, the time-out, the proxy and the exchange log.

#include "ScriptedHttpServer.h"
#include "korvaesya.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvaesya;

namespace {

const QByteArray servisTestReply = ScriptedHttpServer::envelope(
    "<ns2:servisTestResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>tamam</return></ns2:servisTestResponse>");

const QByteArray iptalTurleriReply = ScriptedHttpServer::envelope(
    "<ns2:iptalTurleriResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
    "<sonucKodu>0</sonucKodu><iptalTuruListesi><aciklama>Hatalı giriş</aciklama><kodu>1</kodu></iptalTuruListesi>"
    "</return></ns2:iptalTurleriResponse>");

// The message of the call's failure, or a null text when it succeeded.
template <typename Call>
QString failureOf(Call &&call)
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
            const QString answer = GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme..."));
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

    void writesNoLogWhenTheLogIsOff();
    void writesAndReplacesBothLogFilesWithCrLfAndNoBom();
    void masksThePasswordInTheLogButSendsIt();
    void goesOnWithoutALogWhenTheFolderCannotBeCreated();
    void failsAndSendsNothingWhenTheRequestFileCannotBeWritten();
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
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::faultEnvelope("Kullanıcı adı veya şifre hatalı"), 500));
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
    QVERIFY2(failure.contains(QString::fromLatin1(contentType.split(';').first().toLower())), qPrintable(failure));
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
    QVERIFY2(request.header("User-Agent").startsWith("KORVA-Otomasyonu/"), request.header("User-Agent").constData());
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
    const QString failure = failureOf([&] { GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{}); });
    QVERIFY2(failure.endsWith(QStringLiteral(" - URL:%1 - SOAPAction:http://esya.korva.gov.tr/korvaesya/iptalTurleri")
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
    QVERIFY2(failure.endsWith(QStringLiteral(" - URL:%1 - SOAPAction:").arg(settings.url)), qPrintable(failure));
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
    QCOMPARE(server.requests().last().header("Authorization"), "Basic " + QByteArray("kullanici:gizli").toBase64());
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
    QCOMPARE(failure, QStringLiteral("Servis zamanında yanıt vermedi (zaman aşımı) - URL:%1 - SOAPAction:").arg(settings.url));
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
    QVERIFY(sent.contains("<wsuser><kullaniciAdi>kullanici</kullaniciAdi><sifre>Gizli&amp;&lt;Şifre&gt;</sifre></wsuser>"));
    const QByteArray logged = readFile(root.filePath(QStringLiteral("request_iptalTurleri.xml")));
    QVERIFY(logged.contains("<wsuser><kullaniciAdi>kullanici</kullaniciAdi><sifre>********</sifre></wsuser>"));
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

QTEST_MAIN(TransportTest)
#include "tst_transport.moc"
