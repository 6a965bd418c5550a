/*
 * Runs the statement held in m_sql on a named connection and keeps its whole result in memory:
 * Open executes it forward-only, copies the column layout and every row, then marks the query
 * active. Close empties all of this and puts the cursor back on the first row. ValueByName and
 * FieldByName read the current row by column name.
 */
#include "DataQuery.h"

#include "Database.h"
#include "Errors.h"

#include <QSqlError>
#include <QSqlQuery>

DataQuery::DataQuery(const QString &connectionName) : m_connectionName(connectionName) {}

QSqlDatabase DataQuery::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void DataQuery::Open()
{
    // Closing first means a failing statement leaves the query inactive and empty, not holding the
    // rows of an earlier run.
    Close();
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(m_sql))
        throw DatabaseError(Database::errorText(query.lastError()));
    m_columns = query.record();
    while (query.next())
        m_rows.push_back(query.record());
    m_active = true;
}

void DataQuery::Close()
{
    m_active = false;
    m_columns = QSqlRecord();
    m_rows.clear();
    m_current = 0;
}

QVariant DataQuery::ValueByName(const QString &column) const
{
    if (!m_active)
        throw DatabaseError(QStringLiteral("Sorgu açık değil: %1").arg(column));
    const int index = m_columns.indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("'%1' alanı bulunamadı.").arg(column));
    if (Eof())
        return {};
    return m_rows[m_current].value(index);
}

QString DataQuery::FieldByName(const QString &column) const
{
    return ValueByName(column).toString();
}
