// The binding against real servers on 127.0.0.1: statuses, redirects, content types, TLS trust,
// HTTP authentication, broken, endless and oversized transfers, the proxy, the exchange log and
// the user's input during a call.

#include "Amount.h"
#include "ConnectProxy.h"
#include "ProxyEnvironment.h"
#include "ScriptedHttpServer.h"
#include "SimulatorFixture.h"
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
#include <QStringEncoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvaesya;

namespace {

// A full envelope whose return element holds "tamam"; every test that expects the reply "tamam"
// depends on this body.
const QByteArray servisTestReply = ScriptedHttpServer::envelope(
    "<ns2:servisTestResponse "
    "xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>tamam</return></ns2:servisTestResponse>");

// A reply with result code 0 and one list entry, so a parsed reply holds exactly one
// iptalTuruListesi element.
const QByteArray iptalTurleriReply =
    ScriptedHttpServer::envelope("<ns2:iptalTurleriResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
                                 "<sonucKodu>0</sonucKodu><iptalTuruListesi><aciklama>Hatalı "
                                 "giriş</aciklama><kodu>1</kodu></iptalTuruListesi>"
                                 "</return></ns2:iptalTurleriResponse>");

// The message of the call's failure, or a null text when it succeeded.
template <typename Call> QString failureOf(Call &&call)
{
    // Catches only SoapCallError; any other exception goes on to the test framework, and success
    // returns a null QString so that callers can tell it apart with isNull.
    try {
        call();
    } catch (const SoapCallError &error) {
        return error.message();
    }
    return {};
}

// A failure's text, and whether the request may have reached the service before it.
struct Failure {
    QString text;
    bool mayHaveReachedService = false;
};

// Like failureOf but keeps the flag too; on success the default Failure has a null text and the
// flag false.
template <typename Call> Failure failureWithFlagOf(Call &&call)
{
    try {
        call();
    } catch (const SoapCallError &error) {
        return {error.message(), error.mayHaveReachedService()};
    }
    return {};
}

// Compared literally with the end of failure messages whenever the request was already on its way.
const QString reachedSuffix = QStringLiteral("; istek servise ulaşmış olabilir");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing log file shows up as a failed
    // comparison rather than an error here.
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
    // The login kullanici/gizli matches what several servers here require; the certificate folder
    // is the shared empty one, so no extra authority is trusted unless a test replaces it.
    ServiceSettings settingsFor(const ScriptedHttpServer &server) const
    {
        ServiceSettings settings;
        settings.url = server.url();
        settings.username = QStringLiteral("kullanici");
        settings.password = QStringLiteral("gizli");
        settings.certificateDir = m_emptyCertificates.path();
        return settings;
    }
    // Asks for the service with these settings on each call; reply is written only on success,
    // since an exception skips the assignment.
    QString servisTest(const ServiceSettings &settings, QString *reply = nullptr)
    {
        return failureOf([&] {
            const QString answer =
                GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme..."));
            if (reply)
                *reply = answer;
        });
    }

    // Lives as long as the test object, so every test that keeps the default settings shares this
    // one empty folder.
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
    void sendsTheLoginWithTheFirstRequest();
    void failsWithoutAnotherTryWhenAnAsciiLoginIsRefused();
    void sendsTheLoginInUtf8AndOnceMoreInLatin1AfterARefusal_data();
    void sendsTheLoginInUtf8AndOnceMoreInLatin1AfterARefusal();
    void signsInWithTurkishPasswordsAtTheSimulator_data();
    void signsInWithTurkishPasswordsAtTheSimulator();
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
    void sendsARequestOnceWhenTheConnectionDropsBeforeTheAnswer_data();
    void sendsARequestOnceWhenTheConnectionDropsBeforeTheAnswer();
    void aNotificationCutOffOnItsWayBackIsStoredOnceAndReportedSo();
    void readsAChunkedReply_data();
    void readsAChunkedReply();
    void readsAReplyInTheEncodingItDeclares_data();
    void readsAReplyInTheEncodingItDeclares();
    void failsOnAReplyItCannotDecode_data();
    void failsOnAReplyItCannotDecode();
    void tunnelsThroughAConnectProxyWithoutShowingItTheLogin();
    void takesTheSystemProxyWhenNoneIsSet();
    void asksForTheProxyLoginOncePerRun();
    void failsWhenAProxyWantsALoginNobodyGives();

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
    // Replies are served in queue order: 202 first, then 500, the status SOAP uses for faults;
    // both carry a normal response and both must read as success.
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
    // The fault string alone becomes the message, with no status or address around it.
    QCOMPARE(servisTest(settingsFor(server)), QStringLiteral("Kullanıcı adı veya şifre hatalı"));
}

void TransportTest::failsOnOtherStatusesWithTextCodeAndAddress_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mayHaveReached");
    // Only 502 and 504 set the flag; the others say the service itself answered without taking the
    // request.
    QTest::newRow("missing page") << 404 << "Not Found" << false;
    QTest::newRow("moved") << 301 << "Moved Permanently" << false;
    QTest::newRow("unavailable") << 503 << "Service Unavailable" << false;
    // A load balancer's answers when the service behind it broke off or did not answer in time.
    QTest::newRow("bad gateway") << 502 << "Bad Gateway" << true;
    QTest::newRow("gateway time-out") << 504 << "Gateway Timeout" << true;
}

void TransportTest::failsOnOtherStatusesWithTextCodeAndAddress()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(bool, mayHaveReached);
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::status(status, "text/xml", servisTestReply));
    const ServiceSettings settings = settingsFor(server);
    const Failure failure = failureWithFlagOf(
        [&] { GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme...")); });
    // For status 404 and address U the expected text is "Not Found (404) - 'U'", with
    // reachedSuffix added for 502 and 504.
    QCOMPARE(failure.text, QStringLiteral("%1 (%2) - '%3'").arg(text).arg(status).arg(settings.url) +
                               (mayHaveReached ? reachedSuffix : QString()));
    QCOMPARE(failure.mayHaveReachedService, mayHaveReached);
    // One request only: an error status is not retried.
    QCOMPARE(server.requests().size(), 1);
}

void TransportTest::failsOnHtmlAndPlainTextReplies_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("html") << QByteArray("text/html");
    // The check must ignore letter case and the parameters after the semicolon.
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
    // The message must name the media type lower-cased and without parameters: "TEXT/HTML;
    // charset=utf-8" is looked for as "text/html".
    QVERIFY2(failure.contains(QString::fromLatin1(contentType.split(';').first().toLower())),
             qPrintable(failure));
}

void TransportTest::postsToTheAddressAsStoredWithOurHeaders()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(iptalTurleriReply));
    ServiceSettings settings = settingsFor(server);
    // The stored address keeps its path and "?wsdl" query, and the request target must be exactly
    // that, not the path alone.
    settings.url = server.url(QStringLiteral("/services/g2g/kdgm/test/korvaesya?wsdl"));
    const auto reply = GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{"u", "p"});
    QCOMPARE(reply->iptalTuruListesi.size(), std::size_t(1));

    const auto &request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/services/g2g/kdgm/test/korvaesya?wsdl"));
    QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    // The header carries the action in double quotes, whereas failure messages show it without
    // them.
    QCOMPARE(request.header("SOAPAction"), QByteArray("\"http://esya.korva.gov.tr/korvaesya/iptalTurleri\""));
    QVERIFY2(request.header("User-Agent").startsWith("KORVA-Otomasyonu/"),
             request.header("User-Agent").constData());
    // No gzip is offered and no protocol upgrade is asked for.
    QVERIFY(!request.header("Accept-Encoding").contains("gzip"));
    QVERIFY(!request.hasHeader("Upgrade"));
}

void TransportTest::failsOnAClosedPortWithAddressAndAction()
{
    // Binds a free port and closes it at once, leaving a port that is very likely to refuse a
    // connection.
    QTcpServer placeholder;
    QVERIFY(placeholder.listen(QHostAddress::LocalHost));
    const quint16 port = placeholder.serverPort();
    placeholder.close();

    ServiceSettings settings;
    settings.url = QStringLiteral("http://127.0.0.1:%1/services/g2g/kdgm/korvaesya?wsdl").arg(port);
    const QString failure =
        failureOf([&] { GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{}); });
    // The message ends with the address and the unquoted action and begins with the refusal text
    // from the socket.
    QVERIFY2(failure.endsWith(
                 QStringLiteral(" - URL:%1 - SOAPAction:http://esya.korva.gov.tr/korvaesya/iptalTurleri")
                     .arg(settings.url)),
             qPrintable(failure));
    QVERIFY2(failure.startsWith(QStringLiteral("Connection refused")), qPrintable(failure));
}

void TransportTest::refusesACertificateFromAnUnknownAuthority()
{
    // The server's certificate is signed by a test authority that is not in the empty certificate
    // folder.
    ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
    QVERIFY2(server.isListening(), qPrintable(server.errorText()));
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    const ServiceSettings settings = settingsFor(server);
    const QString failure = servisTest(settings);
    QVERIFY2(failure.endsWith(QStringLiteral(" - URL:%1 - SOAPAction:").arg(settings.url)),
             qPrintable(failure));
    QVERIFY2(failure.contains(QStringLiteral("certificate"), Qt::CaseInsensitive), qPrintable(failure));
    // The handshake fails before any HTTP request is read, so the server records none.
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
    // Copied under a .crt name whatever its format, so both PEM and DER must be recognised by
    // content; the text file beside it must be skipped without breaking the call.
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

void TransportTest::sendsTheLoginWithTheFirstRequest()
{
    ScriptedHttpServer server;
    // The server refuses requests without this Basic login; challenges() counts the 401 answers it
    // sent.
    server.requireBasicAuth("kullanici", "gizli");
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QString reply;
    QCOMPARE(servisTest(settingsFor(server), &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    // No challenge and one connection: the Authorization header goes with the first request
    // instead of waiting for a 401.
    QCOMPARE(server.challenges(), 0);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.connections(), 1);
}

void TransportTest::failsWithoutAnotherTryWhenAnAsciiLoginIsRefused()
{
    ScriptedHttpServer server;
    server.requireBasicAuth("kullanici", "baska");
    const ServiceSettings settings = settingsFor(server);
    // With an ASCII password the UTF-8 and Latin-1 bytes are the same, so there is nothing else to
    // try: one request, and the 401 becomes the failure.
    QCOMPARE(servisTest(settings), QStringLiteral("Unauthorized (401) - '%1'").arg(settings.url));
    QCOMPARE(server.challenges(), 1);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().last().header("Authorization"),
             "Basic " + QByteArray("kullanici:gizli").toBase64());
}

void TransportTest::sendsTheLoginInUtf8AndOnceMoreInLatin1AfterARefusal_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("accepted"); // the password's bytes the server takes
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<bool>("succeeds");
    // ç takes two bytes in UTF-8 and one in Latin-1, so the two tries send different bytes.
    const QByteArray utf8 = QStringLiteral("Sçpw").toUtf8();
    const QByteArray latin1 = QStringLiteral("Sçpw").toLatin1();
    const QByteArray turkish = QStringLiteral("Şifreğı").toUtf8();
    QTest::newRow("UTF-8 taken at once") << "Sçpw" << utf8 << QList<QByteArray>{utf8} << true;
    QTest::newRow("Latin-1 taken on the second try")
        << "Sçpw" << latin1 << QList<QByteArray>{utf8, latin1} << true;
    QTest::newRow("neither taken: two tries, then the refusal")
        << "Sçpw" << QByteArray("baska") << QList<QByteArray>{utf8, latin1} << false;
    QTest::newRow("Turkish letters taken in UTF-8")
        << "Şifreğı" << turkish << QList<QByteArray>{turkish} << true;
    // ş, ğ and ı have no Latin-1 form: there is nothing else to try.
    QTest::newRow("Turkish letters refused: one try")
        << "Şifreğı" << QByteArray("baska") << QList<QByteArray>{turkish} << false;
}

void TransportTest::sendsTheLoginInUtf8AndOnceMoreInLatin1AfterARefusal()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, accepted);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(bool, succeeds);
    ScriptedHttpServer server;
    server.requireBasicAuth("kullanici", accepted);
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ServiceSettings settings = settingsFor(server);
    settings.password = password;
    const QString failure = servisTest(settings);
    QCOMPARE(failure.isNull(), succeeds);
    if (!succeeds)
        QCOMPARE(failure, QStringLiteral("Unauthorized (401) - '%1'").arg(settings.url));
    // The number of requests equals the number of expected tries, and each Authorization header is
    // checked in order against "kullanici:" plus the bytes for that try.
    QCOMPARE(server.requests().size(), sent.size());
    for (qsizetype i = 0; i < sent.size(); ++i)
        QCOMPARE(server.requests()[i].header("Authorization"),
                 "Basic " + ("kullanici:" + sent[i]).toBase64());
}

// Both passwords sign in at the substitute service, through the operations the windows call.
void TransportTest::signsInWithTurkishPasswordsAtTheSimulator_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("Latin-1 letter") << "Sçpw";
    QTest::newRow("Turkish letters") << "Şifreğı";
}

void TransportTest::signsInWithTurkishPasswordsAtTheSimulator()
{
    namespace WS = uKorva::WS;
    QFETCH(QString, password);
    SimulatorFixture::Options options;
    // The simulator takes account "ofis" with the row's password.
    options.accounts.insert(QStringLiteral("ofis"), password);
    SimulatorFixture sim(options);
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    // Points the service layer at the simulator; the login is then set directly on WS.
    sim.applyToServiceLayer();
    WS::Username = QStringLiteral("ofis");
    WS::Password = password;
    QList<WS::TYukBirimi> types;
    QVERIFY2(WS::IptalTurleri(types), qPrintable(WS::LastError));
    QVERIFY(!types.isEmpty());
    QCOMPARE(sim.callLog().size(), 1);

    WS::Password = QStringLiteral("yanlış");
    // A wrong password fails with the 401 text and without the flag, since the service refused the
    // request before handling it.
    QVERIFY(!WS::IptalTurleri(types));
    QVERIFY2(WS::LastError.startsWith(QStringLiteral("Unauthorized (401)")), qPrintable(WS::LastError));
    QVERIFY(!WS::LastErrorMayHaveReachedService);
}

void TransportTest::failsWhenTheServerNeverAnswers()
{
    ScriptedHttpServer server;
    // The server accepts the connection and reads the request but never answers.
    server.setNeverAnswer(true);
    ServiceSettings settings = settingsFor(server);
    // One second of silence ends the transfer; the elapsed time of at least 900 ms shows the call
    // waited for the limit rather than failing at once, with slack for timer rounding.
    settings.transferTimeoutMs = 1000;
    QElapsedTimer clock;
    clock.start();
    const QString failure = servisTest(settings);
    // The request had been sent, so the timeout carries reachedSuffix.
    QCOMPARE(failure, QStringLiteral("Servis zamanında yanıt vermedi (zaman aşımı) - URL:%1 - SOAPAction:")
                              .arg(settings.url) +
                          reachedSuffix);
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(clock.elapsed() >= 900);
}

void TransportTest::goesThroughAnHttpProxyWhenOneIsSet()
{
    ScriptedHttpServer proxy;
    proxy.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ServiceSettings settings;
    // The .invalid domain never resolves, so success proves the request went to the proxy.
    settings.url = QStringLiteral("http://korva.invalid/services/g2g/kdgm/korvaesya?wsdl");
    settings.proxy = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
    QCOMPARE(servisTest(settings), QString());
    QCOMPARE(proxy.requests().size(), 1);
    // Through a plain HTTP proxy the request line carries the whole address, not only the path.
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
    // With logging off not even the folder is created.
    QVERIFY(!QFileInfo::exists(settings.xmlLogDir));
}

void TransportTest::writesAndReplacesBothLogFilesWithCrLfAndNoBom()
{
    ScriptedHttpServer server;
    // The first reply mixes lone LF, CRLF and a lone CR, to test how line endings are written to
    // the log.
    const QByteArray firstReply = ScriptedHttpServer::envelope(
        "\n<ns2:servisTestResponse xmlns:ns2=\"http://esya.korva.gov.tr/\">\n<return>bir</return>\r\n"
        "</ns2:servisTestResponse>\r");
    server.enqueue(ScriptedHttpServer::soap(firstReply));
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir root;
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    // program/XMLLog does not exist yet, so the log must create missing parent folders.
    settings.xmlLogDir = root.filePath(QStringLiteral("program/XMLLog"));
    const QString requestFile = QDir(settings.xmlLogDir).filePath(QStringLiteral("request_servisTest.xml"));
    const QString responseFile = QDir(settings.xmlLogDir).filePath(QStringLiteral("response_servisTest.xml"));

    QCOMPARE(servisTest(settings), QString());
    const QByteArray request = readFile(requestFile);
    // The request is one line, so its log is the sent body plus one CRLF.
    QCOMPARE(request, server.requests().first().body + "\r\n"); // a one-line request
    QVERIFY(request.startsWith("<?xml"));
    QByteArray response = readFile(responseFile);
    QByteArray expected = firstReply;
    // CRLF and lone CR become LF first, then every LF becomes CRLF: "a\r\nb\rc\n" turns into
    // "a\r\nb\r\nc\r\n"; turning LF into CRLF first would double the CR of pairs already there.
    expected.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    QCOMPARE(response, expected + "\r\n");

    QCOMPARE(servisTest(settings), QString());
    // The second call replaces both files rather than appending, and no other file appears.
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
    // A password with XML special characters and a non-ASCII letter.
    GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{"kullanici", "Gizli&<Şifre>"});

    const QByteArray sent = server.requests().first().body;
    // The sent body escapes &, < and > in the password.
    QVERIFY(sent.contains(
        "<wsuser><kullaniciAdi>kullanici</kullaniciAdi><sifre>Gizli&amp;&lt;Şifre&gt;</sifre></wsuser>"));
    const QByteArray logged = readFile(root.filePath(QStringLiteral("request_iptalTurleri.xml")));
    // The log shows eight asterisks in place of the password, whatever its length.
    QVERIFY(
        logged.contains("<wsuser><kullaniciAdi>kullanici</kullaniciAdi><sifre>********</sifre></wsuser>"));
    QVERIFY(!logged.contains("Gizli"));
}

void TransportTest::goesOnWithoutALogWhenTheFolderCannotBeCreated()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    QTemporaryDir root;
    // A plain file named dosya makes the folder dosya/XMLLog impossible to create.
    QFile blocker(root.filePath(QStringLiteral("dosya")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.filePath(QStringLiteral("dosya/XMLLog"));
    // The call is still sent and succeeds; a log folder that cannot be made does not stop it.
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
    // The request log is written before sending: failing to write it ends the call with a message
    // naming the file, and the server sees nothing.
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
    // The redirect points at a second server that would take the same login.
    ScriptedHttpServer::Reply redirect = ScriptedHttpServer::status(status, "text/xml", servisTestReply);
    redirect.headers.append({"Location", elsewhere.url().toUtf8()});
    server.enqueue(redirect);

    const ServiceSettings settings = settingsFor(server);
    // A redirect is reported like any other non-2xx status, with the original address.
    QCOMPARE(servisTest(settings), QStringLiteral("%1 (%2) - '%3'").arg(text).arg(status).arg(settings.url));
    QCOMPARE(server.requests().size(), 1);
    QTest::qWait(50); // a request on its way elsewhere would arrive now
    // No connection at all reaches the other server, so the login never leaves for it.
    QCOMPARE(elsewhere.connections(), 0);
    QVERIFY(elsewhere.requests().isEmpty());
}

void TransportTest::failsOnATransferCutShortAndLogsNoReply_data()
{
    const QByteArray fault = ScriptedHttpServer::faultEnvelope("Sunucu hatası");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("announcedLength");
    // Four ways a reply can end early: short of its Content-Length after a complete envelope,
    // inside the body, right after the headers, and inside a fault with status 500.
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
    // The announced length is set apart from the body, and the connection closes once the body is
    // sent.
    cut.announcedLength = announcedLength;
    cut.closeAfterBody = true;
    server.enqueue(cut);
    QTemporaryDir root;
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.path();

    const QString failure = servisTest(settings);
    // An empty description leaves the fixed tail; the message must end with it and be longer, so
    // some description of the break comes first.
    const QString tail = transferFailureText(QString(), settings) + reachedSuffix;
    QVERIFY2(failure.endsWith(tail), qPrintable(failure));
    QVERIFY2(failure.size() > tail.size(), qPrintable(failure));
    QCOMPARE(server.requests().size(), 1);
    // The request was logged, but a reply cut short leaves no response log.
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
    // Sixty seconds of allowed silence against one second for the whole call, so only the call
    // limit can end it.
    settings.transferTimeoutMs = 60000;
    settings.callTimeoutMs = 1000;
    QCOMPARE(servisTest(settings),
             transferFailureText(
                 QStringLiteral("Servis zamanında yanıt vermedi (çağrı süresi sınırı aşıldı)"), settings) +
                 reachedSuffix);
    QCOMPARE(server.requests().size(), 1);
}

void TransportTest::refusesAReplyLargerThanTheLimit_data()
{
    // 8192 spaces push the envelope well past the 4096-byte limit used by two rows.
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
    // The limit is one byte below the reply size: for a 300-byte reply the limit is 299 and the
    // reply must be refused.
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
    // Ten seconds of allowed silence, so a refusal within the test must come from the size check,
    // not from a timeout.
    settings.transferTimeoutMs = 10000;
    // No reachedSuffix here: the message states that the reply was not read.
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
    // A reply exactly the size of the limit passes, so the limit is inclusive.
    settings.maxReplyBytes = servisTestReply.size();
    QString reply;
    QCOMPARE(servisTest(settings, &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
}

void TransportTest::dropsUserInputMadeDuringACall()
{
    // The hooks the program installs at its start.
    korvaesya::soap::callHooks = windowCallHooks();
    // Puts back empty hooks so that later tests do not run with input blocked.
    const auto uninstall = qScopeGuard([] { korvaesya::soap::callHooks = {}; });
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply late = ScriptedHttpServer::soap(servisTestReply);
    // The 400 ms delay leaves time for the input sent after 50 ms to arrive while the call is
    // still waiting.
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
    // Runs 50 ms into the call; it records the override cursor and sends clicks, a key press,
    // posted mouse events and a close.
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
        // Marked spontaneous so it looks like a close coming from the window system rather than
        // one the program sent.
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::sendEvent(button.windowHandle(), &close);
    });
    QString reply;
    QCOMPARE(servisTest(settingsFor(server), &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    QVERIFY(inputMade);
    // The program showed the wait cursor while the call ran.
    QCOMPARE(cursorDuringTheCall, Qt::WaitCursor);

    // Lets posted events drain: none of them counted as a click, the window is still open and the
    // cursor is back.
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
    // A folder in the response file's place makes that file unwritable.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("response_servisTest.xml")));
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.path();
    QStringList warnings;
    // Keeps the previous warning handler and restores it on scope exit.
    const auto restore = qScopeGuard([previous = soap::callWarning] { soap::callWarning = previous; });
    soap::callWarning = [&warnings](const QString &text) { warnings << text; };

    QString reply;
    QCOMPARE(servisTest(settings, &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    // The call succeeds with one warning naming the response file, and the request log was still
    // written.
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
    // Resets the warning handler and logging; the address and login set below are left as they
    // are.
    const auto restore = qScopeGuard([] {
        WS::Warning = nullptr;
        WS::XMLLog = false;
    });
    WS::URL = server.url();
    WS::Username = QStringLiteral("kullanici");
    WS::Password = QStringLiteral("gizli");
    WS::XMLLog = true;
    WS::XMLLogDir = root.path();
    // A success with a warning must leave the earlier error text unchanged.
    WS::LastError = QStringLiteral("önceki hata");
    WS::Warning = [&warnings](const QString &text) { warnings << text; };

    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    WS::TYukKaydiSonuc result;
    QVERIFY2(WS::YeniYukKaydiBildir(trip, result), qPrintable(WS::LastError));
    QCOMPARE(result.YukSonuclari.size(), 1);
    // 900000000001 is beyond 32-bit range, so the reference number must be read as 64-bit.
    QCOMPARE(result.YukSonuclari.first().KorvaBildirimReferansNo, Q_INT64_C(900000000001));
    QCOMPARE(WS::LastError, QStringLiteral("önceki hata"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("response_yeniYukKaydiBildir.xml")),
             qPrintable(warnings.first()));
    QCOMPARE(server.requests().size(), 1);
}

void TransportTest::sendsARequestOnceWhenTheConnectionDropsBeforeTheAnswer_data()
{
    QTest::addColumn<bool>("throughProxy");
    QTest::newRow("the server hangs up") << false;
    QTest::newRow("the server hangs up at the end of a proxy's tunnel") << true;
}

void TransportTest::sendsARequestOnceWhenTheConnectionDropsBeforeTheAnswer()
{
    QFETCH(bool, throughProxy);
    // Through the proxy the server uses TLS, so the proxy only carries a tunnel.
    ScriptedHttpServer server(throughProxy ? ScriptedHttpServer::Tls::On : ScriptedHttpServer::Tls::Off);
    ScriptedHttpServer::Reply lost = ScriptedHttpServer::soap(servisTestReply);
    lost.closeWithoutAnswer = true;
    // The handler gives the same reply to every request, so a request sent again would be answered
    // and counted instead of finding an empty queue.
    server.setHandler([lost](const ScriptedHttpServer::Request &) { return lost; });
    ConnectProxy proxy;
    QTemporaryDir certificates;
    ServiceSettings settings = settingsFor(server);
    if (throughProxy) {
        QVERIFY(QFile::copy(ScriptedHttpServer::caCertificatePath(), certificates.filePath("ca.pem")));
        settings.certificateDir = certificates.path();
        settings.proxy = proxy.address();
    }
    const Failure failure = failureWithFlagOf([&] {
        GetUdhbKorvaEsyaWsService(settings)->iptalTurleri(korvaYtsUser{"kullanici", "gizli"});
    });
    QVERIFY2(failure.text.endsWith(QStringLiteral(" - URL:%1 - SOAPAction:http://esya.korva.gov.tr/korvaesya/"
                                                  "iptalTurleri")
                                       .arg(settings.url) +
                                   reachedSuffix),
             qPrintable(failure.text));
    QVERIFY(failure.mayHaveReachedService);
    // Waits for any resent request: still one request, one connection, and one tunnel when the
    // proxy is used.
    QTest::qWait(200); // a request sent again would arrive now
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.connections(), 1);
    QCOMPARE(proxy.tunnels().size(), throughProxy ? 1 : 0);
}

// A network cut after the notification reached the service: the service holds it once, and the
// operator is told that it may be there.
void TransportTest::aNotificationCutOffOnItsWayBackIsStoredOnceAndReportedSo()
{
    namespace WS = uKorva::WS;
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    sim.applyToServiceLayer();
    ConnectProxy relay;
    // The relay passes the request to the simulator and drops its answers.
    relay.relayTo(sim.port());
    relay.setLoseAnswers(true);
    // The address keeps the simulator's path but uses the relay's port.
    WS::URL = sim.url().replace(QString::number(sim.port()), QString::number(relay.port()));

    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    trip.Sofor1TCNo = QStringLiteral("34567891238");
    trip.TasimaTuruKodu = QStringLiteral("2");
    trip.FirmaSeferNo = QStringLiteral("SEFER-1");
    WS::TYuk load;
    load.FirmaYukNo = QStringLiteral("YUK-1");
    load.GonderenVergiNo = QStringLiteral("1234567890");
    load.GonderenUnvan = QStringLiteral("Örnek Tekstil A.Ş.");
    load.AliciVergiNo = QStringLiteral("9876543210");
    load.AliciUnvan = QStringLiteral("Anadolu Giyim Ltd. Şti.");
    load.YuklemeUlkeKodu = QStringLiteral("TR");
    load.YuklemeIlMernisKodu = QStringLiteral("34");
    load.YuklemeIlceMernisKodu = QStringLiteral("2003");
    load.BosaltmaUlkeKodu = QStringLiteral("TR");
    load.BosaltmaIlMernisKodu = QStringLiteral("6");
    load.BosaltmaIlceMernisKodu = QStringLiteral("1231");
    load.YuklemeTarihi = QDate(2020, 1, 5);
    load.YuklemeSaati = QTime(9, 5);
    load.BosaltmaTarihi = QDate(2020, 1, 5);
    load.BosaltmaSaati = QTime(18, 30);
    load.YukCinsId = QStringLiteral("1");
    load.YukBirimi = QStringLiteral("KG");
    load.YukMiktari = 12.5;
    load.TasimaBedeli = *Amount::fromWire(QStringLiteral("1500"));
    trip.Yukler = {load};
    WS::TYukKaydiSonuc result;
    // The call fails, ends with reachedSuffix and sets the flag.
    QVERIFY(!WS::YeniYukKaydiBildir(trip, result));
    QVERIFY2(WS::LastError.endsWith(reachedSuffix), qPrintable(WS::LastError));
    QVERIFY(WS::LastErrorMayHaveReachedService);
    QTest::qWait(200);
    // The simulator stored the notification exactly once.
    QCOMPARE(sim.notifications().size(), 1);

    // The next call's outcome replaces the mark.
    WS::URL = sim.url();
    QString reply;
    // A later successful call clears the flag.
    QVERIFY(WS::ServisTest(QStringLiteral("Deneme"), reply));
    QVERIFY(!WS::LastErrorMayHaveReachedService);
}

void TransportTest::readsAChunkedReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qsizetype>("chunkSize");
    // 1 << 20 is 1048576 bytes, more than the body, so the reply goes in a single chunk.
    QTest::newRow("one chunk") << 200 << qsizetype(1 << 20);
    QTest::newRow("chunks of 7 bytes") << 200 << qsizetype(7);
    QTest::newRow("a fault in chunks of one byte") << 500 << qsizetype(1);
}

void TransportTest::readsAChunkedReply()
{
    QFETCH(int, status);
    QFETCH(qsizetype, chunkSize);
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply chunked = ScriptedHttpServer::soap(
        status == 500 ? ScriptedHttpServer::faultEnvelope("Sunucu hatası") : servisTestReply, status);
    chunked.chunkSize = chunkSize;
    server.enqueue(chunked);
    QString reply;
    // A fault sent one byte per chunk must still give the fault string.
    QCOMPARE(servisTest(settingsFor(server), &reply),
             status == 500 ? QStringLiteral("Sunucu hatası") : QString());
    if (status == 200)
        QCOMPARE(reply, QStringLiteral("tamam"));
}

namespace {

const QString turkishText = QStringLiteral("Şişli Çağrı Öğüt İĞDIR ığdır");

QByteArray replyIn(const char *encoding, bool bom, const QByteArray &declared)
{
    // The declaration names `declared`, which need not match the encoding actually used; an empty
    // `declared` leaves the declaration out.
    const QString xml =
        (declared.isEmpty()
             ? QString()
             : QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QString::fromLatin1(declared))) +
        QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                       "<ns2:servisTestResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>%1</return>"
                       "</ns2:servisTestResponse></soap:Body></soap:Envelope>")
            .arg(turkishText);
    QStringEncoder encoder(encoding, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(xml);
}

} // namespace

void TransportTest::readsAReplyInTheEncodingItDeclares_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("UTF-16 LE with a byte-order mark")
        << replyIn("UTF-16LE", true, "UTF-16") << QByteArray("text/xml; charset=utf-16");
    QTest::newRow("UTF-16 BE with a byte-order mark, no charset")
        << replyIn("UTF-16BE", true, {}) << QByteArray("text/xml");
    // Without a mark, the encoding has to be told from the first bytes of the declaration.
    QTest::newRow("UTF-16 without a mark, told by its first characters")
        << replyIn("UTF-16LE", false, "UTF-16") << QByteArray("text/xml");
    QTest::newRow("UTF-8 with a byte-order mark")
        << replyIn("UTF-8", true, "UTF-8") << QByteArray("text/xml");
    QTest::newRow("ISO-8859-9 in the declaration")
        << replyIn("ISO-8859-9", false, "ISO-8859-9") << QByteArray("text/xml");
    // The server stamps its default on what the service wrote: the declaration travels with the bytes.
    QTest::newRow("the declaration over a charset that contradicts it")
        << replyIn("ISO-8859-9", false, "ISO-8859-9") << QByteArray("text/xml; charset=utf-8");
    // The charset is quoted and there is no declaration, so the quotes must be removed before the
    // name is looked up.
    QTest::newRow("windows-1254 in the charset only")
        << replyIn("windows-1254", false, {}) << QByteArray("text/xml; charset=\"windows-1254\"");
}

void TransportTest::readsAReplyInTheEncodingItDeclares()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::status(200, contentType, body));
    QTemporaryDir root;
    ServiceSettings settings = settingsFor(server);
    settings.xmlLog = true;
    settings.xmlLogDir = root.path();
    QString reply;
    QCOMPARE(servisTest(settings, &reply), QString());
    QCOMPARE(reply, turkishText);
    // The log holds the reply as UTF-8 without a mark, and says so if it declares anything.
    const QByteArray logged = readFile(root.filePath(QStringLiteral("response_servisTest.xml")));
    // The log starts with '<', so no byte-order mark is written; the text appears as UTF-8, and
    // neither encoding name is left in it.
    QVERIFY2(logged.startsWith("<"), logged.left(40).constData());
    QVERIFY(logged.contains(turkishText.toUtf8()));
    QVERIFY(!logged.contains("ISO-8859-9") && !logged.contains("UTF-16"));
}

void TransportTest::failsOnAReplyItCannotDecode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("expected");
    QTest::newRow("an encoding nobody knows")
        << replyIn("UTF-8", false, "x-korva-bilinmez") << QByteArray("text/xml")
        << "Servisin yanıtı tanınmayan bir karakter kodlamasında ('x-korva-bilinmez'); yanıt okunmadı";
    QTest::newRow("UTF-16 declared in single bytes")
        << replyIn("UTF-8", false, "UTF-16") << QByteArray("text/xml")
        << "Servisin yanıtı bildirdiği 'UTF-16' karakter kodlamasına uymuyor; yanıt okunmadı";
    QTest::newRow("bytes the declared encoding does not have")
        << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\xFF\xFE</a>")
        << QByteArray("text/xml")
        << "Servisin yanıtı bildirdiği 'Shift_JIS' karakter kodlamasına uymuyor; yanıt okunmadı";
    QTest::newRow("an MTOM/XOP attachment")
        << QByteArray("--sinir\r\nContent-Type: application/xop+xml\r\n\r\n<x/>\r\n--sinir--\r\n")
        << QByteArray(
               "multipart/related; type=\"application/xop+xml\"; boundary=sinir; start-info=\"text/xml\"")
        << "Servisin yanıtı MTOM/XOP eki taşıyor (multipart/related); bu program böyle bir yanıtı okuyamaz";
}

void TransportTest::failsOnAReplyItCannotDecode()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, expected);
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::status(200, contentType, body));
    QCOMPARE(servisTest(settingsFor(server)), expected);
}

void TransportTest::tunnelsThroughAConnectProxyWithoutShowingItTheLogin()
{
    // With TLS the proxy only relays encrypted bytes after CONNECT.
    ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
    server.requireBasicAuth("kullanici", "gizli");
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ConnectProxy proxy;
    QTemporaryDir certificates;
    QVERIFY(QFile::copy(ScriptedHttpServer::caCertificatePath(), certificates.filePath("ca.pem")));
    ServiceSettings settings = settingsFor(server);
    settings.certificateDir = certificates.path();
    settings.proxy = proxy.address();
    QString reply;
    QCOMPARE(servisTest(settings, &reply), QString());
    QCOMPARE(reply, QStringLiteral("tamam"));
    // One tunnel, to the server's host and port.
    QCOMPARE(proxy.tunnels(), QStringList{QStringLiteral("127.0.0.1:%1").arg(server.port())});
    QCOMPARE(server.requests().size(), 1);
    // No proxy login header is sent, and neither the encoded login nor the plain password appears
    // in any byte sent to the proxy.
    QVERIFY(proxy.authorizations().isEmpty());
    QVERIFY(!proxy.clientBytes().contains(QByteArray("kullanici:gizli").toBase64()));
    QVERIFY(!proxy.clientBytes().contains("gizli"));
}

void TransportTest::takesTheSystemProxyWhenNoneIsSet()
{
    ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ConnectProxy proxy;
    QTemporaryDir certificates;
    QVERIFY(QFile::copy(ScriptedHttpServer::caCertificatePath(), certificates.filePath("ca.pem")));
    ServiceSettings settings = settingsFor(server);
    settings.certificateDir = certificates.path();
    const auto restore = qScopeGuard([] { clearProxyEnvironment(); });
    qputenv("https_proxy", "http://" + proxy.address().toLatin1());
    QCOMPARE(servisTest(settings), QString());
    QCOMPARE(proxy.tunnels().size(), 1);

    // An address the system excludes from the proxy is reached directly.
    qputenv("no_proxy", "127.0.0.1");
    QCOMPARE(servisTest(settings), QString());
    // Still one tunnel after the second call, and both calls reached the server.
    QCOMPARE(proxy.tunnels().size(), 1);
    QCOMPARE(server.requests().size(), 2);
}

void TransportTest::asksForTheProxyLoginOncePerRun()
{
    ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
    // The handler answers every request, so the number of calls is not limited by a queue.
    server.setHandler(
        [](const ScriptedHttpServer::Request &) { return ScriptedHttpServer::soap(servisTestReply); });
    ConnectProxy proxy;
    proxy.requireLogin("vekil", "Vekil-Şifre");
    QTemporaryDir certificates;
    QVERIFY(QFile::copy(ScriptedHttpServer::caCertificatePath(), certificates.filePath("ca.pem")));
    ServiceSettings settings = settingsFor(server);
    settings.certificateDir = certificates.path();
    settings.proxy = proxy.address();
    QStringList asked;
    const auto uninstall = qScopeGuard([] { korvaesya::soap::callHooks = {}; });
    // Records each time the login is asked for and returns the one the proxy expects.
    korvaesya::soap::callHooks.proxyLogin = [&asked](const QString &proxyName) {
        asked << proxyName;
        return std::optional<soap::ProxyLogin>(
            soap::ProxyLogin{QStringLiteral("vekil"), QStringLiteral("Vekil-Şifre")});
    };
    QCOMPARE(servisTest(settings), QString());
    QCOMPARE(servisTest(settings), QString());
    // Asked once across two calls and challenged once: the second call sends the remembered login
    // with its first CONNECT, in UTF-8 bytes.
    QCOMPARE(asked, QStringList{proxy.address()});
    QCOMPARE(proxy.challenges(), 1);
    QCOMPARE(proxy.tunnels().size(), 2);
    QCOMPARE(server.requests().size(), 2);
    const QByteArray expected = "Basic " + QStringLiteral("vekil:Vekil-Şifre").toUtf8().toBase64();
    QCOMPARE(proxy.authorizations(), (QList<QByteArray>{expected, expected}));
}

void TransportTest::failsWhenAProxyWantsALoginNobodyGives()
{
    ScriptedHttpServer server(ScriptedHttpServer::Tls::On);
    server.enqueue(ScriptedHttpServer::soap(servisTestReply));
    ConnectProxy proxy;
    // Nobody supplies this login here, so the proxy's 407 ends the call.
    proxy.requireLogin("vekil", "baska-bir-sifre-daha");
    ServiceSettings settings = settingsFor(server);
    settings.proxy = proxy.address();
    const Failure failure = failureWithFlagOf(
        [&] { GetUdhbKorvaEsyaWsService(settings)->servisTest(QStringLiteral("Deneme...")); });
    QCOMPARE(failure.text,
             transferFailureText(
                 QStringLiteral("Vekil sunucu %1 kimlik doğrulaması istiyor (407)").arg(proxy.address()),
                 settings));
    // Nothing got past the proxy, so the flag stays false and the server records no request.
    QVERIFY(!failure.mayHaveReachedService);
    QVERIFY(server.requests().isEmpty());
    // The service's own login never goes to the proxy.
    QVERIFY(proxy.authorizations().isEmpty());
}

QTEST_MAIN(TransportTest)
#include "tst_transport.moc"
