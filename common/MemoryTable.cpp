/*
 * Holds rows of text in a standard item model, one column per field. Each header carries the field
 * name both for display and under FieldNameRole.
 */
#include "MemoryTable.h"

MemoryTable::MemoryTable(const QStringList &fields, int width, QObject *parent)
    : QStandardItemModel(0, int(fields.size()), parent), m_fields(fields), m_width(width)
{
    for (int column = 0; column < fields.size(); ++column) {
        setHeaderData(column, Qt::Horizontal, fields.at(column), Qt::DisplayRole);
        setHeaderData(column, Qt::Horizontal, fields.at(column), FieldNameRole);
    }
}

void MemoryTable::appendValues(const QStringList &values)
{
    QList<QStandardItem *> items;
    for (int column = 0; column < m_fields.size(); ++column) {
        // Missing values give empty cells and extra ones are dropped; with width 3, "ABCDE" is
        // stored as "ABC".
        auto *item = new QStandardItem(values.value(column).left(m_width)); // owned by the model
        item->setEditable(false);
        items.append(item);
    }
    appendRow(items);
}

void MemoryTable::empty()
{
    removeRows(0, rowCount());
}
