// The window skeleton: the window the operator came from takes the activation back when a
// window closes, so the keyboard goes on where it was; the global instance is cleared; a window
// holding unsaved entries asks before Escape or the close box throws them away; Enter on a
// focused button presses it.

#include "SignedInApp.h"

#include "KorvaWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace {

// Declared ahead so the global pointer below can be typed before the class body, whose constructor
// hands that pointer to clearsOnDestruction.
class Window;
// Set by the test to one window; destroyingAWindowClearsItsInstance shows that only the window it
// points to sets it back to null when destroyed.
Window *instance = nullptr;

class Window : public KorvaWindow<QDialog> {
public:
    explicit Window(const char *name) : KorvaWindow(nullptr, name, QString::fromLatin1(name))
    {
        // The edit gives each window a focus target, which the activation test checks is back in
        // the first window after the second closes.
        edit = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(edit);
        clearsOnDestruction(instance);
    }
    QLineEdit *edit;
    bool unsaved = false;

protected:
    // With this flag set, Escape and the close box both raise the question before the window goes;
    // unset, both close at once.
    bool hasUnsavedEntries() const override { return unsaved; }
};

} // namespace

class TestKorvaWindow : public QObject {
    Q_OBJECT
private slots:
    void closingAWindowHandsTheActivationBack_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("shown") << false;
        QTest::newRow("modal") << true;
    }

    void closingAWindowHandsTheActivationBack()
    {
        QFETCH(bool, modal);
        Window first("first");
        first.show();
        first.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        first.edit->setFocus();

        Window second("second");
        if (modal) {
            // exec() blocks in its own event loop, so the Escape must be sent from a zero-delay
            // timer that fires inside that loop, once the modal window is active.
            QTimer::singleShot(0, &second, [&second] {
                QVERIFY(QTest::qWaitForWindowActive(&second));
                QTest::keyClick(second.edit, Qt::Key_Escape);
            });
            second.exec();
        } else {
            second.show();
            second.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&second));
            QTest::keyClick(second.edit, Qt::Key_Escape);
        }

        QVERIFY(!second.isVisible());
        // Activation comes back from the window system after the close, so it is polled rather
        // than checked once; focus must then be on the same edit as before.
        QTRY_COMPARE(QApplication::activeWindow(), &first);
        QCOMPARE(QApplication::focusWidget(), first.edit);
    }

    void closingWithUnsavedEntriesAsksFirst_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // Columns: entries unsaved, closed by Escape or by the close box, the answer given,
        // whether a question was shown, whether the window ended hidden; with nothing unsaved no
        // question comes and the window always closes.
        QTest::newRow("nothing typed: Escape closes at once") << false << true << false << false << true;
        QTest::newRow("nothing typed: the close box too") << false << false << false << false << true;
        QTest::newRow("typed, Escape, Hayır keeps it") << true << true << false << true << false;
        QTest::newRow("typed, Escape, Evet closes") << true << true << true << true << true;
        QTest::newRow("typed, close box, Hayır keeps it") << true << false << false << true << false;
        QTest::newRow("typed, close box, Evet closes") << true << false << true << true << true;
    }
    void closingWithUnsavedEntriesAsksFirst()
    {
        QFETCH(bool, unsaved);
        QFETCH(bool, byEscape);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        RecordingMessageBoxes *boxes = RecordingMessageBoxes::install();
        // The single scripted answer to the question: true closes the window, false keeps it.
        boxes->answers = {answer};
        Window window("unsaved");
        window.unsaved = unsaved;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.edit->setText(QStringLiteral("yazılan"));
        if (byEscape)
            QTest::keyClick(window.edit, Qt::Key_Escape);
        else
            window.windowHandle()->close(); // the road of the window manager's close box
        QCOMPARE(window.isVisible(), !closed);
        // The typed text is never cleared, whether the window closed or stayed.
        QCOMPARE(window.edit->text(), QStringLiteral("yazılan"));
        if (asked) {
            QCOMPARE(boxes->boxes.size(), 1);
            QVERIFY(boxes->boxes.first().question);
            QCOMPARE(boxes->boxes.first().text,
                     QStringLiteral("Kaydedilmemiş bilgiler silinecek. Emin misiniz?"));
        } else {
            QVERIFY(boxes->boxes.isEmpty());
        }
        MessageBoxes::install(nullptr);
    }

    void enterOnAFocusedButtonPressesIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Keypad Enter is sent with the keypad modifier, as the real key carries it, so both rows
        // reach the same handling.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterOnAFocusedButtonPressesIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Window window("buttons");
        auto *button = new QPushButton(QStringLiteral("Sorgula"), &window);
        // With auto-default off, a press can come only from the Enter handling under test, not
        // from a dialog's default-button behaviour.
        button->setAutoDefault(false); // as every button of ours
        window.layout()->addWidget(button);
        int presses = 0;
        connect(button, &QPushButton::clicked, this, [&presses] { ++presses; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        button->setFocus();
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(presses, 1);
        // Enter in an edit is the edit's, and Ctrl+Enter on the button is no press.
        QTest::keyClick(window.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Sent after the Enter into the edit, so the count staying at 1 covers both the edit's
        // Enter and Ctrl+Enter on the button.
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers) | Qt::ControlModifier);
        QCOMPARE(presses, 1);
        // A disabled button takes no press from Enter either.
        button->setEnabled(false);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(presses, 1);
    }

    void destroyingAWindowClearsItsInstance()
    {
        auto *window = new Window("instance");
        instance = window;
        {
            Window other("other"); // another window going leaves the instance alone
        }
        // Destroying the other window left the pointer on the first; deleting the first then
        // clears it.
        QCOMPARE(instance, window);
        delete window;
        QCOMPARE(instance, nullptr);
    }
};

KORVA_TEST_MAIN(TestKorvaWindow)
#include "tst_korvawindow.moc"
