// The user accounts editor: its grid and navigator over KULLANICILAR of a real SQLite
// database, with an administrator signed in. Cells are typed into through the grid's own
// editors.

#include "ModalSteps.h"
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "KULLANICI_HESAPLARI_PENCERE1.h"
#include "Navigator.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest/QtTest>

// Each test slot runs between init and cleanup, so every case starts from a freshly built,
// signed-in administrator application. The helpers below read the grid's model and the database
// separately, so a test can compare what is shown with what is stored.
class TestUserAccountsWindow : public QObject {
    Q_OBJECT
private slots:
    // Builds a new SignedInApp in the Admin role for every test and fails with the app's own error
    // text if it is not valid. Only then is the window pointer taken from
    // KULLANICI_HESAPLARI_PENCERE.
    void init();
    // Clears the window pointer before the app is reset, so no pointer from one test's application
    // is carried into the next.
    void cleanup();

    // Each slot with a _data companion is data-driven: Qt Test calls the _data slot first and runs
    // the test once per row, and each row's values are read with QFETCH.
    void showsTheUsersInFourCaptionedColumns();
    void rightColumnOffersTheTwoRightsAndTakesAnyText_data();
    void rightColumnOffersTheTwoRightsAndTakesAnyText();
    void postedInsertIsStoredAtOnce_data();
    void postedInsertIsStoredAtOnce();
    void deleteAsksWithOkAndCancel_data();
    void deleteAsksWithOkAndCancel();
    void cancelDropsATypedChange();
    void closingDuringAnInsertLeavesNoNewRow_data();
    void closingDuringAnInsertLeavesNoNewRow();
    void refreshReadsTheTableAgain();
    void refusedPostShowsTheDatabaseTextAndKeepsTheRowEdited_data();
    void refusedPostShowsTheDatabaseTextAndKeepsTheRowEdited();
    void menuOpensItModallyAndEscapeClosesIt();
    void keyTypedOnACellReplacesItsText_data();
    void keyTypedOnACellReplacesItsText();
    void escapeInACellEditorEndsThatEditOnly_data();
    void escapeInACellEditorEndsThatEditOnly();
    void insertPutsTheFocusOnTheNewRowsFirstCell();
    void insertLeftEmptyStoresNoRow_data();
    void insertLeftEmptyStoresNoRow();
    void adminRowNeedsAPasswordOfEightCharacters_data();
    void adminRowNeedsAPasswordOfEightCharacters();

private:
    // Dereferences UniQueryKULLANICI without a check; tests call it only after init has verified
    // the window.
    TableDataSet &users() const { return *window->UniQueryKULLANICI; }
    QTableView *grid() const { return window->DBGrid1; }
    // Clicks the navigator's button with the mouse, so a disabled button does nothing, just as it
    // would for a user.
    void press(Navigator::Button which)
    {
        QTest::mouseClick(window->DBNavigator1->button(which), Qt::LeftButton);
    }
    QStringList visibleCaptions() const;
    QStringList gridColumn(const QString &column) const;
    // Reads straight from the database, ordered by ID, so index i is the i-th stored row. The
    // column name is pasted into the SQL as it is, so it must be a real column of KULLANICILAR.
    QStringList storedColumn(const QString &column)
    {
        return app->database().column(QStringLiteral("select %1 from KULLANICILAR order by ID").arg(column));
    }
    // Returns null when no visible line edit or combo box appears after the edit is requested.
    QWidget *openEditor(int row, const QString &column);
    // Enter in a cell editor: the grid writes the text into the row (on its next turn).
    static void commit(QWidget *editor)
    {
        // For a combo box the key goes to its line edit, where an editable combo's typing takes
        // place.
        auto *combo = qobject_cast<QComboBox *>(editor);
        QTest::keyClick(combo ? static_cast<QWidget *>(combo->lineEdit()) : editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void typeIntoCell(int row, const QString &column, const QString &text);
    // The window active and the grid focused, as for a user at the keyboard.
    void showActive()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Keys as a user types them: each to the widget that has the focus at that moment.
    static void typeKeys(const QString &text)
    {
        // The focus widget is read again for every character, because the first key can open a
        // cell editor that then takes the rest.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }

    // Owns the signed-in application for one test; it is created in init and reset in cleanup.
    std::unique_ptr<SignedInApp> app;
    // Not owned here; it is taken from KULLANICI_HESAPLARI_PENCERE once the app exists.
    TKULLANICI_HESAPLARI_PENCERE *window = nullptr;
};

void TestUserAccountsWindow::init()
{
    app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    // Read only after SignedInApp has been constructed and checked; the QVERIFY below fails init
    // if the pointer is null.
    window = KULLANICI_HESAPLARI_PENCERE;
    QVERIFY(window);
}

void TestUserAccountsWindow::cleanup()
{
    window = nullptr;
    app.reset();
}

QStringList TestUserAccountsWindow::visibleCaptions() const
{
    QStringList captions;
    const QHeaderView *header = grid()->horizontalHeader();
    // Walks visual positions and maps each one to its logical section, so the list follows the
    // on-screen order even if sections were moved. Hidden sections are dropped, which leaves only
    // the four captioned columns.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            captions << grid()->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return captions;
}

QStringList TestUserAccountsWindow::gridColumn(const QString &column) const
{
    QStringList values;
    // Takes the column number from the dataset and reads the grid's model, so a row still pending
    // insert or edit shows up here but not in storedColumn.
    const int col = users().columnIndex(column);
    for (int row = 0; row < grid()->model()->rowCount(); ++row)
        values << grid()->model()->index(row, col).data().toString();
    return values;
}

QWidget *TestUserAccountsWindow::openEditor(int row, const QString &column)
{
    const QModelIndex index = grid()->model()->index(row, users().columnIndex(column));
    // The index is made current first, so the edit opens on the row the test names; edit() opens
    // the delegate's editor without any key or click.
    grid()->setCurrentIndex(index);
    grid()->edit(index);
    // The editor the delegate made is the shown child of the viewport.
    for (QWidget *child : grid()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && (qobject_cast<QLineEdit *>(child) || qobject_cast<QComboBox *>(child)))
            return child;
    return nullptr;
}

void TestUserAccountsWindow::typeIntoCell(int row, const QString &column, const QString &text)
{
    QWidget *editor = openEditor(row, column);
    QVERIFY2(editor, qPrintable(QStringLiteral("no editor for ") + column));
    // setCurrentText sets an editable combo's text; any other editor is a QLineEdit, because
    // openEditor returns only those two kinds.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentText(text);
    else
        static_cast<QLineEdit *>(editor)->setText(text);
    commit(editor);
}

void TestUserAccountsWindow::showsTheUsersInFourCaptionedColumns()
{
    // A column of the table that the window does not know stays hidden, like the key.
    app->database().exec(QStringLiteral("alter table KULLANICILAR add column NOTLAR varchar(100)"));

    window->show();

    QCOMPARE(window->windowTitle(), QStringLiteral("Kullanıcı Hesapları"));
    QVERIFY(users().isOpen());
    // The grid shows the dataset's own model, which is why column numbers from users().columnIndex
    // can index the grid directly.
    QCOMPARE(grid()->model(), static_cast<QAbstractItemModel *>(users().model()));
    QCOMPARE(visibleCaptions(), (QStringList{QStringLiteral("Görünen Ad"), QStringLiteral("TC No"),
                                             QStringLiteral("Şifre"), QStringLiteral("Yetki")}));
    QVERIFY(grid()->isColumnHidden(users().columnIndex(QStringLiteral("ID"))));
    QVERIFY(grid()->isColumnHidden(users().columnIndex(QStringLiteral("NOTLAR"))));
    QCOMPARE(gridColumn(QStringLiteral("AD_SOYAD")), storedColumn(QStringLiteral("AD_SOYAD")));
    // The two seeded rows come in ID order: the first is Admin and the second Kullanıcı. Later
    // tests rely on row 0 being the administrator's row and row 1 the plain user's.
    QCOMPARE(gridColumn(QStringLiteral("YETKI")),
             (QStringList{QStringLiteral("Admin"), QStringLiteral("Kullanıcı")}));

    QStringList buttons;
    // Children are listed in child order, so the comparison fixes the buttons' order as well as
    // their set.
    for (QPushButton *button : window->DBNavigator1->findChildren<QPushButton *>())
        buttons << button->objectName();
    QCOMPARE(buttons,
             (QStringList{QStringLiteral("Insert"), QStringLiteral("Delete"), QStringLiteral("Edit"),
                          QStringLiteral("Post"), QStringLiteral("Cancel"), QStringLiteral("Refresh")}));
}

void TestUserAccountsWindow::rightColumnOffersTheTwoRightsAndTakesAnyText_data()
{
    QTest::addColumn<int>("pickIndex"); // -1: type the text instead
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Index 1 is "Admin" in the list order checked in the test.
    QTest::newRow("picked from the list") << 1 << QString() << QStringLiteral("Admin");
    QTest::newRow("lower case typed as it is") << -1 << QStringLiteral("admin") << QStringLiteral("admin");
    QTest::newRow("trailing blank kept") << -1 << QStringLiteral("Admin ") << QStringLiteral("Admin ");
    QTest::newRow("any other text") << -1 << QStringLiteral("Misafir") << QStringLiteral("Misafir");
}

void TestUserAccountsWindow::rightColumnOffersTheTwoRightsAndTakesAnyText()
{
    QFETCH(int, pickIndex);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    window->show();

    // Row 1 is the second seeded user, whose right starts as Kullanıcı.
    auto *combo = qobject_cast<QComboBox *>(openEditor(1, QStringLiteral("YETKI")));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Kullanıcı"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Admin"));
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->currentText(), QStringLiteral("Kullanıcı"));
    if (pickIndex >= 0)
        combo->setCurrentIndex(pickIndex);
    else
        combo->setCurrentText(typed);
    commit(combo);
    // The commit alone puts the dataset in Edit; nothing reaches the table until Post.
    QCOMPARE(users().state(), TableDataSet::State::Edit);
    press(Navigator::Button::Post);

    // boxes() holds the message boxes shown; an empty list means the post raised no error, and
    // otherwise their joined texts become the failure message.
    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    // The text goes in exactly as chosen or typed: lower case and a trailing blank are not
    // normalised, and text outside the two listed rights is accepted.
    QCOMPARE(storedColumn(QStringLiteral("YETKI")).at(1), stored);
}

void TestUserAccountsWindow::postedInsertIsStoredAtOnce_data()
{
    QTest::addColumn<QStringList>("typed"); // AD_SOYAD, TC, SIFRE, YETKI; empty: not typed
    QTest::newRow("all four columns")
        << QStringList{QStringLiteral("Zeynep Şahin"), QStringLiteral("34567890124"),
                       QStringLiteral("z'sifre"), QStringLiteral("Kullanıcı")};
    // Nothing is tested on entry: a row with a password that another user has goes in too.
    QTest::newRow("only a duplicate password") << QStringList{{}, {}, QStringLiteral("admin123"), {}};
}

void TestUserAccountsWindow::postedInsertIsStoredAtOnce()
{
    QFETCH(QStringList, typed);
    const QStringList columns{QStringLiteral("AD_SOYAD"), QStringLiteral("TC"), QStringLiteral("SIFRE"),
                              QStringLiteral("YETKI")};
    window->show();

    press(Navigator::Button::Insert);
    QCOMPARE(users().state(), TableDataSet::State::Insert);
    // After Insert the current row is the new row's index in the model, and every cell is typed
    // into that row.
    const int row = users().currentRow();
    // Empty entries are skipped, so those cells are never touched; in the second case only SIFRE
    // is typed.
    for (int i = 0; i < columns.size(); ++i)
        if (!typed.at(i).isEmpty())
            typeIntoCell(row, columns.at(i), typed.at(i));
    press(Navigator::Button::Post);

    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QCOMPARE(users().state(), TableDataSet::State::Browse);
    // The two seeded rows plus the one inserted make 3, checked right after the post with no extra
    // refresh.
    QCOMPARE(app->database().count(QStringLiteral("KULLANICILAR")), 3);
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(storedColumn(columns.at(i)).last(), typed.at(i));
    QCOMPARE(grid()->model()->rowCount(), 3);
    // After the post the dataset's current record is the new row, so its SIFRE is the typed
    // password.
    QCOMPARE(users().text(QStringLiteral("SIFRE")), typed.at(2));
    // The re-read after the post keeps the grid's columns as they were.
    QCOMPARE(visibleCaptions(), (QStringList{QStringLiteral("Görünen Ad"), QStringLiteral("TC No"),
                                             QStringLiteral("Şifre"), QStringLiteral("Yetki")}));
}

void TestUserAccountsWindow::deleteAsksWithOkAndCancel_data()
{
    QTest::addColumn<bool>("byKeys"); // the grid's Ctrl+Delete instead of the button
    QTest::addColumn<bool>("ok");
    QTest::newRow("button, OK deletes") << false << true;
    QTest::newRow("button, Cancel keeps") << false << false;
    QTest::newRow("Ctrl+Delete, OK deletes") << true << true;
    QTest::newRow("Ctrl+Delete, Cancel keeps") << true << false;
}

void TestUserAccountsWindow::deleteAsksWithOkAndCancel()
{
    QFETCH(bool, byKeys);
    QFETCH(bool, ok);
    window->show();
    // Row 1 is made current so the delete targets the second user, whose name is kept to check
    // whether it survives.
    grid()->setCurrentIndex(grid()->model()->index(1, users().columnIndex(QStringLiteral("AD_SOYAD"))));
    QCOMPARE(users().currentRow(), 1);
    const QString second = users().text(QStringLiteral("AD_SOYAD"));
    // The window is activated and the grid focused so that Ctrl+Delete reaches the grid.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    grid()->setFocus();

    // The real question box, answered by its own buttons.
    MessageBoxes::install(nullptr);
    ModalSteps steps;
    QString text;
    QMessageBox::StandardButtons buttons;
    // The step handles the first modal widget opened. Anything that is not a QMessageBox is closed
    // so the modal loop ends, and the text and buttons stay empty, failing the comparisons below.
    steps.next([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        text = box->text();
        buttons = box->standardButtons();
        // button() gives null if the box lacks the wanted button; the box is then just closed, and
        // the button comparison reports it.
        QAbstractButton *answer = box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        if (answer)
            answer->click();
        else
            box->close();
    });
    // The question is modal, so the step has run by the time the key click or the button press
    // returns.
    if (byKeys)
        QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    else
        press(Navigator::Button::Delete);
    RecordingMessageBoxes::install();

    QCOMPARE(steps.handled(), 1);
    QCOMPARE(steps.unexpected(), 0);
    QCOMPARE(text, QStringLiteral("Delete record?"));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel));
    // OK leaves one of the two rows; Cancel keeps both.
    QCOMPARE(app->database().count(QStringLiteral("KULLANICILAR")), ok ? 1 : 2);
    QCOMPARE(storedColumn(QStringLiteral("AD_SOYAD")).contains(second), !ok);
    QCOMPARE(grid()->model()->rowCount(), ok ? 1 : 2);
}

void TestUserAccountsWindow::cancelDropsATypedChange()
{
    window->show();
    // Read from the database, so it reflects what is stored before any typing.
    const QStringList before = storedColumn(QStringLiteral("AD_SOYAD"));
    typeIntoCell(0, QStringLiteral("AD_SOYAD"), QStringLiteral("Değişmiş Ad"));
    QCOMPARE(users().state(), TableDataSet::State::Edit);
    // Until Cancel the grid already shows the typed name.
    QCOMPARE(gridColumn(QStringLiteral("AD_SOYAD")).first(), QStringLiteral("Değişmiş Ad"));

    // Cancel drops the typed name, and both the grid and the table are back to the original names.
    press(Navigator::Button::Cancel);

    QCOMPARE(users().state(), TableDataSet::State::Browse);
    QCOMPARE(gridColumn(QStringLiteral("AD_SOYAD")), before);
    QCOMPARE(storedColumn(QStringLiteral("AD_SOYAD")), before);
}

void TestUserAccountsWindow::closingDuringAnInsertLeavesNoNewRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Escape in a cell still being typed") << QStringLiteral("escape in editor");
}

void TestUserAccountsWindow::closingDuringAnInsertLeavesNoNewRow()
{
    QFETCH(QString, how);
    window->show();
    press(Navigator::Button::Insert);
    // Committing a cell does not post: the dataset stays in Insert with the row only in the model.
    typeIntoCell(users().currentRow(), QStringLiteral("AD_SOYAD"), QStringLiteral("Yarım Kayıt"));
    QCOMPARE(users().state(), TableDataSet::State::Insert);

    if (how == QStringLiteral("escape")) {
        QTest::keyClick(grid(), Qt::Key_Escape);
    } else if (how == QStringLiteral("close")) {
        window->close();
    } else {
        auto *editor = qobject_cast<QLineEdit *>(openEditor(users().currentRow(), QStringLiteral("SIFRE")));
        QVERIFY(editor);
        editor->setText(QStringLiteral("yarım şifre"));
        // The first Escape ends the cell's edit only; the second closes the window.
        QPointer<QLineEdit> open = editor;
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        // Polled, because the editor may be hidden or deleted only after later events.
        QTRY_VERIFY(!open || !open->isVisible());
        QTest::keyClick(grid(), Qt::Key_Escape);
    }

    // Each way of closing hides the window and closes the dataset without storing the half-typed
    // row: the table still has its two seeded rows.
    QVERIFY(!window->isVisible());
    QVERIFY(!users().isOpen());
    QCOMPARE(app->database().count(QStringLiteral("KULLANICILAR")), 2);
    QVERIFY(!storedColumn(QStringLiteral("AD_SOYAD")).contains(QStringLiteral("Yarım Kayıt")));

    // Shown again, the dataset opens afresh in Browse with only the stored rows, and no message
    // box appeared about the dropped insert.
    window->show();
    QCOMPARE(users().state(), TableDataSet::State::Browse);
    QCOMPARE(grid()->model()->rowCount(), 2);
    QCOMPARE(gridColumn(QStringLiteral("AD_SOYAD")), storedColumn(QStringLiteral("AD_SOYAD")));
    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
}

void TestUserAccountsWindow::refreshReadsTheTableAgain()
{
    window->show();
    // Row 1 is made current so the test can check that the cursor keeps its place across the
    // refresh.
    grid()->setCurrentIndex(grid()->model()->index(1, users().columnIndex(QStringLiteral("TC"))));
    // Changes from outside the window: a third row is added and the original Admin is demoted. The
    // grid still shows its 2 rows until Refresh.
    app->database().exec(QStringLiteral("insert into KULLANICILAR (AD_SOYAD, TC, SIFRE, YETKI) "
                                        "values ('Başka Pencereden', '45678901230', 'b', 'Admin')"));
    app->database().exec(QStringLiteral("update KULLANICILAR set YETKI = 'Kullanıcı' where YETKI = 'Admin' "
                                        "and AD_SOYAD <> 'Başka Pencereden'"));
    QCOMPARE(grid()->model()->rowCount(), 2);

    press(Navigator::Button::Refresh);

    QCOMPARE(grid()->model()->rowCount(), 3);
    QCOMPARE(gridColumn(QStringLiteral("AD_SOYAD")), storedColumn(QStringLiteral("AD_SOYAD")));
    QCOMPARE(gridColumn(QStringLiteral("YETKI")), storedColumn(QStringLiteral("YETKI")));
    // After re-reading three rows the cursor stays on row position 1.
    QCOMPARE(users().currentRow(), 1);
    QCOMPARE(visibleCaptions(), (QStringList{QStringLiteral("Görünen Ad"), QStringLiteral("TC No"),
                                             QStringLiteral("Şifre"), QStringLiteral("Yetki")}));
}

void TestUserAccountsWindow::refusedPostShowsTheDatabaseTextAndKeepsTheRowEdited_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("error");
    // The rebuilt table refuses a null AD_SOYAD, and the box is expected to carry SQLite's NOT
    // NULL text; "Ad Soyad" then gets the row stored.
    QTest::newRow("new row without a name") << true << QStringLiteral("AD_SOYAD") << QString()
                                            << QStringLiteral("Ad Soyad") << QStringLiteral("NOT NULL");
    // A TC of 3 characters breaks the length check of 11; "98765432109" has 11 and passes.
    QTest::newRow("changed identity number too short")
        << false << QStringLiteral("TC") << QStringLiteral("123") << QStringLiteral("98765432109")
        << QStringLiteral("CHECK");
}

void TestUserAccountsWindow::refusedPostShowsTheDatabaseTextAndKeepsTheRowEdited()
{
    QFETCH(bool, inserting);
    QFETCH(QString, column);
    QFETCH(QString, refused);
    QFETCH(QString, accepted);
    QFETCH(QString, error);
    TestDatabase &db = app->database();
    // SQLite's ALTER TABLE cannot add NOT NULL or CHECK constraints to existing columns, so the
    // table is rebuilt with them. IDs and rows are copied over, and the new table is renamed to
    // KULLANICILAR before the window shows it.
    db.exec(QStringLiteral(
        "create table KULLANICILAR_YENI (ID integer primary key autoincrement, "
        "AD_SOYAD varchar(100) not null, TC varchar(11) check (TC is null or length(TC) = 11), "
        "SIFRE varchar(50), YETKI varchar(20))"));
    db.exec(QStringLiteral(
        "insert into KULLANICILAR_YENI select ID, AD_SOYAD, TC, SIFRE, YETKI from KULLANICILAR"));
    db.exec(QStringLiteral("drop table KULLANICILAR"));
    db.exec(QStringLiteral("alter table KULLANICILAR_YENI rename to KULLANICILAR"));
    window->show();

    if (inserting) {
        press(Navigator::Button::Insert);
        // Only SIFRE is typed into the new row, so AD_SOYAD stays null and the post is refused.
        typeIntoCell(users().currentRow(), QStringLiteral("SIFRE"), QStringLiteral("yeni"));
    } else {
        typeIntoCell(0, column, refused);
    }
    // State and row are captured before Post to check that the refused post leaves them as they
    // were.
    const TableDataSet::State editing = users().state();
    const int row = users().currentRow();
    press(Navigator::Button::Post);

    // Exactly one box, carrying the database's refusal; the row stays in the model with the
    // refused value, and the table still has 2 rows.
    QCOMPARE(app->boxes().boxes.size(), 1);
    QVERIFY2(app->boxes().lastText().contains(error), qPrintable(app->boxes().lastText()));
    QCOMPARE(users().state(), editing);
    QCOMPARE(users().currentRow(), row);
    QCOMPARE(users().text(column), refused);
    QCOMPARE(db.count(QStringLiteral("KULLANICILAR")), 2);

    // Corrected, the same row goes in.
    typeIntoCell(row, column, accepted);
    press(Navigator::Button::Post);
    QCOMPARE(app->boxes().boxes.size(), 1);
    QCOMPARE(users().state(), TableDataSet::State::Browse);
    QCOMPARE(db.count(QStringLiteral("KULLANICILAR")), inserting ? 3 : 2);
    QVERIFY(storedColumn(column).contains(accepted));
}

void TestUserAccountsWindow::menuOpensItModallyAndEscapeClosesIt()
{
    ModalSteps steps;
    int rowsShown = -1;
    // The step runs inside the modal loop of the window opened from the main page's menu. It
    // counts the rows shown, then presses Escape in the grid to close the window; any other modal
    // is just closed.
    steps.next([&](QWidget *modal) {
        rowsShown = grid()->model()->rowCount();
        if (modal == window)
            QTest::keyClick(grid(), Qt::Key_Escape);
        else
            modal->close();
    });
    ANA_SAYFA->KullancHesaplar1->trigger();

    QCOMPARE(steps.handled(), 1);
    QCOMPARE(steps.unexpected(), 0);
    // rowsShown starts at -1, so 2 shows that the step ran while the dataset was open with both
    // seeded rows.
    QCOMPARE(rowsShown, 2);
    QVERIFY(!window->isVisible());
    QVERIFY(!users().isOpen());
}

void TestUserAccountsWindow::keyTypedOnACellReplacesItsText_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    // Row 1 starts as Kullanıcı; row 0 starts as Admin, so "admin" there only changes case.
    QTest::newRow("Yetki: Kullanıcı made Admin") << QStringLiteral("YETKI") << 1 << QStringLiteral("Admin");
    QTest::newRow("Yetki: lower case kept as typed")
        << QStringLiteral("YETKI") << 0 << QStringLiteral("admin");
    QTest::newRow("Görünen Ad") << QStringLiteral("AD_SOYAD") << 1 << QStringLiteral("Zeynep Şahin");
    QTest::newRow("Şifre") << QStringLiteral("SIFRE") << 0 << QStringLiteral("yeni şifre");
}

void TestUserAccountsWindow::keyTypedOnACellReplacesItsText()
{
    QFETCH(QString, column);
    QFETCH(int, row);
    QFETCH(QString, typed);
    showActive();
    // The cell is made current with no editor open. The first typed key opens the editor, and the
    // stored value must equal the typed text exactly, so the old text is replaced, not appended
    // to.
    grid()->setCurrentIndex(grid()->model()->index(row, users().columnIndex(column)));
    grid()->setFocus();

    typeKeys(typed);
    QVERIFY(QApplication::focusWidget() != grid()); // the cell's editor took the keys
    // Return in the editor commits the row, and processEvents lets the commit apply before Post.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    press(Navigator::Button::Post);

    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QCOMPARE(storedColumn(column).at(row), typed);
    QCOMPARE(gridColumn(column).at(row), typed);
}

void TestUserAccountsWindow::escapeInACellEditorEndsThatEditOnly_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("listOpen"); // the drop-down's list shown: its Escape closes it first
    QTest::newRow("line edit") << QStringLiteral("TC") << false;
    QTest::newRow("Yetki drop-down") << QStringLiteral("YETKI") << false;
    QTest::newRow("Yetki drop-down with its list open") << QStringLiteral("YETKI") << true;
}

void TestUserAccountsWindow::escapeInACellEditorEndsThatEditOnly()
{
    QFETCH(QString, column);
    QFETCH(bool, listOpen);
    showActive();
    const QStringList before = storedColumn(column);
    grid()->setCurrentIndex(grid()->model()->index(0, users().columnIndex(column)));
    grid()->setFocus();
    // One typed key opens the editor on row 0 with "x" in it, and the editor takes the focus.
    typeKeys(QStringLiteral("x"));
    // A QPointer, because the editor may be deleted when its edit ends.
    QPointer<QWidget> editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid());

    if (listOpen) {
        auto *combo = qobject_cast<QComboBox *>(editor.data());
        QVERIFY(combo);
        // The list's own Escape closes only the list; the editor must stay open for the Escape
        // that follows.
        combo->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(editor && editor->isVisible());
        // The offscreen platform leaves the closed list active; a window manager would not.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), editor.data());
    }
    // This Escape ends the cell's edit: the editor goes, the dataset is in Browse and the grid
    // shows the old values without the "x".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();

    QVERIFY(window->isVisible());
    QTRY_VERIFY(!editor || !editor->isVisible());
    QCOMPARE(users().state(), TableDataSet::State::Browse);
    QCOMPARE(gridColumn(column), before);

    // With no editor open, Escape closes the window; nothing typed was stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(storedColumn(column), before);
}

void TestUserAccountsWindow::insertPutsTheFocusOnTheNewRowsFirstCell()
{
    showActive();
    // The same click as press(), written out here.
    QTest::mouseClick(window->DBNavigator1->button(Navigator::Button::Insert), Qt::LeftButton);

    QCOMPARE(users().state(), TableDataSet::State::Insert);
    // After Insert the focus is back on the grid, even though a mouse click on a push button
    // normally takes the focus. The current cell is the new row's AD_SOYAD.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
    QCOMPARE(grid()->currentIndex(),
             grid()->model()->index(users().currentRow(), users().columnIndex(QStringLiteral("AD_SOYAD"))));

    // A blank starts the name instead of pressing "+" again.
    typeKeys(QStringLiteral(" Yeni Kişi"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Three rows: the pending row is in the model before Post.
    QCOMPARE(grid()->model()->rowCount(), 3);
    press(Navigator::Button::Post);

    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QCOMPARE(app->database().count(QStringLiteral("KULLANICILAR")), 3);
    // Stored with its leading blank, since nothing trims the name.
    QCOMPARE(storedColumn(QStringLiteral("AD_SOYAD")).last(), QStringLiteral(" Yeni Kişi"));
}

void TestUserAccountsWindow::insertLeftEmptyStoresNoRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("posted") << QStringLiteral("post");
    QTest::newRow("\"+\" pressed again") << QStringLiteral("insert again");
    QTest::newRow("left for another row") << QStringLiteral("leave");
    QTest::newRow("a value typed, then erased") << QStringLiteral("erase");
}

void TestUserAccountsWindow::insertLeftEmptyStoresNoRow()
{
    QFETCH(QString, how);
    showActive();
    const QStringList names = storedColumn(QStringLiteral("AD_SOYAD"));
    // With row 0 current, Insert puts the new row at index 0 and pushes the two seeded rows down
    // by one.
    grid()->setCurrentIndex(grid()->model()->index(0, users().columnIndex(QStringLiteral("TC"))));
    press(Navigator::Button::Insert);
    QCOMPARE(users().currentRow(), 0);

    if (how == QStringLiteral("insert again")) {
        // A second Insert over an empty new row keeps Insert and 3 rows, so the empty row was
        // dropped rather than a fourth being added.
        press(Navigator::Button::Insert);
        QCOMPARE(users().state(), TableDataSet::State::Insert);
        QCOMPARE(grid()->model()->rowCount(), 3);
        press(Navigator::Button::Post);
    } else if (how == QStringLiteral("leave")) {
        // Index 2 is the second seeded row while the empty row sits at index 0.
        const QModelIndex second = grid()->model()->index(2, users().columnIndex(QStringLiteral("TC")));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(second).center());
        // The cursor lands on the row clicked, now one place higher.
        QCOMPARE(users().text(QStringLiteral("AD_SOYAD")), names.at(1));
        // Once the empty row is dropped, the grid's current row and the dataset's cursor agree
        // again.
        QCOMPARE(grid()->currentIndex().row(), users().currentRow());
    } else if (how == QStringLiteral("erase")) {
        // Typing and then erasing the password leaves every cell empty again, and the row is still
        // treated as empty.
        typeIntoCell(0, QStringLiteral("SIFRE"), QStringLiteral("geçici"));
        typeIntoCell(0, QStringLiteral("SIFRE"), QString());
        press(Navigator::Button::Post);
    } else {
        press(Navigator::Button::Post);
    }

    // Every way of leaving the empty row ends with no box, in Browse, with the same two names
    // stored and shown.
    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QCOMPARE(users().state(), TableDataSet::State::Browse);
    QCOMPARE(app->database().count(QStringLiteral("KULLANICILAR")), 2);
    QCOMPARE(storedColumn(QStringLiteral("AD_SOYAD")), names);
    QCOMPARE(gridColumn(QStringLiteral("AD_SOYAD")), names);
}

void TestUserAccountsWindow::adminRowNeedsAPasswordOfEightCharacters_data()
{
    QTest::addColumn<int>("row"); // -1: a new row
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal"); // empty: stored
    QTest::addColumn<QString>("leave");   // "post" or "move": the post button, or a click on another row
    // "Şifre12" is seven characters (Ş counts as one), one short of eight.
    QTest::newRow("new Admin, seven characters") << -1 << "Admin"
                                                 << "Şifre12"
                                                 << "en az 8 karakter"
                                                 << "post";
    // Ten blanks pass the length test, but a password of only blanks is refused with its own text.
    QTest::newRow("new Admin, only blanks") << -1 << "Admin"
                                            << "          "
                                            << "boşluk"
                                            << "post";
    // A null QString means no password is typed at all, so the SIFRE cell is never touched.
    QTest::newRow("new Admin, no password") << -1 << "Admin" << QString() << "boş olamaz"
                                            << "post";
    // "Şifre123" has exactly eight characters, the least that is stored for Admin.
    QTest::newRow("new Admin, eight characters") << -1 << "Admin"
                                                 << "Şifre123" << QString() << "post";
    // The rule applies only to the right "Admin": a Kullanıcı row keeps short passwords.
    QTest::newRow("new user, short password as before") << -1 << "Kullanıcı"
                                                        << "123" << QString() << "post";
    // The match is case-sensitive, so a row with "admin" is stored with a three-character
    // password.
    QTest::newRow("lower-case admin is no administrator") << -1 << "admin"
                                                          << "123" << QString() << "post";
    // Row 0 is the seeded Admin, and an empty right leaves its YETKI untouched; "kısa" has four
    // characters.
    QTest::newRow("Admin's password shortened") << 0 << QString() << "kısa"
                                                << "en az 8 karakter"
                                                << "post";
    // Clicking another row tries the post too, and it is refused the same way.
    QTest::newRow("Admin's password shortened, then another row clicked") << 0 << QString() << "kısa"
                                                                          << "en az 8 karakter"
                                                                          << "move";
    // Row 1 is the seeded Kullanıcı row, made Admin together with a four-character password.
    QTest::newRow("user made Admin with a short password") << 1 << "Admin"
                                                           << "1234"
                                                           << "en az 8 karakter"
                                                           << "post";
}

// An administrator's password guards the service account: a row whose right is "Admin" is not
// stored with a short or blank one. The row stays as typed, to be corrected or cancelled.
void TestUserAccountsWindow::adminRowNeedsAPasswordOfEightCharacters()
{
    QFETCH(int, row);
    QFETCH(QString, right);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    QFETCH(QString, leave);
    showActive();
    const QStringList passwordsBefore = storedColumn(QStringLiteral("SIFRE"));

    // The new row gets a name so it is not empty; an empty new row is dropped with no box, so the
    // rule would never be reached.
    if (row < 0) {
        press(Navigator::Button::Insert);
        row = users().currentRow();
        typeIntoCell(row, QStringLiteral("AD_SOYAD"), QStringLiteral("Yeni Yönetici"));
    }
    // isNull, not isEmpty, so only the no-password case skips typing; the blanks case is still
    // typed.
    if (!password.isNull())
        typeIntoCell(row, QStringLiteral("SIFRE"), password);
    // The password is typed before the right, so the row holds both when it is left.
    if (!right.isEmpty())
        typeIntoCell(row, QStringLiteral("YETKI"), right);
    const TableDataSet::State editing = users().state();
    QVERIFY(users().isEditing());
    // "move" clicks the TC cell of the other seeded row (row 1 when editing row 0, otherwise row
    // 0), and leaving the row tries the post.
    if (leave == QStringLiteral("move")) {
        const QModelIndex other =
            grid()->model()->index(row == 0 ? 1 : 0, users().columnIndex(QStringLiteral("TC")));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(other).center());
    } else {
        press(Navigator::Button::Post);
    }

    // The accepted cases must show no box, return to Browse and have the typed password stored.
    if (refusal.isEmpty()) {
        QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
        QCOMPARE(users().state(), TableDataSet::State::Browse);
        QVERIFY(storedColumn(QStringLiteral("SIFRE")).contains(password));
        return;
    }
    QCOMPARE(app->boxes().boxes.size(), 1);
    QVERIFY2(app->boxes().lastText().contains(refusal), qPrintable(app->boxes().lastText()));
    // The refusal text also names the right "Admin".
    QVERIFY2(app->boxes().lastText().contains(QStringLiteral("Admin")), qPrintable(app->boxes().lastText()));
    QCOMPARE(users().state(), editing);
    QCOMPARE(users().currentRow(), row);
    // After a refusal the row keeps what was typed; in the no-password case the field reads as a
    // null string.
    QCOMPARE(users().text(QStringLiteral("SIFRE")), password.isNull() ? QString() : password);
    // Nothing was written: the stored passwords are exactly as they were before the test typed
    // anything.
    QCOMPARE(storedColumn(QStringLiteral("SIFRE")), passwordsBefore);

    // Corrected, the same row goes in.
    typeIntoCell(row, QStringLiteral("SIFRE"), QStringLiteral("Yeterli Şifre"));
    press(Navigator::Button::Post);
    // Still one box: the corrected post raised no new one.
    QCOMPARE(app->boxes().boxes.size(), 1);
    QCOMPARE(users().state(), TableDataSet::State::Browse);
    QVERIFY(storedColumn(QStringLiteral("SIFRE")).contains(QStringLiteral("Yeterli Şifre")));
}

KORVA_TEST_MAIN(TestUserAccountsWindow)
#include "tst_useraccounts.moc"
