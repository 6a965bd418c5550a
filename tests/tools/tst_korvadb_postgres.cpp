// korva-db on a PostgreSQL server of the test's own: create on a postgresql:// address (the
// login password from PGPASSWORD, never from the command line), check, use, and copy of an
// office's SQLite file to the server and back, refused when the target holds data.

#include "Database.h"
#include "KorvaDbRun.h"
#include "PostgresServer.h"
#include "SettingsStore.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The settings store of korva-db use, the test's own folder (the same one the test reads).
QString &configFolder()
{
    // Function-local static, so the helper outside the class and initTestCase share one value.
    // initTestCase must assign it before the first korva-db run, or the child gets no settings
    // folder of the test's own.
    static QString folder;
    return folder;
}

// With the login password in PGPASSWORD (none for a null password) and korva-db use's settings
// in the test's folder.
KorvaDbRun runKorvaDb(const QStringList &arguments, const QString &password)
{
    // Starts from the test's own environment so the child keeps everything else it inherits. Only
    // the settings folder and PGPASSWORD are changed below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points korva-db's settings at the folder that initTestCase also gives
    // SettingsStore::setLocation. That is how useStoresTheServerLogin can read back, in this
    // process, what korva-db use wrote in its own.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    // A null QString removes any PGPASSWORD inherited from the caller's shell, so the no-password
    // case really runs without one. A non-null value, even a wrong one, is set as given.
    if (password.isNull())
        environment.remove(QStringLiteral("PGPASSWORD"));
    else
        environment.insert(QStringLiteral("PGPASSWORD"), password);
    // Hands over to the overload that takes a ready environment; its result carries the exit code
    // and the captured out and err text the tests check.
    return runKorvaDb(arguments, environment);
}

} // namespace

// The private slots run in declaration order against one PostgreSQL server started in
// initTestCase. Each test works on a database name of its own, so no test depends on another's
// rows.
class TestKorvaDbPostgres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void createMakesTheDatabaseAndItsTables();
    void thePasswordNeverComesFromTheCommandLine();
    void useStoresTheServerLogin();
    void copyMovesAnOfficeToTheServerAndBack();

private:
    QString url(const QString &database) const
    {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3")
            .arg(PostgresServer::SuperUser)
            .arg(m_server->port())
            .arg(database);
    }
    // Opens a fresh connection from the server's settings for the named database and counts the
    // table's rows. It returns -1 if opening, the query or the fetch fails, so a QCOMPARE against
    // a real count fails instead of aborting the helper.
    qint64 count(const QString &database, const QString &table)
    {
        QSqlDatabase db = Database::connection();
        QString error;
        if (!Database::openDatabase(db, m_server->settings(database), &error))
            return -1;
        QSqlQuery query(db);
        // The table name goes through Database::identifier rather than being pasted in raw,
        // matching how the program names its upper-case tables.
        const qint64 rows =
            query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Database::identifier(table)) && query.next()
                ? query.value(0).toLongLong()
                : -1;
        // Releases the query before closing so that no statement is still tied to the connection
        // when it closes. The same order is kept at each close in these tests.
        query = QSqlQuery();
        db.close();
        return rows;
    }

    // Owned for the whole class run. url, count and every test read its port, its settings or its
    // superuser login.
    std::unique_ptr<PostgresServer> m_server;
    // Holds the settings folder and the SQLite file copied back from the server. QTemporaryDir
    // removes it with the test object.
    QTemporaryDir m_dir;
};

void TestKorvaDbPostgres::initTestCase()
{
    // Without a valid server every later test would fail, so initTestCase stops here with the
    // server's own error text.
    m_server = std::make_unique<PostgresServer>();
    QVERIFY2(m_server->isValid(), qPrintable(m_server->errorText()));
    QVERIFY(m_dir.isValid());
    // Sets the shared folder before SettingsStore::setLocation, so the test process and every
    // korva-db child agree on one config folder inside m_dir.
    configFolder() = m_dir.filePath(QStringLiteral("config"));
    SettingsStore::setLocation(configFolder());
}

void TestKorvaDbPostgres::createMakesTheDatabaseAndItsTables()
{
    // The database does not exist yet: the superuser may create it.
    const KorvaDbRun created =
        runKorvaDb({QStringLiteral("create"), url(QStringLiteral("yeni_ofis")),
                    QStringLiteral("--admin-password"), QStringLiteral("Yonetici.123")},
                   PostgresServer::SuperPassword);
    // On failure the child's stderr is printed, which is where korva-db reports why create failed.
    QVERIFY2(created.exitCode == 0, qPrintable(created.err));
    // Right after create, the user table holds one row, the district list is filled and the record
    // table is still empty.
    QCOMPARE(count(QStringLiteral("yeni_ofis"), QStringLiteral("KULLANICILAR")), 1);
    QCOMPARE(count(QStringLiteral("yeni_ofis"), QStringLiteral("ILCE_LISTESI")), 973);
    QCOMPARE(count(QStringLiteral("yeni_ofis"), QStringLiteral("BILDIRIM_KAYDI")), 0);

    // check runs on the freshly made database. Both streams are printed on failure, since check
    // may report on either.
    const KorvaDbRun checked = runKorvaDb({QStringLiteral("check"), url(QStringLiteral("yeni_ofis"))},
                                          PostgresServer::SuperPassword);
    QVERIFY2(checked.exitCode == 0, qPrintable(checked.out + checked.err));

    // A second create never writes over the tables.
    const KorvaDbRun again =
        runKorvaDb({QStringLiteral("create"), url(QStringLiteral("yeni_ofis")), QStringLiteral("--demo")},
                   PostgresServer::SuperPassword);
    // The refused second create must exit with 1 and the expected error text. The unchanged user
    // count below shows that --demo added nothing.
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(QStringLiteral("zaten var")), qPrintable(again.err));
    QCOMPARE(count(QStringLiteral("yeni_ofis"), QStringLiteral("KULLANICILAR")), 1);
}

void TestKorvaDbPostgres::thePasswordNeverComesFromTheCommandLine()
{
    // The password rides inside the address itself while PGPASSWORD is removed, so the refusal can
    // only come from the address. The error must point at PGPASSWORD instead.
    const QString withPassword = QStringLiteral("postgresql://%1:%2@127.0.0.1:%3/baska")
                                     .arg(PostgresServer::SuperUser, PostgresServer::SuperPassword)
                                     .arg(m_server->port());
    const KorvaDbRun refused =
        runKorvaDb({QStringLiteral("create"), withPassword, QStringLiteral("--demo")}, QString());
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("PGPASSWORD")), qPrintable(refused.err));

    // Without PGPASSWORD and without a terminal there is nothing to log in with.
    const KorvaDbRun noPassword = runKorvaDb(
        {QStringLiteral("create"), url(QStringLiteral("baska")), QStringLiteral("--demo")}, QString());
    QCOMPARE(noPassword.exitCode, 1);
    QVERIFY2(noPassword.err.contains(QStringLiteral("PostgreSQL şifresi gerekiyor")),
             qPrintable(noPassword.err));

    // A wrong password is passed on to the server. The test expects exit 1 and a message saying
    // the password was rejected, not a generic failure.
    const KorvaDbRun wrong =
        runKorvaDb({QStringLiteral("create"), url(QStringLiteral("baska")), QStringLiteral("--demo")},
                   QStringLiteral("yanlış"));
    QCOMPARE(wrong.exitCode, 1);
    QVERIFY2(wrong.err.contains(QStringLiteral("şifreyi kabul etmedi")), qPrintable(wrong.err));
}

void TestKorvaDbPostgres::useStoresTheServerLogin()
{
    // Unlike createDatabase further down, this database is expected to hold the program's tables,
    // which use requires before it stores anything.
    QVERIFY2(m_server->createKorvaDatabase(QStringLiteral("kullan"), {}), qPrintable(m_server->errorText()));
    // The query part ?sslmode=prefer must come back as the stored ssl value. Server, database and
    // user must come back from the address.
    const KorvaDbRun used =
        runKorvaDb({QStringLiteral("use"), url(QStringLiteral("kullan")) + QStringLiteral("?sslmode=prefer")},
                   PostgresServer::SuperPassword);
    QVERIFY2(used.exitCode == 0, qPrintable(used.err));
    // Read in this process through SettingsStore, which finds what the child wrote because both
    // use configFolder().
    const ConnectionSettings stored = SettingsStore::connectionSettings();
    QCOMPARE(stored.kind, PostgresKind);
    QCOMPARE(stored.server, m_server->server());
    QCOMPARE(stored.data, QStringLiteral("kullan"));
    QCOMPARE(stored.user, PostgresServer::SuperUser);
    QCOMPARE(stored.ssl, QStringLiteral("prefer"));

    // A database without the program's tables is not stored.
    QVERIFY2(m_server->createDatabase(QStringLiteral("bos")), qPrintable(m_server->errorText()));
    const KorvaDbRun refused =
        runKorvaDb({QStringLiteral("use"), url(QStringLiteral("bos"))}, PostgresServer::SuperPassword);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("tablosu yok")), qPrintable(refused.err));
    QCOMPARE(SettingsStore::connectionSettings().data, QStringLiteral("kullan"));
}

void TestKorvaDbPostgres::copyMovesAnOfficeToTheServerAndBack()
{
    // A demo office in a SQLite file whose settings are left empty; it is the copy source.
    TestDatabase office(TestDatabase::Content::Demo, TestDatabase::Settings::LeaveEmpty);
    QVERIFY2(office.isValid(), qPrintable(office.errorText()));
    // One record row is added so the copy of BILDIRIM_KAYDI can be checked as exactly 1 on the
    // server.
    office.exec(
        QStringLiteral("INSERT INTO \"BILDIRIM_KAYDI\" (\"DURUM\", \"FIRMA_SEFER_NO\") VALUES ('GÖNDERİLDİ', "
                       "'S-1')"));
    // The firm count is taken before the copy. Both korva-db's report line and the server-side
    // count must equal it.
    const int firms = office.count(QStringLiteral("FIRMALAR"));
    // Closes this process's connection under ConnectionName before korva-db opens the same SQLite
    // file from another process.
    QSqlDatabase::database(ConnectionName, false).close();

    const KorvaDbRun there =
        runKorvaDb({QStringLiteral("copy"), office.path(), url(QStringLiteral("tasinan"))},
                   PostgresServer::SuperPassword);
    QVERIFY2(there.exitCode == 0, qPrintable(there.err));
    // korva-db prints one line per table, with the rows copied and the rows found in the target.
    // The test expects both numbers to equal firms.
    QVERIFY2(
        there.out.contains(QStringLiteral("FIRMALAR: %1 satır kopyalandı, hedefte %1 satır.").arg(firms)),
        qPrintable(there.out));
    QCOMPARE(count(QStringLiteral("tasinan"), QStringLiteral("FIRMALAR")), firms);
    QCOMPARE(count(QStringLiteral("tasinan"), QStringLiteral("BILDIRIM_KAYDI")), 1);

    // The IDs came along, and a new row on the server is numbered after them.
    {
        QSqlDatabase db = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(db, m_server->settings(QStringLiteral("tasinan")), &error),
                 qPrintable(error));
        QSqlQuery query(db);
        QVERIFY(query.exec(
            QStringLiteral("INSERT INTO \"FIRMALAR\" (\"FIRMA_UNVANI\") VALUES ('Yeni') RETURNING \"ID\"")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toLongLong(), firms + 1);
        query = QSqlQuery();
        db.close();
    }

    // Refused onto a target holding data, which stays as it was.
    const KorvaDbRun again =
        runKorvaDb({QStringLiteral("copy"), office.path(), url(QStringLiteral("tasinan"))},
                   PostgresServer::SuperPassword);
    // The target now holds data, so the second copy is refused. FIRMALAR stays at firms + 1,
    // counting the row added on the server, which shows nothing was overwritten or appended.
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(QStringLiteral("Hedef veritabanında veri var")), qPrintable(again.err));
    QCOMPARE(count(QStringLiteral("tasinan"), QStringLiteral("FIRMALAR")), firms + 1);

    // And back to a new SQLite file.
    const QString back = m_dir.filePath(QStringLiteral("geri.db"));
    const KorvaDbRun home = runKorvaDb({QStringLiteral("copy"), url(QStringLiteral("tasinan")), back},
                                       PostgresServer::SuperPassword);
    QVERIFY2(home.exitCode == 0, qPrintable(home.err));
    QSqlDatabase db = Database::connection();
    QString error;
    // Settings of kind AccessKind with only the file path filled open the copied-back file
    // directly.
    QVERIFY2(Database::openDatabase(db, {AccessKind, {}, {}, {}, back}, &error), qPrintable(error));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM \"FIRMALAR\"")) && query.next());
    // firms + 1 shows that the row inserted on the server made the trip back as well.
    QCOMPARE(query.value(0).toInt(), firms + 1);
    query = QSqlQuery();
    db.close();
}

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication, enough for QProcess and the SQL drivers.
QTEST_GUILESS_MAIN(TestKorvaDbPostgres)
#include "tst_korvadb_postgres.moc"
