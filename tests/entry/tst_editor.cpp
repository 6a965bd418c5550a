// The load item editor: the question before a load typed halfway is closed, its nine tests in
// their order, the dangerous-goods tests only for a
// dangerous trip, the time-difference text, the price key filter, the waybill number taken at
// save time, numbers read in the user's format, and the three lists fetched from korva-sim.

#include "PickerKeys.h"
#include "PickerTestSupport.h"
#include "ScriptedHttpServer.h"
#include "ShownText.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"

#include "FIRMALAR_PENCERE1.h"
#include "IL_ILCE_PENCERE1.h"
#include "PickerWindow.h"
#include "SORGULAMA_PENCERESI1.h"
#include "TEHLIKELI_MADDE_TASIMA_SEKLI1.h"
#include "ULKELER_PENCERE1.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YUK_BIRIMI_PENCERE1.h"
#include "YUK_TURU_PENCERE1.h"
#include "YukAlanlari.h"
#include "YukListesi.h"
#include "uKorva_WS.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QWindow>
#include <QtTest>

#include <memory>

// Drives the load item editor, URUN_EKLE_PENCERE, next to the long-lived trip window it appends
// to. Each test starts from a reset editor, with no recorded boxes and an empty log. Pickers the
// editor opens modally are handled by ModalSteps callbacks.
class tst_Editor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstFailingTestOfNineStopsTheSave_data();
    void firstFailingTestOfNineStopsTheSave();
    void notDangerousTripSavesWithoutUnNumberOrMode();
    void blanksCountAsFilledAndUntestedEntriesMayBeEmpty();
    void senderTitleWithoutTaxNumberIsRefused();
    void savedRowCarriesEveryEntry();
    void waybillNumberIsTakenAtSaveTime();
    void savesIntoTheTripWindowItWasHandedAndRefusesOnceThatIsGone();
    void saveAndAddResetsAndAcceptsTheSameLoadAgain();
    void saveAndCloseClosesOnlyAfterASave();
    void resetEmptiesEditsAndSetsNow();

    void timeDifferenceText_data();
    void timeDifferenceText();

    void priceFilterSwallowsAllButDigitsSeparatorsAndBackspace_data();
    void priceFilterSwallowsAllButDigitsSeparatorsAndBackspace();
    void digitsOnlyEditsRefuseLettersWhenTyped();

    void priceWithFullStopUnderTurkishSettingsIsRefusedWithNoLoadAdded();
    void priceWithCommaUnderTurkishSettingsIsAnAmount();

    void goodsTypesAreLoggedAndPickedIntoTheTypeId();
    void unitsDependOnTheTripsTransportType();
    void dangerousGoodsModesArePickedIntoTheModeCode();
    void failedUnitFetchLogsShowsTheOutputAndKeepsTheUnit();
    void emptyServiceListShowsTheEmptyListMessageAndEscCopiesNothing();

    void pickerKeysInAnEditOpenItsPicker_data();
    void pickerKeysInAnEditOpenItsPicker();
    void opensWithTheFocusOnTheSender();
    void tabWalksBothTabsInTheOrderOfTheTestsAndShiftTabWalksBack();
    void saveAndCopyKeepsEveryValueSoOnlyTheGoodsTypeChangesForTheNextLoad();
    void aPickMovesTheFocusToTheNextEntryThatWantsAValue_data();
    void aPickMovesTheFocusToTheNextEntryThatWantsAValue();
    void closingAHalfTypedLoadAsksFirst_data();
    void closingAHalfTypedLoadAsksFirst();

private:
    void fillAll();
    // The control of the editor's Tab order that holds the focus, by objectName.
    QString focusedControl() const;
    // Presses key on whatever holds the editor's focus, count times.
    void pressOnFocus(Qt::Key key, int count = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The long-lived trip window's grid, where saves land unless the editor was handed another
    // trip window.
    YukListesi &loads() { return *YUK_BILDIRIMI_PENCERE->tblYukler; }

    // Declared before app, so it is destroyed after it; cleanup also resets app first.
    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<SignedInApp> app;
};

// The simulator is made anew for each test, because one test shuts it down to make a call fail.
void tst_Editor::init()
{
    sim = std::make_unique<SimulatorFixture>();
    QVERIFY2(sim->isValid(), qPrintable(sim->errorText()));
    // The trip window the editor appends to, the pickers of the local tables its keys open, and
    // the output window whose memo the fetched lists are logged into.
    const SignedInApp::Windows windows{FormOf(YUK_BILDIRIMI_PENCERE), FormOf(URUN_EKLE_PENCERE),
                                       FormOf(FIRMALAR_PENCERE),      FormOf(ULKELER_PENCERE),
                                       FormOf(IL_ILCE_PENCERE),       FormOf(SORGULAMA_PENCERESI)};
    app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin, sim->url(), windows);
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    // Shown so the trip window's grid opens; the editor appends to that grid.
    YUK_BILDIRIMI_PENCERE->show();
    QVERIFY(loads().isOpen());
    // Turned off for every test; the exact log lines compared below are those written with it off.
    uKorva::WS::XMLLog = false;
    // Button2Click is the editor's reset; every test begins from empty entries and dates set to
    // now.
    URUN_EKLE_PENCERE->Button2Click();
    // Boxes and log lines from the setup are dropped, so each test compares only its own.
    app->boxes().clear();
    clearLog();
}

void tst_Editor::cleanup()
{
    app.reset();
    sim.reset();
}

// Every tested entry filled, in the order of the tests.
void tst_Editor::fillAll()
{
    // Fills exactly the nine entries the save tests in their order, and nothing else. Whether the
    // last two are tested depends on the trip window's transport type, which the caller sets
    // first.
    URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO->setText("1234567890");
    URUN_EKLE_PENCERE->EditALICI_FIRMA_VERGI_NO->setText("2345678901");
    URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU->setText("TR");
    URUN_EKLE_PENCERE->EditBOSALTMA_ULKE_KODU->setText("TR");
    URUN_EKLE_PENCERE->EditYUKLEME_ILCE_MERNIS_NO->setText("3418");
    // A whole number, so it is read the same under any decimal separator.
    URUN_EKLE_PENCERE->EditTASIMA_BEDELI->setText("1500");
    URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->setText("KG");
    URUN_EKLE_PENCERE->EditUN_NUMARASI->setText("1203");
    URUN_EKLE_PENCERE->EditTEHLIKELI_MADDE_TASIMA_SEKLI->setText("1");
}

void tst_Editor::firstFailingTestOfNineStopsTheSave_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    // Each row empties one entry of a full load, and every later one, so the message proves
    // the order of the tests.
    const QList<QPair<const char *, const char *>> order = {
        {"EditGONDEREN_FIRMA_VERGI_NO", "Lütfen Gönderici Firma Seçiniz"},
        {"EditALICI_FIRMA_VERGI_NO", "Lütfen Alıcı Firma Seçiniz"},
        {"EditYUKLEME_ULKE_KODU", "Lütfen Yükleme Ülke Kodu Seçiniz"},
        {"EditBOSALTMA_ULKE_KODU", "Lütfen Boşaltma Ülke Kodu Seçiniz"},
        {"EditYUKLEME_ILCE_MERNIS_NO", "Lütfen Yükleme İlçe Mernis Kodu Seçiniz"},
        {"EditTASIMA_BEDELI", "Lütfen Taşıma Bedeli Giriniz"},
        {"EditYUK_BIRIMI_ID", "Lütfen Yük Birimi Giriniz"},
        {"EditUN_NUMARASI", "Lütfen UN Numarası Giriniz"},
        {"EditTEHLIKELI_MADDE_TASIMA_SEKLI", "Lütfen Tehlikeli Madde Taşıma Şekli Giriniz"},
    };
    // For entry i, entries i to 8 are emptied. For i = 7 the UN number and the mode are both
    // empty, and the message must name the UN number, which proves it is tested before the mode.
    for (int i = 0; i < order.size(); ++i) {
        QStringList emptied;
        for (int j = i; j < order.size(); ++j)
            emptied << QString::fromLatin1(order[j].first);
        // Code "1" makes the trip dangerous, so all nine tests apply.
        QTest::addRow("dangerous, %s onwards empty", order[i].first)
            << emptied.join(',') << "1" << QString::fromUtf8(order[i].second);
    }
    // Only the later test's entry empty: the earlier eight pass and its own message comes.
    QTest::newRow("dangerous, only the UN number empty") << "EditUN_NUMARASI"
                                                         << "1"
                                                         << "Lütfen UN Numarası Giriniz";
    QTest::newRow("dangerous, only the mode empty") << "EditTEHLIKELI_MADDE_TASIMA_SEKLI"
                                                    << "1"
                                                    << "Lütfen Tehlikeli Madde Taşıma Şekli Giriniz";
    // Code "2" is not dangerous, but the unit is tested either way.
    QTest::newRow("not dangerous, only the unit empty") << "EditYUK_BIRIMI_ID"
                                                        << "2"
                                                        << "Lütfen Yük Birimi Giriniz";
}

void tst_Editor::firstFailingTestOfNineStopsTheSave()
{
    QFETCH(QString, emptied);
    QFETCH(QString, code);
    QFETCH(QString, message);

    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText(code);
    fillAll();
    // A sender title is present, yet the emptied tax number is still refused; a title alone does
    // not count as a chosen sender.
    URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_UNVAN->setText("Örnek");
    for (const QString &name : emptied.split(','))
        URUN_EKLE_PENCERE->findChild<QLineEdit *>(name)->clear();
    // A refused save must leave every named edit exactly as it was.
    const auto before = editTexts(URUN_EKLE_PENCERE);

    URUN_EKLE_PENCERE->Button1Click();

    // Only the message of the first failing test appears, never one per empty entry.
    QCOMPARE(app->boxes().texts(), QStringList{message});
    QCOMPARE(loads().count(), 0);
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), before);
}

void tst_Editor::notDangerousTripSavesWithoutUnNumberOrMode()
{
    // With a trip that is not dangerous, the UN number and the mode are not tested, so both may be
    // empty.
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    fillAll();
    URUN_EKLE_PENCERE->EditUN_NUMARASI->clear();
    URUN_EKLE_PENCERE->EditTEHLIKELI_MADDE_TASIMA_SEKLI->clear();
    URUN_EKLE_PENCERE->Button1Click();
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(loads().count(), 1);

    // Filled ones are saved as they read, although nobody tests them.
    URUN_EKLE_PENCERE->Button2Click();
    fillAll();
    URUN_EKLE_PENCERE->Button1Click();
    QCOMPARE(loads().count(), 2);
    QCOMPARE(loads().fieldByName(1, "UnNumarasi").toString(), QString("1203"));
    QCOMPARE(loads().fieldByName(1, "TehlikeliMaddeTasimaSekli").toString(), QString("1"));
}

void tst_Editor::blanksCountAsFilledAndUntestedEntriesMayBeEmpty()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("1");
    for (QLineEdit *edit :
         {URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO, URUN_EKLE_PENCERE->EditALICI_FIRMA_VERGI_NO,
          URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU, URUN_EKLE_PENCERE->EditBOSALTMA_ULKE_KODU,
          URUN_EKLE_PENCERE->EditYUKLEME_ILCE_MERNIS_NO, URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID,
          URUN_EKLE_PENCERE->EditUN_NUMARASI, URUN_EKLE_PENCERE->EditTEHLIKELI_MADDE_TASIMA_SEKLI})
        edit->setText(" ");
    // The price is given a real number rather than a blank, since it is read as a number when
    // saving.
    URUN_EKLE_PENCERE->EditTASIMA_BEDELI->setText("1");
    // Titles, provinces, the unloading district, goods type, description and quantity empty.
    URUN_EKLE_PENCERE->Button1Click();
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(loads().count(), 1);
    // An empty quantity is stored as no value (an invalid QVariant), not as zero.
    QVERIFY(!loads().fieldByName(0, "YukMiktari").isValid());
}

void tst_Editor::senderTitleWithoutTaxNumberIsRefused()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    fillAll();
    URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO->clear();
    URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_UNVAN->setText("Anadolu Gıda");
    URUN_EKLE_PENCERE->Button1Click();
    QCOMPARE(app->boxes().lastText(), QString("Lütfen Gönderici Firma Seçiniz"));

    app->boxes().clear();
    URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO->setText("2345678901");
    URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_UNVAN->clear();
    URUN_EKLE_PENCERE->Button1Click();
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(loads().count(), 1);
}

void tst_Editor::savedRowCarriesEveryEntry()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("1");
    // The waybill comes from the trip window, not the editor, and lands in the row's FirmaYukNo.
    YUK_BILDIRIMI_PENCERE->EditFIRMA_YUK_NO->setText("IRS-1");
    const QList<QPair<QLineEdit *, QString>> entries = {
        {URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO, "1234567890"},
        {URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_UNVAN, "Örnek Lojistik"},
        {URUN_EKLE_PENCERE->EditALICI_FIRMA_VERGI_NO, "2345678901"},
        {URUN_EKLE_PENCERE->EditALICI_FIRMA_UNVAN, "Anadolu Gıda"},
        {URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU, "TR"},
        {URUN_EKLE_PENCERE->EditYUKLEME_IL_MERNIS_NO, "34"},
        {URUN_EKLE_PENCERE->EditYUKLEME_ILCE_MERNIS_NO, "3418"},
        {URUN_EKLE_PENCERE->EditBOSALTMA_ULKE_KODU, "DE"},
        {URUN_EKLE_PENCERE->EditBOSALTMA_IL_MERNIS_NO, "6"},
        {URUN_EKLE_PENCERE->EditBOSALTMA_ILCE_MERNIS_NO, "601"},
        {URUN_EKLE_PENCERE->EditYUK_TURU_ID, "101"},
        {URUN_EKLE_PENCERE->EditYUK_TURU_DIGER_ACIKLAMA, "Boya"},
        {URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID, "TON"},
        {URUN_EKLE_PENCERE->EditYUK_MIKTARI, "15"},
        {URUN_EKLE_PENCERE->EditTASIMA_BEDELI, "1500,25"},
        {URUN_EKLE_PENCERE->EditUN_NUMARASI, "1263"},
        {URUN_EKLE_PENCERE->EditTEHLIKELI_MADDE_TASIMA_SEKLI, "3"},
    };
    for (const auto &[edit, text] : entries)
        edit->setText(text);
    URUN_EKLE_PENCERE->DateYUKLEME_TARIHI->setDate(QDate(2026, 12, 11));
    URUN_EKLE_PENCERE->DateYUKLEME_SAAT->setTime(QTime(8, 15, 30));
    URUN_EKLE_PENCERE->DateBOSALTMA_TARIHI->setDate(QDate(2026, 12, 12));
    URUN_EKLE_PENCERE->DateBOSALTMA_SAATI->setTime(QTime(17, 0, 5));

    URUN_EKLE_PENCERE->Button1Click();

    QCOMPARE(loads().count(), 1);
    const uKorva::WS::TYuk row = loads().row(0);
    QCOMPARE(row.FirmaYukNo, QString("IRS-1"));
    QCOMPARE(row.GonderenVergiNo, QString("1234567890"));
    QCOMPARE(row.GonderenUnvan, QString("Örnek Lojistik"));
    QCOMPARE(row.AliciVergiNo, QString("2345678901"));
    QCOMPARE(row.AliciUnvan, QString("Anadolu Gıda"));
    QCOMPARE(row.YuklemeUlkeKodu, QString("TR"));
    QCOMPARE(row.YuklemeIlMernisKodu, QString("34"));
    QCOMPARE(row.YuklemeIlceMernisKodu, QString("3418"));
    QCOMPARE(row.BosaltmaUlkeKodu, QString("DE"));
    QCOMPARE(row.BosaltmaIlMernisKodu, QString("6"));
    QCOMPARE(row.BosaltmaIlceMernisKodu, QString("601"));
    QCOMPARE(row.YuklemeTarihi, QDate(2026, 12, 11));
    QCOMPARE(row.YuklemeSaati, QTime(8, 15, 30));
    QCOMPARE(row.BosaltmaTarihi, QDate(2026, 12, 12));
    QCOMPARE(row.BosaltmaSaati, QTime(17, 0, 5));
    QCOMPARE(row.YukCinsId, QString("101"));
    QCOMPARE(row.YukDigerAciklama, QString("Boya"));
    QCOMPARE(row.YukBirimi, QString("TON"));
    QCOMPARE(row.YukMiktari, std::optional<double>(15));
    QVERIFY(row.TasimaBedeli.has_value());
    // "1500,25" read with a decimal comma is 1500.25, which is 15002500 ten-thousandths.
    QCOMPARE(*row.TasimaBedeli, Amount::fromTenThousandths(15002500));
    QCOMPARE(row.UnNumarasi, QString("1263"));
    QCOMPARE(row.TehlikeliMaddeTasimaSekli, QString("3"));
    // 15 TON shows as 15000 in the row's KILO field.
    QCOMPARE(loads().fieldByName(0, "KILO").toString(), QString("15000"));
    // From 11 Dec 08:15:30 to 12 Dec 17:00:05: one day, then 08:15:30 to 17:00:05, which is 8 h 44
    // min 35 s. The text ends with a space.
    QCOMPARE(URUN_EKLE_PENCERE->LabelZAMAN_FARKI->text(), QString("1 Gün 8 Saat 44 Dk 35 Sn "));
}

void tst_Editor::waybillNumberIsTakenAtSaveTime()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    YUK_BILDIRIMI_PENCERE->EditFIRMA_YUK_NO->setText("IRS-1");
    fillAll();
    // Button3 saves and resets the editor, so fillAll below types the same load again.
    URUN_EKLE_PENCERE->Button3Click();
    YUK_BILDIRIMI_PENCERE->EditFIRMA_YUK_NO->setText("IRS-2");
    // The waybill changed after the first save does not touch the saved row.
    QCOMPARE(loads().fieldByName(0, "FirmaYukNo").toString(), QString("IRS-1"));

    fillAll();
    URUN_EKLE_PENCERE->Button3Click();
    QCOMPARE(loads().count(), 2);
    QStringList numbers;
    for (int row = 0; row < loads().count(); ++row)
        numbers << loads().fieldByName(row, "FirmaYukNo").toString();
    // Sorted because only the set of numbers is checked, not the grid's row order.
    numbers.sort();
    QCOMPARE(numbers, (QStringList{"IRS-1", "IRS-2"}));
}

// A trip window of the test's own, beside the long-lived one: the editor reads the transport
// type and the waybill number from the one it was handed and appends there only.
void tst_Editor::savesIntoTheTripWindowItWasHandedAndRefusesOnceThatIsGone()
{
    // Dangerous, so a save read against this window would refuse the empty UN number cleared
    // below.
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("1"); // dangerous: would want the UN number
    YUK_BILDIRIMI_PENCERE->EditFIRMA_YUK_NO->setText("IRS-GENEL");
    auto own = std::make_unique<TYUK_BILDIRIMI_PENCERE>();
    own->show();
    QVERIFY(own->tblYukler->isOpen());
    own->EditTASIMA_TURU_KODU->setText("2");
    own->EditFIRMA_YUK_NO->setText("IRS-KENDI");
    // From here on, the editor reads the transport type and waybill from own and appends only
    // there.
    URUN_EKLE_PENCERE->setTripWindow(own.get());
    URUN_EKLE_PENCERE->show();

    fillAll();
    URUN_EKLE_PENCERE->EditUN_NUMARASI->clear();
    URUN_EKLE_PENCERE->EditTEHLIKELI_MADDE_TASIMA_SEKLI->clear();
    // A real mouse click, so the save runs through the button's signal as the operator would start
    // it.
    QTest::mouseClick(URUN_EKLE_PENCERE->Button3, Qt::LeftButton);
    QCOMPARE(app->boxes().texts(), QStringList());
    QCOMPARE(own->tblYukler->count(), 1);
    QCOMPARE(own->tblYukler->fieldByName(0, "FirmaYukNo").toString(), QString("IRS-KENDI"));
    // The long-lived window's grid gets nothing.
    QCOMPARE(loads().count(), 0);

    // Its trip window gone, the editor says so and adds the load nowhere.
    own.reset();
    fillAll();
    QTest::mouseClick(URUN_EKLE_PENCERE->Button3, Qt::LeftButton);
    QCOMPARE(app->boxes().lastText(), QString("Yük Bildirimi penceresi açık değil."));
    QCOMPARE(loads().count(), 0);
    // The long-lived trip window still exists, so only the handed window's absence triggers the
    // refusal.
    QVERIFY(YUK_BILDIRIMI_PENCERE);
}

void tst_Editor::saveAndAddResetsAndAcceptsTheSameLoadAgain()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    fillAll();
    // Left on the other tab, to show that saving and adding returns to TabSheet2.
    URUN_EKLE_PENCERE->PageControl1->setCurrentWidget(URUN_EKLE_PENCERE->TabSheet3);
    URUN_EKLE_PENCERE->Button3Click();
    QCOMPARE(loads().count(), 1);
    for (const auto &[name, text] : editTexts(URUN_EKLE_PENCERE).asKeyValueRange())
        QVERIFY2(text.isEmpty(), qPrintable(name));
    QCOMPARE(URUN_EKLE_PENCERE->LabelZAMAN_FARKI->text(), QString());
    QCOMPARE(URUN_EKLE_PENCERE->PageControl1->currentWidget(), URUN_EKLE_PENCERE->TabSheet2);

    fillAll();
    URUN_EKLE_PENCERE->Button3Click();
    QCOMPARE(loads().count(), 2);
    // Typed again from scratch, the same load is accepted and its values match the first.
    QCOMPARE(loads().row(0).GonderenVergiNo, loads().row(1).GonderenVergiNo);
    QCOMPARE(loads().row(0).TasimaBedeli, loads().row(1).TasimaBedeli);
}

void tst_Editor::saveAndCloseClosesOnlyAfterASave()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    URUN_EKLE_PENCERE->show();
    // Button1 saves and closes; with nothing entered it is refused and the window stays open.
    URUN_EKLE_PENCERE->Button1Click();
    QVERIFY(URUN_EKLE_PENCERE->isVisible());
    QCOMPARE(app->boxes().lastText(), QString("Lütfen Gönderici Firma Seçiniz"));

    fillAll();
    URUN_EKLE_PENCERE->Button1Click();
    QVERIFY(!URUN_EKLE_PENCERE->isVisible());
    QCOMPARE(loads().count(), 1);
    // Closing keeps the entries; only the next reset empties them.
    QCOMPARE(URUN_EKLE_PENCERE->EditTASIMA_BEDELI->text(), QString("1500"));

    URUN_EKLE_PENCERE->show();
    // Escape closes the window without saving. The entries are those of a saved load, so no second
    // row appears.
    QTest::keyClick(URUN_EKLE_PENCERE->EditUN_NUMARASI, Qt::Key_Escape);
    QVERIFY(!URUN_EKLE_PENCERE->isVisible());
    QCOMPARE(loads().count(), 1);
}

void tst_Editor::resetEmptiesEditsAndSetsNow()
{
    // Every edit gets a non-empty text first, so an edit the reset skipped would show up.
    markEdits(URUN_EKLE_PENCERE);
    URUN_EKLE_PENCERE->DateYUKLEME_TARIHI->setDate(QDate(2020, 1, 1));
    URUN_EKLE_PENCERE->DateBOSALTMA_SAATI->setTime(QTime(1, 2, 3));
    URUN_EKLE_PENCERE->PageControl1->setCurrentWidget(URUN_EKLE_PENCERE->TabSheet3);
    // Bounds the reset's "now": each date must equal one of the two dates.
    const QDateTime before = QDateTime::currentDateTime();
    URUN_EKLE_PENCERE->Button2Click();
    const QDateTime after = QDateTime::currentDateTime();

    for (const auto &[name, text] : editTexts(URUN_EKLE_PENCERE).asKeyValueRange())
        QVERIFY2(text.isEmpty(), qPrintable(name));
    QCOMPARE(URUN_EKLE_PENCERE->LabelZAMAN_FARKI->text(), QString());
    for (QDateEdit *date : {URUN_EKLE_PENCERE->DateYUKLEME_TARIHI, URUN_EKLE_PENCERE->DateBOSALTMA_TARIHI})
        QVERIFY(date->date() == before.date() || date->date() == after.date());
    for (QTimeEdit *time : {URUN_EKLE_PENCERE->DateYUKLEME_SAAT, URUN_EKLE_PENCERE->DateBOSALTMA_SAATI}) {
        // The lower bound is truncated to whole seconds because the pickers hold no milliseconds.
        // Both time bounds are waived if midnight passed during the reset.
        QVERIFY(time->time() >= QTime(before.time().hour(), before.time().minute(), before.time().second()) ||
                before.date() != after.date());
        QVERIFY(time->time() <= after.time() || before.date() != after.date());
        QCOMPARE(time->time().msec(), 0);
    }
    QCOMPARE(URUN_EKLE_PENCERE->PageControl1->currentWidget(), URUN_EKLE_PENCERE->TabSheet2);
    // The time display includes seconds, so the reset's seconds can be seen and edited.
    QVERIFY(URUN_EKLE_PENCERE->DateYUKLEME_SAAT->displayFormat().contains("ss"));
}

void tst_Editor::timeDifferenceText_data()
{
    QTest::addColumn<QDateTime>("loading");
    QTest::addColumn<QDateTime>("unloading");
    QTest::addColumn<QString>("text");

    // The label counts whole days, then the hours, minutes and seconds left, and ends with a
    // space.
    QTest::newRow("two days, two hours, a quarter and a half minute")
        << QDateTime(QDate(2020, 1, 1), QTime(8, 0)) << QDateTime(QDate(2020, 1, 3), QTime(10, 15, 30))
        << "2 Gün 2 Saat 15 Dk 30 Sn ";
    // Thirty minutes backwards gives the same text as thirty minutes forwards, so the order of the
    // moments does not matter.
    QTest::newRow("unloading half an hour before the loading")
        << QDateTime(QDate(2020, 1, 1), QTime(10, 0)) << QDateTime(QDate(2020, 1, 1), QTime(9, 30))
        << "0 Gün 0 Saat 30 Dk 0 Sn ";
    QTest::newRow("unloading half an hour after the loading")
        << QDateTime(QDate(2020, 1, 1), QTime(10, 0)) << QDateTime(QDate(2020, 1, 1), QTime(10, 30))
        << "0 Gün 0 Saat 30 Dk 0 Sn ";
    QTest::newRow("equal moments") << QDateTime(QDate(2020, 1, 1), QTime(10, 0))
                                   << QDateTime(QDate(2020, 1, 1), QTime(10, 0)) << "0 Gün 0 Saat 0 Dk 0 Sn ";
    // 28 Feb 00:00:01 to 29 Feb 00:00 in a leap year is one second short of a day, so 0 days.
    QTest::newRow("a day less a second")
        << QDateTime(QDate(2020, 2, 28), QTime(0, 0, 1)) << QDateTime(QDate(2020, 2, 29), QTime(0, 0))
        << "0 Gün 23 Saat 59 Dk 59 Sn ";
    // 01:00 to 05:00 on the same date is expected as 4 hours, the difference between the two clock
    // readings.
    QTest::newRow("over the spring clock change")
        << QDateTime(QDate(2015, 3, 29), QTime(1, 0)) << QDateTime(QDate(2015, 3, 29), QTime(5, 0))
        << "0 Gün 4 Saat 0 Dk 0 Sn ";
    // From 1 Jan 2021 back to 1 Jan 2020 spans the leap year 2020, so 366 days.
    QTest::newRow("a year backwards")
        << QDateTime(QDate(2021, 1, 1), QTime(0, 0)) << QDateTime(QDate(2020, 1, 1), QTime(0, 0))
        << "366 Gün 0 Saat 0 Dk 0 Sn ";
}

void tst_Editor::timeDifferenceText()
{
    QFETCH(QDateTime, loading);
    QFETCH(QDateTime, unloading);
    QFETCH(QString, text);

    // Set through the pickers, as the operator does: every change refreshes the label.
    URUN_EKLE_PENCERE->DateYUKLEME_TARIHI->setDate(loading.date());
    URUN_EKLE_PENCERE->DateYUKLEME_SAAT->setTime(loading.time());
    URUN_EKLE_PENCERE->DateBOSALTMA_TARIHI->setDate(unloading.date());
    URUN_EKLE_PENCERE->DateBOSALTMA_SAATI->setTime(unloading.time());
    QCOMPARE(URUN_EKLE_PENCERE->LabelZAMAN_FARKI->text(), text);

    // A save refreshes it too, refused or not.
    URUN_EKLE_PENCERE->LabelZAMAN_FARKI->clear();
    // Nothing is filled, so the save is refused, yet it still recomputes the label.
    URUN_EKLE_PENCERE->Button1Click();
    QCOMPARE(URUN_EKLE_PENCERE->LabelZAMAN_FARKI->text(), text);
}

void tst_Editor::priceFilterSwallowsAllButDigitsSeparatorsAndBackspace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole number") << "1500"
                                  << "1500";
    QTest::newRow("decimal comma") << "12,5"
                                   << "12,5";
    QTest::newRow("full stop") << "12.5"
                               << "12.5";
    // Minus, letters and Ç are swallowed; only 1 and 2 remain.
    QTest::newRow("letters and minus") << "-a1b2Ç"
                                       << "12";
    // A blank and a plus are swallowed too, leaving "3".
    QTest::newRow("blank and plus") << " +3"
                                    << "3";
}

void tst_Editor::priceFilterSwallowsAllButDigitsSeparatorsAndBackspace()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // Typed as key presses, so the edit's key filter sees each character.
    QTest::keyClicks(URUN_EKLE_PENCERE->EditTASIMA_BEDELI, typed);
    QCOMPARE(URUN_EKLE_PENCERE->EditTASIMA_BEDELI->text(), text);
    QTest::keyClick(URUN_EKLE_PENCERE->EditTASIMA_BEDELI, Qt::Key_Backspace);
    // Backspace passes the filter and removes the last character: "12,5" becomes "12,".
    QCOMPARE(URUN_EKLE_PENCERE->EditTASIMA_BEDELI->text(), text.chopped(1));
}

void tst_Editor::digitsOnlyEditsRefuseLettersWhenTyped()
{
    for (QLineEdit *edit :
         {URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID, URUN_EKLE_PENCERE->EditYUK_MIKTARI,
          URUN_EKLE_PENCERE->EditYUKLEME_ILCE_MERNIS_NO, URUN_EKLE_PENCERE->EditYUK_TURU_ID}) {
        // A comma is refused here, unlike in the price: "K1G,2" keeps only "12".
        QTest::keyClicks(edit, "K1G,2");
        QCOMPARE(edit->text(), QString("12"));
    }
    // The UN number takes letters as well as digits.
    QTest::keyClicks(URUN_EKLE_PENCERE->EditUN_NUMARASI, "UN1203");
    QCOMPARE(URUN_EKLE_PENCERE->EditUN_NUMARASI->text(), QString("UN1203"));
}

void tst_Editor::priceWithFullStopUnderTurkishSettingsIsRefusedWithNoLoadAdded()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    fillAll();
    // The full stop gets past the key filter, but under Turkish settings it is not a decimal
    // separator.
    URUN_EKLE_PENCERE->EditTASIMA_BEDELI->setText("12.5");
    URUN_EKLE_PENCERE->show();
    // The click goes through the application object, whose error handler shows the error.
    QTest::mouseClick(URUN_EKLE_PENCERE->Button1, Qt::LeftButton);

    // Refused with a single message; the window stays open and the typed price is kept for
    // correction.
    QCOMPARE(loads().count(), 0);
    QCOMPARE(app->boxes().boxes.size(), 1);
    // The field is named as the window shows it, not by its record name.
    QCOMPARE(app->boxes().lastText(), QString("'12.5', 'Taşıma Bedeli' alanı için geçerli bir sayı değil."));
    QVERIFY(URUN_EKLE_PENCERE->isVisible());
    QCOMPARE(URUN_EKLE_PENCERE->EditTASIMA_BEDELI->text(), QString("12.5"));
}

void tst_Editor::priceWithCommaUnderTurkishSettingsIsAnAmount()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    fillAll();
    URUN_EKLE_PENCERE->EditTASIMA_BEDELI->setText("12,5");
    URUN_EKLE_PENCERE->Button1Click();
    QCOMPARE(loads().count(), 1);
    // "12,5" is 12.5, which is 125000 ten-thousandths.
    QCOMPARE(loads().row(0).TasimaBedeli, std::optional<Amount>(Amount::fromTenThousandths(125000)));
}

void tst_Editor::goodsTypesAreLoggedAndPickedIntoTheTypeId()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    QStringList codes;
    ModalSteps modals;
    // ModalSteps runs this callback on the modal picker the click opens, while that modal is still
    // open; the count of handled modals is checked afterwards.
    modals.next([&codes](QWidget *modal) {
        auto *picker = qobject_cast<TYUK_TURU_PENCERE *>(modal);
        QVERIFY(picker);
        QCOMPARE(picker->windowTitle(), QString("Yük Türleri"));
        // edtGELEN_PENCERE carries the text the editor opened the picker with; each picker button
        // has its own text.
        QCOMPARE(picker->edtGELEN_PENCERE->text(), QString("URUN_EKLE_BILDIRIM_YUK_TURU_1"));
        QCOMPARE(picker->currentRow(), 0);
        for (int row = 0; row < picker->VirtualTable1->rowCount(); ++row)
            codes << picker->VirtualTable1->item(row, 0)->text();
        // The last row is picked, so the copied id is not simply the first row's default.
        picker->setCurrentRow(picker->VirtualTable1->rowCount() - 1);
        picker->DBGrid1DblClick();
    });
    URUN_EKLE_PENCERE->BitBtn11Click();

    QCOMPARE(modals.handled(), 1);
    QVERIFY(!codes.isEmpty());
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_TURU_ID->text(), codes.last());
    // Made for the one use and gone when it closed.
    QVERIFY(URUN_EKLE_PENCERE->findChildren<TYUK_TURU_PENCERE *>().isEmpty());

    const QStringList lines = logLines();
    QCOMPARE(lines.first(), QString("Calling \"ParamYukTuru\"..."));
    QCOMPARE(lines.at(1), QString("Yük Türleri:"));
    // Two header lines, two lines per item (Adı, then Id), and one closing line: 5 items give 3 +
    // 10 = 13 lines.
    QCOMPARE(lines.size(), 3 + 2 * codes.size());
    QVERIFY(lines.at(2).startsWith("    Adı: "));
    QCOMPARE(lines.at(3), "    Id: " + codes.first());
    QCOMPARE(lines.last(), QString("---------------"));
}

void tst_Editor::unitsDependOnTheTripsTransportType()
{
    QMap<QString, QStringList> unitsByType;
    // The unit list is fetched once per transport type, with the log cleared each time, so both
    // lists and both logs can be compared.
    for (const QString &code : {QString("2"), QString("1")}) {
        YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText(code);
        ModalSteps modals;
        modals.next([&unitsByType, code](QWidget *modal) {
            auto *picker = qobject_cast<TYUK_BIRIMI_PENCERE *>(modal);
            QVERIFY(picker);
            for (int row = 0; row < picker->VirtualTable1->rowCount(); ++row)
                unitsByType[code] << picker->VirtualTable1->item(row, 0)->text();
            // Row 1, the second unit, is picked, so the edit must hold that row's code.
            picker->setCurrentRow(1);
            picker->DBGrid1DblClick();
        });
        clearLog();
        URUN_EKLE_PENCERE->BitBtn12Click();
        QCOMPARE(modals.handled(), 1);
        QCOMPARE(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text(), unitsByType[code].at(1));
        const QStringList lines = logLines();
        QCOMPARE(lines.mid(0, 2), (QStringList{"Calling \"ParamYukBirimi\"...", "Yük Birimleri:"}));
        QVERIFY(lines.at(2).startsWith("    Açıklama: "));
        QCOMPARE(lines.at(3), "    Kodu: " + unitsByType[code].first());
        QCOMPARE(lines.last(), QString("---------------"));
    }
    // MG is offered only for transport type "1", so the list depends on the trip window's type.
    QVERIFY(unitsByType["1"].contains("MG"));
    QVERIFY(!unitsByType["2"].contains("MG"));

    // Changing the trip's transport type drops the unit picked for the other one.
    YUK_BILDIRIMI_PENCERE->ComboTASIMA_TURU_SECIM->setCurrentIndex(1);
    // The combo change is called by hand after setting the index, and it clears the unit picked
    // under the previous type.
    YUK_BILDIRIMI_PENCERE->ComboTASIMA_TURU_SECIMChange();
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text(), QString());
}

void tst_Editor::dangerousGoodsModesArePickedIntoTheModeCode()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    QString caption, mode, second;
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        auto *picker = qobject_cast<TTEHLIKELI_MADDE_TASIMA_SEKLI *>(modal);
        QVERIFY(picker);
        caption = picker->windowTitle();
        mode = picker->edtGELEN_PENCERE->text();
        second = picker->VirtualTable1->item(1, 0)->text();
        picker->setCurrentRow(1);
        picker->DBGrid1DblClick();
    });
    URUN_EKLE_PENCERE->BitBtn9Click();
    QCOMPARE(modals.handled(), 1);
    QCOMPARE(caption, QString("Tehlikeli Madde Taşıma Şekli"));
    QCOMPARE(mode, QString("URUN_EKLE_TEHLIKELI_MADDE_TASIMA_SEKLI"));
    // Row 1 is picked and its first column lands in the mode edit.
    QCOMPARE(URUN_EKLE_PENCERE->EditTEHLIKELI_MADDE_TASIMA_SEKLI->text(), second);
    const QStringList lines = logLines();
    QCOMPARE(lines.mid(0, 2), (QStringList{"Calling \"ParamtehlikeliMaddeTasimaSekli\"...",
                                           "Tehlikeli Madde Taşıma Şekilleri:"}));
    // Index 5 is 2 header lines + 2 lines for item 0 + 1, the Kodu line of item 1, the one picked.
    QCOMPARE(lines.at(5), "    Kodu: " + second);
}

void tst_Editor::failedUnitFetchLogsShowsTheOutputAndKeepsTheUnit()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->setText("KG");
    // The simulator goes down, so the unit list call cannot connect.
    sim.reset(); // the service is gone: the call fails to connect
    ModalSteps modals;
    URUN_EKLE_PENCERE->BitBtn12Click();
    // Gives queued events time to show anything the failure might open.
    QTest::qWait(30);

    // No picker opened, and no modal of any kind appeared.
    QCOMPARE(modals.handled() + modals.unexpected(), 0);
    // The error reaches the log only, never a message box.
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text(), QString("KG"));
    QVERIFY(!uKorva::WS::LastError.isEmpty());
    // Three lines: the call, the error text copied from LastError, and the closing line.
    QCOMPARE(logLines(), (QStringList{"Calling \"ParamYukBirimi\"...", "ERROR : " + uKorva::WS::LastError,
                                      "---------------"}));
    // The failure does not pass unseen: the output window came up with it.
    QVERIFY(OutputLog::memo());
    QVERIFY(OutputLog::memo()->window()->isVisible());
    QVERIFY(OutputLog::memo()->window() != URUN_EKLE_PENCERE);
}

void tst_Editor::emptyServiceListShowsTheEmptyListMessageAndEscCopiesNothing()
{
    ScriptedHttpServer server;
    QVERIFY2(server.isListening(), qPrintable(server.errorText()));
    // A success reply with no list items, so the picker opens with zero rows.
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:paramYukBirimiResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
        "<sonucKodu>0</sonucKodu><sonucMesaji>İşlem başarılı.</sonucMesaji>"
        "</return></ns2:paramYukBirimiResponse>")));
    // The service URL now points at the scripted server, which answers this one request.
    uKorva::WS::URL = server.url();
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->setText("KG");
    bool stayedOpen = false;
    int rows = -1;
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        auto *picker = qobject_cast<TYUK_BIRIMI_PENCERE *>(modal);
        QVERIFY(picker);
        rows = picker->VirtualTable1->rowCount();
        // A double click on an empty list picks nothing; the picker stays open and shows the
        // empty-list message.
        picker->DBGrid1DblClick();
        stayedOpen = picker->isVisible();
        // Escape closes the empty picker without copying anything, so the unit typed before stays
        // "KG".
        QTest::keyClick(picker->DBGrid1, Qt::Key_Escape);
    });
    URUN_EKLE_PENCERE->BitBtn12Click();

    QCOMPARE(modals.handled(), 1);
    QCOMPARE(rows, 0);
    QVERIFY(stayedOpen);
    QCOMPARE(app->boxes().texts(), QStringList{PickerWindow::emptyListMessage()});
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text(), QString("KG"));
    // No items: the header and the closing line only, 3 + 2 × 0 lines.
    QCOMPARE(logLines(), (QStringList{"Calling \"ParamYukBirimi\"...", "Yük Birimleri:", "---------------"}));
}

QString tst_Editor::focusedControl() const
{
    // The focus may sit in an inner child of a date or time edit, so the walk climbs to the
    // nearest ancestor whose name starts with Edit, Date or Button. It gives an empty string if
    // none is found below the window.
    for (QWidget *widget = URUN_EKLE_PENCERE->focusWidget(); widget && widget != URUN_EKLE_PENCERE;
         widget = widget->parentWidget())
        if (widget->objectName().startsWith("Edit") || widget->objectName().startsWith("Date") ||
            widget->objectName().startsWith("Button"))
            return widget->objectName();
    return QString();
}

void tst_Editor::pressOnFocus(Qt::Key key, int count, Qt::KeyboardModifiers modifiers)
{
    // The focus widget is read again before each press, so each key goes wherever the previous one
    // moved the focus.
    for (int i = 0; i < count; ++i)
        QTest::keyClick(URUN_EKLE_PENCERE->focusWidget(), key, modifiers);
}

void tst_Editor::pickerKeysInAnEditOpenItsPicker_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("mode");
    const struct {
        const char *edit, *button, *mode;
    } rows[] = {
        {"EditGONDEREN_FIRMA_VERGI_NO", "BitBtn1", "URUN_EKLE_GONDEREN_FIRMA"},
        {"EditALICI_FIRMA_VERGI_NO", "BitBtn2", "URUN_EKLE_ALICI_FIRMA"},
        {"EditYUKLEME_ULKE_KODU", "BitBtn3", "URUN_EKLE_YUKLEME_ULKE_KODU"},
        {"EditBOSALTMA_ULKE_KODU", "BitBtn4", "URUN_EKLE_BOSALTMA_ULKE_KODU"},
        {"EditYUKLEME_ILCE_MERNIS_NO", "BitBtn15", "URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU"},
        {"EditBOSALTMA_ILCE_MERNIS_NO", "BitBtn14", "URUN_EKLE_GONDEREN_BOSALTMA_ILCE_KODU"},
        {"EditYUK_TURU_ID", "BitBtn11", "URUN_EKLE_BILDIRIM_YUK_TURU_1"},
        {"EditYUK_BIRIMI_ID", "BitBtn12", "URUN_EKLE_YUK_BIRIMI_ID"},
        {"EditTEHLIKELI_MADDE_TASIMA_SEKLI", "BitBtn9", "URUN_EKLE_TEHLIKELI_MADDE_TASIMA_SEKLI"},
    };
    // Each of the nine edits is paired with every picker key. Key and modifiers are stored as int
    // for the test data table.
    for (const auto &row : rows)
        for (const PickerKey &keys : PickerKeys)
            QTest::addRow("%s %s", row.edit, keys.name)
                << row.edit << row.button << int(keys.key) << int(keys.modifiers.toInt()) << row.mode;
}

void tst_Editor::pickerKeysInAnEditOpenItsPicker()
{
    QFETCH(QString, edit);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, mode);
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    URUN_EKLE_PENCERE->show();
    auto *plus = URUN_EKLE_PENCERE->findChild<QPushButton *>(button);
    // Every picker button shows the same tooltip naming F4.
    QCOMPARE(plus->toolTip(), QString("Listeden seç (F4)"));
    // The button is reached by the keys of its edit, not by Tab.
    QCOMPARE(plus->focusPolicy(), Qt::ClickFocus);

    QString seenMode;
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        // A modal without this edit leaves seenMode empty, and the comparison below fails.
        if (auto *gelen = modal->findChild<QLineEdit *>("edtGELEN_PENCERE"))
            seenMode = gelen->text();
        // Escape closes the picker without a pick, so the editor stays open and nothing changes.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The key goes to the edit itself; its picker button never has the focus.
    QTest::keyClick(URUN_EKLE_PENCERE->findChild<QLineEdit *>(edit), Qt::Key(key),
                    Qt::KeyboardModifiers(modifiers));
    QCOMPARE(modals.handled(), 1);
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(seenMode, mode);
    QVERIFY(URUN_EKLE_PENCERE->isVisible());
    QCOMPARE(app->boxes().texts(), QStringList{});
}

void tst_Editor::opensWithTheFocusOnTheSender()
{
    URUN_EKLE_PENCERE->show();
    // On first show, the focus is on the sender tax number and its tab, TabSheet3, is current.
    QCOMPARE(URUN_EKLE_PENCERE->focusWidget(), URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO);
    QCOMPARE(URUN_EKLE_PENCERE->PageControl1->currentWidget(), URUN_EKLE_PENCERE->TabSheet3);
    // Closed on another tab and opened again by "Ekle": reset, then the sender again.
    URUN_EKLE_PENCERE->EditYUK_MIKTARI->setFocus();
    URUN_EKLE_PENCERE->close();
    URUN_EKLE_PENCERE->Button2Click();
    URUN_EKLE_PENCERE->show();
    QCOMPARE(URUN_EKLE_PENCERE->focusWidget(), URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO);
    QCOMPARE(URUN_EKLE_PENCERE->PageControl1->currentWidget(), URUN_EKLE_PENCERE->TabSheet3);
}

void tst_Editor::tabWalksBothTabsInTheOrderOfTheTestsAndShiftTabWalksBack()
{
    // The tested entries in the order of the tests, each with the entries that belong to it.
    const QStringList order = {
        "EditGONDEREN_FIRMA_VERGI_NO",
        "EditGONDEREN_FIRMA_UNVAN",
        "EditALICI_FIRMA_VERGI_NO",
        "EditALICI_FIRMA_UNVAN",
        "EditYUKLEME_ULKE_KODU",
        "EditBOSALTMA_ULKE_KODU",
        "EditYUKLEME_ILCE_MERNIS_NO",
        "EditYUKLEME_IL_MERNIS_NO",
        "DateYUKLEME_TARIHI",
        "DateYUKLEME_SAAT",
        "EditBOSALTMA_ILCE_MERNIS_NO",
        "EditBOSALTMA_IL_MERNIS_NO",
        "DateBOSALTMA_TARIHI",
        "DateBOSALTMA_SAATI",
        "EditTASIMA_BEDELI",
        "EditYUK_TURU_ID",
        "EditYUK_TURU_DIGER_ACIKLAMA",
        "EditYUK_BIRIMI_ID",
        "EditYUK_MIKTARI",
        "EditUN_NUMARASI",
        "EditTEHLIKELI_MADDE_TASIMA_SEKLI",
        "Button3",
        "Button4",
        "Button1",
    };
    URUN_EKLE_PENCERE->show();

    // Each walk records the controls that took the focus and how many presses each kept it: one
    // each, date and time pickers included (their sections are typed through, not tabbed).
    QMap<QString, int> presses;
    auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        presses.clear();
        QStringList seen{focusedControl()};
        // Walks until the focus comes back to the control it started on. The size check lets the
        // first press happen, and 100 presses bound a walk that never returns.
        for (int press = 0; press < 100 && (seen.size() == 1 || seen.last() != seen.first()); ++press) {
            ++presses[seen.last()];
            pressOnFocus(key, 1, modifiers);
            QWidget *focused = URUN_EKLE_PENCERE->focusWidget();
            // A focus that disappears or lands on a hidden widget ends the walk with a text that
            // fails the comparison.
            if (!focused || !focused->isVisible())
                return QStringList{"hidden focus after " + seen.last()};
            if (focusedControl() != seen.last())
                seen << focusedControl();
        }
        return seen;
    };
    auto checkPresses = [&] {
        // Each control of the order took exactly one press, so none swallowed a Tab or needed two.
        for (const QString &name : order)
            QCOMPARE(presses.value(name), 1);
    };

    // Tab goes through the whole order and wraps back to the sender.
    QCOMPARE(walk(Qt::Key_Tab, Qt::NoModifier), order + QStringList{order.first()});
    checkPresses();
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    // Shift+Tab goes the exact reverse way, starting from the sender.
    QCOMPARE(walk(Qt::Key_Backtab, Qt::ShiftModifier), QStringList{order.first()} + back);
    checkPresses();

    // Into the first tab and back out of it, the tab follows the focus.
    pressOnFocus(Qt::Key_Backtab, 4, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QString("EditTEHLIKELI_MADDE_TASIMA_SEKLI"));
    QCOMPARE(URUN_EKLE_PENCERE->PageControl1->currentWidget(), URUN_EKLE_PENCERE->TabSheet2);
    pressOnFocus(Qt::Key_Tab, 4);
    QCOMPARE(focusedControl(), QString("EditGONDEREN_FIRMA_VERGI_NO"));
    QCOMPARE(URUN_EKLE_PENCERE->PageControl1->currentWidget(), URUN_EKLE_PENCERE->TabSheet3);
    // Tabbing over the buttons never pressed them: no load saved and no message.
    QCOMPARE(loads().count(), 0);
    QCOMPARE(app->boxes().texts(), QStringList{});
}

void tst_Editor::saveAndCopyKeepsEveryValueSoOnlyTheGoodsTypeChangesForTheNextLoad()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    YUK_BILDIRIMI_PENCERE->EditFIRMA_YUK_NO->setText("IRS-7");
    URUN_EKLE_PENCERE->show();
    QCOMPARE(shownText(URUN_EKLE_PENCERE->Button4->text()), QString("Kaydet ve Kopyala"));

    // From the sender, Shift+Tab twice reaches "Kaydet ve Kopyala"; Space presses it. With
    // nothing entered it refuses like the other save buttons.
    pressOnFocus(Qt::Key_Backtab, 2, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QString("Button4"));
    pressOnFocus(Qt::Key_Space);
    // With nothing entered, save-and-copy refuses on the first test, as the other save buttons do.
    QCOMPARE(app->boxes().texts(), QStringList{"Lütfen Gönderici Firma Seçiniz"});
    QCOMPARE(loads().count(), 0);
    app->boxes().clear();

    fillAll();
    URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_UNVAN->setText("Anadolu Gıda");
    URUN_EKLE_PENCERE->EditALICI_FIRMA_UNVAN->setText("Başkent Lojistik");
    URUN_EKLE_PENCERE->EditYUKLEME_IL_MERNIS_NO->setText("34");
    URUN_EKLE_PENCERE->EditBOSALTMA_ULKE_KODU->setText("DE");
    URUN_EKLE_PENCERE->EditBOSALTMA_ILCE_MERNIS_NO->setText("2053");
    URUN_EKLE_PENCERE->EditBOSALTMA_IL_MERNIS_NO->setText("6");
    URUN_EKLE_PENCERE->EditYUK_TURU_ID->setText("12");
    URUN_EKLE_PENCERE->EditYUK_TURU_DIGER_ACIKLAMA->setText("Kuru gıda");
    URUN_EKLE_PENCERE->EditYUK_MIKTARI->setText("1000");
    URUN_EKLE_PENCERE->DateYUKLEME_TARIHI->setDate(QDate(2026, 3, 1));
    URUN_EKLE_PENCERE->DateYUKLEME_SAAT->setTime(QTime(8, 30, 0));
    URUN_EKLE_PENCERE->DateBOSALTMA_TARIHI->setDate(QDate(2026, 3, 2));
    URUN_EKLE_PENCERE->DateBOSALTMA_SAATI->setTime(QTime(9, 45, 15));
    // Snapshot of every named edit and the time difference text, both to be compared after the
    // save and copy.
    const auto texts = editTexts(URUN_EKLE_PENCERE);
    const QString difference = URUN_EKLE_PENCERE->LabelZAMAN_FARKI->text();

    pressOnFocus(Qt::Key_Space);
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(loads().count(), 1);
    QVERIFY(URUN_EKLE_PENCERE->isVisible());
    // Save and copy keeps every entry, the dates and times, and the label.
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), texts);
    QCOMPARE(URUN_EKLE_PENCERE->DateYUKLEME_TARIHI->date(), QDate(2026, 3, 1));
    QCOMPARE(URUN_EKLE_PENCERE->DateYUKLEME_SAAT->time(), QTime(8, 30, 0));
    QCOMPARE(URUN_EKLE_PENCERE->DateBOSALTMA_TARIHI->date(), QDate(2026, 3, 2));
    QCOMPARE(URUN_EKLE_PENCERE->DateBOSALTMA_SAATI->time(), QTime(9, 45, 15));
    QCOMPARE(URUN_EKLE_PENCERE->LabelZAMAN_FARKI->text(), difference);
    // The focus goes to the goods type on TabSheet2, the one entry expected to change for the next
    // load.
    QCOMPARE(focusedControl(), QString("EditYUK_TURU_ID"));
    QCOMPARE(URUN_EKLE_PENCERE->PageControl1->currentWidget(), URUN_EKLE_PENCERE->TabSheet2);

    // The goods type is selected, so typing replaces it; Tab seven times reaches the button again.
    QTest::keyClicks(URUN_EKLE_PENCERE->focusWidget(), "7");
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_TURU_ID->text(), QString("7"));
    // From the goods type: description, unit, quantity, UN number, mode, Button3 and Button4 make
    // seven presses.
    pressOnFocus(Qt::Key_Tab, 7);
    QCOMPARE(focusedControl(), QString("Button4"));
    pressOnFocus(Qt::Key_Space);
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(loads().count(), 2);

    QCOMPARE(loads().fieldByName(0, "YukCinsId").toString(), QString("12"));
    QCOMPARE(loads().fieldByName(1, "YukCinsId").toString(), QString("7"));
    // Every field listed in YukAlanlari::Alanlar except YukCinsId must be equal in the two rows.
    for (const YukAlanlari::Alan &alan : YukAlanlari::Alanlar) {
        // The name is taken as UTF-8 from its data pointer and size.
        const QString name = QString::fromUtf8(alan.name.data(), qsizetype(alan.name.size()));
        if (name != "YukCinsId")
            QVERIFY2(loads().fieldByName(0, name) == loads().fieldByName(1, name), qPrintable(name));
    }
    QCOMPARE(loads().fieldByName(1, "FirmaYukNo").toString(), QString("IRS-7"));
    QCOMPARE(loads().fieldByName(1, "BosaltmaUlkeKodu").toString(), QString("DE"));
}

// After a pick the focus goes to the next entry, in the Tab order, that is empty and asked for,
// showing its tab; with none left it goes on as Tab would, and a picker closed without a pick
// leaves it where it was.
void tst_Editor::aPickMovesTheFocusToTheNextEntryThatWantsAValue_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<QString>("transportType");
    QTest::addColumn<bool>("picks");
    QTest::addColumn<QString>("focused");
    const QString sender = "EditGONDEREN_FIRMA_VERGI_NO";
    // The pick also fills the sender title, so the focus skips it and the empty receiver gets it.
    QTest::newRow("sender to receiver over the title it filled")
        << sender << "BitBtn1" << QStringList{} << "2" << true << "EditALICI_FIRMA_VERGI_NO";
    // A receiver already typed is skipped; the loading country is the next empty entry that is
    // asked for.
    QTest::newRow("sender past a receiver already there")
        << sender << "BitBtn1" << QStringList{"EditALICI_FIRMA_VERGI_NO", "EditALICI_FIRMA_UNVAN"} << "2"
        << true << "EditYUKLEME_ULKE_KODU";
    QTest::newRow("loading country to unloading country")
        << "EditYUKLEME_ULKE_KODU"
        << "BitBtn3" << QStringList{} << "2" << true << "EditBOSALTMA_ULKE_KODU";
    QTest::newRow("loading district over its province and the dates")
        << "EditYUKLEME_ILCE_MERNIS_NO"
        << "BitBtn15" << QStringList{} << "2" << true << "EditBOSALTMA_ILCE_MERNIS_NO";
    // The next entry asked for is on TabSheet2, and the tab follows the focus there.
    QTest::newRow("unloading district to the price on the other tab")
        << "EditBOSALTMA_ILCE_MERNIS_NO"
        << "BitBtn14" << QStringList{} << "2" << true << "EditTASIMA_BEDELI";
    QTest::newRow("goods type over the further description")
        << "EditYUK_TURU_ID"
        << "BitBtn11" << QStringList{} << "2" << true << "EditYUK_BIRIMI_ID";
    QTest::newRow("unit to quantity") << "EditYUK_BIRIMI_ID"
                                      << "BitBtn12" << QStringList{} << "2" << true << "EditYUK_MIKTARI";
    // Quantity is filled and the trip is dangerous, so the UN number is the next entry asked for.
    QTest::newRow("dangerous goods: unit to the UN number")
        << "EditYUK_BIRIMI_ID"
        << "BitBtn12" << QStringList{"EditYUK_MIKTARI"} << "1" << true << "EditUN_NUMARASI";
    // Not dangerous and quantity filled, so no entry is left that is asked for. The focus moves on
    // as Tab would, to the quantity.
    QTest::newRow("nothing left asked for: on as Tab would")
        << "EditYUK_BIRIMI_ID"
        << "BitBtn12" << QStringList{"EditYUK_MIKTARI"} << "2" << true << "EditYUK_MIKTARI";
    // Closed without a pick, the focus stays on the edit that opened the picker.
    QTest::newRow("firm picker closed without a pick")
        << sender << "BitBtn1" << QStringList{} << "2" << false << sender;
    QTest::newRow("unit list closed without a pick")
        << "EditYUK_BIRIMI_ID"
        << "BitBtn12" << QStringList{} << "2" << false << "EditYUK_BIRIMI_ID";
}

void tst_Editor::aPickMovesTheFocusToTheNextEntryThatWantsAValue()
{
    QFETCH(QString, edit);
    QFETCH(QString, button);
    QFETCH(QStringList, filled);
    QFETCH(QString, transportType);
    QFETCH(bool, picks);
    QFETCH(QString, focused);
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText(transportType);
    URUN_EKLE_PENCERE->show();
    for (const QString &name : filled)
        URUN_EKLE_PENCERE->findChild<QLineEdit *>(name)->setText("9");
    auto *from = URUN_EKLE_PENCERE->findChild<QLineEdit *>(edit);
    // The tab holding the edit is made current first, so setFocus can reach the edit.
    for (QWidget *page : {URUN_EKLE_PENCERE->TabSheet2, URUN_EKLE_PENCERE->TabSheet3})
        if (page->isAncestorOf(from))
            URUN_EKLE_PENCERE->PageControl1->setCurrentWidget(page);
    from->setFocus();
    QCOMPARE(focusedControl(), edit);

    ModalSteps modals;
    modals.next([picks](QWidget *modal) {
        auto *picker = qobject_cast<PickerWindow *>(modal);
        QVERIFY(picker);
        // The picker opens with a row selected, so Return picks that row.
        QVERIFY(picker->currentRow() >= 0);
        // Sent to whatever holds the focus inside the picker: Return picks, Escape closes without
        // a pick.
        QTest::keyClick(QApplication::focusWidget(), picks ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::keyClick(from, Qt::Key_F4);
    QCOMPARE(modals.handled(), 1);
    QCOMPARE(app->boxes().texts(), QStringList{});
    // The edit started empty after the reset, so it holds text only if a pick was made.
    QCOMPARE(from->text().isEmpty(), !picks);
    QCOMPARE(focusedControl(), focused);
    // The tab shown is always the one holding the focus.
    QVERIFY(URUN_EKLE_PENCERE->PageControl1->currentWidget()->isAncestorOf(URUN_EKLE_PENCERE->focusWidget()));
}

void tst_Editor::closingAHalfTypedLoadAsksFirst_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing typed") << "" << false;
    QTest::newRow("a price typed") << "price" << true;
    QTest::newRow("a loading date stepped") << "date" << true;
    QTest::newRow("a sender picked") << "sender" << true;
    // A save and copy counts as saved: the kept entries belong to a load already in the grid.
    QTest::newRow("saved and copied: the kept entries are saved") << "copied" << false;
    QTest::newRow("saved and copied, then a goods type typed") << "copied then typed" << true;
}

void tst_Editor::closingAHalfTypedLoadAsksFirst()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    URUN_EKLE_PENCERE->show();
    URUN_EKLE_PENCERE->activateWindow();
    // The editor must be the active window before keys go to it and the focus is read.
    QVERIFY(QTest::qWaitForWindowActive(URUN_EKLE_PENCERE));
    if (change == "price") {
        URUN_EKLE_PENCERE->EditTASIMA_BEDELI->setFocus();
        QTest::keyClicks(URUN_EKLE_PENCERE->EditTASIMA_BEDELI, "15");
    } else if (change == "date") {
        URUN_EKLE_PENCERE->PageControl1->setCurrentWidget(URUN_EKLE_PENCERE->TabSheet3);
        URUN_EKLE_PENCERE->DateYUKLEME_TARIHI->setFocus();
        // A down arrow steps the date, which is a change made by the operator.
        QTest::keyClick(URUN_EKLE_PENCERE->DateYUKLEME_TARIHI, Qt::Key_Down);
    } else if (change == "sender") {
        // What a pick writes: the program's hand, the operator's choice.
        URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO->setText("1234567890");
        URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_UNVAN->setText("Anadolu Gıda");
    } else if (change.startsWith("copied")) {
        fillAll();
        // Button4 saves and copies, leaving every entry in place.
        URUN_EKLE_PENCERE->Button4Click();
        QCOMPARE(loads().count(), 1);
        if (change == "copied then typed")
            QTest::keyClicks(URUN_EKLE_PENCERE->EditYUK_TURU_ID, "4");
    }
    // Taken before Escape: declining the question must leave the entries as typed.
    const QString before = URUN_EKLE_PENCERE->EditTASIMA_BEDELI->text();
    // Nothing holds the focus in the "nothing typed" case, so the key goes to the window.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : URUN_EKLE_PENCERE;

    QTest::keyClick(focus, Qt::Key_Escape); // answered Hayır
    QCOMPARE(app->boxes().texts(), asks ? QStringList{UnsavedEntriesQuestion} : QStringList{});
    // Only a question keeps the window open; without one, Escape closes it directly.
    QCOMPARE(URUN_EKLE_PENCERE->isVisible(), asks);
    QCOMPARE(URUN_EKLE_PENCERE->EditTASIMA_BEDELI->text(), before);
    if (!asks)
        return;
    app->boxes().answers = {true};
    // Closing the native window goes through the same question; the queued Evet lets it close.
    URUN_EKLE_PENCERE->windowHandle()->close(); // the close box asks the same
    QVERIFY(!URUN_EKLE_PENCERE->isVisible());
    // Two boxes: the question declined with Escape, and this one answered Evet.
    QCOMPARE(app->boxes().boxes.size(), 2);
    // Closing with Evet saves nothing; only the load saved before by save and copy is in the grid.
    QCOMPARE(loads().count(), change.startsWith("copied") ? 1 : 0);
}

KORVA_TEST_MAIN(tst_Editor)
#include "tst_editor.moc"
