// The whole-table data set and the navigator over it, on a real SQLite file.

#include "Database.h"
#include "Errors.h"
#include "Navigator.h"
#include "SignedInApp.h"
#include "TestDatabase.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QtTest>

class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void postedInsertIsVisibleAtOnceAndStored();
    void postedRowAppearsThroughAFilteringProxy();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void cancelDropsAPendingInsertOrChange();
    void movingToAnotherRowInTheViewPostsTheChange();
    void refusedPostKeepsTheRowEditedAndReportsTheDriverText();
    void refusedSaveOfSeveralRowsStoresNoneAndKeepsEveryEdit_data();
    void refusedSaveOfSeveralRowsStoresNoneAndKeepsEveryEdit();
    void missingTableReachesTheGeneralErrorHandler();
    void buttonsFollowTheState();
    void emptyInsertIsDroppedNotStored_data();
    void emptyInsertIsDroppedNotStored();
    void movingAwayFromAnInsertLandsOnTheRowChosen_data();
    void movingAwayFromAnInsertLandsOnTheRowChosen();
    void enterInAnEditOfADialogPressesNoButton();
    void leadingRowsComeFirstWhateverTheirText();

private:
    QPushButton *button(Navigator::Button which) { return navigator->button(which); }
    // Reads straight from the database by ID, not through the data set, so it shows what was
    // really stored.
    QStringList names()
    {
        return db->column(QStringLiteral("select AD_SOYAD from KULLANICILAR order by ID"));
    }

    // A fresh database for each test function. The window is the Qt parent of the data set, the
    // navigator and the view, so resetting it deletes all three.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<QWidget> window;
    RecordingMessageBoxes *boxes = nullptr;
    TableDataSet *data = nullptr;
    Navigator *navigator = nullptr;
    QTableView *view = nullptr;
};

// Tests below assume the table starts with two rows (see the rowCount check of 2). The data set
// opens on the connection registered under ConnectionName once db->open() has run.
void TestNavigator::init()
{
    db = std::make_unique<TestDatabase>();
    QVERIFY2(db->isValid(), qPrintable(db->errorText()));
    db->open();
    boxes = RecordingMessageBoxes::install();
    window = std::make_unique<QWidget>();
    data = new TableDataSet(QStringLiteral("KULLANICILAR"), window.get());
    navigator = new Navigator(window.get());
    view = new QTableView(window.get());
    navigator->setDataSet(data);
    navigator->attachView(view);
    data->open(QSqlDatabase::database(ConnectionName));
}

// The window goes first, so the model and view are destroyed while the test database they read
// from still exists. The message-box replacement is removed before the database.
void TestNavigator::cleanup()
{
    window.reset();
    MessageBoxes::install(nullptr);
    db.reset();
}

void TestNavigator::postedInsertIsVisibleAtOnceAndStored()
{
    // Two seeded rows; insert and post make three. The count is checked in the data set, in the
    // view's model and in the stored table. An empty box list means no error and no question was
    // shown.
    QCOMPARE(data->rowCount(), 2);
    button(Navigator::Button::Insert)->click();
    QCOMPARE(data->state(), TableDataSet::State::Insert);
    data->setValue(QStringLiteral("AD_SOYAD"), QStringLiteral("Zeynep Şahin"));
    data->setValue(QStringLiteral("YETKI"), QStringLiteral("Kullanıcı"));
    button(Navigator::Button::Post)->click();

    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(data->rowCount(), 3);
    QCOMPARE(data->text(QStringLiteral("AD_SOYAD")), QStringLiteral("Zeynep Şahin"));
    QCOMPARE(view->model()->rowCount(), 3);
    QVERIFY(names().contains(QStringLiteral("Zeynep Şahin")));
    QVERIFY(boxes->boxes.isEmpty());
}

// The proxy only sees the data set's model, so the posted row must reach it through the model's
// own signals: 0 rows match before, 1 after.
void TestNavigator::postedRowAppearsThroughAFilteringProxy()
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(data->model());
    proxy.setFilterKeyColumn(data->columnIndex(QStringLiteral("AD_SOYAD")));
    proxy.setFilterFixedString(QStringLiteral("Zeynep"));
    QCOMPARE(proxy.rowCount(), 0);

    data->insert();
    data->setValue(QStringLiteral("AD_SOYAD"), QStringLiteral("Zeynep Şahin"));
    data->post();
    QCOMPARE(proxy.rowCount(), 1);
}

void TestNavigator::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("yes deletes") << true << 1;
    QTest::newRow("no keeps the row") << false << 2;
}

// The queued answer is given to the question the Delete click raises. Yes leaves 1 of the 2 rows,
// no leaves 2, and the first row's name stays stored only when the answer is no.
void TestNavigator::deleteAsksFirst()
{
    QFETCH(bool, answer);
    QFETCH(int, rowsAfter);
    boxes->answers.push_back(answer);
    const QString first = data->text(QStringLiteral("AD_SOYAD"));

    button(Navigator::Button::Delete)->click();

    QCOMPARE(boxes->boxes.size(), 1);
    QVERIFY(boxes->boxes.first().question);
    QCOMPARE(boxes->boxes.first().text, QStringLiteral("Delete record?"));
    QCOMPARE(db->count(QStringLiteral("KULLANICILAR")), rowsAfter);
    QCOMPARE(data->rowCount(), rowsAfter);
    QCOMPARE(names().contains(first), !answer);
}

// Two cases. A pending insert is cancelled, leaving 2 rows in the model and in the table. A
// setValue on a browsed row puts it in Edit, and Cancel brings back the earlier text with nothing
// stored changed.
void TestNavigator::cancelDropsAPendingInsertOrChange()
{
    data->insert();
    data->setValue(QStringLiteral("AD_SOYAD"), QStringLiteral("Geçici"));
    button(Navigator::Button::Cancel)->click();
    QCOMPARE(data->rowCount(), 2);
    QCOMPARE(db->count(QStringLiteral("KULLANICILAR")), 2);

    data->first();
    const QString before = data->text(QStringLiteral("AD_SOYAD"));
    data->setValue(QStringLiteral("AD_SOYAD"), QStringLiteral("Değişmiş"));
    QCOMPARE(data->state(), TableDataSet::State::Edit);
    button(Navigator::Button::Cancel)->click();
    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(data->text(QStringLiteral("AD_SOYAD")), before);
    QVERIFY(names().contains(before));
}

void TestNavigator::movingToAnotherRowInTheViewPostsTheChange()
{
    // setData on the view's model stands for a cell typed in the grid. The quote inside the value
    // checks that it is written to the table intact.
    const int column = data->columnIndex(QStringLiteral("SIFRE"));
    view->setCurrentIndex(view->model()->index(0, column));
    // A cell typed into in the grid reaches the model like this.
    view->model()->setData(view->model()->index(0, column), QStringLiteral("yeni'sifre"));
    QCOMPARE(data->state(), TableDataSet::State::Edit);

    // Moving the current index to row 1 posts row 0's pending change, so the first stored SIFRE is
    // the new value and the data set is back in Browse on row 1.
    view->setCurrentIndex(view->model()->index(1, column));
    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(data->currentRow(), 1);
    QCOMPARE(db->column(QStringLiteral("select SIFRE from KULLANICILAR order by ID")).first(),
             QStringLiteral("yeni'sifre"));
}

void TestNavigator::refusedPostKeepsTheRowEditedAndReportsTheDriverText()
{
    // The trigger aborts any insert whose TC is longer than 11 characters. The 12-digit value is
    // refused, the driver's text is shown in the single box, the row stays in Insert with its
    // value, and the table still holds 2 rows.
    db->exec(
        QStringLiteral("create trigger TC_UZUNLUGU before insert on KULLANICILAR when length(NEW.TC) > 11 "
                       "begin select raise(abort, 'TC en fazla 11 karakter'); end"));
    data->insert();
    data->setValue(QStringLiteral("TC"), QStringLiteral("123456789012"));
    button(Navigator::Button::Post)->click();

    QCOMPARE(boxes->boxes.size(), 1);
    QVERIFY2(boxes->lastText().contains(QStringLiteral("TC en fazla 11 karakter")),
             qPrintable(boxes->lastText()));
    QCOMPARE(data->state(), TableDataSet::State::Insert);
    QCOMPARE(data->text(QStringLiteral("TC")), QStringLiteral("123456789012"));
    QCOMPARE(db->count(QStringLiteral("KULLANICILAR")), 2);

    // Corrected, the same row goes in.
    data->setValue(QStringLiteral("TC"), QStringLiteral("12345678950"));
    button(Navigator::Button::Post)->click();
    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(db->count(QStringLiteral("KULLANICILAR")), 3);
}

void TestNavigator::refusedSaveOfSeveralRowsStoresNoneAndKeepsEveryEdit_data()
{
    QTest::addColumn<bool>("withNewRow");

    QTest::newRow("changed rows") << false;
    QTest::newRow("changed rows and a new one") << true;
}

void TestNavigator::refusedSaveOfSeveralRowsStoresNoneAndKeepsEveryEdit()
{
    QFETCH(bool, withNewRow);

    // The trigger refuses only updates that set SIFRE to 'kötü'. A new row's insert would pass on
    // its own, so the checks show that the whole save is undone together.
    db->exec(
        QStringLiteral("create trigger SIFRE_KONTROLU before update on KULLANICILAR when NEW.SIFRE = 'kötü' "
                       "begin select raise(abort, 'Bu şifre kullanılamaz'); end"));
    const QString password = QStringLiteral("SIFRE");
    const QStringList stored = db->column(QStringLiteral("select SIFRE from KULLANICILAR order by ID"));
    if (withNewRow) {
        // Insert places the new row above the current one. After last() the new row takes index 1
        // and the second stored row moves to 2, which is why second is 2 in this case.
        data->last();
        data->insert();
        data->setValue(QStringLiteral("AD_SOYAD"), QStringLiteral("Yeni Kullanıcı"));
    }
    // Cells typed in the grid, in both rows, before anything is posted: the first row is
    // written before the second is refused.
    QSqlTableModel *model = data->model();
    const int first = 0;
    const int second = withNewRow ? 2 : 1;
    model->setData(model->index(first, data->columnIndex(password)), QStringLiteral("yeni-1"));
    model->setData(model->index(second, data->columnIndex(password)), QStringLiteral("kötü"));
    button(Navigator::Button::Post)->click();

    QCOMPARE(boxes->boxes.size(), 1);
    QVERIFY2(boxes->lastText().contains(QStringLiteral("Bu şifre kullanılamaz")),
             qPrintable(boxes->lastText()));
    // Neither the first row's already written update nor the new row is kept: stored passwords are
    // unchanged and the count stays 2.
    QCOMPARE(db->column(QStringLiteral("select SIFRE from KULLANICILAR order by ID")), stored);
    QCOMPARE(db->count(QStringLiteral("KULLANICILAR")), 2);
    QCOMPARE(model->data(model->index(first, data->columnIndex(password))).toString(),
             QStringLiteral("yeni-1"));
    QCOMPARE(model->data(model->index(second, data->columnIndex(password))).toString(),
             QStringLiteral("kötü"));
    // The data set stays on the row it was editing: the new row in Insert, or a changed row in
    // Edit.
    QCOMPARE(data->state(), withNewRow ? TableDataSet::State::Insert : TableDataSet::State::Edit);
    if (withNewRow)
        QCOMPARE(data->text(QStringLiteral("AD_SOYAD")), QStringLiteral("Yeni Kullanıcı"));

    // Corrected, every change goes in at once.
    model->setData(model->index(second, data->columnIndex(password)), QStringLiteral("yeni-2"));
    // Still one box in all, so the second post raised none. The check of ID <= 2 takes the two
    // seeded rows to have IDs 1 and 2, with the new row, when present, stored as a third.
    button(Navigator::Button::Post)->click();
    QCOMPARE(boxes->boxes.size(), 1);
    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(db->column(QStringLiteral("select SIFRE from KULLANICILAR where ID <= 2 order by ID")),
             (QStringList{QStringLiteral("yeni-1"), QStringLiteral("yeni-2")}));
    QCOMPARE(db->column(QStringLiteral("select AD_SOYAD from KULLANICILAR order by ID")).size(),
             withNewRow ? 3 : 2);
}

// Opening on an absent table throws a DatabaseError naming it and leaves the data set closed.
// Asking the open data set for an unknown field throws too.
void TestNavigator::missingTableReachesTheGeneralErrorHandler()
{
    TableDataSet missing(QStringLiteral("OLMAYAN_TABLO"));
    bool threw = false;
    try {
        missing.open(QSqlDatabase::database(ConnectionName));
    } catch (const DatabaseError &error) {
        threw = true;
        QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("OLMAYAN_TABLO")), error.what());
    }
    QVERIFY(threw);
    QVERIFY(!missing.isOpen());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data->text(QStringLiteral("OLMAYAN_ALAN")));
}

void TestNavigator::buttonsFollowTheState()
{
    // At the start the data set is in Browse on row 0 of 2: Insert and Next are enabled; Post,
    // Cancel and Prior are not.
    QVERIFY(button(Navigator::Button::Insert)->isEnabled());
    QVERIFY(!button(Navigator::Button::Post)->isEnabled());
    QVERIFY(!button(Navigator::Button::Cancel)->isEnabled());
    QVERIFY(!button(Navigator::Button::Prior)->isEnabled());
    QVERIFY(button(Navigator::Button::Next)->isEnabled());

    button(Navigator::Button::Edit)->click();
    QVERIFY(button(Navigator::Button::Post)->isEnabled());
    QVERIFY(button(Navigator::Button::Cancel)->isEnabled());
    QVERIFY(!button(Navigator::Button::Edit)->isEnabled());

    button(Navigator::Button::Cancel)->click();
    // Last moves to row 1 of 2, so Next goes off and First comes on.
    button(Navigator::Button::Last)->click();
    QCOMPARE(data->currentRow(), 1);
    QVERIFY(!button(Navigator::Button::Next)->isEnabled());
    QVERIFY(button(Navigator::Button::First)->isEnabled());

    // Once the data set is closed, every navigator button is disabled. The Refresh button is also
    // found by its object name.
    data->close();
    for (Navigator::Button which : Navigator::allButtons())
        QVERIFY2(!button(which)->isEnabled(), qPrintable(Navigator::objectNameOf(which)));
    QCOMPARE(navigator->findChild<QPushButton *>(QStringLiteral("Refresh")),
             button(Navigator::Button::Refresh));
}

// Four ways of leaving a blank inserted row. Each must store nothing, show no box and end in
// Browse.
void TestNavigator::emptyInsertIsDroppedNotStored_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("posted") << QStringLiteral("post");
    QTest::newRow("insert again, then posted") << QStringLiteral("insert again");
    // The bound edits of an upkeep tab write their empty texts into the row on post.
    QTest::newRow("bound edits left blank") << QStringLiteral("bound");
    QTest::newRow("refreshed") << QStringLiteral("refresh");
}

void TestNavigator::emptyInsertIsDroppedNotStored()
{
    QFETCH(QString, how);
    QLineEdit name(window.get());
    QLineEdit password(window.get());
    if (how == QStringLiteral("bound")) {
        data->bind(&name, QStringLiteral("AD_SOYAD"));
        data->bind(&password, QStringLiteral("SIFRE"));
    }
    const QStringList before = names();
    // From the last row, the blank row is inserted at index 1. Once it is dropped, current row 1
    // is the former last row again.
    data->last();

    button(Navigator::Button::Insert)->click();
    // A second Insert while a blank row is pending keeps 3 rows in the model, so the blank row is
    // not doubled.
    if (how == QStringLiteral("insert again")) {
        button(Navigator::Button::Insert)->click();
        QCOMPARE(data->state(), TableDataSet::State::Insert);
        QCOMPARE(data->rowCount(), 3);
    }
    button(how == QStringLiteral("refresh") ? Navigator::Button::Refresh : Navigator::Button::Post)->click();

    QVERIFY2(boxes->boxes.isEmpty(), qPrintable(boxes->texts().join(" | ")));
    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(db->count(QStringLiteral("KULLANICILAR")), 2);
    QCOMPARE(names(), before);
    QCOMPARE(data->rowCount(), 2);
    QCOMPARE(data->currentRow(), 1);
}

void TestNavigator::movingAwayFromAnInsertLandsOnTheRowChosen_data()
{
    QTest::addColumn<QString>("typed"); // the new row's name; empty: nothing typed
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("posted insert goes to the end") << QStringLiteral("Zeynep Şahin") << 3;
    QTest::newRow("empty insert dropped") << QString() << 2;
}

// Typed text is posted on leaving the row, giving 3 stored rows. An untouched row is dropped,
// leaving 2. In both cases the data set lands on the former first row, and the view's current row
// matches it.
void TestNavigator::movingAwayFromAnInsertLandsOnTheRowChosen()
{
    QFETCH(QString, typed);
    QFETCH(int, rowsAfter);
    const QStringList before = names();
    data->first();
    data->insert(); // above the first row
    if (!typed.isEmpty())
        data->setValue(QStringLiteral("AD_SOYAD"), typed);
    const int column = data->columnIndex(QStringLiteral("AD_SOYAD"));
    // The insert above row 0 pushes the former first row to index 1 of the view.
    QCOMPARE(view->model()->index(1, column).data().toString(), before.at(0));

    view->setCurrentIndex(view->model()->index(1, column));

    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(db->count(QStringLiteral("KULLANICILAR")), rowsAfter);
    QCOMPARE(data->text(QStringLiteral("AD_SOYAD")), before.at(0));
    QCOMPARE(view->currentIndex().row(), data->currentRow());
}

// The pickers' upkeep tabs are dialogs: a button that could be the default would take Enter
// typed in an edit and insert a row.
void TestNavigator::enterInAnEditOfADialogPressesNoButton()
{
    // Enter typed in the edit must leave the row count, the Browse state and the dialog as they
    // were. Each navigator button must be neither autoDefault nor default.
    QDialog dialog;
    auto *nav = new Navigator(&dialog);
    auto *edit = new QLineEdit(&dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(nav);
    layout->addWidget(edit);
    nav->setDataSet(data);
    dialog.show();
    edit->setFocus();
    const int rows = data->rowCount();

    QTest::keyClick(edit, Qt::Key_Return);

    for (QPushButton *navButton : nav->findChildren<QPushButton *>())
        QVERIFY2(!navButton->autoDefault() && !navButton->isDefault(), qPrintable(navButton->objectName()));
    QCOMPARE(data->state(), TableDataSet::State::Browse);
    QCOMPARE(data->rowCount(), rows);
    QVERIFY(dialog.isVisible());
}

// The rows picked most come first, in the order given, whatever their text holds (a quote, a
// placeholder-like %1), then the rest by the order column.
void TestNavigator::leadingRowsComeFirstWhateverTheirText()
{
    // One name holds %1, the other a quote written as two quotes in SQL. The data set is opened
    // again so the new order and leading values take effect.
    db->exec(QStringLiteral("insert into KULLANICILAR (AD_SOYAD, TC, SIFRE, YETKI) values "
                            "('Zeki %1 Öz', '11111111110', 'x', 'User'), "
                            "('Ali''nin Oğlu', '11111111111', 'x', 'User')"));
    data->setOrderBy(QStringLiteral("AD_SOYAD"));
    data->setLeadingValues(QStringLiteral("AD_SOYAD"),
                           {QStringLiteral("Zeki %1 Öz"), QStringLiteral("Ali'nin Oğlu")});
    data->open(QSqlDatabase::database(ConnectionName));
    QStringList listed;
    for (int row = 0; row < data->rowCount(); ++row)
        listed << data->model()->index(row, data->columnIndex(QStringLiteral("AD_SOYAD"))).data().toString();
    // The remaining names follow in QStringList::sort order, which for these names matches
    // ordering AD_SOYAD as the test expects.
    QStringList rest = names();
    rest.removeAll(QStringLiteral("Zeki %1 Öz"));
    rest.removeAll(QStringLiteral("Ali'nin Oğlu"));
    rest.sort();
    QCOMPARE(listed, QStringList({QStringLiteral("Zeki %1 Öz"), QStringLiteral("Ali'nin Oğlu")}) + rest);
}

KORVA_TEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
