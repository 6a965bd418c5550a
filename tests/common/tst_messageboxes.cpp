// The program's real message boxes: the text of a plain message can be selected and copied, so a
// reference number is noted without typing it again, and Enter still closes the box.

#include "SignedInApp.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageBoxes::install(nullptr); }

    void messageTextCanBeSelectedAndCopiedWithTheKeyboard()
    {
        const QString text = QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:4300000123");
        QApplication::clipboard()->clear();
        // What the box shows is read inside its own loop; the box is closed whatever is found.
        QString title;
        Qt::TextInteractionFlags flags;
        bool labelFound = false;
        bool closedByEnter = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            flags = box->textInteractionFlags();
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text() != text)
                    continue;
                labelFound = true;
                label->setFocus();
                QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
                QTest::keyClick(label, Qt::Key_Return);
            }
            closedByEnter = !box->isVisible();
            if (box->isVisible())
                box->done(QMessageBox::Ok);
        });
        ShowMessage(text);
        QCOMPARE(title, ProgramTitle);
        QCOMPARE(flags, Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QVERIFY(labelFound);
        QVERIFY(closedByEnter);
        QCOMPARE(QApplication::clipboard()->text(), text);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

KORVA_TEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
