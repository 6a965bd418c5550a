// The load notification window as the operator drives it: a fresh trip on every showing, the
// header tests of "Sonraki >>", the transport type, "Sil" with its question, the vehicle
// picker's mode, sends against korva-sim, and the question before an unsent trip is closed.

#include "ANA_SAYFA1.h"
#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "Log.h"
#include "ModalSteps.h"
#include "PickerKeys.h"
#include "PickerTestSupport.h"
#include "ReportSandbox.h"
#include "ShownText.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "Startup.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YukListesi.h"
#include "uKorva_WS.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QWindow>

#include <utility>

namespace {

// Builds a load that the simulator accepts as it stands, as the successful-send tests show. Tests
// copy it and spoil one field, such as the sender's title or the loading district, to get a
// refusal from the service.
uKorva::WS::TYuk validLoad(const QString &yukNo, const QDateTime &loaded)
{
    uKorva::WS::TYuk row;
    row.FirmaYukNo = yukNo;
    row.GonderenVergiNo = QStringLiteral("1234567890");
    row.GonderenUnvan = QStringLiteral("Anadolu Gıda San. ve Tic. A.Ş.");
    row.AliciVergiNo = QStringLiteral("2345678901");
    row.AliciUnvan = QStringLiteral("Başkent Lojistik Ltd. Şti.");
    row.YuklemeUlkeKodu = QStringLiteral("TR");
    row.YuklemeIlMernisKodu = QStringLiteral("34");
    row.YuklemeIlceMernisKodu = QStringLiteral("2053");
    row.BosaltmaUlkeKodu = QStringLiteral("TR");
    row.BosaltmaIlMernisKodu = QStringLiteral("34");
    row.BosaltmaIlceMernisKodu = QStringLiteral("2053");
    row.YuklemeTarihi = loaded.date();
    row.YuklemeSaati = loaded.time();
    // Unloading is derived through a QDateTime so the date rolls over when needed: a loading at
    // 23:58:59 gives an unloading at 07:58:59 on the next day.
    const QDateTime unloaded = loaded.addSecs(8 * 3600);
    row.BosaltmaTarihi = unloaded.date();
    row.BosaltmaSaati = unloaded.time();
    row.YukCinsId = QStringLiteral("1");
    row.YukBirimi = QStringLiteral("KG");
    row.YukMiktari = 1000;
    row.TasimaBedeli = Amount::fromTenThousandths(15000000);
    return row;
}

// Returns the current local time cut to whole minutes, then moved back by the given count. At
// 14:37:42.5, minutesAgo(10) gives 14:27:00. Calls within the same minute agree, and a larger
// argument always gives an earlier loading, which the ordering checks on the load table depend on.
QDateTime minutesAgo(int minutes)
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())).addSecs(-60 * minutes);
}

} // namespace

// Each test runs against a newly signed-in application whose load notification window init opens
// from the main page. The simulator lives as long as this object, so tests count its notifications
// and calls just before a send and compare against that count.
class TripWindowTest : public QObject {
    Q_OBJECT
private slots:
    // A failing QVERIFY here returns from init, and Qt Test then skips the test function, so no
    // test runs without a valid simulator and signed-in application.
    void init()
    {
        QVERIFY2(m_sim.isValid(), qPrintable(m_sim.errorText()));
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin, m_sim.url());
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        // Boxes raised during sign-in are dropped, so every count and text list a test checks
        // starts from zero.
        m_app->boxes().clear();
        m_reports = std::make_unique<ReportSandbox>();
        // The window is reached the way the operator reaches it, because showing it is what loads
        // the service settings and starts an empty trip.
        ANA_SAYFA->YkBildirimi1Click();
        // The global is read only after the click, once the main page has shown the window.
        w = YUK_BILDIRIMI_PENCERE;
        QVERIFY(w->isVisible());
    }
    void cleanup()
    {
        // The application goes first and takes its windows with it; the report sandbox is dropped
        // after it.
        m_app.reset();
        m_reports.reset();
    }

    void showingLoadsTheServiceSettingsAndStartsAnEmptyTrip()
    {
        // The service globals are expected to be filled from the simulator's settings as soon as
        // the window shows.
        QCOMPARE(uKorva::WS::URL, m_sim.url());
        QCOMPARE(uKorva::WS::Username, SimulatorFixture::DemoUser);
        QVERIFY(uKorva::WS::XMLLog);
        QVERIFY(uKorva::WS::Proxy.isEmpty());
        QVERIFY(QDir(uKorva::WS::XMLLogDir).exists());

        w->tblYukler->appendRow(validLoad(QStringLiteral("1"), minutesAgo(10)));
        w->findChild<QLineEdit *>("EditPLAKA1")->setText(QStringLiteral("34ABC123"));
        w->findChild<QLineEdit *>("EditFIRMA_SEFER_NO")->setText(QStringLiteral("S-9"));
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        // Clearing the URL lets the reopening below prove that each showing reloads the settings
        // rather than keeping what was there.
        uKorva::WS::URL.clear();
        // The recorded boxes answer from this list in order; a true here agrees to drop the unsent
        // trip.
        m_app->boxes().answers = {true};
        w->close();
        QCOMPARE(w->tblYukler->count(), 0); // closing drops the loads once the operator agrees
        // Exactly one question is expected, and it is the unsaved-entries one.
        QCOMPARE(m_app->boxes().texts(), QStringList{UnsavedEntriesQuestion});

        ANA_SAYFA->YkBildirimi1Click();
        QCOMPARE(uKorva::WS::URL, m_sim.url());
        QVERIFY(w->findChild<QLineEdit *>("EditPLAKA1")->text().isEmpty());
        QVERIFY(w->findChild<QLineEdit *>("EditFIRMA_SEFER_NO")->text().isEmpty());
        // A fresh trip starts on code "2", the second combo entry's code, with the code edit
        // hidden.
        QCOMPARE(w->findChild<QLineEdit *>("EditTASIMA_TURU_KODU")->text(), QStringLiteral("2"));
        QCOMPARE(w->findChild<QComboBox *>("ComboTASIMA_TURU_SECIM")->currentText(),
                 QStringLiteral("Tehlikesiz Madde"));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QVERIFY(!w->findChild<QLineEdit *>("EditTASIMA_TURU_KODU")->isVisible());
        QVERIFY(!w->findChild<QPushButton *>("ButtonTemizle")->isVisible());
        QVERIFY(w->tblYukler->isEmpty());
    }

    void escapeClosesTheWindow()
    {
        // The key goes to the plate edit, so Escape must close the window from inside an entry,
        // not only from the window itself.
        QTest::keyClick(w->findChild<QLineEdit *>("EditPLAKA1"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void loadGridColumnsAreAtLeastAsWideAsTheirTitles()
    {
        // The load grid sits on TabSheet4, so that page is made current before its header is
        // measured.
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        auto *grid = w->findChild<QTableView *>("DBGrid2");
        // Collects every column title whose header section is narrower than that title drawn in
        // the header's font. An empty list means no title is cut.
        const auto narrowerThanTitle = [grid] {
            QStringList cut;
            const QHeaderView *header = grid->horizontalHeader();
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
                if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(title))
                    cut << title;
            }
            return cut;
        };
        // Checked both before and after a row is added, because the widths are recomputed when
        // rows arrive.
        QCOMPARE(narrowerThanTitle(), QStringList{});
        w->tblYukler->appendRow(validLoad(QStringLiteral("1"), minutesAgo(10)));
        QCoreApplication::processEvents(); // the columns follow the rows once the event loop runs
        QCOMPARE(narrowerThanTitle(), QStringList{});
    }

    void loadGridShowsEveryCellOfTheDemoLoadsWhole()
    {
        // The program's own style sheet is applied because its header and cells take more room
        // than the plain look.
        QVERIFY(ApplyLunaStyle(*qApp)); // the program's own look, whose header and cells are wider
        // The guard restores the plain look even when a QCOMPARE below returns early, so later
        // tests are not measured under this style.
        const auto plainLook = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        auto *grid = w->findChild<QTableView *>("DBGrid2");
        // Longer waybill numbers and titles than validLoad's defaults, with an eleven-digit
        // receiver number, give the widest demo content.
        uKorva::WS::TYuk first = validLoad(QStringLiteral("IRS-000123"), minutesAgo(90));
        first.GonderenVergiNo = QStringLiteral("3456789012");
        first.GonderenUnvan = QStringLiteral("Anadolu Gıda Sanayi ve Ticaret Ltd. Şti.");
        first.AliciVergiNo = QStringLiteral("34567890124"); // a sole proprietor's identity number
        first.AliciUnvan = QStringLiteral("Marmara Otomotiv Yan Sanayi A.Ş.");
        w->tblYukler->appendRow(first);
        uKorva::WS::TYuk second = validLoad(QStringLiteral("IRS-000124"), minutesAgo(30));
        second.GonderenUnvan = QStringLiteral("Çukurova Kimya Ürünleri Ltd. Şti.");
        second.YukDigerAciklama = QStringLiteral("Paletli, üst üste konmaz");
        w->tblYukler->appendRow(second);
        QCoreApplication::processEvents();

        QList<int> columns;
        for (const char *name :
             {"FirmaYukNo", "GonderenVergiNo", "GonderenUnvan", "AliciVergiNo", "AliciUnvan", "YuklemeTarihi",
              "YuklemeSaati", "BosaltmaTarihi", "BosaltmaSaati", "YukDigerAciklama", "TasimaBedeli"})
            columns << YukListesi::columnIndex(QString::fromLatin1(name));
        // The test passes only when cutCells returns an empty list for the named columns.
        QCOMPARE(cutCells(grid, columns), QStringList{});
    }

    void titlesColumnsShareTheSpareWidth()
    {
        // The window is made wider than all the columns together, so the grid has spare width to
        // hand out.
        w->resize(3000, w->height()); // wider than every column together
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        auto *grid = w->findChild<QTableView *>("DBGrid2");
        w->tblYukler->appendRow(validLoad(QStringLiteral("1"), minutesAgo(10)));
        QCoreApplication::processEvents();

        const int gonderen = YukListesi::columnIndex(QStringLiteral("GonderenUnvan"));
        const int alici = YukListesi::columnIndex(QStringLiteral("AliciUnvan"));
        // The header must reach at least the viewport's width, so the spare width is used rather
        // than left blank.
        QVERIFY(grid->horizontalHeader()->length() >= grid->viewport()->width());
        // sizeHintForColumn is protected in QTableView but public in QAbstractItemView, so it is
        // called through the base pointer.
        const QAbstractItemView *view = grid;
        // Each title column must end up more than 100 pixels wider than its content needs, showing
        // that the two share the spare width.
        QVERIFY(grid->columnWidth(gonderen) > view->sizeHintForColumn(gonderen) + 100);
        QVERIFY(grid->columnWidth(alici) > view->sizeHintForColumn(alici) + 100);
    }

    void dateEditorInACellShowsTheWholeDate_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("loading date") << "YuklemeTarihi";
        QTest::newRow("unloading date") << "BosaltmaTarihi";
        // A time column is included because it uses the same kind of cell editor as the dates.
        QTest::newRow("loading time") << "YuklemeSaati";
    }

    void dateEditorInACellShowsTheWholeDate()
    {
        QFETCH(QString, column);
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        auto *grid = w->findChild<QTableView *>("DBGrid2");
        // Loading at 23:58:59 makes the unloading fall on the next day, giving each section of the
        // editor its widest form.
        w->tblYukler->appendRow(
            validLoad(QStringLiteral("1"), QDateTime(QDate(2026, 12, 28), QTime(23, 58, 59))));
        QCoreApplication::processEvents();

        const QModelIndex cell = grid->model()->index(0, YukListesi::columnIndex(column));
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // The cell editor is created as a child of the viewport, so it is looked for there.
        auto *editor = grid->viewport()->findChild<QDateTimeEdit *>();
        QVERIFY(editor);
        // The failure message shows the editor's width against its size hint.
        QVERIFY2(editor->width() >= editor->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(editor->width()).arg(editor->sizeHint().width())));
    }

    void nextTestsPlateThenDriver()
    {
        auto *plaka = w->findChild<QLineEdit *>("EditPLAKA1");
        auto *sofor = w->findChild<QLineEdit *>("EditSOFOR1");
        auto *next = w->findChild<QPushButton *>("Button3");
        // The button's text is compared after shownText, so the check is on the label the operator
        // sees.
        QCOMPARE(shownText(next->text()), QStringLiteral("Sonraki >>"));
        next->click();
        // With no plate, Next raises the plate message first.
        QCOMPARE(m_app->boxes().lastText(), QStringLiteral("Lütfen bir plaka seçiniz."));
        plaka->setText(QStringLiteral("34ABC123"));
        next->click();
        // With a plate but no driver, the driver message follows and the page stays on TabSheet1.
        QCOMPARE(m_app->boxes().lastText(), QStringLiteral("Lütfen bir şöför seçiniz."));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        sofor->setText(QStringLiteral("34567891238"));
        next->click();
        // With both, no third box appears and the window moves on to the loads page.
        QCOMPARE(m_app->boxes().boxes.size(), 2);
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet4);
    }

    void aPlateTypedByHandEmptiesTheCapacity()
    {
        auto *kapasite = w->findChild<QLineEdit *>("EditKAPASITE");
        kapasite->setText(QStringLiteral("26000"));
        // A typed key is used, not setText, because the test is about a plate typed by hand.
        QTest::keyClick(w->findChild<QLineEdit *>("EditPLAKA1"), Qt::Key_3);
        QVERIFY(kapasite->text().isEmpty());
    }

    void theTransportTypeSetsItsCodeAndDropsTheEditorsUnit()
    {
        auto *combo = w->findChild<QComboBox *>("ComboTASIMA_TURU_SECIM");
        auto *kodu = w->findChild<QLineEdit *>("EditTASIMA_TURU_KODU");
        // The combo holds exactly two transport types, with index 1 mapping to code "1" and index
        // 0 to code "2".
        QCOMPARE(combo->count(), 2);
        URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->setText(QStringLiteral("KG"));
        combo->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated; Qt emits it only on user interaction, so
        // it is emitted here by hand.
        emit combo->activated(1); // the operator's choice
        QCOMPARE(kodu->text(), QStringLiteral("1"));
        // Every choice clears the unit in the product editor, whichever unit was there before.
        QVERIFY(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text().isEmpty());
        URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->setText(QStringLiteral("TON"));
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(kodu->text(), QStringLiteral("2"));
        QVERIFY(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text().isEmpty());
    }

    void deleteAsksFirstThenDeletesTheSelectedRow()
    {
        auto &boxes = m_app->boxes();
        auto *sil = w->findChild<QPushButton *>("Button7");
        // The first click is answered No and the second Yes.
        boxes.answers = {false, true};
        sil->click();
        // After No, only the question itself was recorded.
        QCOMPARE(boxes.boxes.size(), 1); // "No": nothing more
        sil->click();
        // After Yes there is a second question and then a message, three boxes in all, because the
        // table is still empty.
        QCOMPARE(boxes.boxes.size(), 3);
        const auto &question = boxes.boxes.at(1);
        QVERIFY(question.question);
        QCOMPARE(question.caption, QStringLiteral("UYARI!"));
        QVERIFY(question.icon == MessageBoxes::Icon::Information);
        QCOMPARE(question.text,
                 QStringLiteral("HAREKETİ SİLMEK İSTEDİĞİNİZDEN EMİNMİSİNİZ!\rOnaylıyormusunuz?"));
        // The empty-table message is padded with 20 leading and 12 trailing spaces, and is
        // compared exactly.
        QCOMPARE(boxes.lastText(), QString(20, QLatin1Char(' ')) + QStringLiteral("Silinecek Kayıt Yoktur") +
                                       QString(12, QLatin1Char(' ')));

        for (const QString &no : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            w->tblYukler->appendRow(validLoad(no, minutesAgo(10)));
        auto *grid = w->findChild<QTableView *>("DBGrid2");
        QCOMPARE(grid->currentIndex().row(), 2); // the grid follows the row just added
        // Row 1 holds B, so deleting it must leave A and C in their order.
        grid->setCurrentIndex(w->tblYukler->index(1, 0));
        boxes.answers = {true};
        sil->click();
        QCOMPARE(w->tblYukler->count(), 2);
        QCOMPARE(w->tblYukler->row(0).FirmaYukNo, QStringLiteral("A"));
        QCOMPARE(w->tblYukler->row(1).FirmaYukNo, QStringLiteral("C"));
    }

    void plusButtonsOpenTheVehiclePickerWithTheirModes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("searchKind");
        QTest::newRow("plate 1") << "BitBtn5"
                                 << "BILDIRIM_PALA_1" << 0;
        QTest::newRow("plate 2") << "BitBtn6"
                                 << "BILDIRIM_PALA_2" << 0;
        QTest::newRow("driver 1") << "BitBtn7"
                                  << "BILDIRIM_SOFOR_1" << 1;
        QTest::newRow("driver 2") << "BitBtn8"
                                  << "BILDIRIM_SOFOR_2" << 1;
    }
    void plusButtonsOpenTheVehiclePickerWithTheirModes()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(int, searchKind);
        // The handler copies what the picker shows while it is open, because it is closed again
        // before click() returns.
        QString seenMode;
        int seenKind = -1;
        QWidget *seenPicker = nullptr;
        ModalSteps steps;
        // ModalSteps runs this handler on the first modal window that opens; any other modal is
        // counted as unexpected.
        steps.next([&](QWidget *modal) {
            seenPicker = modal;
            seenMode = ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->text();
            seenKind = ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->ItemIndex();
            // Closing the modal ends its event loop, so the click below can return.
            modal->close();
        });
        w->findChild<QPushButton *>(button)->click();
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(seenPicker, static_cast<QWidget *>(ARAC_SOFOR_SECIMI_PENCERE));
        QCOMPARE(seenMode, mode);
        // Plate buttons open the picker on search kind 0 and driver buttons on kind 1.
        QCOMPARE(seenKind, searchKind);
    }

    void pickerKeysInAnEditOpenItsPicker_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("mode");
        const struct {
            const char *edit, *button, *mode;
        } rows[] = {
            {"EditPLAKA1", "BitBtn5", "BILDIRIM_PALA_1"},
            {"EditPLAKA2", "BitBtn6", "BILDIRIM_PALA_2"},
            {"EditSOFOR1", "BitBtn7", "BILDIRIM_SOFOR_1"},
            {"EditSOFOR2", "BitBtn8", "BILDIRIM_SOFOR_2"},
        };
        // One row for every pairing of an edit with a picker key: four edits times the size of
        // PickerKeys. Key and modifiers are stored as ints to pass through QFETCH.
        for (const auto &row : rows)
            for (const PickerKey &keys : PickerKeys)
                QTest::addRow("%s %s", row.edit, keys.name)
                    << row.edit << row.button << int(keys.key) << int(keys.modifiers.toInt()) << row.mode;
    }
    void pickerKeysInAnEditOpenItsPicker()
    {
        QFETCH(QString, edit);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, mode);
        // Each button's tooltip names F4 as its key.
        QCOMPARE(w->findChild<QPushButton *>(button)->toolTip(), QStringLiteral("Listeden seç (F4)"));
        QString seenMode;
        QWidget *seenPicker = nullptr;
        ModalSteps steps;
        steps.next([&](QWidget *modal) {
            seenPicker = modal;
            seenMode = ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->text();
            // Escape is sent to the picker, so it must close itself on Escape.
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::keyClick(w->findChild<QLineEdit *>(edit), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(seenPicker, static_cast<QWidget *>(ARAC_SOFOR_SECIMI_PENCERE));
        QCOMPARE(seenMode, mode);
        // Afterwards the picker must no longer be visible.
        QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->isVisible());
    }

    void otherKeysInAPlateEditOpenNoPicker()
    {
        // A picker that opened all the same is closed and counted as unexpected.
        ModalSteps steps;
        auto *plate = w->findChild<QLineEdit *>("EditPLAKA1");
        // Down, Alt+F4 and Ctrl+F4 are all keys that open no picker.
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_Down, Qt::NoModifier}, std::pair{Qt::Key_F4, Qt::AltModifier},
              std::pair{Qt::Key_F4, Qt::ControlModifier}})
            QTest::keyClick(plate, key, modifiers);
        // The short wait lets a picker that was merely queued open and be counted.
        QTest::qWait(20);
        QCOMPARE(steps.handled(), 0);
        QCOMPARE(steps.unexpected(), 0);
        // The window stays visible, so Alt+F4 into the plate edit does not close it.
        QVERIFY(w->isVisible());
    }

    void ekleOpensTheEditorWithTheFocusOnTheSender()
    {
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        QWidget *focused = nullptr;
        QWidget *page = nullptr;
        ModalSteps steps;
        steps.next([&](QWidget *modal) {
            focused = URUN_EKLE_PENCERE->focusWidget();
            page = URUN_EKLE_PENCERE->PageControl1->currentWidget();
            modal->close();
        });
        // Space on a focused button presses it, so the editor is opened from the keyboard.
        QTest::keyClick(w->findChild<QPushButton *>("Button2"), Qt::Key_Space);
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        // The editor is expected to open on TabSheet3 with the sender's tax number field focused.
        QCOMPARE(focused, static_cast<QWidget *>(URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO));
        QCOMPARE(page, URUN_EKLE_PENCERE->TabSheet3);
    }

    void pickingPlateOneFillsPlateDriverAndCapacity()
    {
        ModalSteps steps;
        steps.next([](QWidget *) {
            // The row is located by a plate prefix and picked by double click, the way the
            // operator picks from the grid.
            ARAC_SOFOR_SECIMI_PENCERE->locate(QStringLiteral("PLAKA"), QStringLiteral("06DEF"));
            ARAC_SOFOR_SECIMI_PENCERE->DBGrid1DblClick();
        });
        w->findChild<QPushButton *>("BitBtn5")->click();
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(w->findChild<QLineEdit *>("EditPLAKA1")->text(), QStringLiteral("06DEF456"));
        QCOMPARE(w->findChild<QLineEdit *>("EditSOFOR1")->text(), QStringLiteral("45678912316"));
        // A single pick of plate 1 fills the plate, its driver and the capacity from the picked
        // row.
        QCOMPARE(w->findChild<QLineEdit *>("EditKAPASITE")->text(), QStringLiteral("18000"));
    }

    void opensOnTheFirstPlateAndSonrakiLeadsToEkle()
    {
        // Focus starts on the first plate as soon as the window shows.
        QCOMPARE(w->focusWidget(), w->EditPLAKA1);
        fillHeader();
        w->EditFIRMA_YUK_NO->setFocus();
        // The typed header is a started trip, so closing asks, and true agrees to drop it.
        m_app->boxes().answers = {true}; // the typed header goes
        w->close();
        ANA_SAYFA->YkBildirimi1Click();
        QCOMPARE(w->focusWidget(), w->EditPLAKA1); // a fresh trip starts there again
        fillHeader();
        w->Button3->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet4);
        // After Next, focus waits on Button2, which opens the load editor.
        QCOMPARE(w->focusWidget(), w->Button2);
    }

    // After a pick the focus goes to the next entry of the trip still empty; the second plate
    // and driver are passed over, and with nothing left it waits on "Sonraki >>".
    void aPickMovesTheFocusOnToTheNextEntryStillEmpty_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<bool>("picks");
        QTest::addColumn<QString>("focused");
        // Both number edits filled, for the rows where nothing after the pick is left empty.
        const QStringList numbers{"EditFIRMA_YUK_NO", "EditFIRMA_SEFER_NO"};
        // A plate 1 pick fills the capacity too, so focus passes it and lands on the first empty
        // number.
        QTest::newRow("plate 1 to the waybill number")
            << "BitBtn5" << QStringList{} << true << "EditFIRMA_YUK_NO";
        QTest::newRow("plate 1 to the trip number")
            << "BitBtn5" << QStringList{"EditFIRMA_YUK_NO"} << true << "EditFIRMA_SEFER_NO";
        QTest::newRow("plate 1 with both numbers") << "BitBtn5" << numbers << true << "Button3";
        // A plate 2 pick leaves the capacity empty, so focus stops there.
        QTest::newRow("plate 2 to the capacity still empty")
            << "BitBtn6" << QStringList{} << true << "EditKAPASITE";
        QTest::newRow("driver 1 over driver 2") << "BitBtn7" << QStringList{} << true << "EditFIRMA_YUK_NO";
        QTest::newRow("driver 2") << "BitBtn8" << numbers << true << "Button3";
        // Without a pick, focus stays on the plate edit where it was put before the click.
        QTest::newRow("closed without a pick") << "BitBtn5" << QStringList{} << false << "EditPLAKA1";
    }
    void aPickMovesTheFocusOnToTheNextEntryStillEmpty()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, filled);
        QFETCH(bool, picks);
        QFETCH(QString, focused);
        for (const QString &edit : filled)
            w->findChild<QLineEdit *>(edit)->setText(QStringLiteral("X-1"));
        w->EditPLAKA1->setFocus();
        ModalSteps steps;
        steps.next([picks](QWidget *) {
            if (!picks) {
                QTest::keyClick(ARAC_SOFOR_SECIMI_PENCERE, Qt::Key_Escape);
                return;
            }
            ARAC_SOFOR_SECIMI_PENCERE->locate(QStringLiteral("PLAKA"), QStringLiteral("06DEF"));
            // Return in the picker's grid picks the located row, like a double click.
            QTest::keyClick(ARAC_SOFOR_SECIMI_PENCERE->DBGrid1, Qt::Key_Return);
        });
        w->findChild<QPushButton *>(button)->click();
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        QVERIFY(!ARAC_SOFOR_SECIMI_PENCERE->isVisible());
        QVERIFY(w->focusWidget());
        // The focused widget is compared by object name, the name given in the data row.
        QCOMPARE(w->focusWidget()->objectName(), focused);
    }

    void aSuccessfulSendShowsEveryReferenceOpensTheReportAndClearsTheTrip()
    {
        fillHeader();
        auto *combo = w->findChild<QComboBox *>("ComboTASIMA_TURU_SECIM");
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-1"), minutesAgo(120)));
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-2"), minutesAgo(30)));
        const int before = m_sim.notifications().size();
        // Button6 sends the whole trip to the service.
        w->findChild<QPushButton *>("Button6")->click();

        const QStringList texts = m_app->boxes().texts();
        // One box per registered load, two in all, with two new notifications at the simulator.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(m_sim.notifications().size(), before + 2);
        for (const QString &text : texts) {
            QVERIFY2(text.startsWith(QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:")),
                     qPrintable(text));
            // Each reference shown must name a notification the simulator holds.
            const qint64 ref = referenceIn(text);
            QVERIFY2(m_sim.notification(ref).has_value(), qPrintable(text));
        }
        // Latest loading first: the load added second reached the service first.
        const qint64 firstRef = referenceIn(texts.at(0));
        QCOMPARE(m_sim.notification(firstRef)->fields.value(QStringLiteral("firmaYukNo")),
                 QStringLiteral("IRS-2"));

        // After a successful send the report window opens with the trip's plate.
        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        QCOMPARE(BILDIRIM_RAPORU_PENCERE->edtPLAKA->text(), QStringLiteral("34ABC123"));
        QVERIFY(w->tblYukler->isEmpty());
        QVERIFY(w->findChild<QLineEdit *>("EditPLAKA1")->text().isEmpty());
        QVERIFY(w->findChild<QLineEdit *>("EditSOFOR1")->text().isEmpty());
        QCOMPARE(combo->currentText(), QStringLiteral("Tehlikesiz Madde"));
        QCOMPARE(w->findChild<QLineEdit *>("EditTASIMA_TURU_KODU")->text(), QStringLiteral("2"));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        // 2000 is the two loads' 1000 each added together; the test expects it to stay shown after
        // the trip is cleared.
        QCOMPARE(w->findChild<QLineEdit *>("EditYUKLENEN_TONAJ")->text(), QStringLiteral("2000"));

        const QString log = OutputLog::memo()->toPlainText();
        QVERIFY(log.contains(QStringLiteral("Calling \"YeniYukKaydiBildir\"...")));
        QVERIFY(log.contains(QStringLiteral(" KORVA Bildirim Ref. No: ") + QString::number(firstRef)));
        // The log's last line after a send is a dashes separator.
        QVERIFY(log.trimmed().endsWith(QStringLiteral("---------------")));
    }

    void aRefusedSendKeepsTheTripWithItsLoadsInLoadingOrder()
    {
        fillHeader();
        // The service refuses this driver number, while fillHeader's number is accepted.
        w->findChild<QLineEdit *>("EditSOFOR1")->setText(QStringLiteral("12345678901")); // not a valid number
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-1"), minutesAgo(120)));
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-2"), minutesAgo(30)));
        w->findChild<QPushButton *>("Button6")->click();

        // A refused request raises one box for the whole trip.
        QCOMPARE(m_app->boxes().boxes.size(), 1);
        QVERIFY2(m_app->boxes().lastText().startsWith(QStringLiteral("BELGE EKLENEMEDİ:")),
                 qPrintable(m_app->boxes().lastText()));
        // The box must carry a reason after its prefix, not just the prefix.
        QVERIFY(m_app->boxes().lastText().size() > QStringLiteral("BELGE EKLENEMEDİ:").size());
        QCOMPARE(w->tblYukler->count(), 2);
        // The loads are kept newest loading first: IRS-2, 30 minutes ago, ahead of IRS-1, 120
        // minutes ago.
        QCOMPARE(w->tblYukler->row(0).FirmaYukNo, QStringLiteral("IRS-2"));
        QCOMPARE(w->tblYukler->row(1).FirmaYukNo, QStringLiteral("IRS-1"));
        QCOMPARE(w->findChild<QLineEdit *>("EditPLAKA1")->text(), QStringLiteral("34ABC123"));
        QVERIFY(!BILDIRIM_RAPORU_PENCERE->isVisible());
        QVERIFY(OutputLog::memo()->toPlainText().contains(QStringLiteral("ERROR: ")));

        // The order stays in force: a load added now takes its place by loading time.
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-3"), minutesAgo(60)));
        // Loaded 60 minutes ago, IRS-3 falls between the other two and lands on row 1.
        QCOMPARE(w->tblYukler->row(1).FirmaYukNo, QStringLiteral("IRS-3"));
    }

    void aRefusedLoadStaysForCorrectionWhileTheAcceptedOneLeaves()
    {
        fillHeader();
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-1"), minutesAgo(120)));
        uKorva::WS::TYuk wrongDistrict = validLoad(QStringLiteral("IRS-2"), minutesAgo(30));
        wrongDistrict.YuklemeIlceMernisKodu = QStringLiteral("1231"); // Çankaya is not in İstanbul
        w->tblYukler->appendRow(wrongDistrict);
        const int before = m_sim.notifications().size();
        // The service answers each load on its own: one refused and one registered.
        w->findChild<QPushButton *>("Button6")->click();

        // The later loading travels first, so the refused load is the request's first.
        const QStringList texts = m_app->boxes().texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(
            texts.at(0),
            QStringLiteral("YÜK BİLDİRİLEMEDİ - Sıra: 1 - Yükleme ilçe kodu bu ile ait değil: \"1231\""));
        QVERIFY2(texts.at(1).startsWith(QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:")),
                 qPrintable(texts.at(1)));
        const qint64 ref = referenceIn(texts.at(1));
        // Only IRS-1 was registered.
        QCOMPARE(m_sim.notifications().size(), before + 1);
        QCOMPARE(m_sim.notification(ref)->fields.value(QStringLiteral("firmaYukNo")),
                 QStringLiteral("IRS-1"));

        QCOMPARE(w->tblYukler->count(), 1);
        // Only the refused load stays, with the header, so it can be corrected on the loads page.
        QCOMPARE(w->tblYukler->row(0).FirmaYukNo, QStringLiteral("IRS-2"));
        QCOMPARE(w->findChild<QLineEdit *>("EditPLAKA1")->text(), QStringLiteral("34ABC123"));
        QCOMPARE(w->findChild<QLineEdit *>("EditSOFOR1")->text(), QStringLiteral("34567891238"));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet4);
        // The report window opens because at least one load was registered.
        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        QCOMPARE(BILDIRIM_RAPORU_PENCERE->edtPLAKA->text(), QStringLiteral("34ABC123"));
        const QString log = OutputLog::memo()->toPlainText();
        // The refusal's result code is written to the log.
        QVERIFY(log.contains(QStringLiteral(" Sonuç Kodu: 107")));
        QVERIFY(log.trimmed().endsWith(QStringLiteral("---------------")));

        // Corrected and sent again, it is registered and the trip starts afresh. The record holds
        // the first load of this trip number as accepted, so the operator is asked first.
        w->tblYukler->setFieldByName(0, QStringLiteral("YuklemeIlceMernisKodu"), QStringLiteral("2053"));
        m_app->boxes().clear();
        // Appended after clearing, so it answers the question about the already accepted load;
        // without it the send would stop there.
        m_app->boxes().answers.push_back(true);
        w->findChild<QPushButton *>("Button6")->click();
        QCOMPARE(m_app->boxes().texts().size(), 2);
        // The question ends with the reference of the load accepted earlier on this trip number.
        QVERIFY2(m_app->boxes().texts().at(0).endsWith(
                     QStringLiteral(" (Ref. No: %1). Yine de gönderilsin mi?").arg(ref)),
                 qPrintable(m_app->boxes().texts().at(0)));
        QVERIFY2(
            m_app->boxes().lastText().startsWith(QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:")),
            qPrintable(m_app->boxes().lastText()));
        // Two notifications in all since the first send: IRS-1 then the corrected IRS-2.
        QCOMPARE(m_sim.notifications().size(), before + 2);
        QVERIFY(w->tblYukler->isEmpty());
        QVERIFY(w->findChild<QLineEdit *>("EditPLAKA1")->text().isEmpty());
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
    }

    void aTripWhoseEveryLoadIsRefusedStaysWholeWithoutAReport()
    {
        fillHeader();
        for (const QString &no : {QStringLiteral("IRS-1"), QStringLiteral("IRS-2")}) {
            uKorva::WS::TYuk noSender = validLoad(no, minutesAgo(30));
            noSender.GonderenUnvan.clear();
            w->tblYukler->appendRow(noSender);
        }
        const int before = m_sim.notifications().size();
        w->findChild<QPushButton *>("Button6")->click();

        QCOMPARE(m_app->boxes().texts(),
                 (QStringList{QStringLiteral("YÜK BİLDİRİLEMEDİ - Sıra: 1 - Gönderen ünvanı boş olamaz."),
                              QStringLiteral("YÜK BİLDİRİLEMEDİ - Sıra: 2 - Gönderen ünvanı boş olamaz.")}));
        // No notification was added.
        QCOMPARE(m_sim.notifications().size(), before);
        // With nothing registered, both loads stay, the header stays and no report opens.
        QCOMPARE(w->tblYukler->count(), 2);
        QCOMPARE(w->findChild<QLineEdit *>("EditPLAKA1")->text(), QStringLiteral("34ABC123"));
        QVERIFY(!BILDIRIM_RAPORU_PENCERE->isVisible());
    }

    // An editor open in a cell of the load grid takes Escape for itself: the edit ends, its
    // change is dropped, and the window with every load stays. Then Escape closes the window.
    void escapeInALoadCellEndsThatEditOnly_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("text cell") << "GonderenUnvan";
        QTest::newRow("date cell") << "YuklemeTarihi";
        QTest::newRow("time cell") << "YuklemeSaati";
    }
    void escapeInALoadCellEndsThatEditOnly()
    {
        QFETCH(QString, column);
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-1"), minutesAgo(30)));
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-2"), minutesAgo(20)));
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *grid = w->findChild<QTableView *>("DBGrid2");
        const QModelIndex cell = w->tblYukler->index(0, YukListesi::columnIndex(column));
        // The value before editing, to compare once the edit is dropped.
        const QVariant before = cell.data(Qt::EditRole);

        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // QPointer becomes null once the editor is deleted.
        QPointer<QWidget> editor = grid->indexWidget(cell);
        QVERIFY(editor);
        if (qobject_cast<QLineEdit *>(editor.data()))
            QTest::keyClicks(editor, QStringLiteral("XYZ"));
        else
            QTest::keyClick(editor, Qt::Key_Up); // a date or time editor steps its section
        // Escape is sent after a change, so dropping the change can be checked.
        QTest::keyClick(editor, Qt::Key_Escape);

        // Item views delete a closed editor later, so the check waits until the pointer clears.
        QTRY_VERIFY(!editor);
        QVERIFY(w->isVisible());
        QCOMPARE(w->tblYukler->count(), 2);
        // The cell still holds its old value.
        QCOMPARE(cell.data(Qt::EditRole), before);

        // One Escape too many asks before the trip goes: Hayır (the default) keeps it all.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QCOMPARE(w->tblYukler->count(), 2);
        // The first Escape on the grid raised the question only once, and an empty answer list
        // keeps the window.
        QCOMPARE(m_app->boxes().texts(), QStringList{UnsavedEntriesQuestion});
        m_app->boxes().answers = {true};
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // With Yes the window closes and every load goes.
        QCOMPARE(w->tblYukler->count(), 0);
    }

    void closingAnUnsentTripAsksFirst_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("withLoad");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("a load, by Escape") << QString() << true << true;
        QTest::newRow("a load, by the close box") << QString() << true << false;
        QTest::newRow("a typed plate") << "EditPLAKA1" << false << true;
        QTest::newRow("a typed trip number") << "EditFIRMA_SEFER_NO" << false << true;
        // Each row is either a load or a typed entry, and closes by Escape or through the window
        // handle.
        QTest::newRow("a second driver") << "EditSOFOR2" << false << false;
    }
    void closingAnUnsentTripAsksFirst()
    {
        QFETCH(QString, entry);
        QFETCH(bool, withLoad);
        QFETCH(bool, byEscape);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (withLoad)
            w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-1"), minutesAgo(30)));
        if (!entry.isEmpty())
            QTest::keyClicks(w->findChild<QLineEdit *>(entry), QStringLiteral("34"));
        // Escape goes to the focused widget if there is one, otherwise to the window; the other
        // path closes the native window, as the title bar's close box does.
        const auto closeIt = [this, byEscape] {
            if (byEscape)
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
            else
                w->windowHandle()->close();
        };

        closeIt(); // answered Hayır
        QVERIFY(w->isVisible());
        // Exactly one question has been asked so far.
        QCOMPARE(m_app->boxes().texts(), QStringList{UnsavedEntriesQuestion});
        // The answer No keeps the load and the typed text unchanged.
        QCOMPARE(w->tblYukler->count(), withLoad ? 1 : 0);
        if (!entry.isEmpty())
            QCOMPARE(w->findChild<QLineEdit *>(entry)->text(), QStringLiteral("34"));

        m_app->boxes().answers = {true};
        closeIt();
        QVERIFY(!w->isVisible());
        // The second close adds only its own question, two in all.
        QCOMPARE(m_app->boxes().boxes.size(), 2);
    }

    void theTransportTypeAloneIsAStartedTrip()
    {
        auto *combo = w->findChild<QComboBox *>("ComboTASIMA_TURU_SECIM");
        // Only the combo changes; no entry is typed and no load is added.
        combo->setCurrentIndex(1);
        w->close();
        // close() is refused, because the question gets the default answer No and the changed type
        // counts as a started trip.
        QVERIFY(w->isVisible());
        QCOMPARE(m_app->boxes().texts(), QStringList{UnsavedEntriesQuestion});
    }

    void afterTheReportWindowClosesTheEmptyTripWaitsOnThePlate()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        fillHeader();
        w->PageControl1->setCurrentWidget(w->TabSheet4);
        // Focus is put on Button6, where the operator would be when sending.
        w->findChild<QPushButton *>("Button6")->setFocus();
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-1"), minutesAgo(30)));
        w->findChild<QPushButton *>("Button6")->click();
        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        // The report window becomes the active window after the send.
        QTRY_COMPARE(QApplication::activeWindow(), BILDIRIM_RAPORU_PENCERE);

        QTest::keyClick(BILDIRIM_RAPORU_PENCERE, Qt::Key_Escape);
        QVERIFY(!BILDIRIM_RAPORU_PENCERE->isVisible());
        // Closing the report window gives activation back to the notification window.
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QVERIFY(w->tblYukler->isEmpty());
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        // The empty trip waits on the first plate.
        QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit *>("EditPLAKA1"));
        // The empty trip closes without a question.
        const int boxes = m_app->boxes().boxes.size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(m_app->boxes().boxes.size(), boxes);
    }

    void aTestThatFailsSendsNothing()
    {
        fillHeader();
        // A capacity of 999 is below the single load's 1000.
        w->findChild<QLineEdit *>("EditKAPASITE")->setText(QStringLiteral("999"));
        w->tblYukler->appendRow(validLoad(QStringLiteral("IRS-1"), minutesAgo(10)));
        const int before = m_sim.notifications().size();
        const int calls = m_sim.callLog().size();
        w->findChild<QPushButton *>("Button6")->click();
        // The capacity message is the only box.
        QCOMPARE(m_app->boxes().texts(),
                 QStringList{QStringLiteral("ARAÇ TONAJ KAPASİTESİNİ AŞAMAZSINIZ...")});
        QCOMPARE(m_sim.notifications().size(), before);
        // Neither a notification nor any service call is made: the check runs before anything is
        // sent.
        QCOMPARE(m_sim.callLog().size(), calls);
        // The loaded tonnage is still shown as 1000, the load that exceeded the capacity.
        QCOMPARE(w->findChild<QLineEdit *>("EditYUKLENEN_TONAJ")->text(), QStringLiteral("1000"));
        QVERIFY(!OutputLog::memo()->toPlainText().contains(QStringLiteral("YeniYukKaydiBildir")));
        // The load is kept.
        QCOMPARE(w->tblYukler->count(), 1);
    }

private:
    // Fills the plate, capacity, driver and trip number; the waybill number is left empty. The
    // plate and driver are values the simulator accepts, so sends on this header reach the
    // per-load checks.
    void fillHeader()
    {
        w->findChild<QLineEdit *>("EditPLAKA1")->setText(QStringLiteral("34ABC123"));
        w->findChild<QLineEdit *>("EditKAPASITE")->setText(QStringLiteral("26000"));
        w->findChild<QLineEdit *>("EditSOFOR1")->setText(QStringLiteral("34567891238"));
        w->findChild<QLineEdit *>("EditFIRMA_SEFER_NO")->setText(QStringLiteral("SEF-1"));
    }

    SimulatorFixture m_sim;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<ReportSandbox> m_reports;
    TYUK_BILDIRIMI_PENCERE *w = nullptr;
};

KORVA_TEST_MAIN(TripWindowTest)

#include "tst_tripwindow.moc"
