#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "KULLANICI_GIRISI_PENCERE1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

class TestSignIn : public QObject {
    Q_OBJECT
private slots:
    void adminSignsInToTheMaximisedMainWindow();
};

void TestSignIn::adminSignsInToTheMaximisedMainWindow()
{
    SignedInApp app(SignedInApp::Role::Admin);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QVERIFY(ANA_SAYFA->isVisible());
    QVERIFY(ANA_SAYFA->windowState() & Qt::WindowMaximized);
    QVERIFY(!KULLANICI_GIRISI_PENCERE->isVisible());
    QCOMPARE(ANA_SAYFA->panelText(1), QStringLiteral("Versiyon: 2.0"));
    QCOMPARE(ANA_SAYFA->panelText(2), QStringLiteral("Data: ") + app.database().path());
    QVERIFY(app.boxes().boxes.isEmpty());
}

KORVA_TEST_MAIN(TestSignIn)
#include "tst_signin.moc"
