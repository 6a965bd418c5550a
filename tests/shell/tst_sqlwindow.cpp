// The SQL window on the program's connection to a real SQLite file: rows into the grid, other
// statements carried out at once, refusals through the general error handler, and a fresh
// statement memo on every showing.

#include "ShownText.h"
#include "SignedInApp.h"

#include "Database.h"
#include "SQL_SORGU_PENCERE1.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

namespace {

// Types statement into the memo and presses "Çalıştır" with the mouse, so that an error takes
// the program's own way to the general error handler.
void run(const QString &statement)
{
    // setPlainText replaces whatever an earlier run left in the memo, so a test can call run
    // several times in a row without clearing the memo first.
    SQL_SORGUSU_PENCERE->Memo1->setPlainText(statement);
    QTest::mouseClick(SQL_SORGUSU_PENCERE->Button1, Qt::LeftButton);
}

// Reads the labels of the grid's current model in column order. For a query result these are the
// result column names with aliases applied, which is why the select below expects KAP rather than
// KAPASITE.
QStringList gridHeaders()
{
    const QAbstractItemModel *grid = SQL_SORGUSU_PENCERE->DBGrid1->model();
    QStringList headers;
    for (int column = 0; column < grid->columnCount(); ++column)
        headers << grid->headerData(column, Qt::Horizontal).toString();
    return headers;
}

// A select that matches no rows still has columns, so this is true only once the window has
// dropped the result set itself, not merely when a result came back with no rows.
bool gridIsEmpty()
{
    const QAbstractItemModel *grid = SQL_SORGUSU_PENCERE->DBGrid1->model();
    return grid->columnCount() == 0 && grid->rowCount() == 0;
}

// Runs the statement straight on the program's named connection, without the window, and returns
// the driver's error text, or a null string when it succeeds. Passing false keeps
// QSqlDatabase::database from opening the connection, so this uses the one the application already
// holds.
QString errorOf(const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database(ConnectionName, false));
    return query.exec(statement) ? QString() : query.lastError().text();
}

} // namespace

// init builds a new admin SignedInApp and shows the SQL window before every test function and
// every data row, and cleanup destroys it after each one, so no window state passes from one test
// to the next.
class TestSqlWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowOffersMemoButtonAndGrid();
    void selectFillsTheGridWithOneColumnPerResultColumn();
    void statementWithoutRowsIsCarriedOutAndLeavesTheGridEmpty_data();
    void statementWithoutRowsIsCarriedOutAndLeavesTheGridEmpty();
    void refusedStatementShowsTheDatabaseMessage_data();
    void refusedStatementShowsTheDatabaseMessage();
    void showingAgainStartsWithAnEmptyStatement();
    void escapeClosesTheWindowAndTheQuery();

private:
    std::unique_ptr<SignedInApp> m_app;
};

void TestSqlWindow::init()
{
    m_app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
    QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
    // Each test starts with the window visible; the tests for closing and showing again depend on
    // this.
    SQL_SORGUSU_PENCERE->show();
}

void TestSqlWindow::cleanup()
{
    m_app.reset();
}

void TestSqlWindow::windowOffersMemoButtonAndGrid()
{
    QCOMPARE(SQL_SORGUSU_PENCERE->windowTitle(), QStringLiteral("SQL Sorgu"));
    QCOMPARE(shownText(SQL_SORGUSU_PENCERE->Button1->text()), QStringLiteral("Çalıştır"));
    // The grid must display the window's own query model, not a copy, so whatever the window loads
    // into UniSQL_SORGU appears in the grid.
    QCOMPARE(SQL_SORGUSU_PENCERE->DBGrid1->model(), SQL_SORGUSU_PENCERE->UniSQL_SORGU);
    QVERIFY(SQL_SORGUSU_PENCERE->Memo1->toPlainText().isEmpty());
    QVERIFY(gridIsEmpty());
}

void TestSqlWindow::selectFillsTheGridWithOneColumnPerResultColumn()
{
    const int vehicles = m_app->database().count(QStringLiteral("ARACLAR"));
    // With more than one row, the checks on the first and last rows below look at two different
    // rows.
    QVERIFY(vehicles > 1);
    // Line breaks go to the database as typed.
    run(QStringLiteral("select PLAKA, SOFOR,\r\n  KAPASITE as KAP\nfrom ARACLAR\norder by PLAKA"));

    // No message box may appear; if one does, its text is printed as the failure reason.
    QVERIFY2(m_app->boxes().boxes.isEmpty(), qPrintable(m_app->boxes().lastText()));
    QCOMPARE(gridHeaders(), (QStringList{"PLAKA", "SOFOR", "KAP"}));
    const QAbstractItemModel *grid = SQL_SORGUSU_PENCERE->DBGrid1->model();
    QCOMPARE(grid->rowCount(), vehicles);
    const QStringList plates =
        m_app->database().column(QStringLiteral("select PLAKA from ARACLAR order by PLAKA"));
    // Checking only the two ends against the same ordered query shows the grid kept the result
    // order, without walking every row.
    QCOMPARE(grid->index(0, 0).data().toString(), plates.first());
    QCOMPARE(grid->index(vehicles - 1, 0).data().toString(), plates.last());

    // A select on another table replaces the columns.
    run(QStringLiteral("select * from ULKE_LISTESI"));
    // The expected column names come from the driver, so the check holds whatever columns
    // ULKE_LISTESI has besides ULKE and KOD.
    QSqlQuery direct(QSqlDatabase::database(ConnectionName, false));
    QVERIFY(direct.exec(QStringLiteral("select * from ULKE_LISTESI")));
    QStringList columns;
    for (int column = 0; column < direct.record().count(); ++column)
        columns << direct.record().fieldName(column);
    QVERIFY(columns.contains(QStringLiteral("ULKE")) && columns.contains(QStringLiteral("KOD")));
    QCOMPARE(gridHeaders(), columns);
    QCOMPARE(grid->rowCount(), m_app->database().count(QStringLiteral("ULKE_LISTESI")));
}

void TestSqlWindow::statementWithoutRowsIsCarriedOutAndLeavesTheGridEmpty_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    // Each row pairs a statement that returns no rows with a select that reads back its effect,
    // and gives the text that the select's first value must convert to.
    QTest::newRow("update") << "update ARACLAR set KAPASITE='99999' where PLAKA='34ABC123'"
                            << "select KAPASITE from ARACLAR where PLAKA='34ABC123'"
                            << "99999";
    QTest::newRow("insert") << "insert into ULKE_LISTESI (ULKE, KOD) values ('DENEME ÜLKESİ', 'QQ')"
                            << "select KOD from ULKE_LISTESI where ULKE='DENEME ÜLKESİ'"
                            << "QQ";
    QTest::newRow("delete") << "delete from ARACLAR where PLAKA='34ABC123'"
                            << "select count(*) from ARACLAR where PLAKA='34ABC123'"
                            << "0";
    // The table's existence is read from sqlite_master, SQLite's schema table, so this row checks
    // that the window also carries out DDL.
    QTest::newRow("schema change") << "create table NOTLAR (METIN varchar(50))"
                                   << "select count(*) from sqlite_master where name='NOTLAR'"
                                   << "1";
}

void TestSqlWindow::statementWithoutRowsIsCarriedOutAndLeavesTheGridEmpty()
{
    QFETCH(QString, statement);
    QFETCH(QString, check);
    QFETCH(QString, expected);

    // The grid is filled first so that the empty check after the statement shows the old result
    // was cleared, not simply never there.
    run(QStringLiteral("select * from ARACLAR"));
    QVERIFY(!gridIsEmpty());

    run(statement);
    QVERIFY2(m_app->boxes().boxes.isEmpty(), qPrintable(m_app->boxes().lastText()));
    QVERIFY(gridIsEmpty());
    QCOMPARE(m_app->database().scalar(check).toString(), expected);
}

void TestSqlWindow::refusedStatementShowsTheDatabaseMessage_data()
{
    QTest::addColumn<QString>("statement");

    // Each row must be refused by SQLite. The last row is refused because Qt's SQLite driver
    // rejects more than one statement per exec.
    QTest::newRow("missing table") << "select * from YOK_TABLO";
    QTest::newRow("syntax") << "selec * from ARACLAR";
    QTest::newRow("missing column") << "update ARACLAR set YOK_ALAN=1";
    QTest::newRow("two statements at once") << "select 1; select 2";
}

void TestSqlWindow::refusedStatementShowsTheDatabaseMessage()
{
    QFETCH(QString, statement);

    run(QStringLiteral("select * from ARACLAR"));
    QVERIFY(!gridIsEmpty());
    // The expected message comes from the same driver and connection, so the comparison holds for
    // whatever wording this SQLite build uses. Since the statements fail, running them here
    // changes nothing.
    const QString expected = errorOf(statement);
    QVERIFY2(!expected.trimmed().isEmpty(), "the database accepted the statement");

    run(statement);
    // Exactly one box must appear, carrying the driver's message unchanged. The statement stays in
    // the memo, the old result is gone and the window stays open.
    QCOMPARE(m_app->boxes().texts(), QStringList{expected});
    QCOMPARE(SQL_SORGUSU_PENCERE->Memo1->toPlainText(), statement);
    QVERIFY(gridIsEmpty());
    QVERIFY(SQL_SORGUSU_PENCERE->isVisible());
}

void TestSqlWindow::showingAgainStartsWithAnEmptyStatement()
{
    run(QStringLiteral("select * from ARACLAR"));
    // Closing only hides the window and keeps the memo's text, so the empty memo after show must
    // come from the showing itself.
    SQL_SORGUSU_PENCERE->close();
    QVERIFY(!SQL_SORGUSU_PENCERE->isVisible());
    QCOMPARE(SQL_SORGUSU_PENCERE->Memo1->toPlainText(), QStringLiteral("select * from ARACLAR"));

    SQL_SORGUSU_PENCERE->show();
    QVERIFY(SQL_SORGUSU_PENCERE->Memo1->toPlainText().isEmpty());
    QVERIFY(gridIsEmpty());
}

void TestSqlWindow::escapeClosesTheWindowAndTheQuery()
{
    run(QStringLiteral("select * from ARACLAR"));
    QVERIFY(!gridIsEmpty());
    // The key is sent to the memo rather than the window, so Escape must close the window even
    // from inside the editor, and closing must also clear the grid.
    QTest::keyClick(SQL_SORGUSU_PENCERE->Memo1, Qt::Key_Escape);
    QVERIFY(!SQL_SORGUSU_PENCERE->isVisible());
    QVERIFY(gridIsEmpty());
    // The escape was not typed into the statement.
    QCOMPARE(SQL_SORGUSU_PENCERE->Memo1->toPlainText(), QStringLiteral("select * from ARACLAR"));
}

KORVA_TEST_MAIN(TestSqlWindow)
#include "tst_sqlwindow.moc"
