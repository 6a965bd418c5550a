// The question before a trip that the record holds as accepted is sent again: which earlier loads
// raise it (same first plate, same waybill or trip number, accepted, not cancelled, today or
// yesterday), what it says, and that Hayır sends nothing and keeps every entry.

#include "ANA_SAYFA1.h"
#include "Log.h"
#include "PickerTestSupport.h"
#include "RecordedLoad.h"
#include "ReportSandbox.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YukListesi.h"
#include "uKorva_WS.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Builds a complete load row with fixed firm, place and price values. Only the waybill number
// changes between calls, which is the value the duplicate check compares.
uKorva::WS::TYuk loadOf(const QString &waybill)
{
    // Half an hour before now. Shortly after midnight this falls on yesterday, and the loading
    // date below follows it.
    const QDateTime loaded = QDateTime::currentDateTime().addSecs(-30 * 60);
    uKorva::WS::TYuk row;
    row.FirmaYukNo = waybill;
    row.GonderenVergiNo = QStringLiteral("1234567890");
    row.GonderenUnvan = QStringLiteral("Örnek Lojistik Taşımacılık A.Ş.");
    row.AliciVergiNo = QStringLiteral("2345678901");
    row.AliciUnvan = QStringLiteral("Anadolu Gıda Sanayi ve Ticaret Ltd. Şti.");
    row.YuklemeUlkeKodu = QStringLiteral("TR");
    row.YuklemeIlMernisKodu = QStringLiteral("34");
    row.YuklemeIlceMernisKodu = QStringLiteral("2053");
    row.BosaltmaUlkeKodu = QStringLiteral("TR");
    row.BosaltmaIlMernisKodu = QStringLiteral("6");
    row.BosaltmaIlceMernisKodu = QStringLiteral("1231");
    row.YuklemeTarihi = loaded.date();
    // Seconds and milliseconds are dropped, and the unloading time reuses the same clock time
    // eight hours later.
    row.YuklemeSaati = QTime(loaded.time().hour(), loaded.time().minute());
    row.BosaltmaTarihi = loaded.addSecs(8 * 3600).date();
    row.BosaltmaSaati = row.YuklemeSaati;
    row.YukCinsId = QStringLiteral("1");
    row.YukBirimi = QStringLiteral("KG");
    row.YukMiktari = 1000;
    // 15000000 ten-thousandths is an amount of 1500.
    row.TasimaBedeli = Amount::fromTenThousandths(15000000);
    return row;
}

// The exact text of the question box. time is the earlier send's start as HH:mm, for example
// "00:12" for 00:12:40.
QString question(const QString &time, qint64 reference)
{
    return QStringLiteral("Bu sefer %1 saatinde bildirildi (Ref. No: %2). Yine de gönderilsin mi?")
        .arg(time)
        .arg(reference);
}

} // namespace

// Each test signs in as an ordinary user against the simulator and opens the trip window through
// the main page. It then starts with no recorded boxes and an empty log, and compares the
// simulator's notification count before and after Button6.
class DuplicateSendTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The simulator must be running before the app is built, because the app is given its URL.
        QVERIFY2(m_sim.isValid(), qPrintable(m_sim.errorText()));
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::User, m_sim.url());
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        m_reports = std::make_unique<ReportSandbox>();
        ANA_SAYFA->YkBildirimi1Click();
        w = YUK_BILDIRIMI_PENCERE;
        QVERIFY(w->isVisible());
        // Boxes and log lines raised while signing in and opening the window are cleared, so each
        // test sees only what its own send caused.
        m_app->boxes().clear();
        clearLog();
    }
    void cleanup()
    {
        // The signed-in app goes before the report sandbox, the reverse of the order they were
        // made in.
        m_app.reset();
        m_reports.reset();
    }

    // Each row changes one condition of an earlier record against the trip that fillTrip types:
    // SEF-1, IRS-1, plate 34ABC123. asked says whether the send must stop at the question.
    void anAcceptedTripOfTheSamePlateIsAskedAbout_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("tripNumber");
        QTest::addColumn<QString>("waybill");
        QTest::addColumn<qint64>("resultCode");
        QTest::addColumn<qint64>("reference");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("asked");

        const QString plate = QStringLiteral("34ABC123");
        // The trip numbers differ (SEF-0 against SEF-1); only the waybill matches.
        QTest::newRow("same waybill today") << 0 << plate << "SEF-0"
                                            << "IRS-1" << 0LL << 4300000003LL << false << true;
        QTest::newRow("same trip number today") << 0 << plate << "SEF-1"
                                                << "IRS-0" << 0LL << 4300000003LL << false << true;
        // An empty trip number, stored as '', with a matching waybill. The date is yesterday,
        // which still counts.
        QTest::newRow("same waybill yesterday") << 1 << plate << ""
                                                << "IRS-1" << 0LL << 4300000003LL << false << true;
        // Both numbers match, but the record is from two days ago, one millisecond before
        // yesterday begins. It is too old to raise the question.
        QTest::newRow("the day before yesterday") << 2 << plate << "SEF-1"
                                                  << "IRS-1" << 0LL << 4300000003LL << false << false;
        QTest::newRow("another plate") << 0 << "06DEF456"
                                       << "SEF-1"
                                       << "IRS-1" << 0LL << 4300000003LL << false << false;
        QTest::newRow("cancelled") << 0 << plate << "SEF-1"
                                   << "IRS-1" << 0LL << 4300000003LL << true << false;
        // A nonzero result code, with no reference, is treated as not accepted.
        QTest::newRow("refused") << 0 << plate << "SEF-1"
                                 << "IRS-1" << 12LL << 0LL << false << false;
        // Result code 0 alone is not enough; without a reference number nothing is asked.
        QTest::newRow("no reference number") << 0 << plate << "SEF-1"
                                             << "IRS-1" << 0LL << 0LL << false << false;
        QTest::newRow("neither number the same") << 0 << plate << "SEF-0"
                                                 << "IRS-0" << 0LL << 4300000003LL << false << false;
    }

    void anAcceptedTripOfTheSamePlateIsAskedAbout()
    {
        QFETCH(int, daysAgo);
        QFETCH(QString, plate);
        QFETCH(QString, tripNumber);
        QFETCH(QString, waybill);
        QFETCH(qint64, resultCode);
        QFETCH(qint64, reference);
        QFETCH(bool, cancelled);
        QFETCH(bool, asked);

        RecordedLoad earlier;
        // The first minute of today, the last of the day before yesterday: the edges of the days.
        earlier.start = daysAgo == 2 ? QDateTime(QDate::currentDate().addDays(-2), QTime(23, 59, 59, 999))
                                     : QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 0, 30));
        earlier.plate = plate;
        earlier.tripNumber = tripNumber;
        earlier.resultCode = resultCode;
        earlier.reference = reference;
        // A cancelled load gets the current moment as its cancellation; any other gets a null
        // string, stored as NULL.
        earlier.cancelled = cancelled ? QDateTime::currentDateTime().toString(Qt::ISODateWithMs) : QString();
        earlier.columns.insert(QStringLiteral("FIRMA_YUK_NO"), waybill);
        recordLoad(m_app->database(), earlier);

        fillTrip(QStringLiteral("SEF-1"), QStringLiteral("IRS-1"));
        // The only queued answer is Hayır, so if the question appears, the send must stop there.
        m_app->boxes().answers = {false};
        // Counted before the click; a send that goes through adds one notification to the
        // simulator.
        const int before = m_sim.notifications().size();
        w->findChild<QPushButton *>("Button6")->click();

        if (asked) {
            // The question is the only box, it shows the earlier start's time and reference, and
            // no notification was sent.
            QCOMPARE(m_app->boxes().texts(), QStringList{question(QStringLiteral("00:00"), reference)});
            QVERIFY(m_app->boxes().boxes.first().question);
            QCOMPARE(m_sim.notifications().size(), before);
            verifyTripKept(QStringLiteral("SEF-1"), QStringLiteral("IRS-1"));
        } else {
            // Sent once and never asked. Other boxes, such as the success message, may appear, but
            // none of them is a question.
            QCOMPARE(m_sim.notifications().size(), before + 1);
            for (const RecordingMessageBoxes::Box &box : m_app->boxes().boxes)
                QVERIFY2(!box.question, qPrintable(box.text));
        }
    }

    // Two earlier records match the trip. The older one is from yesterday at 17:05, by trip number
    // SEF-1. The newer one is from today at 00:12:40, by waybill IRS-2. The question must name the
    // newer: "00:12" and reference 4300000004.
    void theNewestMatchIsNamedAndEvetSendsAnyway()
    {
        const QDate today = QDate::currentDate();
        RecordedLoad older;
        older.start = QDateTime(today.addDays(-1), QTime(17, 5));
        older.tripNumber = QStringLiteral("SEF-1");
        older.reference = 4300000003;
        recordLoad(m_app->database(), older);
        RecordedLoad newer;
        newer.start = QDateTime(today, QTime(0, 12, 40));
        newer.reference = 4300000004;
        // The newer record has no trip number; its only match is this waybill, which the second
        // load below carries.
        newer.columns.insert(QStringLiteral("FIRMA_YUK_NO"), QStringLiteral("IRS-2"));
        recordLoad(m_app->database(), newer);

        fillTrip(QStringLiteral("SEF-1"), QStringLiteral("IRS-1"));
        // The header's waybill stays IRS-1, so the IRS-2 match can come only from the grid's
        // second load.
        w->tblYukler->appendRow(loadOf(QStringLiteral("IRS-2")));
        // Evet: the send goes ahead despite the question.
        m_app->boxes().answers = {true};
        const int before = m_sim.notifications().size();
        w->findChild<QPushButton *>("Button6")->click();

        const QStringList texts = m_app->boxes().texts();
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.first(), question(QStringLiteral("00:12"), 4300000004));
        // With two loads in the grid, the count rises by two and the grid is emptied after the
        // send.
        QCOMPARE(m_sim.notifications().size(), before + 2);
        QVERIFY(w->tblYukler->isEmpty());
    }

    void emptyNumbersNeverMatch()
    {
        // With no trip number and no FIRMA_YUK_NO column, both numbers are stored as NULL.
        RecordedLoad earlier; // accepted today, without a trip or waybill number
        recordLoad(m_app->database(), earlier);
        // The trip is typed with both numbers empty. An empty trip number against a NULL one must
        // not count as the same number.
        fillTrip(QString(), QString());
        const int before = m_sim.notifications().size();
        w->findChild<QPushButton *>("Button6")->click();
        QCOMPARE(m_sim.notifications().size(), before + 1);
        for (const RecordingMessageBoxes::Box &box : m_app->boxes().boxes)
            QVERIFY2(!box.question, qPrintable(box.text));
    }

    void withoutTheRecordTablesTheTripGoesAsBefore()
    {
        // The load table is dropped first; its rows name their send by BILDIRIM_KAYDI_ID.
        m_app->database().exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI_YUK"));
        m_app->database().exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI"));
        // As a sign-in on an older database: the record finds no tables and stays off.
        Session::current().startRecord(QStringLiteral("Operatör"));
        // Cleared after the restart, so the check for "UYARI" below sees only this send's lines.
        OutputLog::memo()->clear();
        fillTrip(QStringLiteral("SEF-1"), QStringLiteral("IRS-1"));
        const int before = m_sim.notifications().size();
        w->findChild<QPushButton *>("Button6")->click();
        QCOMPARE(m_sim.notifications().size(), before + 1);
        // Exactly one box, the success message: no question and no warning about the missing
        // tables.
        QCOMPARE(m_app->boxes().boxes.size(), 1);
        QVERIFY(m_app->boxes().lastText().startsWith(QStringLiteral("BELGE EKLENMİŞTİR")));
        QVERIFY(!OutputLog::memo()->toPlainText().contains(QStringLiteral("UYARI")));
    }

private:
    // The plate matches the default plate of RecordedLoad, so only the numbers and the record's
    // state decide whether a match is found. The grid gets exactly one load, with the given
    // waybill.
    void fillTrip(const QString &tripNumber, const QString &waybill)
    {
        w->EditPLAKA1->setText(QStringLiteral("34ABC123"));
        w->EditKAPASITE->setText(QStringLiteral("26000"));
        w->EditSOFOR1->setText(QStringLiteral("34567891238"));
        w->EditFIRMA_SEFER_NO->setText(tripNumber);
        w->EditFIRMA_YUK_NO->setText(waybill);
        w->tblYukler->appendRow(loadOf(waybill));
    }

    // Hayır left the trip as typed: its header, its load, and nothing of the call in the log.
    void verifyTripKept(const QString &tripNumber, const QString &waybill)
    {
        QCOMPARE(w->EditPLAKA1->text(), QStringLiteral("34ABC123"));
        QCOMPARE(w->EditSOFOR1->text(), QStringLiteral("34567891238"));
        QCOMPARE(w->EditFIRMA_SEFER_NO->text(), tripNumber);
        QCOMPARE(w->EditFIRMA_YUK_NO->text(), waybill);
        QCOMPARE(w->tblYukler->count(), 1);
        QCOMPARE(w->tblYukler->row(0).FirmaYukNo, waybill);
        // The service call's name never reaches the log, so Hayır stopped the send before any call
        // was made.
        QVERIFY(!OutputLog::memo()->toPlainText().contains(QStringLiteral("YeniYukKaydiBildir")));
    }

    SimulatorFixture m_sim;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<ReportSandbox> m_reports;
    // Set in init to the trip window opened by the main page; it is not owned here.
    TYUK_BILDIRIMI_PENCERE *w = nullptr;
};

KORVA_TEST_MAIN(DuplicateSendTest)

#include "tst_duplicatesend.moc"
