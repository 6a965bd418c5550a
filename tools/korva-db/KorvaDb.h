#pragma once
// Creation and checking of the program's database: the six tables and the rows they start
// with. The program itself never creates a database; korva-db and the test fixtures do.

#include "Schema.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace KorvaDb {

// The tables, in creation order.
QStringList tableNames();

// The first user of every new database, and the one right that opens the Admin commands.
inline const QString AdminName = QStringLiteral("Sistem Yöneticisi");
inline const QString AdminRight = QStringLiteral("Admin");

// The demonstration sign-in passwords that --demo stores.
inline const QString DemoAdminPassword = QStringLiteral("admin123");
inline const QString DemoUserPassword = QStringLiteral("kullanici123");
// The demonstration service account and the local substitute service's test address.
inline const QString DemoServiceUser = QStringLiteral("999999");
inline const QString DemoServicePassword = QStringLiteral("482617demodemo");
inline const QString DemoServiceLink =
    QStringLiteral("http://127.0.0.1:8080/services/g2g/kdgm/test/korvaesya?wsdl");

// The address of the ministry's live service, as "Gerçek Servis" fills it in.
QString liveServiceLink();

// Makes a new SQLite database file with the schema and rows (none, officeRows() or
// demoRows()). Refuses a file that exists already and leaves nothing behind on failure.
// On failure returns false with the reason in *error.
bool createDatabase(const QString &file, const QList<TableRows> &rows, QString *error);

// The T-SQL that creates the same schema on SQL Server (NVARCHAR text columns) and inserts
// the rows, every text an N'' literal with its quotes doubled.
QString sqlServerScript(const QList<TableRows> &rows);

// Adds to an existing SQLite database file what it lacks of the record of notifications sent:
// the record tables, their columns and their indexes, without touching any row. *added names
// each part added ("BILDIRIM_KAYDI tablosu", ...); empty when there was nothing to add. Refuses
// a file that is missing or is not the program's database; on failure nothing is kept and
// *error says why.
bool upgradeDatabase(const QString &file, QStringList *added, QString *error);
// The same on an open connection to a SQLite file or a PostgreSQL database; refuses one without
// the program's AYARLAR table.
bool upgradeDatabase(QSqlDatabase &db, QStringList *added, QString *error);

// Empties ISTEK_XML and YANIT_XML of the sends begun before `before` (local time); the rows stay.
// *emptied counts the sends emptied. Without the record tables, false with *error saying so.
bool pruneExchanges(const QString &file, const QDateTime &before, qint64 *emptied, QString *error);
// The same on an open connection; shownName is how the messages name the database.
bool pruneExchanges(QSqlDatabase &db, const QString &shownName, const QDateTime &before, qint64 *emptied,
                    QString *error);

// True when db lacks a table or column of the record, which korva-db upgrade adds.
bool lacksRecordParts(const QSqlDatabase &db);
// The statements that create the schema on PostgreSQL, every name quoted so that it keeps its
// upper case (an unquoted name would be folded to lower case).
QStringList postgresSchema();

// Creates the schema and the rows on db, an open PostgreSQL connection, in one transaction.
// Refuses a database that holds one of the program's tables already.
bool createOnPostgres(QSqlDatabase &db, const QList<TableRows> &rows, QString *error);

// The rows of one table in the source and, after the copy, in the target.
struct CopiedTable {
    QString table;
    qint64 source = 0;
    qint64 target = 0;
};

// Copies every table and row of source into target (a SQLite file or a PostgreSQL database,
// either way), the IDs kept, in one transaction on the target. The target's missing tables are
// created first; a target holding any row is refused. The counts of both sides are compared
// before the commit. On failure nothing is left in the target's tables and *error says why.
bool copyDatabase(QSqlDatabase &source, QSqlDatabase &target, QList<CopiedTable> *copied, QString *error);

// What the program needs of a database and does not find in it, one Turkish line for each
// missing table and each missing column of a present table. Empty when complete.
QStringList missingParts(const QSqlDatabase &db);

// Why a new database file cannot be made at file as far as its folder goes (a missing folder
// that cannot be made, a folder not writable), in Turkish with who must own what; empty
// when the folder is there and writable, or can be made.
QString folderProblem(const QString &file);

// Makes the missing folders above file with the default rights (nothing is widened); false
// with the reason in *error.
bool makeFolderFor(const QString &file, QString *error);

// Everything korva-db check finds wrong with an opened SQLite database, one Turkish sentence
// each: a damaged file, missing tables and columns (the record's with the advice to upgrade),
// no settings row, no user or no administrator, missing countries or districts. Empty when
// the program can work on it.
QStringList checkFindings(const QSqlDatabase &db, const QString &file);

// Why file is not a KORVA database the program can be set to (not a SQLite file, damaged,
// tables or columns of the office's data missing), in Turkish; empty when it is one.
QString notAKorvaDatabase(const QString &file);

} // namespace KorvaDb
