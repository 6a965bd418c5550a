/*
 * Implements the SQL window: the typed text is run as one statement on the "DB" connection and any
 * rows it returns fill the grid. RunSqlStatement clears the model, runs the statement and, for a
 * select, moves the query into the model and reads it to the end. The memo is cleared on every
 * show and the model on every close.
 */
#include "SQL_SORGU_PENCERE1.h"

#include "Database.h"
#include "Errors.h"
#include "FormKit.h"
#include "KorvaApplication.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TSQL_SORGUSU_PENCERE *SQL_SORGUSU_PENCERE = nullptr;

void RunSqlStatement(const QString &statement, QSqlQueryModel &model)
{
    // Cleared first, so a refused statement or one that returns no rows leaves the grid empty.
    model.clear();
    // false means the connection is not opened here; a closed connection makes exec fail and
    // throw.
    QSqlQuery query(QSqlDatabase::database(ConnectionName, false));
    if (!query.exec(statement))
        throw DatabaseError(Database::errorText(query.lastError()));
    // Statements that are not selects keep the model empty after they run.
    if (query.isSelect()) {
        model.setQuery(std::move(query));
        // Read every row now, so the statement is released at once and no lock stays behind.
        while (model.canFetchMore())
            model.fetchMore();
    }
}

TSQL_SORGUSU_PENCERE::TSQL_SORGUSU_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "SQL_SORGUSU_PENCERE", QStringLiteral("SQL Sorgu"), WindowFrame::Dialog)
{
    clearsOnDestruction(SQL_SORGUSU_PENCERE);
    setSizeGripEnabled(true);

    Memo1 = FormKit::named(new QPlainTextEdit(this), "Memo1");
    Button1 = FormKit::button(this, "Button1", QStringLiteral("Ç&alıştır"));
    Button1->setMinimumWidth(110);
    Button1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    UniSQL_SORGU = FormKit::named(new QSqlQueryModel(this), "UniSQL_SORGU");
    DBGrid1 = FormKit::named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(UniSQL_SORGU);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    auto *top = new QHBoxLayout;
    top->addWidget(Memo1, 1);
    top->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 2);
    layout->addWidget(DBGrid1, 3);
    resize(820, 560);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TSQL_SORGUSU_PENCERE::FormShow()
{
    Memo1->clear();
}

// Every way out (the close box, Escape) hides the dialog, so the query closes here.
void TSQL_SORGUSU_PENCERE::FormClose()
{
    UniSQL_SORGU->clear();
}

void TSQL_SORGUSU_PENCERE::Button1Click()
{
    // A DatabaseError thrown for a refused statement leaves the grid empty.
    RunSqlStatement(Memo1->toPlainText(), *UniSQL_SORGU);
}
