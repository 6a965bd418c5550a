// korva-db: the schema, an office's first database and the demonstration data, through the
// library and the program itself.

#include "ANA_SAYFA1.h"
#include "BAKANLIK_BILGILERI_PENCERE1.h"
#include "Database.h"
#include "DemoData.h"
#include "FileModes.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KorvaDb.h"
#include "KorvaDbRun.h"
#include "OfficeData.h"
#include "SettingsStore.h"
#include "SignedInApp.h"
#include "TestDatabase.h"
#include "korva-sim/TripChecks.h"
#include "uKorva_WS.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace {

// Tests korva-db's schema, starting rows and command-line behaviour in two ways: directly through
// the KorvaDb library, and by running the built program through runKorvaDb and reading its exit
// code, stdout and stderr. Databases are made in QTemporaryDir folders, then altered or inspected
// through short-lived SQLite connections (valuesIn, sixTablesContent) before being handed to the
// program's create, use, check, upgrade and prune commands. Most tests that start the program skip
// when it is not built, but the upgrade, prune and advice tests run it without that check.
// Throughout, the tests expect exit code 0 for done, 1 for a refused or faulty input and 2 for a
// malformed command line. SixTables and AllTables fix the expected table names in the order
// tableNames must give them.
const QStringList SixTables = {QStringLiteral("AYARLAR"),      QStringLiteral("KULLANICILAR"),
                               QStringLiteral("ARACLAR"),      QStringLiteral("FIRMALAR"),
                               QStringLiteral("ILCE_LISTESI"), QStringLiteral("ULKE_LISTESI")};
// The six tables of the office's data, then the record of the notifications sent.
const QStringList AllTables =
    SixTables + QStringList{QStringLiteral("BILDIRIM_KAYDI"), QStringLiteral("BILDIRIM_KAYDI_YUK")};

// The rows of a one-column query on a database file, through a connection of its own.
QStringList valuesIn(const QString &path, const QString &sql)
{
    // Each call opens its own named connection, so the query never shares state with the default
    // connection or the program's connection; opening a path with no file makes an empty SQLite
    // database there, which some tests use to create one.
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // A statement that fails leaves one entry starting with "error: ", so callers
            // comparing the result with an empty list require that a statement returning no rows
            // ran.
            if (query.exec(sql))
                while (query.next())
                    values << query.value(0).toString();
            else
                values << QStringLiteral("error: ") + query.lastError().text();
        }
    }
    // The connection may be removed only after the block has destroyed db; removing it while a
    // handle still lives makes Qt warn that the connection is in use.
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return values;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills rows for the slot of the
// same name, which QFETCH then reads once per row.
class TestKorvaDb : public QObject {
    Q_OBJECT
private slots:
    void createMakesTheSixTablesWithAnIdKey();
    void demoSignsInAdminAndUserWithTheDocumentedPasswords();
    void demoSettingsRowPointsAtTheLocalTestService();
    void demoFirmsAndVehiclesAreUsable();
    void demoCountriesCarryTurkishNames_data();
    void demoCountriesCarryTurkishNames();
    void demoHasEveryDistrictOfTheRegister();
    void officeDatabaseStartsWithPlacesAnAdministratorAndNoAccount();
    void everyStartingValueFitsItsColumn();
    void refusesToOverwriteAnExistingFile();
    void sqlServerScriptCreatesTheSameTables();
    void sqlServerScriptInsertsUnicodeLiteralsWithDoubledQuotes();
    void programCreatesTheDemoDatabaseAndPrintsTheScript();
    void createdOfficeDatabaseSignsInAsTheAdministrator();
    void createRefuses_data();
    void createRefuses();
    void createAsksForThePasswordTwiceWithoutEcho_data();
    void createAsksForThePasswordTwiceWithoutEcho();
    void checkReportsWhatTheProgramMisses();
    void useStoresTheFileAsTheProgramsAccessKindDatabase();
    void createMakesMissingFoldersAndAPrivateFile();
    void createSaysWhichFolderStandsInTheWay_data();
    void createSaysWhichFolderStandsInTheWay();
    void checkFindsWhatKeepsTheProgramFromWorking_data();
    void checkFindsWhatKeepsTheProgramFromWorking();
    void useRefusesWhatIsNotAKorvaDatabase_data();
    void useRefusesWhatIsNotAKorvaDatabase();
    void upgradeAddsTheRecordToAnOlderDatabaseAndKeepsEveryRow();
    void upgradeRefusesWhatIsNotTheProgramsDatabase();
    void checkAdvisesUpgradeForAMissingRecord();
    void pruneEmptiesOnlyTheExchangesOfOlderSends();
};

void TestKorvaDb::createMakesTheSixTablesWithAnIdKey()
{
    // tableNames must give the tables in AllTables' order, while the database's own list is sorted
    // on both sides so that only the set of names matters.
    QCOMPARE(KorvaDb::tableNames(), AllTables);
    TestDatabase db(TestDatabase::Content::SchemaOnly);
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    const QSqlDatabase DB = db.open();
    QStringList tables = DB.tables();
    // SQLite adds sqlite_sequence by itself when a table uses AUTOINCREMENT; it is not one of the
    // program's tables.
    tables.removeAll(QStringLiteral("sqlite_sequence"));
    tables.sort();
    QStringList expected = AllTables;
    expected.sort();
    QCOMPARE(tables, expected);

    const QMap<QString, QStringList> columns = {
        {QStringLiteral("AYARLAR"), {"FIRMA_UNVANI", "FIRMA_VERGI_NO", "LINK", "KULLANICI_ADI", "SIFRE"}},
        {QStringLiteral("KULLANICILAR"), {"AD_SOYAD", "TC", "SIFRE", "YETKI"}},
        {QStringLiteral("ARACLAR"), {"PLAKA", "SOFOR", "TC", "KAPASITE"}},
        {QStringLiteral("FIRMALAR"), {"FIRMA_UNVANI", "VERGI_NO", "VERGI_DAIRESI", "TELEFON", "ADRES"}},
        {QStringLiteral("ILCE_LISTESI"), {"AD", "IL_ADI", "KODU", "IL_KOD"}},
        {QStringLiteral("ULKE_LISTESI"), {"ULKE", "KOD"}},
    };
    // Only the six office tables are checked column by column: each must start with ID, hold no
    // rows in a schema-only database and have ID as its primary key.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        const QSqlRecord record = DB.record(it.key());
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        QCOMPARE(names, QStringList{QStringLiteral("ID")} + it.value());
        QCOMPARE(db.count(it.key()), 0);
        QCOMPARE(DB.primaryIndex(it.key()).fieldName(0), QStringLiteral("ID"));
    }
}

void TestKorvaDb::demoSignsInAdminAndUserWithTheDocumentedPasswords()
{
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    // The password goes into the SQL as a literal built by Database::quoted rather than by hand,
    // and the result is the YETKI of every row with that password.
    const auto rightOf = [&db](const QString &password) {
        return db.column(QStringLiteral(" SELECT YETKI from KULLANICILAR WHERE SIFRE=") +
                         Database::quoted(password));
    };
    // Each documented password must match exactly one row, with the right named for it; a second
    // match would make the list longer and fail.
    QCOMPARE(rightOf(QStringLiteral("admin123")), QStringList{QStringLiteral("Admin")});
    QCOMPARE(rightOf(QStringLiteral("kullanici123")), QStringList{QStringLiteral("Kullanıcı")});
    // The constants are pinned as well, so code that signs in with them agrees with the rows.
    QCOMPARE(KorvaDb::DemoAdminPassword, QStringLiteral("admin123"));
    QCOMPARE(KorvaDb::DemoUserPassword, QStringLiteral("kullanici123"));
    // Each demo user's TC must pass isValidIdentityNumber.
    for (const QString &tc : db.column(QStringLiteral("select TC from KULLANICILAR")))
        QVERIFY2(isValidIdentityNumber(tc), qPrintable(tc));
}

void TestKorvaDb::demoSettingsRowPointsAtTheLocalTestService()
{
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    // Exactly one settings row, whose link and account values are fixed to the local test
    // service's.
    QCOMPARE(db.count(QStringLiteral("AYARLAR")), 1);
    QCOMPARE(db.scalar(QStringLiteral("select LINK from AYARLAR")).toString(),
             QStringLiteral("http://127.0.0.1:8080/services/g2g/kdgm/test/korvaesya?wsdl"));
    QCOMPARE(db.scalar(QStringLiteral("select KULLANICI_ADI from AYARLAR")).toString(),
             QStringLiteral("999999"));
    QCOMPARE(db.scalar(QStringLiteral("select SIFRE from AYARLAR")).toString(),
             QStringLiteral("482617demodemo"));
    // Company name and tax number only need to be present; their text is not pinned.
    QVERIFY(!db.scalar(QStringLiteral("select FIRMA_UNVANI from AYARLAR")).toString().isEmpty());
    QVERIFY(!db.scalar(QStringLiteral("select FIRMA_VERGI_NO from AYARLAR")).toString().isEmpty());
}

void TestKorvaDb::demoFirmsAndVehiclesAreUsable()
{
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    // There are five firms, each with a ten-digit tax number that parses as a positive number, so
    // a value of all zeros or one with letters, which toLongLong turns into 0, fails.
    QCOMPARE(db.count(QStringLiteral("FIRMALAR")), 5);
    for (const QString &taxNumber : db.column(QStringLiteral("select VERGI_NO from FIRMALAR")))
        QVERIFY2(taxNumber.size() == 10 && taxNumber.toLongLong() > 0, qPrintable(taxNumber));
    QCOMPARE(db.count(QStringLiteral("ARACLAR")), 4);
    // The plates are compared in ID order, so the demo rows must keep their insertion order.
    QCOMPARE(db.column(QStringLiteral("select PLAKA from ARACLAR order by ID")),
             (QStringList{"34ABC123", "06DEF456", "35GHJ789", "16KLM012"}));
    // The capacity is read as a number of kilograms.
    for (const QString &capacity : db.column(QStringLiteral("select KAPASITE from ARACLAR"))) {
        bool ok = false;
        // The left side runs first and sets ok, so ok is meaningful when && reads it: "1500"
        // passes, while "800" and "1.5t" fail.
        QVERIFY2(capacity.toInt(&ok) >= 1000 && ok, qPrintable(capacity));
    }
    for (const QString &tc : db.column(QStringLiteral("select TC from ARACLAR")))
        QVERIFY2(isValidIdentityNumber(tc), qPrintable(tc));
    // These two numbers must be rejected, which shows that the loops above would catch a check
    // that passed any eleven digits.
    QVERIFY(!isValidIdentityNumber(QStringLiteral("12345678951")));
    QVERIFY(!isValidIdentityNumber(QStringLiteral("02345678950")));
}

void TestKorvaDb::demoCountriesCarryTurkishNames_data()
{
    // Four sample codes, each with its expected name in letters outside ASCII, so the rows also
    // check that such text is stored unchanged.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("TR") << "TR"
                        << "Türkiye";
    QTest::newRow("DE") << "DE"
                        << "Almanya";
    QTest::newRow("GB") << "GB"
                        << "Birleşik Krallık";
    QTest::newRow("US") << "US"
                        << "Amerika Birleşik Devletleri";
}

void TestKorvaDb::demoCountriesCarryTurkishNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    // Each code must give exactly one name.
    QCOMPARE(db.column(QStringLiteral("select ULKE from ULKE_LISTESI where KOD=") + Database::quoted(code)),
             QStringList{name});
    // 249 rows with 249 distinct codes means that no code repeats. The last query counts codes
    // that are not two upper-case characters, such as "tr" or "TUR", and must find none.
    QCOMPARE(db.count(QStringLiteral("ULKE_LISTESI")), 249);
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct KOD) from ULKE_LISTESI")).toInt(), 249);
    QCOMPARE(db.scalar(QStringLiteral(
                           "select count(*) from ULKE_LISTESI where length(KOD) <> 2 or KOD <> upper(KOD)"))
                 .toInt(),
             0);
}

void TestKorvaDb::demoHasEveryDistrictOfTheRegister()
{
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    // 973 districts, and both province columns hold 81 distinct values.
    QCOMPARE(db.count(QStringLiteral("ILCE_LISTESI")), 973);
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct IL_KOD) from ILCE_LISTESI")).toInt(), 81);
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct IL_ADI) from ILCE_LISTESI")).toInt(), 81);
    // 973 distinct KODU values over 973 rows means each district code is unique.
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct KODU) from ILCE_LISTESI")).toInt(), 973);
    // İstanbul has 39 districts; the check test deletes these same rows and expects the tool to
    // report 39 of 973 missing.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from ILCE_LISTESI where IL_ADI='İstanbul'")).toInt(),
             39);
    QCOMPARE(db.column(QStringLiteral("select KODU || '/' || IL_KOD from ILCE_LISTESI where AD='Kadıköy'")),
             QStringList{QStringLiteral("1421/34")});
    // Merkez names a district in many provinces, so the province narrows the query to one row.
    QCOMPARE(db.column(QStringLiteral("select KODU from ILCE_LISTESI where IL_ADI='Iğdır' and AD='Merkez'")),
             QStringList{QStringLiteral("1398")});
    // The districts the demo firms' addresses name are there to pick.
    for (const char *district : {"Esenyurt", "Sincan", "Kemalpaşa", "Nilüfer", "Sarıçam"})
        QVERIFY2(!db.column(QStringLiteral("select KODU from ILCE_LISTESI where AD=") +
                            Database::quoted(QString::fromUtf8(district)))
                      .isEmpty(),
                 district);
}

void TestKorvaDb::officeDatabaseStartsWithPlacesAnAdministratorAndNoAccount()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ofis.db"));
    QString error;
    // The password contains a quote, and it must reach the row unchanged, as typed.
    QVERIFY2(KorvaDb::createDatabase(path, KorvaDb::officeRows(QStringLiteral("Gizli'Şifre")), &error),
             qPrintable(error));
    // All five settings columns are joined with '|', so empty values show as neighbouring bars and
    // only the live link has text.
    QCOMPARE(
        valuesIn(path, QStringLiteral("select FIRMA_UNVANI || '|' || FIRMA_VERGI_NO || '|' || LINK || '|' "
                                      "|| KULLANICI_ADI || '|' || SIFRE from AYARLAR")),
        QStringList{QStringLiteral("||https://ws.korva.gov.tr/services/g2g/kdgm/korvaesya?wsdl||")});
    // The library and the settings window must name the same live address, so a new database
    // agrees with the window's default.
    QCOMPARE(KorvaDb::liveServiceLink(), TBAKANLIK_BILGILERI_PENCERE::liveServiceAddress());
    // There is exactly one user: the administrator, with the given password and the Admin right.
    QCOMPARE(
        valuesIn(path, QStringLiteral("select AD_SOYAD || '|' || SIFRE || '|' || YETKI from KULLANICILAR")),
        QStringList{QStringLiteral("Sistem Yöneticisi|Gizli'Şifre|Admin")});
    // The place lists come in full, while firms and vehicles start empty.
    QCOMPARE(valuesIn(path, QStringLiteral("select count(*) from ILCE_LISTESI")),
             QStringList{QStringLiteral("973")});
    QCOMPARE(valuesIn(path, QStringLiteral("select count(*) from ULKE_LISTESI")),
             QStringList{QStringLiteral("249")});
    QCOMPARE(valuesIn(path, QStringLiteral("select count(*) from FIRMALAR")),
             QStringList{QStringLiteral("0")});
    QCOMPARE(valuesIn(path, QStringLiteral("select count(*) from ARACLAR")),
             QStringList{QStringLiteral("0")});
}

// SQL Server refuses a value longer than its NVARCHAR column, so the script would stop halfway.
void TestKorvaDb::everyStartingValueFitsItsColumn()
{
    // Maps "TABLE.COLUMN" to its declared length, so that a value can be looked up by the table
    // and column names its rows carry.
    QHash<QString, int> lengths;
    for (const KorvaDb::Table &table : KorvaDb::schema())
        for (const KorvaDb::Column &column : table.columns)
            lengths.insert(QString::fromLatin1(table.name) + QLatin1Char('.') +
                               QString::fromLatin1(column.name),
                           column.length);
    // Both contents are checked: the office rows with a one-letter password, and the demo rows.
    for (const QList<KorvaDb::TableRows> &content :
         {KorvaDb::officeRows(QStringLiteral("x")), KorvaDb::demoRows()}) {
        for (const KorvaDb::TableRows &table : content) {
            for (const QStringList &row : table.rows) {
                // A row with more or fewer values than its table names would shift values into the
                // wrong columns, so the counts must match before lengths are compared.
                QCOMPARE(row.size(), table.columns.size());
                for (qsizetype i = 0; i < row.size(); ++i) {
                    const QString column =
                        QString::fromLatin1(table.table) + QLatin1Char('.') + table.columns[i];
                    // A column named by the rows but absent from the schema fails here instead of
                    // being compared against value()'s default of 0.
                    QVERIFY2(lengths.contains(column), qPrintable(column));
                    QVERIFY2(row[i].size() <= lengths.value(column),
                             qPrintable(column + QStringLiteral(": ") + row[i]));
                }
            }
        }
    }
}

void TestKorvaDb::refusesToOverwriteAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("System64.ocx"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    QString error;
    // createDatabase must fail on any existing file and name its path in the error.
    QVERIFY(!KorvaDb::createDatabase(path, KorvaDb::demoRows(), &error));
    QVERIFY(error.contains(path));
    // The existing bytes must still be there, neither replaced nor truncated.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

void TestKorvaDb::sqlServerScriptCreatesTheSameTables()
{
    // With no rows, the script holds only the schema.
    const QString script = KorvaDb::sqlServerScript({});
    // Each of the eight tables must open with an identity ID primary key in this exact layout,
    // including the newline and the four-space indent.
    for (const QString &table : AllTables)
        QVERIFY2(script.contains(
                     QStringLiteral("CREATE TABLE dbo.%1 (\n    ID INT IDENTITY(1,1) NOT NULL PRIMARY KEY,")
                         .arg(table)),
                 qPrintable(table));
    QCOMPARE(script.count(QStringLiteral("CREATE TABLE")), 8);
    // The test pins nine batch separators against eight CREATE TABLE statements, so any batch
    // added to or lost from the script changes the count.
    QCOMPARE(script.count(QStringLiteral("\nGO")), 9);
    // These samples from the record tables pin a sized NVARCHAR, a BIGINT, an NVARCHAR(MAX) and
    // the two-column plate index.
    QVERIFY(script.contains(QStringLiteral("    YUKLEME_ILCE_MERNIS_KODU NVARCHAR(20) NULL")));
    QVERIFY(script.contains(QStringLiteral("    REFERANS_NO BIGINT NULL")));
    QVERIFY(script.contains(QStringLiteral("    ISTEK_XML NVARCHAR(MAX) NULL")));
    QVERIFY(script.contains(QStringLiteral(
        "CREATE INDEX IX_BILDIRIM_KAYDI_PLAKA ON dbo.BILDIRIM_KAYDI (PLAKA1, BASLAMA_ZAMANI);")));
    QVERIFY(script.contains(QStringLiteral("    SIFRE NVARCHAR(50) NULL")));
    QVERIFY(script.contains(QStringLiteral("    KOD NVARCHAR(2) NULL")));
    // The leading space matters: " VARCHAR" does not match NVARCHAR, whose V follows an N, so only
    // plain VARCHAR or TEXT types fail.
    QVERIFY(!script.contains(QStringLiteral(" TEXT")));
    QVERIFY(!script.contains(QStringLiteral(" VARCHAR")));
    QVERIFY(!script.contains(QStringLiteral("INSERT")));
}

void TestKorvaDb::sqlServerScriptInsertsUnicodeLiteralsWithDoubledQuotes()
{
    // The password holds two quotes and a letter outside ASCII, so it tests both the quote
    // doubling and the N prefix.
    const QString script = KorvaDb::sqlServerScript(KorvaDb::officeRows(QStringLiteral("O'Neil'in Şifresi")));
    const QStringList inserts =
        script.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^INSERT")));
    // One settings row, one administrator, 973 districts and 249 countries make 1224 INSERT lines,
    // none for firms or vehicles.
    QCOMPARE(inserts.size(), 1 + 1 + 973 + 249);
    // Every value an N'' literal, a quote inside it doubled: nothing else between the commas.
    const QRegularExpression statement(QStringLiteral(
        R"(^INSERT INTO dbo\.[A-Z_]+ \([A-Z_]+(, [A-Z_]+)*\) VALUES \(N'([^']|'')*'(, N'([^']|'')*')*\);$)"));
    for (const QString &insert : inserts)
        QVERIFY2(statement.match(insert).hasMatch(), qPrintable(insert));
    // Each quote in the administrator's password comes out doubled, and the empty TC becomes N''.
    QVERIFY(
        inserts.contains(QStringLiteral("INSERT INTO dbo.KULLANICILAR (AD_SOYAD, TC, SIFRE, YETKI) VALUES "
                                        "(N'Sistem Yöneticisi', N'', N'O''Neil''in Şifresi', N'Admin');")));
    QVERIFY(inserts.contains(
        QStringLiteral("INSERT INTO dbo.AYARLAR (FIRMA_UNVANI, FIRMA_VERGI_NO, LINK, "
                       "KULLANICI_ADI, SIFRE) VALUES (N'', N'', "
                       "N'https://ws.korva.gov.tr/services/g2g/kdgm/korvaesya?wsdl', N'', N'');")));
    // A district and a country with letters outside ASCII come out as written, inside N''
    // literals.
    QVERIFY(inserts.contains(QStringLiteral("INSERT INTO dbo.ILCE_LISTESI (AD, IL_ADI, KODU, IL_KOD) VALUES "
                                            "(N'Şişli', N'İstanbul', N'1663', N'34');")));
    QVERIFY(inserts.contains(
        QStringLiteral("INSERT INTO dbo.ULKE_LISTESI (ULKE, KOD) VALUES (N'Türkiye', N'TR');")));
    // The tables exist before the first row goes in.
    QVERIFY(script.lastIndexOf(QStringLiteral("CREATE TABLE")) < script.indexOf(QStringLiteral("INSERT")));
}

void TestKorvaDb::programCreatesTheDemoDatabaseAndPrintsTheScript()
{
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("System64.ocx"));

    // create with --demo must exit 0 and print the path it made.
    const KorvaDbRun created = runKorvaDb({QStringLiteral("create"), path, QStringLiteral("--demo")});
    QCOMPARE(created.exitCode, 0);
    QVERIFY2(created.out.contains(path), qPrintable(created.out));
    {
        // The file is opened the way the program opens an Access-kind database, so the program's
        // own open path must accept it; the inner block ends the handle before ConnectionName is
        // removed.
        QSqlDatabase db = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(db, {AccessKind, {}, {}, {}, path}, &error), qPrintable(error));
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("select count(*) from ULKE_LISTESI")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 249);
    }
    QSqlDatabase::removeDatabase(ConnectionName);

    // A second create on the same path must refuse with exit 1 instead of overwriting the file.
    const KorvaDbRun again = runKorvaDb({QStringLiteral("create"), path});
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains(QStringLiteral("zaten var")));

    const KorvaDbRun script = runKorvaDb({QStringLiteral("sqlserver-script"),
                                          QStringLiteral("--admin-password"), QStringLiteral("gizli-şifre")});
    QCOMPARE(script.exitCode, 0);
    // The printed script must equal the library's for the same password, character for character.
    QCOMPARE(script.out, KorvaDb::sqlServerScript(KorvaDb::officeRows(QStringLiteral("gizli-şifre"))));
    const KorvaDbRun scriptWithoutPassword = runKorvaDb({QStringLiteral("sqlserver-script")});
    // Without --admin-password, nothing reaches stdout, so a script redirected to a file stays
    // empty, and the error names the missing option.
    QCOMPARE(scriptWithoutPassword.exitCode, 1);
    QVERIFY(scriptWithoutPassword.out.isEmpty());
    QVERIFY2(scriptWithoutPassword.err.contains(QStringLiteral("--admin-password")),
             qPrintable(scriptWithoutPassword.err));

    // No command, or create without a path, is a usage error with exit code 2.
    QCOMPARE(runKorvaDb({}).exitCode, 2);
    QCOMPARE(runKorvaDb({QStringLiteral("create")}).exitCode, 2);
    const KorvaDbRun help = runKorvaDb({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // The help text names the demo administrator's password.
    QVERIFY(help.out.contains(QStringLiteral("admin123")));
}

// An office's first start: korva-db makes the database and names it in the settings store,
// and the login window's own "Giriş" signs the administrator in with the chosen password.
void TestKorvaDb::createdOfficeDatabaseSignsInAsTheAdministrator()
{
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    // Role::None starts the app with no one signed in, and its database folder receives the new
    // file.
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    const QString path = app.database().folder() + QStringLiteral("/ofis.db");
    // The password holds a quote, a space and a letter outside ASCII, and the sign-in below must
    // accept it exactly.
    const KorvaDbRun created = runKorvaDb(
        {QStringLiteral("create"), path, QStringLiteral("--admin-password"), QStringLiteral("Yön'etici 1")});
    QCOMPARE(created.exitCode, 0);
    // create's output must name the ministry settings window the office has to fill in next.
    QVERIFY2(created.out.contains(QStringLiteral("Bakanlık KORVA Bilgileri")), qPrintable(created.out));
    // XDG_CONFIG_HOME points the tool's settings store into the app's folder instead of the user's
    // own configuration.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       app.database().folder() + QStringLiteral("/config"));
    QCOMPARE(runKorvaDb({QStringLiteral("use"), path}, environment).exitCode, 0);

    // The demo password must not work on an office database; the login shows its
    // check-your-password message instead.
    QVERIFY(!app.signIn(KorvaDb::DemoAdminPassword));
    QCOMPARE(app.boxes().lastText(), QStringLiteral("Lütfen şifrenizi kontrol ediniz."));
    QVERIFY2(app.signIn(QStringLiteral("Yön'etici 1")), qPrintable(app.errorText()));
    // The signed-in row must be the administrator made by create, with the Admin right.
    QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("YETKI")),
             KorvaDb::AdminRight);
    QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("AD_SOYAD")),
             QStringLiteral("Sistem Yöneticisi"));
    // The company panel is empty because the office settings row has no company name, and the data
    // panel shows the absolute path of the file just created.
    QCOMPARE(ANA_SAYFA->panelText(0), QStringLiteral("Firma: "));
    QCOMPARE(ANA_SAYFA->panelText(2), QStringLiteral("Data: ") + QFileInfo(path).absoluteFilePath());
    // The web service takes the live address and an empty user name from the new settings row.
    QCOMPARE(uKorva::WS::URL, TBAKANLIK_BILGILERI_PENCERE::liveServiceAddress());
    QVERIFY(uKorva::WS::Username.isEmpty());
}

void TestKorvaDb::createRefuses_data()
{
    // Each row gives the options after "create <path>", whether a file already exists there, and
    // the exit code and a piece of the message expected on stderr.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // With no terminal to ask on and no option given, the tool must name the option it needs.
    QTest::newRow("no password and no terminal") << QStringList{} << false << 1 << "--admin-password ŞİFRE";
    QTest::newRow("empty password") << QStringList{"--admin-password", ""} << false << 1 << "boş olamaz";
    // The "=" form with nothing after it is refused as an empty password, just like the two-word
    // form.
    QTest::newRow("empty password, one word")
        << QStringList{"--admin-password="} << false << 1 << "boş olamaz";
    // --admin-password as the last word has no value, which is a usage error rather than an empty
    // password.
    QTest::newRow("option without its value") << QStringList{"--admin-password"} << false << 2 << "Kullanım:";
    // --demo brings its own passwords, so combining it with --admin-password is a usage error.
    QTest::newRow("demo has its own passwords")
        << QStringList{"--demo", "--admin-password", "x"} << false << 2 << "Kullanım:";
    // An existing file is refused for both content kinds before any password rule is applied.
    QTest::newRow("existing file") << QStringList{"--admin-password", "x"} << true << 1 << "zaten var";
    QTest::newRow("existing file, demo") << QStringList{"--demo"} << true << 1 << "zaten var";
    // The administrator's password guards the service account: at least eight characters.
    QTest::newRow("seven characters")
        << QStringList{"--admin-password", "Şifre12"} << false << 1 << "en az 8 karakter";
    // Ten blanks meet the length rule but hold nothing, so the message must be about blanks.
    QTest::newRow("only blanks") << QStringList{"--admin-password=          "} << false << 1 << "boşluk";
}

void TestKorvaDb::createRefuses()
{
    QFETCH(QStringList, options);
    QFETCH(bool, fileExists);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ofis.db"));
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // The options follow the path on the command line.
    const KorvaDbRun run = runKorvaDb(QStringList{QStringLiteral("create"), path} + options);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A refusal writes nothing to stdout, and it must either keep the existing file's bytes or
    // create no file at all.
    QVERIFY(run.out.isEmpty());
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    } else {
        QVERIFY(!QFile::exists(path));
    }
}

void TestKorvaDb::createAsksForThePasswordTwiceWithoutEcho_data()
{
    // Each row gives the text typed at each of the two prompts and the exit code expected.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the same twice") << "Gizli'Şifre 1"
                                    << "Gizli'Şifre 1" << 0;
    QTest::newRow("two different") << "Gizli'Şifre 1"
                                   << "Gizli'Şifre 2" << 1;
    QTest::newRow("empty twice") << ""
                                 << "" << 1;
    // A matching pair is still refused when it has seven characters, one short of the eight the
    // create rule asks for.
    QTest::newRow("short twice") << "Gizli12"
                                 << "Gizli12" << 1;
}

// The tool runs on a pseudo-terminal, as in an office's console: whatever is typed must not
// come back on the screen, and the database gets the password only when both typings agree.
void TestKorvaDb::createAsksForThePasswordTwiceWithoutEcho()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, exitCode);
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    // posix_openpt, grantpt and unlockpt make a pseudo-terminal pair: the tool reads the slave
    // side through its ptsname path, and the test types on the master.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // The guard closes the master even when a QVERIFY returns early.
    const auto closeMaster = qScopeGuard([master] { ::close(master); });
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    // Kept open here, so the terminal's output stays readable after the tool has gone.
    const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    QVERIFY(slave >= 0);
    const auto closeSlave = qScopeGuard([slave] { ::close(slave); });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ofis.db"));
    QProcess process;
    // Only stdin is the terminal; stdout and stderr stay QProcess pipes, so any bytes later read
    // from the master come from the terminal itself, such as an echo of what was typed.
    process.setStandardInputFile(terminal);
    process.start(korvaDbProgram(), {QStringLiteral("create"), path});
    QString prompts;
    // Collects stderr until it ends with the prompt, polling every 100 ms for up to 30 seconds or
    // until the tool exits, and returns whether the prompt arrived.
    const auto waitForPrompt = [&](const QString &prompt) {
        QDeadlineTimer deadline(30000);
        while (!prompts.endsWith(prompt) && !deadline.hasExpired() &&
               process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            prompts += QString::fromUtf8(process.readAllStandardError());
        }
        return prompts.endsWith(prompt);
    };
    // Writes the line and a newline to the master, which the terminal hands to the tool's stdin as
    // one typed line; it succeeds only if every byte was written.
    const auto type = [master](const QString &line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        return ::write(master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    };
    // Each answer is typed only after its prompt has appeared, so it arrives while the tool is
    // waiting for that answer.
    QVERIFY2(waitForPrompt(QStringLiteral("Yönetici şifresi: ")), qPrintable(prompts));
    QVERIFY(type(first));
    QVERIFY2(waitForPrompt(QStringLiteral("Yönetici şifresi (tekrar): ")), qPrintable(prompts));
    QVERIFY(type(second));
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), exitCode);

    QByteArray screen;
    // With the master non-blocking, read returns -1 once nothing is left instead of waiting,
    // because the slave is still open and keeps the stream alive.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
        screen.append(buffer, got);
    // Every non-empty typed value begins with the word searched for here, so finding it on the
    // screen means the typing was echoed.
    QVERIFY2(!screen.contains("Gizli"), screen.constData());

    // Success stores the first typing as the only user's password; any failure leaves no file
    // behind.
    if (exitCode == 0)
        QCOMPARE(valuesIn(path, QStringLiteral("select SIFRE from KULLANICILAR")), QStringList{first});
    else
        QVERIFY(!QFile::exists(path));
#else
    QSKIP("the pseudo-terminal is POSIX");
#endif
}

void TestKorvaDb::checkReportsWhatTheProgramMisses()
{
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ofis.db"));
    QString error;
    // The library makes a complete office database, and the program must judge it complete.
    QVERIFY2(KorvaDb::createDatabase(path, KorvaDb::officeRows(QStringLiteral("x")), &error),
             qPrintable(error));

    const KorvaDbRun complete = runKorvaDb({QStringLiteral("check"), path});
    // A complete database passes with exit 0 and says so on stdout.
    QCOMPARE(complete.exitCode, 0);
    QVERIFY2(complete.out.contains(QStringLiteral("bütün tablolar ve sütunlar var")),
             qPrintable(complete.out));

    // An older database: no vehicle table, and a settings table without the service address.
    QCOMPARE(valuesIn(path, QStringLiteral("drop table ARACLAR")), QStringList{});
    // DROP COLUMN removes only LINK, leaving the rest of AYARLAR for the check to compare.
    QCOMPARE(valuesIn(path, QStringLiteral("alter table AYARLAR drop column LINK")), QStringList{});
    const KorvaDbRun damaged = runKorvaDb({QStringLiteral("check"), path});
    QCOMPARE(damaged.exitCode, 1);
    QVERIFY2(damaged.out.contains(QStringLiteral("ARACLAR tablosu yok.")), qPrintable(damaged.out));
    QVERIFY2(damaged.out.contains(QStringLiteral("AYARLAR tablosunda LINK sütunu yok.")),
             qPrintable(damaged.out));
    // Exactly two " yok." findings, the dropped table and the dropped column, so nothing else is
    // reported as missing.
    QCOMPARE(damaged.out.count(QStringLiteral(" yok.")), 2);

    const QString missing = dir.filePath(QStringLiteral("yok.db"));
    const KorvaDbRun absent = runKorvaDb({QStringLiteral("check"), missing});
    QCOMPARE(absent.exitCode, 1);
    QVERIFY2(absent.err.contains(QStringLiteral("bulunamadı")), qPrintable(absent.err));
    // check must not create the file it was asked about.
    QVERIFY(!QFile::exists(missing));

    const QString notADatabase = dir.filePath(QStringLiteral("not.txt"));
    {
        QFile file(notADatabase);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("AYARLAR KULLANICILAR");
    }
    // Text that begins with table names is still not a database, so the check exits with 1.
    QCOMPARE(runKorvaDb({QStringLiteral("check"), notADatabase}).exitCode, 1);
}

// What run-demo does: the tool writes the settings store in a configuration folder of its own,
// and the program reads there the kind and the file the sign-in opens.
void TestKorvaDb::useStoresTheFileAsTheProgramsAccessKindDatabase()
{
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("System64.ocx"));
    // A demo database exists before the tests of use begin.
    QCOMPARE(runKorvaDb({QStringLiteral("create"), path, QStringLiteral("--demo")}).exitCode, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    // A missing file is refused before anything is written, so no store file appears.
    const KorvaDbRun missing =
        runKorvaDb({QStringLiteral("use"), dir.filePath(QStringLiteral("yok.ocx"))}, environment);
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("config/Vantrel/KORVA.conf"))));

    // The same configuration folder receives the store for a file that exists.
    const KorvaDbRun used = runKorvaDb({QStringLiteral("use"), path}, environment);
    QCOMPARE(used.exitCode, 0);
#ifdef Q_OS_UNIX
    // The store may hold a SQL Server password: only its owner reads it, in folders of the owner's.
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("config/Vantrel/KORVA.conf"))), Mode600);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("config/Vantrel"))), Mode700);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("config"))), Mode700);
#endif
    // The test process reads the same store through SettingsStore, pointed at the folder the tool
    // wrote to.
    SettingsStore::setLocation(dir.filePath(QStringLiteral("config")));
    const ConnectionSettings stored = SettingsStore::connectionSettings();
    // The store holds the Access kind, the file's absolute path as its data and no server.
    QCOMPARE(stored.kind, AccessKind);
    QCOMPARE(stored.data, QFileInfo(path).absoluteFilePath());
    QVERIFY(stored.server.isEmpty());
}

namespace {

bool runningAsRoot()
{
    // The owner of a just-made folder is the effective user; owner 0 means root, who is not held
    // back by the folder permissions the refusal rows depend on.
    QTemporaryDir dir;
    return QFileInfo(dir.path()).ownerId() == 0;
}

// An office database made by the library, for the checks to find faults in.
QString officeDatabaseIn(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("ofis.db"));
    QString error;
    // A failure is reported only as a warning; the path is returned either way.
    if (!KorvaDb::createDatabase(path, KorvaDb::officeRows(QStringLiteral("Yönetici 1")), &error))
        qWarning("%s", qPrintable(error));
    return path;
}

// A database as an earlier version made it: the six tables with their data, no record.
QString olderDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("eski.db"));
    QString error;
    // Demo rows are used so that the six tables have content an upgrade must keep.
    if (!KorvaDb::createDatabase(path, KorvaDb::demoRows(), &error))
        return QString();
    // BILDIRIM_KAYDI_YUK is dropped before BILDIRIM_KAYDI. Any text from valuesIn means a drop
    // failed, and the empty path returned then makes the callers' QVERIFY fail.
    for (const char *sql : {"drop table BILDIRIM_KAYDI_YUK", "drop table BILDIRIM_KAYDI"})
        if (!valuesIn(path, QString::fromLatin1(sql)).isEmpty())
            return QString();
    return path;
}

// Every row of the six tables, every column as text, to tell whether an upgrade touched any.
QStringList sixTablesContent(const QString &path)
{
    QStringList content;
    {
        // A connection name of its own, destroyed with its block before removeDatabase, as in
        // valuesIn.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("content"));
        db.setDatabaseName(path);
        if (db.open()) {
            for (const QString &table : SixTables) {
                QSqlQuery query(db);
                // A failed query adds an "error:" entry to the snapshot, so the comparison still
                // sees it.
                if (!query.exec(QStringLiteral("select * from %1 order by ID").arg(table)))
                    content << QStringLiteral("error: ") + query.lastError().text();
                // Each row becomes "TABLE|value|…" in ID order, so two snapshots are equal only if
                // every value and the row order are unchanged.
                while (query.next()) {
                    QStringList row{table};
                    for (int i = 0; i < query.record().count(); ++i)
                        row << query.value(i).toString();
                    content << row.join(u'|');
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("content"));
    return content;
}

} // namespace

// The guide's first command on a fresh machine: the folders above the file are made, the file
// is readable by its owner alone, and a folder that was there keeps its rights.
void TestKorvaDb::createMakesMissingFoldersAndAPrivateFile()
{
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    // The test's folder gets group read and search on top of the owner's rights, and create must
    // leave this mode as it was while making srv/korva below it.
    const QFileDevice::Permissions groupFolder = Mode700 | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
    QVERIFY(QFile::setPermissions(dir.path(), groupFolder));
    const QString path = dir.filePath(QStringLiteral("srv/korva/korva.db"));

    const KorvaDbRun created = runKorvaDb(
        {QStringLiteral("create"), path, QStringLiteral("--admin-password"), QStringLiteral("Yönetici 1")});
    // The program's stderr is printed if it fails, since the folders above the file did not exist
    // before.
    QVERIFY2(created.exitCode == 0, qPrintable(created.err));
    QVERIFY(QFileInfo(path).size() > 0);
#ifdef Q_OS_UNIX
    QCOMPARE(modeOf(path), Mode600);
    // The existing folder keeps its group bits, so create changes the rights only of what it
    // makes.
    QCOMPARE(modeOf(dir.path()), groupFolder);
    // The demonstration database holds passwords as well.
    const QString demo = dir.filePath(QStringLiteral("demo.db"));
    // A demo database is held to the same file mode as an office database.
    QCOMPARE(runKorvaDb({QStringLiteral("create"), demo, QStringLiteral("--demo")}).exitCode, 0);
    QCOMPARE(modeOf(demo), Mode600);
#endif
    // The database made below new folders passes the check.
    QCOMPARE(runKorvaDb({QStringLiteral("check"), path}).exitCode, 0);
}

void TestKorvaDb::createSaysWhichFolderStandsInTheWay_data()
{
    QTest::addColumn<QString>("file");     // below the test's folder
    QTest::addColumn<QString>("closed");   // a folder made without write rights; empty: none
    QTest::addColumn<QStringList>("said"); // in the message, %1 the test's folder
    QTest::newRow("folder not writable")
        << "kapali/korva.db"
        << "kapali" << QStringList{"%1/kapali klasörüne yazma izniniz yok", "sudo chown"};
    // Two findings appear at once, the missing folder and its closed parent, together with the
    // command that makes a folder with a given owner.
    QTest::newRow("missing folder below one not writable")
        << "kapali/korva/korva.db"
        << "kapali"
        << QStringList{"%1/kapali/korva klasörü yok", "%1/kapali klasörüne yazma izniniz yok",
                       "sudo install -d -o"};
    // dosya is a plain file, so no folder can exist beneath it; no permissions change for this
    // row.
    QTest::newRow("a file where a folder should be")
        << "dosya/korva/korva.db" << QString() << QStringList{"%1/dosya bir klasör değil"};
}

void TestKorvaDb::createSaysWhichFolderStandsInTheWay()
{
    QFETCH(QString, file);
    QFETCH(QString, closed);
    QFETCH(QStringList, said);
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    // Only the rows that close a folder need a user who can be refused; the file row runs as root
    // too.
    if (!closed.isEmpty() && runningAsRoot())
        QSKIP("every folder is writable for root");
    QTemporaryDir dir;
    // kapali and the file dosya are made for every row, and only the row's closed folder loses
    // write rights.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("kapali")));
    {
        QFile inTheWay(dir.filePath(QStringLiteral("dosya")));
        QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    }
    if (!closed.isEmpty())
        QVERIFY(QFile::setPermissions(dir.filePath(closed), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Restores write rights on scope exit so QTemporaryDir can remove the folder and its contents.
    const auto reopen =
        qScopeGuard([&] { QFile::setPermissions(dir.filePath(QStringLiteral("kapali")), Mode700); });

    const KorvaDbRun refused = runKorvaDb({QStringLiteral("create"), dir.filePath(file),
                                           QStringLiteral("--admin-password"), QStringLiteral("Yönetici 1")});
    QCOMPARE(refused.exitCode, 1);
    for (const QString &text : said)
        QVERIFY2(refused.err.contains(text.arg(dir.path())), qPrintable(refused.err));
    QVERIFY2(refused.err.contains(QStringLiteral("oluşturulmadı")), qPrintable(refused.err));
    // The database file must not exist after the refusal.
    QVERIFY(!QFileInfo::exists(dir.filePath(file)));
}

void TestKorvaDb::checkFindsWhatKeepsTheProgramFromWorking_data()
{
    QTest::addColumn<QStringList>("statements"); // run on a complete office database
    QTest::addColumn<bool>("damage");            // bytes in the middle of the file overwritten
    QTest::addColumn<QStringList>("findings");
    // An overwritten file must be reported as damaged and must fail the check, with no statements
    // run first.
    QTest::newRow("damaged file") << QStringList{} << true << QStringList{"Dosya bozuk"};
    QTest::newRow("no user") << QStringList{"delete from KULLANICILAR"} << false
                             << QStringList{"KULLANICILAR tablosunda hiç kullanıcı yok"};
    // The only user's right becomes 'Admin ' with a trailing blank, and the added user's is
    // 'admin' in lower case; neither matches, so the check must compare the right exactly.
    QTest::newRow("no administrator")
        << QStringList{"update KULLANICILAR set YETKI = 'Admin '",
                       "insert into KULLANICILAR (AD_SOYAD, SIFRE, YETKI) values ('Ali', 'x', 'admin')"}
        << false << QStringList{"\"Admin\" yetkili kullanıcı yok"};
    QTest::newRow("no settings row") << QStringList{"delete from AYARLAR"} << false
                                     << QStringList{"AYARLAR tablosunda ayar satırı yok"};
    // Removing two countries, and province 34's 39 districts, must be reported with those counts.
    QTest::newRow("countries and districts missing")
        << QStringList{"delete from ULKE_LISTESI where KOD in ('TR', 'DE')",
                       "delete from ILCE_LISTESI where IL_KOD = '34'"}
        << false
        << QStringList{"ULKE_LISTESI tablosunda 249 ülkeden 2 tanesi eksik",
                       "973 ilçesinden 39 tanesi eksik"};
    // Without the notification record, the check names both tables and points at the upgrade
    // command.
    QTest::newRow("an older database without the record")
        << QStringList{"drop table BILDIRIM_KAYDI_YUK", "drop table BILDIRIM_KAYDI"} << false
        << QStringList{"BILDIRIM_KAYDI tablosu yok.", "BILDIRIM_KAYDI_YUK tablosu yok.", "korva-db upgrade "};
    // Several faults in one database are all reported in a single run.
    QTest::newRow("several at once") << QStringList{"delete from KULLANICILAR", "delete from AYARLAR"}
                                     << false << QStringList{"hiç kullanıcı yok", "ayar satırı yok"};
}

// Each fault on which the program could not sign in or work is named, and the exit code tells
// a script that something is wrong.
void TestKorvaDb::checkFindsWhatKeepsTheProgramFromWorking()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, damage);
    QFETCH(QStringList, findings);
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = officeDatabaseIn(dir);
    // Each statement must run on the complete office database without error or rows.
    for (const QString &statement : statements)
        QCOMPARE(valuesIn(path, statement), QStringList{});
    if (damage) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The offset is rounded down to a 4096-byte boundary: for a 200000-byte file, 100000 /
        // 4096 = 24, so middle = 98304.
        const qint64 middle = file.size() / 2 / 4096 * 4096;
        QVERIFY(file.seek(middle + 16));
        // Starting 16 bytes in, 3 × 4096 = 12288 bytes of one value reach from offset 16 to 12304
        // past middle, spanning four 4096-byte blocks.
        QVERIFY(file.write(QByteArray(3 * 4096, '\x5a')) == 3 * 4096);
    }

    const KorvaDbRun check = runKorvaDb({QStringLiteral("check"), path});
    QCOMPARE(check.exitCode, 1);
    // Findings may go to either stream, so both are searched, and the all-present message must not
    // appear.
    const QString said = check.out + check.err;
    for (const QString &finding : findings)
        QVERIFY2(said.contains(finding), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("bütün tablolar")), qPrintable(said));
}

void TestKorvaDb::useRefusesWhatIsNotAKorvaDatabase_data()
{
    QTest::addColumn<QByteArray>("content"); // written as the file; empty: a SQLite database
    QTest::addColumn<QString>("reason");
    // 64 KiB are filled by a linear congruential step whose top eight bits become each byte. From
    // 2024, the first state is 2024 × 1664525 + 1013904223 mod 2^32 = 87935527, whose top byte is
    // 5; quint32 wraps modulo 2^32.
    QByteArray noise(64 * 1024, '\0');
    quint32 state = 2024; // a fixed seed: the same bytes on every run
    for (char &byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    QTest::newRow("random bytes") << noise << "SQLite veritabanı değil";
    // Text that starts with table names must be refused on its format, like the random bytes.
    QTest::newRow("text") << QByteArray("AYARLAR;KULLANICILAR\nARACLAR\n") << "SQLite veritabanı değil";
    QTest::newRow("a database of something else")
        << QByteArray() << "KORVA veritabanı değil: AYARLAR tablosu yok.";
}

void TestKorvaDb::useRefusesWhatIsNotAKorvaDatabase()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ofis.db"));
    // A valid SQLite file holding only a NOTLAR table, so the refusal must come from the missing
    // AYARLAR table rather than from the file format.
    if (content.isEmpty()) {
        QCOMPARE(valuesIn(path, QStringLiteral("create table NOTLAR (ID integer primary key, METIN text)")),
                 QStringList{});
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The bytes are captured before use, so the final comparison shows that the tool left the file
    // as it found it.
    const QByteArray before = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    const KorvaDbRun refused = runKorvaDb({QStringLiteral("use"), path}, environment);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(reason), qPrintable(refused.err));
    QVERIFY(refused.out.isEmpty());
    // No store file is written for a refused file.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("config/Vantrel/KORVA.conf"))));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before); // only read, never turned into a database
}

void TestKorvaDb::upgradeAddsTheRecordToAnOlderDatabaseAndKeepsEveryRow()
{
    QTemporaryDir dir;
    const QString path = olderDatabase(dir);
    QVERIFY(!path.isEmpty());
    // A row added after creation, so the snapshot holds user data the upgrade must not lose.
    QCOMPARE(
        valuesIn(path, QStringLiteral(
                           "insert into FIRMALAR (FIRMA_UNVANI, VERGI_NO) values ('Eklenen Ltd.', '5')")),
        QStringList{});
    const QStringList before = sixTablesContent(path);
    // A second check by counts, as one "firms/districts" text: the five demo firms plus the one
    // added give "6/973".
    const QStringList counts =
        valuesIn(path, QStringLiteral("select (select count(*) from FIRMALAR) || '/' || "
                                      "(select count(*) from ILCE_LISTESI)"));

    const KorvaDbRun upgraded = runKorvaDb({QStringLiteral("upgrade"), path});
    QCOMPARE(upgraded.exitCode, 0);
    // The upgrade reports each part it adds: both record tables and the named index.
    QVERIFY2(upgraded.out.contains(QStringLiteral("BILDIRIM_KAYDI tablosu")), qPrintable(upgraded.out));
    QVERIFY2(upgraded.out.contains(QStringLiteral("BILDIRIM_KAYDI_YUK tablosu")), qPrintable(upgraded.out));
    QVERIFY2(upgraded.out.contains(QStringLiteral("IX_BILDIRIM_KAYDI_YUK_REFERANS dizini")),
             qPrintable(upgraded.out));
    // Every row of the six tables is unchanged after the upgrade.
    QCOMPARE(sixTablesContent(path), before);
    QCOMPARE(valuesIn(path, QStringLiteral("select (select count(*) from FIRMALAR) || '/' || "
                                           "(select count(*) from ILCE_LISTESI)")),
             counts);

    // The upgraded database has what a new one has: the same tables, columns and indexes.
    QTemporaryDir fresh;
    const QString made = fresh.filePath(QStringLiteral("yeni.db"));
    QString error;
    // A new database made with no rows gives the reference shape.
    QVERIFY2(KorvaDb::createDatabase(made, {}, &error), qPrintable(error));
    const QString shape = QStringLiteral("select name from sqlite_master where type in ('table', 'index') "
                                         "and name like '%BILDIRIM%' order by name");
    // The BILDIRIM tables and indexes must match a new database's, compared by name in name order.
    QCOMPARE(valuesIn(path, shape), valuesIn(made, shape));
    // The column names and types of both record tables must match too, in declared order.
    for (const QString &table : {QStringLiteral("BILDIRIM_KAYDI"), QStringLiteral("BILDIRIM_KAYDI_YUK")}) {
        const QString columns =
            QStringLiteral("select name || ' ' || type from pragma_table_info('%1')").arg(table);
        QCOMPARE(valuesIn(path, columns), valuesIn(made, columns));
    }

    // A second upgrade finds nothing to add and still exits 0, and the check then passes.
    const KorvaDbRun again = runKorvaDb({QStringLiteral("upgrade"), path});
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(QStringLiteral("eklenecek bir şey yok")), qPrintable(again.out));
    QCOMPARE(runKorvaDb({QStringLiteral("check"), path}).exitCode, 0);

    // A record whose table lost an index and a column since: only those come back, the rows stay.
    QCOMPARE(
        valuesIn(path, QStringLiteral(
                           "insert into BILDIRIM_KAYDI (PLAKA1, DURUM) values ('34ABC123', 'GÖNDERİLDİ')")),
        QStringList{});
    // One index and one column are removed from a table that holds a row.
    QCOMPARE(valuesIn(path, QStringLiteral("drop index IX_BILDIRIM_KAYDI_DURUM")), QStringList{});
    QCOMPARE(valuesIn(path, QStringLiteral("alter table BILDIRIM_KAYDI drop column YANIT_XML")),
             QStringList{});
    const KorvaDbRun mended = runKorvaDb({QStringLiteral("upgrade"), path});
    QCOMPARE(mended.exitCode, 0);
    // Each added part is one indented line, so there are exactly two: the column and the index.
    QCOMPARE(mended.out.count(QStringLiteral("\n  ")), 2);
    QVERIFY2(mended.out.contains(QStringLiteral("BILDIRIM_KAYDI.YANIT_XML sütunu")), qPrintable(mended.out));
    QVERIFY2(mended.out.contains(QStringLiteral("IX_BILDIRIM_KAYDI_DURUM dizini")), qPrintable(mended.out));
    // The row written before the index and column were removed is still there after they come
    // back.
    QCOMPARE(valuesIn(path, QStringLiteral("select PLAKA1 from BILDIRIM_KAYDI")), QStringList{"34ABC123"});
}

void TestKorvaDb::upgradeRefusesWhatIsNotTheProgramsDatabase()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("yok.db"));
    // A missing file is refused and not created.
    KorvaDbRun refused = runKorvaDb({QStringLiteral("upgrade"), missing});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("bulunamadı")), qPrintable(refused.err));
    QVERIFY(!QFile::exists(missing));

    const QString other = dir.filePath(QStringLiteral("baska.db"));
    // A SQLite file without the program's tables is refused and left with only its own table.
    QCOMPARE(valuesIn(other, QStringLiteral("create table NOTLAR (METIN TEXT)")), QStringList{});
    refused = runKorvaDb({QStringLiteral("upgrade"), other});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("programın veritabanı değil")), qPrintable(refused.err));
    QCOMPARE(valuesIn(other, QStringLiteral("select name from sqlite_master")), QStringList{"NOTLAR"});

    const QString text = dir.filePath(QStringLiteral("metin.db"));
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'x'));
    }
    // 2048 bytes of text are not a SQLite file, so the result is exit 1; with no path at all it is
    // a usage error, exit 2.
    QCOMPARE(runKorvaDb({QStringLiteral("upgrade"), text}).exitCode, 1);
    QCOMPARE(runKorvaDb({QStringLiteral("upgrade")}).exitCode, 2);
}

void TestKorvaDb::checkAdvisesUpgradeForAMissingRecord()
{
    QTemporaryDir dir;
    const QString path = olderDatabase(dir);
    QVERIFY(!path.isEmpty());
    // An older database fails the check for its missing record.
    const KorvaDbRun checked = runKorvaDb({QStringLiteral("check"), path});
    QCOMPARE(checked.exitCode, 1);
    QVERIFY2(checked.out.contains(QStringLiteral("BILDIRIM_KAYDI tablosu yok.")), qPrintable(checked.out));
    // The advice includes the database path, so it can be run as printed.
    QVERIFY2(checked.out.contains(QStringLiteral("korva-db upgrade ") + path), qPrintable(checked.out));

    // A database that misses only master data is not sent to upgrade, which would not add it.
    QTemporaryDir other;
    const QString complete = other.filePath(QStringLiteral("tam.db"));
    QString error;
    // A complete database, with only ARACLAR dropped below.
    QVERIFY2(KorvaDb::createDatabase(complete, {}, &error), qPrintable(error));
    QCOMPARE(valuesIn(complete, QStringLiteral("drop table ARACLAR")), QStringList{});
    const KorvaDbRun master = runKorvaDb({QStringLiteral("check"), complete});
    QCOMPARE(master.exitCode, 1);
    // The check still fails, but its advice must not mention upgrade.
    QVERIFY(!master.out.contains(QStringLiteral("korva-db upgrade")));
}

void TestKorvaDb::pruneEmptiesOnlyTheExchangesOfOlderSends()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kayit.db"));
    QString error;
    QVERIFY2(KorvaDb::createDatabase(path, {}, &error), qPrintable(error));
    const QDateTime now = QDateTime::currentDateTime();
    // Timestamps in this fixed-width form sort by time as plain strings, so "order by
    // BASLAMA_ZAMANI" lists sends from oldest to newest.
    const auto stamp = [](const QDateTime &t) {
        return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    };
    // Sends 30, 13 and 11 months ago and one day ago, each with request and reply texts.
    const QList<QDateTime> started{now.addMonths(-30), now.addMonths(-13), now.addMonths(-11),
                                   now.addDays(-1)};
    for (const QDateTime &t : started)
        QCOMPARE(
            valuesIn(path, QStringLiteral("insert into BILDIRIM_KAYDI (BASLAMA_ZAMANI, DURUM, ISTEK_XML, "
                                          "YANIT_XML) values ('%1', 'GÖNDERİLDİ', '<istek/>', '<yanit/>')")
                               .arg(stamp(t))),
            QStringList{});
    // An older send whose exchange is gone already is not counted again.
    QCOMPARE(valuesIn(path, QStringLiteral(
                                "insert into BILDIRIM_KAYDI (BASLAMA_ZAMANI, DURUM) values ('%1', 'HATA')")
                                .arg(stamp(now.addMonths(-40)))),
             QStringList{});

    // With a 12-month limit, the sends 30 and 13 months old lose their texts, so 2 are counted;
    // the 40-month send without texts is not counted.
    const KorvaDbRun pruned =
        runKorvaDb({QStringLiteral("prune"), path, QStringLiteral("--xml-older-than"), QStringLiteral("12")});
    QCOMPARE(pruned.exitCode, 0);
    QVERIFY2(pruned.out.contains(QStringLiteral(" 2 gönderimin istek ve yanıt metinleri silindi")),
             qPrintable(pruned.out));
    // Oldest first: the sends 40, 30 and 13 months old show "--" for two nulls, while those 11
    // months and one day old keep their texts.
    QCOMPARE(valuesIn(path, QStringLiteral("select coalesce(ISTEK_XML, '-') || coalesce(YANIT_XML, '-') from "
                                           "BILDIRIM_KAYDI order by BASLAMA_ZAMANI")),
             (QStringList{"--", "--", "--", "<istek/><yanit/>", "<istek/><yanit/>"}));
    // Pruning empties the texts but deletes no row.
    QCOMPARE(valuesIn(path, QStringLiteral("select count(*) from BILDIRIM_KAYDI")), QStringList{"5"});

    // The "=" form of the option works too, and a repeat finds nothing left, reporting 0.
    const KorvaDbRun again =
        runKorvaDb({QStringLiteral("prune"), path, QStringLiteral("--xml-older-than=12")});
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(QStringLiteral(" 0 gönderimin")), qPrintable(again.out));

    // A missing limit, a word instead of a number, and zero are all usage errors with exit 2.
    for (const QStringList &bad : {QStringList{QStringLiteral("prune"), path},
                                   QStringList{QStringLiteral("prune"), path,
                                               QStringLiteral("--xml-older-than"), QStringLiteral("altı")},
                                   QStringList{QStringLiteral("prune"), path,
                                               QStringLiteral("--xml-older-than"), QStringLiteral("0")}})
        QCOMPARE(runKorvaDb(bad).exitCode, 2);

    const QString older = olderDatabase(dir);
    QVERIFY(!older.isEmpty());
    // A database without the record cannot be pruned, and the message points at upgrade.
    const KorvaDbRun withoutRecord =
        runKorvaDb({QStringLiteral("prune"), older, QStringLiteral("--xml-older-than"), QStringLiteral("1")});
    QCOMPARE(withoutRecord.exitCode, 1);
    QVERIFY2(withoutRecord.err.contains(QStringLiteral("korva-db upgrade")), qPrintable(withoutRecord.err));
}

// The test class is declared in this source file, so the moc output included after it supplies the
// meta-object that lets QtTest find its slots.
KORVA_TEST_MAIN(TestKorvaDb)
#include "tst_korvadb.moc"
