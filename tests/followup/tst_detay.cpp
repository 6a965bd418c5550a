// The notification detail window against a scripted service: the block a query appends, the
// number test before the call, failures in the memo only, and a reply value that does not
// convert reaching the general error handler.

#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "FollowupSetup.h"
#include "SettingsStore.h"
#include "SignedInApp.h"
#include "WindowGeometry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

// Lets a scripted reply be a QTest data column, as in eachQueryShowsTheStartOfItsNewBlock_data and
// serviceFailureGoesIntoTheMemoAndNotTheOutputWindow_data.
Q_DECLARE_METATYPE(ScriptedHttpServer::Reply)

class tst_Detay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void successfulQueryAppendsHeaderFortyFourLinesAndSeparator();
    void sendsTheTypedNumberUnchanged_data();
    void sendsTheTypedNumberUnchanged();
    void refusesTextsThatAreNotSigned64BitNumbersWithoutCalling_data();
    void refusesTextsThatAreNotSigned64BitNumbersWithoutCalling();
    void twoQueriesLeaveTwoBlocksOlderFirst();
    void eachQueryShowsTheStartOfItsNewBlock_data();
    void eachQueryShowsTheStartOfItsNewBlock();
    void theMemoCannotBeTypedInto();
    void serviceFailureGoesIntoTheMemoAndNotTheOutputWindow_data();
    void serviceFailureGoesIntoTheMemoAndNotTheOutputWindow();
    void rendersRepliedValuesUnderTurkishSettings_data();
    void rendersRepliedValuesUnderTurkishSettings();
    void replyDateThatDoesNotConvertReachesTheGeneralErrorHandler();
    void escapeClosesTheWindow();
    void detailWindowIsResizableAndFitsALaptopScreen();
    void aPlaceOffEveryScreenOpensCentredAtTheSavedSize();

private:
    // The window's memo lines carry no time stamps, so they are taken whole with linesOf rather
    // than bareLinesOf.
    QStringList memo() const { return OutputMemo::linesOf(window->Memo1); }
    // The numbers of the memo's lines at the top and at the bottom of its view.
    int firstVisibleLine() const { return window->Memo1->cursorForPosition(QPoint(4, 4)).blockNumber(); }
    int lastVisibleLine() const
    {
        // A point 4 pixels above the viewport's bottom edge finds the lowest line in view, even
        // when that line is only partly shown.
        const QWidget *view = window->Memo1->viewport();
        return window->Memo1->cursorForPosition(QPoint(4, view->height() - 4)).blockNumber();
    }

    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<ServiceAt> service;
    std::unique_ptr<OutputMemo> output;
    // Made anew in init() and in aPlaceOffEveryScreenOpensCentredAtTheSavedSize, each time also
    // set as the global BILDIRIM_DETAYI_PENCERE.
    std::unique_ptr<TBILDIRIM_DETAYI_PENCERE> window;
    // Records message boxes from install() in init() until cleanup() installs none.
    RecordingMessageBoxes *boxes = nullptr;
};

// The server must be listening before the service points at it. The output memo and the recorder
// are in place before the window exists, so everything the window writes or shows is caught.
void tst_Detay::init()
{
    server = std::make_unique<ScriptedHttpServer>();
    QVERIFY2(server->isListening(), qPrintable(server->errorText()));
    service = std::make_unique<ServiceAt>(*server);
    output = std::make_unique<OutputMemo>();
    boxes = RecordingMessageBoxes::install();
    window = std::make_unique<TBILDIRIM_DETAYI_PENCERE>();
    BILDIRIM_DETAYI_PENCERE = window.get();
    window->show();
}

// Torn down in reverse: the window first, then the recorder, the log memo, the service URL and
// last the server.
void tst_Detay::cleanup()
{
    window.reset();
    MessageBoxes::install(nullptr);
    output.reset();
    service.reset();
    server.reset();
}

void tst_Detay::successfulQueryAppendsHeaderFortyFourLinesAndSeparator()
{
    server->enqueue(KorvaReplies::detail());
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    // The query is synchronous: click() returns after the reply has been read and written out.
    window->Button2->click();

    const QStringList lines = memo();
    QCOMPARE(lines.size(), 46);
    QCOMPARE(lines.first(), QStringLiteral("Yük Bildirimi Detayı:"));
    QCOMPARE(lines.at(1), QStringLiteral("    Alıcı Ünvan: ALICI A.Ş."));
    QCOMPARE(lines.at(21), QStringLiteral("    Şoför 1 TCNo: 10000000146"));
    QCOMPARE(lines.at(29), QStringLiteral("    Korva Bildirim Referans No: 4300000001"));
    QCOMPARE(lines.at(44), QStringLiteral("    Yükleme Ülke Kodu: TR"));
    QCOMPARE(lines.last(), QStringLiteral("---------------"));
    // Only the opening line goes to the output window.
    QCOMPARE(output->lines(), QStringList{"Calling \"YukBildirimiDetayi\"..."});
    QVERIFY(boxes->boxes.isEmpty());
    QCOMPARE(server->requests().size(), 1);
    // The number typed is the bildirimId of the single request.
    QCOMPARE(sentValue(server->requests().first(), "bildirimId"), QStringLiteral("4300000001"));
}

void tst_Detay::sendsTheTypedNumberUnchanged_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("negative") << "-5"
                              << "-5";
    QTest::newRow("zero") << "0"
                          << "0";
    // The text is turned into a number and sent as its decimal form, so a leading plus is dropped.
    QTest::newRow("plus sign") << "+12"
                               << "12";
    // Both ends of the signed 64-bit range are accepted; one step past either end appears among
    // the refused texts.
    QTest::newRow("largest 64-bit") << "9223372036854775807"
                                    << "9223372036854775807";
    QTest::newRow("smallest 64-bit") << "-9223372036854775808"
                                     << "-9223372036854775808";
}

void tst_Detay::sendsTheTypedNumberUnchanged()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    server->enqueue(KorvaReplies::detail());
    window->edtBildirimNo->setText(typed);
    window->Button2->click();
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(sentValue(server->requests().first(), "bildirimId"), sent);
    QCOMPARE(memo().size(), 46);
}

void tst_Detay::refusesTextsThatAreNotSigned64BitNumbersWithoutCalling_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digits and letters") << "43a1";
    // Blanks are neither trimmed nor skipped, inside the text or around it.
    QTest::newRow("blank inside") << "43 01";
    QTest::newRow("blank around") << " 4301 ";
    QTest::newRow("beyond 64 bits") << "9223372036854775808";
    QTest::newRow("below 64 bits") << "-9223372036854775809";
    // A decimal comma is refused just as letters are.
    QTest::newRow("decimal") << "4,5";
}

void tst_Detay::refusesTextsThatAreNotSigned64BitNumbersWithoutCalling()
{
    QFETCH(QString, typed);
    // A line already in the memo shows that a refused query adds nothing at all, not even a
    // separator.
    window->Memo1->setPlainText(QStringLiteral("önceki satır"));
    window->edtBildirimNo->setText(typed);
    window->Button2->click();

    // Exactly one box with this text, and no request reaches the server.
    QCOMPARE(boxes->texts(), QStringList{"Bildirim Id hatalı"});
    QCOMPARE(server->requests().size(), 0);
    QCOMPARE(memo(), QStringList{"önceki satır"});
    // The opening line is written before the number is looked at.
    QCOMPARE(output->lines(), QStringList{"Calling \"YukBildirimiDetayi\"..."});
}

void tst_Detay::twoQueriesLeaveTwoBlocksOlderFirst()
{
    server->enqueue(KorvaReplies::detail({{"korvaBildirimReferansNo", "11"}}));
    server->enqueue(KorvaReplies::detail({{"korvaBildirimReferansNo", "22"}}));
    window->edtBildirimNo->setText(QStringLiteral("11"));
    window->Button2->click();
    window->edtBildirimNo->setText(QStringLiteral("22"));
    window->Button2->click();

    const QStringList lines = memo();
    // Two blocks of 46 lines each; the second starts at 46, so its reference line is at 46 + 29.
    QCOMPARE(lines.size(), 92);
    QCOMPARE(lines.at(0), QStringLiteral("Yük Bildirimi Detayı:"));
    QCOMPARE(lines.at(29), QStringLiteral("    Korva Bildirim Referans No: 11"));
    QCOMPARE(lines.at(45), QStringLiteral("---------------"));
    QCOMPARE(lines.at(46), QStringLiteral("Yük Bildirimi Detayı:"));
    QCOMPARE(lines.at(46 + 29), QStringLiteral("    Korva Bildirim Referans No: 22"));
    QCOMPARE(lines.at(91), QStringLiteral("---------------"));
    // One opening line in the output window for each query.
    QCOMPARE(output->lines().size(), 2);
}

void tst_Detay::eachQueryShowsTheStartOfItsNewBlock_data()
{
    QTest::addColumn<int>("earlierLines");
    QTest::addColumn<ScriptedHttpServer::Reply>("reply");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("atTop");
    QTest::newRow("into an empty memo") << 0 << KorvaReplies::detail() << "Yük Bildirimi Detayı:" << true;
    QTest::newRow("below a long memo") << 200 << KorvaReplies::detail() << "Yük Bildirimi Detayı:" << true;
    // Two lines cannot come to the top of the view at the end of the memo; they are in sight.
    QTest::newRow("a failure below a long memo")
        << 200 << KorvaReplies::refusal("yukBildirimiDetayi", 1, QStringLiteral("Bildirim bulunamadı"))
        << "ERROR : Bildirim bulunamadı" << false;
}

void tst_Detay::eachQueryShowsTheStartOfItsNewBlock()
{
    QFETCH(int, earlierLines);
    QFETCH(ScriptedHttpServer::Reply, reply);
    QFETCH(QString, firstLine);
    QFETCH(bool, atTop);
    QStringList earlier;
    for (int line = 0; line < earlierLines; ++line)
        earlier << QStringLiteral("önceki satır %1").arg(line);
    if (!earlier.isEmpty())
        window->Memo1->setPlainText(earlier.join(QLatin1Char('\n')));
    // The view has to be laid out before cursorForPosition can tell which lines are in sight.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    server->enqueue(reply);
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    window->Button2->click();
    // value() gives an empty string past the end instead of failing on the index.
    QCOMPARE(memo().value(earlierLines), firstLine);
    if (atTop)
        QCOMPARE(firstVisibleLine(), earlierLines);
    // In every row, whether at the top or not, the new block's first line is in the view.
    QVERIFY2(firstVisibleLine() <= earlierLines && earlierLines <= lastVisibleLine(),
             qPrintable(QStringLiteral("%1..%2").arg(firstVisibleLine()).arg(lastVisibleLine())));

    // A second block opens at its own first line, the older one above it.
    server->enqueue(KorvaReplies::detail());
    window->Button2->click();
    // A detail block is 46 lines, so the second one starts 46 from the end: 200 + 2 + 46 = 248
    // lines gives 202 after a failure.
    const int second = int(memo().size()) - 46;
    QCOMPARE(memo().value(second), QStringLiteral("Yük Bildirimi Detayı:"));
    QCOMPARE(firstVisibleLine(), second);
}

void tst_Detay::theMemoCannotBeTypedInto()
{
    server->enqueue(KorvaReplies::detail());
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    window->Button2->click();
    const QStringList before = memo();

    window->Memo1->setFocus();
    // Typing, Backspace, Delete, and Ctrl+A followed by Ctrl+X must all leave the text unchanged.
    QTest::keyClicks(window->Memo1, QStringLiteral("yazi"));
    QTest::keyClick(window->Memo1, Qt::Key_Backspace);
    QTest::keyClick(window->Memo1, Qt::Key_Delete);
    QTest::keyClick(window->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->Memo1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(memo(), before);
    // None of those keys closed the window.
    QVERIFY(window->isVisible());
}

void tst_Detay::serviceFailureGoesIntoTheMemoAndNotTheOutputWindow_data()
{
    QTest::addColumn<ScriptedHttpServer::Reply>("reply");
    QTest::addColumn<QString>("errorLine");
    QTest::newRow("refusal") << KorvaReplies::refusal("yukBildirimiDetayi", 1,
                                                      QStringLiteral("Bildirim bulunamadı"))
                             << "ERROR : Bildirim bulunamadı";
    // A refusal without sonucMesaji still writes its line, with nothing after "ERROR : ".
    QTest::newRow("refusal without a message")
        << KorvaReplies::answer("yukBildirimiDetayi", "<sonucKodu>7</sonucKodu>") << "ERROR : ";
    // A SOAP fault with HTTP status 500 shows its fault text in the same form as a refusal.
    QTest::newRow("SOAP fault") << ScriptedHttpServer::soap(
                                       ScriptedHttpServer::faultEnvelope("Sunucu hatası"), 500)
                                << "ERROR : Sunucu hatası";
}

void tst_Detay::serviceFailureGoesIntoTheMemoAndNotTheOutputWindow()
{
    QFETCH(ScriptedHttpServer::Reply, reply);
    QFETCH(QString, errorLine);
    server->enqueue(reply);
    window->edtBildirimNo->setText(QStringLiteral("5"));
    window->Button2->click();

    // A failed query writes two lines: the error and the separator.
    QCOMPARE(memo(), QStringList({errorLine, "---------------"}));
    QCOMPARE(output->lines(), QStringList{"Calling \"YukBildirimiDetayi\"..."});
    // The failure shows in the memo only, never as a box.
    QVERIFY(boxes->boxes.isEmpty());
}

void tst_Detay::rendersRepliedValuesUnderTurkishSettings_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    // Sample "25/01/2020 14:30" comes out as "25.01.2020 14:30:00", with dotted date and seconds
    // added.
    QTest::newRow("date and time") << 3 << "    Bildirim Tarihi: 25.01.2020 14:30:00";
    QTest::newRow("time") << 8 << "    Boşaltma Saati: 09:05:00";
    QTest::newRow("date") << 9 << "    Boşaltma Tarihi: 26.01.2020";
    QTest::newRow("empty text") << 17 << "    İptal Açıklama: ";
    // Sample "01/02/2020 00:00:00" comes out as a date alone, with the day written without a
    // leading zero.
    QTest::newRow("date and time at midnight") << 23 << "    Son Güncelleme Tarihi: 1.02.2020";
    // Sample "1500.5000" comes out with a decimal comma and its trailing zeros dropped.
    QTest::newRow("amount") << 24 << "    Taşıma Bedeli: 1500,5";
    QTest::newRow("real") << 36 << "    Yük Miktarı: 12500,25";
    QTest::newRow("time with seconds") << 41 << "    Yükleme Saati: 23:59:58";
}

void tst_Detay::rendersRepliedValuesUnderTurkishSettings()
{
    QFETCH(int, line);
    QFETCH(QString, expected);
    server->enqueue(KorvaReplies::detail());
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    window->Button2->click();
    QCOMPARE(memo().value(line), expected);
}

void tst_Detay::replyDateThatDoesNotConvertReachesTheGeneralErrorHandler()
{
    // A day 32 in month 13 cannot become a date.
    server->enqueue(KorvaReplies::detail({{"bosaltmaTarihi", "32/13/2020"}}));
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    // A real click, so that the error passes through the application's event handling.
    QTest::mouseClick(window->Button2, Qt::LeftButton);

    // One box naming the bad text; no part of the block reaches the memo.
    QCOMPARE(boxes->boxes.size(), 1);
    QVERIFY2(boxes->lastText().contains(QStringLiteral("32/13/2020")), qPrintable(boxes->lastText()));
    QVERIFY(memo().isEmpty());

    // The program goes on: the next query works.
    server->enqueue(KorvaReplies::detail());
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    QCOMPARE(memo().size(), 46);
    // The second query leaves 46 lines and no further box.
    QCOMPARE(boxes->boxes.size(), 1);
}

void tst_Detay::escapeClosesTheWindow()
{
    window->edtBildirimNo->setFocus();
    // Escape closes the window even while the number field has focus.
    QTest::keyClick(window->edtBildirimNo, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void tst_Detay::detailWindowIsResizableAndFitsALaptopScreen()
{
    verifyResizableAndFitsALaptopScreen(*window);
}

void tst_Detay::aPlaceOffEveryScreenOpensCentredAtTheSavedSize()
{
    // The old window goes first, so the new one reads the stored place when it is made.
    window.reset();
    // The last two numbers are the size, 560 by 420; the first two are a place that lies on no
    // screen.
    QVERIFY(SettingsStore::write(WindowGeometry::valueName(QStringLiteral("BILDIRIM_DETAYI_PENCERE")),
                                 QStringLiteral("6000,4000,560,420")));
    window = std::make_unique<TBILDIRIM_DETAYI_PENCERE>();
    BILDIRIM_DETAYI_PENCERE = window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->size(), QSize(560, 420));
    // The window is placed inside the available area of its screen while keeping the stored size.
    QVERIFY(window->screen()->availableGeometry().contains(window->geometry()));
}

KORVA_TEST_MAIN(tst_Detay)
#include "tst_detay.moc"
