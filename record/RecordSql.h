#pragma once
// What the record's statements share on every kind of database: names quoted, so that a server
// that folds unquoted names to lower case (PostgreSQL) finds the upper-case tables and columns,
// and a write that on a shared SQLite file waits for another writer instead of failing.
//
//     query.prepare(QStringLiteral(R"(UPDATE "BILDIRIM_KAYDI" SET "DURUM" = ? WHERE "ID" = ?)"));
//     RecordSql::Transaction transaction(db);   // BEGIN IMMEDIATE on SQLite
//     ... writes ...
//     if (!transaction.commit(&error)) ...      // rolled back when it goes uncommitted

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace RecordSql {

// How long a record connection to a SQLite file waits for another writer before it gives up.
inline constexpr int SqliteBusyMilliseconds = 5000;

// name as a quoted identifier: "BILDIRIM_KAYDI".
QString name(const QString &name);
// Each of names quoted, joined with ", ".
QString names(const QStringList &names);

bool isSqlite(const QSqlDatabase &db);

// Makes a SQLite connection that has no busy wait set wait SqliteBusyMilliseconds for a lock
// held by another connection; other kinds wait on their own. False with *error on failure.
bool waitWhenBusy(QSqlDatabase db, QString *error);

// One write of the record: everything or nothing. On SQLite the transaction takes the write
// lock at its start (BEGIN IMMEDIATE), so two writers on one file queue behind each other for
// the busy wait; a deferred transaction that reads before it writes would instead fail at once
// with "database is locked". A driver without transactions writes as it goes.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not begin; *error then says why (the lock not had in time).
    bool began(QString *error) const;
    bool commit(QString *error);
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_open = false;
    QString m_beginError;
};

} // namespace RecordSql
