// korva-cli as a program: its exit status, its output and its errors.

#include "BildirimKaydi.h"
#include "DemoData.h"
#include "KorvaDb.h"
#include "ScriptedHttpServer.h"
#include "SettingsStore.h"
#include "SimulatorFixture.h"
#include "YukAlanlari.h"
#include "uKorva_WS.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

// exitCode stays -1 when the program did not start or did not exit normally; out and err then stay
// empty or partial.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// A database file as korva-db --demo makes it, the record tables included, read through a
// connection of the test's own.
class RecordFile {
public:
    // m_path is built from m_dir. This works because m_dir is declared before m_path, and members
    // are initialised in declaration order; reordering the fields would use an unconstructed
    // QTemporaryDir.
    RecordFile() : m_path(m_dir.filePath(QStringLiteral("korva.db")))
    {
        // The demo rows go into a new file in the temporary folder. On failure, m_valid stays
        // false and m_error holds the reason, which the tests print.
        m_valid = KorvaDb::createDatabase(m_path, KorvaDb::demoRows(), &m_error);
    }
    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // The rows of a query, each as column name to value; empty after a failing statement.
    QList<QVariantHash> rows(const QString &sql) const
    {
        QList<QVariantHash> result;
        // Each call registers a connection under a new UUID name, so connections opened by other
        // calls never collide in QSqlDatabase's named registry.
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path);
            QSqlQuery query(db);
            // A failing open or statement leaves `result` empty, so callers cannot tell an error
            // from a query with no rows.
            if (db.open() && query.exec(sql)) {
                while (query.next()) {
                    QVariantHash row;
                    for (int i = 0; i < query.record().count(); ++i)
                        row.insert(query.record().fieldName(i), query.value(i));
                    result.append(row);
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }
    // True only when the file opened and the statement ran; the tests use it for DROP TABLE and
    // CREATE TRIGGER.
    bool exec(const QString &sql) const
    {
        const QString name = QUuid::createUuid().toString();
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path);
            QSqlQuery query(db);
            ok = db.open() && query.exec(sql);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_error;
    bool m_valid = false;
};

} // namespace

class KorvaCliTest : public QObject {
    Q_OBJECT

private:
    // Runs korva-cli while this thread keeps serving the scripted server. The environment is
    // the test's own without KORVA_PASSWORD, plus `environment`; `input` is standard input.
    Run run(const QStringList &arguments, const QHash<QString, QString> &environment = {},
            const QByteArray &input = {})
    {
        QProcess process;
        QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
        // A password exported in the test's own environment would otherwise reach every run; rows
        // that want one pass KORVA_PASSWORD through `environment`.
        processEnvironment.remove(QStringLiteral("KORVA_PASSWORD"));
        // A connection stored for the program in the user's own settings is never written to.
        processEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
        // Inserted after the defaults, so an entry here replaces them, including XDG_CONFIG_HOME.
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            processEnvironment.insert(it.key(), it.value());
        process.setProcessEnvironment(processEnvironment);
        process.start(QStringLiteral(KORVA_BIN_DIR "/korva-cli"), arguments);
        Run result;
        // A program that does not start gives a Run with exitCode -1 and no output.
        if (!process.waitForStarted(10000))
            return result;
        process.write(input);
        // Closing standard input gives the program end of file, so --password-stdin with no input
        // sees an empty stream instead of waiting.
        process.closeWriteChannel();
        QElapsedTimer clock;
        clock.start();
        // The event loop runs between short waits, so a scripted server or simulator living in
        // this thread can answer; a single blocking waitForFinished would starve it. The wait ends
        // after 60 seconds at most.
        while (process.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process.waitForFinished(10);
        }
        // A crash exit is reported as -1, so it never matches an expected status.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // One settings folder for the whole test object; run() points XDG_CONFIG_HOME at it.
    QTemporaryDir m_settings;

private slots:
    void documentsEveryOperationInItsHelp();
    void refusesBadArgumentsWithAUsageLine_data();
    void refusesBadArgumentsWithAUsageLine();
    void printsTheOutputsOfASuccessfulCall();
    void printsJsonWhenAsked();
    void reportsARefusalOnStandardError();
    void sendsTheSampleNotification();
    void korvaSimAcceptsTheSampleNotification();
    void exitStatusTellsWhatFailed_data();
    void exitStatusTellsWhatFailed();
    void printsTheSimulatorsRefusalAsJson();
    void keepsOnlyTheLatestCallsRefusal();
    void takesThePasswordFromEnvironmentOrStandardInput_data();
    void takesThePasswordFromEnvironmentOrStandardInput();
    void refusesUnknownKeysOfTheTripFileByName_data();
    void refusesUnknownKeysOfTheTripFileByName();
    void warnsOnStandardErrorWhenTheReplyLogCannotBeWritten();
    void carriesTheWarningOfASuccessfulCallInItsJson();
    void saysInItsJsonThatACutOffRequestMayHaveArrived();
    void printsItsVersion();
    void placesTheSampleTripFileBesideTheProgram();
    void readsEveryFieldOfALoadUnderItsKeyOntoItsWireElement();
    void recordsItsSendsAndCancellationsInTheDatabaseGiven();
    void recordsIntoTheProgramsStoredDatabaseWithoutDb();
    void aRecordItCannotKeepIsAWarningAndTheSendGoesOn();
    void refusesToSendWhenTheDatabaseGivenDoesNotOpen();
    void aRunKilledBetweenRequestAndReplyLeavesAnUnknownSendForTheNextStart();
};

void KorvaCliTest::documentsEveryOperationInItsHelp()
{
    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    for (const char *operation :
         {"servisTest", "iptalTurleri", "paramYukBirimi", "paramYukTuru", "paramTehlikeliMaddeTasimaSekli",
          "yeniYukKaydiBildir", "yukBildirimRaporu", "yukBildirimiIptalEt", "yukBildirimiDetayi",
          "yukBildirimiListesi", "aracMuayeneSorgula", "meslekiYeterlilikSorgula", "yetkiBelgesiKontrol"})
        QVERIFY2(help.out.contains(QLatin1String("\n  ") + QLatin1String(operation)), operation);
}

void KorvaCliTest::refusesBadArgumentsWithAUsageLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Every row must fail on its arguments with status 2, before any request leaves.
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"--url", "http://127.0.0.1:9/", "yukGonder"};
    QTest::newRow("unknown option") << QStringList{"--adres", "x", "servisTest"};
    QTest::newRow("missing argument") << QStringList{"--url", "http://127.0.0.1:9/", "aracMuayeneSorgula"};
    QTest::newRow("no address") << QStringList{"aracMuayeneSorgula", "34ABC123"};
    QTest::newRow("malformed date") << QStringList{"--url", "http://127.0.0.1:9/", "yukBildirimiListesi",
                                                   "34ABC123", "25.01.2020"};
    QTest::newRow("both password options") << QStringList{
        "--url",   "http://127.0.0.1:9/", "--password", "x", "--password-stdin", "aracMuayeneSorgula",
        "34ABC123"};
    QTest::newRow("password-stdin without input")
        << QStringList{"--url", "http://127.0.0.1:9/", "--password-stdin", "aracMuayeneSorgula", "34ABC123"};
}

void KorvaCliTest::refusesBadArgumentsWithAUsageLine()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    // The usage line goes to standard error, and standard output stays empty.
    QVERIFY2(result.err.contains(QStringLiteral("Kullanım: korva-cli")), qPrintable(result.err));
    QCOMPARE(result.out, QString());
}

void KorvaCliTest::printsTheOutputsOfASuccessfulCall()
{
    ScriptedHttpServer server;
    // The scripted server answers the next request with this queued reply, whatever the request
    // says.
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:yukBildirimiListesiResponse "
        "xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>0</sonucKodu>"
        "<bildirimListesi><durum>AKTIF</durum><korvaBildirimReferansNo>900000000001</korvaBildirimReferansNo>"
        "</bildirimListesi></return></ns2:yukBildirimiListesiResponse>")));
    const Run result = run({"--url", server.url(), "--user", "demo", "--password", "demo123",
                            "yukBildirimiListesi", "34ABC123", "2020-01-25"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("YukBildirimiListesi: 1 kayıt\n"
                                        "  KorvaBildirimReferansNo=900000000001  Durum=AKTIF\n"));
    const QByteArray body = server.requests().first().body;
    // Credentials from --user and --password travel in the request body.
    QVERIFY(body.contains("<kullaniciAdi>demo</kullaniciAdi><sifre>demo123</sifre>"));
    // The date argument is given as 2020-01-25 and sent as 25/01/2020.
    QVERIFY(body.contains("<plaka>34ABC123</plaka><tarih>25/01/2020</tarih>"));
}

void KorvaCliTest::printsJsonWhenAsked()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:meslekiYeterlilikSorgulaResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
        "<belgeListesi>SRC-2</belgeListesi><belgeListesi>SRC-4</belgeListesi><sonucKodu>0</sonucKodu>"
        "</return></ns2:meslekiYeterlilikSorgulaResponse>")));
    // No credentials are given; the scripted reply comes back whatever is sent.
    const Run result = run({"--json", "--url", server.url(), "meslekiYeterlilikSorgula", "12345678901"});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
    // Repeated belgeListesi elements become the "Belgeler" array, in the order they came.
    QCOMPARE(object.value("Belgeler").toArray(), QJsonArray({"SRC-2", "SRC-4"}));
}

void KorvaCliTest::reportsARefusalOnStandardError()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:aracMuayeneSorgulaResponse "
        "xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>4</sonucKodu>"
        "<sonucMesaji>Araç kaydı bulunamadı</sonucMesaji></return></ns2:aracMuayeneSorgulaResponse>")));
    const Run result = run({"--url", server.url(), "aracMuayeneSorgula", "34ABC123"});
    // A non-zero sonucKodu is a refusal: status 1, and the service's message alone on standard
    // error.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("Araç kaydı bulunamadı\n"));
    QCOMPARE(result.out, QString());
}

void KorvaCliTest::sendsTheSampleNotification()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:yeniYukKaydiBildirResponse "
        "xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>0</sonucKodu>"
        "<korvaEsyaSonuc><sira>1</sira><sonucKodu>0</sonucKodu><korvaBildirimReferansNo>77</"
        "korvaBildirimReferansNo>"
        "</korvaEsyaSonuc></return></ns2:yeniYukKaydiBildirResponse>")));
    QTemporaryDir logs;
    const Run result =
        run({"--url", server.url(), "--log-dir", logs.path(), "yeniYukKaydiBildir",
             QStringLiteral(KORVA_TEST_DATA_DIR "/../../tools/korva-cli/ornek-bildirim.json")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(QStringLiteral("KorvaBildirimReferansNo=77")), qPrintable(result.out));
    const QByteArray body = server.requests().first().body;
    // Values from the sample trip file, checked on the wire: date, time, amount and fare in the
    // request's own format.
    QVERIFY(body.contains("<yuklemeTarihi>05/01/2020</yuklemeTarihi><yuklemeSaati>09:05</yuklemeSaati>"));
    QVERIFY(body.contains("<yukMiktari>12.5</yukMiktari><tasimaBedeli>1500</tasimaBedeli>"));
    // Each exchange is logged to files named after the operation, request_ and response_ in front,
    // inside --log-dir.
    QVERIFY(QFile::exists(logs.filePath(QStringLiteral("request_yeniYukKaydiBildir.xml"))));
    QVERIFY(QFile::exists(logs.filePath(QStringLiteral("response_yeniYukKaydiBildir.xml"))));
}

// The sample file is what a new user tries first: the substitute service must take its load.
void KorvaCliTest::korvaSimAcceptsTheSampleNotification()
{
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    const QStringList account = {"--url", sim.url(), "--user", "999999", "--password", "482617demodemo"};
    const Run sent = run(account + QStringList{"yeniYukKaydiBildir",
                                               QStringLiteral(KORVA_TEST_DATA_DIR
                                                              "/../../tools/korva-cli/ornek-bildirim.json")});
    QCOMPARE(sent.exitCode, 0);
    // The send shows a line per load with its order number and result code.
    QVERIFY2(sent.out.contains(QStringLiteral("Sira=1  SonucKodu=0 ")), qPrintable(sent.out));
    // The simulator kept one notification; listing by the same plate and the loading date must
    // then find it.
    QCOMPARE(sim.notifications().size(), 1);
    const Run listed = run(account + QStringList{"yukBildirimiListesi", "34ABC123", "2020-01-05"});
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.out.contains(QStringLiteral("1 kayıt")), qPrintable(listed.out));
}

namespace {

QByteArray sampleTrip()
{
    QFile file(QStringLiteral(KORVA_TEST_DATA_DIR "/../../tools/korva-cli/ornek-bildirim.json"));
    // An empty array when the file does not open; callers that need its content check it with
    // contains().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray response(const char *operation, const QByteArray &result)
{
    // Wraps `result` in the operation's Response element inside an envelope. For example,
    // response("aracMuayeneSorgula", "<sonucKodu>0</sonucKodu>") gives
    // ns2:aracMuayeneSorgulaResponse holding <return><sonucKodu>0</sonucKodu></return>.
    return ScriptedHttpServer::envelope("<ns2:" + QByteArray(operation) +
                                        "Response xmlns:ns2=\"http://esya.korva.gov.tr/\">"
                                        "<return>" +
                                        result + "</return></ns2:" + QByteArray(operation) + "Response>");
}

} // namespace

// Every failure, with --json, gives its own exit status and an object saying what happened;
// nothing in the object or the status may pass for a success.
void KorvaCliTest::exitStatusTellsWhatFailed_data()
{
    QTest::addColumn<int>("httpStatus"); // 0: no server at all (the port is closed)
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<int>("sonucKodu"); // -1: not a refusal

    const QByteArray xml = "text/xml; charset=utf-8";
    const QStringList muayene{"aracMuayeneSorgula", "34ABC123"};
    // Status 1 is a refusal: the service answered with a non-zero sonucKodu.
    QTest::newRow("refused") << 200 << xml
                             << response("aracMuayeneSorgula",
                                         "<sonucKodu>30</sonucKodu>"
                                         "<sonucMesaji>Araç kaydı bulunamadı</sonucMesaji>")
                             << muayene << 1 << "Araç kaydı bulunamadı" << 30;
    // With no sonucMesaji the error text falls back to "sonucKodu 7", and the JSON then carries an
    // empty sonucMesaji.
    QTest::newRow("refused without message")
        << 200 << xml << response("aracMuayeneSorgula", "<sonucKodu>7</sonucKodu>") << muayene << 1
        << "sonucKodu 7" << 7;
    // Status 3 is a failed exchange; the empty error text matches any stderr, because the
    // connection error's wording is not fixed here.
    QTest::newRow("no connection") << 0 << QByteArray() << QByteArray() << muayene << 3 << "" << -1;
    QTest::newRow("http status") << 503 << QByteArray("text/plain") << QByteArray("bakımda") << muayene << 3
                                 << "503" << -1;
    QTest::newRow("soap fault") << 500 << xml << ScriptedHttpServer::faultEnvelope("Sunucu içi hata")
                                << muayene << 3 << "Sunucu içi hata" << -1;
    QTest::newRow("unreadable reply")
        << 200 << xml << QByteArray("<soap:Envelope") << muayene << 3 << "Servisin yanıtı okunamadı" << -1;
    // A zero sonucKodu without the detail structure is still a failed exchange, not a success with
    // empty fields.
    QTest::newRow("detail without its structure")
        << 200 << xml << response("yukBildirimiDetayi", "<sonucKodu>0</sonucKodu>")
        << QStringList{"yukBildirimiDetayi", "4300000001"} << 3 << "bildirim detayı yok" << -1;
    // February 31 does not exist; a reply value that does not convert gives status 4.
    QTest::newRow("date that does not convert")
        << 200 << xml
        << response("aracMuayeneSorgula", "<muayeneGecerlilikTarihi>31/02/2020</muayeneGecerlilikTarihi>"
                                          "<sonucKodu>0</sonucKodu>")
        << muayene << 4 << "31/02/2020" << -1;
    // An empty body queues no reply, so these rows must fail before sending; "dört" is not a
    // reference number and gives status 2.
    QTest::newRow("bad argument") << 200 << xml << QByteArray() << QStringList{"yukBildirimiDetayi", "dört"}
                                  << 2 << "dört" << -1;
    // Status 5 covers local files: a trip file that cannot be read, or a report that cannot be
    // written.
    QTest::newRow("trip file missing")
        << 200 << xml << QByteArray() << QStringList{"yeniYukKaydiBildir", "/yok/bildirim.json"} << 5
        << "/yok/bildirim.json" << -1;
    QTest::newRow("report not writable")
        << 200 << xml
        << response("yukBildirimRaporu", "<sonucKodu>0</sonucKodu><sonucPdf>JVBERi0=</sonucPdf>")
        << QStringList{"yukBildirimRaporu", "34ABC123", "2020-01-25", "10:00", "/yok/klasor/rapor.pdf"} << 5
        << "/yok/klasor/rapor.pdf" << -1;
}

void KorvaCliTest::exitStatusTellsWhatFailed()
{
    QFETCH(int, httpStatus);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);
    QFETCH(QString, errorText);
    QFETCH(int, sonucKodu);

    ScriptedHttpServer server;
    QVERIFY2(server.isListening(), qPrintable(server.errorText()));
    const QString url = server.url();
    // The URL is taken before the server closes, so the program is given a port where nothing
    // listens any more.
    if (httpStatus == 0)
        server.close();
    else if (!body.isEmpty())
        server.enqueue(ScriptedHttpServer::status(httpStatus, contentType, body));

    const Run result =
        run(QStringList{"--json", "--url", url, "--user", "demo", "--password", "demo123"} + command);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(errorText), qPrintable(result.err));

    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
    // Even a failed run prints one valid JSON object on standard output.
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(result.out));
    QCOMPARE(object.value("ok"), QJsonValue(false));
    // cikisKodu repeats the process exit status inside the object.
    QCOMPARE(object.value("cikisKodu"), QJsonValue(exitCode));
    QVERIFY2(object.value("hata").toString().contains(errorText), qPrintable(result.out));
    QVERIFY(!object.value("hata").toString().isEmpty());
    // sonucKodu appears only for refusals. sonucMesaji is empty exactly in the row whose error
    // text is the "sonucKodu N" fallback.
    if (sonucKodu < 0) {
        QVERIFY(!object.contains("sonucKodu"));
    } else {
        QCOMPARE(object.value("sonucKodu"), QJsonValue(sonucKodu));
        QCOMPARE(object.value("sonucMesaji").toString().isEmpty(), errorText.startsWith("sonucKodu"));
    }
    // A report that could not be written leaves no file behind.
    QVERIFY(!QFile::exists(QStringLiteral("/yok/klasor/rapor.pdf")));
}

void KorvaCliTest::printsTheSimulatorsRefusalAsJson()
{
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    const Run result = run({"--json", "--url", sim.url(), "--user", SimulatorFixture::DemoUser, "--password",
                            SimulatorFixture::DemoPassword, "aracMuayeneSorgula", "99ZZZ999"});
    QCOMPARE(result.exitCode, 1);
    const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(object.value("ok"), QJsonValue(false));
    // The simulator refuses the unknown plate 99ZZZ999 with a non-zero code and names the plate in
    // its message.
    QVERIFY(object.value("sonucKodu").toInt() != 0);
    QVERIFY2(object.value("sonucMesaji").toString().contains("99ZZZ999"), qPrintable(result.out));
    // For a refusal, hata is the service's own message, unchanged.
    QCOMPARE(object.value("hata"), object.value("sonucMesaji"));

    const Run accepted =
        run({"--json", "--url", sim.url(), "--user", SimulatorFixture::DemoUser, "--password",
             SimulatorFixture::DemoPassword, "aracMuayeneSorgula", "34ABC123"});
    QCOMPARE(accepted.exitCode, 0);
    // The same simulator accepts the plate 34ABC123, so the refusal above depends on the plate
    // alone.
    QCOMPARE(QJsonDocument::fromJson(accepted.out.toUtf8()).object().value("ok"), QJsonValue(true));
}

// korva-cli tells a refusal (1) from a failed exchange (3) by LastRefusal, so a refusal must not
// outlive the call that got it.
void KorvaCliTest::keepsOnlyTheLatestCallsRefusal()
{
    namespace WS = uKorva::WS;
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    // The in-process service calls below go to the simulator only after this is called; it is
    // called again at 612, after URL is changed by hand.
    sim.applyToServiceLayer();
    QDate valid;
    QVERIFY(!WS::AracMuayeneSorgula(QStringLiteral("99ZZZ999"), valid));
    QVERIFY(WS::LastRefusal.has_value());
    QVERIFY(WS::LastRefusal->SonucKodu != 0);
    // A refusal sets LastRefusal and also puts its message in LastError.
    QCOMPARE(WS::LastRefusal->SonucMesaji, WS::LastError);

    QVERIFY(WS::AracMuayeneSorgula(QStringLiteral("34ABC123"), valid));
    // A successful call clears the refusal left by the call before it.
    QVERIFY(!WS::LastRefusal.has_value());

    QVERIFY(!WS::AracMuayeneSorgula(QStringLiteral("99ZZZ999"), valid));
    WS::URL = QStringLiteral("http://127.0.0.1:9/services/g2g/kdgm/test/korvaesya");
    // This call fails without any refusal, so LastRefusal must be cleared here as well; a refusal
    // left from the previous call would turn this failure into status 1.
    QVERIFY(!WS::AracMuayeneSorgula(QStringLiteral("34ABC123"), valid));
    QVERIFY(!WS::LastRefusal.has_value());

    sim.applyToServiceLayer();
    QVERIFY(!WS::AracMuayeneSorgula(QStringLiteral("99ZZZ999"), valid));
    QString reply;
    // A different operation that succeeds also clears it: LastRefusal belongs to the latest call
    // of any operation.
    QVERIFY(WS::ServisTest(QStringLiteral("Deneme..."), reply));
    QVERIFY(!WS::LastRefusal.has_value());
}

void KorvaCliTest::takesThePasswordFromEnvironmentOrStandardInput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("environmentPassword"); // empty: not set
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");

    const QString right = SimulatorFixture::DemoPassword;
    QTest::newRow("environment") << QStringList{} << right << QByteArray() << 0;
    // The simulator does not accept the wrong password, and the run ends with status 3.
    QTest::newRow("wrong in environment") << QStringList{} << "yanlis" << QByteArray() << 3;
    QTest::newRow("standard input") << QStringList{"--password-stdin"} << QString() << (right + "\n").toUtf8()
                                    << 0;
    // Only the first line of standard input is the password; CR LF is stripped and the later lines
    // are ignored.
    QTest::newRow("standard input, CR LF and more lines")
        << QStringList{"--password-stdin"} << QString() << (right + "\r\nikinci satır\n").toUtf8() << 0;
    QTest::newRow("standard input without line end")
        << QStringList{"--password-stdin"} << QString() << right.toUtf8() << 0;
    // Both --password-stdin and --password win over KORVA_PASSWORD; using both options at once is
    // the usage error tested earlier.
    QTest::newRow("standard input before environment")
        << QStringList{"--password-stdin"} << "yanlis" << (right + "\n").toUtf8() << 0;
    QTest::newRow("option before environment")
        << QStringList{"--password", right} << "yanlis" << QByteArray() << 0;
    QTest::newRow("none at all") << QStringList{} << QString() << QByteArray() << 3;
}

void KorvaCliTest::takesThePasswordFromEnvironmentOrStandardInput()
{
    QFETCH(QStringList, options);
    QFETCH(QString, environmentPassword);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);

    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    QHash<QString, QString> environment;
    // An empty value means the variable is absent, because run() has removed the inherited one.
    if (!environmentPassword.isEmpty())
        environment.insert(QStringLiteral("KORVA_PASSWORD"), environmentPassword);
    const Run result = run(QStringList{"--url", sim.url(), "--user", SimulatorFixture::DemoUser} + options +
                               QStringList{"aracMuayeneSorgula", "34ABC123"},
                           environment, input);
    // Prints the actual status and standard error when the status does not match.
    QVERIFY2(result.exitCode == exitCode, qPrintable(QString::number(result.exitCode) + u' ' + result.err));
    if (exitCode == 0)
        QVERIFY2(result.out.startsWith("MuayeneGecerlilikTarihi: "), qPrintable(result.out));
}

void KorvaCliTest::refusesUnknownKeysOfTheTripFileByName_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QStringList>("named");

    // Each row replaces `from` with `to` in the sample. The trip row turns "Plaka2": v into
    // "Plaka3": "x", "Sofor": "y", "Plaka2": v, adding two unknown keys that the error must quote,
    // along with where they were found.
    QTest::newRow("trip") << QByteArray("\"Plaka2\"")
                          << QByteArray("\"Plaka3\": \"x\", \"Sofor\": \"y\", \"Plaka2\"")
                          << QStringList{"'Plaka3'", "'Sofor'", "Seferde"};
    QTest::newRow("load") << QByteArray("\"YukMiktari\"") << QByteArray("\"Miktar\": 1, \"YukMiktari\"")
                          << QStringList{"'Miktar'", "1. yükte"};
    // Keys are matched case-sensitively, so firmaSeferNo is an unknown key, not the known
    // FirmaSeferNo.
    QTest::newRow("letter case") << QByteArray("\"FirmaSeferNo\"") << QByteArray("\"firmaSeferNo\"")
                                 << QStringList{"'firmaSeferNo'"};
}

void KorvaCliTest::refusesUnknownKeysOfTheTripFileByName()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QStringList, named);

    QByteArray trip = sampleTrip();
    // The sample must contain `from`, or replace() would change nothing and the row would test the
    // unchanged file.
    QVERIFY(trip.contains(from));
    trip.replace(from, to);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bildirim.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(trip);
    file.close();

    ScriptedHttpServer server;
    const Run result = run({"--url", server.url(), "yeniYukKaydiBildir", file.fileName()});
    QCOMPARE(result.exitCode, 2);
    for (const QString &name : named)
        QVERIFY2(result.err.contains(name), qPrintable(result.err));
    // Unknown keys stop the run before any request reaches the server.
    QVERIFY(server.requests().isEmpty());
}

// The service has carried the call out: its result stands, the lost log is a warning.
void KorvaCliTest::warnsOnStandardErrorWhenTheReplyLogCannotBeWritten()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(
        response("aracMuayeneSorgula", "<muayeneGecerlilikTarihi>25/01/2021</muayeneGecerlilikTarihi>"
                                       "<sonucKodu>0</sonucKodu>")));
    QTemporaryDir logs;
    // A directory in place of the response log file makes writing that file fail while the
    // exchange itself succeeds.
    QVERIFY(QDir(logs.path()).mkdir(QStringLiteral("response_aracMuayeneSorgula.xml")));
    const Run result =
        run({"--url", server.url(), "--log-dir", logs.path(), "aracMuayeneSorgula", "34ABC123"});
    QCOMPARE(result.exitCode, 0);
    // The reply's 25/01/2021 is printed as 2021-01-25.
    QCOMPARE(result.out, QStringLiteral("MuayeneGecerlilikTarihi: 2021-01-25\n"));
    QVERIFY2(result.err.startsWith(QStringLiteral("korva-cli: uyarı: ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("response_aracMuayeneSorgula.xml")), qPrintable(result.err));
}

void KorvaCliTest::carriesTheWarningOfASuccessfulCallInItsJson()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(
        response("aracMuayeneSorgula", "<muayeneGecerlilikTarihi>25/01/2021</muayeneGecerlilikTarihi>"
                                       "<sonucKodu>0</sonucKodu>")));
    // Two replies, one for each of the two runs below.
    server.enqueue(ScriptedHttpServer::soap(
        response("aracMuayeneSorgula", "<muayeneGecerlilikTarihi>25/01/2021</muayeneGecerlilikTarihi>"
                                       "<sonucKodu>0</sonucKodu>")));
    QTemporaryDir logs;
    QVERIFY(QDir(logs.path()).mkdir(QStringLiteral("response_aracMuayeneSorgula.xml")));
    const Run warned =
        run({"--url", server.url(), "--log-dir", logs.path(), "--json", "aracMuayeneSorgula", "34ABC123"});
    QCOMPARE(warned.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(warned.out.toUtf8()).object();
    QCOMPARE(object.value(QStringLiteral("ok")), QJsonValue(true));
    QCOMPARE(object.value(QStringLiteral("MuayeneGecerlilikTarihi")),
             QJsonValue(QStringLiteral("2021-01-25")));
    QVERIFY2(object.value(QStringLiteral("uyari"))
                 .toString()
                 .contains(QStringLiteral("response_aracMuayeneSorgula.xml")),
             qPrintable(warned.out));

    // Without --log-dir nothing can fail to be written, so the object has no uyari.
    const Run clean = run({"--url", server.url(), "--json", "aracMuayeneSorgula", "34ABC123"});
    QCOMPARE(clean.exitCode, 0);
    QVERIFY2(!QJsonDocument::fromJson(clean.out.toUtf8()).object().contains(QStringLiteral("uyari")),
             qPrintable(clean.out));
}

void KorvaCliTest::saysInItsJsonThatACutOffRequestMayHaveArrived()
{
    ScriptedHttpServer server;
    ScriptedHttpServer::Reply lost;
    // The first reply drops the connection after reading the request, without an answer.
    lost.closeWithoutAnswer = true;
    server.enqueue(lost);
    // Answers a resend of the cut request if one came. Only one request is recorded, which shows
    // the cut request was not sent again; the second run then gets this 404.
    server.enqueue(ScriptedHttpServer::status(404));
    const Run cut = run({"--url", server.url(), "--json", "aracMuayeneSorgula", "34ABC123"});
    QCOMPARE(cut.exitCode, 3);
    QJsonObject object = QJsonDocument::fromJson(cut.out.toUtf8()).object();
    QVERIFY2(object.value(QStringLiteral("hata"))
                 .toString()
                 .endsWith(QStringLiteral("; istek servise ulaşmış olabilir")),
             qPrintable(cut.out));
    QCOMPARE(object.value(QStringLiteral("istekUlasmisOlabilir")), QJsonValue(true));
    QCOMPARE(server.requests().size(), 1);

    const Run missing = run({"--url", server.url(), "--json", "aracMuayeneSorgula", "34ABC123"});
    QCOMPARE(missing.exitCode, 3);
    object = QJsonDocument::fromJson(missing.out.toUtf8()).object();
    // A 404 is an answer, so the request certainly arrived and the flag is absent.
    QVERIFY(!object.contains(QStringLiteral("istekUlasmisOlabilir")));
}

void KorvaCliTest::printsItsVersion()
{
    const Run result = run({QStringLiteral("--version")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("korva-cli " KORVA_VERSION "\n"));
}

void KorvaCliTest::placesTheSampleTripFileBesideTheProgram()
{
    QFile copy(QStringLiteral(KORVA_BIN_DIR "/ornek-bildirim.json"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy beside the program must match the source sample byte for byte.
    QCOMPARE(copy.readAll(), sampleTrip());
}

// The trip file's load keys are the field table's names: a value under each key reaches the
// field's own element of the request, in the request's format.
void KorvaCliTest::readsEveryFieldOfALoadUnderItsKeyOntoItsWireElement()
{
    // One load with a distinct value for every field of YukAlanlari, written under each field's
    // key in the JSON. `expected` gets the same values through each field's setter, and wireText
    // of `expected` then gives the text each element must carry.
    QJsonObject load;
    uKorva::WS::TYuk expected;
    int dates = 0;
    int times = 0;
    for (int alan = 0; alan < YukAlanlari::Count; ++alan) {
        const QString key = YukAlanlari::adi(alan);
        QJsonValue written;
        QVariant value;
        switch (YukAlanlari::Alanlar[alan].kind) {
        case YukAlanlari::Kind::Text:
            // The key is part of the value, so a value placed on another field's element would not
            // match.
            value = QStringLiteral("D-") + key;
            written = value.toString();
            break;
        case YukAlanlari::Kind::Date:
            // dates++ runs after its value is used, so the first date field gets 2021-03-04 and
            // the second 2021-03-06.
            value = QDate(2021, 3, 4 + 2 * dates++);
            written = value.toDate().toString(Qt::ISODate);
            break;
        case YukAlanlari::Kind::Time:
            // The first time field gets 07:08 and the second 19:08 (7 + 12 * 1).
            value = QTime(7 + 12 * times++, 8);
            written = value.toTime().toString(QStringLiteral("HH:mm"));
            break;
        case YukAlanlari::Kind::Real:
            written = 3.25;
            value = 3.25;
            break;
        case YukAlanlari::Kind::Amount:
            written = QStringLiteral("42.5");
            // The JSON carries the amount as the string "42.5"; `expected` holds the Amount parsed
            // from the same wire text.
            value = QVariant::fromValue(*Amount::fromWire(QStringLiteral("42.5")));
            break;
        }
        load.insert(key, written);
        YukAlanlari::Alanlar[alan].set(expected, value);
    }
    // At least two date and two time fields, so two fields swapped with each other would show up.
    QVERIFY(dates > 1 && times > 1);
    QJsonObject trip = QJsonDocument::fromJson(sampleTrip()).object();
    // The sample's loads are replaced by this single load; the rest of the trip stays as in the
    // sample.
    trip.insert(QStringLiteral("Yukler"), QJsonArray{load});
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bildirim.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(trip).toJson());
    file.close();

    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(response("yeniYukKaydiBildir", "<sonucKodu>0</sonucKodu>")));
    const Run result = run({"--url", server.url(), "yeniYukKaydiBildir", file.fileName()});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(server.requests().size(), 1);
    const QString body = QString::fromUtf8(server.requests().first().body);
    for (int alan = 0; alan < YukAlanlari::Count; ++alan) {
        QString element = YukAlanlari::adi(alan);
        // The element is the key with its first letter in lower case, for example YukMiktari
        // becomes yukMiktari, as in the sample request checked earlier.
        element[0] = element[0].toLower();
        const QString sent =
            QStringLiteral("<%1>%2</%1>").arg(element, YukAlanlari::wireText(alan, expected));
        QVERIFY2(body.contains(sent), qPrintable(sent));
    }
}

namespace {

const QString SampleTrip = QStringLiteral(KORVA_TEST_DATA_DIR "/../../tools/korva-cli/ornek-bildirim.json");

QStringList demoAccount(const SimulatorFixture &sim)
{
    return {"--url",      sim.url(),
            "--user",     SimulatorFixture::DemoUser,
            "--password", SimulatorFixture::DemoPassword};
}

QString cliUser()
{
    // Falls back to LOGNAME when USER is unset; with neither, the expected user is just "
    // (korva-cli)".
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user + QStringLiteral(" (korva-cli)");
}

} // namespace

void KorvaCliTest::recordsItsSendsAndCancellationsInTheDatabaseGiven()
{
    RecordFile file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    const Run sent =
        run(demoAccount(sim) + QStringList{"--db", file.path(), "yeniYukKaydiBildir", SampleTrip});
    QCOMPARE(sent.exitCode, 0);
    QCOMPARE(sent.err, QString());
    QCOMPARE(sim.notifications().size(), 1);
    // The simulator's reference number for the send; the load row must carry the same number.
    const qint64 referansNo = sim.notifications().first().referenceNumber;

    const QList<QVariantHash> sends = file.rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI"));
    QCOMPARE(sends.size(), 1);
    QCOMPARE(sends.first().value(QStringLiteral("DURUM")).toString(), QStringLiteral("GÖNDERİLDİ"));
    QCOMPARE(sends.first().value(QStringLiteral("KULLANICI")).toString(), cliUser());
    QCOMPARE(sends.first().value(QStringLiteral("BILGISAYAR")).toString(), QSysInfo::machineHostName());
    QCOMPARE(sends.first().value(QStringLiteral("ADRES")).toString(), sim.url());
    QCOMPARE(sends.first().value(QStringLiteral("FIRMA_SEFER_NO")).toString(),
             QStringLiteral("SEFER-2020-001"));
    // The stored request has its password masked with asterisks, not kept in clear.
    QVERIFY(!sends.first()
                 .value(QStringLiteral("ISTEK_XML"))
                 .toString()
                 .contains(SimulatorFixture::DemoPassword));
    QVERIFY(sends.first().value(QStringLiteral("ISTEK_XML")).toString().contains(QStringLiteral("********")));
    QList<QVariantHash> loads = file.rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI_YUK"));
    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads.first().value(QStringLiteral("REFERANS_NO")).toLongLong(), referansNo);
    QCOMPARE(loads.first().value(QStringLiteral("GONDEREN_UNVAN")).toString(),
             QStringLiteral("Örnek Tekstil Sanayi A.Ş."));
    // The record stores the date as ISO text, the time with seconds, and the amounts as numbers.
    QCOMPARE(loads.first().value(QStringLiteral("YUKLEME_TARIHI")).toString(), QStringLiteral("2020-01-05"));
    QCOMPARE(loads.first().value(QStringLiteral("YUKLEME_SAATI")).toString(), QStringLiteral("09:05:00"));
    QCOMPARE(loads.first().value(QStringLiteral("YUK_MIKTARI")).toDouble(), 12.5);
    QCOMPARE(loads.first().value(QStringLiteral("TASIMA_BEDELI")).toDouble(), 1500.0);

    // Cancels by reference number with cancellation type code 2; the cancellation is written onto
    // the existing load row.
    const Run cancelled = run(demoAccount(sim) + QStringList{"--db", file.path(), "yukBildirimiIptalEt",
                                                             QString::number(referansNo), "2"});
    QCOMPARE(cancelled.exitCode, 0);
    loads = file.rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI_YUK"));
    QVERIFY(!loads.first().value(QStringLiteral("IPTAL_ZAMANI")).toString().isEmpty());
    QCOMPARE(loads.first().value(QStringLiteral("IPTAL_TUR_KODU")).toString(), QStringLiteral("2"));
    QCOMPARE(loads.first().value(QStringLiteral("IPTAL_EDEN")).toString(), cliUser());

    // The queries write nothing, with or without a database.
    QCOMPARE(run(demoAccount(sim) +
                 QStringList{"--db", file.path(), "yukBildirimiListesi", "34ABC123", "2020-01-05"})
                 .exitCode,
             0);
    // After the query, BILDIRIM_KAYDI still holds one row: only sends and cancellations are
    // recorded.
    QCOMPARE(file.rows(QStringLiteral("SELECT ID FROM BILDIRIM_KAYDI")).size(), 1);
}

// Scripts sent beside the program share its record without naming the database.
void KorvaCliTest::recordsIntoTheProgramsStoredDatabaseWithoutDb()
{
    RecordFile file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    QTemporaryDir settings;
    // The stored connection settings name this file as the database.
    SettingsStore::setLocation(settings.path());
    QVERIFY(SettingsStore::writeConnectionSettings({AccessKind, {}, {}, {}, file.path()}));
    // Passing XDG_CONFIG_HOME in `environment` replaces the m_settings folder that run() sets, so
    // the program reads the settings written just above.
    const Run sent = run(demoAccount(sim) + QStringList{"yeniYukKaydiBildir", SampleTrip},
                         {{QStringLiteral("XDG_CONFIG_HOME"), settings.path()}});
    QCOMPARE(sent.exitCode, 0);
    QCOMPARE(sent.err, QString());
    const QList<QVariantHash> sends = file.rows(QStringLiteral("SELECT DURUM FROM BILDIRIM_KAYDI"));
    QCOMPARE(sends.size(), 1);
    QCOMPARE(sends.first().value(QStringLiteral("DURUM")).toString(), QStringLiteral("GÖNDERİLDİ"));
}

void KorvaCliTest::aRecordItCannotKeepIsAWarningAndTheSendGoesOn()
{
    RecordFile file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    // An older database without the record: the send goes out, and the warning says how to add it.
    QVERIFY(file.exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI_YUK")));
    QVERIFY(file.exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI")));
    Run sent =
        run(demoAccount(sim) + QStringList{"--db", file.path(), "--json", "yeniYukKaydiBildir", SampleTrip});
    QCOMPARE(sent.exitCode, 0);
    QVERIFY2(sent.err.contains(QStringLiteral("korva-db upgrade")), qPrintable(sent.err));
    QCOMPARE(QJsonDocument::fromJson(sent.out.toUtf8()).object().value(QStringLiteral("ok")),
             QJsonValue(true));
    QCOMPARE(sim.notifications().size(), 1);

    // A record that refuses its rows: the same.
    RecordFile refusing;
    QVERIFY2(refusing.isValid(), qPrintable(refusing.errorText()));
    // The trigger aborts every insert into BILDIRIM_KAYDI with the message 'disk dolu', and the
    // warning must pass that message on.
    QVERIFY(refusing.exec(QStringLiteral("CREATE TRIGGER KAYIT_DOLU BEFORE INSERT ON BILDIRIM_KAYDI BEGIN "
                                         "SELECT RAISE(ABORT, 'disk dolu'); END")));
    sent = run(demoAccount(sim) + QStringList{"--db", refusing.path(), "yeniYukKaydiBildir", SampleTrip});
    QCOMPARE(sent.exitCode, 0);
    QVERIFY2(sent.err.contains(QStringLiteral("korva-cli: uyarı: Bildirim kaydı yazılamadı")),
             qPrintable(sent.err));
    QVERIFY2(sent.err.contains(QStringLiteral("disk dolu")), qPrintable(sent.err));
    QVERIFY(sent.out.contains(QStringLiteral("KorvaBildirimReferansNo=")));
    // Two, because both sends went to the same simulator, and the refused record did not stop the
    // second.
    QCOMPARE(sim.notifications().size(), 2);
}

void KorvaCliTest::refusesToSendWhenTheDatabaseGivenDoesNotOpen()
{
    ScriptedHttpServer server;
    QTemporaryDir dir;
    QFile notADatabase(dir.filePath(QStringLiteral("metin.db")));
    QVERIFY(notADatabase.open(QIODevice::WriteOnly));
    // 4096 bytes of text, which SQLite cannot open as a database.
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();
    // A missing path and a non-database file both give status 5 with a "--db: " prefix.
    for (const QString &path : {dir.filePath(QStringLiteral("yok.db")), notADatabase.fileName()}) {
        const Run refused = run({"--url", server.url(), "--db", path, "yeniYukKaydiBildir", SampleTrip});
        QCOMPARE(refused.exitCode, 5);
        QVERIFY2(refused.err.startsWith(QStringLiteral("--db: ")), qPrintable(refused.err));
    }
    // No request was sent for either path: the database is checked before sending.
    QCOMPARE(server.requests().size(), 0);
    // The missing database is not created by the attempt to open it.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("yok.db"))));
}

// The process dies while the service holds the request and has not answered: the row written
// before the request left stays "GÖNDERİLİYOR" until the next start on this computer, which
// cannot know the outcome and says so.
void KorvaCliTest::aRunKilledBetweenRequestAndReplyLeavesAnUnknownSendForTheNextStart()
{
    RecordFile file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    ScriptedHttpServer server;
    // The server takes the request and never replies, so the program stays between request and
    // reply until it is killed.
    server.setNeverAnswer(true);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORVA_BIN_DIR "/korva-cli"),
                  {"--url", server.url(), "--db", file.path(), "yeniYukKaydiBildir", SampleTrip});
    QVERIFY(process.waitForStarted(10000));
    // QTRY runs the event loop, so the server in this thread can receive the request; up to 30
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 30000);
    QCOMPARE(
        file.rows(QStringLiteral("SELECT DURUM FROM BILDIRIM_KAYDI")).value(0).value(QStringLiteral("DURUM")),
        QVariant(QStringLiteral("GÖNDERİLİYOR")));
    process.kill();
    QVERIFY(process.waitForFinished(10000));
    // Kill gives a crash exit, so the program had no chance to update its row.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    const QString connection = QStringLiteral("sonraki-acilis");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file.path());
        QVERIFY(db.open());
        // A BildirimKaydi built over this connection, as at the next start on this computer,
        // reports the record on and marks the one row left in progress.
        const BildirimKaydi nextStart(connection, QStringLiteral("Sonraki Açılış"));
        QVERIFY(nextStart.isOn());
        QCOMPARE(nextStart.leftoversMarked(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    const QList<QVariantHash> sends = file.rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI"));
    // The leftover becomes "SONUCU BİLİNMİYOR", its stored request is cleared, and its load row is
    // kept.
    QCOMPARE(sends.first().value(QStringLiteral("DURUM")).toString(), QStringLiteral("SONUCU BİLİNMİYOR"));
    QVERIFY(sends.first().value(QStringLiteral("ISTEK_XML")).isNull());
    QCOMPARE(file.rows(QStringLiteral("SELECT ID FROM BILDIRIM_KAYDI_YUK")).size(), 1);
}

QTEST_MAIN(KorvaCliTest)
#include "tst_korvacli.moc"
