#include "KorvaDb.h"

#include "KorvaNamespace.h"

#include <QFile>
#include <QFileInfo>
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

QString sqliteType(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return QStringLiteral("INTEGER");
    case ColumnType::Real: return QStringLiteral("REAL");
    default: return QStringLiteral("TEXT"); // dates and times as ISO text, which sorts as they do
    }
}

QString sqliteTable(const Table &table)
{
    QStringList columns{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const Column &column : table.columns)
        columns << QStringLiteral("%1 %2").arg(QString::fromLatin1(column.name), sqliteType(column.type));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QString::fromLatin1(table.name), columns.join(QStringLiteral(", ")));
}

QStringList sqliteIndexes(const Table &table)
{
    QStringList statements;
    for (const Index &index : table.indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(QString::fromLatin1(index.name), QString::fromLatin1(table.name),
                               index.columns.join(QStringLiteral(", ")));
    return statements;
}

// Runs everything on one connection of its own, so that the program's "DB" is never touched.
class Creation {
public:
    explicit Creation(const QString &file)
        : m_name(QStringLiteral("korva-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
    }
    ~Creation() { QSqlDatabase::removeDatabase(m_name); }

    bool run(const QList<TableRows> &content, QString *error)
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.open())
            return fail(error, db.lastError());
        bool ok = db.transaction();
        {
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
    static bool fail(QString *error, const QSqlError &sqlError)
    {
        if (error)
            *error = sqlError.text();
        return false;
    }

    static bool exec(QSqlQuery &query, const QString &sql, QString *error)
    {
        return query.exec(sql) || fail(error, query.lastError());
    }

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
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("N'") + doubled + QLatin1Char('\'');
}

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

QString quotedName(const QString &name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString quotedNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << quotedName(name);
    return quoted.join(QStringLiteral(", "));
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
    QStringList columns{QStringLiteral("\"ID\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")};
    for (const Column &column : table.columns)
        columns << quotedName(QString::fromLatin1(column.name)) + QLatin1Char(' ') + postgresType(column);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quotedName(QString::fromLatin1(table.name)), columns.join(QStringLiteral(", ")));
}

QStringList postgresIndexes(const Table &table)
{
    QStringList statements;
    for (const Index &index : table.indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(quotedName(QString::fromLatin1(index.name)),
                               quotedName(QString::fromLatin1(table.name)), quotedNames(index.columns));
    return statements;
}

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
    QStringList marks;
    for (qsizetype i = 0; i < rows.columns.size(); ++i)
        marks << QStringLiteral("?");
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quotedName(QString::fromLatin1(rows.table)), quotedNames(rows.columns),
                                marks.join(QStringLiteral(", ")))))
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
    *ok = query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(table)) && query.next();
    return *ok ? query.value(0).toLongLong() : -1;
}

// Copies one table's rows, IDs included, the columns the schema names and the source has.
bool copyTable(const QSqlDatabase &source, QSqlDatabase &target, const Table &table, QString *error)
{
    const QString name = QString::fromLatin1(table.name);
    const QSqlRecord sourceColumns =
        source.record(source.driver()->escapeIdentifier(name, QSqlDriver::TableName));
    QStringList columns{QStringLiteral("ID")};
    for (const Column &column : table.columns)
        if (sourceColumns.indexOf(QString::fromLatin1(column.name)) >= 0)
            columns << QString::fromLatin1(column.name);
    QSqlQuery read(source);
    read.setForwardOnly(true);
    if (!read.exec(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY \"ID\"").arg(quotedNames(columns), quotedName(name))))
        return failWith(error, QStringLiteral("%1 okunamadı: %2").arg(name, read.lastError().text()));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery write(target);
    if (!write.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quotedName(name), quotedNames(columns), marks.join(QStringLiteral(", ")))))
        return failWith(error, QStringLiteral("%1 yazılamadı: %2").arg(name, write.lastError().text()));
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec())
            return failWith(error, QStringLiteral("%1 yazılamadı: %2").arg(name, write.lastError().text()));
    }
    if (read.lastError().isValid())
        return failWith(error, QStringLiteral("%1 okunamadı: %2").arg(name, read.lastError().text()));
    if (isPostgres(target)) {
        // The IDs came along: the next new row must be numbered after them.
        QSqlQuery sequence(target);
        const QString statement =
            QStringLiteral(
                "SELECT setval(pg_get_serial_sequence(%1, 'ID'), COALESCE(MAX(\"ID\"), 0) + 1, false) "
                "FROM %2")
                .arg(QLatin1Char('\'') + quotedName(name) + QLatin1Char('\''), quotedName(name));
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
    for (const Table &table : schema())
        statements << postgresTable(table) << postgresIndexes(table);
    return statements;
}

bool createOnPostgres(QSqlDatabase &db, const QList<TableRows> &rows, QString *error)
{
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
    if (const QStringList missing = missingParts(source); !missing.isEmpty())
        return failWith(error, QStringLiteral("Kaynak veritabanı eksik: ") + missing.join(QLatin1Char(' ')));
    const QStringList present = presentTables(target);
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
    return QLatin1String(korva::ServiceHost) + QLatin1String(korva::LivePath) + QStringLiteral("?wsdl");
}

bool createDatabase(const QString &file, const QList<TableRows> &rows, QString *error)
{
    if (QFileInfo::exists(file)) {
        if (error)
            *error = QStringLiteral("%1 zaten var; var olan bir dosyanın üzerine yazılmaz.").arg(file);
        return false;
    }
    bool ok = false;
    {
        Creation creation(file);
        ok = creation.run(rows, error);
    }
    if (!ok)
        QFile::remove(file); // no half-made database is left behind
    return ok;
}

QString sqlServerScript(const QList<TableRows> &rows)
{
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

QStringList missingParts(const QSqlDatabase &db)
{
    const QStringList present = db.tables();
    QStringList missing;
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

} // namespace KorvaDb
