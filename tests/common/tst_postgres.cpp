// The PostgreSQL kind against a private server of the test's own: the program's quoted
// upper-case tables are read and written by Qt's driver and by the data sets, its failures reach
// the user in Turkish with the server's text, and two dock computers on one database neither
// overwrite each other's change nor lose a send.

#include "ConcurrentSends.h"
#include "DataQuery.h"
#include "Database.h"
#include "DatabaseKinds.h"
#include "DemoData.h"
#include "DockConnection.h"
#include "Errors.h"
#include "PostgresServer.h"
#include "TableDataSet.h"
#include "TurkishOrder.h"

#include <QHostAddress>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// The exact message the data sets' DatabaseError carries when a row was changed or deleted on
// another connection since it was read.
const QString ChangedMeanwhile =
    QStringLiteral("Bu kayıt başka bir bilgisayarda değiştirildi; liste yenilendi.");

using Dock = DockConnection;

} // namespace

class TestPostgres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theKindSetsUpItsConnection_data();
    void theKindSetsUpItsConnection();
    void qtsDriverReadsAndWritesTheQuotedTables();
    void namesAreListedInTurkishOrderWhateverTheServersCollation();
    void theSignInStatementsRun();
    void failuresAreToldInTurkishWithTheServersText_data();
    void failuresAreToldInTurkishWithTheServersText();
    void aRowChangedOnAnotherComputerIsNeverOverwritten();
    void aRowDeletedOrChangedElsewhereIsNotDeleted();
    void fiveClientsRecordTheirSendsAtOnce();

private:
    // One private server for all test functions, created in initTestCase and destroyed in
    // cleanupTestCase.
    std::unique_ptr<PostgresServer> m_server;
};

void TestPostgres::initTestCase()
{
    m_server = std::make_unique<PostgresServer>();
    QVERIFY2(m_server->isValid(), qPrintable(m_server->errorText()));
    QVERIFY2(m_server->createKorvaDatabase(QStringLiteral("ofis"), KorvaDb::demoRows()),
             qPrintable(m_server->errorText()));
    // A login that may sign in to the database and nothing more.
    QVERIFY2(m_server->exec(QStringLiteral("ofis"), {QStringLiteral("CREATE ROLE kisitli LOGIN PASSWORD "
                                                                    "'kisitli.sifre'")}),
             qPrintable(m_server->errorText()));
}

void TestPostgres::cleanupTestCase()
{
    m_server.reset();
}

void TestPostgres::theKindSetsUpItsConnection_data()
{
    // Server strings are host[:port]: spaces are trimmed, IPv6 hosts are bracketed, and a missing
    // port means 5432. An empty ssl becomes sslmode=prefer. A non-numeric port, a port above 65535
    // and the ssl value "disable" are refused.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("ssl");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("options"); // empty: the set-up refuses

    QTest::newRow("host and port") << "db.ofis:6543"
                                   << "prefer"
                                   << "db.ofis" << 6543 << "connect_timeout=10;sslmode=prefer";
    QTest::newRow("no port") << "db.ofis"
                             << "require"
                             << "db.ofis" << 5432 << "connect_timeout=10;sslmode=require";
    QTest::newRow("nothing stored for SSL") << " db.ofis : 5433 "
                                            << ""
                                            << "db.ofis" << 5433 << "connect_timeout=10;sslmode=prefer";
    QTest::newRow("IPv6") << "[::1]:5444"
                          << "prefer"
                          << "::1" << 5444 << "connect_timeout=10;sslmode=prefer";
    QTest::newRow("port not a number") << "db.ofis:beş"
                                       << "prefer" << QString() << 0 << QString();
    QTest::newRow("port too large") << "db.ofis:70000"
                                    << "prefer" << QString() << 0 << QString();
    QTest::newRow("unknown SSL") << "db.ofis"
                                 << "disable" << QString() << 0 << QString();
}

void TestPostgres::theKindSetsUpItsConnection()
{
    QFETCH(QString, server);
    QFETCH(QString, ssl);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, options);

    const DatabaseKinds::Kind *kind = DatabaseKinds::byStoredName(PostgresKind);
    QVERIFY(kind);
    QVERIFY(kind->hasSsl && !kind->isFile);
    // The handle starts as QSQLITE. The driverName check shows that prepare replaces it with a
    // QPSQL one. The password with a quote and a semicolon must come through unchanged, and not
    // end up in the connect options.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
    ConnectionSettings settings{PostgresKind, server, QStringLiteral("ofis"), QStringLiteral("a'b;c"),
                                QStringLiteral("korva")};
    settings.ssl = ssl;
    QString error;
    const bool prepared = kind->prepare(db, settings, &error);
    QCOMPARE(prepared, !options.isEmpty());
    if (prepared) {
        QCOMPARE(db.driverName(), QStringLiteral("QPSQL"));
        QCOMPARE(db.hostName(), host);
        QCOMPARE(db.port(), port);
        QCOMPARE(db.databaseName(), QStringLiteral("korva"));
        QCOMPARE(db.userName(), QStringLiteral("ofis"));
        QCOMPARE(db.password(), QStringLiteral("a'b;c"));
        QCOMPARE(db.connectOptions(), options);
    } else {
        // A refusal names the unknown SSL value, or else the server text that could not be parsed.
        QVERIFY2(error.contains(ssl == QLatin1String("disable") ? ssl : server), qPrintable(error));
    }
    // The handle is dropped before removeDatabase, since Qt warns when a connection is removed
    // while still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
}

void TestPostgres::qtsDriverReadsAndWritesTheQuotedTables()
{
    Dock dock(QStringLiteral("dock"), m_server->settings(QStringLiteral("ofis")));
    QVERIFY2(dock.opened(), qPrintable(dock.error()));
    QSqlDatabase &db = dock.db();
    QVERIFY(db.tables().contains(QStringLiteral("FIRMALAR")));
    // The escaped name, as the data sets give it, keeps its case on the server.
    const QSqlRecord columns =
        db.record(db.driver()->escapeIdentifier(QStringLiteral("FIRMALAR"), QSqlDriver::TableName));
    QCOMPARE(columns.count(), 6);
    QVERIFY(columns.indexOf(QStringLiteral("FIRMA_UNVANI")) >= 0);

    // The data set's model writes its own statements: insert, update and delete.
    const qint64 before = scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"FIRMALAR\"")).toLongLong();
    TableDataSet firms(QStringLiteral("FIRMALAR"));
    firms.open(db);
    QCOMPARE(firms.columnIndex(QStringLiteral("VERGI_NO")) >= 0, true);
    firms.insert();
    firms.setValue(QStringLiteral("FIRMA_UNVANI"), QStringLiteral("Çağlayan Lojistik Ş.T.İ."));
    firms.setValue(QStringLiteral("VERGI_NO"), QStringLiteral("5550001112"));
    firms.post();
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"FIRMALAR\"")).toLongLong(), before + 1);
    QCOMPARE(firms.text(QStringLiteral("FIRMA_UNVANI")), QStringLiteral("Çağlayan Lojistik Ş.T.İ."));
    QVERIFY(firms.value(QStringLiteral("ID")).toLongLong() > 0);

    // A setValue on the posted row followed by a second post must produce an update, which the
    // TELEFON query confirms.
    firms.setValue(QStringLiteral("TELEFON"), QStringLiteral("0212 555 00 00"));
    firms.post();
    QCOMPARE(
        scalar(db, QStringLiteral("SELECT \"TELEFON\" FROM \"FIRMALAR\" WHERE \"VERGI_NO\" = '5550001112'"))
            .toString(),
        QStringLiteral("0212 555 00 00"));
    firms.remove();
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"FIRMALAR\"")).toLongLong(), before);

    // A plain QSqlTableModel given the escaped name, as the data sets are.
    QSqlTableModel model(nullptr, db);
    model.setTable(db.driver()->escapeIdentifier(QStringLiteral("ULKE_LISTESI"), QSqlDriver::TableName));
    QVERIFY2(model.select(), qPrintable(model.lastError().text()));
    QVERIFY(model.rowCount() > 0);
    QVERIFY(model.fieldIndex(QStringLiteral("KOD")) >= 0);
}

void TestPostgres::namesAreListedInTurkishOrderWhateverTheServersCollation()
{
    Dock dock(QStringLiteral("dock"), m_server->settings(QStringLiteral("ofis")));
    QVERIFY2(dock.opened(), qPrintable(dock.error()));
    QSqlDatabase &db = dock.db();
    // The guard deletes the XX rows when the function exits, even when a failed check returns
    // early.
    const auto removeThem = qScopeGuard(
        [&db] { QSqlQuery(db).exec(QStringLiteral("DELETE FROM \"ULKE_LISTESI\" WHERE \"KOD\" = 'XX'")); });
    QSqlQuery insert(db);
    QVERIFY(
        insert.prepare(QStringLiteral("INSERT INTO \"ULKE_LISTESI\" (\"ULKE\", \"KOD\") VALUES (?, 'XX')")));
    for (const QString &name : TurkishOrder::stored()) {
        insert.addBindValue(name);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }

    TableDataSet countries(QStringLiteral("ULKE_LISTESI"));
    countries.setOrderBy(QStringLiteral("ULKE"), TableDataSet::Collation::Turkish);
    countries.open(db);
    QSqlTableModel *list = countries.model();
    // Every row is fetched first, because the model may load them in batches, and the XX rows
    // could sit past the first batch.
    while (list->canFetchMore())
        list->fetchMore();
    // The demo's own countries share some of the names: ours are those of code XX.
    const int name = countries.columnIndex(QStringLiteral("ULKE"));
    const int code = countries.columnIndex(QStringLiteral("KOD"));
    QStringList names;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->index(row, code).data().toString() == QLatin1String("XX"))
            names << list->index(row, name).data().toString();
    QCOMPARE(names, TurkishOrder::names());
}

// Opens the program's shared connection as signing in does. Then it reads the single AYARLAR row
// and finds the admin by the demo password, quoted by Database::quoted.
void TestPostgres::theSignInStatementsRun()
{
    QSqlDatabase db = Database::connection();
    QString error;
    QVERIFY2(Database::openDatabase(db, m_server->settings(QStringLiteral("ofis")), &error),
             qPrintable(error));
    DataQuery settingsRow;
    settingsRow.setSQL(QStringLiteral("SELECT * from \"AYARLAR\""));
    settingsRow.Open();
    QCOMPARE(settingsRow.RecordCount(), 1);
    QCOMPARE(settingsRow.FieldByName(QStringLiteral("KULLANICI_ADI")), KorvaDb::DemoServiceUser);
    DataQuery user;
    user.setSQL(QStringLiteral(" SELECT * from \"KULLANICILAR\" WHERE \"SIFRE\"=") +
                Database::quoted(KorvaDb::DemoAdminPassword));
    user.Open();
    QCOMPARE(user.FieldByName(QStringLiteral("YETKI")), KorvaDb::AdminRight);
    user.Close();
    settingsRow.Close();
    db.close();
}

void TestPostgres::failuresAreToldInTurkishWithTheServersText_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("serverText");

    // Each error must start with the Turkish sentence and contain the server's own text, compared
    // without regard to case.
    QTest::newRow("server down") << "down"
                                 << "PostgreSQL sunucusuna ulaşılamadı."
                                 << "refused";
    QTest::newRow("wrong password") << "password"
                                    << "PostgreSQL sunucusu kullanıcı adını ya da şifreyi kabul etmedi."
                                    << "password authentication failed";
    QTest::newRow("no such database") << "database"
                                      << "PostgreSQL sunucusunda bu adda bir veritabanı yok."
                                      << "does not exist";
    QTest::newRow("no rights on a table") << "rights"
                                          << "Bu kullanıcının veritabanındaki tabloya erişim yetkisi yok."
                                          << "permission denied";
}

void TestPostgres::failuresAreToldInTurkishWithTheServersText()
{
    QFETCH(QString, what);
    QFETCH(QString, sentence);
    QFETCH(QString, serverText);

    ConnectionSettings settings = m_server->settings(QStringLiteral("ofis"));
    if (what == QLatin1String("down")) {
        // The probe is destroyed at the end of this block, freeing the port before the connection
        // attempt, so nothing answers on it.
        QTcpServer probe; // a port just free, with nobody listening once the probe goes
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        settings.server = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    } else if (what == QLatin1String("password")) {
        settings.password = QStringLiteral("yanlış");
    } else if (what == QLatin1String("database")) {
        settings.data = QStringLiteral("olmayan");
    } else {
        // This login can connect, so opening succeeds. The failure comes from reading FIRMALAR,
        // which throws.
        settings = m_server->settings(QStringLiteral("ofis"), QStringLiteral("kisitli"),
                                      QStringLiteral("kisitli.sifre"));
    }
    QSqlDatabase db = Database::connection();
    QString error;
    const bool opened = Database::openDatabase(db, settings, &error);
    if (what == QLatin1String("rights")) {
        QVERIFY2(opened, qPrintable(error));
        TableDataSet firms(QStringLiteral("FIRMALAR"));
        try {
            firms.open(db);
            QFAIL("a table without rights was read");
        } catch (const DatabaseError &failure) {
            error = failure.message();
        }
    } else {
        QVERIFY(!opened);
    }
    // The connection is closed before the checks, so a failed check does not leave it open.
    db.close();
    QVERIFY2(error.startsWith(sentence), qPrintable(error));
    QVERIFY2(error.contains(serverText, Qt::CaseInsensitive), qPrintable(error));
}

void TestPostgres::aRowChangedOnAnotherComputerIsNeverOverwritten()
{
    // Two connections with different names act as two computers. Both order by ID, so both stand
    // on the same first row.
    Dock first(QStringLiteral("first"), m_server->settings(QStringLiteral("ofis")));
    Dock second(QStringLiteral("second"), m_server->settings(QStringLiteral("ofis")));
    QVERIFY2(first.opened() && second.opened(), qPrintable(first.error() + second.error()));
    TableDataSet a(QStringLiteral("FIRMALAR"));
    TableDataSet b(QStringLiteral("FIRMALAR"));
    a.setOrderBy(QStringLiteral("ID"));
    b.setOrderBy(QStringLiteral("ID"));
    a.open(first.db());
    b.open(second.db());
    QVERIFY(a.rowCount() > 0);
    const QString id = a.text(QStringLiteral("ID"));
    QCOMPARE(b.text(QStringLiteral("ID")), id);

    a.setValue(QStringLiteral("TELEFON"), QStringLiteral("0216 111 11 11"));
    a.post();
    // The other computer read the row before that change: its save must not overwrite it.
    b.setValue(QStringLiteral("ADRES"), QStringLiteral("Rampa 4"));
    try {
        b.post();
        QFAIL("a row changed meanwhile was overwritten");
    } catch (const DatabaseError &failure) {
        QCOMPARE(failure.message(), ChangedMeanwhile);
    }
    QCOMPARE(b.state(), TableDataSet::State::Browse);
    QCOMPARE(b.text(QStringLiteral("ID")), id);
    QCOMPARE(b.text(QStringLiteral("TELEFON")), QStringLiteral("0216 111 11 11")); // the list reloaded
    QVERIFY(b.text(QStringLiteral("ADRES")) != QStringLiteral("Rampa 4"));
    QCOMPARE(scalar(first.db(), QStringLiteral("SELECT \"TELEFON\" FROM \"FIRMALAR\" WHERE \"ID\" = ") + id)
                 .toString(),
             QStringLiteral("0216 111 11 11"));

    // Read afresh, the same change is saved; a column holding NULL matches as NULL.
    QVERIFY(
        QSqlQuery(first.db())
            .exec(QStringLiteral("UPDATE \"FIRMALAR\" SET \"VERGI_DAIRESI\" = NULL WHERE \"ID\" = ") + id));
    // After a refresh the same change is saved even though VERGI_DAIRESI is now NULL. A plain =
    // comparison never matches NULL, so the row must be matched as NULL for this post to succeed.
    b.refresh();
    b.setValue(QStringLiteral("ADRES"), QStringLiteral("Rampa 4"));
    b.post();
    QCOMPARE(scalar(first.db(), QStringLiteral("SELECT \"ADRES\" FROM \"FIRMALAR\" WHERE \"ID\" = ") + id)
                 .toString(),
             QStringLiteral("Rampa 4"));
}

void TestPostgres::aRowDeletedOrChangedElsewhereIsNotDeleted()
{
    Dock first(QStringLiteral("first"), m_server->settings(QStringLiteral("ofis")));
    Dock second(QStringLiteral("second"), m_server->settings(QStringLiteral("ofis")));
    QVERIFY2(first.opened() && second.opened(), qPrintable(first.error() + second.error()));
    TableDataSet a(QStringLiteral("FIRMALAR"));
    TableDataSet b(QStringLiteral("FIRMALAR"));
    a.setOrderBy(QStringLiteral("ID"));
    b.setOrderBy(QStringLiteral("ID"));
    a.open(first.db());
    b.open(second.db());
    // b's row count is taken before a's change. The refused delete must leave b's list at that
    // size, showing a's new title, and the row still stored.
    const int rows = b.rowCount();
    const QString id = a.text(QStringLiteral("ID"));
    a.setValue(QStringLiteral("FIRMA_UNVANI"), QStringLiteral("Yeni Ünvan A.Ş."));
    a.post();
    try {
        b.remove();
        QFAIL("a row changed meanwhile was deleted");
    } catch (const DatabaseError &failure) {
        QCOMPARE(failure.message(), ChangedMeanwhile);
    }
    QCOMPARE(b.rowCount(), rows);
    QCOMPARE(b.text(QStringLiteral("FIRMA_UNVANI")), QStringLiteral("Yeni Ünvan A.Ş."));
    QCOMPARE(
        scalar(first.db(), QStringLiteral("SELECT COUNT(*) FROM \"FIRMALAR\" WHERE \"ID\" = ") + id).toInt(),
        1);
}

void TestPostgres::fiveClientsRecordTheirSendsAtOnce()
{
    // A fresh empty database keeps the counts below free of demo rows.
    QVERIFY2(m_server->createKorvaDatabase(QStringLiteral("kayit"), {}), qPrintable(m_server->errorText()));
    // The checks expect 1000 sends and 2000 loads, which is 5 × 200 sends with two loads each.
    const ConcurrentSends sends = recordSendsAtOnce(m_server->settings(QStringLiteral("kayit")), 5, 200, 2);
    QVERIFY2(sends.errors.isEmpty(), qPrintable(sends.errors.join(QLatin1Char('\n'))));
    QCOMPARE(sends.ids.size(), 1000);
    // Duplicate IDs would collapse in the set, so a size of 1000 means each send got its own ID.
    QCOMPARE(QSet<qint64>(sends.ids.begin(), sends.ids.end()).size(), 1000); // no ID given twice

    Dock dock(QStringLiteral("reader"), m_server->settings(QStringLiteral("kayit")));
    QVERIFY2(dock.opened(), qPrintable(dock.error()));
    QCOMPARE(scalar(dock.db(), QStringLiteral("SELECT COUNT(*) FROM \"BILDIRIM_KAYDI\"")).toInt(), 1000);
    QCOMPARE(scalar(dock.db(), QStringLiteral("SELECT COUNT(*) FROM \"BILDIRIM_KAYDI_YUK\"")).toInt(), 2000);
    // The searches see every send: by status, by vehicle, by waybill, and each load its own send.
    QCOMPARE(scalar(dock.db(), QStringLiteral("SELECT COUNT(*) FROM \"BILDIRIM_KAYDI\" WHERE \"DURUM\" = "
                                              "'GÖNDERİLDİ'"))
                 .toInt(),
             1000);
    // 200 of the 1000 stored sends carry this plate.
    QCOMPARE(scalar(dock.db(),
                    QStringLiteral("SELECT COUNT(*) FROM \"BILDIRIM_KAYDI\" WHERE \"PLAKA1\" = '34 KRV 103'"))
                 .toInt(),
             200);
    QCOMPARE(scalar(dock.db(),
                    QStringLiteral("SELECT COUNT(*) FROM \"BILDIRIM_KAYDI_YUK\" WHERE \"FIRMA_YUK_NO\" = "
                                   "'I4-117-2'"))
                 .toInt(),
             1);
    // Each load's FIRMA_YUK_NO must appear inside the FIRMA_YUK_NO of the send it points to. All
    // 2000 matching means no load was attached to another client's send.
    QCOMPARE(scalar(dock.db(),
                    QStringLiteral("SELECT COUNT(*) FROM \"BILDIRIM_KAYDI_YUK\" y JOIN \"BILDIRIM_KAYDI\" k "
                                   "ON k.\"ID\" = y.\"BILDIRIM_KAYDI_ID\" WHERE k.\"FIRMA_YUK_NO\" LIKE "
                                   "'%' || y.\"FIRMA_YUK_NO\" || '%'"))
                 .toInt(),
             2000);
}

QTEST_MAIN(TestPostgres)
#include "tst_postgres.moc"
