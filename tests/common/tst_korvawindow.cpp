// The window skeleton: the window the operator came from takes the activation back when a
// window closes, so the keyboard goes on where it was; the global instance is cleared.

#include "SignedInApp.h"

#include "KorvaWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

class Window;
Window *instance = nullptr;

class Window : public KorvaWindow<QDialog> {
public:
    explicit Window(const char *name) : KorvaWindow(nullptr, name, QString::fromLatin1(name))
    {
        edit = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(edit);
        clearsOnDestruction(instance);
    }
    QLineEdit *edit;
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
        QTRY_COMPARE(QApplication::activeWindow(), &first);
        QCOMPARE(QApplication::focusWidget(), first.edit);
    }

    void destroyingAWindowClearsItsInstance()
    {
        auto *window = new Window("instance");
        instance = window;
        {
            Window other("other"); // another window going leaves the instance alone
        }
        QCOMPARE(instance, window);
        delete window;
        QCOMPARE(instance, nullptr);
    }
};

KORVA_TEST_MAIN(TestKorvaWindow)
#include "tst_korvawindow.moc"
