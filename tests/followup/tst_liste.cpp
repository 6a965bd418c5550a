// The notification list: the query window's log lines and request, the list window it opens
// for each successful query, Edit1 following a click and the keyboard alike, and "Detayı"
// handing the current row to the detail window.

#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "BILDIRIM_LISTESI_PENCERE1.h"
#include "BILDIRIM_RAPORU_FILTRE1.h"
#include "FollowupSetup.h"
#include "MemoryTable.h"
#include "SignedInApp.h"
#include "WindowGeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// What a list window held while it was open.
struct SeenList {
    // Stays false when look() was handed a modal that is not a list window.
    bool seen = false;
    QString caption;
    QStringList rows; // "Alan1|Alan2"
    QString edit1AtShow;
    // QModelIndex::row() gives -1 for an invalid index, so the starting value -2 separates "not a
    // list window" from "a list with no current row".
    int currentRowAtShow = -2;
};

// Records the list window's state at the moment the modal step first runs, that is, just after it
// is shown and before any input. The rows must be read here, because the window is destroyed once
// it closes.
SeenList look(QWidget *modal)
{
    SeenList seen;
    auto *list = qobject_cast<TBILDIRIM_LISTESI_PENCERE *>(modal);
    if (!list)
        return seen;
    seen.seen = true;
    seen.caption = list->windowTitle();
    for (int row = 0; row < list->VirtualTable1->rowCount(); ++row)
        seen.rows << list->VirtualTable1->index(row, 0).data().toString() + QLatin1Char('|') +
                         list->VirtualTable1->index(row, 1).data().toString();
    seen.edit1AtShow = list->Edit1->text();
    seen.currentRowAtShow = list->DBGrid1->currentIndex().row();
    return seen;
}

// visualRect returns viewport coordinates, so the centre it gives is meant for mouse events sent
// to the grid's viewport().
QPoint cellCentre(QTableView *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

} // namespace

class tst_Liste : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showingEmptiesThePlateAndSetsToday();
    void theDateIsOneTabStopAndATypedPlateIsKept();
    void opensOnThePlateSoAPlateTypedAtOnceLeavesTheDateAlone();
    void logsTheQueryAndListsRecordsInTheServiceOrder();
    void emptyAnswerLogsTheHeadingStraightBeforeTheSeparatorAndOpensAnEmptyList();
    void failureLogsTwoLinesAndOpensNoList();
    void eachQueryAsksAgainAndBuildsAFreshList();
    void theKeyboardMovesEdit1AsAClickDoes();
    void controlCCopiesTheSelectedRowsTabSeparated();
    void detailOnAnEmptyListSaysBildirimIdHatali();
    void detailEmptiesTheEarlierDetailAndQueriesTheCurrentRow();
    void listWindowIsResizableAndFitsALaptopScreen();
    void listWindowReopensWhereItsUserLeftIt();

private:
    // Reads the detail window's memo as separate lines, for counting and for checking the first
    // line.
    QStringList detailMemo() const { return OutputMemo::linesOf(detail->Memo1); }

    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<ServiceAt> service;
    std::unique_ptr<OutputMemo> output;
    std::unique_ptr<TBILDIRIM_DETAYI_PENCERE> detail;
    std::unique_ptr<TBILDIRIM_RAPORU_FILTRE> filter;
    RecordingMessageBoxes *boxes = nullptr;
};

void tst_Liste::init()
{
    server = std::make_unique<ScriptedHttpServer>();
    QVERIFY2(server->isListening(), qPrintable(server->errorText()));
    service = std::make_unique<ServiceAt>(*server);
    output = std::make_unique<OutputMemo>();
    boxes = RecordingMessageBoxes::install();
    // The detail window is created and registered but left hidden. Only the list's "Detayı" button
    // is expected to show it.
    detail = std::make_unique<TBILDIRIM_DETAYI_PENCERE>();
    BILDIRIM_DETAYI_PENCERE = detail.get();
    filter = std::make_unique<TBILDIRIM_RAPORU_FILTRE>();
    BILDIRIM_RAPORU_FILTRE = filter.get();
    filter->show();
}

// Tears down in the reverse order of init(): the windows first, then the message boxes, log,
// service and server.
void tst_Liste::cleanup()
{
    filter.reset();
    detail.reset();
    MessageBoxes::install(nullptr);
    output.reset();
    service.reset();
    server.reset();
}

void tst_Liste::showingEmptiesThePlateAndSetsToday()
{
    filter->EditPLAKA->setText(QStringLiteral("34ABC123"));
    // A date other than today, so that the reset on showing can be seen.
    filter->dtpTarih2->setDate(QDate(2020, 1, 25));
    filter->hide();
    filter->show();
    // Hiding and showing again empties the plate and moves the date back to today.
    QCOMPARE(filter->EditPLAKA->text(), QString());
    QCOMPARE(filter->dtpTarih2->date(), QDate::currentDate());
}

void tst_Liste::theDateIsOneTabStopAndATypedPlateIsKept()
{
    filter->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(filter.get()));
    // Focuses the date as if it had been tabbed into, to check where the next Tab and Backtab go.
    filter->dtpTarih2->setFocus(Qt::TabFocusReason);
    const QDate today = filter->dtpTarih2->date();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), filter->EditPLAKA);
    QTest::keyClicks(filter->EditPLAKA, QStringLiteral("34ABC123"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), filter->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Two Backtabs from the button land on the date, so the date takes a single tab stop and not
    // one per date section.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), filter->dtpTarih2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), filter->EditPLAKA);
    QCOMPARE(filter->EditPLAKA->text(), QStringLiteral("34ABC123"));
    // Moving through the date with the keyboard did not change it.
    QCOMPARE(filter->dtpTarih2->date(), today);
    QVERIFY(boxes->boxes.isEmpty());
}

void tst_Liste::opensOnThePlateSoAPlateTypedAtOnceLeavesTheDateAlone()
{
    filter->hide();
    filter->show();
    filter->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(filter.get()));
    // After a new showing the focus starts on the plate, so typing straight away never goes into
    // the date.
    QCOMPARE(QApplication::focusWidget(), filter->EditPLAKA);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("34ABC123"));
    QCOMPARE(filter->EditPLAKA->text(), QStringLiteral("34ABC123"));
    QCOMPARE(filter->dtpTarih2->date(), QDate::currentDate());
}

void tst_Liste::logsTheQueryAndListsRecordsInTheServiceOrder()
{
    // The numbers are deliberately out of order (…03, …01, …02), so any sorting would show up in
    // the list.
    server->enqueue(KorvaReplies::list({{QStringLiteral("AKTİF"), 4300000003},
                                        {QStringLiteral("İPTAL"), 4300000001},
                                        {QStringLiteral("AKTİF"), 4300000002}}));
    // A leading space and inner spaces, to check that the plate is neither trimmed nor normalised.
    filter->EditPLAKA->setText(QStringLiteral(" 34 abc 123"));
    filter->dtpTarih2->setDate(QDate(2020, 1, 5));

    SeenList seen;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        seen = look(modal);
        modal->close();
    });
    filter->Button1Click();

    QVERIFY(seen.seen);
    QCOMPARE(seen.caption, QStringLiteral("Bildirim Listesi"));
    QCOMPARE(seen.rows, QStringList({"AKTİF|4300000003", "İPTAL|4300000001", "AKTİF|4300000002"}));
    // The first row is current when the list is shown, yet Edit1 is still empty.
    QCOMPARE(seen.currentRowAtShow, 0);
    QCOMPARE(seen.edit1AtShow, QString());
    QCOMPARE(driver.unexpected(), 0);

    // The log has two spaces after "Plaka:", the label's space plus the plate's own leading space.
    // The date is logged as 5.01.2020, with the day unpadded and the month padded, and each record
    // is logged as its status, then its number.
    QCOMPARE(
        output->lines(),
        QStringList({"Calling \"YukBildirimiListesi\"... Plaka:  34 abc 123, Tarih: 5.01.2020",
                     "Yük Bildirimi Listesi:", "    Durum: AKTİF", "    Kodu: 4300000003", "    Durum: İPTAL",
                     "    Kodu: 4300000001", "    Durum: AKTİF", "    Kodu: 4300000002", "---------------"}));
    // The plate goes as typed, the date in the service's own format.
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(sentValue(server->requests().first(), "plaka"), QStringLiteral(" 34 abc 123"));
    // The same date is sent as day/month/year, both padded: 05/01/2020.
    QCOMPARE(sentValue(server->requests().first(), "tarih"), QStringLiteral("05/01/2020"));
    // The list window is gone once it closed.
    QVERIFY(filter->findChildren<TBILDIRIM_LISTESI_PENCERE *>().isEmpty());
}

void tst_Liste::emptyAnswerLogsTheHeadingStraightBeforeTheSeparatorAndOpensAnEmptyList()
{
    // An empty answer still opens the list window, just with no rows.
    server->enqueue(KorvaReplies::list({}));
    SeenList seen;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        seen = look(modal);
        modal->close();
    });
    filter->Button1Click();

    QVERIFY(seen.seen);
    QVERIFY(seen.rows.isEmpty());
    QCOMPARE(output->lines().mid(1), QStringList({"Yük Bildirimi Listesi:", "---------------"}));
}

void tst_Liste::failureLogsTwoLinesAndOpensNoList()
{
    // Refusal code 2: the service turns the query down.
    server->enqueue(KorvaReplies::refusal("yukBildirimiListesi", 2, QStringLiteral("Plaka hatalı")));
    filter->EditPLAKA->setText(QStringLiteral("XX"));
    ModalSteps driver;
    filter->Button1Click();

    // No list window appeared and none was left over for the driver.
    QCOMPARE(driver.handled() + driver.unexpected(), 0);
    QCOMPARE(output->lines().mid(1), QStringList({"ERROR : Plaka hatalı", "---------------"}));
    QVERIFY(boxes->boxes.isEmpty());
    // A failed query keeps the plate as typed, for the operator to correct.
    QCOMPARE(filter->EditPLAKA->text(), QStringLiteral("XX"));
}

void tst_Liste::eachQueryAsksAgainAndBuildsAFreshList()
{
    server->enqueue(KorvaReplies::list({{QStringLiteral("AKTİF"), 1}}));
    server->enqueue(KorvaReplies::list({{QStringLiteral("İPTAL"), 2}, {QStringLiteral("AKTİF"), 3}}));
    QList<SeenList> seen;
    QList<QPointer<QWidget>> windows;
    ModalSteps driver;
    for (int i = 0; i < 2; ++i)
        driver.next([&](QWidget *modal) {
            seen << look(modal);
            windows << modal;
            modal->close();
        });
    filter->Button1Click();
    filter->Button1Click();

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).rows, QStringList{"AKTİF|1"});
    QCOMPARE(seen.at(1).rows, QStringList({"İPTAL|2", "AKTİF|3"}));
    QCOMPARE(server->requests().size(), 2);
    // Each list window was destroyed when it closed.
    QVERIFY(windows.at(0).isNull());
    QVERIFY(windows.at(1).isNull());
}

void tst_Liste::theKeyboardMovesEdit1AsAClickDoes()
{
    // Five rows, so that PageDown and PageUp can run past either end.
    server->enqueue(KorvaReplies::list({{QStringLiteral("AKTİF"), 101},
                                        {QStringLiteral("AKTİF"), 102},
                                        {QStringLiteral("İPTAL"), 103},
                                        {QStringLiteral("AKTİF"), 104},
                                        {QStringLiteral("AKTİF"), 105}}));
    struct Step {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString edit1;
    };
    // After each key, Edit1 and CurrentAlan2 must both equal the number column of the row that
    // becomes current. PageDown past the last row stops at 105, and PageUp past the first stops at
    // 101.
    const Step steps[] = {
        {"down", Qt::Key_Down, {}, "102"},
        {"down again", Qt::Key_Down, {}, "103"},
        {"up", Qt::Key_Up, {}, "102"},
        {"end", Qt::Key_End, {}, "105"},
        {"home", Qt::Key_Home, {}, "101"},
        {"page down past the last row", Qt::Key_PageDown, {}, "105"},
        {"page up past the first row", Qt::Key_PageUp, {}, "101"},
        {"control end", Qt::Key_End, Qt::ControlModifier, "105"},
        {"control home", Qt::Key_Home, Qt::ControlModifier, "101"},
    };
    QStringList seen;
    QStringList expected;
    ModalSteps driver;
    driver.next(onListWindow([&](TBILDIRIM_LISTESI_PENCERE *list) {
        QTableView *grid = list->DBGrid1;
        grid->setFocus();
        // Edit1 stays empty until the operator moves or clicks, although the first row is current.
        seen << QStringLiteral("show: ") + list->Edit1->text();
        expected << QStringLiteral("show: ");
        for (const Step &step : steps) {
            QTest::keyClick(grid, step.key, step.modifiers);
            const QString current = list->CurrentAlan2();
            seen << QString::fromLatin1(step.what) + QStringLiteral(": ") + list->Edit1->text() +
                        QLatin1Char('/') + current;
            expected << QString::fromLatin1(step.what) + QStringLiteral(": ") + step.edit1 +
                            QLatin1Char('/') + step.edit1;
        }
        // A click on the first column of row 2 sets Edit1 to 103, just as moving there by keyboard
        // does.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 0));
        seen << QStringLiteral("click: ") + list->Edit1->text();
        expected << QStringLiteral("click: 103");
        // A double click on row 3 gives 104 and leaves the window open for the Escape below.
        doubleClick(grid->viewport(), cellCentre(grid, 3, 1));
        seen << QStringLiteral("double click: ") + list->Edit1->text();
        expected << QStringLiteral("double click: 104");
        QTest::keyClick(grid, Qt::Key_Escape);
    }));
    filter->Button1Click();

    QCOMPARE(seen, expected);
    // Only one modal appeared: Escape ended the list's modal showing.
    QCOMPARE(driver.unexpected(), 0); // Esc ended the modal showing
}

void tst_Liste::controlCCopiesTheSelectedRowsTabSeparated()
{
    server->enqueue(KorvaReplies::list(
        {{QStringLiteral("AKTİF"), 101}, {QStringLiteral("İPTAL"), 102}, {QStringLiteral("AKTİF"), 103}}));
    QStringList rowTexts;
    QString single;
    QString several;
    ModalSteps driver;
    driver.next(onListWindow([&](TBILDIRIM_LISTESI_PENCERE *list) {
        // Builds the expected clipboard text per row, with the two columns joined by a tab.
        for (int row = 0; row < list->VirtualTable1->rowCount(); ++row)
            rowTexts << list->VirtualTable1->index(row, 0).data().toString() + QLatin1Char('\t') +
                            list->VirtualTable1->index(row, 1).data().toString();
        QTableView *grid = list->DBGrid1;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        single = QApplication::clipboard()->text();
        // Shift+Down adds row 2 to the selection, so the next copy holds two rows.
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        several = QApplication::clipboard()->text();
        QTest::keyClick(grid, Qt::Key_Escape);
    }));
    filter->Button1Click();

    QCOMPARE(rowTexts.size(), 3);
    QVERIFY(rowTexts.at(1).contains(QStringLiteral("102")));
    QCOMPARE(single, rowTexts.at(1));
    // The copied rows are joined by a newline, with no newline after the last row.
    QCOMPARE(several, rowTexts.at(1) + QLatin1Char('\n') + rowTexts.at(2));
    QCOMPARE(driver.unexpected(), 0);
}

void tst_Liste::detailOnAnEmptyListSaysBildirimIdHatali()
{
    server->enqueue(KorvaReplies::list({}));
    // Stale detail content, to show that pressing "Detayı" clears it even when there is no row to
    // query.
    detail->Memo1->setPlainText(QStringLiteral("önceki sorgu"));
    detail->edtBildirimNo->setText(QStringLiteral("77"));
    bool detailShown = false;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        if (auto *list = qobject_cast<TBILDIRIM_LISTESI_PENCERE *>(modal))
            QTest::mouseClick(list->Button1, Qt::LeftButton);
        detailShown = detail->isVisible();
        modal->close();
    });
    filter->Button1Click();

    // With no current row, pressing "Detayı" still shows the detail window, cleared, and reports
    // the bad id instead of sending a request.
    QCOMPARE(boxes->texts(), QStringList{"Bildirim Id hatalı"});
    QVERIFY(detailShown);
    QCOMPARE(detail->edtBildirimNo->text(), QString());
    QVERIFY(detailMemo().isEmpty());
    QCOMPARE(server->requests().size(), 1); // the list only
}

void tst_Liste::detailEmptiesTheEarlierDetailAndQueriesTheCurrentRow()
{
    server->enqueue(KorvaReplies::list({{QStringLiteral("AKTİF"), 201}, {QStringLiteral("AKTİF"), 202}}));
    server->enqueue(KorvaReplies::detail({{"korvaBildirimReferansNo", "202"}}));
    detail->Memo1->setPlainText(QStringLiteral("önceki sorgu"));
    bool detailShown = false;
    bool listStillOpen = false;
    QString edit1;
    ModalSteps driver;
    driver.next(onListWindow([&](TBILDIRIM_LISTESI_PENCERE *list) {
        // Click the first row, then move to the second by keyboard: Edit1 follows to 202, the
        // number "Detayı" then asks about.
        QTableView *grid = list->DBGrid1;
        // Clicks row 0 and then moves down by keyboard, so the row that is queried comes from
        // keyboard movement.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 0));
        QTest::keyClick(grid, Qt::Key_Down);
        edit1 = list->Edit1->text();
        QTest::mouseClick(list->Button1, Qt::LeftButton);
        detailShown = detail->isVisible();
        // The detail window is shown while the list stays open as the active modal widget.
        listStillOpen = list->isVisible() && QApplication::activeModalWidget() == list;
        list->close();
    }));
    filter->Button1Click();

    QCOMPARE(edit1, QStringLiteral("202"));
    QVERIFY(detailShown);
    QVERIFY(listStillOpen);
    QCOMPARE(server->requests().size(), 2);
    QCOMPARE(sentValue(server->requests().at(1), "bildirimId"), QStringLiteral("202"));
    QCOMPARE(detail->edtBildirimNo->text(), QStringLiteral("202"));
    const QStringList lines = detailMemo();
    // The 46 lines begin with the heading, so the stale "önceki sorgu" text is gone.
    QCOMPARE(lines.size(), 46);
    QCOMPARE(lines.first(), QStringLiteral("Yük Bildirimi Detayı:"));
    QVERIFY(boxes->boxes.isEmpty());
}

void tst_Liste::listWindowIsResizableAndFitsALaptopScreen()
{
    // Constructed but never shown; the helper checks its size rules as built.
    const TBILDIRIM_LISTESI_PENCERE list;
    verifyResizableAndFitsALaptopScreen(list);
}

void tst_Liste::listWindowReopensWhereItsUserLeftIt()
{
    // A geometry far from the default, so that restoring it cannot match by chance.
    const QRect left(40, 70, 520, 430);
    {
        TBILDIRIM_LISTESI_PENCERE list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setGeometry(left);
        list.hide();
        // Hiding stores the geometry under the window's objectName.
        QCOMPARE(WindowGeometry::saved(list.objectName()), left);
        list.show();
        QCOMPARE(list.geometry(), left);
    }
    // A new instance with the same objectName opens at the stored rectangle, so the stored
    // geometry outlives the window that saved it.
    TBILDIRIM_LISTESI_PENCERE again; // as in the next session of the program
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), left);
}

KORVA_TEST_MAIN(tst_Liste)
#include "tst_liste.moc"
