#include "DatabasePicker.h"

#include "Database.h"
#include "KorvaApplication.h"
#include "Navigator.h"

#include <QItemSelectionModel>
#include <QSqlTableModel>
#include <QTableView>

DatabasePicker::DatabasePicker(const QString &table, QWidget *parent)
    : PickerWindow(parent), m_dataSet(new TableDataSet(table, this))
{
    setList(m_dataSet->model());
    followDataSet();
    // The pick list and the upkeep tab stand on one cursor: the data set's current row.
    connect(m_dataSet, &TableDataSet::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != DBGrid1->currentIndex().row())
            setCurrentRow(row);
    });
    connect(m_dataSet, &TableDataSet::modelReplaced, this, [this](QSqlTableModel *model) {
        setList(model);
        followDataSet();
    });
}

DatabasePicker::~DatabasePicker() = default;

void DatabasePicker::followDataSet()
{
    QItemSelectionModel *selection = DBGrid1->selectionModel();
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && current.row() != m_dataSet->currentRow())
            runGuarded([this, row = current.row()] { m_dataSet->setCurrentRow(row); });
    });
}

void DatabasePicker::openList()
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    m_dataSet->open(db);
}

void DatabasePicker::closeList()
{
    m_dataSet->close();
}

void DatabasePicker::search(const QString &column, const QString &text)
{
    if (m_dataSet->isOpen())
        locate(column, text);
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
