// The reference pickers and the vehicle and driver picker over the demo database: each mode
// fills exactly its edits, the incremental search folds Turkish letters, rows added on the
// upkeep tab can be picked at once, an empty list says so, and Esc copies nothing.

#include "PickerTestSupport.h"
#include "SignedInApp.h"

#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "FIRMALAR_PENCERE1.h"
#include "IL_ILCE_PENCERE1.h"
#include "Navigator.h"
#include "PickerWindow.h"
#include "ServiceListPicker.h"
#include "TEHLIKELI_MADDE_TASIMA_SEKLI1.h"
#include "TurkishText.h"
#include "ULKELER_PENCERE1.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YUK_BIRIMI_PENCERE1.h"
#include "YUK_TURU_PENCERE1.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <utility>

using Changes = QMap<QString, QString>;
Q_DECLARE_METATYPE(Changes)

class tst_Pickers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void turkishFolding_data();
    void turkishFolding();

    void vehiclePickFillsExactlyTheModesEdits_data();
    void vehiclePickFillsExactlyTheModesEdits();
    void referencePickFillsExactlyTheModesEdits_data();
    void referencePickFillsExactlyTheModesEdits();
    void serviceListPickFillsExactlyTheModesEdit_data();
    void serviceListPickFillsExactlyTheModesEdit();

    void searchMovesToTheFirstRowBeginningWithTheTextIgnoringTurkishCase_data();
    void searchMovesToTheFirstRowBeginningWithTheTextIgnoringTurkishCase();
    void vehicleSearchLooksInTheColumnTheSearchKindNames();
    void districtSearchesWorkEachOnItsOwnColumn();
    void showingStartsOnTheFirstRowWithAnEmptySearchAndTheListTab();

    void vehicleAddedOnTheUpkeepTabCanBePickedAtOnce();
    void firmAddedOnTheUpkeepTabCanBePickedAtOnce();
    void emptyListShowsThePaddedMessageAndStaysOpen();
    void pickWithTheCallerGoneNamesTheEditAndStaysOpen();
    void escapeClosesWithoutCopying();
    void vehiclePickButtonsOpenThePickerWithModeAndSearchKind();
    void editorPlusButtonsOpenTheirPickersWithTheirModes();

    void mainColumnShowsEveryTextWholeAndTakesTheSpareWidth_data();
    void mainColumnShowsEveryTextWholeAndTakesTheSpareWidth();
    void serviceListDescriptionTakesTheSpareWidth();

private:
    std::unique_ptr<SignedInApp> app;
};

void tst_Pickers::init()
{
    app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    app->boxes().clear();
}

void tst_Pickers::cleanup()
{
    app.reset();
}

void tst_Pickers::turkishFolding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("begins");
    QTest::newRow("ist in İSTANBUL") << "İSTANBUL"
                                     << "ist" << true;
    QTest::newRow("İST in istanbul") << "istanbul"
                                     << "İST" << true;
    QTest::newRow("ığd in IĞDIR") << "IĞDIR"
                                  << "ığd" << true;
    QTest::newRow("IĞD in ığdır") << "ığdır"
                                  << "IĞD" << true;
    QTest::newRow("ah in Ahmet") << "Ahmet"
                                 << "ah" << true;
    QTest::newRow("ah in AHMET") << "AHMET"
                                 << "ah" << true;
    QTest::newRow("şof in ŞOFÖR") << "ŞOFÖR"
                                  << "şof" << true;
    QTest::newRow("ÇELİK in çelik") << "çelik"
                                    << "ÇELİK" << true;
    QTest::newRow("dotted capital with a combining dot")
        << QString::fromUtf8("I\u0307ZMI\u0307R") << "izm" << true;
    QTest::newRow("dotless is not dotted: ist in ISPARTA") << "ISPARTA"
                                                           << "ist" << false;
    QTest::newRow("dotted is not dotless: ıs in İSPARTA") << "İSPARTA"
                                                          << "ıs" << false;
    QTest::newRow("prefix, not substring") << "KARAİSALI"
                                           << "isa" << false;
    QTest::newRow("empty prefix") << "ANKARA"
                                  << "" << true;
    QTest::newRow("longer than the text") << "AD"
                                          << "ADANA" << false;
}

void tst_Pickers::turkishFolding()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(bool, begins);
    QCOMPARE(TurkishText::startsWithIgnoringCase(text, prefix), begins);
}

void tst_Pickers::vehiclePickFillsExactlyTheModesEdits_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Changes>("changes");
    // The second demo vehicle: 06DEF456, Mehmet Kaya, 45678912316, 18000.
    QTest::newRow("plate 1") << "BILDIRIM_PALA_1"
                             << Changes{{"EditPLAKA1", "06DEF456"},
                                        {"EditSOFOR1", "45678912316"},
                                        {"EditKAPASITE", "18000"}};
    QTest::newRow("plate 2") << "BILDIRIM_PALA_2" << Changes{{"EditPLAKA2", "06DEF456"}};
    QTest::newRow("driver 1") << "BILDIRIM_SOFOR_1" << Changes{{"EditSOFOR1", "45678912316"}};
    QTest::newRow("driver 2") << "BILDIRIM_SOFOR_2" << Changes{{"EditSOFOR2", "45678912316"}};
    QTest::newRow("unknown mode") << "BILDIRIM_PALA_3" << Changes{};
    QTest::newRow("mode compared exactly") << "bildirim_pala_1" << Changes{};
}

void tst_Pickers::vehiclePickFillsExactlyTheModesEdits()
{
    QFETCH(QString, mode);
    QFETCH(Changes, changes);

    ARAC_SOFOR_SECIMI_PENCERE->show();
    markEdits(YUK_BILDIRIMI_PENCERE);
    Changes expected = editTexts(YUK_BILDIRIMI_PENCERE);
    for (const auto &[edit, text] : changes.asKeyValueRange())
        expected[edit] = text;

    ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->setText(mode);
    // The operator's double click on the second row.
    QTableView *grid = ARAC_SOFOR_SECIMI_PENCERE->DBGrid1;
    const QPoint second =
        grid->visualRect(grid->model()->index(1, grid->horizontalHeader()->logicalIndex(0))).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);

    QCOMPARE(editTexts(YUK_BILDIRIMI_PENCERE), expected);
    QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->isVisible());
    QCOMPARE(app->boxes().texts(), QStringList{});
}

void tst_Pickers::referencePickFillsExactlyTheModesEdits_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("searchEdit");
    QTest::addColumn<QString>("search");
    QTest::addColumn<Changes>("changes");

    QTest::newRow("sender firm") << "FIRMALAR_PENCERE"
                                 << "URUN_EKLE_GONDEREN_FIRMA"
                                 << "Edit1UNVAN"
                                 << "anadolu"
                                 << Changes{{"EditGONDEREN_FIRMA_VERGI_NO", "2345678901"},
                                            {"EditGONDEREN_FIRMA_UNVAN",
                                             "Anadolu Gıda Sanayi ve Ticaret Ltd. Şti."}};
    QTest::newRow("receiver firm") << "FIRMALAR_PENCERE"
                                   << "URUN_EKLE_ALICI_FIRMA"
                                   << "Edit1UNVAN"
                                   << "ÇUKUR"
                                   << Changes{{"EditALICI_FIRMA_VERGI_NO", "5678901234"},
                                              {"EditALICI_FIRMA_UNVAN", "Çukurova Kimya Ürünleri Ltd. Şti."}};
    QTest::newRow("loading country") << "ULKELER_PENCERE"
                                     << "URUN_EKLE_YUKLEME_ULKE_KODU"
                                     << "Edit1UNVAN"
                                     << "almanya" << Changes{{"EditYUKLEME_ULKE_KODU", "DE"}};
    QTest::newRow("unloading country") << "ULKELER_PENCERE"
                                       << "URUN_EKLE_BOSALTMA_ULKE_KODU"
                                       << "Edit1UNVAN"
                                       << "almanya" << Changes{{"EditBOSALTMA_ULKE_KODU", "DE"}};
    QTest::newRow("loading district")
        << "IL_ILCE_PENCERE"
        << "URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU"
        << "EditMERNIS_KODU"
        << "2053" << Changes{{"EditYUKLEME_ILCE_MERNIS_NO", "2053"}, {"EditYUKLEME_IL_MERNIS_NO", "34"}};
    QTest::newRow("unloading district")
        << "IL_ILCE_PENCERE"
        << "URUN_EKLE_GONDEREN_BOSALTMA_ILCE_KODU"
        << "EditMERNIS_KODU"
        << "2053" << Changes{{"EditBOSALTMA_ILCE_MERNIS_NO", "2053"}, {"EditBOSALTMA_IL_MERNIS_NO", "34"}};
    QTest::newRow("firm picker, country mode") << "FIRMALAR_PENCERE"
                                               << "URUN_EKLE_YUKLEME_ULKE_KODU"
                                               << "Edit1UNVAN"
                                               << "anadolu" << Changes{};
}

void tst_Pickers::referencePickFillsExactlyTheModesEdits()
{
    QFETCH(QString, picker);
    QFETCH(QString, mode);
    QFETCH(QString, searchEdit);
    QFETCH(QString, search);
    QFETCH(Changes, changes);

    PickerWindow *window = nullptr;
    for (PickerWindow *candidate : QList<PickerWindow *>{FIRMALAR_PENCERE, ULKELER_PENCERE, IL_ILCE_PENCERE})
        if (candidate->objectName() == picker)
            window = candidate;
    QVERIFY(window);
    window->show();
    window->findChild<QLineEdit *>(searchEdit)->setText(search);
    markEdits(URUN_EKLE_PENCERE);
    Changes expected = editTexts(URUN_EKLE_PENCERE);
    for (const auto &[edit, text] : changes.asKeyValueRange())
        expected[edit] = text;

    window->edtGELEN_PENCERE->setText(mode);
    window->DBGrid1DblClick();

    QCOMPARE(editTexts(URUN_EKLE_PENCERE), expected);
    QVERIFY(!window->isVisible());
}

void tst_Pickers::serviceListPickFillsExactlyTheModesEdit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Changes>("changes");
    QTest::newRow("goods type") << "tur"
                                << "URUN_EKLE_BILDIRIM_YUK_TURU_1" << Changes{{"EditYUK_TURU_ID", "17"}};
    QTest::newRow("unit") << "birim"
                          << "URUN_EKLE_YUK_BIRIMI_ID" << Changes{{"EditYUK_BIRIMI_ID", "17"}};
    QTest::newRow("dangerous-goods mode")
        << "sekil"
        << "URUN_EKLE_TEHLIKELI_MADDE_TASIMA_SEKLI" << Changes{{"EditTEHLIKELI_MADDE_TASIMA_SEKLI", "17"}};
    QTest::newRow("unit picker, goods type mode") << "birim"
                                                  << "URUN_EKLE_BILDIRIM_YUK_TURU_1" << Changes{};
}

void tst_Pickers::serviceListPickFillsExactlyTheModesEdit()
{
    QFETCH(QString, kind);
    QFETCH(QString, mode);
    QFETCH(Changes, changes);

    std::unique_ptr<ServiceListPicker> picker;
    if (kind == "tur")
        picker = std::make_unique<TYUK_TURU_PENCERE>(URUN_EKLE_PENCERE);
    else if (kind == "birim")
        picker = std::make_unique<TYUK_BIRIMI_PENCERE>(URUN_EKLE_PENCERE);
    else
        picker = std::make_unique<TTEHLIKELI_MADDE_TASIMA_SEKLI>(URUN_EKLE_PENCERE);
    picker->appendRow("3", "Üç");
    picker->appendRow("17", "On yedi");
    picker->appendRow(QString(60, 'x'), QString(60, 'y'));
    QCOMPARE(picker->VirtualTable1->item(2, 0)->text().size(), 50);
    picker->First();
    picker->show();
    markEdits(URUN_EKLE_PENCERE);
    Changes expected = editTexts(URUN_EKLE_PENCERE);
    for (const auto &[edit, text] : changes.asKeyValueRange())
        expected[edit] = text;

    picker->edtGELEN_PENCERE->setText(mode);
    picker->setCurrentRow(1);
    picker->DBGrid1DblClick();

    QCOMPARE(editTexts(URUN_EKLE_PENCERE), expected);
    QVERIFY(!picker->isVisible());
    QCOMPARE(picker->VirtualTable1->rowCount(), 0);
}

void tst_Pickers::searchMovesToTheFirstRowBeginningWithTheTextIgnoringTurkishCase_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("ist finds İSTANBUL") << QStringList{"ist"} << "İSTANBUL NAKLİYAT";
    QTest::newRow("ığd finds IĞDIR") << QStringList{"ığd"} << "IĞDIR GIDA";
    QTest::newRow("IĞD finds IĞDIR") << QStringList{"IĞD"} << "IĞDIR GIDA";
    QTest::newRow("şof finds ŞOFÖR") << QStringList{"şof"} << "ŞOFÖRLER KOOPERATİFİ";
    QTest::newRow("ege finds Ege") << QStringList{"ege"} << "Ege Tekstil İhracat A.Ş.";
    QTest::newRow("isp finds ISPARTA, not İSPİR") << QStringList{"ısp"} << "ISPARTA UN";
    QTest::newRow("no match keeps the row") << QStringList{"ege", "egex"} << "Ege Tekstil İhracat A.Ş.";
    QTest::newRow("empty text goes to the first row")
        << QStringList{"ege", ""} << "Örnek Lojistik Taşımacılık A.Ş.";
}

void tst_Pickers::searchMovesToTheFirstRowBeginningWithTheTextIgnoringTurkishCase()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, found);

    for (const char *title :
         {"İSTANBUL NAKLİYAT", "IĞDIR GIDA", "ŞOFÖRLER KOOPERATİFİ", "İSPİR TARIM", "ISPARTA UN"})
        app->database().exec(
            QStringLiteral("insert into FIRMALAR (FIRMA_UNVANI, VERGI_NO) values ('%1', '1')")
                .arg(QString::fromUtf8(title)));
    FIRMALAR_PENCERE->show();
    const int rows = FIRMALAR_PENCERE->list()->rowCount();
    for (const QString &text : typed)
        FIRMALAR_PENCERE->Edit1UNVAN->setText(text);

    QCOMPARE(FIRMALAR_PENCERE->currentText("FIRMA_UNVANI"), found);
    QCOMPARE(FIRMALAR_PENCERE->list()->rowCount(), rows); // the search never filters
}

void tst_Pickers::vehicleSearchLooksInTheColumnTheSearchKindNames()
{
    app->database().exec(
        "insert into ARACLAR (PLAKA, SOFOR, TC, KAPASITE) values ('AH34', 'Zeki Ak', '1', '1')");
    app->database().exec(
        "insert into ARACLAR (PLAKA, SOFOR, TC, KAPASITE) values ('42AHM42', 'AHMET ŞİMŞEK', '2', '1')");
    ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->setItemIndex(TARAC_SOFOR_SECIMI_PENCERE::AramaAdi);
    ARAC_SOFOR_SECIMI_PENCERE->show();
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ah");
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("SOFOR"), QString("Ahmet Yılmaz"));
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ahmet ş");
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("SOFOR"), QString("AHMET ŞİMŞEK"));
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ahx");
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("SOFOR"), QString("AHMET ŞİMŞEK"));

    ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->setItemIndex(TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka);
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ah");
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("PLAKA"), QString("AH34"));
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("35");
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("PLAKA"), QString("35GHJ789"));
}

void tst_Pickers::districtSearchesWorkEachOnItsOwnColumn()
{
    IL_ILCE_PENCERE->show();
    IL_ILCE_PENCERE->Edit1UNVAN->setText("esenyu");
    QCOMPARE(IL_ILCE_PENCERE->currentText("AD"), QString("Esenyurt"));
    // Typed digit by digit: "142" stops at the first code in the list's order that begins so
    // (Kahta, 1425), "1421" goes on to Kadıköy.
    typeText(IL_ILCE_PENCERE->EditMERNIS_KODU, "142");
    QCOMPARE(IL_ILCE_PENCERE->currentText("KODU"), QString("1425"));
    QCOMPARE(IL_ILCE_PENCERE->currentText("IL_KOD"), QString("2"));
    typeText(IL_ILCE_PENCERE->EditMERNIS_KODU, "1");
    QCOMPARE(IL_ILCE_PENCERE->currentText("KODU"), QString("1421"));
    QCOMPARE(IL_ILCE_PENCERE->Edit1UNVAN->text(), QString("esenyu"));
    QCOMPARE(IL_ILCE_PENCERE->currentText("IL_KOD"), QString("34"));
}

void tst_Pickers::showingStartsOnTheFirstRowWithAnEmptySearchAndTheListTab()
{
    IL_ILCE_PENCERE->show();
    IL_ILCE_PENCERE->Edit1UNVAN->setText("esen");
    IL_ILCE_PENCERE->EditMERNIS_KODU->setText("61");
    IL_ILCE_PENCERE->PageControl1->setCurrentWidget(IL_ILCE_PENCERE->TabSheet2);
    IL_ILCE_PENCERE->close();
    QVERIFY(!IL_ILCE_PENCERE->UniQRY_ILCELER->isOpen());

    app->database().exec("update ILCE_LISTESI set AD = 'Değişti' where KODU = '1757'");
    IL_ILCE_PENCERE->show();
    QCOMPARE(IL_ILCE_PENCERE->Edit1UNVAN->text(), QString());
    QCOMPARE(IL_ILCE_PENCERE->EditMERNIS_KODU->text(), QString());
    QCOMPARE(IL_ILCE_PENCERE->PageControl1->currentWidget(), IL_ILCE_PENCERE->TabSheet1);
    QCOMPARE(IL_ILCE_PENCERE->currentRow(), 0);
    // Each showing reads the table afresh.
    QCOMPARE(IL_ILCE_PENCERE->currentText("AD"), QString("Değişti"));
}

void tst_Pickers::vehicleAddedOnTheUpkeepTabCanBePickedAtOnce()
{
    ARAC_SOFOR_SECIMI_PENCERE->show();
    ARAC_SOFOR_SECIMI_PENCERE->PageControl1->setCurrentWidget(ARAC_SOFOR_SECIMI_PENCERE->TabSheet2);
    ARAC_SOFOR_SECIMI_PENCERE->DBNavigator1->click(Navigator::Button::Insert);
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit1, "41YEN41");
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit2, "Şükrü Işık");
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit3, "10000000146");
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit4, "32000");
    ARAC_SOFOR_SECIMI_PENCERE->DBNavigator1->click(Navigator::Button::Post);
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(app->database().count("ARACLAR"), 5);

    ARAC_SOFOR_SECIMI_PENCERE->PageControl1->setCurrentWidget(ARAC_SOFOR_SECIMI_PENCERE->TabSheet1);
    ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->setItemIndex(TARAC_SOFOR_SECIMI_PENCERE::AramaAdi);
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("şükrü ı");
    ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->setText("BILDIRIM_PALA_1");
    ARAC_SOFOR_SECIMI_PENCERE->DBGrid1DblClick();

    QCOMPARE(YUK_BILDIRIMI_PENCERE->EditPLAKA1->text(), QString("41YEN41"));
    QCOMPARE(YUK_BILDIRIMI_PENCERE->EditSOFOR1->text(), QString("10000000146"));
    QCOMPARE(YUK_BILDIRIMI_PENCERE->EditKAPASITE->text(), QString("32000"));
}

void tst_Pickers::firmAddedOnTheUpkeepTabCanBePickedAtOnce()
{
    FIRMALAR_PENCERE->show();
    FIRMALAR_PENCERE->PageControl1->setCurrentWidget(FIRMALAR_PENCERE->TabSheet2);
    FIRMALAR_PENCERE->DBNavigator1->click(Navigator::Button::Insert);
    typeText(FIRMALAR_PENCERE->DBEdit1, "İZMİR LİMAN A.Ş.");
    typeText(FIRMALAR_PENCERE->DBEdit2, "9876543210");
    typeText(FIRMALAR_PENCERE->DBEdit3, "Konak");
    FIRMALAR_PENCERE->DBNavigator1->click(Navigator::Button::Post);
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(
        app->database().scalar("select VERGI_DAIRESI from FIRMALAR where VERGI_NO = '9876543210'").toString(),
        QString("Konak"));

    FIRMALAR_PENCERE->PageControl1->setCurrentWidget(FIRMALAR_PENCERE->TabSheet1);
    FIRMALAR_PENCERE->Edit1UNVAN->setText("izmir");
    FIRMALAR_PENCERE->edtGELEN_PENCERE->setText("URUN_EKLE_ALICI_FIRMA");
    FIRMALAR_PENCERE->DBGrid1DblClick();
    QCOMPARE(URUN_EKLE_PENCERE->EditALICI_FIRMA_VERGI_NO->text(), QString("9876543210"));
    QCOMPARE(URUN_EKLE_PENCERE->EditALICI_FIRMA_UNVAN->text(), QString("İZMİR LİMAN A.Ş."));
}

void tst_Pickers::emptyListShowsThePaddedMessageAndStaysOpen()
{
    QCOMPARE(PickerWindow::emptyListMessage(), QString(15, ' ') + "Kayıt Bulunamıyor" + QString(18, ' '));
    app->database().exec("delete from ULKE_LISTESI");
    ULKELER_PENCERE->show();
    markEdits(URUN_EKLE_PENCERE);
    const Changes before = editTexts(URUN_EKLE_PENCERE);
    ULKELER_PENCERE->Edit1UNVAN->setText("tür");
    ULKELER_PENCERE->edtGELEN_PENCERE->setText("URUN_EKLE_YUKLEME_ULKE_KODU");
    // An empty grid has no cell to click: the double click lands on the empty list itself.
    QTest::mouseDClick(ULKELER_PENCERE->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));

    QCOMPARE(app->boxes().texts(), QStringList{PickerWindow::emptyListMessage()});
    QVERIFY(ULKELER_PENCERE->isVisible());
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), before);
}

void tst_Pickers::pickWithTheCallerGoneNamesTheEditAndStaysOpen()
{
    TYUK_BIRIMI_PENCERE picker;
    picker.appendRow("17", "On yedi");
    picker.First();
    picker.show();
    picker.edtGELEN_PENCERE->setText("URUN_EKLE_YUK_BIRIMI_ID");
    TURUN_EKLE_PENCERE *const editor = std::exchange(URUN_EKLE_PENCERE, nullptr);
    const auto restore = qScopeGuard([editor] { URUN_EKLE_PENCERE = editor; });

    QTest::mouseDClick(picker.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));

    QCOMPARE(app->boxes().texts(), QStringList{"'EditYUK_BIRIMI_ID' bulunamadı"});
    QVERIFY(picker.isVisible());
}

void tst_Pickers::escapeClosesWithoutCopying()
{
    markEdits(YUK_BILDIRIMI_PENCERE);
    const Changes tripBefore = editTexts(YUK_BILDIRIMI_PENCERE);
    ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->setText("BILDIRIM_PALA_1");
    ARAC_SOFOR_SECIMI_PENCERE->show();
    QTest::keyClick(ARAC_SOFOR_SECIMI_PENCERE->DBGrid1, Qt::Key_Escape);
    QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->isVisible());
    QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->UniQRY_ARACLAR->isOpen());
    QCOMPARE(editTexts(YUK_BILDIRIMI_PENCERE), tripBefore);

    markEdits(URUN_EKLE_PENCERE);
    const Changes editorBefore = editTexts(URUN_EKLE_PENCERE);
    IL_ILCE_PENCERE->edtGELEN_PENCERE->setText("URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU");
    IL_ILCE_PENCERE->show();
    QTest::keyClick(IL_ILCE_PENCERE->Edit1UNVAN, Qt::Key_Escape);
    QVERIFY(!IL_ILCE_PENCERE->isVisible());
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), editorBefore);
}

void tst_Pickers::vehiclePickButtonsOpenThePickerWithModeAndSearchKind()
{
    const QList<std::tuple<QPushButton *, QString, int>> buttons = {
        {YUK_BILDIRIMI_PENCERE->BitBtn5, "BILDIRIM_PALA_1", TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka},
        {YUK_BILDIRIMI_PENCERE->BitBtn6, "BILDIRIM_PALA_2", TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka},
        {YUK_BILDIRIMI_PENCERE->BitBtn7, "BILDIRIM_SOFOR_1", TARAC_SOFOR_SECIMI_PENCERE::AramaAdi},
        {YUK_BILDIRIMI_PENCERE->BitBtn8, "BILDIRIM_SOFOR_2", TARAC_SOFOR_SECIMI_PENCERE::AramaAdi},
    };
    for (const auto &[button, mode, kind] : buttons) {
        QString seenMode;
        int seenKind = -1;
        ModalSteps modals;
        modals.next([&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(ARAC_SOFOR_SECIMI_PENCERE));
            seenMode = ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->text();
            seenKind = ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->ItemIndex();
            modal->close();
        });
        button->click();
        QCOMPARE(modals.handled(), 1);
        QCOMPARE(seenMode, mode);
        QCOMPARE(seenKind, kind);
    }
}

void tst_Pickers::editorPlusButtonsOpenTheirPickersWithTheirModes()
{
    const QList<std::tuple<QPushButton *, QWidget *, QString>> buttons = {
        {URUN_EKLE_PENCERE->BitBtn1, FIRMALAR_PENCERE, "URUN_EKLE_GONDEREN_FIRMA"},
        {URUN_EKLE_PENCERE->BitBtn2, FIRMALAR_PENCERE, "URUN_EKLE_ALICI_FIRMA"},
        {URUN_EKLE_PENCERE->BitBtn3, ULKELER_PENCERE, "URUN_EKLE_YUKLEME_ULKE_KODU"},
        {URUN_EKLE_PENCERE->BitBtn4, ULKELER_PENCERE, "URUN_EKLE_BOSALTMA_ULKE_KODU"},
        {URUN_EKLE_PENCERE->BitBtn15, IL_ILCE_PENCERE, "URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU"},
        {URUN_EKLE_PENCERE->BitBtn14, IL_ILCE_PENCERE, "URUN_EKLE_GONDEREN_BOSALTMA_ILCE_KODU"},
    };
    for (const auto &[button, picker, mode] : buttons) {
        QString seenMode;
        ModalSteps modals;
        modals.next([&, picker = picker](QWidget *modal) {
            QCOMPARE(modal, picker);
            auto *window = static_cast<PickerWindow *>(modal);
            seenMode = window->edtGELEN_PENCERE->text();
            window->DBGrid1DblClick();
        });
        button->click();
        QCOMPARE(modals.handled(), 1);
        QCOMPARE(seenMode, mode);
    }
    // Each double click wrote the first row of its list.
    QCOMPARE(URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO->text(), QString("1234567890"));
    QCOMPARE(URUN_EKLE_PENCERE->EditALICI_FIRMA_VERGI_NO->text(), QString("1234567890"));
    QVERIFY(!URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU->text().isEmpty());
    QCOMPARE(URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU->text(),
             URUN_EKLE_PENCERE->EditBOSALTMA_ULKE_KODU->text());
    QCOMPARE(URUN_EKLE_PENCERE->EditYUKLEME_IL_MERNIS_NO->text(), QString("1"));
    QCOMPARE(URUN_EKLE_PENCERE->EditBOSALTMA_ILCE_MERNIS_NO->text(),
             URUN_EKLE_PENCERE->EditYUKLEME_ILCE_MERNIS_NO->text());
}

namespace {

// Columns of grid whose width is less than a cell text of theirs needs, as "column: text".
QStringList cutCells(const QTableView *grid, const QList<int> &columns)
{
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    QStringList cut;
    for (int column : columns)
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString text = grid->model()->index(row, column).data().toString();
            if (grid->columnWidth(column) < grid->fontMetrics().horizontalAdvance(text) + margins)
                cut << QStringLiteral("%1: %2").arg(column).arg(text);
        }
    return cut;
}

int shownWidth(const QTableView *grid)
{
    int width = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        if (!grid->isColumnHidden(column))
            width += grid->columnWidth(column);
    return width;
}

} // namespace

void tst_Pickers::mainColumnShowsEveryTextWholeAndTakesTheSpareWidth_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("column");
    QTest::newRow("firm title") << "FIRMALAR_PENCERE"
                                << "FIRMA_UNVANI";
    QTest::newRow("country name") << "ULKELER_PENCERE"
                                  << "ULKE";
    QTest::newRow("district name") << "IL_ILCE_PENCERE"
                                   << "AD";
    QTest::newRow("driver name") << "ARAC_SOFOR_SECIMI_PENCERE"
                                 << "SOFOR";
}

void tst_Pickers::mainColumnShowsEveryTextWholeAndTakesTheSpareWidth()
{
    QFETCH(QString, picker);
    QFETCH(QString, column);
    const QMap<QString, PickerWindow *> pickers = {{"FIRMALAR_PENCERE", FIRMALAR_PENCERE},
                                                   {"ULKELER_PENCERE", ULKELER_PENCERE},
                                                   {"IL_ILCE_PENCERE", IL_ILCE_PENCERE},
                                                   {"ARAC_SOFOR_SECIMI_PENCERE", ARAC_SOFOR_SECIMI_PENCERE}};
    PickerWindow *window = pickers.value(picker);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();

    const int main = window->columnOf(column);
    QVERIFY(main >= 0);
    QVERIFY(window->list()->rowCount() > 0);
    QCOMPARE(cutCells(window->DBGrid1, {main}), QStringList{});
    QVERIFY2(shownWidth(window->DBGrid1) >= window->DBGrid1->viewport()->width(), "spare width left unused");
    window->close();
}

void tst_Pickers::serviceListDescriptionTakesTheSpareWidth()
{
    TYUK_BIRIMI_PENCERE picker(URUN_EKLE_PENCERE);
    picker.appendRow("17", "Kilogram");
    picker.appendRow("1234567", "Tehlikeli madde ambalajı, kapalı konteyner içinde");
    picker.First();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCoreApplication::processEvents();

    QCOMPARE(cutCells(picker.DBGrid1, {0, 1}), QStringList{});
    QVERIFY(picker.DBGrid1->columnWidth(1) > picker.DBGrid1->columnWidth(0));
    QVERIFY2(shownWidth(picker.DBGrid1) >= picker.DBGrid1->viewport()->width(), "spare width left unused");
    picker.close();
}

KORVA_TEST_MAIN(tst_Pickers)
#include "tst_pickers.moc"
