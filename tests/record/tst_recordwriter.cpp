// The record of notifications sent, written by the signed-in program on every send of a trip and
// every cancellation: the rows as sent, the state each outcome leaves, the exchange with the
// password masked, and a send that goes on when the record cannot be written.

#include "AcceptedLoad.h"
#include "BildirimKaydi.h"
#include "Log.h"
#include "SORGULAMA_PENCERESI1.h"
#include "ScriptedHttpServer.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "YukGonderimi.h"
#include "YukListesi.h"
#include "uKorva_WS.h"

#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTcpServer>
#include <QtTest>

using namespace uKorva::WS;

namespace {

// Every load the service should accept starts here, so the amounts checked on each load row are
// the ones acceptedLoad sets.
TYuk goodLoad(const QString &waybill, const QDateTime &loaded)
{
    return acceptedLoad(waybill, loaded);
}

// The same load with a loading district that is not in its province, which the service refuses.
TYuk badLoad(const QString &yukNo, const QDateTime &loaded)
{
    // Only the loading district changes, so a refused load differs from an accepted one in that
    // single field.
    TYuk yuk = goodLoad(yukNo, loaded);
    yuk.YuklemeIlceMernisKodu = QStringLiteral("1231");
    return yuk;
}

// The plate, driver number, transport type and trip number given here are the values the first
// test expects in the send's row; changing one means changing both.
TripHeader header()
{
    return TripHeader{QStringLiteral("34ABC123"),    QString(), QStringLiteral("20000"),
                      QStringLiteral("34567891238"), QString(), QStringLiteral("2"),
                      QStringLiteral("SEFER-7")};
}

// A row keyed by column name; a column the query did not return reads as an invalid QVariant,
// which is null and gives an empty string.
struct Row {
    QHash<QString, QVariant> values;
    QVariant operator[](const QString &column) const { return values.value(column); }
};

// Reads through the connection named DB. A query that fails, as it does on a dropped table,
// returns no rows instead of an error, so a count of zero cannot tell a missing table from an
// empty one.
QList<Row> rows(const QString &sql)
{
    QList<Row> result;
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("DB")));
    if (!query.exec(sql))
        return result;
    while (query.next()) {
        Row row;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.values.insert(record.fieldName(i), query.value(i));
        result.append(row);
    }
    return result;
}

// Empty when the output window has no log memo, so a test that expects a line then fails on the
// missing text.
QString outputText()
{
    return OutputLog::memo() ? OutputLog::memo()->toPlainText() : QString();
}

// A refusal of the whole trip: the code and message go into sonucKodu and sonucMesaji, with the
// message inserted as given and not escaped.
QByteArray refusedTripReply(int code, const QByteArray &message)
{
    return ScriptedHttpServer::envelope(
        "<ns2:yeniYukKaydiBildirResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>" +
        QByteArray::number(code) + "</sonucKodu><sonucMesaji>" + message +
        "</sonucMesaji></return></ns2:yeniYukKaydiBildirResponse>");
}

} // namespace

// Each test signs in fresh through signIn and drops the app in cleanup, so no record rows, output
// lines or message boxes carry over from one test to the next.
class RecordWriterTest : public QObject {
    Q_OBJECT

private:
    // Signs in as the demo user against url, with the output window for the record's lines.
    void signIn(const QString &url, const std::function<void(TestDatabase &)> &beforeSignIn = {})
    {
        // The app is made with role None and no user; the sign-in below then enters the user
        // role's password.
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::None, url,
                                              SignedInApp::Windows{FormOf(SORGULAMA_PENCERESI)});
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        // The hook runs on the database before sign-in, so whatever the program does at start,
        // such as judging leftover rows or looking for the record tables, already sees the hook's
        // changes.
        if (beforeSignIn)
            beforeSignIn(m_app->database());
        QVERIFY(m_app->signIn(SignedInApp::passwordOf(SignedInApp::Role::User)));
        // Boxes shown while signing in are cleared, so a later lastText is a box from the send.
        m_app->boxes().clear();
        // The expected KULLANICI and IPTAL_EDEN are the name of the first user whose password is
        // the user role's.
        m_user = rows(QStringLiteral("SELECT AD_SOYAD FROM KULLANICILAR WHERE SIFRE = '%1'")
                          .arg(SignedInApp::passwordOf(SignedInApp::Role::User)))
                     .value(0)[QStringLiteral("AD_SOYAD")]
                     .toString();
        QVERIFY(!m_user.isEmpty());
    }

    // The program's send of a trip with these loads, as "Kaydet ve Gönder" makes it.
    YukGonderimi::Outcome send(const QList<TYuk> &loads)
    {
        // The list is opened and then filled in the given order before the send reads it.
        YukListesi list;
        list.open();
        for (const TYuk &yuk : loads)
            list.appendRow(yuk);
        return YukGonderimi::send(header(), list, QDateTime::currentDateTime(), {});
    }

    // Ten minutes before now, the base for every load's loading time.
    QDateTime loadedNow() const { return QDateTime::currentDateTime().addSecs(-600); }

    std::unique_ptr<SignedInApp> m_app;
    QString m_user;

private slots:
    void cleanup() { m_app.reset(); }

    void recordsEachSendWithItsLoadsAsSentAndItsState_data();
    void recordsEachSendWithItsLoadsAsSentAndItsState();
    void aTripTheServiceRefusesWholeIsRecordedAsRefused();
    void aSendThatFailsIsRecordedAsFailedOrUnknown_data();
    void aSendThatFailsIsRecordedAsFailedOrUnknown();
    void aCancellationMarksItsLoad();
    void rowsLeftSendingByAnEndedRunBecomeUnknownAtTheNextStart();
    void withoutTheRecordTablesTheProgramSendsAsBeforeAndSaysSoOnce();
    void aRecordThatCannotBeWrittenNeverStopsTheSend_data();
    void aRecordThatCannotBeWrittenNeverStopsTheSend();
};

void RecordWriterTest::recordsEachSendWithItsLoadsAsSentAndItsState_data()
{
    QTest::addColumn<QList<bool>>("accepted"); // per load: one the service takes, or one it refuses
    QTest::addColumn<QString>("durum");
    QTest::newRow("every load accepted") << QList<bool>{true, true} << "GÖNDERİLDİ";
    QTest::newRow("some loads accepted") << QList<bool>{false, true, true} << "KISMEN";
    // When the service takes no load, DURUM records the trip as refused, even though each refusal
    // was for a single load.
    QTest::newRow("no load accepted") << QList<bool>{false, false} << "REDDEDİLDİ";
}

void RecordWriterTest::recordsEachSendWithItsLoadsAsSentAndItsState()
{
    QFETCH(QList<bool>, accepted);
    QFETCH(QString, durum);
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    signIn(sim.url());
    QList<TYuk> loads;
    QStringList yukNos;
    for (qsizetype i = 0; i < accepted.size(); ++i) {
        // With two loads, İRS-1 is loaded 600 seconds back and İRS-2 660 seconds back.
        const QString yukNo = QStringLiteral("İRS-%1").arg(i + 1);
        // One minute apart, so that the send's loading order is the order written here.
        const QDateTime loaded = loadedNow().addSecs(-60 * i);
        loads << (accepted[i] ? goodLoad(yukNo, loaded) : badLoad(yukNo, loaded));
        yukNos << yukNo;
    }
    // Written in the same text format as the record's times, milliseconds included, so comparing
    // the strings compares the times.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const YukGonderimi::Outcome outcome = send(loads);
    // reachedService is checked rather than succeeded, since the row with no accepted load must
    // also reach the service.
    QVERIFY(outcome.reachedService);

    const QList<Row> sends = rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI"));
    QCOMPARE(sends.size(), 1);
    const Row &kayit = sends.first();
    QCOMPARE(kayit[QStringLiteral("DURUM")].toString(), durum);
    QCOMPARE(kayit[QStringLiteral("KULLANICI")].toString(), m_user);
    QCOMPARE(kayit[QStringLiteral("BILGISAYAR")].toString(), QSysInfo::machineHostName());
    QCOMPARE(kayit[QStringLiteral("ADRES")].toString(), sim.url());
    QCOMPARE(kayit[QStringLiteral("PLAKA1")].toString(), QStringLiteral("34ABC123"));
    QCOMPARE(kayit[QStringLiteral("SOFOR1_TC_NO")].toString(), QStringLiteral("34567891238"));
    QCOMPARE(kayit[QStringLiteral("TASIMA_TURU_KODU")].toString(), QStringLiteral("2"));
    QCOMPARE(kayit[QStringLiteral("FIRMA_SEFER_NO")].toString(), QStringLiteral("SEFER-7"));
    // The send's FIRMA_YUK_NO lists every load, refused ones too, joined by a comma and a space,
    // such as İRS-1, İRS-2.
    QCOMPARE(kayit[QStringLiteral("FIRMA_YUK_NO")].toString(), yukNos.join(QStringLiteral(", ")));
    // BASLAMA_ZAMANI must fall after the mark taken before the send, and BITIS_ZAMANI no earlier
    // than BASLAMA_ZAMANI.
    QVERIFY(kayit[QStringLiteral("BASLAMA_ZAMANI")].toString() >= before);
    QVERIFY(kayit[QStringLiteral("BITIS_ZAMANI")].toString() >=
            kayit[QStringLiteral("BASLAMA_ZAMANI")].toString());
    // Refusals of single loads go to the load rows, so HATA stays null even when no load was
    // accepted.
    QVERIFY(kayit[QStringLiteral("HATA")].isNull());

    // The exchange as it went, with the service password masked.
    const QString istek = kayit[QStringLiteral("ISTEK_XML")].toString();
    const QString yanit = kayit[QStringLiteral("YANIT_XML")].toString();
    QVERIFY2(istek.contains(QStringLiteral("<firmaSeferNo>SEFER-7</firmaSeferNo>")), qPrintable(istek));
    // The mask is eight asterisks, and the demo password must appear nowhere in the stored
    // request.
    QVERIFY(istek.contains(QStringLiteral("********")));
    QVERIFY(!istek.contains(SimulatorFixture::DemoPassword));
    QVERIFY2(yanit.contains(QStringLiteral("yeniYukKaydiBildirResponse")), qPrintable(yanit));

    const QList<Row> yukler = rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI_YUK ORDER BY SIRA"));
    QCOMPARE(yukler.size(), loads.size());
    const QList<StoredNotification> stored = sim.notifications();
    // The simulator keeps only the loads it accepted, so it holds one notification for each true
    // entry.
    QCOMPARE(stored.size(), qsizetype(accepted.count(true)));
    for (qsizetype i = 0; i < yukler.size(); ++i) {
        const Row &yuk = yukler[i];
        const TYuk &sent = loads[i];
        // Each load row points to the single send row and is numbered from 1 in the order the
        // loads were sent.
        QCOMPARE(yuk[QStringLiteral("BILDIRIM_KAYDI_ID")], kayit[QStringLiteral("ID")]);
        QCOMPARE(yuk[QStringLiteral("SIRA")].toInt(), int(i + 1));
        QCOMPARE(yuk[QStringLiteral("FIRMA_YUK_NO")].toString(), sent.FirmaYukNo);
        QCOMPARE(yuk[QStringLiteral("GONDEREN_VERGI_NO")].toString(), sent.GonderenVergiNo);
        QCOMPARE(yuk[QStringLiteral("GONDEREN_UNVAN")].toString(), sent.GonderenUnvan);
        QCOMPARE(yuk[QStringLiteral("ALICI_UNVAN")].toString(), sent.AliciUnvan);
        QCOMPARE(yuk[QStringLiteral("YUKLEME_ILCE_MERNIS_KODU")].toString(), sent.YuklemeIlceMernisKodu);
        QCOMPARE(yuk[QStringLiteral("YUKLEME_TARIHI")].toString(),
                 sent.YuklemeTarihi.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(yuk[QStringLiteral("YUKLEME_SAATI")].toString(),
                 sent.YuklemeSaati.toString(QStringLiteral("HH:mm:ss")));
        // These amounts are the same on every row, because both load builders start from
        // acceptedLoad.
        QCOMPARE(yuk[QStringLiteral("YUK_MIKTARI")].toDouble(), 1250.5);
        QCOMPARE(yuk[QStringLiteral("TASIMA_BEDELI")].toDouble(), 1500.25);
        QCOMPARE(yuk[QStringLiteral("YUK_DIGER_ACIKLAMA")].toString(), QString());
        QVERIFY(yuk[QStringLiteral("IPTAL_ZAMANI")].isNull());
        if (accepted[i]) {
            QCOMPARE(yuk[QStringLiteral("SONUC_KODU")].toInt(), 0);
            const qint64 referansNo = yuk[QStringLiteral("REFERANS_NO")].toLongLong();
            // An accepted load's reference must be one the simulator stored for the same waybill,
            // and it must appear in the stored reply.
            const std::optional<StoredNotification> notification = sim.notification(referansNo);
            QVERIFY2(notification, qPrintable(QString::number(referansNo)));
            QCOMPARE(notification->fields.value(QStringLiteral("firmaYukNo")), sent.FirmaYukNo);
            QVERIFY(yanit.contains(QString::number(referansNo)));
        } else {
            // A refused load keeps its nonzero code and its message, but has no reference number.
            QVERIFY(yuk[QStringLiteral("SONUC_KODU")].toInt() != 0);
            QVERIFY(!yuk[QStringLiteral("SONUC_MESAJI")].toString().isEmpty());
            QVERIFY(yuk[QStringLiteral("REFERANS_NO")].isNull());
        }
    }
}

void RecordWriterTest::aTripTheServiceRefusesWholeIsRecordedAsRefused()
{
    // A single reply is queued: a refusal of the whole trip with code 12.
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(refusedTripReply(12, "Araç kaydı bulunamadı")));
    signIn(server.url());
    QVERIFY(!send({goodLoad(QStringLiteral("A-1"), loadedNow())}).succeeded);

    const QList<Row> sends = rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI"));
    QCOMPARE(sends.size(), 1);
    QCOMPARE(sends.first()[QStringLiteral("DURUM")].toString(), QStringLiteral("REDDEDİLDİ"));
    // A refusal of the whole trip puts its message in HATA, unlike refusals of single loads, and
    // its code 12 lands on the load row.
    QCOMPARE(sends.first()[QStringLiteral("HATA")].toString(), QStringLiteral("Araç kaydı bulunamadı"));
    QVERIFY(sends.first()[QStringLiteral("YANIT_XML")].toString().contains(QStringLiteral("<sonucKodu>12<")));
    const QList<Row> yukler = rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI_YUK"));
    QCOMPARE(yukler.size(), 1);
    QCOMPARE(yukler.first()[QStringLiteral("SONUC_KODU")].toInt(), 12);
    QVERIFY(yukler.first()[QStringLiteral("REFERANS_NO")].isNull());
}

void RecordWriterTest::aSendThatFailsIsRecordedAsFailedOrUnknown_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("hasReply");
    // The request left and the connection dropped before any answer: the service may hold the trip.
    QTest::newRow("cut after the request left") << "cut"
                                                << "SONUCU BİLİNMİYOR" << false;
    // The service answered that it failed: the trip is not there.
    QTest::newRow("a SOAP fault") << "fault"
                                  << "HATA" << true;
    // Nobody listens on the port: the request never left.
    QTest::newRow("no server") << "closed"
                               << "HATA" << false;
}

void RecordWriterTest::aSendThatFailsIsRecordedAsFailedOrUnknown()
{
    QFETCH(QString, how);
    QFETCH(QString, durum);
    QFETCH(bool, hasReply);
    ScriptedHttpServer server;
    QString url = server.url();
    // Each case sets up a different failure: a reply that closes without an answer, a SOAP fault
    // with status 500, or a port with no listener.
    if (how == QStringLiteral("cut")) {
        ScriptedHttpServer::Reply lost;
        lost.closeWithoutAnswer = true;
        server.enqueue(lost);
    } else if (how == QStringLiteral("fault")) {
        server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::faultEnvelope("Sunucu hatası"), 500));
    } else {
        // The QTcpServer only claims a free local port; it closes when the block ends, so by
        // sign-in nothing listens on the port in the URL.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1/services/g2g/kdgm/test/korvaesya?wsdl")
                  .arg(closed.serverPort());
    }
    signIn(url);
    QVERIFY(!send({goodLoad(QStringLiteral("A-1"), loadedNow())}).succeeded);

    const QList<Row> sends = rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI"));
    QCOMPARE(sends.size(), 1);
    QCOMPARE(sends.first()[QStringLiteral("DURUM")].toString(), durum);
    // HATA holds the program's LastError text from the failed send, and that text must not be
    // empty.
    QCOMPARE(sends.first()[QStringLiteral("HATA")].toString(), LastError);
    QVERIFY(!LastError.isEmpty());
    // The request as it was to leave, and the reply when one came.
    QVERIFY(sends.first()[QStringLiteral("ISTEK_XML")].toString().contains(
        QStringLiteral("<firmaSeferNo>SEFER-7<")));
    // YANIT_XML is filled only when a reply came, which here is the fault envelope.
    QCOMPARE(!sends.first()[QStringLiteral("YANIT_XML")].isNull(), hasReply);
    // Even a failed send is completed: its end time is written and its one load row is kept.
    QVERIFY(!sends.first()[QStringLiteral("BITIS_ZAMANI")].isNull());
    QCOMPARE(rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI_YUK")).size(), 1);
}

void RecordWriterTest::aCancellationMarksItsLoad()
{
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    signIn(sim.url());
    // A-1 is loaded a minute before A-2, so by SIRA A-2 comes second and its reference is the one
    // cancelled.
    QVERIFY(send({goodLoad(QStringLiteral("A-1"), loadedNow().addSecs(-60)),
                  goodLoad(QStringLiteral("A-2"), loadedNow())})
                .succeeded);
    const QList<Row> sent = rows(QStringLiteral("SELECT REFERANS_NO FROM BILDIRIM_KAYDI_YUK ORDER BY SIRA"));
    QCOMPARE(sent.size(), 2);
    const qint64 cancelled = sent[1][QStringLiteral("REFERANS_NO")].toLongLong();
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Cancels by reference number with cancellation type 2; on failure LastError explains why.
    QVERIFY2(YukBildirimiIptalEt(cancelled, QStringLiteral("2")), qPrintable(LastError));

    const QList<Row> yukler = rows(QStringLiteral("SELECT * FROM BILDIRIM_KAYDI_YUK ORDER BY SIRA"));
    // Only the cancelled load gets a time, a type and a user; the other load stays untouched.
    QVERIFY(yukler[0][QStringLiteral("IPTAL_ZAMANI")].isNull());
    QVERIFY(yukler[1][QStringLiteral("IPTAL_ZAMANI")].toString() >= before);
    QCOMPARE(yukler[1][QStringLiteral("IPTAL_TUR_KODU")].toString(), QStringLiteral("2"));
    QCOMPARE(yukler[1][QStringLiteral("IPTAL_EDEN")].toString(), m_user);
    // The send itself stays as it was answered.
    QCOMPARE(
        rows(QStringLiteral("SELECT DURUM FROM BILDIRIM_KAYDI")).value(0)[QStringLiteral("DURUM")].toString(),
        QStringLiteral("GÖNDERİLDİ"));
}

void RecordWriterTest::rowsLeftSendingByAnEndedRunBecomeUnknownAtTheNextStart()
{
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    // Three rows are written before sign-in: a sending row of this computer, a sending row of
    // another computer, and a finished row of this computer.
    signIn(sim.url(), [](TestDatabase &db) {
        const QString insert =
            QStringLiteral("INSERT INTO BILDIRIM_KAYDI (BASLAMA_ZAMANI, BILGISAYAR, DURUM) "
                           "VALUES ('2026-01-02T10:00:00.000', '%1', '%2')");
        db.exec(insert.arg(QSysInfo::machineHostName(), QStringLiteral("GÖNDERİLİYOR")));
        // Another computer of the office may be sending right now: its row is not ours to judge.
        db.exec(insert.arg(QStringLiteral("BASKA-BILGISAYAR"), QStringLiteral("GÖNDERİLİYOR")));
        db.exec(insert.arg(QSysInfo::machineHostName(), QStringLiteral("GÖNDERİLDİ")));
    });
    // The start-up marking changes states only; no row is deleted.
    QCOMPARE(rows(QStringLiteral("SELECT DURUM FROM BILDIRIM_KAYDI ORDER BY ID")).size(), 3);
    QStringList states;
    for (const Row &row : rows(QStringLiteral("SELECT DURUM FROM BILDIRIM_KAYDI ORDER BY ID")))
        states << row[QStringLiteral("DURUM")].toString();
    // Only this computer's sending row becomes unknown; its finished row and the other computer's
    // sending row keep their states.
    QCOMPARE(states, (QStringList{QStringLiteral("SONUCU BİLİNMİYOR"), QStringLiteral("GÖNDERİLİYOR"),
                                  QStringLiteral("GÖNDERİLDİ")}));
    // The record counts the one row it marked at start.
    QCOMPARE(Session::current().record()->leftoversMarked(), 1);
}

void RecordWriterTest::withoutTheRecordTablesTheProgramSendsAsBeforeAndSaysSoOnce()
{
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    signIn(sim.url(), [](TestDatabase &db) {
        // The load table, which holds BILDIRIM_KAYDI_ID, is dropped before the send table.
        db.exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI_YUK"));
        db.exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI"));
    });
    // Finding the tables missing at sign-in turns the record off before any send.
    QVERIFY(!Session::current().record()->isOn());
    // Both sends reach the simulator as if the record did not exist.
    QVERIFY(send({goodLoad(QStringLiteral("A-1"), loadedNow())}).succeeded);
    QVERIFY(send({goodLoad(QStringLiteral("A-2"), loadedNow())}).succeeded);
    QCOMPARE(sim.notifications().size(), 2);
    const QString output = outputText();
    // The notice about the missing tables appears once over two sends, names korva-db upgrade, and
    // is not written as an UYARI line.
    QCOMPARE(output.count(BildirimKaydi::TablesMissingText), 1);
    QVERIFY(output.contains(QStringLiteral("korva-db upgrade")));
    QVERIFY2(!output.contains(QStringLiteral("UYARI")), qPrintable(output));
}

void RecordWriterTest::aRecordThatCannotBeWrittenNeverStopsTheSend_data()
{
    // Each trigger refuses one write of the record: the insert of the send row, the insert of a
    // load row, or the update of the send row.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("sendRows");
    // The send's row is refused: nothing of the record, the send goes on.
    QTest::newRow("the send's row") << "BEFORE INSERT ON BILDIRIM_KAYDI" << 0;
    // A load's row is refused: the send's row goes back with it, never half a record.
    QTest::newRow("a load's row") << "BEFORE INSERT ON BILDIRIM_KAYDI_YUK" << 0;
    // The completion is refused: the row stays as it was before the request left.
    QTest::newRow("the completion") << "BEFORE UPDATE ON BILDIRIM_KAYDI" << 1;
}

void RecordWriterTest::aRecordThatCannotBeWrittenNeverStopsTheSend()
{
    QFETCH(QString, trigger);
    QFETCH(int, sendRows);
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    // The trigger is created before sign-in and aborts its statement with the message disk dolu,
    // which must then reach the output window.
    signIn(sim.url(), [&trigger](TestDatabase &db) {
        db.exec(QStringLiteral("CREATE TRIGGER KAYIT_DOLU %1 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                    .arg(trigger));
    });
    const YukGonderimi::Outcome outcome = send({goodLoad(QStringLiteral("A-1"), loadedNow())});
    // The send succeeds and the service holds the load, whichever write of the record failed.
    QVERIFY(outcome.succeeded);
    QCOMPARE(sim.notifications().size(), 1);
    // The operator still sees the reference number, and the output window says what was not kept.
    QVERIFY2(m_app->boxes().lastText().contains(QString::number(sim.notifications().first().referenceNumber)),
             qPrintable(m_app->boxes().texts().join(u'|')));
    const QString output = outputText();
    QVERIFY2(output.contains(QStringLiteral("UYARI : Bildirim kaydı yazılamadı")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("disk dolu")), qPrintable(output));
    // A refused insert leaves neither a send row nor a load row; a refused completion leaves the
    // send row in GÖNDERİLİYOR, the state it had before the request left.
    QCOMPARE(rows(QStringLiteral("SELECT ID FROM BILDIRIM_KAYDI")).size(), sendRows);
    if (sendRows == 0)
        QCOMPARE(rows(QStringLiteral("SELECT ID FROM BILDIRIM_KAYDI_YUK")).size(), 0);
    else
        QCOMPARE(rows(QStringLiteral("SELECT DURUM FROM BILDIRIM_KAYDI"))
                     .value(0)[QStringLiteral("DURUM")]
                     .toString(),
                 QStringLiteral("GÖNDERİLİYOR"));
}

KORVA_TEST_MAIN(RecordWriterTest)
#include "tst_recordwriter.moc"
