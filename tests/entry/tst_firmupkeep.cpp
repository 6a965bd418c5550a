// The firm picker's upkeep tab: a new firm typed and not yet posted is not thrown away by one
// Escape too many; the picker asks first, and with nothing typed it closes as ever.

#include "SignedInApp.h"
#include "TypedKeys.h"

#include "FIRMALAR_PENCERE1.h"
#include "Navigator.h"
#include "TableDataSet.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

class tst_FirmUpkeep : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh admin SignedInApp, so message boxes and rows from one test stay out
    // of the next; the picker is then shown with TabSheet2 as its current tab.
    void init()
    {
        app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
        QVERIFY2(app->isValid(), qPrintable(app->errorText()));
        // Clearing drops any box recorded while signing in, so the box counts below start from
        // zero.
        app->boxes().clear();
        FIRMALAR_PENCERE->show();
        FIRMALAR_PENCERE->PageControl1->setCurrentWidget(FIRMALAR_PENCERE->TabSheet2);
    }
    void cleanup() { app.reset(); }

    void escapeWhileANewFirmIsTypedAsksFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEscape");
        // Both rows type the same title and differ only in how the window is closed, so Escape and
        // the close box must ask the same question.
        QTest::newRow("a title, Escape") << "İZMİR LİMAN A.Ş." << true;
        QTest::newRow("a title, the close box") << "İZMİR LİMAN A.Ş." << false;
    }
    void escapeWhileANewFirmIsTypedAsksFirst()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEscape);
        // The same closeIt is used before and after posting, so each row checks its close path
        // both with and without unsaved input.
        const auto closeIt = [byEscape] {
            if (byEscape)
                QTest::keyClick(FIRMALAR_PENCERE->DBEdit1, Qt::Key_Escape);
            else
                FIRMALAR_PENCERE->windowHandle()->close();
        };
        // Insert puts UniQRY_FIRMALAR into Insert state; the title typed next is what stays
        // unposted.
        FIRMALAR_PENCERE->DBNavigator1->click(Navigator::Button::Insert);
        FIRMALAR_PENCERE->DBEdit1->setFocus();
        typeText(FIRMALAR_PENCERE->DBEdit1, typed);

        closeIt(); // answered Hayır: the firm stays, ready to post
        QVERIFY(FIRMALAR_PENCERE->isVisible());
        QCOMPARE(app->boxes().texts(), QStringList{UnsavedEntriesQuestion});
        QCOMPARE(FIRMALAR_PENCERE->DBEdit1->text(), typed);
        QCOMPARE(FIRMALAR_PENCERE->UniQRY_FIRMALAR->state(), TableDataSet::State::Insert);
        // The select below looks the posted row up by this value.
        typeText(FIRMALAR_PENCERE->DBEdit2, QStringLiteral("9876543210"));
        FIRMALAR_PENCERE->DBNavigator1->click(Navigator::Button::Post);
        QCOMPARE(app->database()
                     .scalar("select FIRMA_UNVANI from FIRMALAR where VERGI_NO = '9876543210'")
                     .toString(),
                 typed);

        // Posted, nothing is left unsaved: Escape closes without a question.
        closeIt();
        QVERIFY(!FIRMALAR_PENCERE->isVisible());
        // Still only one box: the question from the first close, since the second close asked
        // nothing.
        QCOMPARE(app->boxes().boxes.size(), 1);
    }

    void evetDropsTheNewFirm()
    {
        const int firms = app->database().scalar("select count(*) from FIRMALAR").toInt();
        FIRMALAR_PENCERE->DBNavigator1->click(Navigator::Button::Insert);
        typeText(FIRMALAR_PENCERE->DBEdit1, QStringLiteral("YARIM FİRMA"));
        // With this answer queued, the question is answered true; the window hides and the firm
        // count stays at the value taken before Insert.
        app->boxes().answers = {true};
        QTest::keyClick(FIRMALAR_PENCERE->DBEdit1, Qt::Key_Escape);
        QVERIFY(!FIRMALAR_PENCERE->isVisible());
        QCOMPARE(app->boxes().texts(), QStringList{UnsavedEntriesQuestion});
        QCOMPARE(app->database().scalar("select count(*) from FIRMALAR").toInt(), firms);
    }

    void nothingTypedClosesAsEver_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("browsing the firms") << false;
        QTest::newRow("an empty new row") << true;
    }
    // With nothing typed, neither a browsing data set nor an empty inserted row raises the
    // question, so no box is recorded.
    void nothingTypedClosesAsEver()
    {
        QFETCH(bool, inserting);
        if (inserting)
            FIRMALAR_PENCERE->DBNavigator1->click(Navigator::Button::Insert);
        QTest::keyClick(FIRMALAR_PENCERE->DBEdit1, Qt::Key_Escape);
        QVERIFY(!FIRMALAR_PENCERE->isVisible());
        QVERIFY(app->boxes().boxes.isEmpty());
    }

private:
    // Held by unique_ptr so that cleanup destroys the app between tests.
    std::unique_ptr<SignedInApp> app;
};

KORVA_TEST_MAIN(tst_FirmUpkeep)
#include "tst_firmupkeep.moc"
