// The table of database kinds: every row is complete, the connection dialog offers each stored
// name once in its long-standing order, and a database file's first bytes pick its row.

#include "Database.h"
#include "DatabaseKinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDatabaseKinds : public QObject {
    Q_OBJECT

private slots:
    void everyRowIsComplete();
    void theDialogOffersEachStoredNameOnceInItsOrder();
    void settingsPickTheirRow_data();
    void settingsPickTheirRow();
    void korvaDbStoresAndChecksTheSqliteFileKind();
};

void TestDatabaseKinds::everyRowIsComplete()
{
    // Ids are collected as the loop goes so that any duplicate id fails the test.
    QStringList ids;
    for (const DatabaseKinds::Kind &kind : DatabaseKinds::all()) {
        QVERIFY2(!ids.contains(kind.id), qPrintable(kind.id));
        ids << kind.id;
        QVERIFY(!kind.storedName.isEmpty());
        QVERIFY(!kind.driver.isEmpty());
        QVERIFY2(kind.prepare, qPrintable(kind.id));
        QVERIFY2(kind.failureText, qPrintable(kind.id));
        // Only file kinds carry a signature check.
        QCOMPARE(kind.fileSignature != nullptr, kind.isFile);
        // The check compares stored names and not rows, so it holds when two rows share one stored
        // name.
        QCOMPARE(DatabaseKinds::byStoredName(kind.storedName)->storedName, kind.storedName);
    }
    // Exactly these four ids, in this order.
    QCOMPARE(ids, QStringList({"sqlite", "sqlserver", "access", "postgres"}));
}

void TestDatabaseKinds::theDialogOffersEachStoredNameOnceInItsOrder()
{
    // There are three names for four rows: the sqlite and access rows share AccessKind, and the
    // dialog offers it once. An empty text, or one that differs from every stored name, finds no
    // row.
    QCOMPARE(DatabaseKinds::storedNames(), QStringList({AccessKind, SqlServerKind, PostgresKind}));
    QVERIFY(!DatabaseKinds::byStoredName(QString()));
    QVERIFY(!DatabaseKinds::byStoredName(QStringLiteral("access veritabanı")));
}

void TestDatabaseKinds::settingsPickTheirRow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("head"); // the file's bytes; no file when null
    QTest::addColumn<QString>("row");     // the row's id; empty for none
    QTest::addColumn<QString>("error");   // the start of the text; empty for none

    // Thirty-two zero bytes with the signature text written at offset 4.
    QByteArray jet(32, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    QByteArray ace(32, '\0');
    ace.replace(4, 15, "Standard ACE DB");
    // Although the stored kind is AccessKind, the file's first bytes decide the row, and here they
    // pick sqlite.
    QTest::newRow("sqlite file") << AccessKind << QByteArray("SQLite format 3\0rest", 20) << "sqlite"
                                 << QString();
    QTest::newRow("jet file") << AccessKind << jet << "access" << QString();
    QTest::newRow("ace file") << AccessKind << ace << "access" << QString();
    QTest::newRow("text file") << AccessKind << QByteArray("not a database\n") << QString()
                               << "Dosya tanınan bir veritabanı değil";
    // QByteArray("") is not null, so a zero-byte file is written. It counts as unrecognized, not
    // missing.
    QTest::newRow("empty file") << AccessKind << QByteArray("") << QString()
                                << "Dosya tanınan bir veritabanı değil";
    QTest::newRow("missing file") << AccessKind << QByteArray() << QString()
                                  << "Veritabanı dosyası bulunamadı";
    QTest::newRow("server") << SqlServerKind << QByteArray() << "sqlserver" << QString();
    QTest::newRow("postgres") << PostgresKind << QByteArray() << "postgres" << QString();
    // An unknown kind and an empty setting both get no row and no text.
    QTest::newRow("unknown kind") << "Oracle" << QByteArray() << QString() << QString();
    QTest::newRow("nothing stored") << QString() << QByteArray() << QString() << QString();
}

void TestDatabaseKinds::settingsPickTheirRow()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, head);
    QFETCH(QString, row);
    QFETCH(QString, error);

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("veri.db"));
    // A null head means no file is written, which is how the "missing file" row is made.
    if (!head.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head);
    }
    QString text;
    const DatabaseKinds::Kind *picked = DatabaseKinds::forSettings({kind, {}, {}, {}, path}, &text);
    QCOMPARE(picked ? picked->id : QString(), row);
    if (error.isEmpty())
        QCOMPARE(text, QString());
    else
        QVERIFY2(text.startsWith(error) && text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
}

void TestDatabaseKinds::korvaDbStoresAndChecksTheSqliteFileKind()
{
    // Every tool works on the sqlite row, which is stored under the name AccessKind.
    for (const DatabaseKinds::Tool tool : {DatabaseKinds::Create, DatabaseKinds::Use, DatabaseKinds::Check}) {
        QCOMPARE(DatabaseKinds::forTool(tool).id, QStringLiteral("sqlite"));
        QCOMPARE(DatabaseKinds::forTool(tool).storedName, AccessKind);
    }
    // The server kind's row does not allow the Use tool.
    QVERIFY(!DatabaseKinds::byStoredName(SqlServerKind)->can(DatabaseKinds::Use));
}

QTEST_GUILESS_MAIN(TestDatabaseKinds)
#include "tst_databasekinds.moc"
