// A failed follow-up call is seen: with the service down, the list's "Sorgula" and the report's
// "Sorgula" bring the hidden output window up with their "ERROR : " line, in the signed-in
// program as the operator drives it.

#include "BILDIRIM_RAPORU_FILTRE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "FollowupSetup.h"
#include "ReportSandbox.h"
#include "SORGULAMA_PENCERESI1.h"
#include "SignedInApp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

// Each data row signs in afresh against a local server that only ever fails. It checks that the
// failure reaches the output window and that nothing else opens.
class tst_OutputWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFailedCallShowsTheOutputWindowWithItsErrorLine_data();
    void aFailedCallShowsTheOutputWindowWithItsErrorLine();

private:
    // A fresh ReportSandbox for each row, created in init and destroyed in cleanup; it records any
    // report the program tries to open.
    std::unique_ptr<ReportSandbox> m_reports;
};

void tst_OutputWindow::init()
{
    m_reports = std::make_unique<ReportSandbox>();
}

void tst_OutputWindow::cleanup()
{
    m_reports.reset();
}

// Two windows times two kinds of failure: a SOAP fault answered with status 500, or a closed port
// where no answer comes at all.
void tst_OutputWindow::aFailedCallShowsTheOutputWindowWithItsErrorLine_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("portClosed");
    QTest::newRow("list, a fault") << "BILDIRIM_RAPORU_FILTRE" << false;
    QTest::newRow("list, a closed port") << "BILDIRIM_RAPORU_FILTRE" << true;
    QTest::newRow("report, a fault") << "BILDIRIM_RAPORU_PENCERE" << false;
    QTest::newRow("report, a closed port") << "BILDIRIM_RAPORU_PENCERE" << true;
}

void tst_OutputWindow::aFailedCallShowsTheOutputWindowWithItsErrorLine()
{
    QFETCH(QString, window);
    QFETCH(bool, portClosed);
    ScriptedHttpServer server;
    QVERIFY2(server.isListening(), qPrintable(server.errorText()));
    // Every request gets the same fault, whose text "Servis bakımda" the fault rows look for in
    // LastError.
    server.setHandler([](const ScriptedHttpServer::Request &) {
        return ScriptedHttpServer::soap(ScriptedHttpServer::faultEnvelope("Servis bakımda"), 500);
    });
    SignedInApp app(SignedInApp::Role::User, server.url(),
                    SignedInApp::Windows{FormOf(SORGULAMA_PENCERESI), FormOf(BILDIRIM_RAPORU_PENCERE),
                                         FormOf(BILDIRIM_RAPORU_FILTRE)});
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // The port is closed only after the signed-in program has been built, so it is the button's
    // call that finds no listener.
    if (portClosed)
        server.close();
    QVERIFY(m_reports->isValid());
    // The output window is hidden before the click, so its being visible afterwards shows that the
    // failure brought it up.
    QVERIFY(!SORGULAMA_PENCERESI->isVisible());

    // Made before the click so any modal that appears is counted. With no steps queued, both
    // counts must stay zero.
    ModalSteps driver;
    if (window == QLatin1String("BILDIRIM_RAPORU_FILTRE")) {
        BILDIRIM_RAPORU_FILTRE->show();
        BILDIRIM_RAPORU_FILTRE->EditPLAKA->setText(QStringLiteral("34ABC123"));
        QTest::mouseClick(BILDIRIM_RAPORU_FILTRE->Button1, Qt::LeftButton);
    } else {
        BILDIRIM_RAPORU_PENCERE->show();
        BILDIRIM_RAPORU_PENCERE->edtPLAKA->setText(QStringLiteral("34ABC123"));
        QTest::mouseClick(BILDIRIM_RAPORU_PENCERE->Button2, Qt::LeftButton);
    }

    QVERIFY(!uKorva::WS::LastError.isEmpty());
    // A closed port produces an error of its own, so only the fault rows check for the service's
    // text.
    if (!portClosed)
        QVERIFY2(uKorva::WS::LastError.contains(QStringLiteral("Servis bakımda")),
                 qPrintable(uKorva::WS::LastError));
    QVERIFY(SORGULAMA_PENCERESI->isVisible());
    const QStringList lines = OutputMemo::bareLinesOf(SORGULAMA_PENCERESI->MemoDOKUM);
    // The error line is "ERROR : " followed by LastError exactly.
    QVERIFY2(lines.contains(QStringLiteral("ERROR : ") + uKorva::WS::LastError),
             qPrintable(lines.join('\n')));
    QCOMPARE(lines.last(), QStringLiteral("---------------"));
    // Nothing else came up: no list window, no message box, no report to open.
    QCOMPARE(driver.handled() + driver.unexpected(), 0);
    QVERIFY(app.boxes().boxes.isEmpty());
    QVERIFY(m_reports->opened().isEmpty());
}

KORVA_TEST_MAIN(tst_OutputWindow)
#include "tst_outputwindow.moc"
