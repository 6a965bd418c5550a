// The per-user settings store: where it is a file, it holds the SQL Server password in clear,
// so every save leaves it to its owner alone.

#include "FileModes.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

constexpr QFileDevice::Permissions Mode755 =
    Mode700 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

const ConnectionSettings ServerLogin{SqlServerKind, QStringLiteral("sunucu,1433"), QStringLiteral("sa"),
                                     QStringLiteral("Gizli'Şifre"), QStringLiteral("KORVA")};

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstSaveMakesThePrivateFoldersAndFile_data();
    void firstSaveMakesThePrivateFoldersAndFile();
    void saveNarrowsAFileAnEarlierVersionLeftReadable();
    void saveThatCannotWriteReportsFailure();

private:
    // init makes a fresh temporary folder before each test; the unique_ptr replaces and deletes
    // the previous one.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString config() const { return m_dir->filePath(QStringLiteral("config")); }
    QString storeFile() const { return config() + QStringLiteral("/Vantrel/KORVA.conf"); }
};

void TestSettingsStore::init()
{
#ifdef Q_OS_WIN
    // Skipping in init skips every test on Windows.
    QSKIP("the store is a registry key of the user's own");
#endif
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Points the store under the temporary folder, so no test writes to the running user's real
    // settings.
    SettingsStore::setLocation(config());
}

void TestSettingsStore::firstSaveMakesThePrivateFoldersAndFile_data()
{
    // Both kinds of save must create the same private folders and file.
    QTest::addColumn<bool>("wholeConnection");
    QTest::newRow("the connection dialog's save") << true;
    QTest::newRow("one value") << false;
}

void TestSettingsStore::firstSaveMakesThePrivateFoldersAndFile()
{
    QFETCH(bool, wholeConnection);
    // Taken before the save, since the temporary folder's own mode is not known in advance.
    const QFileDevice::Permissions parentBefore = modeOf(m_dir->path());
    if (wholeConnection)
        QVERIFY(SettingsStore::writeConnectionSettings(ServerLogin));
    else
        QVERIFY(SettingsStore::write(SettingsStore::PasswordValue, ServerLogin.password));
    QCOMPARE(SettingsStore::location(), storeFile());
    // The new file is 600, and both folders the save created are 700.
    QCOMPARE(modeOf(storeFile()), Mode600);
    QCOMPARE(modeOf(config() + QStringLiteral("/Vantrel")), Mode700);
    QCOMPARE(modeOf(config()), Mode700);
    QCOMPARE(modeOf(m_dir->path()), parentBefore); // a folder we did not make stays as it was
    QCOMPARE(SettingsStore::password(), ServerLogin.password);
}

void TestSettingsStore::saveNarrowsAFileAnEarlierVersionLeftReadable()
{
    // Sets up an earlier version's leftovers: a 755 folder holding a 644 file with content.
    QVERIFY(QDir().mkpath(config() + QStringLiteral("/Vantrel")));
    QVERIFY(QFile::setPermissions(config() + QStringLiteral("/Vantrel"), Mode755));
    {
        QFile earlier(storeFile());
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("[General]\nData=eski.db\n");
    }
    QVERIFY(QFile::setPermissions(storeFile(), Mode644));

    QVERIFY(SettingsStore::writeConnectionSettings(ServerLogin));
    QCOMPARE(modeOf(storeFile()), Mode600);
    // Only the file is narrowed; an existing folder keeps its 755.
    QCOMPARE(modeOf(config() + QStringLiteral("/Vantrel")), Mode755);
    const ConnectionSettings stored = SettingsStore::connectionSettings();
    QCOMPARE(stored.kind, ServerLogin.kind);
    QCOMPARE(stored.password, ServerLogin.password);
    QCOMPARE(stored.data, ServerLogin.data);

    // The file kind's save leaves the login in the store: still the owner's alone.
    QVERIFY(
        SettingsStore::writeConnectionSettings({AccessKind, {}, {}, {}, QStringLiteral("/veri/ofis.db")}));
    QCOMPARE(modeOf(storeFile()), Mode600);
    QCOMPARE(SettingsStore::password(), ServerLogin.password);
}

void TestSettingsStore::saveThatCannotWriteReportsFailure()
{
    // A file where the store's folder belongs: nobody, not even the superuser, writes there.
    QVERIFY(QDir().mkpath(config()));
    {
        QFile blocker(config() + QStringLiteral("/Vantrel"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Both the whole-connection save and a single-value write report failure rather than throwing.
    QVERIFY(!SettingsStore::writeConnectionSettings(ServerLogin));
    QVERIFY(!SettingsStore::write(SettingsStore::DataValue, QStringLiteral("ofis.db")));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
