// The notification report window: the report fetched from korva-sim, kept in "BELGELER" under
// the plate and the short date (its slashes written as dashes), logged and handed to the
// desktop's viewer; unsafe file names refused before the service is asked.

#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "FileSizeLimit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "ReportSandbox.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "uKorva_WS.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QUrl>

#include <cerrno>

namespace {

QStringList logLines(const QPlainTextEdit &memo)
{
    // Anchored at the start, so only a leading stamp of 23 characters and its two blanks (25
    // characters in all) is cut, and a line without a stamp stays whole; static, so the pattern is
    // built once for every call.
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}  "));
    // SkipEmptyParts drops blank lines, including the empty piece after a closing line feed, so
    // the expected lists need no trailing empty entry.
    QStringList lines = memo.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line.remove(stamp);
    return lines;
}

} // namespace

// Drives the notification report window against the simulator and a sandboxed report folder, and
// checks the file on disk, the output log, the message boxes and what the desktop was asked to
// open.
class ReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every test needs the simulator, so a fixture that failed to start stops the run here
        // with its own error text.
        QVERIFY2(m_sim.isValid(), qPrintable(m_sim.errorText()));
        // The log is routed into m_memo once for the whole run; init only empties it, and logLines
        // reads it back.
        OutputLog::setMemo(&m_memo);
    }
    void cleanupTestCase()
    {
        // The log and the box recorder are unhooked here, before m_memo and the rest of the test
        // object are destroyed.
        OutputLog::setMemo(nullptr);
        MessageBoxes::install(nullptr);
    }
    void init()
    {
        // Reset on every test, because the regional date test changes the default locale and the
        // file names below are built with the default QLocale().
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_sim.applyToServiceLayer();
        m_boxes = RecordingMessageBoxes::install();
        m_memo.clear();
        // A fresh sandbox per test, so files and folders left by one test cannot satisfy or break
        // the next.
        m_reports = std::make_unique<ReportSandbox>();
        m_window = std::make_unique<TBILDIRIM_RAPORU_PENCERE>();
        // Date and time start at now, so the names computed with QDate::currentDate() match what
        // the window writes.
        m_window->findChild<QDateEdit *>("dtpTarih2")->setDate(QDate::currentDate());
        m_window->findChild<QTimeEdit *>("dtpSaat")->setTime(QTime::currentTime());
    }
    void cleanup()
    {
        // The window is destroyed first, then the sandbox it wrote into.
        m_window.reset();
        m_reports.reset();
    }

    void fileNameIsPlateDashShortDate()
    {
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        // The name is the plate, a dash, the locale's short date and " - Belge.pdf"; with the
        // Turkish locale, 15 Jan 2020 gives "15.01.2020".
        QCOMPARE(
            TBILDIRIM_RAPORU_PENCERE::reportFileName(QStringLiteral("34ABC123"), QDate(2020, 1, 15), turkish),
            QStringLiteral("34ABC123-15.01.2020 - Belge.pdf"));
        // An empty plate is not refused by the name builder: the name simply starts with the dash.
        QCOMPARE(TBILDIRIM_RAPORU_PENCERE::reportFileName(QString(), QDate(2020, 1, 15), turkish),
                 QStringLiteral("-15.01.2020 - Belge.pdf"));
        // The folder is BELGELER directly under the sandbox path.
        QCOMPARE(TBILDIRIM_RAPORU_PENCERE::reportFolder(),
                 QDir(m_reports->path()).filePath(QStringLiteral("BELGELER")));
    }

    void unsafeNamePiecesAreRefused_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plate") << "34ABC123" << true;
        QTest::newRow("blanks and Turkish letters") << "34 ÇĞŞ 12" << true;
        QTest::newRow("dotted date") << "15.01.2020" << true;
        QTest::newRow("slash") << "34/ABC" << false;
        QTest::newRow("climbing out") << "../x" << false;
        QTest::newRow("two dots alone") << ".." << false;
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("colon") << "C:x" << false;
        QTest::newRow("star") << "34*" << false;
        QTest::newRow("question mark") << "34?" << false;
        QTest::newRow("quote") << "34\"" << false;
        QTest::newRow("less than") << "34<" << false;
        QTest::newRow("greater than") << "34>" << false;
        QTest::newRow("bar") << "34|1" << false;
        QTest::newRow("tab") << "34\tABC" << false;
        QTest::newRow("line feed") << "34\nABC" << false;
        QTest::newRow("NUL") << QString(QChar(0)) << false;
    }
    void unsafeNamePiecesAreRefused()
    {
        QFETCH(QString, piece);
        QFETCH(bool, safe);
        // unsafeNameReason returns an empty string for an accepted piece and a non-empty reason
        // for a refused one.
        QCOMPARE(TBILDIRIM_RAPORU_PENCERE::unsafeNameReason(piece).isEmpty(), safe);
    }

    void aReportIsWrittenLoggedAndOpened()
    {
        m_window->findChild<QLineEdit *>("edtPLAKA")->setText(QStringLiteral("34ABC123"));
        m_window->findChild<QPushButton *>("Button2")->click();

        // The default locale here is the Turkish one set in init, and the date is today's, as set
        // in init.
        const QString name = TBILDIRIM_RAPORU_PENCERE::reportFileName(QStringLiteral("34ABC123"),
                                                                      QDate::currentDate(), QLocale());
        const QString path = QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).filePath(name);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // A successful save logs exactly three lines: the call, the file path with native
        // separators, and the closing separator.
        QCOMPARE(logLines(m_memo),
                 (QStringList{QStringLiteral("Calling \"YukBildirimiRaporu\"..."),
                              QStringLiteral("Rapor dosyası: ") + QDir::toNativeSeparators(path),
                              QStringLiteral("---------------")}));
        // The viewer is asked once, with the file URL of the saved path, and no box comes up.
        QCOMPARE(m_reports->opened(), QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(m_boxes->boxes.isEmpty());

        // The same plate and date at another time goes to the same file.
        file.close();
        // Cutting the file to 3 bytes makes a second write visible through its size.
        QFile::resize(path, 3);
        // Only the time changes; it is not part of the name, so the second query must land in the
        // same file.
        m_window->findChild<QTimeEdit *>("dtpSaat")->setTime(QTime(0, 1));
        m_window->findChild<QPushButton *>("Button2")->click();
        // A single entry proves the earlier file was overwritten rather than joined by a second
        // one.
        QCOMPARE(QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).entryList(QDir::Files), QStringList{name});
        QVERIFY(QFileInfo(path).size() > 3);
    }

    void aSavedReportNoProgramOpensSaysWhereItIs()
    {
        // The desktop now fails to open the file; the window still asks it, then tells the user
        // where the report lies.
        m_reports->setDesktopOpens(false);
        m_window->findChild<QLineEdit *>("edtPLAKA")->setText(QStringLiteral("34ABC123"));
        m_window->findChild<QPushButton *>("Button2")->click();

        const QString path = QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder())
                                 .filePath(TBILDIRIM_RAPORU_PENCERE::reportFileName(
                                     QStringLiteral("34ABC123"), QDate::currentDate(), QLocale()));
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(m_reports->opened(), QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(m_boxes->texts(),
                 QStringList{QStringLiteral("Rapor kaydedildi: ") + QDir::toNativeSeparators(path) +
                             QStringLiteral(". Açacak bir program bulunamadı.")});
        // The log still closes with the separator, since the report itself was saved.
        QCOMPARE(logLines(m_memo).last(), QStringLiteral("---------------"));
    }

    void theDateAndTheTimeAreOneTabStopEach()
    {
        m_window->show();
        m_window->activateWindow();
        // Focus changes and key clicks only take effect in the active window, so the test waits
        // for activation first.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *plate = m_window->findChild<QLineEdit *>("edtPLAKA");
        plate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(plate, QStringLiteral("34ABC123"));
        const QStringList expected{"dtpTarih2", "dtpSaat", "Button2"};
        QStringList walked;
        // One Tab per expected name; a date or time editor that stepped through its own sections
        // would show up twice in walked.
        for (int step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
        // Shift+Tab from the button must land on the time editor, not on one of its sections.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dtpSaat"));
        // The plate text survives the tab walk unchanged, so the typed characters went into the
        // plate field.
        QCOMPARE(plate->text(), QStringLiteral("34ABC123"));
    }

    void enterOnTheFocusedSorgulaFetchesTheReport()
    {
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->findChild<QLineEdit *>("edtPLAKA")->setText(QStringLiteral("34ABC123"));
        auto *sorgula = m_window->findChild<QPushButton *>("Button2");
        sorgula->setFocus(Qt::TabFocusReason);
        // Return on the focused button runs the query; exactly one open request proves it ran
        // once.
        QTest::keyClick(sorgula, Qt::Key_Return);
        QCOMPARE(m_reports->opened().size(), 1);
    }

    void aServiceFailureLogsTwoLinesAndWritesNothing()
    {
        m_window->findChild<QLineEdit *>("edtPLAKA")->clear(); // the service refuses an empty plate
        m_window->findChild<QPushButton *>("Button2")->click();
        const QStringList lines = logLines(m_memo);
        // A failed call logs the call, the error and the separator, and nothing more.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("Calling \"YukBildirimiRaporu\"..."));
        QCOMPARE(lines.at(1), QStringLiteral("ERROR : ") + uKorva::WS::LastError);
        // Keeps the comparison above from passing with an empty error on both sides.
        QVERIFY(!uKorva::WS::LastError.isEmpty());
        QCOMPARE(lines.at(2), QStringLiteral("---------------"));
        QVERIFY(m_boxes->boxes.isEmpty());
        QVERIFY(m_reports->opened().isEmpty());
        // The folder is made before the call, whatever its outcome.
        QVERIFY(QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).exists());
        QVERIFY(QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).entryList(QDir::Files).isEmpty());
    }

    void aPlateWithAPathSeparatorIsRefusedAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::newRow("folder of its own") << "34/ABC";
        QTest::newRow("outside BELGELER") << "../x";
        QTest::newRow("a Windows separator") << "..\\..\\x";
    }
    void aPlateWithAPathSeparatorIsRefusedAndNothingIsWritten()
    {
        QFETCH(QString, plate);
        // Counted before the click, so only calls made by this click are seen below.
        const qsizetype callsBefore = m_sim.callLog().size();
        m_window->findChild<QLineEdit *>("edtPLAKA")->setText(plate);
        m_window->findChild<QPushButton *>("Button2")->click();
        QCOMPARE(m_boxes->boxes.size(), 1);
        // The one box names the refused plate; on failure its text is printed.
        QVERIFY2(m_boxes->lastText().contains(plate), qPrintable(m_boxes->lastText()));
        QVERIFY(m_reports->opened().isEmpty());
        // The name is checked before the call: the service is not asked for a report that could
        // not be kept.
        QCOMPARE(m_sim.callLog().size(), callsBefore);
        // Nothing is logged, not even the opening call line.
        QVERIFY(logLines(m_memo).isEmpty());
        // Hidden files count too, and the walk goes into every subfolder, so a file written
        // anywhere under the sandbox is caught.
        QDirIterator anything(m_reports->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // On failure the message names the first stray file found.
        QVERIFY2(!anything.hasNext(), qPrintable(anything.hasNext() ? anything.next() : QString()));
        // BELGELER exists even though the query was refused, and it is the only folder.
        QCOMPARE(QDir(m_reports->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("BELGELER")});
    }

    void theReportIsKeptUnderEachRegionalDateFormat_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("name");
        // en_US writes the short date as M/d/yy: its slashes become dashes, not folders.
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << "34ABC123-1-15-20 - Belge.pdf";
        // de_DE writes the short date as dd.MM.yy, giving "15.01.20"; tr_TR keeps the four-digit
        // year.
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                               << "34ABC123-15.01.20 - Belge.pdf";
        QTest::newRow("tr_TR") << QLocale(QLocale::Turkish, QLocale::Turkey)
                               << "34ABC123-15.01.2020 - Belge.pdf";
    }
    void theReportIsKeptUnderEachRegionalDateFormat()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, name);
        // The window's name follows the default locale, as the listing of exactly name below
        // shows.
        QLocale::setDefault(locale);
        QCOMPARE(
            TBILDIRIM_RAPORU_PENCERE::reportFileName(QStringLiteral("34ABC123"), QDate(2020, 1, 15), locale),
            name);
        m_window->findChild<QLineEdit *>("edtPLAKA")->setText(QStringLiteral("34ABC123"));
        // A fixed date makes the expected name known for each locale.
        m_window->findChild<QDateEdit *>("dtpTarih2")->setDate(QDate(2020, 1, 15));
        m_window->findChild<QPushButton *>("Button2")->click();

        // No box may come up; if one does, its text is printed.
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->lastText()));
        const QString path = QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).filePath(name);
        // AllEntries lists folders too, so a slash turned into a subfolder would show as an extra
        // entry.
        QCOMPARE(
            QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{name});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QCOMPARE(logLines(m_memo),
                 (QStringList{QStringLiteral("Calling \"YukBildirimiRaporu\"..."),
                              QStringLiteral("Rapor dosyası: ") + QDir::toNativeSeparators(path),
                              QStringLiteral("---------------")}));
        QCOMPARE(m_reports->opened(), QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void aFileThatCannotBeWrittenIsReportedAndNotOpened()
    {
        // A folder standing where the file should go: the write fails.
        const QString name = TBILDIRIM_RAPORU_PENCERE::reportFileName(QStringLiteral("34ABC123"),
                                                                      QDate::currentDate(), QLocale());
        // A folder made at the file's own path makes writing the file fail.
        QVERIFY(QDir().mkpath(QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).filePath(name)));
        m_window->findChild<QLineEdit *>("edtPLAKA")->setText(QStringLiteral("34ABC123"));
        m_window->findChild<QPushButton *>("Button2")->click();
        QCOMPARE(m_boxes->boxes.size(), 1);
        QVERIFY(m_reports->opened().isEmpty());
        const QStringList lines = logLines(m_memo);
        // Only the call line and the path line are logged; the failure leaves out the closing
        // separator.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Rapor dosyası: ")));
    }

    void aFullDiskIsReportedAndTheReportNeitherSavedNorOpened()
    {
#ifdef Q_OS_UNIX
        const QString name = TBILDIRIM_RAPORU_PENCERE::reportFileName(QStringLiteral("34ABC123"),
                                                                      QDate::currentDate(), QLocale());
        const QString path = QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).filePath(name);
        // The folder is made by hand so that an earlier report can be put in place before the
        // query.
        QVERIFY(QDir().mkpath(TBILDIRIM_RAPORU_PENCERE::reportFolder()));
        {
            // The earlier file holds "eski", which must be left unchanged by the failed write.
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("eski");
        }
        m_window->findChild<QLineEdit *>("edtPLAKA")->setText(QStringLiteral("34ABC123"));
        {
            // The report is small enough to wait in the file's buffer until it is flushed.
            const FileSizeLimit full(0);
            // Where the limit cannot be set, the test is skipped rather than failed.
            if (!full.isActive())
                QSKIP("the file size limit cannot be set here");
            // The click runs only while the zero file size limit is in force.
            m_window->findChild<QPushButton *>("Button2")->click();
        }
        QCOMPARE(m_boxes->boxes.size(), 1);
        QVERIFY2(m_boxes->lastText().contains(QDir::toNativeSeparators(path)),
                 qPrintable(m_boxes->lastText()));
        // qt_error_string(EFBIG) is the system text for a file that is too large; the box must
        // carry it beside the path.
        QVERIFY2(m_boxes->lastText().contains(qt_error_string(EFBIG)), qPrintable(m_boxes->lastText()));
        QVERIFY(m_reports->opened().isEmpty());
        // Without the closing separator: the log does not tell of a saved report.
        QCOMPARE(logLines(m_memo),
                 (QStringList{QStringLiteral("Calling \"YukBildirimiRaporu\"..."),
                              QStringLiteral("Rapor dosyası: ") + QDir::toNativeSeparators(path)}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The earlier content is intact: the failed save did not replace it.
        QCOMPARE(file.readAll(), QByteArray("eski"));
        // Hidden entries are listed too, so a leftover temporary file beside the report would show
        // here.
        QCOMPARE(QDir(TBILDIRIM_RAPORU_PENCERE::reportFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{name});
#else
        QSKIP("the file size limit is POSIX");
#endif
    }

private:
    SimulatorFixture m_sim;
    QPlainTextEdit m_memo;
    // The recorder installed in init, used only to read the boxes it saw.
    RecordingMessageBoxes *m_boxes = nullptr;
    std::unique_ptr<ReportSandbox> m_reports;
    std::unique_ptr<TBILDIRIM_RAPORU_PENCERE> m_window;
};

KORVA_TEST_MAIN(ReportWindowTest)

#include "tst_reportwindow.moc"
