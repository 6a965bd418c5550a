// The cancellation window and its type picker against a scripted service: an untouched window
// sends nothing, each showing starts with an empty number, the question naming the number, the
// number test, the picker fetched each time and copying only the code, the empty picker, and a
// second press sending the same cancellation again.

#include "BELGE_IPTALI_PENCERE1.h"
#include "FollowupSetup.h"
#include "IPTAL_TURLERI_PENCERE1.h"
#include "PickerKeys.h"
#include "SignedInApp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Expected first log line of every cancel press that gets past the confirmation or fails the
// number check. The untouched-window test shows it is logged even when no request follows.
const QString CallingCancel = QStringLiteral("Calling \"YukBildirimiIptalEt\"...");
// Expected first log line of every request for the type list, whether it is made by a button
// press, by F5 in the picker or by a picker key in the type code edit.
const QString CallingTypes = QStringLiteral("Calling \"IptalTurleri\"...");

// Builds the confirmation text the window is expected to ask. For example, question("4300000007")
// gives "4300000007 numaralı bildirim iptal edilecek. Emin misiniz?", so each test checks that the
// number in the question matches the number that was sent.
QString question(const QString &number)
{
    return number + QStringLiteral(" numaralı bildirim iptal edilecek. Emin misiniz?");
}

// What a picker held while it was open.
struct SeenPicker {
    // Stays false when look() was handed a modal that is not a type picker, so each test checks it
    // before trusting the other fields.
    bool seen = false;
    QString caption;
    QString mode;
    QStringList rows; // "Alan1|Alan2"
    // Starts at -2 so that a SeenPicker never filled from a picker cannot pass a comparison
    // against row 0.
    int currentRow = -2;
};

// Copies the picker's title, mode text, rows and current row while the modal is still open. This
// has to happen inside the modal step because the picker is destroyed once it closes. Any other
// modal yields a SeenPicker whose seen flag is false.
SeenPicker look(QWidget *modal)
{
    SeenPicker seen;
    auto *picker = qobject_cast<TIPTAL_TURLERI_PENCERE *>(modal);
    if (!picker)
        return seen;
    seen.seen = true;
    seen.caption = picker->windowTitle();
    seen.mode = picker->edtGELEN_PENCERE->text();
    // Joins column 0 and column 1 of each row, so the first entry of ThreeTypes reads "1|Yanlış
    // Bildirim".
    for (int row = 0; row < picker->VirtualTable1->rowCount(); ++row)
        seen.rows << picker->VirtualTable1->index(row, 0).data().toString() + QLatin1Char('|') +
                         picker->VirtualTable1->index(row, 1).data().toString();
    seen.currentRow = picker->currentRow();
    return seen;
}

// Code and description pairs served as the type list. The distinct codes 1, 2 and 9 let a test
// tell which row's code was copied: the second row gives "2" and the third row gives "9".
const QList<QPair<QString, QString>> ThreeTypes = {
    {QStringLiteral("1"), QStringLiteral("Yanlış Bildirim")},
    {QStringLiteral("2"), QStringLiteral("Sefer İptal Edildi")},
    {QStringLiteral("9"), QStringLiteral("Diğer")},
};

} // namespace

// Every test starts from a fresh scripted server, service binding, log memo, message box recorder
// and shown cancellation window, all built in init(). Queued replies and recorded boxes therefore
// never carry over from one test to the next.
class tst_Iptal : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void untouchedWindowOpensOnAnEmptyNumberAndSendsNothing();
    void eachShowingEmptiesTheNumberAndPutsTheCursorThere();
    void aCancellationIsSentOnlyAfterTheQuestionNamingItsNumber_data();
    void aCancellationIsSentOnlyAfterTheQuestionNamingItsNumber();
    void sendsAnEmptyTypeCodeAsAnEmptyText();
    void refusesANumberThatDoesNotParseWithoutCalling_data();
    void refusesANumberThatDoesNotParseWithoutCalling();
    void numberEditTakesOnlyTypedDigits();
    void aSecondPressSendsTheSameCancellationAgainAndShowsTheRefusal();
    void pickerIsKeptForTheSessionAndCopiesOnlyTheCode();
    void emptyPickerAnswersADoubleClickWithThePaddedMessageAndStaysOpen();
    void closingThePickerWithEscapeKeepsTheTypedCode();
    void arrowKeysAndEnterPickFromTheListThatHasTheFocus();
    void enterOnAnEmptyPickerShowsThePaddedMessageAndStaysOpen();
    void typeListFailureLogsTwoLinesAndOpensNoPicker();
    void escapeClosesTheWindow();
    void pickerKeysInTheTypeCodeEditOpenTheTypePicker_data();
    void pickerKeysInTheTypeCodeEditOpenTheTypePicker();

private:
    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<ServiceAt> service;
    std::unique_ptr<OutputMemo> output;
    std::unique_ptr<TBELGE_IPTALI_PENCERE> window;
    // Returned by RecordingMessageBoxes::install(). It is not held in a unique_ptr, and cleanup()
    // uninstalls it with MessageBoxes::install(nullptr) rather than deleting it.
    RecordingMessageBoxes *boxes = nullptr;
};

void tst_Iptal::init()
{
    server = std::make_unique<ScriptedHttpServer>();
    // Stops the test here with the server's error text if it could not listen, before anything
    // tries to reach it.
    QVERIFY2(server->isListening(), qPrintable(server->errorText()));
    service = std::make_unique<ServiceAt>(*server);
    output = std::make_unique<OutputMemo>();
    boxes = RecordingMessageBoxes::install();
    window = std::make_unique<TBELGE_IPTALI_PENCERE>();
    // Points the global window pointer at this test's instance before the window is shown.
    BELGE_IPTALI_PENCERE = window.get();
    window->show();
}

// Tears down in the reverse order of init(), so the window goes first and the server it was built
// against goes last.
void tst_Iptal::cleanup()
{
    window.reset();
    MessageBoxes::install(nullptr);
    output.reset();
    service.reset();
    server.reset();
}

void tst_Iptal::untouchedWindowOpensOnAnEmptyNumberAndSendsNothing()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Belge İptali"));
    QVERIFY(window->edtBildirimNo->text().isEmpty());
    QCOMPARE(window->focusWidget(), window->edtBildirimNo);
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("1"));
    // With an empty number the press logs the calling line but shows only "Bildirim Id hatalı": no
    // confirmation is asked and no request reaches the server.
    window->Button1Click();

    QCOMPARE(server->requests().size(), 0);
    QCOMPARE(boxes->texts(), QStringList{"Bildirim Id hatalı"});
    QCOMPARE(output->lines(), QStringList{CallingCancel});
}

void tst_Iptal::eachShowingEmptiesTheNumberAndPutsTheCursorThere()
{
    server->enqueue(KorvaReplies::ok("yukBildirimiIptalEt"));
    // Answers only the first confirmation with Evet, so that exactly one cancellation goes out
    // before the window is closed.
    boxes->answers = {true};
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    window->edtIptalTurKodu->setText(QStringLiteral("2"));
    window->Button1Click();
    QCOMPARE(server->requests().size(), 1);

    // Closed and opened again for the next notification: the number typed now goes into the
    // number, and Alt+Y cannot cancel the previous one.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Escape only hides the window, so it can be shown again as the same object.
    QVERIFY(!window->isVisible());
    window->show();
    window->activateWindow();
    // Waits until the window is active so that the focus checks below test the real keyboard
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(window->edtBildirimNo->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), window->edtBildirimNo);
    // Only the number is emptied by a new showing; the type code chosen last time stays at "2".
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4300000002"));
    QCOMPARE(window->edtBildirimNo->text(), QStringLiteral("4300000002"));
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("2"));

    // Drops the boxes of the first cancellation so that only the Alt+Y confirmation is compared.
    boxes->clear();
    // The button's letter presses it after its short press animation; answered Hayır.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    // Polls until the delayed press shows its question, which must name the newly typed number
    // 4300000002 and not the earlier one.
    QTRY_COMPARE(boxes->texts(), QStringList{question("4300000002")});
    // Still one request: the earlier number was not sent a second time.
    QCOMPARE(server->requests().size(), 1);
}

void tst_Iptal::aCancellationIsSentOnlyAfterTheQuestionNamingItsNumber_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Evet sends") << true;
    QTest::newRow("Hayır sends nothing") << false;
}

void tst_Iptal::aCancellationIsSentOnlyAfterTheQuestionNamingItsNumber()
{
    QFETCH(bool, answer);
    server->enqueue(KorvaReplies::ok("yukBildirimiIptalEt"));
    boxes->answers = {answer};
    window->edtBildirimNo->setText(QStringLiteral("4300000007"));
    window->Button1Click();

    // Evet leads to the question and then the result box, two boxes in all; Hayır stops at the
    // question.
    QCOMPARE(boxes->boxes.size(), answer ? 2 : 1);
    const RecordingMessageBoxes::Box asked = boxes->boxes.first();
    QVERIFY(asked.question);
    QCOMPARE(asked.text, question("4300000007"));
    QCOMPARE(server->requests().size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(sentValue(server->requests().first(), "bildirimId"), QStringLiteral("4300000007"));
        // No type code was set, so the window's initial "1" is sent.
        QCOMPARE(sentValue(server->requests().first(), "iptalTurKodu"), QStringLiteral("1"));
        QCOMPARE(boxes->lastText(), QStringLiteral("Yük Bildirimi İptal edildi: 4300000007"));
        QCOMPARE(output->lines(),
                 QStringList({CallingCancel, "Yük Bildirimi İptal edildi: 4300000007", "---------------"}));
    } else {
        // On Hayır not even the calling line is logged, unlike a bad number, which logs it without
        // asking anything.
        QVERIFY(output->lines().isEmpty());
    }
}

void tst_Iptal::sendsAnEmptyTypeCodeAsAnEmptyText()
{
    // Refusal code 3 makes the service's message come back as an error for the empty type code.
    server->enqueue(KorvaReplies::refusal("yukBildirimiIptalEt", 3, QStringLiteral("İptal türü hatalı")));
    boxes->answers = {true};
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    window->edtIptalTurKodu->clear();
    window->Button1Click();

    QCOMPARE(server->requests().size(), 1);
    const QString sent = sentValue(server->requests().first(), "iptalTurKodu");
    // A QString tells null from empty, so this check and the next together demand a field that is
    // present but empty.
    QVERIFY(!sent.isNull());
    QCOMPARE(sent, QString(""));
    // The refusal text is shown with the "ERROR : " prefix after the question.
    QCOMPARE(boxes->texts(), QStringList({question("4300000001"), "ERROR : İptal türü hatalı"}));
}

void tst_Iptal::refusesANumberThatDoesNotParseWithoutCalling_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("empty") << "";
    QTest::newRow("pasted letters") << "43abc";
    // Twenty nines exceed the largest unsigned 64-bit value, 18446744073709551615, so even a
    // digits-only text can fail to parse.
    QTest::newRow("beyond 64 bits") << "99999999999999999999";
}

void tst_Iptal::refusesANumberThatDoesNotParseWithoutCalling()
{
    QFETCH(QString, pasted);
    // setText goes around the typing filter that numberEditTakesOnlyTypedDigits shows, which is
    // how letters can reach the number at all.
    window->edtBildirimNo->setText(pasted);
    window->Button1Click();

    QCOMPARE(server->requests().size(), 0);
    QCOMPARE(boxes->texts(), QStringList{"Bildirim Id hatalı"});
    QCOMPARE(output->lines(), QStringList{CallingCancel});
}

void tst_Iptal::numberEditTakesOnlyTypedDigits()
{
    window->edtBildirimNo->clear();
    window->activateWindow();
    window->edtBildirimNo->setFocus();
    // Only the digits of "43a0-0 1x" are taken, giving "43001"; one Backspace then leaves "4300".
    QTest::keyClicks(window->edtBildirimNo, QStringLiteral("43a0-0 1x"));
    QCOMPARE(window->edtBildirimNo->text(), QStringLiteral("43001"));
    QTest::keyClick(window->edtBildirimNo, Qt::Key_Backspace);
    QCOMPARE(window->edtBildirimNo->text(), QStringLiteral("4300"));
    // The type code takes anything.
    QTest::keyClicks(window->edtIptalTurKodu, QStringLiteral("A-2"));
    // The edit still holds its initial "1", so the typed text is appended to it: "1" plus "A-2"
    // gives "1A-2".
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("1A-2"));
}

void tst_Iptal::aSecondPressSendsTheSameCancellationAgainAndShowsTheRefusal()
{
    server->enqueue(KorvaReplies::ok("yukBildirimiIptalEt"));
    // Replies are used in order: the first press gets success and the second gets refusal code 5.
    server->enqueue(
        KorvaReplies::refusal("yukBildirimiIptalEt", 5, QStringLiteral("Bildirim zaten iptal edilmiş")));
    boxes->answers = {true, true};
    window->edtBildirimNo->setText(QStringLiteral("4300000001"));
    window->edtIptalTurKodu->setText(QStringLiteral("2"));
    window->Button1Click();
    window->Button1Click();

    // The window does not block a repeat: both presses send the same number and type code.
    QCOMPARE(server->requests().size(), 2);
    for (const auto &request : server->requests()) {
        QCOMPARE(sentValue(request, "bildirimId"), QStringLiteral("4300000001"));
        QCOMPARE(sentValue(request, "iptalTurKodu"), QStringLiteral("2"));
    }
    QCOMPARE(boxes->texts(), QStringList({question("4300000001"), "Yük Bildirimi İptal edildi: 4300000001",
                                          question("4300000001"), "ERROR : Bildirim zaten iptal edilmiş"}));
    QCOMPARE(output->lines(),
             QStringList({CallingCancel, "Yük Bildirimi İptal edildi: 4300000001", "---------------",
                          CallingCancel, "ERROR : Bildirim zaten iptal edilmiş", "---------------"}));
    // Neither success nor refusal clears the fields.
    QCOMPARE(window->edtBildirimNo->text(), QStringLiteral("4300000001"));
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("2"));
}

void tst_Iptal::pickerIsKeptForTheSessionAndCopiesOnlyTheCode()
{
    server->enqueue(KorvaReplies::cancellationTypes(ThreeTypes));
    // The second reply holds only the first type, so a list refreshed by F5 can be told apart from
    // the list kept from the first fetch.
    server->enqueue(KorvaReplies::cancellationTypes(ThreeTypes.mid(0, 1)));
    SeenPicker first;
    SeenPicker second;
    SeenPicker refreshed;
    QPointer<QWidget> firstPicker;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        first = look(modal);
        firstPicker = modal;
        auto *picker = qobject_cast<TIPTAL_TURLERI_PENCERE *>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        // Double-clicks the description cell of the second row. The edit still receives the code
        // "2", not "Sefer İptal Edildi".
        doubleClick(picker->DBGrid1->viewport(),
                    picker->DBGrid1->visualRect(picker->DBGrid1->model()->index(1, 1)).center());
    });
    driver.next([&](QWidget *modal) {
        second = look(modal);
        // F5 asks the service again.
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F5);
        refreshed = look(modal);
        modal->close();
    });
    window->BitBtn5Click();

    QVERIFY(first.seen);
    QCOMPARE(first.caption, QStringLiteral("İptal Türleri"));
    QCOMPARE(first.mode, QStringLiteral("BELGE_IPTAL_TURU"));
    QCOMPARE(first.rows, QStringList({"1|Yanlış Bildirim", "2|Sefer İptal Edildi", "9|Diğer"}));
    // The picker opens with its first row current.
    QCOMPARE(first.currentRow, 0);
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("2"));
    QVERIFY(firstPicker.isNull()); // destroyed once closed
    QCOMPARE(output->lines().first(), CallingTypes);
    // Skips the calling line and the heading. Each type is logged as its description, then its
    // code, indented by four spaces, and the block ends with the separator.
    QCOMPARE(output->lines().mid(2),
             QStringList({"    Açıklama: Yanlış Bildirim", "    Kodu: 1", "    Açıklama: Sefer İptal Edildi",
                          "    Kodu: 2", "    Açıklama: Diğer", "    Kodu: 9", "---------------"}));

    // The next press shows the kept list without asking; F5 in it asks again.
    window->BitBtn5Click();
    QVERIFY(second.seen);
    QCOMPARE(second.rows, first.rows);
    QCOMPARE(refreshed.rows, QStringList{"1|Yanlış Bildirim"});
    // One request from the first press and one from F5; none from the second press.
    QCOMPARE(server->requests().size(), 2);
    // Closing the second picker with close() copies nothing, so the code chosen earlier stays.
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("2"));
    QCOMPARE(driver.unexpected(), 0);
    QVERIFY(boxes->boxes.isEmpty());
}

void tst_Iptal::emptyPickerAnswersADoubleClickWithThePaddedMessageAndStaysOpen()
{
    // An empty type list still opens a picker, with no rows.
    server->enqueue(KorvaReplies::cancellationTypes({}));
    window->edtIptalTurKodu->setText(QStringLiteral("4"));
    bool openAfterDoubleClick = false;
    bool openAfterEscape = true;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        auto *picker = qobject_cast<TIPTAL_TURLERI_PENCERE *>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        // A double click on the grid's empty area, where no row is.
        doubleClick(picker->DBGrid1->viewport(), QPoint(20, 20));
        openAfterDoubleClick = picker->isVisible();
        QTest::keyClick(picker->DBGrid1, Qt::Key_Escape);
        openAfterEscape = picker->isVisible();
    });
    window->BitBtn5Click();

    // The message is padded with 15 spaces in front and 18 after; the picker shows it and stays
    // open.
    QCOMPARE(boxes->texts(), QStringList{QString(15, u' ') + "Kayıt Bulunamıyor" + QString(18, u' ')});
    QVERIFY(openAfterDoubleClick);
    QVERIFY(!openAfterEscape);
    // Nothing was picked, so the code typed before opening the picker is kept.
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("4"));
    // With no rows, the heading is followed directly by the separator.
    QCOMPARE(output->lines().mid(1), QStringList({"İptal Türleri:", "---------------"}));
}

void tst_Iptal::closingThePickerWithEscapeKeepsTheTypedCode()
{
    server->enqueue(KorvaReplies::cancellationTypes(ThreeTypes));
    window->edtIptalTurKodu->setText(QStringLiteral("7"));
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        if (auto *picker = qobject_cast<TIPTAL_TURLERI_PENCERE *>(modal))
            picker->setCurrentRow(2);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    window->BitBtn5Click();
    // Exactly one modal appeared and was handled by the step.
    QCOMPARE(driver.handled(), 1);
    QCOMPARE(driver.unexpected(), 0);
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("7"));
}

void tst_Iptal::arrowKeysAndEnterPickFromTheListThatHasTheFocus()
{
    server->enqueue(KorvaReplies::cancellationTypes(ThreeTypes));
    window->edtIptalTurKodu->setText(QStringLiteral("4"));
    QString focus;
    bool closed = false;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        // Sends the keys to whichever child has focus, and records its name to check that the grid
        // has it.
        QWidget *list = modal->focusWidget();
        if (!list) {
            modal->close();
            return;
        }
        focus = list->objectName();
        QTest::keyClick(list, Qt::Key_Down);
        // Two Downs from row 0 reach row 2, and Return then copies its code "9" and closes the
        // picker.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        closed = !modal->isVisible();
        if (!closed)
            modal->close();
    });
    window->BitBtn5Click();

    QCOMPARE(driver.handled(), 1);
    QCOMPARE(driver.unexpected(), 0);
    QCOMPARE(focus, QStringLiteral("DBGrid1"));
    QVERIFY(closed);
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("9"));
    QVERIFY(boxes->boxes.isEmpty());
}

void tst_Iptal::enterOnAnEmptyPickerShowsThePaddedMessageAndStaysOpen()
{
    server->enqueue(KorvaReplies::cancellationTypes({}));
    window->edtIptalTurKodu->setText(QStringLiteral("4"));
    bool openAfterEnter = false;
    bool openAfterEscape = true;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        QWidget *list = modal->focusWidget();
        if (!list) {
            modal->close();
            return;
        }
        // The keypad Enter is a separate key from Return, and it must also answer an empty picker
        // with the padded message.
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
        openAfterEnter = modal->isVisible();
        QTest::keyClick(list, Qt::Key_Escape);
        openAfterEscape = modal->isVisible();
    });
    window->BitBtn5Click();

    QCOMPARE(boxes->texts(), QStringList{QString(15, u' ') + "Kayıt Bulunamıyor" + QString(18, u' ')});
    QVERIFY(openAfterEnter);
    QVERIFY(!openAfterEscape);
    QCOMPARE(window->edtIptalTurKodu->text(), QStringLiteral("4"));
}

void tst_Iptal::typeListFailureLogsTwoLinesAndOpensNoPicker()
{
    // A result code of 1 with a message makes the type list request fail.
    server->enqueue(
        KorvaReplies::answer("iptalTurleri", "<sonucKodu>1</sonucKodu><sonucMesaji>Yetkisiz</sonucMesaji>"));
    ModalSteps driver;
    window->BitBtn5Click();
    QCOMPARE(driver.handled() + driver.unexpected(), 0);
    // The failure is only logged, as the calling line, the error and the separator, whereas a
    // cancellation refusal is also shown in a box.
    QCOMPARE(output->lines(), QStringList({CallingTypes, "ERROR : Yetkisiz", "---------------"}));
    QVERIFY(boxes->boxes.isEmpty());
}

void tst_Iptal::escapeClosesTheWindow()
{
    window->Button1->setFocus();
    // Escape closes the window even when the focus is on the send button, and it sends nothing.
    QTest::keyClick(window->Button1, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(server->requests().size(), 0);
}

void tst_Iptal::pickerKeysInTheTypeCodeEditOpenTheTypePicker_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const PickerKey &keys : PickerKeys)
        QTest::newRow(keys.name) << int(keys.key) << int(keys.modifiers.toInt());
}

void tst_Iptal::pickerKeysInTheTypeCodeEditOpenTheTypePicker()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The button tooltip names F4, one of the keys listed in PickerKeys.
    QCOMPARE(window->BitBtn5->toolTip(), QStringLiteral("Listeden seç (F4)"));
    server->enqueue(KorvaReplies::cancellationTypes(ThreeTypes));
    SeenPicker seen;
    ModalSteps driver;
    driver.next([&](QWidget *modal) {
        seen = look(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The key goes to the type code edit, not to the button; the step must still see the picker in
    // BELGE_IPTAL_TURU mode with all three rows.
    QTest::keyClick(window->edtIptalTurKodu, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(driver.handled(), 1);
    QCOMPARE(driver.unexpected(), 0);
    QVERIFY(seen.seen);
    QCOMPARE(seen.mode, QStringLiteral("BELGE_IPTAL_TURU"));
    QCOMPARE(seen.rows.size(), ThreeTypes.size());
    QCOMPARE(output->lines().first(), CallingTypes);
}

KORVA_TEST_MAIN(tst_Iptal)
#include "tst_iptal.moc"
