/*
 * A picker window over one table. A TableDataSet holds the table's model and the current row, and
 * two connections keep the list grid's current row and the data set's row in step, each way.
 * openList opens the data set on the "DB" connection. makeUpkeepTabs builds a list tab and an
 * editing tab; the editing tab holds a navigator and the edits bound to columns. FormKeyDown moves
 * between these tabs with Ctrl+Tab.
 */
#include "DatabasePicker.h"

#include "Database.h"
#include "Errors.h"
#include "KorvaApplication.h"
#include "Navigator.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

DatabasePicker::DatabasePicker(const QString &table, const char *objectName, const QString &caption,
                               QWidget *parent)
    : PickerWindow(parent, objectName, caption), m_dataSet(new TableDataSet(table, this))
{
    setList(m_dataSet->model());
    followDataSet();
    // The pick list and the upkeep tab stand on one cursor: the data set's current row.
    connect(m_dataSet, &TableDataSet::currentRowChanged, this, [this](int row) {
        // A negative row is never passed to the grid. When the row equals the grid's own, the move
        // came from the grid, so nothing is sent back and the two sides never echo each other.
        if (row >= 0 && row != DBGrid1->currentIndex().row())
            setCurrentRow(row);
    });
    // A new model gives the grid a new selection model, so the grid connection made on the old one
    // must be made again.
    connect(m_dataSet, &TableDataSet::modelReplaced, this, [this](QSqlTableModel *model) {
        setList(model);
        followDataSet();
    });
}

DatabasePicker::~DatabasePicker() = default;

void DatabasePicker::followDataSet()
{
    QItemSelectionModel *selection = DBGrid1->selectionModel();
    // A grid without a model has no selection model yet, and then there is nothing to follow.
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && current.row() != m_dataSet->currentRow())
            runGuarded([this, row = current.row()] { m_dataSet->setCurrentRow(row); });
    });
}

bool DatabasePicker::hasUnsavedEntries() const
{
    return m_dataSet->hasTypedChanges();
}

void DatabasePicker::openList()
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    m_dataSet->setLeadingValues(preference().column, preference().mostPicked);
    m_dataSet->open(db);
}

void DatabasePicker::closeList()
{
    m_dataSet->close();
}

void DatabasePicker::search(const QString &column, const QString &text)
{
    // A search on a closed list does nothing.
    if (m_dataSet->isOpen())
        locate(column, text);
}

FoldedColumn::Source DatabasePicker::wholeColumn(int index) const
{
    // Returns a function that reads the column when it is called. While the list is closed it
    // gives an empty list.
    return [this, index] {
        QStringList texts;
        if (!m_dataSet->isOpen())
            return texts;
        QSqlTableModel *model = m_dataSet->model();
        // A list in the table's own order reads the one column; an ordered one runs the list's own
        // statement, so that rows of equal names stand in the same order as in the grid.
        QString statement = model->query().lastQuery();
        int column = index;
        // For example, with no ORDER BY, column 2 named NAME on table CARI becomes a one-column
        // SELECT of the quoted NAME from the quoted CARI. Its value then stands at index 0.
        if (!statement.contains(QLatin1String(" ORDER BY "), Qt::CaseInsensitive)) {
            const QSqlDriver *driver = model->database().driver();
            statement =
                QStringLiteral("SELECT %1 FROM %2")
                    .arg(driver->escapeIdentifier(model->record().fieldName(index), QSqlDriver::FieldName),
                         driver->escapeIdentifier(m_dataSet->table(), QSqlDriver::TableName));
            column = 0;
        }
        QSqlQuery query(model->database());
        query.setForwardOnly(true);
        // A failing read ends the command with DatabaseError, carrying the same text the other
        // statements report.
        if (!query.exec(statement))
            throw DatabaseError(Database::errorText(query.lastError()));
        while (query.next())
            texts.append(query.value(column).toString());
        return texts;
    };
}

Navigator *DatabasePicker::makeNavigator(QWidget *parent)
{
    auto *navigator = new Navigator(parent, Navigator::editingButtons());
    navigator->setDataSet(m_dataSet);
    return navigator;
}

void DatabasePicker::bindEdits(const QList<BoundEdit> &edits)
{
    for (const BoundEdit &bound : edits)
        m_dataSet->bind(bound.edit, bound.column);
}

void DatabasePicker::makeUpkeepTabs(const QString &listCaption,
                                    const std::function<QLayout *(QWidget *tab)> &editsOf)
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, listCaption);
    PageControl1->addTab(TabSheet2, QStringLiteral("Yeni Kayıt Ekle / Düzenle"));

    auto *listLayout = new QVBoxLayout(TabSheet1);
    listLayout->addWidget(DBGrid1);

    // Made in the order they stand, top to bottom, which is the order Tab walks them.
    DBNavigator1 = makeNavigator(TabSheet2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *upkeep = new QVBoxLayout(TabSheet2);
    upkeep->addWidget(DBNavigator1);
    upkeep->addLayout(editsOf(TabSheet2));
    DBGrid2 = new QTableView(TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    upkeep->addWidget(DBGrid2, 1);
}

void DatabasePicker::showListFromTheTop()
{
    openList();
    PageControl1->setCurrentWidget(TabSheet1);
    setCurrentRow(0);
}

bool DatabasePicker::FormKeyDown(QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool forward = key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier;
    // Shift+Tab comes as Backtab on most keyboards, as Tab with Shift on some.
    const bool back = (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab) &&
                      modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    // Before makeUpkeepTabs there are no tabs. Any other key is left unhandled and returns false.
    if (!PageControl1 || (!forward && !back))
        return false;
    const int count = PageControl1->count();
    // Adding count - 1 steps back without going negative. With two tabs on index 1, going back
    // gives (1 + 1) % 2 = 0, and going forward gives the same.
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + (back ? count - 1 : 1)) % count);
    QWidget *tab = PageControl1->currentWidget();
    if (tab == TabSheet1) {
        focusSearch();
        return true;
    }
    // The focus chain is walked from the tab until it comes back round. The first visible,
    // enabled, Tab-reachable widget inside the tab gets the focus.
    for (QWidget *next = tab->nextInFocusChain(); next && next != tab; next = next->nextInFocusChain())
        if (tab->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    return true;
}
