/*
 * Quotes identifiers and wraps record writes so they behave alike on SQLite and other drivers.
 * Transaction opens in its constructor, commit() ends it, and the destructor rolls back whatever
 * is still open.
 */
#include "RecordSql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace RecordSql {

// Inner quotes are doubled, so a"b becomes "a""b".
QString name(const QString &name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString names(const QStringList &names)
{
    QStringList quoted;
    for (const QString &one : names)
        quoted << name(one);
    return quoted.join(QStringLiteral(", "));
}

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

bool waitWhenBusy(QSqlDatabase db, QString *error)
{
    // A closed connection or a non-SQLite driver needs nothing set, so it counts as success.
    if (!isSqlite(db) || !db.isOpen())
        return true;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA busy_timeout")) && query.next() && query.value(0).toInt() > 0)
        return true; // the connection's own wait (the program sets one when it opens the file)
    if (query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(SqliteBusyMilliseconds)))
        return true;
    *error = query.lastError().text();
    return false;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (isSqlite(m_db)) {
        QSqlQuery begin(m_db);
        m_open = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!m_open)
            m_beginError = begin.lastError().text();
        return;
    }
    // A driver that has no transactions writes as it goes; one that has them and fails to begin
    // says so.
    m_open = m_db.transaction();
    if (!m_open && m_db.driver() && m_db.driver()->hasFeature(QSqlDriver::Transactions))
        m_beginError = m_db.lastError().text();
}

Transaction::~Transaction()
{
    // After a commit or an earlier rollback m_open is false, so this does nothing.
    rollback();
}

bool Transaction::began(QString *error) const
{
    if (m_beginError.isEmpty())
        return true;
    *error = m_beginError;
    return false;
}

bool Transaction::commit(QString *error)
{
    // A transaction that never opened returns success only when begin raised no error (a driver
    // without transactions, which wrote as it went).
    if (!m_open)
        return m_beginError.isEmpty();
    bool ok = false;
    if (isSqlite(m_db)) {
        QSqlQuery end(m_db);
        ok = end.exec(QStringLiteral("COMMIT"));
        if (!ok)
            *error = end.lastError().text();
    } else {
        ok = m_db.commit();
        if (!ok)
            *error = m_db.lastError().text();
    }
    if (ok)
        m_open = false;
    else
        rollback();
    return ok;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    // m_open is cleared first, so a second call returns at once; the rollback's own result is not
    // checked.
    m_open = false;
    if (isSqlite(m_db)) {
        QSqlQuery end(m_db);
        end.exec(QStringLiteral("ROLLBACK"));
    } else {
        m_db.rollback();
    }
}

} // namespace RecordSql
