#pragma once
// A private PostgreSQL server of a test's own: initdb into a temporary folder, started with
// pg_ctl on a free port of 127.0.0.1 (its socket in the same folder), stopped and removed when
// the object goes, also when the test failed. Run as root (as CI runs), the server runs as the
// `postgres` system account, which may not run as root; the folder is handed to that account.
//
//     PostgresServer server;
//     QVERIFY2(server.isValid(), qPrintable(server.errorText()));
//     QVERIFY2(server.createDatabase("ofis"), qPrintable(server.errorText()));
//     ConnectionSettings settings = server.settings("ofis");   // the superuser's login
//
// The binaries are those of PostgreSQL 15 under /usr/lib/postgresql/15/bin (KORVA_PG_BINDIR
// overrides); a missing one is a failure with its path, never a skipped test.

#include "Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "KorvaDb.h"

class PostgresServer {
public:
    // The login the server is made with: a superuser whose password TCP logins must give.
    static inline const QString SuperUser = QStringLiteral("korva");
    static inline const QString SuperPassword = QStringLiteral("Korva.Deneme.15");

    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    bool isValid() const { return m_running; }
    QString errorText() const { return m_error; }
    int port() const { return m_port; }
    // "127.0.0.1:port", as "Sunucu Adı" holds it.
    QString server() const;

    // The program's connection settings for database on this server, as the superuser unless
    // another login is given.
    ConnectionSettings settings(const QString &database, const QString &user = SuperUser,
                                const QString &password = SuperPassword) const;

    // An empty database of that name; false with errorText() on failure.
    bool createDatabase(const QString &database);
    // A database with the program's schema and rows (as korva-db create makes it).
    bool createKorvaDatabase(const QString &database, const QList<KorvaDb::TableRows> &rows);
    // Runs statements as the superuser on database; false with errorText() on the first failure.
    bool exec(const QString &database, const QStringList &statements);

    // The server's bin folder.
    static QString binDir();

private:
    bool runTool(const QString &tool, const QStringList &arguments, int timeoutMs = 60000);
    bool start();

    QTemporaryDir m_dir;
    QString m_error;
    int m_port = 0;
    bool m_running = false;
    bool m_asPostgres = false;
};
