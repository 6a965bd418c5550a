#pragma once
// A second program connection on the office's database, as another dock computer holds one:
// a connection of its own name, opened through the program's opening code (so the kind's set-up,
// busy wait and texts are the program's), closed and removed when it goes.

#include "Database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class DockConnection {
public:
    DockConnection(const QString &name, const ConnectionSettings &settings) : m_name(name)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        m_opened = Database::openDatabase(m_db, settings, &m_error);
    }
    // On a database file (the SQLite kind).
    DockConnection(const QString &name, const QString &file)
        : DockConnection(name, ConnectionSettings{AccessKind, {}, {}, {}, file})
    {
    }
    ~DockConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    DockConnection(const DockConnection &) = delete;
    DockConnection &operator=(const DockConnection &) = delete;

    bool opened() const { return m_opened; }
    QString error() const { return m_error; }
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
    bool m_opened = false;
};

// The first column of the first row sql reads on db; invalid when it fails or reads nothing.
inline QVariant scalar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}
