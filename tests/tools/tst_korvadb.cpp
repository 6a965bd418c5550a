// korva-db: the schema and the demonstration data, through the library and the program itself.

#include "Database.h"
#include "DemoData.h"
#include "KorvaDb.h"
#include "SettingsStore.h"
#include "SignedInApp.h"
#include "TestDatabase.h"
#include "korva-sim/TripChecks.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const QStringList SixTables = {QStringLiteral("AYARLAR"),  QStringLiteral("KULLANICILAR"),
                               QStringLiteral("ARACLAR"),  QStringLiteral("FIRMALAR"),
                               QStringLiteral("ILCE_LISTESI"), QStringLiteral("ULKE_LISTESI")};

QString korvaDbProgram() { return QStringLiteral(KORVA_BIN_DIR "/korva-db"); }

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runKorvaDb(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(korvaDbProgram(), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestKorvaDb : public QObject {
    Q_OBJECT
private slots:
    void createMakesTheSixTablesWithAnIdKey();
    void demoSignsInAdminAndUserWithTheDocumentedPasswords();
    void demoSettingsRowPointsAtTheLocalTestService();
    void demoFirmsAndVehiclesAreUsable();
    void demoCountriesCarryTurkishNames_data();
    void demoCountriesCarryTurkishNames();
    void demoHasEveryProvinceWithDistricts();
    void refusesToOverwriteAnExistingFile();
    void sqlServerScriptCreatesTheSameTables();
    void programCreatesTheDemoDatabaseAndPrintsTheScript();
    void useStoresTheFileAsTheProgramsAccessKindDatabase();
};

void TestKorvaDb::createMakesTheSixTablesWithAnIdKey()
{
    QCOMPARE(KorvaDb::tableNames(), SixTables);
    TestDatabase db(TestDatabase::Content::SchemaOnly);
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    const QSqlDatabase DB = db.open();
    QStringList tables = DB.tables();
    tables.removeAll(QStringLiteral("sqlite_sequence"));
    tables.sort();
    QStringList expected = SixTables;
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
    const auto rightOf = [&db](const QString &password) {
        return db.column(QStringLiteral(" SELECT YETKI from KULLANICILAR WHERE SIFRE=") + Database::quoted(password));
    };
    QCOMPARE(rightOf(QStringLiteral("admin123")), QStringList{QStringLiteral("Admin")});
    QCOMPARE(rightOf(QStringLiteral("kullanici123")), QStringList{QStringLiteral("Kullanıcı")});
    QCOMPARE(KorvaDb::DemoAdminPassword, QStringLiteral("admin123"));
    QCOMPARE(KorvaDb::DemoUserPassword, QStringLiteral("kullanici123"));
    for (const QString &tc : db.column(QStringLiteral("select TC from KULLANICILAR")))
        QVERIFY2(isValidIdentityNumber(tc), qPrintable(tc));
}

void TestKorvaDb::demoSettingsRowPointsAtTheLocalTestService()
{
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    QCOMPARE(db.count(QStringLiteral("AYARLAR")), 1);
    QCOMPARE(db.scalar(QStringLiteral("select LINK from AYARLAR")).toString(),
             QStringLiteral("http://127.0.0.1:8080/services/g2g/kdgm/test/korvaesya?wsdl"));
    QCOMPARE(db.scalar(QStringLiteral("select KULLANICI_ADI from AYARLAR")).toString(), QStringLiteral("999999"));
    QCOMPARE(db.scalar(QStringLiteral("select SIFRE from AYARLAR")).toString(), QStringLiteral("482617demodemo"));
    QVERIFY(!db.scalar(QStringLiteral("select FIRMA_UNVANI from AYARLAR")).toString().isEmpty());
    QVERIFY(!db.scalar(QStringLiteral("select FIRMA_VERGI_NO from AYARLAR")).toString().isEmpty());
}

void TestKorvaDb::demoFirmsAndVehiclesAreUsable()
{
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    QCOMPARE(db.count(QStringLiteral("FIRMALAR")), 5);
    for (const QString &taxNumber : db.column(QStringLiteral("select VERGI_NO from FIRMALAR")))
        QVERIFY2(taxNumber.size() == 10 && taxNumber.toLongLong() > 0, qPrintable(taxNumber));
    QCOMPARE(db.count(QStringLiteral("ARACLAR")), 4);
    QCOMPARE(db.column(QStringLiteral("select PLAKA from ARACLAR order by ID")),
             (QStringList{"34ABC123", "06DEF456", "35GHJ789", "16KLM012"}));
    // The capacity is read as a number of kilograms.
    for (const QString &capacity : db.column(QStringLiteral("select KAPASITE from ARACLAR"))) {
        bool ok = false;
        QVERIFY2(capacity.toInt(&ok) >= 1000 && ok, qPrintable(capacity));
    }
    for (const QString &tc : db.column(QStringLiteral("select TC from ARACLAR")))
        QVERIFY2(isValidIdentityNumber(tc), qPrintable(tc));
    QVERIFY(!isValidIdentityNumber(QStringLiteral("12345678951")));
    QVERIFY(!isValidIdentityNumber(QStringLiteral("02345678950")));
}

void TestKorvaDb::demoCountriesCarryTurkishNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("TR") << "TR" << "Türkiye";
    QTest::newRow("DE") << "DE" << "Almanya";
    QTest::newRow("GB") << "GB" << "Birleşik Krallık";
    QTest::newRow("US") << "US" << "Amerika Birleşik Devletleri";
}

void TestKorvaDb::demoCountriesCarryTurkishNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    QCOMPARE(db.column(QStringLiteral("select ULKE from ULKE_LISTESI where KOD=") + Database::quoted(code)),
             QStringList{name});
    QCOMPARE(db.count(QStringLiteral("ULKE_LISTESI")), 249);
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct KOD) from ULKE_LISTESI")).toInt(), 249);
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from ULKE_LISTESI where length(KOD) <> 2 or KOD <> upper(KOD)")).toInt(), 0);
}

void TestKorvaDb::demoHasEveryProvinceWithDistricts()
{
    TestDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct IL_KOD) from ILCE_LISTESI")).toInt(), 81);
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct IL_ADI) from ILCE_LISTESI")).toInt(), 81);
    QCOMPARE(db.scalar(QStringLiteral("select count(distinct KODU) from ILCE_LISTESI")).toInt(),
             db.count(QStringLiteral("ILCE_LISTESI")));
    QCOMPARE(db.count(QStringLiteral("ILCE_LISTESI")), 281);
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from ILCE_LISTESI where IL_ADI='İstanbul'")).toInt(), 39);
    QCOMPARE(db.column(QStringLiteral("select KODU || '/' || IL_KOD from ILCE_LISTESI where AD='Kadıköy'")),
             QStringList{QStringLiteral("3423/34")});
    QCOMPARE(db.column(QStringLiteral("select AD from ILCE_LISTESI where IL_KOD='81'")), QStringList{QStringLiteral("Merkez")});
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
    QVERIFY(!KorvaDb::createDatabase(path, true, &error));
    QVERIFY(error.contains(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

void TestKorvaDb::sqlServerScriptCreatesTheSameTables()
{
    const QString script = KorvaDb::sqlServerScript();
    for (const QString &table : SixTables)
        QVERIFY2(script.contains(QStringLiteral("CREATE TABLE dbo.%1 (\n    ID INT IDENTITY(1,1) NOT NULL PRIMARY KEY,").arg(table)),
                 qPrintable(table));
    QCOMPARE(script.count(QStringLiteral("CREATE TABLE")), 6);
    QCOMPARE(script.count(QStringLiteral("\nGO")), 6);
    QVERIFY(script.contains(QStringLiteral("    SIFRE NVARCHAR(50) NULL")));
    QVERIFY(script.contains(QStringLiteral("    KOD NVARCHAR(2) NULL")));
    QVERIFY(!script.contains(QStringLiteral(" TEXT")));
    QVERIFY(!script.contains(QStringLiteral(" VARCHAR")));
}

void TestKorvaDb::programCreatesTheDemoDatabaseAndPrintsTheScript()
{
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("System64.ocx"));

    const Run created = runKorvaDb({QStringLiteral("create"), path, QStringLiteral("--demo")});
    QCOMPARE(created.exitCode, 0);
    QVERIFY2(created.out.contains(path), qPrintable(created.out));
    {
        QSqlDatabase db = Database::connection();
        QString error;
        QVERIFY2(Database::openDatabase(db, {AccessKind, {}, {}, {}, path}, &error), qPrintable(error));
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("select count(*) from ULKE_LISTESI")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 249);
    }
    QSqlDatabase::removeDatabase(ConnectionName);

    const Run again = runKorvaDb({QStringLiteral("create"), path});
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains(QStringLiteral("zaten var")));

    const Run script = runKorvaDb({QStringLiteral("sqlserver-script")});
    QCOMPARE(script.exitCode, 0);
    QCOMPARE(script.out, KorvaDb::sqlServerScript());

    QCOMPARE(runKorvaDb({}).exitCode, 2);
    QCOMPARE(runKorvaDb({QStringLiteral("create")}).exitCode, 2);
    const Run help = runKorvaDb({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains(QStringLiteral("admin123")));
}

// What run-demo does: the tool writes the settings store in a configuration folder of its own,
// and the program reads there the kind and the file the sign-in opens.
void TestKorvaDb::useStoresTheFileAsTheProgramsAccessKindDatabase()
{
    if (!QFile::exists(korvaDbProgram()))
        QSKIP("korva-db is not built in this tree");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("System64.ocx"));
    QCOMPARE(runKorvaDb({QStringLiteral("create"), path, QStringLiteral("--demo")}).exitCode, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    const Run missing = runKorvaDb({QStringLiteral("use"), dir.filePath(QStringLiteral("yok.ocx"))}, environment);
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("config/Vantrel/KORVA.conf"))));

    const Run used = runKorvaDb({QStringLiteral("use"), path}, environment);
    QCOMPARE(used.exitCode, 0);
    SettingsStore::setLocation(dir.filePath(QStringLiteral("config")));
    const ConnectionSettings stored = SettingsStore::connectionSettings();
    QCOMPARE(stored.kind, AccessKind);
    QCOMPARE(stored.data, QFileInfo(path).absoluteFilePath());
    QVERIFY(stored.server.isEmpty());
}

KORVA_TEST_MAIN(TestKorvaDb)
#include "tst_korvadb.moc"
