// The shared output window and the one log line writer: the time stamp, empty lines without a
// stamp, lines arriving while the window is open or hidden, and the ways the window closes.

#include "ShownText.h"
#include "SignedInApp.h"

#include "Log.h"
#include "SORGULAMA_PENCERESI1.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

namespace {

// A click as the window system delivers it: through the window, where a window that a modal
// dialog blocks never gets it.
void clickKapat()
{
    // Kapat is Button1. Its centre is mapped into the window, because the click goes to the window
    // handle and not to the button.
    QPushButton *kapat = SORGULAMA_PENCERESI->Button1;
    QTest::mouseClick(SORGULAMA_PENCERESI->windowHandle(), Qt::LeftButton, {},
                      kapat->mapTo(SORGULAMA_PENCERESI, kapat->rect().center()));
}

QStringList memoLines()
{
    const QString text = SORGULAMA_PENCERESI->MemoDOKUM->toPlainText();
    // An empty memo gives no lines, where splitting an empty string would give one empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// A line as Log writes it now: the stamp pattern followed by text, or nothing for empty text.
bool isLogLineOf(const QString &line, const QString &text)
{
    if (text.isEmpty())
        return line.isEmpty();
    // Matches only the stamp and the two blanks. The rest of the line must equal the text exactly,
    // blanks included.
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}  "));
    const auto match = stamp.match(line);
    return match.hasMatch() && line.mid(match.capturedLength()) == text;
}

} // namespace

// A fresh SignedInApp without sign-in is made before each slot and dropped after it. The tests
// rely on each one starting with the output window hidden and its memo empty.
class TestOutputWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lineCarriesTheLocalTimeAndTwoBlanks_data();
    void lineCarriesTheLocalTimeAndTwoBlanks();
    void everyTextIsOneLineAndEmptyTextHasNoStamp_data();
    void everyTextIsOneLineAndEmptyTextHasNoStamp();
    void emptiedMemoForgetsAnEmptyLine();
    void windowStartsEmptyAndReadOnly();
    void linesArriveWhileOpenOrHiddenAndClosingKeepsThem();
    void escapeClosesTheWindow();
    void errorLineShowsTheHiddenWindow_data();
    void errorLineShowsTheHiddenWindow();
    void errorLineLeavesTheFocusInTheModalDialog();
    void besideTheModalDialogNeverOverItAndKapatWorks_data();
    void besideTheModalDialogNeverOverItAndKapatWorks();
    void anOpenWindowStaysUsableWhenADialogBecomesModal();
    void longLinesWrapAndShowTheirStart();

private:
    // Held through a pointer so that init and cleanup can make and drop it for each slot.
    std::unique_ptr<SignedInApp> m_app;
};

void TestOutputWindow::init()
{
    m_app = std::make_unique<SignedInApp>(SignedInApp::Role::None);
    QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
}

void TestOutputWindow::cleanup()
{
    m_app.reset();
}

void TestOutputWindow::lineCarriesTheLocalTimeAndTwoBlanks_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    // formatLine pads month, day, hour, minute and second to two digits and milliseconds to three.
    // For example, 7:08:09 and 45 ms become 07:08:09.045.
    QTest::newRow("leading zeros") << QDateTime(QDate(2020, 1, 5), QTime(7, 8, 9, 45)) << "x"
                                   << "2020-01-05 07:08:09.045  x";
    QTest::newRow("hour 23 and full milliseconds")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)) << "Calling \"ServisTest\"..."
        << "2026-12-31 23:59:59.999  Calling \"ServisTest\"...";
    QTest::newRow("midnight") << QDateTime(QDate(2020, 2, 29), QTime(0, 0)) << "---------------"
                              << "2020-02-29 00:00:00.000  ---------------";
    // The text follows the two blanks unchanged, so its own two leading blanks give four blanks in
    // a row.
    QTest::newRow("blanks of the text kept")
        << QDateTime(QDate(2021, 10, 30), QTime(12, 0, 0, 7)) << "  girintili  "
        << "2021-10-30 12:00:00.007    girintili  ";
    QTest::newRow("empty text has no stamp") << QDateTime(QDate(2021, 10, 30), QTime(12, 0)) << ""
                                             << "";
}

void TestOutputWindow::lineCarriesTheLocalTimeAndTwoBlanks()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QFETCH(QString, line);
    // The time is passed in, so exact lines can be compared without reading the clock.
    QCOMPARE(OutputLog::formatLine(text, when), line);
}

void TestOutputWindow::everyTextIsOneLineAndEmptyTextHasNoStamp_data()
{
    QTest::addColumn<QStringList>("texts");

    // Empty texts at the start, in the middle and at the end, each of which must still give a line
    // of its own.
    QTest::newRow("empty line between") << QStringList{"a", "", "b"};
    QTest::newRow("empty last line") << QStringList{"a", ""};
    QTest::newRow("empty first line") << QStringList{"", "b"};
    QTest::newRow("two empty lines first") << QStringList{"", "", "c"};
    QTest::newRow("Turkish letters") << QStringList{"Yük Bildirimi Detayı: ŞİĞÜÖÇ ığüşöç"};
}

void TestOutputWindow::everyTextIsOneLineAndEmptyTextHasNoStamp()
{
    QFETCH(QStringList, texts);
    for (const QString &text : texts)
        OutputLog::writeLog(text);

    const QStringList lines = memoLines();
    // One memo line per written text, empty ones included.
    QCOMPARE(lines.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(isLogLineOf(lines.at(i), texts.at(i)), qPrintable(lines.at(i)));
}

void TestOutputWindow::emptiedMemoForgetsAnEmptyLine()
{
    // An empty first write, then the memo cleared by hand; the next line must be the only one,
    // with no empty line left before it.
    OutputLog::writeLog(QString());
    SORGULAMA_PENCERESI->MemoDOKUM->clear();
    OutputLog::writeLog(QStringLiteral("ilk"));
    QCOMPARE(memoLines().size(), 1);
    QVERIFY(isLogLineOf(memoLines().first(), QStringLiteral("ilk")));
}

void TestOutputWindow::windowStartsEmptyAndReadOnly()
{
    // OutputLog writes into this same memo.
    QCOMPARE(OutputLog::memo(), SORGULAMA_PENCERESI->MemoDOKUM);
    QCOMPARE(SORGULAMA_PENCERESI->windowTitle(), QStringLiteral("Sorgu"));
    QVERIFY(SORGULAMA_PENCERESI->MemoDOKUM->isReadOnly());
    QVERIFY(memoLines().isEmpty());
    QCOMPARE(shownText(SORGULAMA_PENCERESI->Button1->text()), QStringLiteral("Kapat"));
    QVERIFY(!SORGULAMA_PENCERESI->isVisible());
}

void TestOutputWindow::linesArriveWhileOpenOrHiddenAndClosingKeepsThem()
{
    // Written while the window is hidden; the line is already there when the window shows.
    OutputLog::writeLog(QStringLiteral("gizliyken"));
    SORGULAMA_PENCERESI->show();
    OutputLog::writeLog(QStringLiteral("açıkken"));
    QCOMPARE(memoLines().size(), 2);
    QVERIFY(isLogLineOf(memoLines().last(), QStringLiteral("açıkken")));

    // Kapat hides the window but keeps the memo's lines.
    QTest::mouseClick(SORGULAMA_PENCERESI->Button1, Qt::LeftButton);
    QVERIFY(!SORGULAMA_PENCERESI->isVisible());
    OutputLog::writeLog(QStringLiteral("kapandıktan sonra"));
    SORGULAMA_PENCERESI->show();
    QCOMPARE(memoLines().size(), 3);
    QVERIFY(isLogLineOf(memoLines().first(), QStringLiteral("gizliyken")));
    QVERIFY(isLogLineOf(memoLines().last(), QStringLiteral("kapandıktan sonra")));
}

void TestOutputWindow::escapeClosesTheWindow()
{
    SORGULAMA_PENCERESI->show();
    OutputLog::writeLog(QStringLiteral("satır"));
    // Escape in the memo closes the window without the exit question.
    QTest::keyClick(SORGULAMA_PENCERESI->MemoDOKUM, Qt::Key_Escape);
    QVERIFY(!SORGULAMA_PENCERESI->isVisible());
    QCOMPARE(memoLines().size(), 1);
    QVERIFY(m_app->boxes().boxes.isEmpty());
}

void TestOutputWindow::errorLineShowsTheHiddenWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    // In these rows, a line starting with "ERROR :", "ERROR:" or "UYARI :" shows the window; a
    // plain line, or ERROR further in, does not.
    QTest::newRow("ERROR : of a query") << QStringLiteral("ERROR : Servis yanıt vermedi") << true;
    QTest::newRow("ERROR: of a send") << QStringLiteral("ERROR: Servis yanıt vermedi") << true;
    QTest::newRow("a plain line") << QStringLiteral("YukTuru Servisi Çağrılıyor") << false;
    QTest::newRow("ERROR further in") << QStringLiteral("Sonuç: ERROR yok") << false;
    QTest::newRow("UYARI of an exchange log not written")
        << QStringLiteral("UYARI : response_ServisTest.xml yazılamadı: Disk dolu") << true;
}

void TestOutputWindow::errorLineShowsTheHiddenWindow()
{
    QFETCH(QString, text);
    QFETCH(bool, shown);
    // The window must start hidden, so any showing comes from the line itself.
    QVERIFY(!SORGULAMA_PENCERESI->isVisible());
    OutputLog::writeLog(text);
    QCOMPARE(SORGULAMA_PENCERESI->isVisible(), shown);
    QCOMPARE(memoLines().size(), 1);
    QVERIFY(isLogLineOf(memoLines().first(), text));
}

void TestOutputWindow::errorLineLeavesTheFocusInTheModalDialog()
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    dialog.setModal(true);
    // A modal dialog with focus in its edit, set up before the error line arrives.
    dialog.show();
    dialog.activateWindow();
    edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    OutputLog::writeLog(QStringLiteral("ERROR : Servis yanıt vermedi"));
    // Lets a show that is still waiting in the event queue take effect.
    QCoreApplication::processEvents();

    QVERIFY(SORGULAMA_PENCERESI->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    // The output window appears without taking activation or focus, so typing still reaches the
    // edit.
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, QStringLiteral("34ABC"));
    QCOMPARE(edit->text(), QStringLiteral("34ABC"));
}

void TestOutputWindow::besideTheModalDialogNeverOverItAndKapatWorks_data()
{
    QTest::addColumn<QRect>("dialogPlace");
    QTest::newRow("dialog on the left") << QRect(10, 40, 420, 300);
    QTest::newRow("dialog in the middle") << QRect(150, 100, 500, 300);
}

void TestOutputWindow::besideTheModalDialogNeverOverItAndKapatWorks()
{
    QFETCH(QRect, dialogPlace);
    // Held through unique_ptr so it can be destroyed before the checks that the output window
    // survives it.
    auto dialog = std::make_unique<QDialog>();
    dialog->setGeometry(dialogPlace);
    bool shown = false;
    // Each flag starts at its failing value, so a timer that returns early leaves every check
    // failing.
    bool overlaps = true;
    bool hostIsDialog = false;
    bool closedByKapat = false;
    bool dialogStillModal = false;
    // The timer runs inside exec() while the dialog is modal. What needs the modal state is
    // recorded there and checked after exec returns.
    QTimer::singleShot(0, dialog.get(), [&] {
        // If the dialog never shows, reject ends exec and the flags stay failing.
        if (!QTest::qWaitForWindowExposed(dialog.get())) {
            dialog->reject();
            return;
        }
        OutputLog::writeLog(QStringLiteral("ERROR : Servis yanıt vermedi"));
        QCoreApplication::processEvents();
        shown = SORGULAMA_PENCERESI->isVisible();
        overlaps = SORGULAMA_PENCERESI->frameGeometry().intersects(dialog->frameGeometry());
        // While the output window is shown over a modal dialog, its host is that dialog.
        hostIsDialog = SORGULAMA_PENCERESI->host() == dialog.get();
        clickKapat();
        closedByKapat = !SORGULAMA_PENCERESI->isVisible();
        dialogStillModal = QApplication::activeModalWidget() == dialog.get();
        dialog->reject();
    });
    dialog->exec();
    dialog.reset(); // a dialog made for one use goes; the output window must not go with it

    QVERIFY(shown);
    QVERIFY(closedByKapat);
    QVERIFY(!overlaps);
    QVERIFY(hostIsDialog);
    QVERIFY(dialogStillModal);
    QVERIFY(SORGULAMA_PENCERESI);
    // With the dialog gone, the output window has no host and no parent and stands as a window of
    // its own.
    QCOMPARE(SORGULAMA_PENCERESI->host(), nullptr);
    QVERIFY(SORGULAMA_PENCERESI->isWindow());
    QCOMPARE(SORGULAMA_PENCERESI->parentWidget(), nullptr);
    QCOMPARE(memoLines().size(), 1);
}

void TestOutputWindow::anOpenWindowStaysUsableWhenADialogBecomesModal()
{
    // This time the output window is open before the dialog starts.
    SORGULAMA_PENCERESI->show();
    QVERIFY(QTest::qWaitForWindowExposed(SORGULAMA_PENCERESI));
    QDialog dialog;
    dialog.setGeometry(QRect(200, 200, 300, 200));
    bool besideIt = false;
    bool closedByKapat = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            dialog.reject();
            return;
        }
        // The open window must not be covered by the dialog that becomes modal after it.
        besideIt = SORGULAMA_PENCERESI->isVisible() &&
                   !SORGULAMA_PENCERESI->frameGeometry().intersects(dialog.frameGeometry());
        clickKapat();
        closedByKapat = !SORGULAMA_PENCERESI->isVisible();
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(closedByKapat);
    QVERIFY(besideIt);

    // Left open when the dialog closes, it stays open as a window of its own.
    QTimer::singleShot(0, &dialog, [&dialog] {
        // An error line written while the dialog runs shows the window again.
        OutputLog::writeLog(QStringLiteral("ERROR : yine"));
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(SORGULAMA_PENCERESI->isVisible());
    QCOMPARE(SORGULAMA_PENCERESI->parentWidget(), nullptr);
}

void TestOutputWindow::longLinesWrapAndShowTheirStart()
{
    // 600 x characters after the error prefix make a line far wider than the memo.
    const QString longText = QStringLiteral("ERROR : ") + QString(600, QLatin1Char('x'));
    OutputLog::writeLog(longText);
    QVERIFY(SORGULAMA_PENCERESI->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(SORGULAMA_PENCERESI));
    QPlainTextEdit *memo = SORGULAMA_PENCERESI->MemoDOKUM;
    // No horizontal scroll range, so the line wraps instead of scrolling.
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(memo->horizontalScrollBar()->value(), 0);
    const QTextBlock line = memo->document()->firstBlock();
    // More than one layout line in the first block confirms the wrap.
    QVERIFY(line.layout()->lineCount() > 1);
    // The stamp and "ERROR" stand at the left edge of the memo.
    QVERIFY(memo->cursorRect(QTextCursor(line)).left() < 20);
    // Wrapping does not split the text into more memo lines.
    QCOMPARE(memoLines().size(), 1);
}

KORVA_TEST_MAIN(TestOutputWindow)
#include "tst_outputwindow.moc"
