// The follow-up road through the running program against korva-sim in-process: a trip sent
// through the service layer is found in the day's list, read from the list, cancelled with a
// type picked from the service, and the detail then shows the cancellation. Besides, the three
// registry checks opened from the main window answer from the simulator's registry, and only
// an administrator reaches the cancellation window.

#include "ANA_SAYFA1.h"
#include "ARAC_MUAYENE_SORGULA_PENCERE1.h"
#include "BELGE_IPTALI_PENCERE1.h"
#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "BILDIRIM_LISTESI_PENCERE1.h"
#include "BILDIRIM_RAPORU_FILTRE1.h"
#include "FollowupSetup.h"
#include "IPTAL_TURLERI_PENCERE1.h"
#include "MESLEKI_YETERLILIK_SORGULA_PENCERE1.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "YETKI_BELGESI_SORGULAMA1.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Builds a one-load trip for plate 34ABC123 that loads at the given moment and unloads at 09:00
// the next day. The fields set here come back in the detail checks below, for example a freight of
// 15000000 ten-thousandths, which is 1500 whole units and shows as "1500", and 12.5 KG, which
// shows as "12,5".
uKorva::WS::TYukBilgisi oneLoadTrip(const QDateTime &loading)
{
    uKorva::WS::TYuk yuk;
    yuk.FirmaYukNo = QStringLiteral("Y-2026-1");
    yuk.GonderenVergiNo = QStringLiteral("1234567890");
    yuk.GonderenUnvan = QStringLiteral("Marmara Demo Lojistik A.Ş.");
    yuk.AliciVergiNo = QStringLiteral("9876543210");
    yuk.AliciUnvan = QStringLiteral("Başkent Gıda Ltd. Şti.");
    yuk.YuklemeUlkeKodu = QStringLiteral("TR");
    yuk.YuklemeIlMernisKodu = QStringLiteral("34");
    yuk.YuklemeIlceMernisKodu = QStringLiteral("2053");
    yuk.BosaltmaUlkeKodu = QStringLiteral("TR");
    yuk.BosaltmaIlMernisKodu = QStringLiteral("34");
    yuk.BosaltmaIlceMernisKodu = QStringLiteral("2053");
    yuk.YuklemeTarihi = loading.date();
    yuk.YuklemeSaati = loading.time();
    yuk.BosaltmaTarihi = loading.date().addDays(1);
    yuk.BosaltmaSaati = QTime(9, 0);
    yuk.YukCinsId = QStringLiteral("1");
    yuk.YukBirimi = QStringLiteral("KG");
    yuk.YukMiktari = 12.5;
    yuk.TasimaBedeli = Amount::fromTenThousandths(15000000);

    uKorva::WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    trip.Sofor1TCNo = QStringLiteral("34567891238");
    trip.TasimaTuruKodu = QStringLiteral("2");
    trip.FirmaSeferNo = QStringLiteral("S-2026-1");
    trip.Yukler = {yuk};
    return trip;
}

// Finds the line that starts with four spaces, the label and ": ", and returns the rest of that
// line. If no line has the label, the result is "<yok>", so a missing line fails a comparison that
// expects an empty value, such as the cancellation type before any cancellation.
QString lineLabelled(const QStringList &lines, const QString &label)
{
    const QString prefix = QStringLiteral("    ") + label + QStringLiteral(": ");
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QStringLiteral("<yok>");
}

// The centre of the first-column cell of a row, in the viewport's coordinates, which is where
// mouse clicks on the grid's viewport must land.
QPoint cellCentre(QTableView *grid, int row)
{
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

} // namespace

// Each test gets its own simulator and an administrator signed in to it from init, so no
// notification or message box carries over from one test to the next.
class tst_Yol : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sentTripIsListedReadCancelledAndShowsItsCancellation();
    void registryChecksFromTheMainWindowAnswerFromTheRegistry();
    void onlyAnAdministratorReachesTheCancellationWindow();

private:
    // The detail window's output memo split into lines, read again after each query.
    QStringList detailMemo() const { return OutputMemo::linesOf(BILDIRIM_DETAYI_PENCERE->Memo1); }
    // The service layer's exchange log goes to a folder of the test's own.
    void keepExchangeLogAside() { uKorva::WS::XMLLogDir = logDir.path(); }

    // The simulator is built before the program, because the program is given the simulator's
    // address.
    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<SignedInApp> app;
    QTemporaryDir logDir;
};

// A failing QVERIFY2 ends init, so the test body does not run against a simulator or program that
// failed to start. The message-box record is cleared last, so each test counts only the boxes its
// own steps raise.
void tst_Yol::init()
{
    sim = std::make_unique<SimulatorFixture>();
    QVERIFY2(sim->isValid(), qPrintable(sim->errorText()));
    app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin, sim->url());
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    keepExchangeLogAside();
    app->boxes().clear();
}

void tst_Yol::cleanup()
{
    // The program goes first, while the simulator it talks to still exists.
    app.reset();
    sim.reset();
}

// The service call, the list, the cancellation and the second detail all work on one notification,
// so each step depends on the reference number that the first send returns.
void tst_Yol::sentTripIsListedReadCancelledAndShowsItsCancellation()
{
    // The trip goes through the service layer as the load notification window sends it.
    const QDateTime loading(QDate::currentDate(), QTime(QTime::currentTime().hour(), 0));
    uKorva::WS::TYukKaydiSonuc sonuc;
    // YeniYukKaydiBildir returns false and leaves the reason in LastError. On success the result
    // holds one entry per load, so this one-load trip must give exactly one entry, with code 0 and
    // a positive reference number.
    QVERIFY2(uKorva::WS::YeniYukKaydiBildir(oneLoadTrip(loading), sonuc), qPrintable(uKorva::WS::LastError));
    QCOMPARE(sonuc.YukSonuclari.size(), 1);
    QCOMPARE(sonuc.YukSonuclari.first().SonucKodu, 0);
    const qint64 ref = sonuc.YukSonuclari.first().KorvaBildirimReferansNo;
    const QString refText = QString::number(ref);
    QVERIFY(ref > 0);

    // The day's list of the plate, and the detail opened from it.
    ANA_SAYFA->YkBildirimiListesi1Click();
    // The list command opens the filter window rather than the list, and the filter's end date
    // starts at today, which covers the trip loaded this hour.
    QVERIFY(BILDIRIM_RAPORU_FILTRE->isVisible());
    QCOMPARE(BILDIRIM_RAPORU_FILTRE->dtpTarih2->date(), QDate::currentDate());
    BILDIRIM_RAPORU_FILTRE->EditPLAKA->setText(QStringLiteral("34ABC123"));
    QStringList rows;
    QString edit1;
    // The step queued here runs inside the list window that the filter's Button1 opens modally. It
    // reads every row as "state|reference", clicks the first row, reads Edit1, presses Button1 to
    // open the detail, and closes the list with Escape so that the filter's click can return.
    ModalSteps driver;
    driver.next(onListWindow([&](TBILDIRIM_LISTESI_PENCERE *list) {
        for (int row = 0; row < list->VirtualTable1->rowCount(); ++row)
            rows << list->VirtualTable1->index(row, 0).data().toString() + QLatin1Char('|') +
                        list->VirtualTable1->index(row, 1).data().toString();
        QTest::mouseClick(list->DBGrid1->viewport(), Qt::LeftButton, {}, cellCentre(list->DBGrid1, 0));
        edit1 = list->Edit1->text();
        QTest::mouseClick(list->Button1, Qt::LeftButton);
        QTest::keyClick(list->DBGrid1, Qt::Key_Escape);
    }));
    // This click returns only after the queued step has closed the list. The checks below then
    // read what the step recorded.
    QTest::mouseClick(BILDIRIM_RAPORU_FILTRE->Button1, Qt::LeftButton);
    QCOMPARE(driver.unexpected(), 0);
    // The plate's list for the day holds exactly one row, the active notification just sent.
    QCOMPARE(rows, QStringList{"Aktif|" + refText});
    // Clicking the row put its reference number into Edit1.
    QCOMPARE(edit1, refText);
    QVERIFY(BILDIRIM_DETAYI_PENCERE->isVisible());
    QStringList detail = detailMemo();
    // The detail always has 46 lines, before and after the cancellation, so a line appearing or
    // disappearing shows up here first.
    QCOMPARE(detail.size(), 46);
    QCOMPARE(lineLabelled(detail, "Korva Bildirim Referans No"), refText);
    QCOMPARE(lineLabelled(detail, "Durum"), QStringLiteral("Aktif"));
    QCOMPARE(lineLabelled(detail, "Plaka1"), QStringLiteral("34ABC123"));
    QCOMPARE(lineLabelled(detail, "Şoför 1 TCNo"), QStringLiteral("34567891238"));
    QCOMPARE(lineLabelled(detail, "Yükleme Tarihi"),
             QLocale().toString(loading.date(), QLocale::ShortFormat));
    // The loading time was taken on the whole hour. A send at 14:37, for example, loads at 14:00,
    // and the detail must show "14:00:00".
    QCOMPARE(lineLabelled(detail, "Yükleme Saati"), loading.time().toString(QStringLiteral("HH:mm:ss")));
    QCOMPARE(lineLabelled(detail, "Yük Miktarı"), QStringLiteral("12,5"));
    QCOMPARE(lineLabelled(detail, "Taşıma Bedeli"), QStringLiteral("1500"));
    // The label's line exists with an empty value, because lineLabelled would return "<yok>" if it
    // were missing.
    QCOMPARE(lineLabelled(detail, "İptal Tür Kodu"), QString());

    // The cancellation, with the type picked from the service's list.
    ANA_SAYFA->YkBildirimiptalEt1Click();
    // The administrator's cancel command opens the cancellation window.
    QVERIFY(BELGE_IPTALI_PENCERE->isVisible());
    BELGE_IPTALI_PENCERE->edtBildirimNo->setText(refText);
    QStringList types;
    // The step for the type picker collects every code from column 0. If the modal is not the
    // picker, or code "2" is missing, it only closes the window, so the checks fail instead of the
    // test waiting on an open modal.
    driver.next([&](QWidget *modal) {
        auto *picker = qobject_cast<TIPTAL_TURLERI_PENCERE *>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        int wanted = -1;
        for (int row = 0; row < picker->VirtualTable1->rowCount(); ++row) {
            types << picker->VirtualTable1->index(row, 0).data().toString();
            if (types.last() == QLatin1String("2"))
                wanted = row;
        }
        if (wanted < 0) {
            modal->close();
            return;
        }
        QTableView *grid = picker->DBGrid1;
        // A double-click on the description cell of the wanted row picks that type and closes the
        // picker. The code then appears in edtIptalTurKodu.
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(wanted, 1)).center());
    });
    // BitBtn5 opens the picker modally, and the step above runs inside it.
    QTest::mouseClick(BELGE_IPTALI_PENCERE->BitBtn5, Qt::LeftButton);
    QCOMPARE(driver.unexpected(), 0);
    // The picker lists the service's cancellation types in the order the service returns them.
    QCOMPARE(types, QStringList({"1", "2", "3", "4", "9"}));
    QCOMPARE(BELGE_IPTALI_PENCERE->edtIptalTurKodu->text(), QStringLiteral("2"));

    app->boxes().answers = {true, true}; // each press asks, naming the number
    QTest::mouseClick(BELGE_IPTALI_PENCERE->Button1, Qt::LeftButton);
    // After a confirmed cancellation, the last box names the reference number.
    QCOMPARE(app->boxes().lastText(), "Yük Bildirimi İptal edildi: " + refText);
    // The same cancellation once more: the service refuses it, and the window says so.
    QTest::mouseClick(BELGE_IPTALI_PENCERE->Button1, Qt::LeftButton);
    // The second request for the same notification is refused. The window shows the service's
    // refusal, prefixed "ERROR : " and naming the number.
    QVERIFY2(app->boxes().lastText().startsWith(QStringLiteral("ERROR : ")),
             qPrintable(app->boxes().lastText()));
    QVERIFY2(app->boxes().lastText().contains(refText), qPrintable(app->boxes().lastText()));
    // The cancellation is checked in the simulator's own store, not only in what the window shows.
    QCOMPARE(sim->notification(ref)->fields.value(QStringLiteral("durum")), QStringLiteral("İptal Edildi"));

    // The detail from the main window, now with the cancellation.
    ANA_SAYFA->YkBildirimiDetay1Click();
    // Opened again from the main window, the detail starts empty and keeps neither the earlier
    // output nor the earlier number.
    QVERIFY(detailMemo().isEmpty());
    QCOMPARE(BILDIRIM_DETAYI_PENCERE->edtBildirimNo->text(), QString());
    BILDIRIM_DETAYI_PENCERE->edtBildirimNo->setText(refText);
    // Button2 queries the number typed above.
    QTest::mouseClick(BILDIRIM_DETAYI_PENCERE->Button2, Qt::LeftButton);
    detail = detailMemo();
    QCOMPARE(detail.size(), 46);
    QCOMPARE(lineLabelled(detail, "Durum"), QStringLiteral("İptal Edildi"));
    QCOMPARE(lineLabelled(detail, "İptal Tür Kodu"), QStringLiteral("2"));
    // This is the description the service pairs with cancellation type 2.
    QCOMPARE(lineLabelled(detail, "İptal Açıklama"), QStringLiteral("Hatalı Bildirim"));

    // Every exchange reached the output window, and no call failed but the refused second one.
    const QStringList boxes = app->boxes().texts();
    // The four boxes are the first confirmation, the success message, the second confirmation and
    // the refusal, in that order.
    QCOMPARE(boxes.size(), 4);
    QCOMPARE(boxes.at(0), refText + " numaralı bildirim iptal edilecek. Emin misiniz?");
}

void tst_Yol::registryChecksFromTheMainWindowAnswerFromTheRegistry()
{
    // Each step fills its window only if it is the expected query window, presses Button1, and
    // then closes whatever modal it was given. A wrong window therefore cannot block the main
    // window's call.
    ModalSteps driver;
    driver.next([](QWidget *modal) {
        if (auto *window = qobject_cast<TARAC_MUAYENE_SORGULA_PENCERE *>(modal)) {
            window->edtPlaka1->setText(QStringLiteral("34ABC123"));
            QTest::mouseClick(window->Button1, Qt::LeftButton);
        }
        modal->close();
    });
    ANA_SAYFA->AraMuayeneSorgula1Click();
    driver.next([](QWidget *modal) {
        if (auto *window = qobject_cast<TMESLEKI_YETERLILIK_SORGULA_PENCERE *>(modal)) {
            window->edtSofor1TCNo->setText(QStringLiteral("10000000146"));
            QTest::mouseClick(window->Button1, Qt::LeftButton);
        }
        modal->close();
    });
    ANA_SAYFA->MeslekiYeterlilikSorgula1Click();
    // Both queued steps ran, one for each modal query window.
    QCOMPARE(driver.handled(), 2);
    QCOMPARE(driver.unexpected(), 0);

    // These two queries report in message boxes. The inspection gives one box, and the driver's
    // three certificates give one box each.
    const QStringList boxes = app->boxes().texts();
    QCOMPARE(boxes.size(), 4);
    QCOMPARE(boxes.at(0), QStringLiteral("Araç muayene geçerlilik tarihi: 15.08.2027"));
    // For i from 1 to 3 the expected prefix uses i - 1, so box 1 must start with "    Belge: 0SRC
    // ", box 2 with "1SRC" and box 3 with "2SRC".
    for (int i = 1; i <= 3; ++i)
        QVERIFY2(boxes.at(i).startsWith(QStringLiteral("    Belge: %1SRC ").arg(i - 1)),
                 qPrintable(boxes.at(i)));

    // The authority certificate query is not modal and writes its answer into its own memo instead
    // of a box.
    ANA_SAYFA->YetkiBelgesiKontrol1Click();
    QVERIFY(YETKI_BELGESI_SORGULAMA->isVisible());
    YETKI_BELGESI_SORGULAMA->edtPLAKA->setText(QStringLiteral("34ABC123"));
    QTest::mouseClick(YETKI_BELGESI_SORGULAMA->Button2, Qt::LeftButton);
    QStringList block = OutputMemo::linesOf(YETKI_BELGESI_SORGULAMA->Memo1);
    QCOMPARE(block.size(), 7);
    QVERIFY2(block.at(4).startsWith(QStringLiteral("    Firma Ünvanı: ")) && block.at(4).size() > 20,
             qPrintable(block.at(4)));
    block.removeAt(4); // the firm's name is the registry's to choose
    QCOMPARE(block,
             QStringList({"YetkiBelgesi:", "    Geçerlilik Tarihi: 31.12.2027", "    Belge No: K1.34.0012345",
                          "    Belge Türü: K1", "    UnetNo: 5000012345", "---------------"}));
    // A plate the registry does not know. Its output is added below the earlier block, so the memo
    // grows from 7 to 9 lines and the first new line, at index 7, is the error.
    YETKI_BELGESI_SORGULAMA->edtPLAKA->setText(QStringLiteral("99ZZZ999"));
    QTest::mouseClick(YETKI_BELGESI_SORGULAMA->Button2, Qt::LeftButton);
    const QStringList memo = OutputMemo::linesOf(YETKI_BELGESI_SORGULAMA->Memo1);
    QCOMPARE(memo.size(), 9);
    QVERIFY2(memo.at(7).startsWith(QStringLiteral("ERROR : ")), qPrintable(memo.at(7)));
    // The box count stays at the four from the first two queries, because this window's answers
    // never go to a box.
    QCOMPARE(app->boxes().texts().size(), 4);
}

// The program is restarted as an ordinary user against the same simulator. The administrator's
// program is reset first, so that the two programs never exist at once.
void tst_Yol::onlyAnAdministratorReachesTheCancellationWindow()
{
    app.reset();
    app = std::make_unique<SignedInApp>(SignedInApp::Role::User, sim->url());
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    app->boxes().clear();
    ANA_SAYFA->YkBildirimiptalEt1Click();
    // The cancel command only shows the missing-right message as its single box, and the
    // cancellation window stays hidden.
    QCOMPARE(app->boxes().texts(), QStringList{"YETKİNİZ BULUNMAMAKTADIR."});
    QVERIFY(!BELGE_IPTALI_PENCERE->isVisible());
    // The follow-up commands without the right stay open to every user.
    ANA_SAYFA->YkBildirimiDetay1Click();
    // The detail command carries no right, so the ordinary user reaches it.
    QVERIFY(BILDIRIM_DETAYI_PENCERE->isVisible());
}

KORVA_TEST_MAIN(tst_Yol)
#include "tst_yol.moc"
