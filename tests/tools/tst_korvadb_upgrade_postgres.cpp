// korva-db upgrade and prune on a postgresql:// address, against a PostgreSQL server of the test's
// own: the record's tables, columns and indexes added to an office's database made before the
// record, every row kept; a database that is not the program's refused; old exchanges emptied.

#include "Database.h"
#include "KorvaDb.h"
#include "KorvaDbRun.h"
#include "OfficeData.h"
#include "PostgresServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// With the server's superuser password in PGPASSWORD.
KorvaDbRun runAsSuperuser(const QStringList &arguments)
{
    // Every run in this file logs in as the superuser, so PGPASSWORD is always set and never
    // removed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), PostgresServer::SuperPassword);
    return runKorvaDb(arguments, environment);
}

} // namespace

// Each test builds its own database on one shared server. It breaks the database on purpose, runs
// korva-db as a separate process, and checks the result through a fresh connection.
class TestKorvaDbUpgradePostgres : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PostgresServer> m_server;
    // Incremented once per data row of the upgrade test, giving ofis_1, ofis_2 and so on. Rows
    // therefore never share a database on the server.
    int m_databases = 0;

    // Puts the superuser's name in the address but no password, which comes from PGPASSWORD in
    // runAsSuperuser.
    QString url(const QString &database) const
    {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3")
            .arg(PostgresServer::SuperUser)
            .arg(m_server->port())
            .arg(database);
    }

    // Every table's rows, by table, on an open connection.
    static QMap<QString, qint64> counts(const QSqlDatabase &db)
    {
        // A table whose COUNT query fails is left out of the map. A later value() on that name
        // then reads as 0.
        QMap<QString, qint64> all;
        for (const QString &table : db.tables()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Database::identifier(table)) &&
                query.next())
                all.insert(table, query.value(0).toLongLong());
        }
        return all;
    }

    // Lists index names in the connection's current schema only. If the query fails the list is
    // empty, so the contains checks that use it fail.
    static QStringList indexes(const QSqlDatabase &db)
    {
        QStringList names;
        QSqlQuery query(db);
        if (query.exec(
                QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")))
            while (query.next())
                names << query.value(0).toString();
        return names;
    }

    // Walks the program's declared schema and keeps the indexes of tables KorvaDb::isRecordTable
    // accepts, in schema order. value(0) elsewhere is the first of them.
    static QStringList recordIndexes()
    {
        QStringList names;
        for (const KorvaDb::Table &table : KorvaDb::schema())
            if (KorvaDb::isRecordTable(QString::fromLatin1(table.name)))
                for (const KorvaDb::Index &index : table.indexes)
                    names << QString::fromLatin1(index.name);
        return names;
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<PostgresServer>();
        QVERIFY2(m_server->isValid(), qPrintable(m_server->errorText()));
    }
    // Destroys the server after the last test, so it does not outlive the test object.
    void cleanupTestCase() { m_server.reset(); }
    // Runs after every test function and data row. A QVERIFY that returns early would otherwise
    // leave the shared default connection open for the next one.
    void cleanup() { Database::connection().close(); }

    void upgradeAddsTheRecordAndKeepsEveryRow_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("added");
        // An office's database from before the record: neither of its tables.
        QTest::newRow("no record tables") << QStringList{QStringLiteral(R"(DROP TABLE "BILDIRIM_KAYDI_YUK")"),
                                                         QStringLiteral(R"(DROP TABLE "BILDIRIM_KAYDI")")}
                                          << QStringList{QStringLiteral("BILDIRIM_KAYDI tablosu"),
                                                         QStringLiteral("BILDIRIM_KAYDI_YUK tablosu")};
        // A record from an earlier version: a column and an index missing, its rows kept.
        QTest::newRow("a column and an index missing")
            << QStringList{QStringLiteral(R"(ALTER TABLE "BILDIRIM_KAYDI_YUK" DROP COLUMN "IPTAL_EDEN")"),
                           QStringLiteral(R"(DROP INDEX "%1")").arg(recordIndexes().value(0)),
                           QStringLiteral(
                               R"(INSERT INTO "BILDIRIM_KAYDI" ("BASLAMA_ZAMANI", "PLAKA1", "DURUM") )"
                               R"(VALUES ('2024-05-02T08:00:00.000', '34ABC123', 'GÖNDERİLDİ'))")}
            << QStringList{QStringLiteral("BILDIRIM_KAYDI_YUK.IPTAL_EDEN sütunu"),
                           QStringLiteral("%1 dizini").arg(recordIndexes().value(0))};
    }

    void upgradeAddsTheRecordAndKeepsEveryRow()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, added);
        // Guards the data rows, which use recordIndexes().value(0). An empty list would make them
        // drop an index with no name.
        QVERIFY(!recordIndexes().isEmpty());
        const QString name = QStringLiteral("ofis_%1").arg(++m_databases);
        // officeRows fills the new database as an office's would be, so the before-and-after
        // counts cover real rows and not only empty tables.
        QVERIFY2(m_server->createKorvaDatabase(name, KorvaDb::officeRows(QStringLiteral("Yonetici.2024"))),
                 qPrintable(m_server->errorText()));
        QVERIFY2(m_server->exec(name, removed), qPrintable(m_server->errorText()));

        QSqlDatabase db = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(db, m_server->settings(name), &error), qPrintable(error));
        // Proves that the removal statements really degraded the database before upgrade is asked
        // to repair it.
        QVERIFY(KorvaDb::lacksRecordParts(db));
        const QMap<QString, qint64> before = counts(db);
        // A filled district list makes "every row kept" a meaningful check rather than a
        // comparison of empty tables.
        QVERIFY(before.value(QStringLiteral("ILCE_LISTESI")) > 900);
        // Closed before the child process alters the schema, so this connection holds nothing open
        // during the upgrade.
        db.close();

        const KorvaDbRun run = runAsSuperuser({QStringLiteral("upgrade"), url(name)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        // Besides the general success word, each part from the data row must be named in the
        // output, so upgrade reports what it added.
        QVERIFY2(run.out.contains(QStringLiteral("güncellendi")), qPrintable(run.out));
        for (const QString &part : added)
            QVERIFY2(run.out.contains(part), qPrintable(run.out));
        // The password reached the child only through PGPASSWORD and must not appear in its error
        // output.
        QVERIFY(!run.err.contains(PostgresServer::SuperPassword));

        QVERIFY2(Database::openDatabase(db, m_server->settings(name), &error), qPrintable(error));
        QCOMPARE(KorvaDb::missingParts(db), QStringList());
        QVERIFY(!KorvaDb::lacksRecordParts(db));
        for (const QString &index : recordIndexes())
            QVERIFY2(indexes(db).contains(index), qPrintable(index));
        QMap<QString, qint64> after = counts(db);
        // Every table that existed before keeps its exact row count. Tables that upgrade creates
        // are not in before and are checked separately.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
        // Zero in both rows: in the first the table is new, and in the second it had a column
        // dropped but never held rows.
        QCOMPARE(after.value(KorvaDb::RecordLoadTable), 0);
        // The added parts take rows as the writer writes them.
        QSqlQuery insert(db);
        QVERIFY2(
            insert.exec(QStringLiteral(R"(INSERT INTO "BILDIRIM_KAYDI_YUK" ("BILDIRIM_KAYDI_ID", "SIRA", )"
                                       R"("IPTAL_EDEN") VALUES (1, 1, 'Sistem Yöneticisi'))")),
            qPrintable(insert.lastError().text()));
        db.close();

        // A second upgrade on the repaired database must succeed and report that there is nothing
        // to add.
        const KorvaDbRun again = runAsSuperuser({QStringLiteral("upgrade"), url(name)});
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.out.contains(QStringLiteral("eklenecek bir şey yok")), qPrintable(again.out));
    }

    void upgradeRefusesADatabaseThatIsNotTheProgramsOne()
    {
        QVERIFY2(m_server->createDatabase(QStringLiteral("baska")), qPrintable(m_server->errorText()));
        QVERIFY2(
            m_server->exec(QStringLiteral("baska"), {QStringLiteral("CREATE TABLE notlar (metin text)")}),
            qPrintable(m_server->errorText()));
        const KorvaDbRun run = runAsSuperuser({QStringLiteral("upgrade"), url(QStringLiteral("baska"))});
        QCOMPARE(run.exitCode, 1);
        // The error must name AYARLAR and state that nothing was changed.
        QVERIFY2(run.err.contains(QStringLiteral("AYARLAR")), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("değiştirilmedi")), qPrintable(run.err));

        QSqlDatabase db = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(db, m_server->settings(QStringLiteral("baska")), &error),
                 qPrintable(error));
        // The foreign database still holds only its own table, so upgrade created nothing in it.
        QCOMPARE(db.tables(), QStringList{QStringLiteral("notlar")});
    }

    void pruneEmptiesOldExchangesOnly()
    {
        const QString name = QStringLiteral("budama");
        QVERIFY2(m_server->createKorvaDatabase(name, {}), qPrintable(m_server->errorText()));
        // 13 months back lies beyond the 12-month threshold passed below, and 2 days back lies
        // inside it. The format is the text form the record's start times are written in.
        const QString old =
            QDateTime::currentDateTime().addMonths(-13).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        const QString recent =
            QDateTime::currentDateTime().addDays(-2).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        QVERIFY2(m_server->exec(
                     name, {QStringLiteral(R"(INSERT INTO "BILDIRIM_KAYDI" ("BASLAMA_ZAMANI", "DURUM", )"
                                           R"("ISTEK_XML", "YANIT_XML") VALUES ('%1', 'GÖNDERİLDİ', )"
                                           R"('<eski/>', '<eski-yanit/>'), ('%2', 'GÖNDERİLDİ', '<yeni/>', )"
                                           R"('<yeni-yanit/>'))")
                                .arg(old, recent)}),
                 qPrintable(m_server->errorText()));

        const KorvaDbRun run = runAsSuperuser(
            {QStringLiteral("prune"), url(name), QStringLiteral("--xml-older-than"), QStringLiteral("12")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        // Exactly one exchange, the old one, is reported as emptied.
        QVERIFY2(run.out.contains(QStringLiteral(" 1 gönderimin")), qPrintable(run.out));

        QSqlDatabase db = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(db, m_server->settings(name), &error), qPrintable(error));
        QSqlQuery query(db);
        // The timestamps are yyyy-MM-dd text, so ordering them as text is chronological and the
        // old row comes first.
        QVERIFY(query.exec(QStringLiteral(
            R"(SELECT "ISTEK_XML", "YANIT_XML" FROM "BILDIRIM_KAYDI" ORDER BY "BASLAMA_ZAMANI")")));
        QVERIFY(query.next());
        // The old row is kept, but both of its XML columns are now NULL. The recent row keeps its
        // XML untouched.
        QVERIFY(query.value(0).isNull());
        QVERIFY(query.value(1).isNull());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("<yeni/>"));
        QCOMPARE(query.value(1).toString(), QStringLiteral("<yeni-yanit/>"));
        // Exactly two rows remain, so prune emptied the old exchange's XML without deleting any
        // row.
        QVERIFY(!query.next());
    }
};

// Unlike the other two test programs, QTEST_MAIN here builds the full application object.
QTEST_MAIN(TestKorvaDbUpgradePostgres)
#include "tst_korvadb_upgrade_postgres.moc"
