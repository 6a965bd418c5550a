#pragma once

#include <QStandardItemModel>
#include <QString>
#include <QStringList>

// The in-memory table of the service-list pickers (VirtualTable1): text fields of a fixed
// width, rows appended in order; a longer text is cut to the width.
class MemoryTable : public QStandardItemModel {
    Q_OBJECT
public:
    // The header role that holds a column's field name, by which pickers find their columns.
    static constexpr int FieldNameRole = Qt::UserRole + 1;

    MemoryTable(const QStringList &fields, int width, QObject *parent = nullptr);
    void appendValues(const QStringList &values);
    // Empties the table, keeping its fields.
    void empty();
    QStringList fields() const { return m_fields; }

private:
    QStringList m_fields;
    int m_width;
};
