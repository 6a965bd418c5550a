// The reference pickers and the vehicle and driver picker over the demo database: each mode
// fills exactly its edits, the incremental search folds Turkish letters, rows added on the
// upkeep tab can be picked at once, an empty list says so, and Esc copies nothing.

#include "PickerTestSupport.h"
#include "SignedInApp.h"

#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "Database.h"
#include "DatabasePicker.h"
#include "FIRMALAR_PENCERE1.h"
#include "IL_ILCE_PENCERE1.h"
#include "Navigator.h"
#include "PickerWindow.h"
#include "ServiceListPicker.h"
#include "SimulatorFixture.h"
#include "TEHLIKELI_MADDE_TASIMA_SEKLI1.h"
#include "TurkishOrder.h"
#include "TurkishText.h"
#include "ULKELER_PENCERE1.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YUK_BIRIMI_PENCERE1.h"
#include "YUK_TURU_PENCERE1.h"
#include "uKorva_WS.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <utility>

using Changes = QMap<QString, QString>;
// Registers the map type with Qt's meta-type system so QTest::addColumn<Changes> and QFETCH can
// carry it in data rows. In these tests a Changes maps an edit's objectName to the text that edit
// must hold after a pick, and an empty map means the pick must leave every edit as it was.
Q_DECLARE_METATYPE(Changes)
using Keys = QList<int>;
// Keys are Qt::Key values that a step presses one after another. They are stored as plain ints so
// a data row can list them, and the declaration lets QFETCH hand them back.
Q_DECLARE_METATYPE(Keys)

class tst_Pickers : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row of a data-driven test, so each one
    // starts with a freshly built app and fresh windows.
    void init();
    // Runs after every test function and data row, and tears down what init built.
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
    void namesAreListedInTurkishAlphabeticalOrder();

    void vehicleAddedOnTheUpkeepTabCanBePickedAtOnce();
    void firmAddedOnTheUpkeepTabCanBePickedAtOnce();
    void emptyListShowsThePaddedMessageAndStaysOpen();
    void pickWithTheCallerGoneNamesTheEditAndStaysOpen();
    void escapeClosesWithoutCopying();
    void vehiclePickButtonsOpenThePickerWithModeAndSearchKind();
    void editorPlusButtonsOpenTheirPickersWithTheirModes();

    void keyboardPickFromTheSearchEditReachesTheCallersEdits_data();
    void keyboardPickFromTheSearchEditReachesTheCallersEdits();
    void districtCodeSearchMovesWithTheKeysToo();
    void searchTextsFindTheRowOrNone_data();
    void searchTextsFindTheRowOrNone();
    void keyboardPickFromAServiceListReachesTheEditorsEdit_data();
    void keyboardPickFromAServiceListReachesTheEditorsEdit();
    void typingOnAServiceListFindsTheCodeOrElseTheDescription_data();
    void typingOnAServiceListFindsTheCodeOrElseTheDescription();
    void enterOnAnEmptyListShowsThePaddedMessageAndStaysOpen();
    void ctrlTabTurnsToTheUpkeepTabAndBackFromTheSearchEdit_data();
    void ctrlTabTurnsToTheUpkeepTabAndBackFromTheSearchEdit();
    void tabWalksTheControlsWithoutMovingTheListsRow();

    void mainColumnShowsEveryTextWholeAndTakesTheSpareWidth_data();
    void mainColumnShowsEveryTextWholeAndTakesTheSpareWidth();
    void serviceListDescriptionTakesTheSpareWidth();

private:
    // Owned here, built by init and destroyed by cleanup. The global picker and caller windows the
    // tests reach by name exist only while this is alive.
    std::unique_ptr<SignedInApp> app;
};

void tst_Pickers::init()
{
    // The pickers and the two windows they write into.
    app = std::make_unique<SignedInApp>(
        SignedInApp::Role::Admin, QString(),
        SignedInApp::Windows{FormOf(YUK_BILDIRIMI_PENCERE), FormOf(URUN_EKLE_PENCERE),
                             FormOf(FIRMALAR_PENCERE), FormOf(ULKELER_PENCERE), FormOf(IL_ILCE_PENCERE),
                             FormOf(ARAC_SOFOR_SECIMI_PENCERE)});
    // If sign-in or window creation failed, the test stops here with the app's own error text,
    // rather than failing later on a null window.
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    // Drops any message boxes raised while the app was being built. Later checks of
    // app->boxes().texts() then see only the boxes the test itself causes, and an empty list means
    // the pick raised none.
    app->boxes().clear();
}

void tst_Pickers::cleanup()
{
    // Destroying the app before the next init keeps one test's windows and edits from carrying
    // into the next test.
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
    // Compares the bool result directly, so a row expecting false fails if the function matches
    // too loosely, not only if it matches too strictly.
    QCOMPARE(TurkishText::startsWithIgnoringCase(text, prefix), begins);
}

// Each row gives the mode text written into the picker and the edits of the trip window it must
// change. BILDIRIM_PALA_3 and the lower-case spelling must change nothing, which shows that the
// mode is matched in full and with case.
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

    // The picker is shown first so its list is open before the edits are marked and before the
    // grid is clicked.
    ARAC_SOFOR_SECIMI_PENCERE->show();
    // editTexts is read right after the marking, so expected starts as every edit's marked text.
    // Only the row's edits are then overwritten. An edit the mode should not touch must still show
    // its mark afterwards.
    markEdits(YUK_BILDIRIMI_PENCERE);
    Changes expected = editTexts(YUK_BILDIRIMI_PENCERE);
    for (const auto &[edit, text] : changes.asKeyValueRange())
        expected[edit] = text;

    // The mode goes into edtGELEN_PENCERE before the double click, because the pick reads it then
    // to choose the target edits.
    ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->setText(mode);
    // The operator's double click on the second row.
    QTableView *grid = ARAC_SOFOR_SECIMI_PENCERE->DBGrid1;
    // logicalIndex(0) turns the leftmost visual section into its model column. The point then lies
    // on a cell the operator would actually see in row 1, the second demo vehicle, even if the
    // columns were reordered.
    const QPoint second =
        grid->visualRect(grid->model()->index(1, grid->horizontalHeader()->logicalIndex(0))).center();
    // The single click makes row 1 current. The double click that follows then picks that row
    // rather than the first one.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);

    // The whole map is compared, so a stray write to any other edit of the trip window fails the
    // test as surely as a missing one.
    QCOMPARE(editTexts(YUK_BILDIRIMI_PENCERE), expected);
    // A successful pick hides the picker, and no message box may appear along the way. The
    // empty-list tests below check the opposite case.
    QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->isVisible());
    QCOMPARE(app->boxes().texts(), QStringList{});
}

// searchEdit names the edit the search is typed into. For firms and countries that is the name
// search; for districts it is the code search. A district pick fills both the district code and
// its province code. The last row sends a country mode to the firm picker and expects nothing to
// change.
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
    // The picker is found by objectName among the three global windows. If the data row names none
    // of them, window stays null and the QVERIFY below stops the test.
    for (PickerWindow *candidate : QList<PickerWindow *>{FIRMALAR_PENCERE, ULKELER_PENCERE, IL_ILCE_PENCERE})
        if (candidate->objectName() == picker)
            window = candidate;
    QVERIFY(window);
    window->show();
    // The search text is set after show, so the search moves the current row to the matching
    // record before the pick.
    window->findChild<QLineEdit *>(searchEdit)->setText(search);
    markEdits(URUN_EKLE_PENCERE);
    Changes expected = editTexts(URUN_EKLE_PENCERE);
    for (const auto &[edit, text] : changes.asKeyValueRange())
        expected[edit] = text;

    window->edtGELEN_PENCERE->setText(mode);
    // DBGrid1DblClick is called directly instead of clicking with the mouse. It picks whatever row
    // the search left current.
    window->DBGrid1DblClick();

    QCOMPARE(editTexts(URUN_EKLE_PENCERE), expected);
    QVERIFY(!window->isVisible());
}

// kind selects which service-list picker class is built. In every row that expects a change, the
// edit must receive "17", the code of the second appended row.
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

    // Held in a unique_ptr of the common base, so one body can drive all three picker classes. The
    // picker is destroyed when the test function returns.
    std::unique_ptr<ServiceListPicker> picker;
    if (kind == "tur")
        picker = std::make_unique<TYUK_TURU_PENCERE>(URUN_EKLE_PENCERE);
    else if (kind == "birim")
        picker = std::make_unique<TYUK_BIRIMI_PENCERE>(URUN_EKLE_PENCERE);
    else
        picker = std::make_unique<TTEHLIKELI_MADDE_TASIMA_SEKLI>(URUN_EKLE_PENCERE);
    // Rows are appended by hand; no service call fills this list.
    picker->appendRow("3", "Üç");
    picker->appendRow("17", "On yedi");
    // The third row has 60-character texts. The check below shows that appendRow keeps only the
    // first 50 characters of the code.
    picker->appendRow(QString(60, 'x'), QString(60, 'y'));
    QCOMPARE(picker->VirtualTable1->item(2, 0)->text().size(), 50);
    // First() and show() put the picker in its opened state before setCurrentRow(1) selects the
    // "17" row.
    picker->First();
    picker->show();
    markEdits(URUN_EKLE_PENCERE);
    Changes expected = editTexts(URUN_EKLE_PENCERE);
    for (const auto &[edit, text] : changes.asKeyValueRange())
        expected[edit] = text;

    picker->edtGELEN_PENCERE->setText(mode);
    // Selects row 1 in code. The double click then picks "17", which the expected changes name.
    picker->setCurrentRow(1);
    picker->DBGrid1DblClick();

    QCOMPARE(editTexts(URUN_EKLE_PENCERE), expected);
    QVERIFY(!picker->isVisible());
    // After the pick the table is left with no rows. Anything that wants a picked row's code must
    // therefore read it before the pick.
    QCOMPARE(picker->VirtualTable1->rowCount(), 0);
}

// typed is a series of texts set one after another, and only the state after the last one is
// checked. "ege" then "egex" shows that a failed search clears the current row. "ege" then ""
// shows that an empty text returns to the first row by title. Rows such as "tekstil" and "sofor"
// show that the search also matches a word inside the title and plain letters in place of Turkish
// ones.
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
    QTest::newRow("no match leaves no row current") << QStringList{"ege", "egex"} << "";
    QTest::newRow("a word inside the title") << QStringList{"tekstil"} << "Ege Tekstil İhracat A.Ş.";
    QTest::newRow("plain letters for Turkish ones") << QStringList{"sofor"} << "ŞOFÖRLER KOOPERATİFİ";
    QTest::newRow("empty text goes to the first row")
        << QStringList{"ege", ""} << "Anadolu Gıda Sanayi ve Ticaret Ltd. Şti.";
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
    // The row count is taken before any text is typed, so the check below can prove that searching
    // moves the current row without hiding rows.
    const int rows = FIRMALAR_PENCERE->list()->rowCount();
    for (const QString &text : typed)
        FIRMALAR_PENCERE->Edit1UNVAN->setText(text);

    // currentText returns an empty string when no row is current, which is what the "no match" row
    // expects.
    QCOMPARE(FIRMALAR_PENCERE->currentText("FIRMA_UNVANI"), found);
    QCOMPARE(FIRMALAR_PENCERE->list()->rowCount(), rows); // the search never filters
}

void tst_Pickers::vehicleSearchLooksInTheColumnTheSearchKindNames()
{
    // Two extra vehicles. AH34 has "ah" only in its plate, and 42AHM42 holds "AHM" inside its
    // plate while its driver AHMET ŞİMŞEK begins with "ah". The two search kinds are thereby told
    // apart.
    app->database().exec(
        "insert into ARACLAR (PLAKA, SOFOR, TC, KAPASITE) values ('AH34', 'Zeki Ak', '1', '1')");
    app->database().exec(
        "insert into ARACLAR (PLAKA, SOFOR, TC, KAPASITE) values ('42AHM42', 'AHMET ŞİMŞEK', '2', '1')");
    ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->setItemIndex(TARAC_SOFOR_SECIMI_PENCERE::AramaAdi);
    ARAC_SOFOR_SECIMI_PENCERE->show();
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ah");
    // In name mode, "ah" stays on the demo driver Ahmet Yılmaz. Neither the plate AH34 nor the
    // second Ahmet takes its place.
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("SOFOR"), QString("Ahmet Yılmaz"));
    // The longer text goes past the shared "ahmet " and picks the driver whose surname begins with
    // ş.
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ahmet ş");
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("SOFOR"), QString("AHMET ŞİMŞEK"));
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ahx");
    // A text that matches nothing leaves no row current (-1). The last match is not kept.
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentRow(), -1);

    // Changing the search kind while the picker is open and typing again searches the plate
    // column.
    ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->setItemIndex(TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka);
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("ah");
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("PLAKA"), QString("AH34"));
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("35");
    // "35" finds the demo plate 35GHJ789. The name search never sees digits.
    QCOMPARE(ARAC_SOFOR_SECIMI_PENCERE->currentText("PLAKA"), QString("35GHJ789"));
}

void tst_Pickers::districtSearchesWorkEachOnItsOwnColumn()
{
    IL_ILCE_PENCERE->show();
    IL_ILCE_PENCERE->Edit1UNVAN->setText("esenyu");
    // The name search works on AD without typing key by key. setText is enough to move the row.
    QCOMPARE(IL_ILCE_PENCERE->currentText("AD"), QString("Esenyurt"));
    // Typed digit by digit: "142" stops at the first code in the list's order that begins so
    // by name (İznik, 1420, before the K names), "1421" goes on to Kadıköy.
    typeText(IL_ILCE_PENCERE->EditMERNIS_KODU, "142");
    QCOMPARE(IL_ILCE_PENCERE->currentText("KODU"), QString("1420"));
    QCOMPARE(IL_ILCE_PENCERE->currentText("IL_KOD"), QString("16"));
    // A fourth digit is typed after "142", so the search goes on from "1421" instead of starting
    // over.
    typeText(IL_ILCE_PENCERE->EditMERNIS_KODU, "1");
    QCOMPARE(IL_ILCE_PENCERE->currentText("KODU"), QString("1421"));
    // The code search leaves the name search's text alone, although the current row now follows
    // the code.
    QCOMPARE(IL_ILCE_PENCERE->Edit1UNVAN->text(), QString("esenyu"));
    QCOMPARE(IL_ILCE_PENCERE->currentText("IL_KOD"), QString("34"));
}

void tst_Pickers::showingStartsOnTheFirstRowWithAnEmptySearchAndTheListTab()
{
    // Every piece of state that showing the window must reset is set first: both search texts and
    // the upkeep tab.
    IL_ILCE_PENCERE->show();
    IL_ILCE_PENCERE->Edit1UNVAN->setText("esen");
    IL_ILCE_PENCERE->EditMERNIS_KODU->setText("61");
    IL_ILCE_PENCERE->PageControl1->setCurrentWidget(IL_ILCE_PENCERE->TabSheet2);
    IL_ILCE_PENCERE->close();
    // Closing the picker also closes its query. The next show must open it again.
    QVERIFY(!IL_ILCE_PENCERE->UniQRY_ILCELER->isOpen());

    // The list is by name: a name given the first place shows first.
    app->database().exec("update ILCE_LISTESI set AD = '0 Değişti' where KODU = '1757'");
    // Showing again must clear both searches, bring back the list tab and stand on row 0.
    IL_ILCE_PENCERE->show();
    QCOMPARE(IL_ILCE_PENCERE->Edit1UNVAN->text(), QString());
    QCOMPARE(IL_ILCE_PENCERE->EditMERNIS_KODU->text(), QString());
    QCOMPARE(IL_ILCE_PENCERE->PageControl1->currentWidget(), IL_ILCE_PENCERE->TabSheet1);
    QCOMPARE(IL_ILCE_PENCERE->currentRow(), 0);
    // Each showing reads the table afresh.
    QCOMPARE(IL_ILCE_PENCERE->currentText("AD"), QString("0 Değişti"));
}

void tst_Pickers::namesAreListedInTurkishAlphabeticalOrder()
{
    // The country list is replaced by the names of TurkishOrder::stored(). Only those rows then
    // decide the order.
    app->database().exec("delete from ULKE_LISTESI");
    for (const QString &name : TurkishOrder::stored())
        app->database().exec(
            QString("insert into ULKE_LISTESI (ULKE, KOD) values (%1, 'XX')").arg(Database::quoted(name)));
    ULKELER_PENCERE->show();
    QAbstractItemModel *list = ULKELER_PENCERE->list();
    // A SQL-backed model may fetch rows in batches, so rowCount alone could count only the first
    // batch. Fetching until canFetchMore is false reads the whole list before the names are
    // collected.
    while (list->canFetchMore(QModelIndex()))
        list->fetchMore(QModelIndex());
    QStringList names;
    for (int row = 0; row < list->rowCount(); ++row)
        names << list->index(row, ULKELER_PENCERE->columnOf("ULKE")).data().toString();
    // TurkishOrder::names() gives the order the picker must list them in, which is not the order
    // they were stored in.
    QCOMPARE(names, TurkishOrder::names());

    // The search walks the list in the same order: "ı" stops on the first name of I or İ.
    typeText(ULKELER_PENCERE->Edit1UNVAN, "ı");
    QCOMPARE(ULKELER_PENCERE->currentText("ULKE"), QString("Irak"));
}

void tst_Pickers::vehicleAddedOnTheUpkeepTabCanBePickedAtOnce()
{
    // The row is added through the picker's own upkeep tab: Insert, four typed fields, then Post.
    // The same open picker is then used to pick it.
    ARAC_SOFOR_SECIMI_PENCERE->show();
    ARAC_SOFOR_SECIMI_PENCERE->PageControl1->setCurrentWidget(ARAC_SOFOR_SECIMI_PENCERE->TabSheet2);
    ARAC_SOFOR_SECIMI_PENCERE->DBNavigator1->click(Navigator::Button::Insert);
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit1, "41YEN41");
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit2, "Şükrü Işık");
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit3, "10000000146");
    typeText(ARAC_SOFOR_SECIMI_PENCERE->DBEdit4, "32000");
    ARAC_SOFOR_SECIMI_PENCERE->DBNavigator1->click(Navigator::Button::Post);
    // Post must raise no message box. The count then proves the row was saved: four demo vehicles
    // plus this one make five.
    QCOMPARE(app->boxes().texts(), QStringList{});
    QCOMPARE(app->database().count("ARACLAR"), 5);

    ARAC_SOFOR_SECIMI_PENCERE->PageControl1->setCurrentWidget(ARAC_SOFOR_SECIMI_PENCERE->TabSheet1);
    // Back on the list tab, the name search "şükrü ı" must find the new driver. This shows that
    // the list sees the row just posted without the picker being closed.
    ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->setItemIndex(TARAC_SOFOR_SECIMI_PENCERE::AramaAdi);
    ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->setText("şükrü ı");
    ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->setText("BILDIRIM_PALA_1");
    // BILDIRIM_PALA_1 fills plate, driver and capacity, so all three of the new row's values must
    // arrive in the trip window.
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
    // The title uses dotted capitals. The lower-case search "izmir" below must still find it.
    typeText(FIRMALAR_PENCERE->DBEdit1, "İZMİR LİMAN A.Ş.");
    typeText(FIRMALAR_PENCERE->DBEdit2, "9876543210");
    typeText(FIRMALAR_PENCERE->DBEdit3, "Konak");
    FIRMALAR_PENCERE->DBNavigator1->click(Navigator::Button::Post);
    QCOMPARE(app->boxes().texts(), QStringList{});
    // The third DBEdit's text is read back from the table by the tax number, which proves that
    // Post saved every field and not only the title.
    QCOMPARE(
        app->database().scalar("select VERGI_DAIRESI from FIRMALAR where VERGI_NO = '9876543210'").toString(),
        QString("Konak"));

    FIRMALAR_PENCERE->PageControl1->setCurrentWidget(FIRMALAR_PENCERE->TabSheet1);
    FIRMALAR_PENCERE->Edit1UNVAN->setText("izmir");
    FIRMALAR_PENCERE->edtGELEN_PENCERE->setText("URUN_EKLE_ALICI_FIRMA");
    // The receiver mode writes both the tax number and the title of the new firm into the editor.
    FIRMALAR_PENCERE->DBGrid1DblClick();
    QCOMPARE(URUN_EKLE_PENCERE->EditALICI_FIRMA_VERGI_NO->text(), QString("9876543210"));
    QCOMPARE(URUN_EKLE_PENCERE->EditALICI_FIRMA_UNVAN->text(), QString("İZMİR LİMAN A.Ş."));
}

void tst_Pickers::emptyListShowsThePaddedMessageAndStaysOpen()
{
    // The message is the padded text itself: 15 spaces, the words, then 18 spaces.
    QCOMPARE(PickerWindow::emptyListMessage(), QString(15, ' ') + "Kayıt Bulunamıyor" + QString(18, ' '));
    app->database().exec("delete from ULKE_LISTESI");
    ULKELER_PENCERE->show();
    markEdits(URUN_EKLE_PENCERE);
    const Changes before = editTexts(URUN_EKLE_PENCERE);
    // The search and the mode are set as for a real pick. Only the empty list stops it.
    ULKELER_PENCERE->Edit1UNVAN->setText("tür");
    ULKELER_PENCERE->edtGELEN_PENCERE->setText("URUN_EKLE_YUKLEME_ULKE_KODU");
    // An empty grid has no cell to click: the double click lands on the empty list itself.
    QTest::mouseDClick(ULKELER_PENCERE->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));

    // Exactly one message box with that text appears, the window stays open, and the editor's
    // edits keep their marks.
    QCOMPARE(app->boxes().texts(), QStringList{PickerWindow::emptyListMessage()});
    QVERIFY(ULKELER_PENCERE->isVisible());
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), before);
}

void tst_Pickers::pickWithTheCallerGoneNamesTheEditAndStaysOpen()
{
    // Built with no parent window. The pick has to find the editor through the URUN_EKLE_PENCERE
    // global, which is nulled below.
    TYUK_BIRIMI_PENCERE picker;
    picker.appendRow("17", "On yedi");
    picker.First();
    picker.show();
    picker.edtGELEN_PENCERE->setText("URUN_EKLE_YUK_BIRIMI_ID");
    // std::exchange clears the global and keeps the old pointer. The scope guard puts it back when
    // the function returns, even when a QCOMPARE returns early, so cleanup and later tests see the
    // editor again.
    TURUN_EKLE_PENCERE *const editor = std::exchange(URUN_EKLE_PENCERE, nullptr);
    const auto restore = qScopeGuard([editor] { URUN_EKLE_PENCERE = editor; });

    // The point (20, 20) falls on the list's only row. The double click therefore attempts a real
    // pick.
    QTest::mouseDClick(picker.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));

    // With no editor to write into, the pick names the missing edit in a message box and does not
    // hide the picker.
    QCOMPARE(app->boxes().texts(), QStringList{"'EditYUK_BIRIMI_ID' bulunamadı"});
    QVERIFY(picker.isVisible());
}

void tst_Pickers::escapeClosesWithoutCopying()
{
    // The trip window's edits are marked before the picker is shown, so any copy made on Escape
    // would show as a changed mark.
    markEdits(YUK_BILDIRIMI_PENCERE);
    const Changes tripBefore = editTexts(YUK_BILDIRIMI_PENCERE);
    ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->setText("BILDIRIM_PALA_1");
    ARAC_SOFOR_SECIMI_PENCERE->show();
    // Escape is sent to the grid. It must hide the picker, close its query and copy nothing, even
    // though a mode is set.
    QTest::keyClick(ARAC_SOFOR_SECIMI_PENCERE->DBGrid1, Qt::Key_Escape);
    QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->isVisible());
    QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->UniQRY_ARACLAR->isOpen());
    QCOMPARE(editTexts(YUK_BILDIRIMI_PENCERE), tripBefore);

    markEdits(URUN_EKLE_PENCERE);
    const Changes editorBefore = editTexts(URUN_EKLE_PENCERE);
    IL_ILCE_PENCERE->edtGELEN_PENCERE->setText("URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU");
    IL_ILCE_PENCERE->show();
    // The second half sends Escape from the search edit of another picker, so both focus places
    // are covered.
    QTest::keyClick(IL_ILCE_PENCERE->Edit1UNVAN, Qt::Key_Escape);
    QVERIFY(!IL_ILCE_PENCERE->isVisible());
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), editorBefore);
}

void tst_Pickers::vehiclePickButtonsOpenThePickerWithModeAndSearchKind()
{
    // Each row gives a button on the trip window, the mode it must write and the search kind it
    // must select before the picker opens.
    const QList<std::tuple<QPushButton *, QString, int>> buttons = {
        {YUK_BILDIRIMI_PENCERE->BitBtn5, "BILDIRIM_PALA_1", TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka},
        {YUK_BILDIRIMI_PENCERE->BitBtn6, "BILDIRIM_PALA_2", TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka},
        {YUK_BILDIRIMI_PENCERE->BitBtn7, "BILDIRIM_SOFOR_1", TARAC_SOFOR_SECIMI_PENCERE::AramaAdi},
        {YUK_BILDIRIMI_PENCERE->BitBtn8, "BILDIRIM_SOFOR_2", TARAC_SOFOR_SECIMI_PENCERE::AramaAdi},
    };
    for (const auto &[button, mode, kind] : buttons) {
        QString seenMode;
        int seenKind = -1;
        // The step runs while the picker is open as a modal window. The values are read there,
        // because click() returns only after the modal is closed.
        ModalSteps modals;
        modals.next([&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(ARAC_SOFOR_SECIMI_PENCERE));
            seenMode = ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->text();
            seenKind = ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->ItemIndex();
            // Closing from inside the step ends the modal, so button->click() returns and the next
            // button can be tried.
            modal->close();
        });
        button->click();
        // handled() counts the steps that ran. Exactly one means the button opened one modal and
        // no other.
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
        // The init-capture copies the pointer into the lambda, so the comparison uses the loop's
        // current picker.
        modals.next([&, picker = picker](QWidget *modal) {
            QCOMPARE(modal, picker);
            auto *window = static_cast<PickerWindow *>(modal);
            seenMode = window->edtGELEN_PENCERE->text();
            // No search is typed, so each double click picks the first row of its list. The checks
            // after the loop rest on this.
            window->DBGrid1DblClick();
        });
        button->click();
        QCOMPARE(modals.handled(), 1);
        QCOMPARE(seenMode, mode);
    }
    // Each double click wrote the first row of its list; the firms are listed by title.
    QCOMPARE(URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO->text(), QString("2345678901"));
    QCOMPARE(URUN_EKLE_PENCERE->EditALICI_FIRMA_VERGI_NO->text(), QString("2345678901"));
    QVERIFY(!URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU->text().isEmpty());
    // Both country buttons picked the same first row, so the two codes must match, whatever that
    // first country is.
    QCOMPARE(URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU->text(),
             URUN_EKLE_PENCERE->EditBOSALTMA_ULKE_KODU->text());
    // The districts are listed by name: "19 mayıs" of Samsun comes first.
    QCOMPARE(URUN_EKLE_PENCERE->EditYUKLEME_IL_MERNIS_NO->text(), QString("55"));
    // Both district buttons picked the first district by name, so the loading and unloading codes
    // must be equal.
    QCOMPARE(URUN_EKLE_PENCERE->EditBOSALTMA_ILCE_MERNIS_NO->text(),
             URUN_EKLE_PENCERE->EditYUKLEME_ILCE_MERNIS_NO->text());
}

namespace {

// The "+" button named button of the window that opens a picker: the trip window's for the
// vehicle picker, the load item editor's for the others.
QPushButton *buttonOf(QWidget *caller, const QString &button)
{
    // findChild returns null when no button has that name. Tests that take the name from a data
    // row check it with QVERIFY.
    return caller->findChild<QPushButton *>(button);
}

QWidget *callerNamed(const QString &caller)
{
    // "trip" selects the trip window. Any other text selects the load item editor.
    return caller == "trip" ? static_cast<QWidget *>(YUK_BILDIRIMI_PENCERE) : URUN_EKLE_PENCERE;
}

// What a picker opened by a test's key strokes showed before the last key.
struct KeyedPick {
    QString focus;      // objectName of the widget that had the focus on opening
    QString searchText; // the search edit's text after the moving keys
    // Whether the picker was hidden right after the final Enter or Return. If it was not, the step
    // closes it itself.
    bool closed = false;
};

// Presses the leading keys, types into the widget that has the focus then, presses the moving
// keys there and then enter.
ModalSteps::Step typeMoveAndPick(KeyedPick &seen, const QString &typed, const Keys &moves, int enter,
                                 const Keys &leading = {})
{
    // seen is captured by reference, so the KeyedPick must outlive the modal step. The texts and
    // key lists are copied into the step.
    return [&seen, typed, moves, enter, leading](QWidget *modal) {
        QWidget *focus = modal->focusWidget();
        // Without a focus widget there is nowhere to send keys. The step closes at once and leaves
        // seen empty, so the checks on it fail.
        if (!focus) {
            modal->close();
            return;
        }
        // The focus is recorded before the leading keys. seen.focus therefore tells where the
        // picker put the focus on opening, not where a Tab moved it.
        seen.focus = focus->objectName();
        for (int key : leading)
            QTest::keyClick(modal->focusWidget(), Qt::Key(key));
        // The focus is read again because a leading Tab may have moved it, for example from the
        // name search to the code search.
        focus = modal->focusWidget();
        typeText(focus, typed);
        for (int key : moves)
            QTest::keyClick(focus, Qt::Key(key));
        // Only a line edit has a search text to record. For a grid, searchText stays empty.
        if (auto *edit = qobject_cast<QLineEdit *>(focus))
            seen.searchText = edit->text();
        // Qt::Key_Enter is the keypad key, so it is sent with KeypadModifier as a real keypad
        // press would be. Return is sent with no modifier. Both must pick.
        QTest::keyClick(focus, Qt::Key(enter), enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        seen.closed = !modal->isVisible();
        // Closing a picker that ignored Enter ends the modal, so click() returns and the test can
        // report the failure.
        if (!seen.closed)
            modal->close();
    };
}

} // namespace

void tst_Pickers::keyboardPickFromTheSearchEditReachesTheCallersEdits_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Keys>("moves");
    QTest::addColumn<int>("enter");
    QTest::addColumn<Changes>("changes");

    // The demo vehicles in the table's order: 34ABC123 Ahmet Yılmaz, 06DEF456 Mehmet Kaya,
    // 35GHJ789 Ayşe Demir, 16KLM012 Mustafa Çelik.
    QTest::newRow("plate 1, up from 35")
        << "trip"
        << "BitBtn5"
        << "Edit1UNVAN"
        << "35" << Keys{Qt::Key_Up} << int(Qt::Key_Return)
        << Changes{{"EditPLAKA1", "06DEF456"}, {"EditSOFOR1", "45678912316"}, {"EditKAPASITE", "18000"}};
    // "34" finds the first vehicle. Down, Down and Up end on the second one, and plate 2 mode
    // fills only EditPLAKA2.
    QTest::newRow("plate 2, down twice and up") << "trip"
                                                << "BitBtn6"
                                                << "Edit1UNVAN"
                                                << "34" << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                                << int(Qt::Key_Enter) << Changes{{"EditPLAKA2", "06DEF456"}};
    QTest::newRow("driver 2 by name, page down")
        << "trip"
        << "BitBtn8"
        << "Edit1UNVAN"
        << "ay" << Keys{Qt::Key_PageDown} << int(Qt::Key_Return) << Changes{{"EditSOFOR2", "67891234594"}};
    QTest::newRow("driver 1 by name, page up")
        << "trip"
        << "BitBtn7"
        << "Edit1UNVAN"
        << "mus" << Keys{Qt::Key_PageUp} << int(Qt::Key_Enter) << Changes{{"EditSOFOR1", "34567891238"}};
    // "ege" finds the Ege firm, and Down moves to the next firm by title, Marmara.
    QTest::newRow("sender firm, down from Ege")
        << "editor"
        << "BitBtn1"
        << "Edit1UNVAN"
        << "ege" << Keys{Qt::Key_Down} << int(Qt::Key_Return)
        << Changes{{"EditGONDEREN_FIRMA_VERGI_NO", "4567890123"},
                   {"EditGONDEREN_FIRMA_UNVAN", "Marmara Otomotiv Yan Sanayi A.Ş."}};
    QTest::newRow("receiver firm, as found")
        << "editor"
        << "BitBtn2"
        << "Edit1UNVAN"
        << "çuk" << Keys{} << int(Qt::Key_Enter)
        << Changes{{"EditALICI_FIRMA_VERGI_NO", "5678901234"},
                   {"EditALICI_FIRMA_UNVAN", "Çukurova Kimya Ürünleri Ltd. Şti."}};
    QTest::newRow("loading country, as found")
        << "editor"
        << "BitBtn3"
        << "Edit1UNVAN"
        << "almanya" << Keys{} << int(Qt::Key_Return) << Changes{{"EditYUKLEME_ULKE_KODU", "DE"}};
    // "alm" finds Almanya, and Down moves to the next country by name, whose code is US.
    QTest::newRow("unloading country, down from Almanya")
        << "editor"
        << "BitBtn4"
        << "Edit1UNVAN"
        << "alm" << Keys{Qt::Key_Down} << int(Qt::Key_Enter) << Changes{{"EditBOSALTMA_ULKE_KODU", "US"}};
    // "esenyu" finds Esenyurt, and Down moves to the next district by name, code 1921, which
    // belongs to province 68.
    QTest::newRow("loading district, down from Esenyurt")
        << "editor"
        << "BitBtn15"
        << "Edit1UNVAN"
        << "esenyu" << Keys{Qt::Key_Down} << int(Qt::Key_Return)
        << Changes{{"EditYUKLEME_ILCE_MERNIS_NO", "1921"}, {"EditYUKLEME_IL_MERNIS_NO", "68"}};
    QTest::newRow("unloading district, as found")
        << "editor"
        << "BitBtn14"
        << "Edit1UNVAN"
        << "çankaya" << Keys{} << int(Qt::Key_Enter)
        << Changes{{"EditBOSALTMA_ILCE_MERNIS_NO", "1231"}, {"EditBOSALTMA_IL_MERNIS_NO", "6"}};
}

void tst_Pickers::keyboardPickFromTheSearchEditReachesTheCallersEdits()
{
    QFETCH(QString, caller);
    QFETCH(QString, button);
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(Keys, moves);
    QFETCH(int, enter);
    QFETCH(Changes, changes);

    QWidget *window = callerNamed(caller);
    QPushButton *plus = buttonOf(window, button);
    QVERIFY(plus);
    markEdits(window);
    Changes expected = editTexts(window);
    for (const auto &[edit, text] : changes.asKeyValueRange())
        expected[edit] = text;

    KeyedPick seen;
    ModalSteps modals;
    modals.next(typeMoveAndPick(seen, typed, moves, enter));
    // The click opens the picker as a modal. The step runs inside it and must close it, or click()
    // would not return.
    plus->click();

    QCOMPARE(modals.handled(), 1);
    // unexpected() counts modals that came up with no step waiting, such as a message box raised
    // by the pick. It must stay zero.
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(seen.focus, focus);
    QCOMPARE(seen.searchText, typed); // the moving keys leave the search text as typed
    QVERIFY(seen.closed);
    QCOMPARE(editTexts(window), expected);
    QCOMPARE(app->boxes().texts(), QStringList{});
}

void tst_Pickers::districtCodeSearchMovesWithTheKeysToo()
{
    KeyedPick seen;
    ModalSteps modals;
    // Tab from the name search to the code search; Esenler (2016) stands just above Esenyurt.
    modals.next(typeMoveAndPick(seen, "2053", Keys{Qt::Key_Up}, Qt::Key_Return, Keys{Qt::Key_Tab}));
    buttonOf(URUN_EKLE_PENCERE, "BitBtn14")->click();

    QCOMPARE(modals.handled(), 1);
    QCOMPARE(seen.focus, QString("Edit1UNVAN"));
    QCOMPARE(seen.searchText, QString("2053"));
    QVERIFY(seen.closed);
    // The picked district is the row above, 2016, which belongs to province 34 like 2053.
    QCOMPARE(URUN_EKLE_PENCERE->EditBOSALTMA_ILCE_MERNIS_NO->text(), QString("2016"));
    QCOMPARE(URUN_EKLE_PENCERE->EditBOSALTMA_IL_MERNIS_NO->text(), QString("34"));
    // The picker's own search edits keep their texts after the pick: the code as typed, the name
    // still empty. Only the next showing clears them.
    QCOMPARE(IL_ILCE_PENCERE->EditMERNIS_KODU->text(), QString("2053"));
    QCOMPARE(IL_ILCE_PENCERE->Edit1UNVAN->text(), QString());
}

// What the operator types into a picker's search edit, what stands current then, and what Enter
// enters. A text that matches nothing leaves no row current: Enter picks nothing and the picker
// stays open with the text as typed, for correction.
void tst_Pickers::searchTextsFindTheRowOrNone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Keys>("leading");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Keys>("moves");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("current"); // the column's text in the current row; empty for none
    QTest::addColumn<QString>("edit");    // the editor's edit Enter fills
    QTest::addColumn<QString>("entered"); // what it holds then; empty: Enter picked nothing

    // none stands for no keys. toCode is the single Tab that moves from the name search to the
    // code search before typing.
    const Keys none;
    const Keys toCode{Qt::Key_Tab};
    QTest::newRow("district: konak") << "BitBtn15" << none << "konak" << none << "AD"
                                     << "Konak"
                                     << "EditYUKLEME_ILCE_MERNIS_NO"
                                     << "1819";
    QTest::newRow("district: knak matches nothing") << "BitBtn15" << none << "knak" << none << "AD"
                                                    << ""
                                                    << "EditYUKLEME_ILCE_MERNIS_NO"
                                                    << "";
    QTest::newRow("district: xyzq matches nothing") << "BitBtn14" << none << "xyzq" << none << "AD"
                                                    << ""
                                                    << "EditBOSALTMA_ILCE_MERNIS_NO"
                                                    << "";
    QTest::newRow("district: cankaya for Çankaya") << "BitBtn14" << none << "cankaya" << none << "AD"
                                                   << "Çankaya"
                                                   << "EditBOSALTMA_ILCE_MERNIS_NO"
                                                   << "1231";
    QTest::newRow("district: INEGOL for İnegöl") << "BitBtn15" << none << "INEGOL" << none << "AD"
                                                 << "İnegöl"
                                                 << "EditYUKLEME_ILCE_MERNIS_NO"
                                                 << "1411";
    QTest::newRow("district: a name inside another") << "BitBtn15" << none << "lükonak" << none << "AD"
                                                     << "Güçlükonak"
                                                     << "EditYUKLEME_ILCE_MERNIS_NO"
                                                     << "1931";
    QTest::newRow("district: a name beginning so comes first")
        << "BitBtn15" << none << "KONAK" << none << "AD"
        << "Konak"
        << "EditYUKLEME_ILCE_MERNIS_NO"
        << "1819";
    // The code search finds "1819" from its beginning. The current row's name is then checked, so
    // it must stand on Konak.
    QTest::newRow("district code: the beginning of a code") << "BitBtn15" << toCode << "1819" << none << "AD"
                                                            << "Konak"
                                                            << "EditYUKLEME_ILCE_MERNIS_NO"
                                                            << "1819";
    // "819" is the end of Konak's code. The code search matches only from the start of a code,
    // unlike the name search, which finds "lükonak" inside Güçlükonak.
    QTest::newRow("district code: a code is not found by its middle")
        << "BitBtn15" << toCode << "819" << none << "AD"
        << ""
        << "EditYUKLEME_ILCE_MERNIS_NO"
        << "";
    // After "tür", Down moves to the next row in name order, Türkmenistan, and the search is not
    // run again. Enter then picks its code, TM.
    QTest::newRow("country: tür and Down stays by name")
        << "BitBtn3" << none << "tür" << Keys{Qt::Key_Down} << "ULKE"
        << "Türkmenistan"
        << "EditYUKLEME_ULKE_KODU"
        << "TM";
    QTest::newRow("country: turkiye for Türkiye") << "BitBtn4" << none << "turkiye" << none << "ULKE"
                                                  << "Türkiye"
                                                  << "EditBOSALTMA_ULKE_KODU"
                                                  << "TR";
    // With no row current after "qqq", Down moves to the first row, Afganistan, and Enter picks
    // it.
    QTest::newRow("country: no match, then Down moves to a row")
        << "BitBtn3" << none << "qqq" << Keys{Qt::Key_Down} << "ULKE"
        << "Afganistan"
        << "EditYUKLEME_ULKE_KODU"
        << "AF";
    QTest::newRow("firm: a word inside the title") << "BitBtn1" << none << "kimya" << none << "FIRMA_UNVANI"
                                                   << "Çukurova Kimya Ürünleri Ltd. Şti."
                                                   << "EditGONDEREN_FIRMA_VERGI_NO"
                                                   << "5678901234";
}

void tst_Pickers::searchTextsFindTheRowOrNone()
{
    QFETCH(QString, button);
    QFETCH(Keys, leading);
    QFETCH(QString, typed);
    QFETCH(Keys, moves);
    QFETCH(QString, column);
    QFETCH(QString, current);
    QFETCH(QString, edit);
    QFETCH(QString, entered);

    // "-" can never be a column's text in the checks. If the step never ran, the comparison with
    // current fails instead of passing on an empty string.
    QString seenCurrent = "-";
    QString searchText;
    bool openAfterEnter = false;
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        auto *picker = qobject_cast<PickerWindow *>(modal);
        // A modal that is not a picker, or that has no focus, is closed at once. The later
        // comparisons then fail on their starting values.
        if (!picker || !modal->focusWidget()) {
            modal->close();
            return;
        }
        for (int key : leading)
            QTest::keyClick(modal->focusWidget(), Qt::Key(key));
        QWidget *search = modal->focusWidget();
        typeText(search, typed);
        for (int key : moves)
            QTest::keyClick(search, Qt::Key(key));
        // The current row is read before Enter, because a successful pick empties or hides what
        // the test would read afterwards.
        seenCurrent = picker->currentRow() < 0 ? QString() : picker->currentText(column);
        QTest::keyClick(search, Qt::Key_Return);
        openAfterEnter = modal->isVisible();
        if (auto *text = qobject_cast<QLineEdit *>(search))
            searchText = text->text();
        // A picker that stayed open is closed with Escape, so the modal ends and click() returns.
        if (openAfterEnter)
            QTest::keyClick(search, Qt::Key_Escape);
    });
    buttonOf(URUN_EKLE_PENCERE, button)->click();

    QCOMPARE(modals.handled(), 1);
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(seenCurrent, current);
    // The picker stays open exactly when the row expects nothing to be entered. A pick always
    // closes it, and a miss never does.
    QCOMPARE(openAfterEnter, entered.isEmpty());
    if (entered.isEmpty())
        QCOMPARE(searchText, typed); // kept for correction
    // An empty entered value also requires the editor's edit to be empty, so a miss must not copy
    // anything into it.
    QCOMPARE(URUN_EKLE_PENCERE->findChild<QLineEdit *>(edit)->text(), entered);
    QCOMPARE(app->boxes().texts(), QStringList{});
}

void tst_Pickers::keyboardPickFromAServiceListReachesTheEditorsEdit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Keys>("moves");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("edit");

    // row is the list row the moves end on, counted from 0. The expected code is read from that
    // row while the picker is open, since the data row cannot know the listed codes.
    QTest::newRow("goods type, down twice")
        << "BitBtn11" << Keys{Qt::Key_Down, Qt::Key_Down} << int(Qt::Key_Return) << 2 << "EditYUK_TURU_ID";
    QTest::newRow("unit, down, down, up") << "BitBtn12" << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                          << int(Qt::Key_Enter) << 1 << "EditYUK_BIRIMI_ID";
    QTest::newRow("dangerous-goods mode, as opened")
        << "BitBtn9" << Keys{} << int(Qt::Key_Return) << 0 << "EditTEHLIKELI_MADDE_TASIMA_SEKLI";
}

void tst_Pickers::keyboardPickFromAServiceListReachesTheEditorsEdit()
{
    QFETCH(QString, button);
    QFETCH(Keys, moves);
    QFETCH(int, enter);
    QFETCH(int, row);
    QFETCH(QString, edit);

    // Each row sets up its own simulator fixture and stops early if it could not be set up. The
    // service-list pickers these buttons open take their rows from the service layer it is applied
    // to.
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    sim.applyToServiceLayer();
    // EditTASIMA_TURU_KODU on the trip window is set before the button is pressed, so it is in
    // place when the picker opens.
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    QPushButton *plus = buttonOf(URUN_EKLE_PENCERE, button);
    QVERIFY(plus);
    markEdits(URUN_EKLE_PENCERE);
    Changes expected = editTexts(URUN_EKLE_PENCERE);

    QString code;
    KeyedPick seen;
    ModalSteps modals;
    // The step is built once and called from inside the wrapping step, after the code at row has
    // been read.
    const ModalSteps::Step pick = typeMoveAndPick(seen, QString(), moves, enter);
    modals.next([&](QWidget *modal) {
        auto *picker = qobject_cast<ServiceListPicker *>(modal);
        // The code is read before pick runs. A pick leaves the table with no rows, as the
        // service-list pick test checks.
        if (picker && picker->VirtualTable1->rowCount() > row)
            code = picker->VirtualTable1->item(row, 0)->text();
        pick(modal);
    });
    plus->click();

    QCOMPARE(modals.handled(), 1);
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(seen.focus, QString("DBGrid1")); // no search edit: the list has the focus
    QVERIFY(seen.closed);
    // An empty code means the list had fewer rows than row, or that the step never ran. Either way
    // the test stops here, before expected is built on it.
    QVERIFY(!code.isEmpty());
    expected[edit] = code;
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), expected);
    QCOMPARE(app->boxes().texts(), QStringList{});
}

void tst_Pickers::enterOnAnEmptyListShowsThePaddedMessageAndStaysOpen()
{
    app->database().exec("delete from ULKE_LISTESI");
    markEdits(URUN_EKLE_PENCERE);
    const Changes before = editTexts(URUN_EKLE_PENCERE);
    bool openAfterSearchEnter = false;
    bool openAfterListEnter = false;
    // Starts true, so if the step never ran, the check that Escape closed the picker fails.
    bool openAfterEscape = true;
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        QWidget *search = modal->focusWidget();
        if (!search) {
            modal->close();
            return;
        }
        typeText(search, "tür");
        // Enter from the search edit on an empty list must raise the message and leave the picker
        // open.
        QTest::keyClick(search, Qt::Key_Return);
        openAfterSearchEnter = modal->isVisible();
        // The second attempt comes from the grid with keypad Enter. It must raise the same message
        // again, so two boxes in all.
        QTest::keyClick(ULKELER_PENCERE->DBGrid1, Qt::Key_Enter, Qt::KeypadModifier);
        openAfterListEnter = modal->isVisible();
        // Escape still closes the picker after the two messages, with the editor's edits
        // unchanged.
        QTest::keyClick(search, Qt::Key_Escape);
        openAfterEscape = modal->isVisible();
    });
    buttonOf(URUN_EKLE_PENCERE, "BitBtn3")->click();

    QCOMPARE(modals.handled(), 1);
    QCOMPARE(app->boxes().texts(),
             QStringList({PickerWindow::emptyListMessage(), PickerWindow::emptyListMessage()}));
    QVERIFY(openAfterSearchEnter);
    QVERIFY(openAfterListEnter);
    QVERIFY(!openAfterEscape);
    QCOMPARE(editTexts(URUN_EKLE_PENCERE), before);
}

void tst_Pickers::ctrlTabTurnsToTheUpkeepTabAndBackFromTheSearchEdit_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("button");
    // One row for each picker class with an upkeep tab: vehicles from the trip window, then firms
    // and districts from the editor.
    QTest::newRow("vehicles") << "trip"
                              << "BitBtn5";
    QTest::newRow("firms") << "editor"
                           << "BitBtn1";
    QTest::newRow("districts") << "editor"
                               << "BitBtn15";
}

void tst_Pickers::ctrlTabTurnsToTheUpkeepTabAndBackFromTheSearchEdit()
{
    QFETCH(QString, caller);
    QFETCH(QString, button);

    QStringList tabs;    // the tab in front after each key, by its caption
    QStringList focused; // where the focus stood after each key: "search", "navigator" or another name
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        // Only a database picker has PageControl1 and DBNavigator1. For any other modal the step
        // closes at once, and tabs stays empty, so the size check fails.
        auto *picker = qobject_cast<DatabasePicker *>(modal);
        QWidget *search = modal->focusWidget();
        if (!picker || !picker->PageControl1 || !search) {
            modal->close();
            return;
        }
        // After each key, look records the caption of the tab in front and where the focus stands.
        // A widget inside the navigator counts as "navigator".
        const auto look = [&] {
            tabs << picker->PageControl1->tabText(picker->PageControl1->currentIndex());
            QWidget *now = modal->focusWidget();
            if (now == search)
                focused << "search";
            else if (now && picker->DBNavigator1->isAncestorOf(now))
                focused << "navigator";
            else
                focused << (now ? now->objectName() : QString());
        };
        // Ctrl+Tab from the search edit must bring the upkeep tab to the front. Ctrl+Shift+Backtab
        // must return to the list tab and the search edit.
        QTest::keyClick(search, Qt::Key_Tab, Qt::ControlModifier);
        look();
        QTest::keyClick(modal->focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        look();
        // From the list too, and Shift+Tab as some keyboards send it.
        QTest::keyClick(picker->DBGrid1, Qt::Key_Tab, Qt::ControlModifier);
        look();
        // Some keyboards send Shift+Tab as Key_Tab with Shift rather than as Key_Backtab, so both
        // forms must turn back.
        QTest::keyClick(modal->focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        look();
        modal->close();
    });
    buttonOf(callerNamed(caller), button)->click();

    QCOMPARE(modals.handled(), 1);
    const QString upkeep = "Yeni Kayıt Ekle / Düzenle";
    QCOMPARE(tabs.size(), 4);
    QCOMPARE(tabs.at(0), upkeep);
    // The second caption must differ from the upkeep tab, and the fourth must equal the second.
    // Both returns land on the same list tab without naming its caption.
    QVERIFY(tabs.at(1) != upkeep);
    QCOMPARE(tabs.at(2), upkeep);
    QCOMPARE(tabs.at(3), tabs.at(1));
    // The upkeep tab starts at its navigator, the first control from the top.
    QCOMPARE(focused, QStringList({"navigator", "search", "navigator", "search"}));
}

void tst_Pickers::tabWalksTheControlsWithoutMovingTheListsRow()
{
    markEdits(URUN_EKLE_PENCERE);
    QStringList focused;
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        QWidget *search = modal->focusWidget();
        if (!search) {
            modal->close();
            return;
        }
        typeText(search, "alm");
        // Three Tabs from the search edit go to the grid, back to the search, then to the grid
        // again. The list tab thus has exactly these two stops.
        for (int tab = 0; tab < 3; ++tab) {
            QTest::keyClick(modal->focusWidget(), Qt::Key_Tab);
            focused << modal->focusWidget()->objectName();
        }
        // Return from the grid picks the row the search "alm" made current. DE proves that the
        // Tabs did not move it.
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    });
    buttonOf(URUN_EKLE_PENCERE, "BitBtn3")->click();

    QCOMPARE(modals.handled(), 1);
    QCOMPARE(focused, QStringList({"DBGrid1", "Edit1UNVAN", "DBGrid1"}));
    QCOMPARE(URUN_EKLE_PENCERE->EditYUKLEME_ULKE_KODU->text(), QString("DE"));
}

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
    // The picker is waited for until it is on screen, and pending events are run. The columns then
    // have their final widths before they are measured.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();

    const int main = window->columnOf(column);
    QVERIFY(main >= 0);
    QVERIFY(window->list()->rowCount() > 0);
    // cutCells lists texts that do not fit their cells in the given columns. An empty list means
    // every value of the main column shows in full.
    QCOMPARE(cutCells(window->DBGrid1, {main}), QStringList{});
    // If the header's total length reaches the viewport's width, the columns use all of it and no
    // blank strip is left on the right.
    QVERIFY2(window->DBGrid1->horizontalHeader()->length() >= window->DBGrid1->viewport()->width(),
             "spare width left unused");
    window->close();
}

void tst_Pickers::serviceListDescriptionTakesTheSpareWidth()
{
    TYUK_BIRIMI_PENCERE picker(URUN_EKLE_PENCERE);
    // One short description and one long one. The description column must show the long text whole
    // and still be wider than the code column.
    picker.appendRow("17", "Kilogram");
    picker.appendRow("1234567", "Tehlikeli madde ambalajı, kapalı konteyner içinde");
    picker.First();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCoreApplication::processEvents();

    QCOMPARE(cutCells(picker.DBGrid1, {0, 1}), QStringList{});
    QVERIFY(picker.DBGrid1->columnWidth(1) > picker.DBGrid1->columnWidth(0));
    QVERIFY2(picker.DBGrid1->horizontalHeader()->length() >= picker.DBGrid1->viewport()->width(),
             "spare width left unused");
    picker.close();
}

// A service list has no search edit: what is typed on the list in quick succession finds the
// first row whose code begins with it, or else the first whose description does. Each text of
// the row after the first is typed after a pause longer than the keyboard's input interval.
void tst_Pickers::typingOnAServiceListFindsTheCodeOrElseTheDescription_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("code");
    QTest::newRow("a code") << QStringList{"TON"} << "TON";
    QTest::newRow("a code in small letters") << QStringList{"ton"} << "TON";
    QTest::newRow("the first code beginning with a digit") << QStringList{"1"} << "1";
    QTest::newRow("a longer number") << QStringList{"12"} << "12";
    QTest::newRow("a code before a description") << QStringList{"ad"} << "ADT";
    QTest::newRow("a description") << QStringList{"metre"} << "M3";
    QTest::newRow("a description with Turkish letters") << QStringList{"KÜP"} << "M3K";
    QTest::newRow("no row: none current") << QStringList{"XYZ"} << "";
    QTest::newRow("no row after a found one: none current") << QStringList{"MX"} << "";
    QTest::newRow("a code beginning so before a description holding it") << QStringList{"4"} << "4";
    QTest::newRow("a description anywhere") << QStringList{"kasa"} << "M3K";
    QTest::newRow("a pause starts a new search") << QStringList{"M", "L"} << "LT";
}

void tst_Pickers::typingOnAServiceListFindsTheCodeOrElseTheDescription()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, code);
    TYUK_BIRIMI_PENCERE picker(URUN_EKLE_PENCERE);
    for (const auto &[kod, aciklama] :
         {std::pair{"KG", "Kilogram"}, std::pair{"TON", "Ton"}, std::pair{"1", "Bir"},
          std::pair{"12", "Oniki"}, std::pair{"M3", "Metreküp"}, std::pair{"ADT", "Adet"},
          std::pair{"LT", "Litre"}, std::pair{"M3K", "Küp kasa"}, std::pair{"14", "Dört tekerlekli 4x4"},
          std::pair{"4", "Dört"}})
        picker.appendRow(kod, aciklama);
    picker.First();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // A service list has no search edit, so on showing the grid itself must hold the focus, or the
    // typed keys would go elsewhere.
    QCOMPARE(QApplication::focusWidget(), picker.DBGrid1);

    // A short interval keeps the pauses short.
    const int interval = QApplication::keyboardInputInterval();
    const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
    // With the interval at 100 ms, the 200 ms wait before each later text ends the previous
    // search. That text then starts a new one. The scope guard restores the old interval when the
    // test returns.
    QApplication::setKeyboardInputInterval(100);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            QTest::qWait(200);
        // keyClicks sends the text one key at a time without pauses, so all its letters fall
        // within the interval and form one search.
        QTest::keyClicks(picker.DBGrid1, texts.at(i));
    }
    // Alan1 is the code column. currentText gives an empty string when no row is current, which
    // the "no row" rows expect.
    QCOMPARE(picker.currentText("Alan1"), code);
    // When a row is found, the grid's own current index must stand on the same row as the picker's
    // current row.
    if (!code.isEmpty())
        QCOMPARE(picker.DBGrid1->currentIndex().row(), picker.currentRow());
    // Nothing typed is taken for a pick.
    QVERIFY(picker.isVisible());
    QCOMPARE(app->boxes().texts(), QStringList{});
    picker.close();
}

KORVA_TEST_MAIN(tst_Pickers)
#include "tst_pickers.moc"
