// A 1024×768 screen: every window of the program opens whole on it, frame and title bar
// included, and the main window's status bar shows each of its panels whole.

#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "KORVA_Forms.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QtTest>

#include <memory>

namespace {

// 1024×768 less a task bar, and the room the window manager's frame takes.
const QSize Screen(1024, 728);
const QSize Frame(16, 40);

// The smallest a window can open at: what its layout fixes, or the least its layout allows.
QSize openedSize(QWidget *window)
{
    if (window->layout())
        window->layout()->activate();
    if (window->minimumSize() == window->maximumSize())
        return window->minimumSize();
    return window->minimumSizeHint().expandedTo(window->minimumSize());
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
    }
    void cleanup() { m_app.reset(); }

    void everyWindowOpensWholeOnTheScreen()
    {
        QStringList tooLarge;
        for (QWidget *window : CreatedForms()) {
            const QSize size = openedSize(window) + Frame;
            if (size.width() > Screen.width() || size.height() > Screen.height())
                tooLarge << QStringLiteral("%1 %2×%3")
                                .arg(window->objectName())
                                .arg(size.width())
                                .arg(size.height());
        }
        QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(QStringLiteral(", "))));
    }

    void theStatusBarShowsEveryPanelWhole()
    {
        ANA_SAYFA->showNormal();
        ANA_SAYFA->resize(Screen - Frame);
        QVERIFY(QTest::qWaitForWindowExposed(ANA_SAYFA));
        QCoreApplication::processEvents();
        QStringList cut;
        const QList<QLabel *> panels = ANA_SAYFA->StatusBarDURUM_CUBUGU->findChildren<QLabel *>();
        QVERIFY(!panels.isEmpty());
        for (const QLabel *panel : panels) {
            const int needed = panel->fontMetrics().horizontalAdvance(panel->text());
            if (!panel->text().isEmpty() && panel->contentsRect().width() < needed)
                cut << QStringLiteral("\"%1\" (%2 < %3)")
                           .arg(panel->text())
                           .arg(panel->contentsRect().width())
                           .arg(needed);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

private:
    std::unique_ptr<SignedInApp> m_app;
};

KORVA_TEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
