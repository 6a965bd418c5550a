// The Debian package made from this very build: cpack packs it into a temporary folder,
// dpkg-deb unpacks it, the unpacked tools run from where the package puts them, and Debian's
// own checker, lintian, finds no error in it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Outcome of one child process. finished is false on a timeout, a failed start or a crash, and
// exitCode only means something when finished is true.
struct Run {
    bool finished = false;
    int exitCode = -1;
    QString output; // standard output and standard error together
};

// Runs a program to its end and waits at most 120000 ms, which is two minutes. Standard error is
// merged into standard output, so output also holds error messages. A program that cannot start
// makes waitForFinished return false.
Run run(const QString &program, const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    Run result;
    // A crash ends the wait as well, so the exit status is checked too: a crash counts as not
    // finished.
    result.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// Install paths relative to the package root, with no leading slash. unpacked() joins them under
// the unpacked tree.
const QString ProgramFolder = QStringLiteral("usr/lib/korva-otomasyonu");
const QString DataFolder = QStringLiteral("usr/share/korva-otomasyonu");

} // namespace

// Builds the package once in initTestCase and unpacks it into m_root. Every test then reads either
// that tree or the .deb file itself.
class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void isNamedAfterTheProgramItsVersionAndArchitecture();
    void holdsTheProgramsDocumentsIconAndDesktopEntry_data();
    void holdsTheProgramsDocumentsIconAndDesktopEntry();
    void desktopEntryStartsTheProgramInTheDocumentsFolder();
    void commandsInBinLeadIntoTheProgramFolder_data();
    void commandsInBinLeadIntoTheProgramFolder();
    void declaresItsDebianDependencies();
    void unpackedToolsAnswer_data();
    void unpackedToolsAnswer();
    void unpackedKorvaDbCreatesADemoDatabase();
    void holdsTheDebianDocuments_data();
    void holdsTheDebianDocuments();
    void dependsOnWhatTheProgramsLinkAndLoad();
    void lintianFindsNoError();

private:
    // Maps an install path such as "usr/bin/korva-cli" to the same path under the unpacked tree.
    QString unpacked(const QString &path) const { return QDir(m_root.path()).filePath(path); }

    // Both temporary folders, and everything in them, are removed along with the test object.
    QTemporaryDir m_packageFolder;
    QTemporaryDir m_root;
    // Full path of the single .deb file made by cpack.
    QString m_package;
};

void TestPackage::initTestCase()
{
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    // QSKIP in initTestCase skips every test of the class, not only this function.
    if (dpkgDeb.isEmpty())
        QSKIP("dpkg-deb is not installed: a Debian package cannot be unpacked here");
    QVERIFY(m_packageFolder.isValid());
    QVERIFY(m_root.isValid());

    // The package goes to a folder of the test's own, so that it never replaces one made by hand.
    const QString buildFolder = QStringLiteral(KORVA_PACKAGE_BUILD_DIR);
    // cpack reads the build's CPackConfig.cmake and writes its output into the temporary folder
    // given by -B. It runs from the build folder.
    const Run cpack =
        run(QStringLiteral(KORVA_CPACK),
            {QStringLiteral("--config"), QDir(buildFolder).filePath(QStringLiteral("CPackConfig.cmake")),
             QStringLiteral("-B"), m_packageFolder.path()},
            buildFolder);
    QVERIFY2(cpack.finished && cpack.exitCode == 0, qPrintable(cpack.output));

    const QStringList packages =
        QDir(m_packageFolder.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one .deb file may be made, so the tests below never pick one out of several.
    QCOMPARE(packages.size(), 1);
    m_package = QDir(m_packageFolder.path()).filePath(packages.first());

    // dpkg-deb -x only unpacks the files into m_root. It neither installs the package nor runs its
    // scripts.
    const Run extract = run(dpkgDeb, {QStringLiteral("-x"), m_package, m_root.path()});
    QVERIFY2(extract.finished && extract.exitCode == 0, qPrintable(extract.output));
}

void TestPackage::isNamedAfterTheProgramItsVersionAndArchitecture()
{
    // The architecture is taken from dpkg and trimmed of its newline. The name expected is
    // korva-otomasyonu_<version>_<architecture>.deb.
    const Run architecture = run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QVERIFY2(architecture.finished && architecture.exitCode == 0, qPrintable(architecture.output));
    QCOMPARE(QFileInfo(m_package).fileName(),
             QStringLiteral("korva-otomasyonu_%1_%2.deb").arg(KORVA_VERSION, architecture.output.trimmed()));
}

void TestPackage::holdsTheProgramsDocumentsIconAndDesktopEntry_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");

    // The four programs lie in the program folder and must be executable. Every data file below
    // must not be.
    for (const char *program : {"KORVA", "korva-cli", "korva-db", "korva-sim"})
        QTest::newRow(program) << ProgramFolder + QLatin1Char('/') + QLatin1String(program) << true;
    QTest::newRow("petition document") << DataFolder + QStringLiteral("/KORVA-Dilekce.docx") << false;
    QTest::newRow("sample trip") << DataFolder + QStringLiteral("/ornek-bildirim.json") << false;
    QTest::newRow("icon") << QStringLiteral("usr/share/icons/hicolor/scalable/apps/korva-otomasyonu.svg")
                          << false;
    QTest::newRow("desktop entry") << QStringLiteral("usr/share/applications/korva-otomasyonu.desktop")
                                   << false;
    QTest::newRow("user's guide") << QStringLiteral("usr/share/doc/korva-otomasyonu/KULLANIM.md") << false;
}

void TestPackage::holdsTheProgramsDocumentsIconAndDesktopEntry()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);

    const QFileInfo file(unpacked(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    QVERIFY(file.size() > 0);
    // Compared in both directions, so this also fails when a data file is shipped executable.
    QCOMPARE(file.isExecutable(), executable);
}

void TestPackage::desktopEntryStartsTheProgramInTheDocumentsFolder()
{
    QFile entry(unpacked(QStringLiteral("usr/share/applications/korva-otomasyonu.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    // The file is split into lines and each is matched exactly, so a key with trailing spaces
    // would not match.
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));

    for (const QString &line :
         {QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
          QStringLiteral("Exec=/usr/lib/korva-otomasyonu/KORVA"),
          QStringLiteral("Path=/usr/share/korva-otomasyonu"), QStringLiteral("Icon=korva-otomasyonu"),
          QStringLiteral("Categories=Office;")})
        QVERIFY2(lines.contains(line), qPrintable(line));
    QVERIFY(lines.contains(QStringLiteral("Name=KORVA Otomasyonu")));
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        // "Comment=" is 8 characters long, so a length over 8 requires a comment that is not
        // empty.
        return line.startsWith(QStringLiteral("Comment=")) && line.size() > 8;
    }));
    // The program opens its petition document from the working folder.
    QVERIFY(QFileInfo::exists(unpacked(DataFolder + QStringLiteral("/KORVA-Dilekce.docx"))));
}

void TestPackage::commandsInBinLeadIntoTheProgramFolder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");

    // The main program is reached through a command of a different name, while each tool keeps its
    // own name.
    QTest::newRow("the program") << "korva-otomasyonu"
                                 << "KORVA";
    for (const char *tool : {"korva-cli", "korva-db", "korva-sim"})
        QTest::newRow(tool) << tool << tool;
}

void TestPackage::commandsInBinLeadIntoTheProgramFolder()
{
    QFETCH(QString, command);
    QFETCH(QString, program);

    // A relative link, so that it also holds in the unpacked tree; the program then finds
    // beside itself what lies beside it.
    const QFileInfo link(unpacked(QStringLiteral("usr/bin/") + command));
    QVERIFY2(link.isSymLink(), qPrintable(link.filePath()));
    // symLinkTarget gives the absolute path of a relative link. A link pointing to an absolute
    // /usr/lib path would lead outside m_root and fail this comparison.
    QCOMPARE(link.symLinkTarget(), unpacked(ProgramFolder + QLatin1Char('/') + program));
    QVERIFY(QFileInfo(link.symLinkTarget()).isExecutable());
}

void TestPackage::declaresItsDebianDependencies()
{
    // dpkg-deb -f prints both fields. Each package is matched as a substring, so any version
    // constraint on it passes.
    const Run fields =
        run(QStringLiteral("dpkg-deb"),
            {QStringLiteral("-f"), m_package, QStringLiteral("Depends"), QStringLiteral("Recommends")});
    QVERIFY2(fields.finished && fields.exitCode == 0, qPrintable(fields.output));
    for (const char *package : {"libqt6widgets6", "libqt6network6", "libqt6sql6-sqlite", "libqt6sql6-odbc",
                                "libpugixml1v5", "tdsodbc"})
        QVERIFY2(fields.output.contains(QLatin1String(package)), package);
}

void TestPackage::unpackedToolsAnswer_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("korva-db --help") << "korva-db" << QStringList{"--help"} << "korva-db create DOSYA";
    QTest::newRow("korva-cli --help") << "korva-cli" << QStringList{"--help"} << "yeniYukKaydiBildir";
    QTest::newRow("korva-cli --version")
        << "korva-cli" << QStringList{"--version"} << QStringLiteral("korva-cli %1").arg(KORVA_VERSION);
    // Each row names a tool, its arguments and a text that must appear somewhere in its merged
    // output.
    QTest::newRow("korva-sim --help") << "korva-sim" << QStringList{"--help"} << "--port";
    // The manual page is made from it, on a build machine that has no display.
    QTest::newRow("the program's --help") << "KORVA" << QStringList{"--help"} << "Kullanım: korva-otomasyonu";
}

void TestPackage::unpackedToolsAnswer()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    // Runs the tool from its place in the unpacked tree, so it uses what was packed and not
    // something installed on the machine.
    const Run answer = run(unpacked(ProgramFolder + QLatin1Char('/') + tool), arguments);
    QVERIFY2(answer.finished, qPrintable(answer.output));
    // Finishing and the exit code are checked separately, so a run that never finished shows its
    // output.
    QCOMPARE(answer.exitCode, 0);
    QVERIFY2(answer.output.contains(expected), qPrintable(answer.output));
}

void TestPackage::unpackedKorvaDbCreatesADemoDatabase()
{
    // A folder of this test's own, removed when the function returns, so the database never lands
    // in the unpacked tree.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString database = QDir(folder.path()).filePath(QStringLiteral("ofis.db"));
    const QString korvaDb = unpacked(ProgramFolder + QStringLiteral("/korva-db"));

    const Run create =
        run(korvaDb, {QStringLiteral("create"), database, QStringLiteral("--demo")}, folder.path());
    QVERIFY2(create.finished && create.exitCode == 0, qPrintable(create.output));
    // The file must exist and be non-empty. QFileInfo reports size 0 for a file that is missing.
    QVERIFY(QFileInfo(database).size() > 0);

    // The tool's own check finds every table and column the program reads.
    const Run check = run(korvaDb, {QStringLiteral("check"), database}, folder.path());
    QVERIFY2(check.finished && check.exitCode == 0, qPrintable(check.output));
}

void TestPackage::holdsTheDebianDocuments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("inside"); // a text the (uncompressed) file holds
    QTest::newRow("copyright")
        << "usr/share/doc/korva-otomasyonu/copyright"
        << "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/";
    QTest::newRow("changelog") << "usr/share/doc/korva-otomasyonu/changelog.gz"
                               << QStringLiteral("korva-otomasyonu (%1) ").arg(KORVA_VERSION);
    QTest::newRow("the program's page") << "usr/share/man/man1/korva-otomasyonu.1.gz"
                                        << "Kullanım: korva-otomasyonu";
    QTest::newRow("korva-cli's page") << "usr/share/man/man1/korva-cli.1.gz"
                                      << "yeniYukKaydiBildir";
    QTest::newRow("korva-db's page") << "usr/share/man/man1/korva-db.1.gz"
                                     << "korva-db check";
    QTest::newRow("korva-sim's page") << "usr/share/man/man1/korva-sim.1.gz"
                                      << "port";
}

void TestPackage::holdsTheDebianDocuments()
{
    QFETCH(QString, path);
    QFETCH(QString, inside);

    const QString file = unpacked(path);
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(path));
    QByteArray content;
    if (path.endsWith(QStringLiteral(".gz"))) {
        // gzip -dc writes the unpacked text to standard output. Any error text would be merged in
        // too, but a failure already stops at the exit-code check.
        const Run unzipped = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), file});
        QVERIFY2(unzipped.finished && unzipped.exitCode == 0, qPrintable(unzipped.output));
        // A manual page writes a hyphen as "\\-".
        content = unzipped.output.toUtf8().replace("\\-", "-");
    } else {
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::ReadOnly));
        content = plain.readAll();
    }
    // On failure only the first 2000 bytes are printed, so a long manual page does not flood the
    // log.
    QVERIFY2(QString::fromUtf8(content).contains(inside), qPrintable(QString::fromUtf8(content.left(2000))));
}

void TestPackage::dependsOnWhatTheProgramsLinkAndLoad()
{
    // Reads one control field. A failed read yields an empty string, which splits into one empty
    // entry, so the checks below fail and show it.
    const auto field = [this](const char *name) {
        const Run read =
            run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_package, QLatin1String(name)});
        return read.finished && read.exitCode == 0 ? read.output.trimmed() : QString();
    };
    // dpkg separates entries with ", ", so an alternative such as "a | b" stays one entry and is
    // matched by its start.
    const QStringList depends = field("Depends").split(QStringLiteral(", "));
    const QStringList recommends = field("Recommends").split(QStringLiteral(", "));
    // Matches entries by their start, because the version numbers change. A start like "libc6 (>=
    // " still requires that a version constraint be present.
    const auto has = [](const QStringList &entries, const QString &start) {
        return std::any_of(entries.cbegin(), entries.cend(),
                           [&start](const QString &entry) { return entry.startsWith(start); });
    };
    // dpkg-shlibdeps read the binaries: the libraries they link, with a version each.
    for (const char *library : {"libc6 (>= ", "libqt6core6 (>= ", "libqt6widgets6 (>= ", "libqt6sql6 (>= ",
                                "libpugixml1v5 (>= ", "libstdc++6 (>= "})
        QVERIFY2(has(depends, QLatin1String(library)), qPrintable(depends.join(QStringLiteral(" | "))));
    // What the programs load at run time, which no linker sees.
    for (const char *plugin : {"qt6-qpa-plugins (>= 6.4)", "libqt6sql6-sqlite (>= 6.4)"})
        QVERIFY2(depends.contains(QLatin1String(plugin)), plugin);
    // The PostgreSQL driver may only be recommended, never required.
    QVERIFY2(has(recommends, QStringLiteral("libqt6sql6-psql")),
             qPrintable(recommends.join(QStringLiteral(" | "))));
    QVERIFY(!has(depends, QStringLiteral("libqt6sql6-psql")));
}

void TestPackage::lintianFindsNoError()
{
    // scripts/install-deps installs lintian: a machine prepared by it never skips this.
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    // Fails instead of skipping, so a machine without lintian cannot pass this test unnoticed.
    QVERIFY2(!lintian.isEmpty(), "lintian is not installed: run scripts/install-deps");
    // With --fail-on error, lintian exits with a non-zero code when it finds an error.
    const Run checked = run(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error"),
                                      QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_package});
    QVERIFY2(checked.finished, qPrintable(checked.output));
    const QStringList errors =
        checked.output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^E: ")));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // The exit code is checked after the error list, so a failure that lintian reports shows its
    // errors first.
    QVERIFY2(checked.exitCode == 0, qPrintable(checked.output));
}

// Runs without a GUI application; the tests only start child processes and read files.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
