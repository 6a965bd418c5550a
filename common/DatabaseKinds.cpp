#include "DatabaseKinds.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

namespace DatabaseKinds {

namespace {

const QString OdbcDriver = QStringLiteral("QODBC");
const QString SqliteDriver = QStringLiteral("QSQLITE");
const QString PostgresDriver = QStringLiteral("QPSQL");

#ifdef Q_OS_WIN
const QString SqlServerOdbcDriver = QStringLiteral("SQL Server");
#else
const QString SqlServerOdbcDriver = QStringLiteral("FreeTDS");
#endif
const QString AccessOdbcDriver = QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)");

// Closed ports and unknown hosts must not keep the window blocked for long.
const QString OdbcOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10;SQL_ATTR_CONNECTION_TIMEOUT=10");

// A value inside an ODBC connection string: braced when it holds a character that would end or
// open an attribute, with a closing brace doubled, so a password cannot add attributes.
QString odbcValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
        !value.contains(QLatin1Char('}')) && !value.contains(QLatin1Char('=')) && value.trimmed() == value)
        return value;
    QString braced = value;
    braced.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}

// Gives db the wanted driver; the connection is replaced under the same name when it has
// another one, since a QSqlDatabase keeps its driver for life.
void useDriver(QSqlDatabase &db, const QString &driver)
{
    if (db.isValid() && db.driverName() == driver) {
        db.close();
        return;
    }
    const QString name = db.connectionName().isEmpty() ? ConnectionName : db.connectionName();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    db = QSqlDatabase::addDatabase(driver, name);
}

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

// SQL Server over ODBC (FreeTDS's driver, registered as "FreeTDS", on Linux; the system's "SQL
// Server" driver on Windows). Server as the user types it: "host", "host,port" or
// "host\instance".
bool prepareSqlServer(QSqlDatabase &db, const ConnectionSettings &settings, QString *)
{
    QString server = settings.server.trimmed();
    QString port;
#ifndef Q_OS_WIN
    // FreeTDS wants the port apart; "host\instance" is resolved by the driver itself.
    if (const int comma = server.indexOf(QLatin1Char(',')); comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    } else if (!server.contains(QLatin1Char('\\')) && !server.isEmpty()) {
        port = QStringLiteral("1433");
    }
#endif
    QStringList parts{QStringLiteral("DRIVER={%1}").arg(SqlServerOdbcDriver),
                      QStringLiteral("SERVER=") + odbcValue(server)};
    if (!port.isEmpty())
        parts << QStringLiteral("PORT=") + odbcValue(port);
    parts << QStringLiteral("DATABASE=") + odbcValue(settings.data)
          << QStringLiteral("UID=") + odbcValue(settings.user)
          << QStringLiteral("PWD=") + odbcValue(settings.password);
#ifndef Q_OS_WIN
    parts << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");
#endif
    useDriver(db, OdbcDriver);
    db.setDatabaseName(parts.join(QLatin1Char(';')));
    db.setUserName(QString());
    db.setPassword(QString());
    db.setConnectOptions(OdbcOptions);
    return true;
}

// PostgreSQL through QPSQL. Server as the user types it: "host" or "host:port" (an IPv6
// address in brackets, "[::1]:5432"); the port is 5432 when left out.
bool preparePostgres(QSqlDatabase &db, const ConnectionSettings &settings, QString *errorText)
{
    QString host = settings.server.trimmed();
    QString port;
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close > 0) {
            const QString rest = host.mid(close + 1);
            if (rest.startsWith(QLatin1Char(':')))
                port = rest.mid(1).trimmed();
            host = host.mid(1, close - 1);
        }
    } else if (host.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = host.indexOf(QLatin1Char(':'));
        port = host.mid(colon + 1).trimmed();
        host = host.left(colon).trimmed();
    }
    bool ok = true;
    const int number = port.isEmpty() ? 5432 : port.toInt(&ok);
    if (!ok || number < 1 || number > 65535) {
        db.close();
        return fail(errorText, QStringLiteral("Sunucu Adı \"sunucu:port\" biçiminde olmalı; port 1 ile 65535 "
                                              "arasında bir sayıdır: %1")
                                   .arg(settings.server));
    }
    const QString ssl = settings.ssl.trimmed().isEmpty() ? QStringLiteral("prefer") : settings.ssl.trimmed();
    if (ssl != QLatin1String("prefer") && ssl != QLatin1String("require")) {
        db.close();
        return fail(errorText, QStringLiteral("SSL ayarı \"prefer\" ya da \"require\" olmalı: %1").arg(ssl));
    }
    useDriver(db, PostgresDriver);
    db.setHostName(host.isEmpty() ? QStringLiteral("localhost") : host);
    db.setPort(number);
    db.setDatabaseName(settings.data);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    // A closed port or an unknown host must not keep the window blocked for long; the values
    // are our own, never the user's text, so nothing typed can add an option.
    db.setConnectOptions(QStringLiteral("connect_timeout=10;sslmode=") + ssl);
    return true;
}

// A SQLite file opens through QSQLITE, never creating a missing file.
bool prepareSqliteFile(QSqlDatabase &db, const ConnectionSettings &settings, QString *)
{
    useDriver(db, SqliteDriver);
    // mode=rw: SQLite would otherwise create a file that vanished since the check.
    db.setDatabaseName(
        QUrl::fromLocalFile(QFileInfo(settings.data).absoluteFilePath()).toString(QUrl::FullyEncoded) +
        QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    return true;
}

// A Jet/ACE file opens through the Access ODBC driver where the system has one (Windows) and
// fails with a plain Turkish text elsewhere.
bool prepareAccessFile(QSqlDatabase &db, const ConnectionSettings &settings, QString *errorText)
{
    const QString shown = QDir::toNativeSeparators(settings.data);
#ifdef Q_OS_WIN
    useDriver(db, OdbcDriver);
    db.setDatabaseName(QStringLiteral("DRIVER={%1};DBQ=%2").arg(AccessOdbcDriver, odbcValue(shown)));
    db.setConnectOptions(OdbcOptions);
    Q_UNUSED(errorText);
    return true;
#else
    db.close();
    return fail(errorText, QStringLiteral("Access (Jet/ACE) veritabanı dosyaları bu sistemde "
                                          "açılamıyor: sistemde Access veritabanı sürücüsü yok. "
                                          "Dosya: %1")
                               .arg(shown));
#endif
}

bool isSqliteFile(const QByteArray &head)
{
    return head.startsWith(QByteArrayLiteral("SQLite format 3\0"));
}

bool isJetFile(const QByteArray &head)
{
    const QByteArray signature = head.mid(4, 15);
    return signature == "Standard Jet DB" || signature == "Standard ACE DB";
}

// One row per kind; a new kind is one more row here (and, for a server kind, its prepare
// function above).
const QList<Kind> &table()
{
    static const QList<Kind> kinds{
        {QStringLiteral("sqlite"), AccessKind, SqliteDriver, true, isSqliteFile, prepareSqliteFile,
         Database::errorText, true, Create | Use | Check},
        {QStringLiteral("sqlserver"), SqlServerKind, OdbcDriver, false, nullptr, prepareSqlServer,
         Database::errorText, false, NoTool},
        {QStringLiteral("access"), AccessKind, OdbcDriver, true, isJetFile, prepareAccessFile,
         Database::errorText, false, NoTool},
        {QStringLiteral("postgres"), PostgresKind, PostgresDriver, false, nullptr, preparePostgres,
         Database::postgresErrorText, false, Create | Use | Check, true},
    };
    return kinds;
}

} // namespace

const QList<Kind> &all()
{
    return table();
}

QStringList storedNames()
{
    QStringList names;
    for (const Kind &kind : table())
        if (!names.contains(kind.storedName))
            names << kind.storedName;
    return names;
}

const Kind *byStoredName(const QString &name)
{
    for (const Kind &kind : table())
        if (kind.storedName == name)
            return &kind;
    return nullptr;
}

const Kind *forSettings(const ConnectionSettings &settings, QString *errorText)
{
    const Kind *named = byStoredName(settings.kind);
    if (!named || !named->isFile)
        return named;
    const QString path = settings.data;
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        fail(errorText, QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(shown));
        return nullptr;
    }
    QFile file(path);
    if (info.isFile() && !file.open(QIODevice::ReadOnly)) {
        fail(errorText, QStringLiteral("Veritabanı dosyası okunamadı: %1").arg(shown));
        return nullptr;
    }
    const QByteArray head = info.isFile() ? file.read(32) : QByteArray();
    for (const Kind &kind : table())
        if (kind.isFile && kind.storedName == named->storedName && kind.fileSignature(head))
            return &kind;
    fail(errorText, QStringLiteral("Dosya tanınan bir veritabanı değil (SQLite ya da Access "
                                   "dosyası bekleniyor): %1")
                        .arg(shown));
    return nullptr;
}

const Kind &forTool(Tool tool)
{
    for (const Kind &kind : table())
        if (kind.can(tool))
            return kind;
    return table().front();
}

} // namespace DatabaseKinds
