// The road of a load notification end to end against korva-sim, as the operator walks it:
// "Yük Kaydı Bildir", the vehicle picked, two loads added through the editor with goods types,
// units, firms, countries and districts picked from their lists, the send, the reference
// numbers, and the day's report kept as a PDF file in "BELGELER".

#include "ANA_SAYFA1.h"
#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "Log.h"
#include "PickerWindow.h"
#include "ReportSandbox.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YukListesi.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>

namespace {

// Clicks a "+" button of the editor and, once its picker is up, picks the first row whose
// column begins with text. Returns what the picker was, for the test to check. The pickers of
// the service's lists come up only after their call, whose wait runs timers of its own: the
// pick waits for the picker itself, not for the first turn of the event loop.
QString pickThrough(QPushButton *button, const QString &column, const QString &text)
{
    // The text stays "no picker" when no modal window other than the caller comes up, so the
    // test's list of picker names shows the missing pick instead of a name.
    QString seen = QStringLiteral("no picker");
    // Taken before the click: while the editor is open it is the active modal window, and the poll
    // treats it as "picker not up yet".
    QWidget *caller = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(10);
    // Runs inside the modal loop of whatever the button opens, because click() does not return
    // until that window's loop ends.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Still the caller, e.g. while the picker's service call is waiting: check again in 10 ms.
        if (modal == caller)
            return;
        // Stopped before acting, so a window that comes up after the pick is never acted on by
        // this poll.
        poll.stop();
        PickerWindow *picker = qobject_cast<PickerWindow *>(modal);
        // Any other modal window, such as a message box, is closed so click() can return; seen
        // then stays "no picker" and the comparison fails instead of hanging.
        if (!picker) {
            if (modal)
                modal->close();
            return;
        }
        // The object name is what the test compares, e.g. "YUK_TURU_PENCERE".
        seen = picker->objectName();
        picker->locate(column, text);
        // The row locate() leaves current is checked: when its column does not start with the text
        // (case ignored), the note names the text that was missing.
        if (!picker->currentText(column).startsWith(text, Qt::CaseInsensitive))
            seen += QStringLiteral(": no row for ") + text;
        // Picks the current row as a double click on the grid would; click() returns once the
        // picker's modal loop ends.
        picker->DBGrid1DblClick();
    });
    // Started before the click, since click() blocks for as long as the picker is open.
    poll.start();
    button->click();
    return seen;
}

// One load as the operator enters it: the texts the pickers look for, the texts typed into the
// editor, and the loading time, from which fillEditor derives the unloading time.
struct Load {
    QString goodsType;
    QString unit;
    QString quantity;
    QString price;
    QString sender;
    QString receiver;
    QString loadingDistrict;
    QString unloadingDistrict;
    QDateTime loaded;
};

// Drops seconds and milliseconds, e.g. 14:37:52.310 becomes 14:37:00, so the loading time set in
// the editor equals the "HH:mm" value later expected from the service.
QDateTime wholeMinute(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

} // namespace

class WholeRoadTest : public QObject {
    Q_OBJECT
private slots:
    // Each test function gets a newly signed-in app against the one simulator. Boxes recorded
    // before the test are cleared, so only this test's boxes count, and a new report sandbox is
    // set up.
    void init()
    {
        QVERIFY2(m_sim.isValid(), qPrintable(m_sim.errorText()));
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::User, m_sim.url());
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        m_app->boxes().clear();
        m_reports = std::make_unique<ReportSandbox>();
    }
    // The app goes first, then the report sandbox it wrote into.
    void cleanup()
    {
        m_app.reset();
        m_reports.reset();
    }

    void aTripOfTwoLoadsTravelsToTheServiceAndItsReportComesBackAsAPdf()
    {
        ANA_SAYFA->YkBildirimi1Click();
        TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
        QVERIFY(trip->isVisible());

        // Queued before the click, because BitBtn5 opens the vehicle picker modally; the pick then
        // runs inside its loop, and the prefix "35GHJ" finds the row whose plate is 35GHJ789.
        QTimer::singleShot(0, [] {
            ARAC_SOFOR_SECIMI_PENCERE->locate(QStringLiteral("PLAKA"), QStringLiteral("35GHJ"));
            ARAC_SOFOR_SECIMI_PENCERE->DBGrid1DblClick();
        });
        trip->findChild<QPushButton *>("BitBtn5")->click();
        // The plate, the driver and the capacity are filled in from the picked row.
        QCOMPARE(trip->findChild<QLineEdit *>("EditPLAKA1")->text(), QStringLiteral("35GHJ789"));
        QCOMPARE(trip->findChild<QLineEdit *>("EditSOFOR1")->text(), QStringLiteral("56789123416"));
        QCOMPARE(trip->findChild<QLineEdit *>("EditKAPASITE")->text(), QStringLiteral("40000"));
        trip->findChild<QLineEdit *>("EditFIRMA_YUK_NO")->setText(QStringLiteral("IRS-2026-7"));
        trip->findChild<QLineEdit *>("EditFIRMA_SEFER_NO")->setText(QStringLiteral("SEFER-42"));
        // Button3 moves the trip on to the loads page.
        trip->findChild<QPushButton *>("Button3")->click();
        QCOMPARE(trip->PageControl1->currentWidget(), trip->TabSheet4);

        const QDateTime now = wholeMinute(QDateTime::currentDateTime());
        // The first load is 12 TON, kept as 12000 in KILO. Its price is typed with a decimal comma
        // and reaches the service as "18500.75". With now at 14:37, the loading times are 12:37
        // and 14:17.
        const QList<Load> loads = {
            {QStringLiteral("1"), QStringLiteral("TON"), QStringLiteral("12"), QStringLiteral("18500,75"),
             QStringLiteral("Örnek"), QStringLiteral("Ege"), QStringLiteral("Esenyurt"),
             QStringLiteral("Çankaya"), now.addSecs(-2 * 3600)},
            {QStringLiteral("2"), QStringLiteral("KG"), QStringLiteral("750"), QStringLiteral("1200"),
             QStringLiteral("Ege"), QStringLiteral("Marmara"), QStringLiteral("Nilüfer"),
             QStringLiteral("Esenyurt"), now.addSecs(-20 * 60)},
        };

        QStringList seenPickers;
        bool editorWasModal = false;
        // The editor is opened modally by Button2, so filling runs from this queued call inside
        // the editor's loop; editorWasModal shows whether it really was the active modal window.
        QTimer::singleShot(0, [&] {
            editorWasModal = QApplication::activeModalWidget() == URUN_EKLE_PENCERE;
            for (int i = 0; i < loads.size(); ++i) {
                fillEditor(loads.at(i), seenPickers);
                // The first is saved with "Kaydet ve Ekle" (the editor stays for the next),
                // the last with "Kaydet Kapat".
                URUN_EKLE_PENCERE->findChild<QPushButton *>(i + 1 < loads.size() ? "Button3" : "Button1")
                    ->click();
            }
        });
        // Returns once "Kaydet Kapat" has closed the editor after the last load.
        trip->findChild<QPushButton *>("Button2")->click();
        QVERIFY(editorWasModal);
        // A box raised while filling would mean a pick or a save went wrong; their texts make up
        // the failure message.
        QVERIFY2(m_app->boxes().boxes.isEmpty(),
                 qPrintable(m_app->boxes().texts().join(QStringLiteral(" | "))));
        // Eight pickers for each load, in the order fillEditor clicks them, twice over.
        QCOMPARE(seenPickers,
                 (QStringList{QStringLiteral("YUK_TURU_PENCERE"), QStringLiteral("YUK_BIRIMI_PENCERE"),
                              QStringLiteral("FIRMALAR_PENCERE"), QStringLiteral("FIRMALAR_PENCERE"),
                              QStringLiteral("ULKELER_PENCERE"), QStringLiteral("IL_ILCE_PENCERE"),
                              QStringLiteral("ULKELER_PENCERE"), QStringLiteral("IL_ILCE_PENCERE")} +
                  QStringList{QStringLiteral("YUK_TURU_PENCERE"), QStringLiteral("YUK_BIRIMI_PENCERE"),
                              QStringLiteral("FIRMALAR_PENCERE"), QStringLiteral("FIRMALAR_PENCERE"),
                              QStringLiteral("ULKELER_PENCERE"), QStringLiteral("IL_ILCE_PENCERE"),
                              QStringLiteral("ULKELER_PENCERE"), QStringLiteral("IL_ILCE_PENCERE")}));
        QCOMPARE(trip->tblYukler->count(), 2);
        // The first row shows the ton-to-kilo change, 12 × 1000; the second, entered in KG, stays
        // 750.
        QCOMPARE(trip->tblYukler->fieldByName(0, QStringLiteral("KILO")).toString(), QStringLiteral("12000"));
        QCOMPARE(trip->tblYukler->fieldByName(1, QStringLiteral("KILO")).toString(), QStringLiteral("750"));
        QCOMPARE(trip->tblYukler->row(0).FirmaYukNo, QStringLiteral("IRS-2026-7"));

        // The simulator outlives each test function, so the count is taken from here rather than
        // from zero.
        const int before = m_sim.notifications().size();
        // Button6 sends every load of the trip, one notification each.
        trip->findChild<QPushButton *>("Button6")->click();

        // One box for each sent load, each with its reference number, in the order the boxes came
        // up.
        const QStringList texts = m_app->boxes().texts();
        QCOMPARE(texts.size(), 2);
        QList<qint64> references;
        for (const QString &text : texts) {
            QVERIFY2(text.startsWith(QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:")),
                     qPrintable(text));
            references.append(referenceIn(text));
        }
        QCOMPARE(m_sim.notifications().size(), before + 2);
        // The later loading travels first.
        const auto first = m_sim.notification(references.at(0));
        // Both references must be known to the simulator, which also keeps the fields each call
        // carried.
        const auto second = m_sim.notification(references.at(1));
        QVERIFY(first && second);
        // Trip-level values, the plate and the trip number, travel with the notification.
        QCOMPARE(first->fields.value(QStringLiteral("plaka1")), QStringLiteral("35GHJ789"));
        QCOMPARE(first->fields.value(QStringLiteral("firmaSeferNo")), QStringLiteral("SEFER-42"));
        QCOMPARE(first->fields.value(QStringLiteral("yukBirimi")), QStringLiteral("KG"));
        QCOMPARE(first->fields.value(QStringLiteral("yuklemeIlceMernisKodu")),
                 QStringLiteral("1829")); // Nilüfer
        // The quantity travels in the unit chosen ("12" TON), not in the kilos the table shows,
        // and the price travels with a decimal point.
        QCOMPARE(second->fields.value(QStringLiteral("yukBirimi")), QStringLiteral("TON"));
        QCOMPARE(second->fields.value(QStringLiteral("yukMiktari")), QStringLiteral("12"));
        QCOMPARE(second->fields.value(QStringLiteral("tasimaBedeli")), QStringLiteral("18500.75"));
        QCOMPARE(second->fields.value(QStringLiteral("gonderenUnvan")),
                 QStringLiteral("Örnek Lojistik Taşımacılık A.Ş."));
        // Equal only because wholeMinute stripped the seconds before the time went into the
        // editor.
        QCOMPARE(second->fields.value(QStringLiteral("yuklemeSaati")),
                 loads.at(0).loaded.time().toString(QStringLiteral("HH:mm")));

        // The trip is empty again and the report window stands ready with the plate.
        QVERIFY(trip->tblYukler->isEmpty());
        // After a send the trip is back on its first page.
        QCOMPARE(trip->PageControl1->currentWidget(), trip->TabSheet1);
        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        QCOMPARE(BILDIRIM_RAPORU_PENCERE->edtPLAKA->text(), QStringLiteral("35GHJ789"));

        // The report runs to 23:59 today, so both notifications made a minute ago fall inside it.
        BILDIRIM_RAPORU_PENCERE->dtpTarih2->setDate(QDate::currentDate());
        BILDIRIM_RAPORU_PENCERE->dtpSaat->setTime(QTime(23, 59, 0));
        // The send's boxes are dropped, so the check that follows sees only boxes from the report.
        m_app->boxes().clear();
        BILDIRIM_RAPORU_PENCERE->findChild<QPushButton *>("Button2")->click();
        QVERIFY2(m_app->boxes().boxes.isEmpty(), qPrintable(m_app->boxes().lastText()));
        // The path is built the same way the window names its file: plate, today and the default
        // locale, under BELGELER in the sandbox.
        const QString path = QDir(QDir(m_reports->path()).filePath(QStringLiteral("BELGELER")))
                                 .filePath(TBILDIRIM_RAPORU_PENCERE::reportFileName(
                                     QStringLiteral("35GHJ789"), QDate::currentDate(), QLocale()));
        QFile pdf(path);
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(path));
        // A real PDF file begins with "%PDF".
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        // The app asked to open exactly one file, the report just written.
        QCOMPARE(m_reports->opened(), QList<QUrl>{QUrl::fromLocalFile(path)});

        // The output log takes stamped lines, so each expected line is looked for with contains().
        const QString log = OutputLog::memo()->toPlainText();
        for (const char *line :
             {"Calling \"ParamYukTuru\"...", "Calling \"ParamYukBirimi\"...",
              "Calling \"YeniYukKaydiBildir\"...", "Calling \"YukBildirimiRaporu\"...", "Rapor dosyası: "})
            QVERIFY2(log.contains(QString::fromUtf8(line)), line);
    }

private:
    // Fills the editor for one load in a fixed order, the same order the test's list of picker
    // names expects. The country "TR" is picked before each district.
    void fillEditor(const Load &load, QStringList &seen)
    {
        TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
        seen << pickThrough(e->BitBtn11, QStringLiteral("Alan1"), load.goodsType);
        seen << pickThrough(e->BitBtn12, QStringLiteral("Alan1"), load.unit);
        // Typed key by key, as the operator would, rather than set with setText().
        QTest::keyClicks(e->EditYUK_MIKTARI, load.quantity);
        QTest::keyClicks(e->EditTASIMA_BEDELI, load.price);
        // The firm, country and district buttons are clicked with TabSheet3 as the current page.
        e->PageControl1->setCurrentWidget(e->TabSheet3);
        seen << pickThrough(e->BitBtn1, QStringLiteral("FIRMA_UNVANI"), load.sender);
        seen << pickThrough(e->BitBtn2, QStringLiteral("FIRMA_UNVANI"), load.receiver);
        seen << pickThrough(e->BitBtn3, QStringLiteral("KOD"), QStringLiteral("TR"));
        seen << pickThrough(e->BitBtn15, QStringLiteral("AD"), load.loadingDistrict);
        seen << pickThrough(e->BitBtn4, QStringLiteral("KOD"), QStringLiteral("TR"));
        seen << pickThrough(e->BitBtn14, QStringLiteral("AD"), load.unloadingDistrict);
        e->DateYUKLEME_TARIHI->setDate(load.loaded.date());
        e->DateYUKLEME_SAAT->setTime(load.loaded.time());
        // Unloading is six hours after loading, e.g. 14:17 becomes 20:17; the date comes from the
        // sum, so a time past midnight moves to the next day.
        const QDateTime unloaded = load.loaded.addSecs(6 * 3600);
        e->DateBOSALTMA_TARIHI->setDate(unloaded.date());
        e->DateBOSALTMA_SAATI->setTime(unloaded.time());
    }

    // One simulator for all test functions; the app and the report sandbox are made again in each
    // init().
    SimulatorFixture m_sim;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<ReportSandbox> m_reports;
};

KORVA_TEST_MAIN(WholeRoadTest)

#include "tst_wholeroad.moc"
