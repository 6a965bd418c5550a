// Opening the one connection "DB" from the stored settings, and the settings store itself.

#include "Database.h"
#include "SettingsStore.h"
#include "SignedInApp.h"
#include "TestDatabase.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDriver>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <optional>

namespace {

// A port on 127.0.0.1 that nothing listens on: bound once to learn a free number, then released.
quint16 closedPort()
{
    // Listening on port 0 lets the system choose a free number. If listening fails, port 1 is
    // returned instead.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = server.serverPort();
    // Once the server is closed nothing listens on the number, so a connection attempt to it is
    // refused.
    server.close();
    return port;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A driver that only records the cursor shown while the program opens it.
class CursorProbeDriver : public QSqlDriver {
public:
    // QSqlDriverCreator constructs the driver itself and the test never sees that instance, so
    // what it records, and whether it opens, is kept in static members.
    static inline std::optional<Qt::CursorShape> seen;
    static inline bool opens = true;

    bool hasFeature(DriverFeature) const override { return false; }
    bool open(const QString &, const QString &, const QString &, const QString &, int,
              const QString &) override
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        // Records the override cursor's shape, or nullopt when no override cursor is set.
        seen = cursor ? std::optional(cursor->shape()) : std::nullopt;
        setOpen(opens);
        if (!opens)
            setLastError(QSqlError(QStringLiteral("sunucuya ulaşılamadı"), {}, QSqlError::ConnectionError));
        return opens;
    }
    void close() override { setOpen(false); }
    QSqlResult *createResult() const override { return nullptr; }
};

} // namespace

class TestDatabaseOpening : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Removing "DB" after each test means the next test starts without that connection.
        if (QSqlDatabase::contains(ConnectionName))
            QSqlDatabase::removeDatabase(ConnectionName);
    }

    void opensOrRefusesEachKindOfSetting_data();
    void opensOrRefusesEachKindOfSetting();
    void missingFileIsNeverCreated();
    void opensUnderTheWaitCursor_data();
    void opensUnderTheWaitCursor();
    void followsTheKindFromOneOpenToTheNext();
    void quotesSqlLiteralsWithDoubledQuotes();

    void readsMissingValuesAsEmptyText();
    void fileKindSaveKeepsTheServerLoginOfAnEarlierSqlSave();
};

void TestDatabaseOpening::opensOrRefusesEachKindOfSetting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("file");       // "demo": the demo database; otherwise a name in the folder
    QTest::addColumn<QByteArray>("content"); // written into file first, unless empty
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("errorPart");

    // Twenty header bytes holding the readable signature text, followed by 64 zero bytes.
    const QByteArray jetHeader = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(64, '\0');
    const QByteArray aceHeader = QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20) + QByteArray(64, '\0');
    // The server setting takes the form "host,port", here aimed at the closed port.
    const QString closedServer = QStringLiteral("127.0.0.1,%1").arg(closedPort());

    // "demo" stands for the demo file itself, which must open and hold two users.
    QTest::newRow("sqlite file") << AccessKind << QString() << "demo" << QByteArray() << true << QString();
    QTest::newRow("missing file") << AccessKind << QString() << "yok.db" << QByteArray() << false
                                  << "Veritabanı dosyası bulunamadı";
    QTest::newRow("jet file") << AccessKind << QString() << "eski.mdb" << jetHeader << false
                              << "Access (Jet/ACE) veritabanı dosyaları bu sistemde açılamıyor";
    QTest::newRow("ace file") << AccessKind << QString() << "eski.accdb" << aceHeader << false
                              << "sistemde Access veritabanı sürücüsü yok";
    QTest::newRow("text file") << AccessKind << QString() << "notlar.txt" << QByteArray("not a database\n")
                               << false << "tanınan bir veritabanı değil";
    // A valid SQLite signature followed by filler bytes. errorPart is empty, so this row only
    // checks that some error text is given.
    QTest::newRow("damaged sqlite file")
        << AccessKind << QString() << "bozuk.db"
        << QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\x7f') << false << QString();
    QTest::newRow("sql server on a closed port")
        << SqlServerKind << closedServer << QString() << QByteArray() << false << "[FreeTDS]";
    // The connection keeps its design-time setting, which names no data source.
    QTest::newRow("no kind") << QString() << QString() << QString() << QByteArray() << false
                             << "Data source name not found";
    QTest::newRow("another kind") << "Oracle" << QString() << QString() << QByteArray() << false
                                  << "Data source name not found";
}

void TestDatabaseOpening::opensOrRefusesEachKindOfSetting()
{
    QFETCH(QString, kind);
    QFETCH(QString, server);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QFETCH(QString, errorPart);

    // LeaveEmpty keeps the settings store untouched; the settings are passed to openDatabase
    // directly.
    TestDatabase demo(TestDatabase::Content::Demo, TestDatabase::Settings::LeaveEmpty);
    QVERIFY2(demo.isValid(), qPrintable(demo.errorText()));
    QString path;
    if (file == QStringLiteral("demo"))
        path = demo.path();
    else if (!file.isEmpty())
        path = demo.folder() + QLatin1Char('/') + file;
    // The "missing file" row writes nothing, so its path never exists.
    if (!content.isEmpty())
        writeFile(path, content);

    ConnectionSettings settings{kind, server, QStringLiteral("sa"), QStringLiteral("x"), path};
    // For the server kind, data carries the database name rather than a file path.
    if (kind == SqlServerKind)
        settings.data = QStringLiteral("KORVA");
    QSqlDatabase db = Database::connection();
    QString error;
    const bool opened = Database::openDatabase(db, settings, &error);

    QCOMPARE(opened, opens);
    // The return value and the connection's own state must agree.
    QCOMPARE(db.isOpen(), opens);
    if (opens) {
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("select count(*) from KULLANICILAR")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);
    } else {
        QVERIFY2(!error.trimmed().isEmpty(), "a failed open says why");
        if (!errorPart.isEmpty())
            QVERIFY2(error.contains(errorPart), qPrintable(error));
    }
    // Even a refused server attempt leaves the connection switched to the QODBC driver.
    if (kind == SqlServerKind)
        QCOMPARE(db.driverName(), QStringLiteral("QODBC"));
}

void TestDatabaseOpening::missingFileIsNeverCreated()
{
    QTemporaryDir dir;
    // With a plain SQLite open the file would be created. This test checks that the refusal comes
    // before any file is made, and that the error names the path with native separators.
    const QString path = dir.filePath(QStringLiteral("System64.ocx"));
    QSqlDatabase db = Database::connection();
    QString error;
    QVERIFY(!Database::openDatabase(db, {AccessKind, {}, {}, {}, path}, &error));
    QVERIFY(!QFile::exists(path));
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
}

void TestDatabaseOpening::followsTheKindFromOneOpenToTheNext()
{
    TestDatabase demo(TestDatabase::Content::Demo, TestDatabase::Settings::LeaveEmpty);
    QVERIFY2(demo.isValid(), qPrintable(demo.errorText()));
    QSqlDatabase db = Database::connection();
    QString error;

    QVERIFY2(Database::openDatabase(db, {AccessKind, {}, {}, {}, demo.path()}, &error), qPrintable(error));
    QCOMPARE(db.driverName(), QStringLiteral("QSQLITE"));

    const QString closed = QStringLiteral("127.0.0.1,%1").arg(closedPort());
    // A failed server attempt swaps the driver to QODBC and leaves the registered "DB" connection
    // closed.
    QVERIFY(!Database::openDatabase(
        db, {SqlServerKind, closed, QStringLiteral("sa"), {}, QStringLiteral("KORVA")}, &error));
    QCOMPARE(db.driverName(), QStringLiteral("QODBC"));
    QVERIFY(!QSqlDatabase::database(ConnectionName, false).isOpen());

    // A setting of no kind leaves the connection as the last attempt made it.
    QVERIFY(!Database::openDatabase(db, {QString(), {}, {}, {}, demo.path()}, &error));
    QCOMPARE(db.driverName(), QStringLiteral("QODBC"));

    // Asking for the file kind again brings back QSQLITE and an open connection. The checks
    // re-fetch "DB" by name so they see the registered connection, not only the local handle.
    QVERIFY2(Database::openDatabase(db, {AccessKind, {}, {}, {}, demo.path()}, &error), qPrintable(error));
    QCOMPARE(QSqlDatabase::database(ConnectionName, false).driverName(), QStringLiteral("QSQLITE"));
    QVERIFY(QSqlDatabase::database(ConnectionName, false).isOpen());
}

void TestDatabaseOpening::quotesSqlLiteralsWithDoubledQuotes()
{
    // Each single quote is doubled and the whole text is wrapped in quotes: a'b''c has three
    // quotes, which become six inside the outer pair. An empty string becomes two quotes.
    QCOMPARE(Database::quoted(QStringLiteral("a'b''c")), QStringLiteral("'a''b''''c'"));
    QCOMPARE(Database::quoted(QString()), QStringLiteral("''"));

    TestDatabase demo(TestDatabase::Content::SchemaOnly);
    QVERIFY2(demo.isValid(), qPrintable(demo.errorText()));
    // This password contains a quote and a second statement. Reading it back unchanged shows the
    // literal stayed a single value, and that KULLANICILAR still exists.
    const QString password = QStringLiteral("o'; drop table KULLANICILAR; --");
    demo.exec(QStringLiteral("insert into KULLANICILAR (SIFRE) values (") + Database::quoted(password) +
              QLatin1Char(')'));
    QCOMPARE(demo.scalar(QStringLiteral("select SIFRE from KULLANICILAR where SIFRE=") +
                         Database::quoted(password))
                 .toString(),
             password);
}

void TestDatabaseOpening::readsMissingValuesAsEmptyText()
{
    QTemporaryDir dir;
    SettingsStore::setLocation(dir.path());
    // A fresh empty folder holds no settings, so every field reads as empty text.
    const ConnectionSettings settings = SettingsStore::connectionSettings();
    QVERIFY(settings.kind.isEmpty() && settings.server.isEmpty() && settings.user.isEmpty() &&
            settings.password.isEmpty() && settings.data.isEmpty());
    QVERIFY(SettingsStore::kind().isNull() || SettingsStore::kind().isEmpty());
}

void TestDatabaseOpening::fileKindSaveKeepsTheServerLoginOfAnEarlierSqlSave()
{
    QTemporaryDir dir;
    SettingsStore::setLocation(dir.path());
    // The first save, with the server kind, stores all five values.
    SettingsStore::writeConnectionSettings({SqlServerKind, QStringLiteral("srv\\SQLEXPRESS"),
                                            QStringLiteral("sa"), QStringLiteral("gizli;şifre"),
                                            QStringLiteral("KORVA")});
    QCOMPARE(SettingsStore::kind(), SqlServerKind);
    QCOMPARE(SettingsStore::server(), QStringLiteral("srv\\SQLEXPRESS"));
    QCOMPARE(SettingsStore::password(), QStringLiteral("gizli;şifre"));

    // A save with the file kind takes only the kind and the data path. The server, user and
    // password from the earlier save survive and the "ignored" values are dropped.
    SettingsStore::writeConnectionSettings({AccessKind, QStringLiteral("ignored"), QStringLiteral("ignored"),
                                            QStringLiteral("ignored"), QStringLiteral("/veri/System64.ocx")});
    const ConnectionSettings stored = SettingsStore::connectionSettings();
    QCOMPARE(stored.kind, AccessKind);
    QCOMPARE(stored.data, QStringLiteral("/veri/System64.ocx"));
    QCOMPARE(stored.server, QStringLiteral("srv\\SQLEXPRESS"));
    QCOMPARE(stored.user, QStringLiteral("sa"));
    QCOMPARE(stored.password, QStringLiteral("gizli;şifre"));

    // The values sit under the names the program has always used, in the Vantrel/KORVA store.
    QSettings raw(QStringLiteral("Vantrel"), QStringLiteral("KORVA"));
    QCOMPARE(raw.value(QStringLiteral("Veritanabanı Türü")).toString(), AccessKind);
    QCOMPARE(raw.value(QStringLiteral("Sunucu Adı")).toString(), QStringLiteral("srv\\SQLEXPRESS"));
    QVERIFY(raw.fileName().startsWith(dir.path()));
}

void TestDatabaseOpening::opensUnderTheWaitCursor_data()
{
    QTest::addColumn<bool>("opens");
    QTest::newRow("opened") << true;
    QTest::newRow("refused") << false;
}

void TestDatabaseOpening::opensUnderTheWaitCursor()
{
    QFETCH(bool, opens);
    QSqlDatabase::registerSqlDriver(QStringLiteral("KORVA_CURSOR_PROBE"),
                                    new QSqlDriverCreator<CursorProbeDriver>);
    CursorProbeDriver::seen.reset();
    CursorProbeDriver::opens = opens;
    // The connection "DB" is built on the probe driver. openDatabase's result follows the probe's
    // opens flag, so the call must reach the probe's open().
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("KORVA_CURSOR_PROBE"), ConnectionName);
    QString error;

    QCOMPARE(Database::openDatabase(db, ConnectionSettings{}, &error), opens);

    // The wait cursor is shown during the open in both rows. Afterwards no override cursor is
    // left, even after a refusal.
    QCOMPARE(CursorProbeDriver::seen, std::optional(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(error.isEmpty(), opens);
    // Releasing the handle before cleanup() means removeDatabase is not called on a connection
    // still held here.
    db = QSqlDatabase();
}

KORVA_TEST_MAIN(TestDatabaseOpening)
#include "tst_database.moc"
