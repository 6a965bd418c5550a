/*
 * Creates, upgrades, checks, prunes and copies the program's database, all driven by the one table
 * list that schema() gives. The same tables are written three ways: as SQLite statements, as
 * PostgreSQL statements with names quoted through RecordSql, and as a SQL Server script with
 * literal values. Each function that opens a file does so on a connection of its own under a
 * unique name and removes that connection afterwards. Each multi-step change runs in a transaction
 * that is rolled back at the first failure. The check functions only read and return lists of
 * Turkish findings, empty when nothing is found.
 */
#include "KorvaDb.h"

#include "KorvaNamespace.h"
#include "NationalDistricts.h"
#include "OfficeData.h"
#include "RecordSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <algorithm>

namespace KorvaDb {

namespace {

// A null QString would be stored as NULL; an empty value is empty text, as the program writes it.
const QString EmptyText = QStringLiteral("");

// Only Integer and Real get their own type; Text, LongText, Date, Time and DateTime all become
// TEXT, so SQLite keeps no length limits.
QString sqliteType(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return QStringLiteral("INTEGER");
    case ColumnType::Real: return QStringLiteral("REAL");
    default: return QStringLiteral("TEXT"); // dates and times as ISO text, which sorts as they do
    }
}

// Every table gets ID first as its autoincrementing key and its columns unquoted; a table X with A
// (Text) and B (Integer) gives CREATE TABLE X (ID INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT, B
// INTEGER).
QString sqliteTable(const Table &table)
{
    QStringList columns{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const Column &column : table.columns)
        columns << QStringLiteral("%1 %2").arg(QString::fromLatin1(column.name), sqliteType(column.type));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QString::fromLatin1(table.name), columns.join(QStringLiteral(", ")));
}

// One statement per index, in the order of table.indexes; recordAdditions relies on that order to
// pair each index name with its statement.
QStringList sqliteIndexes(const Table &table)
{
    QStringList statements;
    for (const Index &index : table.indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(QString::fromLatin1(index.name), QString::fromLatin1(table.name),
                               index.columns.join(QStringLiteral(", ")));
    return statements;
}

// The column's definition as ALTER TABLE ... ADD COLUMN takes it on SQLite.
QString sqliteColumn(const Column &column)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(column.name), sqliteType(column.type));
}

// One connection of korva-db's own to an existing file, which it never creates.
class ExistingFile {
public:
    // The unique name lets several such connections live beside the program's default one; setting
    // the file name does not open it yet.
    explicit ExistingFile(const QString &file)
        : m_file(file),
          m_name(QStringLiteral("korva-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
    }
    // database(name, false) does not reopen the connection. The handle that open returned is a
    // local of its caller, declared after this object, so it is gone before removeDatabase runs.
    ~ExistingFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ExistingFile(const ExistingFile &) = delete;
    ExistingFile &operator=(const ExistingFile &) = delete;

    // The open connection; invalid after telling why in *error.
    QSqlDatabase open(QString *error)
    {
        // Checked first because SQLite would create a missing file on open, and this class must
        // never create one.
        if (!QFileInfo(m_file).isFile()) {
            *error = QStringLiteral("%1 bulunamadı.").arg(m_file);
            return {};
        }
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.open()) {
            *error = db.lastError().text();
            return {};
        }
        // SQLite opens anything lazily: the first read tells a database from another file.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT name FROM sqlite_master"))) {
            *error = QStringLiteral("%1 bir SQLite veritabanı değil ya da okunamıyor: %2")
                         .arg(m_file, probe.lastError().text());
            return {};
        }
        // Any file without an AYARLAR table, whatever the case of its name, is refused, so upgrade
        // and prune only touch the program's databases.
        if (!db.tables().contains(QStringLiteral("AYARLAR"), Qt::CaseInsensitive)) {
            *error = QStringLiteral("%1 programın veritabanı değil (AYARLAR tablosu yok).").arg(m_file);
            return {};
        }
        return db;
    }

private:
    QString m_file;
    QString m_name;
};

// A write-ahead log makes a commit one sync of the log instead of several of the journal and the
// file: the record's row written before a request leaves costs a few milliseconds, not tens.
// The mode is kept in the file, so the program and korva-cli use it too. It fails harmlessly
// while another program holds the file: the file then keeps its mode until the next upgrade.
// (A file on a network share is not supported in either mode: its locking is not reliable.)
void useWriteAheadLog(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

// Runs everything on one connection of its own, so that the program's "DB" is never touched.
class Creation {
public:
    // createDatabase uses this only on the file it has just made empty.
    explicit Creation(const QString &file)
        : m_name(QStringLiteral("korva-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
    }
    // run keeps its handle local and closes it, so no handle outlives this removal.
    ~Creation() { QSqlDatabase::removeDatabase(m_name); }

    // Creates every table and index of schema() and inserts content in one transaction. The ok &&
    // chain stops further statements after the first failure and keeps its error text, and
    // everything is rolled back. The journal mode is set before transaction() because SQLite does
    // not change it inside one.
    bool run(const QList<TableRows> &content, QString *error)
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.open())
            return fail(error, db.lastError());
        useWriteAheadLog(db);
        bool ok = db.transaction();
        {
            // Scoped so the query is destroyed before commit, rollback and close.
            QSqlQuery query(db);
            for (const Table &table : schema()) {
                ok = ok && exec(query, sqliteTable(table), error);
                for (const QString &statement : sqliteIndexes(table))
                    ok = ok && exec(query, statement, error);
            }
            for (const TableRows &rows : content)
                ok = ok && insert(query, rows, error);
        }
        if (ok && !db.commit())
            ok = fail(error, db.lastError());
        if (!ok)
            db.rollback();
        db.close();
        return ok;
    }

private:
    // error may be null; the failure is then reported only by the false result.
    static bool fail(QString *error, const QSqlError &sqlError)
    {
        if (error)
            *error = sqlError.text();
        return false;
    }

    static bool exec(QSqlQuery &query, const QString &sql, QString *error)
    {
        // fail runs only when exec returns false, and it returns false too.
        return query.exec(sql) || fail(error, query.lastError());
    }

    // Prepared once per table, with each row bound by position; a null string is bound as
    // EmptyText, so it is stored as '' and not NULL.
    static bool insert(QSqlQuery &query, const TableRows &rows, QString *error)
    {
        QStringList marks;
        for (qsizetype i = 0; i < rows.columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QString::fromLatin1(rows.table), rows.columns.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
        if (!query.prepare(sql))
            return fail(error, query.lastError());
        for (const QStringList &row : rows.rows) {
            for (qsizetype i = 0; i < row.size(); ++i)
                query.bindValue(int(i), row[i].isNull() ? EmptyText : row[i]);
            if (!query.exec())
                return fail(error, query.lastError());
        }
        return true;
    }

    QString m_name;
};

// text as a T-SQL Unicode literal: without the N, SQL Server would read it in the database's
// code page and lose the Turkish letters.
QString unicodeLiteral(const QString &text)
{
    // Single quotes are doubled, so a'b becomes N'a''b'.
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("N'") + doubled + QLatin1Char('\'');
}

// Dates, times and date-times stay text whose widths 10, 8 and 23 are the lengths of yyyy-MM-dd,
// HH:mm:ss and yyyy-MM-ddTHH:mm:ss.zzz.
QString sqlServerType(const Column &column)
{
    switch (column.type) {
    case ColumnType::Text: return QStringLiteral("NVARCHAR(%1)").arg(column.length);
    case ColumnType::LongText: return QStringLiteral("NVARCHAR(MAX)");
    case ColumnType::Integer: return QStringLiteral("BIGINT");
    case ColumnType::Real: return QStringLiteral("FLOAT");
    case ColumnType::Date: return QStringLiteral("NVARCHAR(10)");
    case ColumnType::Time: return QStringLiteral("NVARCHAR(8)");
    case ColumnType::DateTime: return QStringLiteral("NVARCHAR(23)");
    }
    return QString();
}

// One batch per table: the table with an identity ID and every column nullable, its indexes, then
// GO to end the batch.
QString createTableStatement(const Table &table)
{
    QStringList columns{QStringLiteral("    ID INT IDENTITY(1,1) NOT NULL PRIMARY KEY")};
    for (const Column &column : table.columns)
        columns
            << QStringLiteral("    %1 %2 NULL").arg(QString::fromLatin1(column.name), sqlServerType(column));
    QString statement = QStringLiteral("CREATE TABLE dbo.%1 (\n%2\n);")
                            .arg(QString::fromLatin1(table.name), columns.join(QStringLiteral(",\n")));
    for (const Index &index : table.indexes)
        statement += QStringLiteral("\nCREATE INDEX %1 ON dbo.%2 (%3);")
                         .arg(QString::fromLatin1(index.name), QString::fromLatin1(table.name),
                              index.columns.join(QStringLiteral(", ")));
    return statement + QStringLiteral("\nGO");
}

QStringList insertStatements(const TableRows &rows)
{
    // One INSERT per row with every value as an N'' literal, so numeric columns receive text
    // literals as well.
    const QString head = QStringLiteral("INSERT INTO dbo.%1 (%2) VALUES (")
                             .arg(QString::fromLatin1(rows.table), rows.columns.join(QStringLiteral(", ")));
    QStringList statements;
    for (const QStringList &row : rows.rows) {
        QStringList values;
        for (const QString &value : row)
            values << unicodeLiteral(value);
        statements << head + values.join(QStringLiteral(", ")) + QStringLiteral(");");
    }
    return statements;
}

// Dates and times are stored as text on every kind, as the program writes and compares them.
QString postgresType(const Column &column)
{
    switch (column.type) {
    case ColumnType::Text: return QStringLiteral("varchar(%1)").arg(column.length);
    case ColumnType::LongText: return QStringLiteral("text");
    case ColumnType::Integer: return QStringLiteral("bigint");
    case ColumnType::Real: return QStringLiteral("double precision");
    case ColumnType::Date: return QStringLiteral("varchar(10)");
    case ColumnType::Time: return QStringLiteral("varchar(8)");
    case ColumnType::DateTime: return QStringLiteral("varchar(23)");
    }
    return QString();
}

QString postgresTable(const Table &table)
{
    // Quoting through RecordSql::name keeps the upper-case names on PostgreSQL. The BY DEFAULT
    // identity also accepts explicit IDs, which copyTable writes.
    QStringList columns{QStringLiteral("\"ID\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")};
    for (const Column &column : table.columns)
        columns << RecordSql::name(QString::fromLatin1(column.name)) + QLatin1Char(' ') +
                       postgresType(column);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(RecordSql::name(QString::fromLatin1(table.name)), columns.join(QStringLiteral(", ")));
}

QStringList postgresIndexes(const Table &table)
{
    QStringList statements;
    for (const Index &index : table.indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(RecordSql::name(QString::fromLatin1(index.name)),
                               RecordSql::name(QString::fromLatin1(table.name)),
                               RecordSql::names(index.columns));
    return statements;
}

// A table's columns as the driver reads them: escaped, since a server folding unquoted names
// would look for the lower-case table.
QSqlRecord columnsOf(const QSqlDatabase &db, const QString &table)
{
    // The schema's spelling of the table name, escaped by the driver.
    return db.record(db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
}

bool hasTable(const QSqlDatabase &db, const QString &table)
{
    // Compared without regard to case, the same way presentTables and missingParts compare.
    return db.tables().contains(table, Qt::CaseInsensitive);
}

// The statements that add to a database (SQLite or PostgreSQL) what it lacks of table: the whole
// table, or its missing columns and indexes. Each comes with the name of the part it adds.
QList<std::pair<QString, QString>> recordAdditions(const QSqlDatabase &db, const Table &table,
                                                   const QStringList &presentIndexes)
{
    const bool postgres = db.driverName() == QLatin1String("QPSQL");
    QList<std::pair<QString, QString>> additions;
    const QString name = QString::fromLatin1(table.name);
    // A missing table is created whole, so no column additions are listed for it; its indexes
    // still come from the loop below.
    if (!hasTable(db, name)) {
        additions.append(
            {QStringLiteral("%1 tablosu").arg(name), postgres ? postgresTable(table) : sqliteTable(table)});
    } else {
        const QSqlRecord record = columnsOf(db, name);
        for (const Column &column : table.columns) {
            // Columns the table already has are skipped, so running an upgrade again adds nothing
            // twice.
            if (record.indexOf(QString::fromLatin1(column.name)) >= 0)
                continue;
            const QString statement =
                postgres ? QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                               .arg(RecordSql::name(name), RecordSql::name(QString::fromLatin1(column.name)),
                                    postgresType(column))
                         : QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(name, sqliteColumn(column));
            additions.append(
                {QStringLiteral("%1.%2 sütunu").arg(name, QString::fromLatin1(column.name)), statement});
        }
    }
    // indexes[i] is the statement for table.indexes[i], since both follow table.indexes in order.
    // An index whose name the database already holds, in any case, is not added again.
    const QStringList indexes = postgres ? postgresIndexes(table) : sqliteIndexes(table);
    for (qsizetype i = 0; i < table.indexes.size(); ++i) {
        const QString index = QString::fromLatin1(table.indexes[i].name);
        if (!presentIndexes.contains(index, Qt::CaseInsensitive))
            additions.append({QStringLiteral("%1 dizini").arg(index), indexes[i]});
    }
    return additions;
}

// The names of the indexes db holds, of every table.
bool presentIndexes(const QSqlDatabase &db, QStringList *indexes, QString *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // On PostgreSQL only the indexes of the current schema are listed; on SQLite, every index in
    // the file.
    const QString sql =
        db.driverName() == QLatin1String("QPSQL")
            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
    if (!query.exec(sql)) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next())
        *indexes << query.value(0).toString();
    return true;
}

// Sets *error only when error is given, and always returns false so callers can return its result.
bool failWith(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

// The program's tables that db holds, by their names in the schema.
QStringList presentTables(const QSqlDatabase &db)
{
    // Returns the schema's spelling of each name found, not the database's, so later lookups and
    // messages use one spelling.
    const QStringList present = db.tables();
    QStringList found;
    for (const QString &name : tableNames())
        if (std::any_of(present.begin(), present.end(), [&name](const QString &table) {
                return table.compare(name, Qt::CaseInsensitive) == 0;
            }))
            found << name;
    return found;
}

// Inserts rows (text values) on an open connection, every name quoted.
bool insertRows(QSqlQuery &query, const TableRows &rows, QString *error)
{
    // The same binding as Creation::insert, with the table and column names quoted for PostgreSQL.
    QStringList marks;
    for (qsizetype i = 0; i < rows.columns.size(); ++i)
        marks << QStringLiteral("?");
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(RecordSql::name(QString::fromLatin1(rows.table)),
                                RecordSql::names(rows.columns), marks.join(QStringLiteral(", ")))))
        return failWith(error, query.lastError().text());
    for (const QStringList &row : rows.rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            query.bindValue(int(i), row[i].isNull() ? EmptyText : row[i]);
        if (!query.exec())
            return failWith(error, query.lastError().text());
    }
    return true;
}

qint64 rowCount(const QSqlDatabase &db, const QString &table, bool *ok)
{
    QSqlQuery query(db);
    *ok = query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + RecordSql::name(table)) && query.next();
    // Gives -1 with *ok false when the count fails; copyDatabase shows that value in its messages.
    return *ok ? query.value(0).toLongLong() : -1;
}

// Copies one table's rows, IDs included, the columns the schema names and the source has.
bool copyTable(const QSqlDatabase &source, QSqlDatabase &target, const Table &table, QString *error)
{
    const QString name = QString::fromLatin1(table.name);
    const QSqlRecord sourceColumns =
        source.record(source.driver()->escapeIdentifier(name, QSqlDriver::TableName));
    // Only columns that are both in the schema and in the source are copied, with ID always first;
    // a target column that is not copied stays NULL.
    QStringList columns{QStringLiteral("ID")};
    for (const Column &column : table.columns)
        if (sourceColumns.indexOf(QString::fromLatin1(column.name)) >= 0)
            columns << QString::fromLatin1(column.name);
    QSqlQuery read(source);
    read.setForwardOnly(true);
    // Reading in ID order writes the rows to the target in the same order, each keeping its ID.
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY \"ID\"")
                       .arg(RecordSql::names(columns), RecordSql::name(name))))
        return failWith(error, QStringLiteral("%1 okunamadı: %2").arg(name, read.lastError().text()));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery write(target);
    if (!write.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(RecordSql::name(name), RecordSql::names(columns), marks.join(QStringLiteral(", ")))))
        return failWith(error, QStringLiteral("%1 yazılamadı: %2").arg(name, write.lastError().text()));
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec())
            return failWith(error, QStringLiteral("%1 yazılamadı: %2").arg(name, write.lastError().text()));
    }
    // A read error midway ends next() just as the last row does; this check tells the two apart.
    if (read.lastError().isValid())
        return failWith(error, QStringLiteral("%1 okunamadı: %2").arg(name, read.lastError().text()));
    if (isPostgres(target)) {
        // The IDs came along: the next new row must be numbered after them.
        QSqlQuery sequence(target);
        // setval with false makes the next value MAX+1, so after IDs up to 40 the next new row
        // gets 41 and an empty table starts at 1. The quoted name goes in as a text literal so
        // that pg_get_serial_sequence finds the upper-case table.
        const QString statement =
            QStringLiteral(
                "SELECT setval(pg_get_serial_sequence(%1, 'ID'), COALESCE(MAX(\"ID\"), 0) + 1, false) "
                "FROM %2")
                .arg(QLatin1Char('\'') + RecordSql::name(name) + QLatin1Char('\''), RecordSql::name(name));
        if (!sequence.exec(statement))
            return failWith(error,
                            QStringLiteral("%1 yazılamadı: %2").arg(name, sequence.lastError().text()));
    }
    return true;
}

} // namespace

QStringList postgresSchema()
{
    QStringList statements;
    // Each table's CREATE statement followed by its indexes, in schema order.
    for (const Table &table : schema())
        statements << postgresTable(table) << postgresIndexes(table);
    return statements;
}

bool createOnPostgres(QSqlDatabase &db, const QList<TableRows> &rows, QString *error)
{
    // Any of the program's tables already present, even an empty one, refuses the whole creation
    // before anything runs.
    if (const QStringList present = presentTables(db); !present.isEmpty())
        return failWith(error, QStringLiteral("Veritabanında programın tabloları zaten var (%1); var olan "
                                              "tabloların üzerine yazılmaz.")
                                   .arg(present.join(QStringLiteral(", "))));
    if (!db.transaction())
        return failWith(error, db.lastError().text());
    bool ok = true;
    {
        QSqlQuery query(db);
        for (const QString &statement : postgresSchema()) {
            if (!query.exec(statement)) {
                ok = failWith(error, query.lastError().text());
                // The break leaves ok false, and the ok && chain below then skips every insert.
                break;
            }
        }
        for (const TableRows &table : rows)
            ok = ok && insertRows(query, table, error);
    }
    if (ok && !db.commit())
        ok = failWith(error, db.lastError().text());
    if (!ok)
        db.rollback();
    return ok;
}

bool copyDatabase(QSqlDatabase &source, QSqlDatabase &target, QList<CopiedTable> *copied, QString *error)
{
    // The source must hold every table and column of the schema before anything is written.
    if (const QStringList missing = missingParts(source); !missing.isEmpty())
        return failWith(error, QStringLiteral("Kaynak veritabanı eksik: ") + missing.join(QLatin1Char(' ')));
    const QStringList present = presentTables(target);
    // Tables may already exist in the target but must be empty; a count that fails refuses too and
    // shows -1 as the row count.
    for (const QString &table : present) {
        bool ok = false;
        const qint64 rows = rowCount(target, table, &ok);
        if (!ok || rows > 0)
            return failWith(error, QStringLiteral("Hedef veritabanında veri var (%1 tablosunda %2 satır); "
                                                  "yalnızca boş bir veritabanına kopyalanır.")
                                       .arg(table)
                                       .arg(rows));
    }
    if (!target.transaction())
        return failWith(error, target.lastError().text());
    bool ok = true;
    QList<CopiedTable> counts;
    {
        QSqlQuery query(target);
        // The tables the target lacks are made inside the same transaction (PostgreSQL's DDL is
        // transactional, SQLite's too), so a failed copy leaves no half-made schema.
        for (const Table &table : schema()) {
            // Tables present in the target are kept as they are; presentTables gives the schema's
            // spelling, so contains matches.
            if (!ok || present.contains(QString::fromLatin1(table.name)))
                continue;
            QStringList statements;
            if (isPostgres(target))
                statements << postgresTable(table) << postgresIndexes(table);
            else
                statements << sqliteTable(table) << sqliteIndexes(table);
            for (const QString &statement : statements)
                ok = ok && (query.exec(statement) || failWith(error, query.lastError().text()));
        }
        for (const Table &table : schema()) {
            if (!ok)
                break;
            // Each table is counted on both sides inside the transaction after its copy, so a
            // mismatch such as 120 rows read and 119 written fails the whole copy.
            ok = copyTable(source, target, table, error);
            const QString name = QString::fromLatin1(table.name);
            bool counted = false;
            bool countedTarget = false;
            const CopiedTable count{name, rowCount(source, name, &counted),
                                    rowCount(target, name, &countedTarget)};
            if (ok && (!counted || !countedTarget || count.source != count.target))
                ok = failWith(error, QStringLiteral("%1: kaynakta %2, hedefte %3 satır; kopya geri alındı.")
                                         .arg(name)
                                         .arg(count.source)
                                         .arg(count.target));
            // The counts are collected as they go but handed to the caller only after a successful
            // commit.
            counts << count;
        }
    }
    if (ok && !target.commit())
        ok = failWith(error, target.lastError().text());
    if (!ok) {
        target.rollback();
        return false;
    }
    if (copied)
        *copied = counts;
    return true;
}

QStringList tableNames()
{
    QStringList names;
    for (const Table &table : schema())
        names << QString::fromLatin1(table.name);
    return names;
}

QString liveServiceLink()
{
    // The host and path constants joined, with ?wsdl appended.
    return QLatin1String(korva::ServiceHost) + QLatin1String(korva::LivePath) + QStringLiteral("?wsdl");
}

bool createDatabase(const QString &file, const QList<TableRows> &rows, QString *error)
{
    // An existing file is refused before anything is opened, so no database is ever written over.
    if (QFileInfo::exists(file)) {
        if (error)
            *error = QStringLiteral("%1 zaten var; var olan bir dosyanın üzerine yazılmaz.").arg(file);
        return false;
    }
    // Made empty and private before SQLite writes a byte: the file will hold the service
    // password and every user's password. Its journal takes the same rights.
    {
        QFile empty(file);
        // NewOnly makes the open fail if the file appeared after the check above; owner-only
        // rights are set at creation.
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (error)
                *error = QStringLiteral("%1 oluşturulamadı: %2").arg(file, empty.errorString());
            return false;
        }
    }
    bool ok = false;
    {
        Creation creation(file);
        ok = creation.run(rows, error);
    }
    // Removed on any failure of run, including the empty file made above, once the connection is
    // gone.
    if (!ok)
        QFile::remove(file); // no half-made database is left behind
    return ok;
}

QString sqlServerScript(const QList<TableRows> &rows)
{
    // Tables come first, then the rows of each non-empty TableRows, each group ended by GO; the
    // script ends with a newline.
    QStringList script{
        QStringLiteral("-- The tables of KORVA Otomasyonu on SQL Server, with their first rows."),
        QStringLiteral("SET NOCOUNT ON;"), QStringLiteral("GO")};
    for (const Table &table : schema())
        script << createTableStatement(table);
    for (const TableRows &table : rows) {
        if (table.rows.isEmpty())
            continue;
        script << insertStatements(table) << QStringLiteral("GO");
    }
    return script.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool upgradeDatabase(const QString &file, QStringList *added, QString *error)
{
    // added and error must not be null: both are written without a check, here and in open.
    added->clear();
    ExistingFile existing(file);
    QSqlDatabase db = existing.open(error);
    if (!db.isValid())
        return false;
    // WAL is set here, before the overload opens its transaction.
    useWriteAheadLog(db);
    return upgradeDatabase(db, added, error);
}

bool upgradeDatabase(QSqlDatabase &db, QStringList *added, QString *error)
{
    added->clear();
    // Refused before any query, so a foreign database is never changed.
    if (!hasTable(db, QStringLiteral("AYARLAR"))) {
        *error = QStringLiteral("Bu veritabanı programın veritabanı değil (AYARLAR tablosu yok).");
        return false;
    }
    QStringList indexes;
    if (!presentIndexes(db, &indexes, error))
        return false;
    QList<std::pair<QString, QString>> additions;
    // Only record tables are considered; other tables are not changed here even when they lack
    // columns.
    for (const Table &table : schema())
        if (isRecordTable(QString::fromLatin1(table.name)))
            additions << recordAdditions(db, table, indexes);
    // Nothing to add returns true with added left empty and no transaction opened.
    if (additions.isEmpty())
        return true;
    // Both kinds change their tables inside a transaction: a failed upgrade leaves nothing.
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    for (const auto &[part, statement] : additions) {
        if (!query.exec(statement)) {
            *error = QStringLiteral("%1 eklenemedi: %2").arg(part, query.lastError().text());
            // Releases the query's statement before the transaction is ended.
            query.finish();
            db.rollback();
            return false;
        }
    }
    query.finish();
    if (!db.commit()) {
        *error = db.lastError().text();
        db.rollback();
        return false;
    }
    // The names of the added parts are reported only after the commit has succeeded.
    for (const auto &addition : additions)
        *added << addition.first;
    return true;
}

bool pruneExchanges(const QString &file, const QDateTime &before, qint64 *emptied, QString *error)
{
    *emptied = 0;
    ExistingFile existing(file);
    QSqlDatabase db = existing.open(error);
    if (!db.isValid())
        return false;
    // The file name doubles as the name shown in the messages.
    return pruneExchanges(db, file, before, emptied, error);
}

bool pruneExchanges(QSqlDatabase &db, const QString &shownName, const QDateTime &before, qint64 *emptied,
                    QString *error)
{
    *emptied = 0;
    if (!hasTable(db, RecordTable)) {
        *error = QStringLiteral("%1 içinde bildirim kaydı tabloları yok; önce: korva-db upgrade %1")
                     .arg(shownName);
        return false;
    }
    QSqlQuery query(db);
    // Only the two XML columns are set to NULL and the rows stay; the condition on them keeps rows
    // already emptied out of the count.
    query.prepare(QStringLiteral(
        R"(UPDATE "BILDIRIM_KAYDI" SET "ISTEK_XML" = NULL, "YANIT_XML" = NULL )"
        R"(WHERE "BASLAMA_ZAMANI" < ? AND ("ISTEK_XML" IS NOT NULL OR "YANIT_XML" IS NOT NULL))"));
    // The cut-off is formatted as yyyy-MM-ddTHH:mm:ss.zzz and compared as text; a start time equal
    // to it is kept, since the test is strict.
    query.addBindValue(before.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    *emptied = query.numRowsAffected();
    return true;
}

bool lacksRecordParts(const QSqlDatabase &db)
{
    // Returns true at the first record table or column that db lacks; other tables are not looked
    // at.
    for (const Table &table : schema()) {
        const QString name = QString::fromLatin1(table.name);
        if (!isRecordTable(name))
            continue;
        if (!hasTable(db, name))
            return true;
        const QSqlRecord record = columnsOf(db, name);
        for (const Column &column : table.columns)
            if (record.indexOf(QString::fromLatin1(column.name)) < 0)
                return true;
    }
    return false;
}

QStringList missingParts(const QSqlDatabase &db)
{
    const QStringList present = db.tables();
    QStringList missing;
    // Each line names one missing table or column; for a missing table its columns are not listed
    // as well.
    for (const Table &table : schema()) {
        const QString name = QString::fromLatin1(table.name);
        const auto found = std::find_if(present.begin(), present.end(), [&name](const QString &candidate) {
            return candidate.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == present.end()) {
            missing << QStringLiteral("%1 tablosu yok.").arg(name);
            continue;
        }
        // Escaped: a server folding unquoted names would look for the lower-case table.
        const QSqlRecord record = db.record(db.driver()->escapeIdentifier(*found, QSqlDriver::TableName));
        for (const Column &column : table.columns) {
            const QString columnName = QString::fromLatin1(column.name);
            if (record.indexOf(columnName) < 0)
                missing << QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(name, columnName);
        }
    }
    return missing;
}

namespace {

// The user korva-db runs as, for the advice on who must own a folder.
QString currentUser()
{
    // The first non-empty variable wins; without one, a descriptive phrase stands in the advice
    // instead.
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    return QStringLiteral("veritabanını oluşturan kullanıcı");
}

QString ownerOf(const QFileInfo &info)
{
    const QString owner = info.owner();
    // Falls back to the numeric owner id when the owner's name cannot be read.
    return owner.isEmpty() ? QString::number(info.ownerId()) : owner;
}

// The values of the first column of sql, as trimmed text; false with the error when it fails.
bool readColumn(const QSqlDatabase &db, const QString &sql, QStringList *values, QString *error)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next())
        values->append(query.value(0).toString().trimmed());
    return true;
}

// A few of the missing entries, so that the reader sees what kind of row is gone.
QString examples(const QStringList &missing)
{
    // Shows at most three entries, then ", ..." when there are more; five missing gives the first
    // three and ", ...".
    return missing.mid(0, 3).join(QStringLiteral(", ")) +
           (missing.size() > 3 ? QStringLiteral(", ...") : QString());
}

QStringList integrityFindings(const QSqlDatabase &db)
{
    if (isPostgres(db))
        return {}; // the server keeps its own files whole; the check is SQLite's
    QStringList answer;
    QString error;
    if (!readColumn(db, QStringLiteral("PRAGMA integrity_check"), &answer, &error))
        return {QStringLiteral("Dosya bozuk; SQLite okuyamıyor: %1").arg(error)};
    // SQLite answers with a single row "ok" when nothing is wrong; anything else is a list of
    // problems.
    if (answer == QStringList{QStringLiteral("ok")})
        return {};
    return {QStringLiteral("Dosya bozuk; SQLite bütünlük denetimi (PRAGMA integrity_check) şunları buldu: %1")
                .arg(examples(answer))};
}

QStringList userFindings(const QSqlDatabase &db)
{
    QStringList rights;
    QString error;
    if (!readColumn(db, QStringLiteral(R"(SELECT "YETKI" FROM "KULLANICILAR")"), &rights, &error))
        return {QStringLiteral("KULLANICILAR tablosu okunamadı: %1").arg(error)};
    // An empty table means no one can log in, which is reported before the administrator check.
    if (rights.isEmpty())
        return {QStringLiteral("KULLANICILAR tablosunda hiç kullanıcı yok: programa kimse giriş yapamaz.")};
    // Only the exact text "Admin" opens the administrator's commands; the value read is trimmed
    // above, so it is compared again untrimmed.
    QStringList exact;
    readColumn(db,
               QStringLiteral(R"(SELECT "YETKI" FROM "KULLANICILAR" WHERE "YETKI" = '%1')").arg(AdminRight),
               &exact, &error);
    if (exact.isEmpty())
        return {QStringLiteral("KULLANICILAR tablosunda \"%1\" yetkili kullanıcı yok: kullanıcı hesaplarını "
                               "ve servis hesabını kimse değiştiremez.")
                    .arg(AdminRight)};
    return {};
}

QStringList settingsFindings(const QSqlDatabase &db)
{
    QStringList rows;
    QString error;
    if (!readColumn(db, QStringLiteral(R"(SELECT COUNT(*) FROM "AYARLAR")"), &rows, &error))
        return {QStringLiteral("AYARLAR tablosu okunamadı: %1").arg(error)};
    // value(0) of an empty list is an empty string that converts to 0, so a count that gives no
    // row reads as no settings.
    if (rows.value(0).toLongLong() == 0)
        return {QStringLiteral("AYARLAR tablosunda ayar satırı yok: program servis adresini ve hesabını "
                               "okuyamaz.")};
    return {};
}

// Compares the codes in the tables with the built-in lists: countries by the second column of
// countryRows, shown by the first, and districts by kodu, shown as province/district. The codes
// read are trimmed before comparison.
QStringList placeFindings(const QSqlDatabase &db)
{
    QStringList findings;
    QString error;
    QStringList codes;
    if (!readColumn(db, QStringLiteral(R"(SELECT "KOD" FROM "ULKE_LISTESI")"), &codes, &error)) {
        findings << QStringLiteral("ULKE_LISTESI tablosu okunamadı: %1").arg(error);
    } else {
        const QSet<QString> present(codes.cbegin(), codes.cend());
        QStringList missing;
        for (const QStringList &row : countryRows().rows)
            if (!present.contains(row.at(1)))
                missing << row.at(0);
        if (!missing.isEmpty())
            findings << QStringLiteral("ULKE_LISTESI tablosunda %1 ülkeden %2 tanesi eksik (%3).")
                            .arg(countryRows().rows.size())
                            .arg(missing.size())
                            .arg(examples(missing));
    }
    // Cleared so the district check does not also see the country codes.
    codes.clear();
    if (!readColumn(db, QStringLiteral(R"(SELECT "KODU" FROM "ILCE_LISTESI")"), &codes, &error)) {
        findings << QStringLiteral("ILCE_LISTESI tablosu okunamadı: %1").arg(error);
    } else {
        const QSet<QString> present(codes.cbegin(), codes.cend());
        QStringList missing;
        for (const NationalDistrict &district : nationalDistricts())
            if (!present.contains(district.kodu))
                missing << district.ilAdi + QLatin1Char('/') + district.ad;
        if (!missing.isEmpty())
            findings << QStringLiteral(
                            "ILCE_LISTESI tablosunda ulusal adres kaydının %1 ilçesinden %2 tanesi "
                            "eksik (%3).")
                            .arg(nationalDistricts().size())
                            .arg(missing.size())
                            .arg(examples(missing));
    }
    return findings;
}

} // namespace

// Empty text means the folder can be written or made; otherwise the text gives advice that names
// the folder's owner and the current user.
QString folderProblem(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // The nearest folder that is there: the one to write in, now or to make the rest in.
    QString existing = folder;
    // Walks up to the nearest path that exists, or stops at the root.
    while (!QFileInfo::exists(existing) && !QDir(existing).isRoot())
        existing = QFileInfo(existing).absolutePath();
    const QFileInfo there(existing);
    if (!there.isDir())
        return QStringLiteral("%1 bir klasör değil; %2 oluşturulamaz.").arg(existing, folder);
    if (there.isWritable())
        return QString();
    const QString user = currentUser();
    if (existing == folder)
        return QStringLiteral("%1 klasörüne yazma izniniz yok (sahibi: %2). Klasörün sahibi veritabanını "
                              "oluşturan kullanıcı olmalı, örneğin: sudo chown %3 %1")
            .arg(folder, ownerOf(there), user);
    return QStringLiteral("%1 klasörü yok ve oluşturulamıyor: %2 klasörüne yazma izniniz yok (sahibi: %3). "
                          "Klasörü bir yönetici oluşturup sahibini veritabanını oluşturan kullanıcı yapmalı, "
                          "örneğin: sudo install -d -o %4 %1")
        .arg(folder, existing, ownerOf(there), user);
}

bool makeFolderFor(const QString &file, QString *error)
{
    const QString folder = QFileInfo(file).absolutePath();
    // An existing folder is accepted without checking its rights; folderProblem is asked only
    // after mkpath fails.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    if (error) {
        const QString problem = folderProblem(file);
        *error = problem.isEmpty() ? QStringLiteral("%1 klasörü oluşturulamadı.").arg(folder) : problem;
    }
    return false;
}

QStringList checkFindings(const QSqlDatabase &db, const QString &file)
{
    // Nothing else read from a damaged file can be trusted.
    if (QStringList damaged = integrityFindings(db); !damaged.isEmpty())
        return damaged;
    // Tables and columns that are missing come first, so each is reported once, by name.
    QStringList findings = missingParts(db);
    const bool recordMissing = std::any_of(findings.cbegin(), findings.cend(), [](const QString &line) {
        return line.startsWith(RecordTable); // the load table's name starts with it too
    });
    // The trailing space makes the test match only messages about that exact table, not a longer
    // name that begins with it.
    const auto lacks = [&findings](const char *table) {
        const QString name = QString::fromLatin1(table);
        return std::any_of(findings.cbegin(), findings.cend(),
                           [&name](const QString &line) { return line.startsWith(name + QLatin1Char(' ')); });
    };
    QStringList more;
    // A table that is missing or lacks columns is not queried further, so it is not reported a
    // second time as a failed read.
    if (!lacks("KULLANICILAR"))
        more << userFindings(db);
    if (!lacks("AYARLAR"))
        more << settingsFindings(db);
    if (!lacks("ULKE_LISTESI") && !lacks("ILCE_LISTESI"))
        more << placeFindings(db);
    if (recordMissing)
        more << QStringLiteral("Bildirim kaydının tabloları eksik: \"korva-db upgrade %1\" onları ekler, "
                               "var olan verilere dokunmaz.")
                    .arg(file);
    return findings + more;
}

// Empty text means the file looks like the program's database; a missing record table alone does
// not count against it.
QString notAKorvaDatabase(const QString &file)
{
    const QString name = QStringLiteral("korva-db-use-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString reason;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Read only: a file that is not a database is never touched, let alone turned into one.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QStringList tables;
        QString error;
        if (!db.open())
            reason = QStringLiteral("SQLite veritabanı olarak açılamadı: %1").arg(db.lastError().text());
        else if (!readColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                             &tables, &error))
            reason = QStringLiteral("SQLite veritabanı değil ya da bozuk: %1").arg(error);
        else if (const QStringList damaged = integrityFindings(db); !damaged.isEmpty())
            reason = damaged.first();
        else {
            QStringList missing;
            for (const QString &line : missingParts(db))
                if (!line.startsWith(RecordTable))
                    missing << line;
            if (!missing.isEmpty())
                reason = QStringLiteral("KORVA veritabanı değil: %1").arg(missing.join(QLatin1Char(' ')));
        }
        // The handle is closed and goes out of scope before removeDatabase, which runs outside the
        // block.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return reason;
}

} // namespace KorvaDb
