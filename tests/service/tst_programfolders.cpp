// Where the program keeps its log and report folders: beside itself when it may write there,
// otherwise under the same name in the user's data folder (an installed program).

#include "ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Each case builds a program folder in a temporary directory and checks whether
// ProgramFolders::writable answers with the folder beside it or with the same name under the
// user's data folder.
class TestProgramFolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void keepsFoldersBesideAWritableProgram_data();
    void keepsFoldersBesideAWritableProgram();
    void fallsBackToTheUserDataFolder_data();
    void fallsBackToTheUserDataFolder();
    void fallsBackWhenTheProgramFolderIsReadOnly();
    void triesAFileWhereThePermissionBitsSayYes_data();
    void triesAFileWhereThePermissionBitsSayYes();
    void trustsCertificatesBesideTheProgramThenInTheUserDataFolder();

private:
    // Gives the path the tests expect when the code falls back: the name under a fixed subfolder
    // of the generic data location.
    static QString userFolder(const QString &name);
};

void TestProgramFolders::initTestCase()
{
    // The user's data folder of the test mode, so that nothing lands in the real home folder.
    QStandardPaths::setTestModeEnabled(true);
}

QString TestProgramFolders::userFolder(const QString &name)
{
    // writableLocation is read on every call, so the path follows the test-mode location that
    // initTestCase switched on; called before that, it would name the real user folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Vantrel/KORVA/") + name);
}

void TestProgramFolders::keepsFoldersBesideAWritableProgram_data()
{
    // Both folder names the program uses appear, and the log folder also appears when it already
    // exists, so the check must work whether or not it has to create anything.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderExists");

    QTest::newRow("log folder not made yet") << "XMLLog" << false;
    QTest::newRow("report folder not made yet") << "BELGELER" << false;
    QTest::newRow("log folder already there") << "XMLLog" << true;
}

void TestProgramFolders::keepsFoldersBesideAWritableProgram()
{
    QFETCH(QString, name);
    QFETCH(bool, folderExists);

    // A fresh QTemporaryDir is writable by its owner, so every row must get the path beside it,
    // e.g. "XMLLog" under /tmp/abc gives /tmp/abc/XMLLog.
    QTemporaryDir program;
    QVERIFY(program.isValid());
    if (folderExists)
        QVERIFY(QDir(program.path()).mkdir(name));

    QCOMPARE(ProgramFolders::writable(name, program.path()), QDir(program.path()).filePath(name));
    QCOMPARE(QDir(program.path()).exists(name), folderExists); // asking makes nothing
    // and the file that tried the folder is gone again
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Hidden and system entries are listed too, so a leftover probe file, even a dot-file, fails
    // the comparison; only the folder made before the call may remain.
    QCOMPARE(QDir(program.path()).entryList(everything), folderExists ? QStringList{name} : QStringList());
    // When the folder already existed the probe went inside it, so that folder must be left empty
    // as well.
    if (folderExists)
        QVERIFY(QDir(QDir(program.path()).filePath(name)).isEmpty(everything));
}

void TestProgramFolders::fallsBackToTheUserDataFolder_data()
{
    QTest::addColumn<QString>("blocker"); // what stands beside the program under the name

    QTest::newRow("a file with the folder's name") << "file";
    QTest::newRow("a program folder that is gone") << "missing program folder";
}

void TestProgramFolders::fallsBackToTheUserDataFolder()
{
    QFETCH(QString, blocker);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QString program = temporary.path();
    // A plain file named XMLLog beside the program means the folder cannot be made there.
    if (blocker == QLatin1String("file")) {
        QFile file(QDir(program).filePath(QStringLiteral("XMLLog")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        // A subfolder that was never created stands for a program folder that no longer exists.
        program = QDir(program).filePath(QStringLiteral("yok"));
    }

    // Both blockers must give the user-data path, not an error or an empty string.
    QCOMPARE(ProgramFolders::writable(QStringLiteral("XMLLog"), program),
             userFolder(QStringLiteral("XMLLog")));
}

void TestProgramFolders::fallsBackWhenTheProgramFolderIsReadOnly()
{
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString program = QDir(temporary.path()).filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(QDir(program).filePath(QStringLiteral("BELGELER"))));
    // Read and execute for everyone but no write bit; execute stays so the folders can still be
    // entered and listed.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(program, readOnly));
    // The existing BELGELER folder is made read-only as well, so a folder that is already there
    // but cannot take files must fall back, not only a missing one under a read-only parent.
    QVERIFY(QFile::setPermissions(QDir(program).filePath(QStringLiteral("BELGELER")), readOnly));
    // Declared after the temporary directory, so it runs first on scope exit and gives back the
    // write bit; without it the temporary directory could not delete these folders.
    const auto restore = qScopeGuard([&] {
        const QFile::Permissions writable = readOnly | QFile::WriteOwner;
        QFile::setPermissions(QDir(program).filePath(QStringLiteral("BELGELER")), writable);
        QFile::setPermissions(program, writable);
    });
    if (QFileInfo(program).isWritable())
        QSKIP("this account writes into read-only folders (administrator rights), so it cannot see one");

    // XMLLog is missing and BELGELER exists; both must give the user-data path.
    QCOMPARE(ProgramFolders::writable(QStringLiteral("XMLLog"), program),
             userFolder(QStringLiteral("XMLLog")));
    QCOMPARE(ProgramFolders::writable(QStringLiteral("BELGELER"), program),
             userFolder(QStringLiteral("BELGELER")));
}

void TestProgramFolders::triesAFileWhereThePermissionBitsSayYes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");

    // None takes a file, for any account; isWritable says yes to the first, and to all for
    // an administrator, whose rights the permission bits do not bind.
    QTest::newRow("program path is a file") << QStringLiteral("FILE") << "XMLLog";
    // Rows are added only where /proc/self is a folder, so elsewhere only the first row runs.
    if (QFileInfo(QStringLiteral("/proc/self")).isDir()) {
        QTest::newRow("a folder the system keeps, log folder missing") << "/proc/self"
                                                                       << "XMLLog";
        QTest::newRow("a folder the system keeps, folder there") << "/proc"
                                                                 << "self";
    }
}

void TestProgramFolders::triesAFileWhereThePermissionBitsSayYes()
{
    QFETCH(QString, program);
    QFETCH(QString, name);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    // The marker FILE becomes a real regular file standing where the program folder should be, so
    // nothing can be created under it.
    if (program == QLatin1String("FILE")) {
        program = QDir(temporary.path()).filePath(QStringLiteral("program"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Every row must fall back, which the code can only get right by trying to create something
    // rather than trusting the permission bits.
    QCOMPARE(ProgramFolders::writable(name, program), userFolder(name));
}

void TestProgramFolders::trustsCertificatesBesideTheProgramThenInTheUserDataFolder()
{
    // The first entry is expected beside the running test executable, so it depends on where that
    // binary lives.
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("SERTIFIKALAR"));
    // QStringList comparison checks order and count: the folder beside the program first, then the
    // user's data folder, and nothing else.
    QCOMPARE(ProgramFolders::certificateFolders(),
             (QStringList{besideProgram, userFolder(QStringLiteral("SERTIFIKALAR"))}));
}

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
