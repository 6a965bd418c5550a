#pragma once
// The one place that opens the database. The program has one connection, named "DB", owned by
// the run's Session (the sign-in window's DB names it too) and reachable as
// QSqlDatabase::database("DB").
//
// The kinds it opens (SQL Server, PostgreSQL, a SQLite file, an Access file), with their drivers and how
// their connection is set up, are rows of the table in DatabaseKinds.cpp. A kind no row names
// leaves the connection as it is: at start that is the design-time setting (SQL Server with
// nothing set), whose open fails.
//
// The driver behind "DB" follows the kind, so opening may replace the connection: pass the
// handle you keep (the login window's DB) and it is updated in place. Queries made on the old
// handle stop working; make them again after an open.

#include "Errors.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;
class QSqlError;
class QSqlTableModel;

inline const QString ConnectionName = QStringLiteral("DB");
inline const QString SqlServerKind = QStringLiteral("SQL Veritabanı");
inline const QString AccessKind = QStringLiteral("Access Veritabanı");
inline const QString PostgresKind = QStringLiteral("PostgreSQL Veritabanı");

struct ConnectionSettings {
    QString
        kind; // a stored name of DatabaseKinds (SqlServerKind, AccessKind, PostgresKind), or anything else
    QString server; // PostgreSQL: "host:port", the port 5432 when left out
    QString user;
    QString password;
    QString data;                           // a server's database name; Access: full path of the file
    QString ssl = QStringLiteral("prefer"); // PostgreSQL only: "prefer" or "require"
};

namespace Database {

// Creates the connection "DB" with its design-time setting (SQL Server, nothing set, not
// open), or returns it when it exists already.
QSqlDatabase connection();

// Applies settings to db (replacing the connection when its driver must change) and opens it.
// On failure returns false with the database layer's text in *errorText, which the callers
// show after "Veritabanı bağlantısı sağlanamadı. " and CR LF.
bool openDatabase(QSqlDatabase &db, const ConnectionSettings &settings, QString *errorText);

// The text a failing statement or open reports: the database's and the driver's message. For
// the common failures of a database file (read-only, locked, not a database, damaged, not to be
// opened) a Turkish sentence of ours comes first and the driver's text follows in brackets.
QString errorText(const QSqlError &error);
// The same for PostgreSQL: the failures an office meets (server down, login refused, no such
// database, no rights on a table) in a Turkish sentence, the server's own text after it.
QString postgresErrorText(const QSqlError &error);

// Statement helpers that end the command with DatabaseError (shown by the general error
// handler) carrying the driver's text.
void execOrThrow(QSqlQuery &query);
void execOrThrow(QSqlQuery &query, const QString &sql);
void selectOrThrow(QSqlTableModel &model);
void submitOrThrow(QSqlTableModel &model);

// name (a table or column) quoted as an identifier, so that every kind keeps its upper case:
// PostgreSQL folds an unquoted name to lower case.
QString identifier(const QString &name);

// sql quoted as a SQL string literal: enclosed in single quotes, each single quote doubled.
QString quoted(const QString &text);

} // namespace Database
