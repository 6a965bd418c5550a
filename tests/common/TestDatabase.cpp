/*
 * Builds the database file in a temporary folder and points the settings store at that same folder
 * before anything writes to it. m_valid becomes true only when every step succeeds; m_error keeps
 * the first failure. open() goes through the program's own Database code on the connection "DB".
 * exec(), scalar() and column() reuse that connection and open it on first use, and the destructor
 * closes and removes it.
 */
#include "TestDatabase.h"

#include "Database.h"
#include "DemoData.h"
#include "KorvaDb.h"
#include "SettingsStore.h"

#include <QSqlError>
#include <QSqlQuery>

TestDatabase::TestDatabase(Content content, Settings settings)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    m_path = m_dir.filePath(QStringLiteral("korva.db"));
    // Redirecting the store first makes the writes below land inside the temporary folder.
    SettingsStore::setLocation(m_dir.filePath(QStringLiteral("config")));
    const QList<KorvaDb::TableRows> rows =
        content == Content::Demo ? KorvaDb::demoRows() : QList<KorvaDb::TableRows>();
    if (!KorvaDb::createDatabase(m_path, rows, &m_error))
        return;
    if (settings == Settings::StoreAccessKind) {
        // Saving the kind and the path makes code that reads the settings open this file.
        SettingsStore::write(SettingsStore::KindValue, AccessKind);
        SettingsStore::write(SettingsStore::DataValue, m_path);
    }
    m_valid = true;
}

TestDatabase::~TestDatabase()
{
    if (QSqlDatabase::contains(ConnectionName)) {
        QSqlDatabase::database(ConnectionName, false).close();
        QSqlDatabase::removeDatabase(ConnectionName);
    }
}

QSqlDatabase TestDatabase::open()
{
    QSqlDatabase db = Database::connection();
    // An already open SQLite connection is closed so that openDatabase reopens it on this file. On
    // failure the error goes to m_error but db is still returned, so callers check isOpen().
    if (db.isOpen() && db.driverName() == QStringLiteral("QSQLITE"))
        db.close();
    QString error;
    if (!Database::openDatabase(db, {AccessKind, {}, {}, {}, m_path}, &error))
        m_error = error;
    return db;
}

void TestDatabase::exec(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    if (!db.isOpen())
        db = open();
    QSqlQuery query(db);
    Database::execOrThrow(query, sql);
}

QVariant TestDatabase::scalar(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    if (!db.isOpen())
        db = open();
    QSqlQuery query(db);
    Database::execOrThrow(query, sql);
    // An empty result gives an invalid QVariant, which count() turns into 0 through toInt().
    return query.next() ? query.value(0) : QVariant();
}

int TestDatabase::count(const QString &table)
{
    // The table name is appended as given, without quoting.
    return scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

QStringList TestDatabase::column(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    if (!db.isOpen())
        db = open();
    QSqlQuery query(db);
    Database::execOrThrow(query, sql);
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}
