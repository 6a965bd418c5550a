// The record of notifications sent on a PostgreSQL server of the test's own, with the program's
// connection on it: the writer through real sends to the substitute service (the rows as sent,
// a send cut after its request left, a cancellation), the question before a trip sent again,
// the pickers' history, the reconciliation of an unknown outcome; and five dock computers, each
// a process with the real writer, recording 200 sends at once, on PostgreSQL and on one shared
// SQLite file.

#include "AcceptedLoad.h"
#include "BildirimKaydi.h"
#include "ConnectProxy.h"
#include "Database.h"
#include "DatabaseKinds.h"
#include "KorvaApplication.h"
#include "MukerrerGonderim.h"
#include "NotificationEvents.h"
#include "PostgresServer.h"
#include "SecimGecmisi.h"
#include "SettingsStore.h"
#include "SimulatorFixture.h"
#include "TestDatabase.h"
#include "Uzlastirma.h"
#include "uKorva_WS.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

namespace WS = uKorva::WS;

namespace {

const QString Plate = QStringLiteral("34ABC123");
const QString User = QStringLiteral("Rıhtım Operatörü");

// Every load in this test comes from acceptedLoad with the given waybill and loading time. The
// values the record's rows are later checked against, such as the amounts 1250.5 and 1500.25 and
// the sender and receiver tax numbers, come from there and are not set in this file.
WS::TYuk load(const QString &waybill, const QDateTime &loaded)
{
    return acceptedLoad(waybill, loaded);
}

// Builds a trip on the fixed plate with a fixed driver ID and carriage type code. It carries the
// given loads in the given order, and that order is what the record's SIRA column numbers 1, 2,
// ... as the first test checks.
WS::TYukBilgisi trip(const QList<WS::TYuk> &loads, const QString &seferNo)
{
    WS::TYukBilgisi bilgi;
    bilgi.Plaka1 = Plate;
    bilgi.Sofor1TCNo = QStringLiteral("34567891238");
    bilgi.TasimaTuruKodu = QStringLiteral("2");
    bilgi.FirmaSeferNo = seferNo;
    bilgi.Yukler = loads;
    return bilgi;
}

// Ten minutes (600 s) before now, so a load's date and time lie in the recent past. Callers
// subtract more seconds to give the loads of one trip distinct, earlier times.
QDateTime loadedNow()
{
    return QDateTime::currentDateTime().addSecs(-600);
}

using Row = QHash<QString, QVariant>;

// Runs sql and returns each result row as a field-name to value map, so checks can read columns by
// name. On a failed query it warns with the driver's text and returns an empty list, which makes a
// following size check fail instead of indexing into nothing.
QList<Row> rows(const QSqlDatabase &db, const QString &sql)
{
    QList<Row> result;
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return result;
    }
    while (query.next()) {
        Row row;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), query.value(i));
        result.append(row);
    }
    return result;
}

// Returns the first column of the first row. When the query fails or yields no row, it warns and
// returns an invalid QVariant, which reads as 0 or an empty string, so a count check then fails on
// the number.
QVariant scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return {};
    }
    return query.value(0);
}

// ---- one dock computer of the five, run as a child process of this test -------------------

const char *const ClientVariable = "KORVA_RECORD_CLIENT";

// The child: opens the program's connection as the settings in its environment say, starts the
// record's writer, says "ready", waits for "go" on its input and records its sends through the
// notification moments, printing the ID each send was given. Returns non-zero on any failure.
int recordAsClient()
{
    // Client number 1 to 5, set per child by recordAtOnce. It goes into the writer's user name,
    // the plate, the trip numbers, the waybills and the reference numbers, so each client's rows
    // can be told apart; qEnvironmentVariableIntValue gives 0 if the variable is unset or not a
    // number.
    const int client = qEnvironmentVariableIntValue(ClientVariable);
    const int sends = qEnvironmentVariableIntValue("KORVA_RECORD_SENDS");
    // Rebuilt in the field order kind, server, user, password, data, which is the order
    // recordAtOnce exported them in.
    const ConnectionSettings settings{
        qEnvironmentVariable("KORVA_RECORD_KIND"), qEnvironmentVariable("KORVA_RECORD_SERVER"),
        qEnvironmentVariable("KORVA_RECORD_USER"), qEnvironmentVariable("KORVA_RECORD_PASSWORD"),
        qEnvironmentVariable("KORVA_RECORD_DATA")};
    QTextStream out(stdout);
    QTextStream err(stderr);
    QSqlDatabase db = Database::connection();
    QString error;
    // Exit codes tell the parent where a client stopped: 2 when the connection did not open, 3
    // when the writer did not start, 4 when no "go" came, 1 when any write failed, and 0 only when
    // every send was recorded without a failure signal.
    if (!Database::openDatabase(db, settings, &error)) {
        err << "open: " << error << Qt::endl;
        return 2;
    }
    int failures = 0;
    {
        // The braces scope the writer so it is destroyed before db.close(), since it works on the
        // connection opened just above under ConnectionName. The user name "Rıhtım N" is what
        // checkEveryClientsSends counts each client's rows by.
        BildirimKaydi writer(ConnectionName, QStringLiteral("Rıhtım %1").arg(client));
        // Start-up counts as good only when the writer is on and left no start text, the same rule
        // openProgramDatabase checks.
        if (!writer.isOn() || !writer.startText().isEmpty()) {
            err << "writer: " << writer.startText() << Qt::endl;
            return 3;
        }
        // Each write failure goes to stderr and is counted. The parent treats any stderr output,
        // as well as a non-zero exit, as a failed client.
        QObject::connect(&writer, &BildirimKaydi::writeFailed, &writer,
                         [&err, &failures](const QString &text) {
                             err << text << Qt::endl;
                             ++failures;
                         });
        // "ready" is the first line the parent reads. The parent writes "go" only after every
        // child has said it, so all writers are past start-up before any of them records a send.
        out << "ready" << Qt::endl;
        QTextStream in(stdin);
        if (in.readLine() != QLatin1String("go"))
            return 4;
        NotificationEvents &events = NotificationEvents::instance();
        // Each send carries two loads. For example, client 3 sends trip "3-17" on plate "34 KRV
        // 103".
        for (int send = 1; send <= sends; ++send) {
            WS::TYukBilgisi bilgi;
            bilgi.Plaka1 = QStringLiteral("34 KRV %1").arg(100 + client);
            bilgi.FirmaSeferNo = QStringLiteral("%1-%2").arg(client).arg(send);
            WS::TYukKaydiSonuc result;
            for (int n = 1; n <= 2; ++n) {
                // Waybills look like "I3-17-1" for client 3, send 17, load 1. The join in
                // checkEveryClientsSends relies on this shape: "3-17" followed by "-" equals
                // SUBSTR("I3-17-1", 2, 5).
                WS::TYuk yuk = load(QStringLiteral("I%1-%2-%3").arg(client).arg(send).arg(n), loadedNow());
                bilgi.Yukler.append(yuk);
                // The fabricated result accepts each load with code 0. Its last value is
                // client*1000000 + send*10 + n, for example 3000172 for client 3, send 17, load 2,
                // which is positive and distinct across clients for up to 200 sends of two loads.
                result.YukSonuclari.append(WS::TYukSonuc{n, 0, QStringLiteral("BELGE EKLENMİŞTİR"),
                                                         qint64(client) * 1000000 + send * 10 + n});
            }
            // The writer is driven here by the two notification moments alone, with no request to
            // any service. lastSendId is read between them, so the ID must already be given at
            // tripAboutToBeSent; the parent rejects an ID of 0.
            emit events.tripAboutToBeSent(bilgi);
            const qint64 id = writer.lastSendId();
            // The result comes with empty log files and a fixed request and reply text. After
            // this, checkEveryClientsSends expects the send to be GÖNDERİLDİ and its loads to
            // carry reference numbers above zero.
            emit events.tripResultReceived(
                bilgi, result, ExchangeLogFiles{},
                ServiceExchange{QStringLiteral("<istek/>"), QStringLiteral("<yanit/>")});
            // One ID per line on stdout. The parent reads every non-empty line after "ready" as an
            // ID.
            out << id << Qt::endl;
        }
    }
    db.close();
    return failures == 0 ? 0 : 1;
}

} // namespace

// The PostgreSQL server lives for the whole run, while the substitute service is made anew for
// each test. Each test opens its own database, kayit1, kayit2, ... on the shared server.
class RecordPostgresTest : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase and released only in cleanupTestCase, so all tests share one server
    // process.
    std::unique_ptr<PostgresServer> m_server;
    // Made in init and reset in cleanup, so each test talks to a new substitute service.
    std::unique_ptr<SimulatorFixture> m_sim;
    // Started by openProgramDatabase; cleanup resets it before the program's connection is closed.
    std::unique_ptr<BildirimKaydi> m_writer;
    QSqlDatabase m_db;
    // Counts the databases made so far, so each test and each data row gets a database name no
    // earlier one used.
    int m_databases = 0;

    // The program's connection on a new database of the program (no rows but the schema) on the
    // server, with the record's writer started on it as the sign-in starts it.
    void openProgramDatabase()
    {
        const QString name = QStringLiteral("kayit%1").arg(++m_databases);
        QVERIFY2(m_server->createKorvaDatabase(name, {}), qPrintable(m_server->errorText()));
        m_db = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(m_db, m_server->settings(name), &error), qPrintable(error));
        // Confirms the program's connection really runs on the PostgreSQL driver, so these tests
        // exercise the server and not another database kind.
        QCOMPARE(m_db.driverName(), QStringLiteral("QPSQL"));
        // Built after the connection is open, with the fixed user name. It must come up on and
        // leave an empty start text, which are the same two conditions the child process checks.
        m_writer = std::make_unique<BildirimKaydi>(ConnectionName, User);
        QVERIFY2(m_writer->isOn(), qPrintable(m_writer->startText()));
        QCOMPARE(m_writer->startText(), QString());
    }

    // Five dock computers record sends each at once on settings' database through the real writer,
    // each a process of its own; returns the IDs they were given.
    QList<qint64> recordAtOnce(const ConnectionSettings &settings, int clients, int sends)
    {
        // Each QProcess is held in a unique_ptr, so a child still running when this function
        // returns is killed by the QProcess destructor.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int client = 1; client <= clients; ++client) {
            // Each child gets the test's own environment plus the variables recordAsClient reads.
            // Setting ClientVariable is what makes main take the child path.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(ClientVariable), QString::number(client));
            environment.insert(QStringLiteral("KORVA_RECORD_SENDS"), QString::number(sends));
            environment.insert(QStringLiteral("KORVA_RECORD_KIND"), settings.kind);
            environment.insert(QStringLiteral("KORVA_RECORD_SERVER"), settings.server);
            environment.insert(QStringLiteral("KORVA_RECORD_USER"), settings.user);
            environment.insert(QStringLiteral("KORVA_RECORD_PASSWORD"), settings.password);
            environment.insert(QStringLiteral("KORVA_RECORD_DATA"), settings.data);
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environment);
            // The child is this same test binary, started without arguments.
            process->start(QCoreApplication::applicationFilePath(), {});
            processes.push_back(std::move(process));
        }
        // Every writer started (and past its start-up) before any of them sends.
        for (auto &process : processes) {
            // Waits in one-second steps until a whole line is there or the child has exited. A
            // child that did not say "ready" only produces a warning with its stderr; the later
            // count checks then fail on its missing IDs.
            while (!process->canReadLine() && process->state() != QProcess::NotRunning)
                process->waitForReadyRead(1000);
            const QString first = QString::fromUtf8(process->readLine()).trimmed();
            if (first != QLatin1String("ready"))
                qWarning("client: %s %s", qPrintable(first), process->readAllStandardError().constData());
        }
        for (auto &process : processes) {
            // Writes "go" only once every child has been waited for; closing the write channel
            // then ends each child's input after that line.
            process->write("go\n");
            process->closeWriteChannel();
        }
        QList<qint64> ids;
        for (auto &process : processes) {
            // Allows each child up to 240 s. A timeout or a failed exit only warns here; the
            // missing or extra IDs show up in checkEveryClientsSends.
            if (!process->waitForFinished(240000))
                qWarning("a client did not finish");
            const QByteArray errors = process->readAllStandardError();
            // Any stderr output counts as a failure, because the child writes there only when
            // something goes wrong.
            if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0 ||
                !errors.isEmpty())
                qWarning("client failed (%d): %s", process->exitCode(), errors.constData());
            // The "ready" line was already read, so every remaining stdout line is an ID. Empty
            // pieces from splitting on the final newline are skipped.
            for (const QByteArray &line : process->readAllStandardOutput().split('\n'))
                if (!line.trimmed().isEmpty())
                    ids << line.trimmed().toLongLong();
        }
        return ids;
    }

    // Checks the record after all clients finish. With 5 clients and 200 sends each, it expects
    // 1000 distinct IDs, 1000 GÖNDERİLDİ rows, 2000 load rows with a reference number above zero,
    // and 200 rows for each client's user.
    void checkEveryClientsSends(const QSqlDatabase &db, const QList<qint64> &ids, int clients, int sends)
    {
        QCOMPARE(ids.size(), clients * sends); // no send left unrecorded
        QVERIFY(!ids.contains(0));
        // A set as large as the list means no two processes were given the same ID on the shared
        // database.
        QCOMPARE(QSet<qint64>(ids.begin(), ids.end()).size(), clients * sends); // no ID given twice
        QCOMPARE(scalar(db, QStringLiteral(R"(SELECT COUNT(*) FROM "BILDIRIM_KAYDI")")).toInt(),
                 clients * sends);
        QCOMPARE(scalar(db, QStringLiteral(
                                R"(SELECT COUNT(*) FROM "BILDIRIM_KAYDI" WHERE "DURUM" = 'GÖNDERİLDİ')"))
                     .toInt(),
                 clients * sends);
        QCOMPARE(
            scalar(db, QStringLiteral(R"(SELECT COUNT(*) FROM "BILDIRIM_KAYDI_YUK" WHERE "REFERANS_NO" > 0)"))
                .toInt(),
            clients * sends * 2);
        for (int client = 1; client <= clients; ++client)
            QCOMPARE(
                scalar(db, QStringLiteral(R"(SELECT COUNT(*) FROM "BILDIRIM_KAYDI" WHERE "KULLANICI" = '%1')")
                               .arg(QStringLiteral("Rıhtım %1").arg(client)))
                    .toInt(),
                sends);
        // Each load sits under its own send: the waybill the send lists.
        QCOMPARE(scalar(db, QStringLiteral(
                                R"(SELECT COUNT(*) FROM "BILDIRIM_KAYDI_YUK" Y JOIN "BILDIRIM_KAYDI" K )"
                                R"(ON K."ID" = Y."BILDIRIM_KAYDI_ID" WHERE K."FIRMA_YUK_NO" LIKE )"
                                R"('%' || Y."FIRMA_YUK_NO" || '%' AND K."FIRMA_SEFER_NO" || '-' = )"
                                R"(SUBSTR(Y."FIRMA_YUK_NO", 2, LENGTH(K."FIRMA_SEFER_NO") + 1))"))
                     .toInt(),
                 clients * sends * 2);
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes QtTest skip every test, since none can run without
        // the server.
        m_server = std::make_unique<PostgresServer>();
        QVERIFY2(m_server->isValid(), qPrintable(m_server->errorText()));
    }

    void init()
    {
        // Service-layer globals are reset before each test: XML logging off and no proxy.
        // applyToServiceLayer then points the service layer at this test's simulator; the cut-send
        // test later replaces WS::URL with the relay's address.
        WS::XMLLog = false;
        WS::Proxy.clear();
        m_sim = std::make_unique<SimulatorFixture>();
        QVERIFY2(m_sim->isValid(), qPrintable(m_sim->errorText()));
        m_sim->applyToServiceLayer();
    }

    void cleanup()
    {
        // Order matters: the writer goes first, then this member's handle, then the program's
        // connection is closed, and the simulator goes last. This way the writer never outlives
        // the connection it writes to.
        m_writer.reset();
        m_db = QSqlDatabase();
        Database::connection().close();
        m_sim.reset();
    }

    void cleanupTestCase() { m_server.reset(); }

    void sendsAreRecordedAsSentAndACancellationMarksItsLoad()
    {
        openProgramDatabase();
        // Formatted the same way as the record's time columns, ISO with milliseconds, so the
        // string comparisons below order them by time.
        const QString before =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        const WS::TYukBilgisi bilgi = trip({load(QStringLiteral("İRS-1"), loadedNow().addSecs(-60)),
                                            load(QStringLiteral("İRS-2"), loadedNow())},
                                           QStringLiteral("SEFER-7"));
        WS::TYukKaydiSonuc result;
        // A real send through the service layer to the simulator. The test never calls the writer,
        // yet a row must appear.
        QVERIFY2(WS::YeniYukKaydiBildir(bilgi, result), qPrintable(WS::LastError));

        const QList<Row> sends = rows(m_db, QStringLiteral(R"(SELECT * FROM "BILDIRIM_KAYDI")"));
        QCOMPARE(sends.size(), 1);
        const Row &kayit = sends.first();
        // The row's ID is the one the writer reports as its last send.
        QCOMPARE(kayit.value("ID").toLongLong(), m_writer->lastSendId());
        QCOMPARE(kayit.value("DURUM").toString(), QStringLiteral("GÖNDERİLDİ"));
        QCOMPARE(kayit.value("KULLANICI").toString(), User);
        // BILGISAYAR holds the host name, which Uzlastirma::bekleyenler later filters pending
        // sends by.
        QCOMPARE(kayit.value("BILGISAYAR").toString(), QSysInfo::machineHostName());
        QCOMPARE(kayit.value("ADRES").toString(), m_sim->url());
        QCOMPARE(kayit.value("PLAKA1").toString(), Plate);
        QCOMPARE(kayit.value("FIRMA_SEFER_NO").toString(), QStringLiteral("SEFER-7"));
        QCOMPARE(kayit.value("FIRMA_YUK_NO").toString(), QStringLiteral("İRS-1, İRS-2"));
        QVERIFY(kayit.value("BASLAMA_ZAMANI").toString() >= before);
        QVERIFY(kayit.value("BITIS_ZAMANI").toString() >= kayit.value("BASLAMA_ZAMANI").toString());
        // HATA stays null after a successful send.
        QVERIFY(kayit.value("HATA").isNull());
        QVERIFY(kayit.value("ISTEK_XML")
                    .toString()
                    .contains(QStringLiteral("<firmaSeferNo>SEFER-7</firmaSeferNo>")));
        // The stored request must not contain the simulator's demo password.
        QVERIFY(!kayit.value("ISTEK_XML").toString().contains(SimulatorFixture::DemoPassword));
        QVERIFY(kayit.value("YANIT_XML").toString().contains(QStringLiteral("yeniYukKaydiBildirResponse")));

        const QList<Row> yukler =
            rows(m_db, QStringLiteral(R"(SELECT * FROM "BILDIRIM_KAYDI_YUK" ORDER BY "SIRA")"));
        QCOMPARE(yukler.size(), 2);
        for (qsizetype i = 0; i < yukler.size(); ++i) {
            const Row &yuk = yukler[i];
            const WS::TYuk &sent = bilgi.Yukler[i];
            // Both load rows point at the one send, with SIRA counting from 1 in the order the
            // trip listed them.
            QCOMPARE(yuk.value("BILDIRIM_KAYDI_ID"), kayit.value("ID"));
            QCOMPARE(yuk.value("SIRA").toInt(), int(i + 1));
            QCOMPARE(yuk.value("FIRMA_YUK_NO").toString(), sent.FirmaYukNo);
            QCOMPARE(yuk.value("GONDEREN_UNVAN").toString(), sent.GonderenUnvan);
            QCOMPARE(yuk.value("YUKLEME_ILCE_MERNIS_KODU").toString(), sent.YuklemeIlceMernisKodu);
            QCOMPARE(yuk.value("YUKLEME_TARIHI").toString(),
                     sent.YuklemeTarihi.toString(QStringLiteral("yyyy-MM-dd")));
            QCOMPARE(yuk.value("YUKLEME_SAATI").toString(),
                     sent.YuklemeSaati.toString(QStringLiteral("HH:mm:ss")));
            QCOMPARE(yuk.value("YUK_MIKTARI").toDouble(), 1250.5);
            QCOMPARE(yuk.value("TASIMA_BEDELI").toDouble(), 1500.25);
            QCOMPARE(yuk.value("SONUC_KODU").toInt(), 0);
            const qint64 referansNo = yuk.value("REFERANS_NO").toLongLong();
            // Each row holds the reference number the service returned for that load, and the
            // simulator holds a notification under it.
            QCOMPARE(referansNo, result.YukSonuclari[i].KorvaBildirimReferansNo);
            QVERIFY(m_sim->notification(referansNo));
            QVERIFY(yuk.value("IPTAL_ZAMANI").isNull());
        }

        // The second load cancelled at the service: its row carries the cancellation.
        const qint64 cancelled = yukler[1].value("REFERANS_NO").toLongLong();
        // Cancels the second load at the service with cancellation type "2". Only that load's row
        // gets a time, the type and the cancelling user; the first row stays untouched.
        QVERIFY2(WS::YukBildirimiIptalEt(cancelled, QStringLiteral("2")), qPrintable(WS::LastError));
        const QList<Row> after =
            rows(m_db, QStringLiteral(R"(SELECT * FROM "BILDIRIM_KAYDI_YUK" ORDER BY "SIRA")"));
        QVERIFY(after[0].value("IPTAL_ZAMANI").isNull());
        QVERIFY(after[1].value("IPTAL_ZAMANI").toString() >= before);
        QCOMPARE(after[1].value("IPTAL_TUR_KODU").toString(), QStringLiteral("2"));
        QCOMPARE(after[1].value("IPTAL_EDEN").toString(), User);

        // The question before a send: the accepted load is found by its waybill or the trip's
        // number, the cancelled one is not.
        const QDate today = QDate::currentDate();
        // A previous send is found by waybill alone, and it returns the load's reference number
        // and the send's start time.
        const auto byWaybill =
            MukerrerGonderim::oncekiBildirim(m_db, Plate, {QStringLiteral("İRS-1")}, QString(), today);
        QVERIFY(byWaybill);
        QCOMPARE(byWaybill->referansNo, yukler[0].value("REFERANS_NO").toLongLong());
        QCOMPARE(byWaybill->zaman,
                 QDateTime::fromString(kayit.value("BASLAMA_ZAMANI").toString(), Qt::ISODateWithMs));
        // Found again by the trip number with no waybills given.
        const auto byTrip =
            MukerrerGonderim::oncekiBildirim(m_db, Plate, {}, QStringLiteral("SEFER-7"), today);
        QVERIFY(byTrip);
        QCOMPARE(byTrip->referansNo, yukler[0].value("REFERANS_NO").toLongLong());
        // Nothing is found for the cancelled waybill, for another plate, or for a date three days
        // later, so plate, cancellation and date all limit the match.
        QVERIFY(!MukerrerGonderim::oncekiBildirim(m_db, Plate, {QStringLiteral("İRS-2")}, QString(), today));
        QVERIFY(!MukerrerGonderim::oncekiBildirim(m_db, QStringLiteral("06XYZ06"), {QStringLiteral("İRS-1")},
                                                  QString(), today));
        QVERIFY(!MukerrerGonderim::oncekiBildirim(m_db, Plate, {QStringLiteral("İRS-1")}, QString(),
                                                  today.addDays(3)));
    }

    void thePickersHistoryReadsTheRecord()
    {
        openProgramDatabase();
        // The second trip's single load differs from acceptedLoad's default in its sender tax
        // number and name.
        WS::TYuk other = load(QStringLiteral("İRS-3"), loadedNow());
        other.GonderenVergiNo = QStringLiteral("5555555555");
        other.GonderenUnvan = QStringLiteral("Kuzey Lojistik A.Ş.");
        WS::TYukKaydiSonuc result;
        QVERIFY2(WS::YeniYukKaydiBildir(trip({load(QStringLiteral("İRS-1"), loadedNow().addSecs(-120)),
                                              load(QStringLiteral("İRS-2"), loadedNow().addSecs(-60))},
                                             QStringLiteral("SEFER-1")),
                                        result),
                 qPrintable(WS::LastError));
        QVERIFY2(WS::YeniYukKaydiBildir(trip({other}, QStringLiteral("SEFER-2")), result),
                 qPrintable(WS::LastError));

        const QDateTime since = QDateTime::currentDateTime().addDays(-30);
        // Three loads were sent since the cutoff: two carry 1234567890 and one carries 5555555555.
        // The value on two loads comes first.
        QCOMPARE(SecimGecmisi::enCokSecilenler(m_db, QStringLiteral("GonderenVergiNo"), since),
                 QStringList({QStringLiteral("1234567890"), QStringLiteral("5555555555")}));
        // All three loads share one receiver, so only that receiver is listed once.
        QCOMPARE(SecimGecmisi::enCokSecilenler(m_db, QStringLiteral("AliciVergiNo"), since),
                 QStringList({QStringLiteral("9876543210")}));
        // A cutoff a minute in the future leaves no loads, so the list is empty.
        QCOMPARE(SecimGecmisi::enCokSecilenler(m_db, QStringLiteral("GonderenVergiNo"),
                                               QDateTime::currentDateTime().addSecs(60)),
                 QStringList());

        // The user's last load is the last load of the user's latest send.
        const std::optional<SecimGecmisi::KayitliYuk> last = SecimGecmisi::sonYuk(m_db, User);
        QVERIFY(last);
        QCOMPARE(last->alanlar.value(QStringLiteral("GonderenVergiNo")).toString(),
                 QStringLiteral("5555555555"));
        QCOMPARE(last->alanlar.value(QStringLiteral("GonderenUnvan")).toString(),
                 QStringLiteral("Kuzey Lojistik A.Ş."));
        QCOMPARE(last->alanlar.value(QStringLiteral("YukMiktari")).toDouble(), 1250.5);
        // A user with no sends has no last load.
        QVERIFY(!SecimGecmisi::sonYuk(m_db, QStringLiteral("Başka Kullanıcı")));
    }

    void aCutSendIsUnknownUntilTheServiceIsAsked()
    {
        openProgramDatabase();
        // The program talks to the service through a relay that loses the answers: the request
        // reaches the service, the reply never comes back.
        ConnectProxy relay;
        relay.relayTo(m_sim->port());
        relay.setLoseAnswers(true);
        // Swaps the simulator's port in its URL for the relay's port, so requests go through the
        // relay.
        WS::URL = m_sim->url().replace(QString::number(m_sim->port()), QString::number(relay.port()));
        const WS::TYukBilgisi bilgi = trip({load(QStringLiteral("İRS-1"), loadedNow().addSecs(-60)),
                                            load(QStringLiteral("İRS-2"), loadedNow())},
                                           QStringLiteral("SEFER-9"));
        WS::TYukKaydiSonuc lost;
        // The send fails, and the service layer flags that the request may have reached the
        // service. The writer has already given the send an ID above zero and left it SONUCU
        // BİLİNMİYOR, with both load rows lacking a reference number.
        QVERIFY(!WS::YeniYukKaydiBildir(bilgi, lost));
        QVERIFY(WS::LastErrorMayHaveReachedService);
        const qint64 id = m_writer->lastSendId();
        QVERIFY(id > 0);
        QCOMPARE(
            scalar(m_db, QStringLiteral(R"(SELECT "DURUM" FROM "BILDIRIM_KAYDI" WHERE "ID" = %1)").arg(id))
                .toString(),
            QStringLiteral("SONUCU BİLİNMİYOR"));
        QCOMPARE(scalar(m_db, QStringLiteral(
                                  R"(SELECT COUNT(*) FROM "BILDIRIM_KAYDI_YUK" WHERE "REFERANS_NO" IS NULL)"))
                     .toInt(),
                 2);
        // The simulator's own notifications, keyed by waybill, give the reference numbers the
        // service really assigned. Reconciliation must recover exactly these.
        QHash<QString, qint64> given; // by waybill
        for (const StoredNotification &n : m_sim->notifications())
            given.insert(n.fields.value(QStringLiteral("firmaYukNo")), n.referenceNumber);
        QCOMPARE(given.size(), 2);
        // Nobody asks the service about it while it is a guess: no question before sending again.
        QVERIFY(!MukerrerGonderim::oncekiBildirim(m_db, Plate, {QStringLiteral("İRS-1")}, QString(),
                                                  QDate::currentDate()));

        // The sign-in lists it; asking the service (the answers come through again) settles it.
        relay.setLoseAnswers(false);
        // Pending sends are looked up by host name and user, and only this one is listed.
        const QList<Uzlastirma::Bekleyen> pending =
            Uzlastirma::bekleyenler(m_db, QSysInfo::machineHostName(), User);
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().id, id);
        QCOMPARE(pending.first().plaka, Plate);
        QCOMPARE(pending.first().seferNo, QStringLiteral("SEFER-9"));
        // Reconciliation asks the service and finds both loads, none missing. It fills in their
        // reference numbers and result codes and moves the send to GÖNDERİLDİ.
        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(m_db, id);
        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sonuc.bulunan, 2);
        QCOMPARE(sonuc.bulunamayan, 0);
        const QList<Row> yukler =
            rows(m_db, QStringLiteral(
                           R"(SELECT "FIRMA_YUK_NO", "REFERANS_NO", "SONUC_KODU" FROM "BILDIRIM_KAYDI_YUK" )"
                           R"(ORDER BY "SIRA")"));
        QCOMPARE(yukler.size(), 2);
        for (const Row &yuk : yukler) {
            QCOMPARE(yuk.value("REFERANS_NO").toLongLong(),
                     given.value(yuk.value("FIRMA_YUK_NO").toString()));
            QCOMPARE(yuk.value("SONUC_KODU").toInt(), 0);
        }
        QCOMPARE(
            scalar(m_db, QStringLiteral(R"(SELECT "DURUM" FROM "BILDIRIM_KAYDI" WHERE "ID" = %1)").arg(id))
                .toString(),
            QStringLiteral("GÖNDERİLDİ"));
        // Once settled, the send is no longer pending.
        QVERIFY(Uzlastirma::bekleyenler(m_db, QSysInfo::machineHostName(), User).isEmpty());
        // Now that the service is known to hold it, sending it again is asked about.
        QVERIFY(MukerrerGonderim::oncekiBildirim(m_db, Plate, {QStringLiteral("İRS-1")}, QString(),
                                                 QDate::currentDate()));
    }

    void fiveClientsRecordTheirSendsAtOnce_data()
    {
        // Each data row names the database kind the five clients record on.
        QTest::addColumn<QString>("kind");
        QTest::newRow("postgres") << "postgres";
        // One SQLite file shared by five writers: each waits for the others' write lock.
        QTest::newRow("shared sqlite file") << "sqlite";
    }

    void fiveClientsRecordTheirSendsAtOnce()
    {
        QFETCH(QString, kind);
        const int clients = 5;
        const int sends = 200;
        // Kept alive to the end of the function, so the SQLite file exists while the children
        // record and while the reader checks.
        std::unique_ptr<TestDatabase> file;
        ConnectionSettings settings;
        // PostgreSQL gets a new database on the test's server. SQLite gets a schema-only file,
        // with the kind taken from DatabaseKinds' check tool and only the data path filled in.
        if (kind == QLatin1String("postgres")) {
            const QString name = QStringLiteral("kayit%1").arg(++m_databases);
            QVERIFY2(m_server->createKorvaDatabase(name, {}), qPrintable(m_server->errorText()));
            settings = m_server->settings(name);
        } else {
            file = std::make_unique<TestDatabase>(TestDatabase::Content::SchemaOnly);
            QVERIFY2(file->isValid(), qPrintable(file->errorText()));
            settings = {DatabaseKinds::forTool(DatabaseKinds::Check).storedName, {}, {}, {}, file->path()};
        }
        const QList<qint64> ids = recordAtOnce(settings, clients, sends);

        // Opened on the program's connection only after every child has finished.
        QSqlDatabase reader = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(reader, settings, &error), qPrintable(error));
        checkEveryClientsSends(reader, ids, clients, sends);
        reader.close();
    }
};

int main(int argc, char *argv[])
{
    // The child path runs a plain QCoreApplication and recordAsClient, with none of the QtTest
    // setup below.
    if (qEnvironmentVariableIsSet(ClientVariable)) {
        QCoreApplication app(argc, argv);
        return recordAsClient();
    }
    // The test path sets up KorvaApplication and the Turkish locale. It keeps settings in a
    // temporary folder that QTemporaryDir removes at exit, so the run leaves no settings behind.
    QTEST_QAPP_SETUP(KorvaApplication)
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QTemporaryDir settingsFolder;
    SettingsStore::setLocation(settingsFolder.path());
    RecordPostgresTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_record_postgres.moc"
