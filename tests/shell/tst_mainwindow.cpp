// The main window after a real sign-in: the service account it loads on show, the five
// commands reserved for "Admin", the exit question, the service test against korva-sim and a
// scripted server, the resets of the detail and report commands, and the petition document.

#include "ShownText.h"
#include "SignedInApp.h"

#include "../followup/FollowupSetup.h"

#include "ANA_SAYFA1.h"
#include "BAKANLIK_BILGILERI_PENCERE1.h"
#include "BELGE_IPTALI_PENCERE1.h"
#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "Database.h"
#include "DesktopOpener.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KULLANICI_HESAPLARI_PENCERE1.h"
#include "SORGULAMA_PENCERESI1.h"
#include "SQL_SORGU_PENCERE1.h"
#include "ScriptedHttpServer.h"
#include "SimulatorFixture.h"
#include "uKorva_WS.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

namespace {

// The refusal text that each of the five reserved commands shows to a user without the Admin
// right. adminCommandsNeedTheRightAdminExactly expects it five times in a row, and
// rightIsReadAtEachCommand expects it once, between two allowed runs.
const QString Refused = QStringLiteral("YETKİNİZ BULUNMAMAKTADIR.");
// The separator line the service test writes before and after its answer. It appears twice among
// the four texts that each run leaves in the output window.
const QString Hyphens = QStringLiteral("---------------");

// Signs in a user of its own with the given right.
bool signInWithRight(SignedInApp &app, const QString &yetki)
{
    const QString password = QStringLiteral("yetki-deneme");
    // Adds a second user with a fixed TC and the given YETKI. Both the password and the right pass
    // through Database::quoted, because the data rows include an empty right and rights with
    // leading or trailing blanks that must reach the table as written.
    app.database().exec(QStringLiteral("insert into KULLANICILAR (AD_SOYAD, TC, SIFRE, YETKI) values ('Yetki "
                                       "Deneme', '11111111110', %1, %2)")
                            .arg(Database::quoted(password), Database::quoted(yetki)));
    // Signs in with the password just stored. A false result makes the caller's QVERIFY2 print
    // app.errorText().
    return app.signIn(password);
}

QAction *command(const QString &name)
{
    // Looks the action up by object name among ANA_SAYFA's children. It returns null when no child
    // has that name, and otherCommandsOpenForEveryUser checks for that before it triggers
    // anything.
    return ANA_SAYFA->findChild<QAction *>(name);
}

// The captions of a menu's items, "-" for a separator.
QStringList captionsOf(const QMenu *menu)
{
    QStringList captions;
    // The items come in menu order, so a comparison also checks where each separator stands.
    for (const QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : shownText(action->text()));
    return captions;
}

// One output line split in two. stamp stays an invalid QDateTime when the line has no stamp, and
// text is everything after the two blanks.
struct LogLine {
    QDateTime stamp;
    QString text;
};

// The output window's lines split into time stamp and text; a line without a stamp keeps an
// invalid one.
QList<LogLine> outputLines()
{
    // Built once as a static. The pattern needs a full date, a time with exactly three millisecond
    // digits and exactly two blanks before the text. For example, "2020-01-05 07:08:09.045  x"
    // gives the stamp 5 January 2020 07:08:09.045 and the text "x".
    static const QRegularExpression stamped(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3})  (.*)$"));
    QList<LogLine> lines;
    for (const QString &line : OutputMemo::linesOf(SORGULAMA_PENCERESI->MemoDOKUM)) {
        const auto match = stamped.match(line);
        // A line the pattern does not match keeps its whole text with a default QDateTime, which
        // the stamp checks of the service test then reject through isValid.
        if (match.hasMatch())
            lines.append({QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                          match.captured(2)});
        else
            lines.append({QDateTime(), line});
    }
    return lines;
}

// Drops the stamps, so lines written at any time can be compared with a fixed list of expected
// texts.
QStringList textsOf(const QList<LogLine> &lines)
{
    QStringList texts;
    for (const LogLine &line : lines)
        texts << line.text;
    return texts;
}

} // namespace

// Each test slot builds its own SignedInApp and works through the global window pointers such as
// ANA_SAYFA and SORGULAMA_PENCERESI. cleanup resets the shared globals a slot may leave changed.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void menuAndButtonsCarryTheirCaptions();
    void showingLoadsTheServiceAccountFromTheSettingsRow();
    void missingSettingsColumnOnShowReachesTheGeneralErrorHandler();
    void adminCommandsNeedTheRightAdminExactly_data();
    void adminCommandsNeedTheRightAdminExactly();
    void rightIsReadAtEachCommand();
    void otherCommandsOpenForEveryUser_data();
    void otherCommandsOpenForEveryUser();
    void exitAsksAndEndsOnlyOnYes_data();
    void exitAsksAndEndsOnlyOnYes();
    void serviceTestShowsOnlyTheLatestRunsStampedLines();
    void failingServiceTestLogsAndShowsTheWindow();
    void escapeInTheActiveMenuBarOnlyLeavesIt();
    void detailCommandClearsNumberAndMemoEvenWhenOpen();
    void reportCommandResetsPlateDateAndTime();
    void petitionOpensTheDocumentInTheWorkingFolder();
};

// Runs after every slot. It clears the desktop opener that the petition test replaces and the
// shared service address, so a value set by one test does not carry over to the next.
void TestMainWindow::cleanup()
{
    DesktopOpener::setOpener({});
    uKorva::WS::URL.clear();
}

void TestMainWindow::menuAndButtonsCarryTheirCaptions()
{
    // The captions do not depend on the right, so an ordinary user is enough here.
    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QCOMPARE(ANA_SAYFA->windowTitle(), QStringLiteral("KORVA (Korvanet)"));
    QStringList topLevel;
    // Only the titles of the menu bar are taken here; each submenu is then compared item by item,
    // separators included.
    for (const QAction *action : ANA_SAYFA->MainMenu1->actions())
        topLevel << shownText(action->text());
    QCOMPARE(topLevel, (QStringList{"Dosya", "Servisler", "Ayarlar", "Hakkında", "Bildirim Başvuru"}));
    QCOMPARE(captionsOf(ANA_SAYFA->Dosya1), QStringList{"Çıkış"});
    QCOMPARE(captionsOf(ANA_SAYFA->Servisler1),
             (QStringList{"Yük Kaydı Bildir", "Yük Bildirimi Detayı", "Yük Bildirim Raporu",
                          "Yük Bildirimi Listesi", "Yük Bildirimi Güncelle", "Yük Bildirimi İptal Et", "-",
                          "Araç Muayene Sorgula", "Yetki Belgesi Kontrol", "Mesleki Yeterlilik Sorgula",
                          "Servis Test", "-", "Bildirim Kayıtları"}));
    QCOMPARE(captionsOf(ANA_SAYFA->Ayarlar1),
             (QStringList{"Bakanlık KORVA Bilgileri", "Kullanıcı Hesapları", "-", "SQL Sorgu"}));
    // The button numbers do not follow the on-screen order. Button2 is the notification button,
    // Button3 the detail button and Button1 the report button, and the later tests that click
    // Button3 and Button1 rely on this.
    QCOMPARE(shownText(ANA_SAYFA->Button2->text()), QStringLiteral("YÜK KAYDI BİLDİRİMİ"));
    QCOMPARE(shownText(ANA_SAYFA->Button3->text()), QStringLiteral("YÜK BİLDİRİMİ DETAYI"));
    QCOMPARE(shownText(ANA_SAYFA->Button1->text()), QStringLiteral("YÜK BİLDİRİMİ RAPORU"));
    QCOMPARE(shownText(ANA_SAYFA->ButtonKAPAT->text()), QStringLiteral("ÇIKIŞ"));
}

void TestMainWindow::showingLoadsTheServiceAccountFromTheSettingsRow()
{
    // The exchange log folder sits next to the executable. Removing it first lets the test see
    // that loading the settings creates it again.
    const QString logDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("XMLLog"));
    QDir(logDir).removeRecursively();
    // Every service setting starts in a state the settings row must overwrite: an empty account,
    // logging off, no log folder, and a proxy that the load is expected to clear.
    uKorva::WS::Username.clear();
    uKorva::WS::Password.clear();
    uKorva::WS::XMLLog = false;
    uKorva::WS::XMLLogDir.clear();
    uKorva::WS::Proxy = QStringLiteral("vekil.example:3128");

    const QString link = QStringLiteral("https://127.0.0.1:9/services/g2g/kdgm/korvaesya?wsdl");
    // The address passed to SignedInApp must come back unchanged in uKorva::WS::URL; no service
    // call is made in this test.
    SignedInApp app(SignedInApp::Role::User, link);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // The account name and password come from the settings row in the fixture's database.
    QCOMPARE(uKorva::WS::Username, QStringLiteral("999999"));
    QCOMPARE(uKorva::WS::Password, QStringLiteral("482617demodemo"));
    QCOMPARE(uKorva::WS::URL, link);
    QVERIFY(uKorva::WS::XMLLog);
    QCOMPARE(uKorva::WS::XMLLogDir, logDir);
    QVERIFY(QFileInfo(logDir).isDir());
    QVERIFY(uKorva::WS::Proxy.isEmpty());
    // The load raised no message box.
    QVERIFY(app.boxes().boxes.isEmpty());

    // The row read at sign-in stays: a change in the table does not reach the running program.
    app.database().exec(QStringLiteral("update AYARLAR set KULLANICI_ADI='111111'"));
    // Hiding and showing gives the window a fresh show event, which is the case that would catch a
    // reload on every show.
    ANA_SAYFA->hide();
    ANA_SAYFA->show();
    QCOMPARE(uKorva::WS::Username, QStringLiteral("999999"));
}

void TestMainWindow::missingSettingsColumnOnShowReachesTheGeneralErrorHandler()
{
    // A known address set beforehand shows whether the load reached the address step before it
    // failed.
    uKorva::WS::URL = QStringLiteral("http://eski.example/");
    uKorva::WS::Username.clear();
    // Role::None leaves the app not signed in, so the column can be dropped before the show that
    // reads the settings.
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // Without LINK, reading the settings fails partway through.
    app.database().exec(QStringLiteral("alter table AYARLAR drop column LINK"));

    // The sign-in itself still succeeds despite the failing load.
    QVERIFY2(app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)), qPrintable(app.errorText()));
    // Exactly one box, and it names the missing column.
    QCOMPARE(app.boxes().boxes.size(), 1);
    QVERIFY2(app.boxes().lastText().contains(QStringLiteral("LINK")), qPrintable(app.boxes().lastText()));
    // The steps before the missing column were done; the address was not touched.
    QCOMPARE(uKorva::WS::Username, QStringLiteral("999999"));
    QVERIFY(uKorva::WS::Proxy.isEmpty());
    // The address keeps the value set above.
    QCOMPARE(uKorva::WS::URL, QStringLiteral("http://eski.example/"));
    QVERIFY(ANA_SAYFA->isVisible());
}

void TestMainWindow::adminCommandsNeedTheRightAdminExactly_data()
{
    // Only the exact string "Admin" allows the commands. A different case, a blank on either side,
    // another right or the empty string each give the refusal.
    QTest::addColumn<QString>("yetki");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("Admin") << "Admin" << true;
    QTest::newRow("lower case admin") << "admin" << false;
    QTest::newRow("upper case ADMIN") << "ADMIN" << false;
    QTest::newRow("trailing blank") << "Admin " << false;
    QTest::newRow("leading blank") << " Admin" << false;
    QTest::newRow("Kullanıcı") << "Kullanıcı" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMainWindow::adminCommandsNeedTheRightAdminExactly()
{
    QFETCH(QString, yetki);
    QFETCH(bool, allowed);

    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QVERIFY2(signInWithRight(app, yetki), qPrintable(app.errorText()));

    // ModalSteps handles modal windows in the order they appear, one queued step each. Three steps
    // are queued only in the allowed case, one for each modal window; unexpected() counts modal
    // windows that found no step.
    ModalSteps driver;
    QList<QWidget *> opened;
    // Three, not five: the update command shows only a box, and the cancel window opens without
    // being modal, as the checks below expect.
    if (allowed)
        for (int i = 0; i < 3; ++i)
            driver.next([&opened](QWidget *modal) {
                opened << modal;
                modal->close();
            });

    // The five reserved commands are triggered in menu order. KantarBilgileri1 is the one that
    // opens BAKANLIK_BILGILERI_PENCERE.
    ANA_SAYFA->YkBildirimiGncelle1->trigger();
    ANA_SAYFA->YkBildirimiptalEt1->trigger();
    ANA_SAYFA->KantarBilgileri1->trigger();
    ANA_SAYFA->KullancHesaplar1->trigger();
    ANA_SAYFA->SQLSorgu1->trigger();

    QCOMPARE(driver.unexpected(), 0);
    if (allowed) {
        // With the right, the only box is the same text that the update command alone gives in
        // rightIsReadAtEachCommand.
        QCOMPARE(app.boxes().texts(), QStringList{"Bağlantı kurulamadı..."});
        QVERIFY(BELGE_IPTALI_PENCERE->isVisible());
        // The three modal windows in trigger order.
        QCOMPARE(opened, (QList<QWidget *>{BAKANLIK_BILGILERI_PENCERE, KULLANICI_HESAPLARI_PENCERE,
                                           SQL_SORGUSU_PENCERE}));
    } else {
        // Without the right, each command shows the refusal once and opens nothing.
        QCOMPARE(app.boxes().texts(), QStringList(5, Refused));
        QVERIFY(!BELGE_IPTALI_PENCERE->isVisible());
        QVERIFY(opened.isEmpty());
    }
}

void TestMainWindow::rightIsReadAtEachCommand()
{
    SignedInApp app(SignedInApp::Role::Admin);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // The commands check the current row of the sign-in window's user query. Reopening that query
    // on another row changes the next command's result without a new sign-in.
    DataQuery &user = KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI;

    ANA_SAYFA->YkBildirimiGncelle1->trigger();
    // Switches to a row with the ordinary right, so the next trigger is refused.
    user.setSQL(QStringLiteral("select * from KULLANICILAR where YETKI=") + Database::quoted("Kullanıcı"));
    user.Open();
    ANA_SAYFA->YkBildirimiGncelle1->trigger();
    // Back on an Admin row, the next trigger is allowed again.
    user.setSQL(QStringLiteral("select * from KULLANICILAR where YETKI='Admin'"));
    user.Open();
    ANA_SAYFA->YkBildirimiGncelle1->trigger();

    // Three triggers give three boxes in order: allowed, refused, allowed.
    QCOMPARE(app.boxes().texts(), (QStringList{"Bağlantı kurulamadı...", Refused, "Bağlantı kurulamadı..."}));
}

void TestMainWindow::otherCommandsOpenForEveryUser_data()
{
    // action is the object name that command() looks up, window is the object name of the window
    // it should open, and modal tells whether that window comes up as a modal one.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");

    QTest::newRow("Yük Kaydı Bildir") << "YkBildirimi1"
                                      << "YUK_BILDIRIMI_PENCERE" << false;
    QTest::newRow("Yük Bildirimi Detayı") << "YkBildirimiDetay1"
                                          << "BILDIRIM_DETAYI_PENCERE" << false;
    QTest::newRow("Yük Bildirim Raporu") << "YkBildirimRaporu1"
                                         << "BILDIRIM_RAPORU_PENCERE" << false;
    QTest::newRow("Yük Bildirimi Listesi") << "YkBildirimiListesi1"
                                           << "BILDIRIM_RAPORU_FILTRE" << false;
    QTest::newRow("Yetki Belgesi Kontrol") << "YetkiBelgesiKontrol1"
                                           << "YETKI_BELGESI_SORGULAMA" << false;
    QTest::newRow("Araç Muayene Sorgula") << "AraMuayeneSorgula1"
                                          << "ARAC_MUAYENE_SORGULA_PENCERE" << true;
    QTest::newRow("Mesleki Yeterlilik Sorgula") << "MeslekiYeterlilikSorgula1"
                                                << "MESLEKI_YETERLILIK_SORGULA_PENCERE" << true;
    QTest::newRow("Hakkında") << "Hakknda1"
                              << "HAKKINDA_PENCERE" << true;
}

void TestMainWindow::otherCommandsOpenForEveryUser()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(bool, modal);

    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // A null pointer here means the menu has no action with that object name.
    QAction *item = command(action);
    QVERIFY(item);

    ModalSteps driver;
    QString openedModal;
    // The step is queued before the trigger because the modal window is met while trigger() is
    // still running.
    if (modal)
        driver.next([&openedModal](QWidget *shown) {
            openedModal = shown->objectName();
            shown->close();
        });
    item->trigger();

    // No message box for any user, whatever the right.
    QVERIFY(app.boxes().boxes.isEmpty());
    QCOMPARE(driver.unexpected(), 0);
    if (modal) {
        QCOMPARE(openedModal, window);
    } else {
        // The non-modal window is found by object name among the top-level widgets; if several
        // match, the last one wins.
        QWidget *shown = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == window)
                shown = top;
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QVERIFY(!shown->isModal());
        // Opening the window leaves the main window visible.
        QVERIFY(ANA_SAYFA->isVisible());
    }
}

void TestMainWindow::exitAsksAndEndsOnlyOnYes_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("yes");

    // Four ways to leave times two answers gives eight rows, named like "Escape, Evet".
    for (const char *way : {"Çıkış", "ÇIKIŞ", "Escape", "close box"}) {
        // The way names hold Turkish letters in UTF-8 literals, hence fromUtf8.
        QTest::addRow("%s, Hayır", way) << QString::fromUtf8(way) << false;
        QTest::addRow("%s, Evet", way) << QString::fromUtf8(way) << true;
    }
}

void TestMainWindow::exitAsksAndEndsOnlyOnYes()
{
    QFETCH(QString, way);
    QFETCH(bool, yes);

    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QSignalSpy ended(KULLANICI_GIRISI_PENCERE, &TKULLANICI_GIRISI_PENCERE::Closed);
    // One queued answer for the one question box expected.
    app.boxes().answers.push_back(yes);

    // "Çıkış" is the Dosya menu item and "ÇIKIŞ" is the button. "Escape" is a key press on the
    // window, and "close box" is a plain close() such as the title bar button sends.
    if (way == QStringLiteral("Çıkış"))
        ANA_SAYFA->IKI1->trigger();
    else if (way == QStringLiteral("ÇIKIŞ"))
        QTest::mouseClick(ANA_SAYFA->ButtonKAPAT, Qt::LeftButton);
    else if (way == QStringLiteral("Escape"))
        QTest::keyClick(ANA_SAYFA, Qt::Key_Escape);
    else
        ANA_SAYFA->close();

    QCOMPARE(app.boxes().boxes.size(), 1);
    const RecordingMessageBoxes::Box question = app.boxes().boxes.first();
    QVERIFY(question.question);
    QCOMPARE(question.caption, QStringLiteral("Program Çıkışı"));
    // The text separates its two sentences with a carriage return.
    QCOMPARE(question.text, QStringLiteral("UYARI : Program Terk edilecek !\rOnaylıyor musunuz?"));
    QCOMPARE(question.icon, MessageBoxes::Icon::Question);

    // The sign-in window's Closed signal fires only on yes; on no, the main window stays visible.
    QCOMPARE(ended.size(), yes ? 1 : 0);
    QCOMPARE(ANA_SAYFA->isVisible(), !yes);
}

// With the menu bar active (Alt or F10), Escape only leaves the menu bar; the next Escape asks.
void TestMainWindow::escapeInTheActiveMenuBarOnlyLeavesIt()
{
    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QMenuBar *bar = ANA_SAYFA->menuBar();
    // Focus only settles in an active window, so the test waits for activation before it focuses
    // the bar.
    ANA_SAYFA->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ANA_SAYFA));
    // The bar is focused directly, in place of pressing Alt or F10.
    bar->setFocus(Qt::ShortcutFocusReason);
    QCOMPARE(QApplication::focusWidget(), bar);

    QTest::keyClick(bar, Qt::Key_Escape);

    // The first Escape asked nothing and closed nothing.
    QVERIFY(app.boxes().boxes.isEmpty());
    QVERIFY(ANA_SAYFA->isVisible());

    app.boxes().answers.push_back(false);
    // With the bar left, Escape sent to a button reaches the exit question. Answering no keeps the
    // window open.
    QTest::keyClick(ANA_SAYFA->Button2, Qt::Key_Escape);
    QCOMPARE(app.boxes().boxes.size(), 1);
    QCOMPARE(app.boxes().boxes.first().caption, QStringLiteral("Program Çıkışı"));
    QVERIFY(ANA_SAYFA->isVisible());
}

void TestMainWindow::serviceTestShowsOnlyTheLatestRunsStampedLines()
{
    // The simulator fixture serves the calls; if it fails to start, the test stops with its error
    // text.
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    SignedInApp app(SignedInApp::Role::User, sim.url());
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    const QStringList expected{"Calling \"ServisTest\"...", Hyphens, "Response: Deneme...", Hyphens};

    // A second run shows that the new lines replace the earlier ones instead of following them.
    for (int run = 1; run <= 2; ++run) {
        // Lines other windows wrote before the test are thrown away by it.
        OutputLog::writeLog(QStringLiteral("başka bir pencerenin satırı"));
        // Every stamp must fall between the clock readings taken around the trigger, with one
        // millisecond of slack below.
        const QDateTime before = QDateTime::currentDateTime();
        ANA_SAYFA->ServisTest2->trigger();
        const QDateTime after = QDateTime::currentDateTime();

        const QList<LogLine> lines = outputLines();
        QCOMPARE(textsOf(lines), expected);
        for (const LogLine &line : lines) {
            QVERIFY(line.stamp.isValid());
            QVERIFY(line.stamp >= before.addMSecs(-1) && line.stamp <= after);
        }
        QVERIFY(SORGULAMA_PENCERESI->isVisible());
        QVERIFY(!SORGULAMA_PENCERESI->isModal());
        QCOMPARE(SORGULAMA_PENCERESI->windowTitle(),
                 QStringLiteral("Sorgu")); // one caption, whatever shows it
    }
    // A successful test shows no box.
    QVERIFY(app.boxes().boxes.isEmpty());
}

void TestMainWindow::failingServiceTestLogsAndShowsTheWindow()
{
    ScriptedHttpServer server;
    QVERIFY2(server.isListening(), qPrintable(server.errorText()));
    // The server answers the three service tests in queue order: a fault with status 500, a good
    // answer, then another fault.
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::faultEnvelope("Servis bakımda"), 500));
    server.enqueue(KorvaReplies::answer("servisTest", "Deneme..."));
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::faultEnvelope("Yine bakımda"), 500));
    SignedInApp app(SignedInApp::Role::User, server.url());
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));

    // The error line brings the output window up: a failure is never left unseen.
    ANA_SAYFA->ServisTest2->trigger();
    QVERIFY(SORGULAMA_PENCERESI->isVisible());
    QVERIFY(uKorva::WS::LastError.contains(QStringLiteral("Servis bakımda")));
    // The error line carries the full LastError text after "ERROR: ".
    QCOMPARE(textsOf(outputLines()),
             (QStringList{"Calling \"ServisTest\"...", Hyphens, "ERROR: " + uKorva::WS::LastError, Hyphens}));
    QCOMPARE(SORGULAMA_PENCERESI->windowTitle(), QStringLiteral("Sorgu")); // one caption, whatever shows it

    // A later successful test clears those lines before it shows the window.
    SORGULAMA_PENCERESI->close();
    ANA_SAYFA->ServisTest2->trigger();
    QVERIFY(SORGULAMA_PENCERESI->isVisible());
    QCOMPARE(textsOf(outputLines()),
             (QStringList{"Calling \"ServisTest\"...", Hyphens, "Response: Deneme...", Hyphens}));

    // A failure while the window is open shows its lines there; the window stays.
    ANA_SAYFA->ServisTest2->trigger();
    QVERIFY(SORGULAMA_PENCERESI->isVisible());
    // The third line, index 2, is the error line of this latest run.
    QCOMPARE(textsOf(outputLines()).at(2), "ERROR: " + uKorva::WS::LastError);
    QVERIFY(uKorva::WS::LastError.contains(QStringLiteral("Yine bakımda")));
    // Failures go to the output window only, never to a message box.
    QVERIFY(app.boxes().boxes.isEmpty());
}

void TestMainWindow::detailCommandClearsNumberAndMemoEvenWhenOpen()
{
    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    ANA_SAYFA->YkBildirimiDetay1->trigger();
    QVERIFY(BILDIRIM_DETAYI_PENCERE->isVisible());
    // Both fields are filled so that running the command again has something to clear.
    BILDIRIM_DETAYI_PENCERE->edtBildirimNo->setText(QStringLiteral("4300000001"));
    BILDIRIM_DETAYI_PENCERE->Memo1->setPlainText(QStringLiteral("önceki detay"));

    // The button runs the same command; the window is still open.
    QTest::mouseClick(ANA_SAYFA->Button3, Qt::LeftButton);
    QVERIFY(BILDIRIM_DETAYI_PENCERE->isVisible());
    // Both fields come back empty, although the window never closed.
    QVERIFY(BILDIRIM_DETAYI_PENCERE->edtBildirimNo->text().isEmpty());
    QVERIFY(BILDIRIM_DETAYI_PENCERE->Memo1->toPlainText().isEmpty());
}

void TestMainWindow::reportCommandResetsPlateDateAndTime()
{
    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // Values the command must replace: an old plate and a date and time far from now.
    BILDIRIM_RAPORU_PENCERE->edtPLAKA->setText(QStringLiteral("34ABC123"));
    BILDIRIM_RAPORU_PENCERE->dtpTarih2->setDate(QDate(2020, 1, 25));
    BILDIRIM_RAPORU_PENCERE->dtpSaat->setTime(QTime(1, 2, 3));

    // The first run uses the menu command and the second the button; both must reset the same
    // fields.
    for (int run = 0; run < 2; ++run) {
        const QDateTime before = QDateTime::currentDateTime();
        if (run == 0)
            ANA_SAYFA->YkBildirimRaporu1->trigger();
        else
            QTest::mouseClick(ANA_SAYFA->Button1, Qt::LeftButton);
        const QDateTime after = QDateTime::currentDateTime();

        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        QVERIFY(BILDIRIM_RAPORU_PENCERE->edtPLAKA->text().isEmpty());
        // The date and time pickers are combined into one value so it can be compared with the
        // clock readings.
        const QDateTime shown(BILDIRIM_RAPORU_PENCERE->dtpTarih2->date(),
                              BILDIRIM_RAPORU_PENCERE->dtpSaat->time());
        // The time picker may drop the milliseconds, or even the seconds.
        QVERIFY2(shown >= before.addSecs(-60) && shown <= after,
                 qPrintable(shown.toString(Qt::ISODate) + QStringLiteral(" outside ") +
                            before.toString(Qt::ISODate) + QStringLiteral(" .. ") +
                            after.toString(Qt::ISODate)));
        // A new plate before the next run, so the button run also has to clear something.
        BILDIRIM_RAPORU_PENCERE->edtPLAKA->setText(QStringLiteral("06DEF456"));
    }
}

void TestMainWindow::petitionOpensTheDocumentInTheWorkingFolder()
{
    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QList<QUrl> opened;
    // Replaces the desktop opener with one that records each URL and reports success, so no
    // document is really opened.
    DesktopOpener::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    // An empty temporary folder is made the working folder, so the document is looked for where it
    // does not exist.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));

    // The document is missing there: nothing is reported.
    ANA_SAYFA->Bavuru1->trigger();
    // The previous working folder is restored before the checks, so a failed check does not leave
    // the process in the temporary folder.
    QDir::setCurrent(previous);

    // Even with the file absent, the opener still gets the full path of KORVA-Dilekce.docx in that
    // folder.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QDir(folder.path()).filePath("KORVA-Dilekce.docx"))});
    QVERIFY(app.boxes().boxes.isEmpty());
}

KORVA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
