// The login window against a real SQLite file: the way to the main window, the refusals, the
// quoted password, the SQL Server kind through the real FreeTDS driver, errors that reach the
// general error handler, and the public-IP lookup against a local echo server.

#include "ModalSteps.h"
#include "ShownText.h"
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "Database.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "SQL_SUNUCU_AYARLARI1.h"
#include "ScriptedHttpServer.h"
#include "SettingsStore.h"

#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// These are the exact texts of the message boxes the tests expect. NoConnection ends in a space
// and CRLF, and the driver's message follows it in the same box.
const QString AskForPassword = QStringLiteral("Lütfen şifrenizi giriniz.");
const QString CheckPassword = QStringLiteral("Lütfen şifrenizi kontrol ediniz.");
const QString NoConnection = QStringLiteral("Veritabanı bağlantısı sağlanamadı. \r\n");

// The TC value is always the same. Every value passes through Database::quoted, so a password
// holding quotes is stored exactly as written, as the quoted-password rows need.
void insertUser(TestDatabase &database, const QString &name, const QString &password, const QString &yetki)
{
    database.exec(
        QStringLiteral(
            "insert into KULLANICILAR (AD_SOYAD, TC, SIFRE, YETKI) values (%1, '11111111110', %2, %3)")
            .arg(Database::quoted(name), Database::quoted(password), Database::quoted(yetki)));
}

// Each of these two helpers requires one window visible and the other hidden, so a state with both
// windows up satisfies neither.
bool mainWindowIsUp()
{
    return ANA_SAYFA->isVisible() && !KULLANICI_GIRISI_PENCERE->isVisible();
}

bool stillAtLogin()
{
    return KULLANICI_GIRISI_PENCERE->isVisible() && !ANA_SAYFA->isVisible();
}

// The text the database gives for statement on the connection "DB", as a failing open shows it.
QString errorOf(const QString &statement)
{
    // The second argument false takes the existing connection without opening it. The statement
    // runs there and the database's own error text is returned, or an empty string if the
    // statement succeeds.
    QSqlQuery query(QSqlDatabase::database(ConnectionName, false));
    return query.exec(statement) ? QString() : query.lastError().text();
}

} // namespace

class TestSignIn : public QObject {
    Q_OBJECT
private slots:
    void adminSignsInToTheMaximisedMainWindow();
    void loginWindowOffersPasswordAndButtons();
    void loginWindowIsATopLevelWindowOfFixedSizeCentredOnItsScreen();
    void enterInThePasswordEditSignsIn();
    void emptyPasswordAsksForItAndOpensNothing();
    void wrongPasswordKeepsTheLoginWindow();
    void passwordIsComparedAsOneQuotedLiteral_data();
    void passwordIsComparedAsOneQuotedLiteral();
    void sharedPasswordSignsInTheFirstRow();
    void sqlServerKindOnAClosedPortShowsTheDriversText();
    void firstRunWithoutSettingsFailsUntilSettingsAreStored();
    void unknownKindKeepsTheConnectionOfTheLastAttempt();
    void databasePanelNamesServerOnlyForSqlServer_data();
    void databasePanelNamesServerOnlyForSqlServer();
    void missingTableReachesTheGeneralErrorHandler_data();
    void missingTableReachesTheGeneralErrorHandler();
    void settingsButtonOpensTheConnectionSettingsModally();
    void escapeEndsTheProgramWithoutQuestion();
    void ipLookupFillsBothLabels_data();
    void ipLookupFillsBothLabels();
    void silentEchoServerLeavesTheBarePrefix();
    void longAnswerIsOneElidedLineWithTheWholeTextInItsTooltip();
};

void TestSignIn::adminSignsInToTheMaximisedMainWindow()
{
    // Admin role signs in during construction, so the main window should already be up when the
    // checks start.
    SignedInApp app(SignedInApp::Role::Admin);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QVERIFY(mainWindowIsUp());
    QVERIFY(ANA_SAYFA->windowState() & Qt::WindowMaximized);
    // The firm is read from AYARLAR and must be non-empty, or the panel check below would pass
    // against an empty firm name.
    const QString firm = app.database().scalar(QStringLiteral("select FIRMA_UNVANI from AYARLAR")).toString();
    QVERIFY(!firm.isEmpty());
    QCOMPARE(ANA_SAYFA->panelText(0), QStringLiteral("Firma: ") + firm);
    QCOMPARE(ANA_SAYFA->panelText(1), QStringLiteral("Versiyon: 2.0"));
    QCOMPARE(ANA_SAYFA->panelText(2), QStringLiteral("Data: ") + app.database().path());
    QCOMPARE(ANA_SAYFA->panelText(3), QStringLiteral("PC: ") + QHostInfo::localHostName());
    QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("AD_SOYAD")),
             QStringLiteral("Sistem Yöneticisi"));
    // No message box at all may appear on a successful sign-in.
    QVERIFY(app.boxes().boxes.isEmpty());
}

void TestSignIn::loginWindowOffersPasswordAndButtons()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    TKULLANICI_GIRISI_PENCERE *login = KULLANICI_GIRISI_PENCERE;
    QCOMPARE(login->windowTitle(), QStringLiteral("Kullanıcı Girişi | KORVA Otomasyonu (01.2020)"));
    QCOMPARE(login->Label1->text(), QStringLiteral("Şifre"));
    QCOMPARE(login->EditSIFRE->echoMode(), QLineEdit::Password);
    QCOMPARE(shownText(login->Button1->text()), QStringLiteral("Giriş"));
    QVERIFY(login->Button1->isDefault());
    QCOMPARE(login->Label4->text(), QStringLiteral("Korvanet"));
    QCOMPARE(shownText(login->Button2->text()), QStringLiteral("Hakkında"));
    QCOMPARE(shownText(login->Button4->text()), QStringLiteral("Ayarlar"));
    QCOMPARE(login->LabelIP_BILGI->text(), QStringLiteral("IP Adresiniz: "));
    QVERIFY(!ANA_SAYFA->isVisible());
}

void TestSignIn::loginWindowIsATopLevelWindowOfFixedSizeCentredOnItsScreen()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    TKULLANICI_GIRISI_PENCERE *login = KULLANICI_GIRISI_PENCERE;
    QVERIFY(login->isVisible());
    // The program's first window owns its taskbar entry: a window of its own, not a dialog.
    QCOMPARE(login->windowType(), Qt::Window);
    // The window keeps a close button but no maximize button. Equal minimum and maximum sizes then
    // keep it from being resized.
    QVERIFY(login->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!login->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(login->minimumSize(), login->maximumSize());

    // Centred before the window system adds its frame, so the frame's width is the tolerance.
    const QRect screen = login->screen()->availableGeometry();
    // frame is the distance from the frame's corner to the client area's corner, that is, the
    // border width and title bar height. With an 8-pixel border and a 30-pixel title bar, frame is
    // (8, 30), so the centre may be off by up to 9 horizontally and 31 vertically.
    const QPoint frame = login->geometry().topLeft() - login->frameGeometry().topLeft();
    const QPoint offset = login->frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(offset.x()) <= frame.x() + 1 && qAbs(offset.y()) <= frame.y() + 1,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestSignIn::enterInThePasswordEditSignsIn()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // The User password is typed key by key, and Return in the edit has to start the sign-in by
    // itself, without a button click.
    QTest::keyClicks(KULLANICI_GIRISI_PENCERE->EditSIFRE, SignedInApp::passwordOf(SignedInApp::Role::User));
    QTest::keyClick(KULLANICI_GIRISI_PENCERE->EditSIFRE, Qt::Key_Return);
    // If the main window is not up, the texts of any boxes shown are printed to explain why.
    QVERIFY2(mainWindowIsUp(), qPrintable(app.boxes().texts().join(QStringLiteral(" | "))));
    QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("YETKI")),
             QStringLiteral("Kullanıcı"));
}

void TestSignIn::emptyPasswordAsksForItAndOpensNothing()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // An empty password is refused with exactly one box. The connection is still closed and panel
    // 0 is empty, so no database work or main-window setup happened.
    QVERIFY(!app.signIn(QString()));
    QCOMPARE(app.boxes().texts(), QStringList{AskForPassword});
    QVERIFY(stillAtLogin());
    QVERIFY(!QSqlDatabase::database(ConnectionName, false).isOpen());
    QVERIFY(ANA_SAYFA->panelText(0).isEmpty());
}

void TestSignIn::wrongPasswordKeepsTheLoginWindow()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QVERIFY(!app.signIn(QStringLiteral("yanlis")));
    QCOMPARE(app.boxes().texts(), QStringList{CheckPassword});
    QVERIFY(stillAtLogin());
    // After a refusal the typed text stays in the edit rather than being cleared.
    QCOMPARE(KULLANICI_GIRISI_PENCERE->EditSIFRE->text(), QStringLiteral("yanlis"));

    // The window is ready for another try.
    QVERIFY2(app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)), qPrintable(app.errorText()));
}

void TestSignIn::passwordIsComparedAsOneQuotedLiteral_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("signsIn");

    // Each row stores a password with quotes in it, then types a candidate. Only an exact match of
    // the whole quoted literal may sign in.
    QTest::newRow("quote matches the same stored quote") << "ab'cd"
                                                         << "ab'cd" << true;
    QTest::newRow("quote at both ends") << "'x'"
                                        << "'x'" << true;
    // Two stored quotes against one typed quote must not match. A match would mean the quotes were
    // collapsed somewhere between the edit and the database.
    QTest::newRow("one quote does not match two") << "a''b"
                                                  << "a'b" << false;
    // These three rows must all be refused with CheckPassword; the row count check below also
    // catches a statement that ran anyway.
    QTest::newRow("or-true injection") << "ab'cd"
                                       << "' OR '1'='1" << false;
    QTest::newRow("comment injection") << "ab'cd"
                                       << "x' OR 1=1 --" << false;
    QTest::newRow("second statement") << "ab'cd"
                                      << "'; DELETE FROM KULLANICILAR; --" << false;
}

void TestSignIn::passwordIsComparedAsOneQuotedLiteral()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, signsIn);

    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    insertUser(app.database(), QStringLiteral("Tırnaklı Kullanıcı"), stored, QStringLiteral("Kullanıcı"));
    // The count taken before signing in is compared at the end, so a typed DELETE or INSERT that
    // ran would fail the test.
    const int users = app.database().count(QStringLiteral("KULLANICILAR"));

    QCOMPARE(app.signIn(typed), signsIn);
    if (signsIn) {
        QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("AD_SOYAD")),
                 QStringLiteral("Tırnaklı Kullanıcı"));
        QVERIFY(app.boxes().boxes.isEmpty());
    } else {
        QCOMPARE(app.boxes().texts(), QStringList{CheckPassword});
        QVERIFY(stillAtLogin());
    }
    QCOMPARE(app.database().count(QStringLiteral("KULLANICILAR")), users);
}

void TestSignIn::sharedPasswordSignsInTheFirstRow()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // Two rows share one password. The test expects the row inserted first, with Kullanıcı rights,
    // and not the Admin row.
    insertUser(app.database(), QStringLiteral("Birinci"), QStringLiteral("ortak"),
               QStringLiteral("Kullanıcı"));
    insertUser(app.database(), QStringLiteral("İkinci"), QStringLiteral("ortak"), QStringLiteral("Admin"));
    QVERIFY2(app.signIn(QStringLiteral("ortak")), qPrintable(app.errorText()));
    QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("AD_SOYAD")),
             QStringLiteral("Birinci"));
    QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("YETKI")),
             QStringLiteral("Kullanıcı"));
}

void TestSignIn::sqlServerKindOnAClosedPortShowsTheDriversText()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // The settings name the SQL Server kind on a port where nothing answers, so opening the
    // connection fails inside the driver.
    SettingsStore::writeConnectionSettings({SqlServerKind, QStringLiteral("127.0.0.1,1"),
                                            QStringLiteral("sa"), QStringLiteral("gizli"),
                                            QStringLiteral("KORVA")});

    QVERIFY(!app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)));
    // There is exactly one box, and its text is NoConnection followed by the driver's own message.
    // The driver part is cut out by the prefix's length.
    QCOMPARE(app.boxes().boxes.size(), 1);
    const QString shown = app.boxes().lastText();
    QVERIFY2(shown.startsWith(NoConnection), qPrintable(shown));
    const QString driverText = shown.mid(NoConnection.size());
    QVERIFY2(driverText.contains(QStringLiteral("[FreeTDS]")), qPrintable(driverText));
    QVERIFY(stillAtLogin());
    // The data panel stays empty because sign-in never reached the main window.
    QVERIFY(ANA_SAYFA->panelText(2).isEmpty());

    // Each attempt reads the store again: the Access kind saved since is used at once.
    SettingsStore::writeConnectionSettings({AccessKind, {}, {}, {}, app.database().path()});
    // The same app object signs in at once after the store is rewritten, with no restart, and the
    // data panel then names the test database.
    QVERIFY2(app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)), qPrintable(app.errorText()));
    QCOMPARE(ANA_SAYFA->panelText(2), QStringLiteral("Data: ") + app.database().path());
}

void TestSignIn::firstRunWithoutSettingsFailsUntilSettingsAreStored()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // Clearing the program's stored settings gives a first run with nothing saved.
    QSettings(QStringLiteral("Vantrel"), QStringLiteral("KORVA")).clear();

    QVERIFY(!app.signIn(QStringLiteral("herhangi")));
    QCOMPARE(app.boxes().boxes.size(), 1);
    QVERIFY2(app.boxes().lastText().startsWith(NoConnection), qPrintable(app.boxes().lastText()));
    // The text must be longer than the prefix, so some driver message follows NoConnection even
    // with no settings.
    QVERIFY(app.boxes().lastText().size() > NoConnection.size());
    QVERIFY(stillAtLogin());

    // Once the Access kind pointing at the test database is stored, the next attempt signs in as
    // User.
    SettingsStore::writeConnectionSettings({AccessKind, {}, {}, {}, app.database().path()});
    QVERIFY2(app.signIn(SignedInApp::passwordOf(SignedInApp::Role::User)), qPrintable(app.errorText()));
}

void TestSignIn::unknownKindKeepsTheConnectionOfTheLastAttempt()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // CheckPassword means this attempt opened the connection to the test database and ran the
    // query before refusing.
    QVERIFY(!app.signIn(QStringLiteral("yanlis")));
    QCOMPARE(app.boxes().texts(), QStringList{CheckPassword});

    // A kind the program does not know leaves the connection as the last attempt made it.
    SettingsStore::write(SettingsStore::KindValue, QStringLiteral("Oracle Veritabanı"));
    // The data path names a file that does not exist. Sign-in still succeeds below, which shows
    // the connection from the previous attempt was used.
    SettingsStore::write(SettingsStore::DataValue, QStringLiteral("/yok/boyle/bir/dosya.db"));
    QVERIFY2(app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)), qPrintable(app.errorText()));
    // The only box is still the earlier CheckPassword, so the unknown kind added no message of its
    // own.
    QCOMPARE(app.boxes().boxes.size(), 1);
}

void TestSignIn::databasePanelNamesServerOnlyForSqlServer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("panel");

    // For SQL Server the panel names both server and data. For Access it shows only the data path,
    // even though a server is given.
    QTest::newRow("SQL Server with instance") << SqlServerKind << "SUNUCU\\SQLEXPRESS"
                                              << "KORVA"
                                              << "Sunucu: SUNUCU\\SQLEXPRESS | Data: KORVA";
    QTest::newRow("SQL Server with port") << SqlServerKind << "10.0.0.5,1433"
                                          << "KORVA_2020"
                                          << "Sunucu: 10.0.0.5,1433 | Data: KORVA_2020";
    QTest::newRow("Access file, server ignored") << AccessKind << "SUNUCU"
                                                 << "C:/KORVA/Data.mdb"
                                                 << "Data: C:/KORVA/Data.mdb";
}

void TestSignIn::databasePanelNamesServerOnlyForSqlServer()
{
    QFETCH(QString, kind);
    QFETCH(QString, server);
    QFETCH(QString, data);
    QFETCH(QString, panel);
    // DatabasePanelText is called directly with settings in the order kind, server, user, password
    // and data; no window is involved.
    QCOMPARE(DatabasePanelText({kind, server, QStringLiteral("sa"), QStringLiteral("x"), data}), panel);
}

void TestSignIn::missingTableReachesTheGeneralErrorHandler_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("statement");

    const QString admin = SignedInApp::passwordOf(SignedInApp::Role::Admin);
    // The statements are written exactly as the app sends them, because errorOf must reproduce the
    // very same error text. The KULLANICILAR statement starts with a space and quotes the admin
    // password.
    QTest::newRow("AYARLAR") << "AYARLAR"
                             << "SELECT * from \"AYARLAR\"";
    QTest::newRow("KULLANICILAR") << "KULLANICILAR"
                                  << " SELECT * from \"KULLANICILAR\" WHERE \"SIFRE\"=" +
                                         Database::quoted(admin);
}

void TestSignIn::missingTableReachesTheGeneralErrorHandler()
{
    QFETCH(QString, table);
    QFETCH(QString, statement);

    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // Renaming the table makes the app's statement fail. errorOf runs the same statement first to
    // learn the text the box must show.
    app.database().exec(QStringLiteral("alter table %1 rename to %1_KAYIP").arg(table));
    const QString expected = errorOf(statement);
    // The expected text must be non-empty, so the statement really fails on this connection.
    QVERIFY(!expected.isEmpty());

    // Through a real click, so the error is caught in the button's own slot and shown from there.
    KULLANICI_GIRISI_PENCERE->EditSIFRE->setText(SignedInApp::passwordOf(SignedInApp::Role::Admin));
    // A real mouse click is used instead of app.signIn, so the click handler's own error path is
    // what is tested.
    QTest::mouseClick(KULLANICI_GIRISI_PENCERE->Button1, Qt::LeftButton);
    QCOMPARE(app.boxes().texts(), QStringList{expected});
    QVERIFY(stillAtLogin());

    // The program goes on: with the table back the next attempt signs in.
    app.database().exec(QStringLiteral("alter table %1_KAYIP rename to %1").arg(table));
    QTest::mouseClick(KULLANICI_GIRISI_PENCERE->Button1, Qt::LeftButton);
    QVERIFY2(mainWindowIsUp(), qPrintable(app.boxes().texts().join(QStringLiteral(" | "))));
}

void TestSignIn::settingsButtonOpensTheConnectionSettingsModally()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // ModalSteps hands the next window that opens to the callback. The callback records the window
    // and whether it is modal, then closes it so the click can return.
    ModalSteps driver;
    QWidget *opened = nullptr;
    bool modal = false;
    driver.next([&](QWidget *window) {
        opened = window;
        modal = window->isModal();
        window->close();
    });
    QTest::mouseClick(KULLANICI_GIRISI_PENCERE->Button4, Qt::LeftButton);
    QCOMPARE(opened, static_cast<QWidget *>(SQL_SUNUCU_AYARLARI));
    QVERIFY(modal);
    // The driver must report no unexpected windows beyond the one handled.
    QCOMPARE(driver.unexpected(), 0);
    QVERIFY(stillAtLogin());
}

void TestSignIn::escapeEndsTheProgramWithoutQuestion()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // Escape in the password edit must close the window and emit Closed exactly once. No
    // confirmation box may appear, as boxes() stays empty.
    QSignalSpy closed(KULLANICI_GIRISI_PENCERE, &TKULLANICI_GIRISI_PENCERE::Closed);
    QTest::keyClick(KULLANICI_GIRISI_PENCERE->EditSIFRE, Qt::Key_Escape);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!KULLANICI_GIRISI_PENCERE->isVisible());
    QVERIFY(app.boxes().boxes.isEmpty());
}

void TestSignIn::ipLookupFillsBothLabels_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("ip");

    // Each row gives an HTTP status, a body and the address expected in ipLookupFinished. A JSON
    // object's ip member is used, converted to text when it is numeric; any other body is used as
    // received.
    QTest::newRow("member ip") << 200 << QByteArray(R"({"ip":"1.2.3.4"})") << "1.2.3.4";
    QTest::newRow("member ip among others")
        << 200 << QByteArray(R"({"city":"Ankara","ip":"85.105.1.2","org":"AS9121"})") << "85.105.1.2";
    QTest::newRow("numeric member ip") << 200 << QByteArray(R"({"ip":12345})") << "12345";
    QTest::newRow("plain text shown as received") << 200 << QByteArray("1.2.3.4") << "1.2.3.4";
    QTest::newRow("markup shown as received") << 200 << QByteArray("<b>hata</b>") << "<b>hata</b>";
    QTest::newRow("object without ip shown as received")
        << 200 << QByteArray(R"({"address":"1.2.3.4"})") << R"({"address":"1.2.3.4"})";
    QTest::newRow("array shown as received") << 200 << QByteArray(R"(["1.2.3.4"])") << R"(["1.2.3.4"])";
    // A 404 or 500 status yields an empty address even when the body holds a valid-looking ip.
    QTest::newRow("failed request leaves it empty") << 404 << QByteArray(R"({"ip":"9.9.9.9"})") << "";
    QTest::newRow("server error leaves it empty") << 500 << QByteArray("1.2.3.4") << "";
}

void TestSignIn::ipLookupFillsBothLabels()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, ip);

    ScriptedHttpServer echo;
    QVERIFY2(echo.isListening(), qPrintable(echo.errorText()));
    // Every row's body is sent with a JSON content type, even plain text and markup. So the body's
    // shape, not the header, decides how it is read.
    echo.setHandler([status, body](const ScriptedHttpServer::Request &) {
        return ScriptedHttpServer::status(status, "application/json", body);
    });

    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    TKULLANICI_GIRISI_PENCERE *login = KULLANICI_GIRISI_PENCERE;
    QSignalSpy finished(login, &TKULLANICI_GIRISI_PENCERE::ipLookupFinished);
    // The first showing asked a closed port: no address, no message.
    QVERIFY(finished.wait(5000));
    // The spy holds the result of that first lookup. takeFirst removes it, so the wait below sees
    // only the lookup under test.
    QCOMPARE(finished.takeFirst().first().toString(), QString());
    QCOMPARE(login->LabelIP_BILGI->text(), QStringLiteral("IP Adresiniz: "));

    // The echo address is static, so later lookups go to the local server. Hiding and showing the
    // window starts a new lookup.
    TKULLANICI_GIRISI_PENCERE::setIpEchoUrl(QUrl(echo.url(QStringLiteral("/json"))));
    login->hide();
    login->show();
    // The window is up before the answer arrives.
    QCOMPARE(login->LabelIP_BILGI->text(), QStringLiteral("IP Adresiniz: "));
    // The main window's label uses a different prefix, with three leading spaces and two after the
    // colon.
    QCOMPARE(ANA_SAYFA->LabelIP_BILGI->text(), QStringLiteral("   IP Adresiniz:  "));

    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.takeFirst().first().toString(), ip);
    // The answer in one line, whole or cut with an ellipsis at the label's width; whole in the tooltip.
    const auto showsAnswer = [&ip](const QLabel *label, const QString &prefix) {
        const QString text = label->text();
        const bool whole = text == prefix + ip;
        const bool cut = text.endsWith(QChar(0x2026)) && (prefix + ip).startsWith(text.chopped(1)) &&
                         text.size() > prefix.size();
        return (whole || cut) && label->toolTip() == ip;
    };
    QVERIFY2(showsAnswer(login->LabelIP_BILGI, QStringLiteral("IP Adresiniz: ")),
             qPrintable(login->LabelIP_BILGI->text()));
    // The main window's label must show the answer whole, not cut.
    QCOMPARE(ANA_SAYFA->LabelIP_BILGI->text(), QStringLiteral("   IP Adresiniz:  ") + ip);
    QVERIFY(showsAnswer(ANA_SAYFA->LabelIP_BILGI, QStringLiteral("   IP Adresiniz:  ")));
    // Plain text format makes markup answers such as the bold row appear as literal characters,
    // not as formatting.
    QCOMPARE(login->LabelIP_BILGI->textFormat(), Qt::PlainText);
    QCOMPARE(ANA_SAYFA->LabelIP_BILGI->textFormat(), Qt::PlainText);

    // Exactly one request was made: a GET for /json.
    QCOMPARE(echo.requests().size(), 1);
    QCOMPARE(echo.requests().first().method, QByteArray("GET"));
    QCOMPARE(echo.requests().first().target, QByteArray("/json"));
    QVERIFY(app.boxes().boxes.isEmpty());
}

void TestSignIn::silentEchoServerLeavesTheBarePrefix()
{
    ScriptedHttpServer echo;
    QVERIFY2(echo.isListening(), qPrintable(echo.errorText()));
    // The server accepts the connection but never replies, so the lookup can end only through its
    // own timeout.
    echo.setNeverAnswer(true);

    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    TKULLANICI_GIRISI_PENCERE *login = KULLANICI_GIRISI_PENCERE;
    QSignalSpy finished(login, &TKULLANICI_GIRISI_PENCERE::ipLookupFinished);
    QVERIFY(finished.wait(5000));
    // The first lookup's result is dropped, so the next finished signal belongs to the silent
    // server.
    finished.clear();

    TKULLANICI_GIRISI_PENCERE::setIpEchoUrl(QUrl(echo.url(QStringLiteral("/json"))));
    login->hide();
    login->show();
    // Signing in does not wait for the lookup.
    QVERIFY2(app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)), qPrintable(app.errorText()));

    // The wait covers the lookup's timeout plus a five-second margin. The result is empty, both
    // labels keep their bare prefixes, and no box appears.
    QVERIFY(finished.wait(TKULLANICI_GIRISI_PENCERE::IpLookupTimeoutMs + 5000));
    QCOMPARE(finished.first().first().toString(), QString());
    QCOMPARE(login->LabelIP_BILGI->text(), QStringLiteral("IP Adresiniz: "));
    QCOMPARE(ANA_SAYFA->LabelIP_BILGI->text(), QStringLiteral("   IP Adresiniz:  "));
    QVERIFY(app.boxes().boxes.isEmpty());
}

// A captive portal answers the lookup with its own HTML page.
void TestSignIn::longAnswerIsOneElidedLineWithTheWholeTextInItsTooltip()
{
    // About two hundred repeated paragraphs with CRLF line ends make an answer far wider than
    // either label, spread over many lines.
    QByteArray page = "<!DOCTYPE html>\n<html><head><title>Misafir Ağı</title></head>\n<body>\n";
    for (int i = 0; i < 200; ++i)
        page += "<p>Lütfen internete erişmek için kullanım koşullarını kabul ediniz.</p>\r\n";
    page += "</body></html>\n";
    ScriptedHttpServer echo;
    QVERIFY2(echo.isListening(), qPrintable(echo.errorText()));
    echo.setHandler([page](const ScriptedHttpServer::Request &) {
        return ScriptedHttpServer::status(200, "text/html", page);
    });

    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    TKULLANICI_GIRISI_PENCERE *login = KULLANICI_GIRISI_PENCERE;
    QSignalSpy finished(login, &TKULLANICI_GIRISI_PENCERE::ipLookupFinished);
    QVERIFY(finished.wait(5000));
    // The window's size before the long answer is kept, to prove that the label does not make the
    // window grow.
    const QSize before = login->size();
    TKULLANICI_GIRISI_PENCERE::setIpEchoUrl(QUrl(echo.url(QStringLiteral("/json"))));
    login->hide();
    login->show();
    QVERIFY(finished.wait(5000));
    // This lets any updates queued after the signal reach the labels before they are read.
    QCoreApplication::processEvents();

    // Both labels must show one line, no CR or LF, and end in an ellipsis. They must keep the raw
    // page text and fit within their maximum width, while the tooltip carries the whole page.
    for (QLabel *label : {login->LabelIP_BILGI, ANA_SAYFA->LabelIP_BILGI}) {
        const QString shown = label->text();
        QVERIFY2(!shown.contains(QLatin1Char('\n')) && !shown.contains(QLatin1Char('\r')), qPrintable(shown));
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("<!DOCTYPE")), qPrintable(shown));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->maximumWidth());
        QCOMPARE(label->toolTip(), QString::fromUtf8(page));
    }
    QCOMPARE(login->size(), before);

    // The main window shows an IPv6 address whole; the sign-in window keeps its size and shows
    // the whole address in its tooltip.
    echo.setHandler([](const ScriptedHttpServer::Request &) {
        // A long IPv6 answer follows the HTML page. The same spy and server are reused, and only
        // the handler is replaced.
        return ScriptedHttpServer::status(200, "application/json",
                                          R"({"ip":"2001:db8:85a3:0:0:8a2e:370:7334"})");
    });
    login->hide();
    login->show();
    QVERIFY(finished.wait(5000));
    QCOMPARE(ANA_SAYFA->LabelIP_BILGI->text(),
             QStringLiteral("   IP Adresiniz:  2001:db8:85a3:0:0:8a2e:370:7334"));
    QCOMPARE(login->LabelIP_BILGI->toolTip(), QStringLiteral("2001:db8:85a3:0:0:8a2e:370:7334"));
    // The sign-in window must keep its original size with the longer address too.
    QCOMPARE(login->size(), before);
    QVERIFY(app.boxes().boxes.isEmpty());
}

KORVA_TEST_MAIN(TestSignIn)
#include "tst_signin.moc"
