// The program's real message boxes: the text of a plain message can be selected and copied, so a
// reference number is noted without typing it again, and Enter still closes the box.

#include "SignedInApp.h"

#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function. Installing nullptr is what lets ShowMessage and askChoice
    // open a real QMessageBox, which the timer lambdas below look for as the active modal widget.
    void init() { MessageBoxes::install(nullptr); }

    void messageTextCanBeSelectedAndCopiedWithTheKeyboard()
    {
        const QString text = QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:4300000123");
        // The clipboard is emptied first, so the last check can only pass if the Ctrl+C inside the
        // box put the text there.
        QApplication::clipboard()->clear();
        // What the box shows is read inside its own loop; the box is closed whatever is found.
        QString title;
        Qt::TextInteractionFlags flags;
        bool labelFound = false;
        bool closedByEnter = false;
        // A zero-delay single shot runs on the next pass of the event loop, which is the modal
        // box's own loop started by ShowMessage. If no QMessageBox is modal, the lambda returns
        // with the defaults, and every check below fails instead of hanging.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            flags = box->textInteractionFlags();
            // Only the label showing exactly the message is keyed. Ctrl+A selects its whole text,
            // because the box makes it keyboard-selectable. Ctrl+C copies it, and Return must
            // still reach the box's default button.
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text() != text)
                    continue;
                labelFound = true;
                label->setFocus();
                QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
                QTest::keyClick(label, Qt::Key_Return);
            }
            // Read before the fallback done(), so a box that Enter did not close fails the test
            // rather than blocking it.
            closedByEnter = !box->isVisible();
            if (box->isVisible())
                box->done(QMessageBox::Ok);
        });
        ShowMessage(text);
        QCOMPARE(title, ProgramTitle);
        // An exact comparison: both selection flags must be set, and no other interaction flag
        // such as link activation.
        QCOMPARE(flags, Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QVERIFY(labelFound);
        QVERIFY(closedByEnter);
        QCOMPARE(QApplication::clipboard()->text(), text);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void choiceShowsTheCallersButtonsAndEnterTakesTheSecond_data()
    {
        QTest::addColumn<bool>("clickFirst");
        QTest::addColumn<bool>("answer");
        // With Enter the answer is false, meaning the second button "Daha Sonra" was taken.
        // Clicking "Sonucu Sorgula" gives true.
        QTest::newRow("Enter") << false << false;
        QTest::newRow("first button clicked") << true << true;
    }

    void choiceShowsTheCallersButtonsAndEnterTakesTheSecond()
    {
        QFETCH(bool, clickFirst);
        QFETCH(bool, answer);
        QStringList buttons;
        // The button texts are collected before anything is clicked, because a click closes the
        // box.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            if (clickFirst) {
                for (QAbstractButton *button : box->buttons()) {
                    // The button is found by its text rather than its position, since QMessageBox
                    // may lay buttons out in a platform's own order.
                    if (button->text() == QStringLiteral("Sonucu Sorgula"))
                        button->click();
                }
            } else {
                QTest::keyClick(box, Qt::Key_Return);
            }
            // If neither the click nor Enter closed the box, Cancel closes it so askChoice returns
            // and the comparison can fail.
            if (box->isVisible())
                box->done(QMessageBox::Cancel);
        });
        const bool chosen = MessageBoxes::current().askChoice(
            QStringLiteral("Sorulsun mu?"), ProgramTitle, MessageBoxes::Icon::Warning,
            QStringLiteral("Sonucu Sorgula"), QStringLiteral("Daha Sonra"));
        // Sorted, because the order of box->buttons() is not the order the caller gave.
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Daha Sonra", "Sonucu Sorgula"}));
        QCOMPARE(chosen, answer);
    }
};

KORVA_TEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
