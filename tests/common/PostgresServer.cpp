/*
 * Runs a throw-away PostgreSQL cluster for tests. The constructor checks the server tools and the
 * QPSQL driver, makes a temporary folder holding a password file, runs initdb, and starts the
 * server with pg_ctl on a free local port, making up to three tries. When the folder belongs to
 * root, the folder is handed to the postgres account and every tool runs through runuser. exec,
 * createDatabase and createKorvaDatabase each open a short-lived superuser connection of a unique
 * name. Failures leave their text in m_error. The destructor stops a running server with an
 * immediate shutdown.
 */
#include "PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QUuid>

namespace {

// A port nobody listens on now; the server may still lose it to another process before it
// binds, so a failed start is tried again on another one.
int freePort()
{
    // Listening on port 0 lets the system choose a port; the probe closes when it goes out of
    // scope, freeing the port for the server.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // 0 means no port could be had; start() reports that.
    return probe.serverPort();
}

// One connection of its own per call, so the program's "DB" is never touched.
class AdminConnection {
public:
    // A UUID in the name lets several admin connections exist at once without clashing.
    AdminConnection(int port, const QString &database)
        : m_name(QStringLiteral("postgres-server-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setDatabaseName(database);
        db.setUserName(PostgresServer::SuperUser);
        db.setPassword(PostgresServer::SuperPassword);
    }
    ~AdminConnection()
    {
        // database(name, false) fetches the connection without opening it just to close it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    AdminConnection(const AdminConnection &) = delete;
    AdminConnection &operator=(const AdminConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

} // namespace

QString PostgresServer::binDir()
{
    // KORVA_PG_BINDIR overrides the default folder of the version 15 server tools.
    const QString overridden = qEnvironmentVariable("KORVA_PG_BINDIR");
    return overridden.isEmpty() ? QStringLiteral("/usr/lib/postgresql/15/bin") : overridden;
}

// Under /tmp, not TMPDIR: the postgres account must reach the folder, and the socket's path
// must stay short (about a hundred bytes at most).
PostgresServer::PostgresServer() : m_dir(QStringLiteral("/tmp/korva-pg-XXXXXX"))
{
    // Every one of the three tools must be executable before anything is created.
    for (const char *tool : {"initdb", "pg_ctl", "postgres"}) {
        const QString path = binDir() + QLatin1Char('/') + QLatin1String(tool);
        if (!QFileInfo(path).isExecutable()) {
            m_error = QStringLiteral("PostgreSQL server program missing: %1 (scripts/install-deps installs "
                                     "postgresql-15)")
                          .arg(path);
            return;
        }
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_error = QStringLiteral("Qt's PostgreSQL driver QPSQL is missing (scripts/install-deps installs "
                                 "libqt6sql6-psql)");
        return;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    // PostgreSQL refuses to run as root; the account Debian's package made runs it then.
    m_asPostgres = QFileInfo(m_dir.path()).ownerId() == 0;
    {
        QFile passwordFile(m_dir.filePath(QStringLiteral("pw")));
        // The file sits in its own block so it is closed and written out before initdb reads it
        // through --pwfile.
        if (!passwordFile.open(QIODevice::WriteOnly) ||
            passwordFile.write(SuperPassword.toUtf8() + '\n') < 0) {
            m_error = QStringLiteral("cannot write ") + passwordFile.fileName();
            return;
        }
    }
    if (m_asPostgres) {
        // chown -R with "postgres:" also sets the account's login group, so the server can write
        // its data folder.
        QProcess chown;
        chown.start(QStringLiteral("chown"),
                    {QStringLiteral("-R"), QStringLiteral("postgres:"), m_dir.path()});
        if (!chown.waitForFinished(10000) || chown.exitCode() != 0) {
            m_error = QStringLiteral("cannot hand %1 to the postgres account: %2")
                          .arg(m_dir.path(), QString::fromLocal8Bit(chown.readAllStandardError()));
            return;
        }
    }
    // Local socket logins are trusted (the folder is ours alone); TCP logins give a password,
    // so that a wrong one is refused as on an office's server.
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                  SuperUser, QStringLiteral("--pwfile=") + m_dir.filePath(QStringLiteral("pw")),
                  QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--auth-local=trust"),
                  QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
                  QStringLiteral("--no-sync")},
                 120000))
        return;
    // Each try takes a fresh port, since another process may bind the chosen one before the server
    // does.
    for (int attempt = 0; attempt < 3 && !m_running; ++attempt)
        m_running = start();
}

PostgresServer::~PostgresServer()
{
    // Only a started server is stopped; immediate mode with -w ends it without a checkpoint and
    // waits until it is down.
    if (m_running)
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                 QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PostgresServer::start()
{
    m_port = freePort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    // -k puts the Unix socket in the temporary folder; with port 54321 the options begin "-p 54321
    // -k /tmp/korva-pg-…". fsync and the other settings are off for speed, since the data is
    // thrown away.
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                           "-c synchronous_commit=off -c full_page_writes=off")
                                .arg(m_port)
                                .arg(m_dir.path());
    return runTool(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                    m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-t"),
                    QStringLiteral("60"), QStringLiteral("-o"), options, QStringLiteral("start")},
                   90000);
}

bool PostgresServer::runTool(const QString &tool, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    // With merged channels, readAll below holds both stdout and stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_dir.path());
    const QString program = binDir() + QLatin1Char('/') + tool;
    // Runs as "runuser -u postgres -- <tool> <arguments>" when the folder was handed to the
    // postgres account.
    if (m_asPostgres)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                             QStringLiteral("--"), program} +
                                                     arguments);
    else
        process.start(program, arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    QString log;
    QFile serverLog(m_dir.filePath(QStringLiteral("server.log")));
    // The last 2000 bytes of server.log are added, so a failed start also shows the server's own
    // messages.
    if (serverLog.open(QIODevice::ReadOnly))
        log = QString::fromUtf8(serverLog.readAll().right(2000));
    m_error = QStringLiteral("%1 failed (%2): %3\n%4")
                  .arg(tool, finished ? QString::number(process.exitCode()) : QStringLiteral("timed out"),
                       QString::fromLocal8Bit(process.readAll()), log);
    // A tool that timed out is killed so it does not outlive the call.
    if (!finished)
        process.kill();
    return false;
}

QString PostgresServer::server() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

ConnectionSettings PostgresServer::settings(const QString &database, const QString &user,
                                            const QString &password) const
{
    return {PostgresKind, server(), user, password, database};
}

bool PostgresServer::exec(const QString &database, const QStringList &statements)
{
    // Declared before db and query, so those are destroyed first and the connection is removed
    // with nothing still holding it.
    const AdminConnection connection(m_port, database);
    QSqlDatabase db = connection.db();
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    // Statements run one by one with no transaction; the first failure stops the rest and leaves
    // the earlier ones done.
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            m_error = statement + QStringLiteral(": ") + query.lastError().text();
            return false;
        }
    }
    return true;
}

bool PostgresServer::createDatabase(const QString &database)
{
    // Runs on the "postgres" database, because the new one does not exist yet.
    return exec(QStringLiteral("postgres"),
                {QStringLiteral("CREATE DATABASE %1").arg(Database::identifier(database))});
}

bool PostgresServer::createKorvaDatabase(const QString &database, const QList<KorvaDb::TableRows> &rows)
{
    if (!createDatabase(database))
        return false;
    const AdminConnection connection(m_port, database);
    QSqlDatabase db = connection.db();
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    // The tables are made on a connection to the new database, and any failure text lands in
    // m_error.
    return KorvaDb::createOnPostgres(db, rows, &m_error);
}
