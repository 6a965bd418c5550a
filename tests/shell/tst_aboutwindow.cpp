// The About window: its texts, its two links handed to the desktop opener (replaced here, so no
// browser or mail program starts), and the ways it closes and is opened.

#include "ModalSteps.h"
#include "ShownText.h"
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "DesktopOpener.h"
#include "HAKKINDA_PENCERE1.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "uKorva_WS.h"

#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Checks the About window's texts and contact grid, its two links, how it closes, the log and
// document folders it names, and its modal opening from both the login and the main window.
class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsTitleVersionAndContactDetails();
    void linkClickGoesToTheOpener_data();
    void linkClickGoesToTheOpener();
    void otherClicksOpenNothing();
    void closeButtonClosesIt();
    void namesTheFoldersOfLogsAndReports();
    void namesTheFoldersBesideAWritableProgramAfterSignIn();
    void opensModallyFromLoginAndMainWindowAndEscapeClosesIt_data();
    void opensModallyFromLoginAndMainWindowAndEscapeClosesIt();

private:
    // Made anew by init for each test and destroyed in cleanup, before the opener is taken away.
    std::unique_ptr<SignedInApp> m_app;
    // Every URL the replaced opener received during the current test, in order. An empty list
    // means nothing was opened.
    QList<QUrl> m_opened;
};

// Runs before every test. It installs an opener that only records each URL and reports success,
// then builds a fresh SignedInApp with Role::None. If the app is not valid, the test stops here
// with the app's own error text.
void TestAboutWindow::init()
{
    m_opened.clear();
    // The lambda captures this, so cleanup replaces it with an empty function once the test is
    // done.
    DesktopOpener::setOpener([this](const QUrl &url) {
        m_opened << url;
        // Returning true reports the open as done. The link test then expects no recorded boxes
        // after a click.
        return true;
    });
    m_app = std::make_unique<SignedInApp>(SignedInApp::Role::None);
    QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
}

void TestAboutWindow::cleanup()
{
    // The app goes first, while the recording opener is still in place, and the opener is cleared
    // after it.
    m_app.reset();
    DesktopOpener::setOpener({});
}

void TestAboutWindow::showsTitleVersionAndContactDetails()
{
    THAKKINDA_PENCERE *about = HAKKINDA_PENCERE;
    QCOMPARE(about->windowTitle(), QStringLiteral("Hakkında"));
    QCOMPARE(about->lbl17->text(), QStringLiteral("KORVA (Korvanet)"));
    QCOMPARE(about->lblVERSION->text(), QStringLiteral("Versiyon 2.0"));
    QCOMPARE(shownText(about->SPED_BTN_MUSTERI_DUZENLE->text()), QStringLiteral("Pencereyi Kapat"));
    QVERIFY(!about->pnlBASLIK->text().isEmpty());

    // The contact details in rows of caption, ":" and value; the last two values are the links.
    const QGridLayout *contacts = about->findChild<QGridLayout *>();
    // findChild without a name takes the first QGridLayout under the window, so the contact grid
    // is assumed to be that one.
    QVERIFY(contacts);
    auto textAt = [contacts](int row, int column) {
        const QLayoutItem *item = contacts->itemAtPosition(row, column);
        const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
        return label ? label->text() : QString();
    };
    const QStringList captions{"GSM", "Telefon", "Telefon", "Adres", "Web", "E-mail"};
    // An equal row count means there is no extra or missing contact row beyond the six captions.
    QCOMPARE(contacts->rowCount(), int(captions.size()));
    for (int row = 0; row < captions.size(); ++row) {
        QCOMPARE(textAt(row, 0), captions.at(row));
        QCOMPARE(textAt(row, 1), QStringLiteral(":"));
        QVERIFY(!textAt(row, 2).isEmpty());
    }
    // Rows 4 and 5 are Web and E-mail, and their value cells must be the very link labels checked
    // below, not copies with the same text.
    QCOMPARE(contacts->itemAtPosition(4, 2)->widget(), about->Label2);
    QCOMPARE(contacts->itemAtPosition(5, 2)->widget(), about->Label1);

    for (const QLabel *link : {about->Label2, about->Label1}) {
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
    // The shown texts are the class's own constants, which the link test also uses to build the
    // expected URLs.
    QCOMPARE(about->Label2->text(), THAKKINDA_PENCERE::WebAddress);
    QCOMPARE(about->Label1->text(), THAKKINDA_PENCERE::MailAddress);
}

void TestAboutWindow::linkClickGoesToTheOpener_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("url");

    // The label column holds object names, looked up with findChild. The e-mail row expects the
    // address prefixed with "mailto:", while the web row takes webUrl() as it is.
    QTest::newRow("web address") << "Label2" << THAKKINDA_PENCERE::webUrl();
    QTest::newRow("e-mail address") << "Label1"
                                    << QUrl(QStringLiteral("mailto:") + THAKKINDA_PENCERE::MailAddress);
}

void TestAboutWindow::linkClickGoesToTheOpener()
{
    QFETCH(QString, label);
    QFETCH(QUrl, url);

    HAKKINDA_PENCERE->show();
    auto *link = HAKKINDA_PENCERE->findChild<QLabel *>(label);
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    // Exactly one URL is opened, and it is the expected one. A double open or a wrong scheme fails
    // here.
    QCOMPARE(m_opened, QList<QUrl>{url});
    // The URL must contain the shown text, e.g. "mailto:" followed by the address contains the
    // address.
    QVERIFY(url.toString().contains(link->text()));
    QVERIFY(HAKKINDA_PENCERE->isVisible());
    QVERIFY(m_app->boxes().boxes.isEmpty());
}

void TestAboutWindow::otherClicksOpenNothing()
{
    HAKKINDA_PENCERE->show();
    // A left click on a label that is not a link, and a right click on a link label, must both
    // leave m_opened empty.
    QTest::mouseClick(HAKKINDA_PENCERE->lbl17, Qt::LeftButton);
    QTest::mouseClick(HAKKINDA_PENCERE->Label2, Qt::RightButton);
    QVERIFY(m_opened.isEmpty());
}

void TestAboutWindow::closeButtonClosesIt()
{
    HAKKINDA_PENCERE->show();
    // The close button hides the window and opens nothing.
    QTest::mouseClick(HAKKINDA_PENCERE->SPED_BTN_MUSTERI_DUZENLE, Qt::LeftButton);
    QVERIFY(!HAKKINDA_PENCERE->isVisible());
    QVERIFY(m_opened.isEmpty());
}

void TestAboutWindow::namesTheFoldersOfLogsAndReports()
{
    QTemporaryDir program;
    QVERIFY(program.isValid());
    const QString savedLogDir = uKorva::WS::XMLLogDir;
    // The guard puts back the global log folder and clears the program folder on every exit,
    // including an early return from a failed QCOMPARE. Without it, later tests in this process
    // would see the temporary folder.
    const auto restore = qScopeGuard([&] {
        uKorva::WS::XMLLogDir = savedLogDir;
        TBILDIRIM_RAPORU_PENCERE::setProgramFolder(QString());
    });
    const QDir folder(program.path());
    uKorva::WS::XMLLogDir = folder.filePath(QStringLiteral("XMLLog"));
    TBILDIRIM_RAPORU_PENCERE::setProgramFolder(program.path());

    HAKKINDA_PENCERE->show();
    // The text has two lines, "Kayıtlar" for logs and "Belgeler" for documents, with native
    // separators, so on Windows the paths show backslashes.
    const QString expected =
        QStringLiteral("Kayıtlar: ") + QDir::toNativeSeparators(folder.filePath("XMLLog")) +
        QStringLiteral("\nBelgeler: ") + QDir::toNativeSeparators(folder.filePath("BELGELER"));
    QCOMPARE(HAKKINDA_PENCERE->lblKLASORLER->text(), expected);
    HAKKINDA_PENCERE->close();

    // A folder that changes while the program runs is named anew at the next showing.
    uKorva::WS::XMLLogDir = folder.filePath(QStringLiteral("başka"));
    HAKKINDA_PENCERE->show();
    QVERIFY(HAKKINDA_PENCERE->lblKLASORLER->text().startsWith(
        QStringLiteral("Kayıtlar: ") + QDir::toNativeSeparators(folder.filePath(QStringLiteral("başka"))) +
        "\n"));
}

void TestAboutWindow::namesTheFoldersBesideAWritableProgramAfterSignIn()
{
    // Signing in as User brings up the main window, which is what sets XMLLogDir; the assertion
    // below depends on that.
    QVERIFY2(m_app->signIn(SignedInApp::passwordOf(SignedInApp::Role::User)), qPrintable(m_app->errorText()));
    HAKKINDA_PENCERE->show();
    // The test program's folder is writable, so the folders lie beside it, as the main window set them.
    const QDir program(QCoreApplication::applicationDirPath());
    QCOMPARE(uKorva::WS::XMLLogDir, program.filePath(QStringLiteral("XMLLog")));
    QCOMPARE(HAKKINDA_PENCERE->lblKLASORLER->text(),
             QStringLiteral("Kayıtlar: ") + QDir::toNativeSeparators(program.filePath("XMLLog")) +
                 QStringLiteral("\nBelgeler: ") + QDir::toNativeSeparators(program.filePath("BELGELER")));
}

void TestAboutWindow::opensModallyFromLoginAndMainWindowAndEscapeClosesIt_data()
{
    QTest::addColumn<bool>("fromMainWindow");
    QTest::newRow("login window's Hakkında") << false;
    QTest::newRow("main window's menu Hakkında") << true;
}

void TestAboutWindow::opensModallyFromLoginAndMainWindowAndEscapeClosesIt()
{
    QFETCH(bool, fromMainWindow);
    if (fromMainWindow)
        QVERIFY2(m_app->signIn(SignedInApp::passwordOf(SignedInApp::Role::User)),
                 qPrintable(m_app->errorText()));

    // The step is registered before the command runs. The modal window blocks the command until it
    // closes, so the step must record the window and its modality and then press Escape from
    // inside.
    ModalSteps driver;
    QWidget *opened = nullptr;
    bool modal = false;
    driver.next([&](QWidget *window) {
        opened = window;
        modal = window->isModal();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    // Both paths must end in the same modal window: the main window's menu action after signing
    // in, or the login window's Button2 without it.
    if (fromMainWindow)
        ANA_SAYFA->Hakknda1->trigger();
    else
        QTest::mouseClick(KULLANICI_GIRISI_PENCERE->Button2, Qt::LeftButton);

    // The command returned: Escape closed the modal window.
    QCOMPARE(opened, static_cast<QWidget *>(HAKKINDA_PENCERE));
    QVERIFY(modal);
    // No window beyond the one expected step was counted by the driver.
    QCOMPARE(driver.unexpected(), 0);
    QVERIFY(!HAKKINDA_PENCERE->isVisible());
}

KORVA_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
