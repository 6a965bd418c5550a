// The program started where there is no display, as over SSH: it says so in Turkish and ends
// with 1, where Qt alone would abort with its English text. --help and --version answer there
// too, since the manual pages are made from them on a build machine without a display.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString program()
{
    return QStringLiteral(KORVA_BIN_DIR "/KORVA");
}

struct Run {
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// The program in an environment of the current one with unset removed and set added, in a
// folder of its own (Qt's abort may leave a core file behind).
Run start(const QStringList &arguments, const QStringList &unset, const QMap<QString, QString> &set = {})
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : unset)
        environment.remove(name);
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        environment.insert(it.key(), it.value());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(program(), arguments);
    process.closeWriteChannel();
    Run run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QStringList DisplayVariables = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                      QStringLiteral("QT_QPA_PLATFORM")};

} // namespace

class TestHeadlessStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutADisplayItSaysSoInTurkishAndEndsWithOne_data();
    void withoutADisplayItSaysSoInTurkishAndEndsWithOne();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void aDisplayNamedIsLeftToQt();
};

void TestHeadlessStart::initTestCase()
{
    // The build makes the program before this suite (a dependency of the suite's target).
    QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
}

void TestHeadlessStart::withoutADisplayItSaysSoInTurkishAndEndsWithOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("emptied"); // set, but to nothing
    QTest::newRow("no display variable at all") << QStringList{} << QStringList{};
    QTest::newRow("display variables set empty")
        << QStringList{} << QStringList{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")};
    QTest::newRow("with Qt's own options")
        << QStringList{QStringLiteral("-style"), QStringLiteral("Fusion")} << QStringList{};
}

void TestHeadlessStart::withoutADisplayItSaysSoInTurkishAndEndsWithOne()
{
#ifndef Q_OS_LINUX
    QSKIP("a missing display is told from the variables of a Linux session");
#endif
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, emptied);
    QMap<QString, QString> set;
    for (const QString &name : emptied)
        set.insert(name, QString());

    const Run run = start(arguments, DisplayVariables, set);
    QVERIFY(run.finished);
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("Ekran bulunamadı: KORVA Otomasyonu bir masaüstü oturumunda "
                                               "çalışır")),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("korva-cli")), qPrintable(run.err));
    // Qt's own text never shows: the application object was never made.
    QVERIFY2(!run.err.contains(QStringLiteral("qt.qpa")) && !run.err.contains(QStringLiteral("Aborted")),
             qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestHeadlessStart::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("--help") << "--help"
                            << "Kullanım: korva-otomasyonu [SEÇENEK]";
    QTest::newRow("-h") << "-h"
                        << "Kullanım: korva-otomasyonu [SEÇENEK]";
    QTest::newRow("--version") << "--version" << QStringLiteral("korva-otomasyonu " KORVA_VERSION);
}

void TestHeadlessStart::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, firstLine);

    const Run run = start({option}, DisplayVariables);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.section(QLatin1Char('\n'), 0, 0), firstLine);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

// A display that is named but cannot be reached is Qt's to report: the program does not guess.
void TestHeadlessStart::aDisplayNamedIsLeftToQt()
{
#ifndef Q_OS_LINUX
    QSKIP("a missing display is told from the variables of a Linux session");
#endif
    const Run run = start({}, DisplayVariables, {{QStringLiteral("DISPLAY"), QStringLiteral(":97")}});
    QVERIFY(run.finished);
    QVERIFY2(!run.err.contains(QStringLiteral("Ekran bulunamadı")), qPrintable(run.err));
    QVERIFY(run.crashed || run.exitCode != 0);
}

QTEST_GUILESS_MAIN(TestHeadlessStart)
#include "tst_headlessstart.moc"
