#pragma once
// The running program with a user signed in, for window tests: a demo database in a temporary
// folder (TestDatabase, with the settings store pointed at it and the Access kind stored), the
// long-lived windows created by CreateForms() over a session of its own (or only the ones the
// suite names, see Windows), and the sign-in done
// through the login window's own "Giriş" handler. The destructor releases the windows
// (DestroyForms()), then ends the session, before the database goes, and puts the real message
// boxes back.
//
//     KORVA_TEST_MAIN(TestTrip)                 // instead of QTEST_MAIN: see below
//
//     void TestTrip::init() { app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin, sim.url()); }
//     void TestTrip::cleanup() { app.reset(); }
//
// A suite that drives a few windows names them, and the rest stay unmade (their instances
// nullptr):
//
//     app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin, sim.url(),
//                                         SignedInApp::Windows{FormOf(YUK_BILDIRIMI_PENCERE)});
//     void TestTrip::something()
//     {
//         QVERIFY2(app->isValid(), qPrintable(app->errorText()));
//         ANA_SAYFA->YkBildirimi1Click();        // windows reached through their instances
//         QCOMPARE(app->boxes().lastText(), QString("..."));
//     }
//
// serviceUrl, when given, is written into AYARLAR.LINK before the sign-in, so the main
// window's on-show step hands it to uKorva::WS::URL with the demo service account
// (999999 / 482617demodemo). Give it the form the program stores, e.g. ".../korvaesya?wsdl".
//
// Message boxes are recorded, not shown: every ShowMessage and every Yes/No question lands in
// boxes(); questions are answered from boxes().answers (then boxes().defaultAnswer, false).
// The public-IP lookup of the login window is pointed at a closed local port, so it fails at
// once and never leaves the machine.

#include "MessageBoxes.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestDatabase.h"

#include "KORVA_Forms.h"
#include "KorvaApplication.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QtTest/QtTest>
#include <deque>
#include <memory>

class RecordingMessageBoxes : public MessageBoxes {
public:
    struct Box {
        QString text;
        QString caption; // empty for a plain message
        Icon icon = Icon::None;
        bool question = false;
        bool answer = false; // what a question was answered
    };

    // Installs a fresh recorder as the program's message boxes and returns it; it lives until
    // another one (or nullptr, the real boxes) is installed.
    static RecordingMessageBoxes *install();

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &caption, Icon icon) override;

    QList<Box> boxes;
    std::deque<bool> answers; // answers for the coming questions, first in first out
    bool defaultAnswer = false;

    // The texts of all boxes so far, in order; the last one, or empty text.
    QStringList texts() const;
    QString lastText() const;
    void clear() { boxes.clear(); }
};

class SignedInApp {
public:
    // None: forms created, settings and database ready, nobody signed in yet (the login
    // window is shown); signIn() can follow.
    enum class Role { Admin, User, None };

    // The windows a suite builds instead of all 24, each as FormOf(ITS_INSTANCE); the sign-in
    // and main windows come first in any case, as the sign-in goes through them.
    using Windows = QList<FormMaker>;

    explicit SignedInApp(Role role = Role::Admin, const QString &serviceUrl = QString());
    // Only the sign-in window, the main window and windows, made in that order.
    SignedInApp(Role role, const QString &serviceUrl, const Windows &windows);
    ~SignedInApp();
    SignedInApp(const SignedInApp &) = delete;
    SignedInApp &operator=(const SignedInApp &) = delete;

    // False when the database could not be made or the sign-in did not reach the main window;
    // errorText() says why (the boxes the attempt showed included).
    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }

    TestDatabase &database() { return m_database; }
    RecordingMessageBoxes &boxes() { return *m_boxes; }

    // Types password into EditSIFRE and presses "Giriş" through its handler; an error that
    // escapes the handler goes to the general error handler (so into boxes()). True when the
    // main window came up.
    bool signIn(const QString &password);

    // The demo passwords (korva-db --demo).
    static QString passwordOf(Role role);

private:
    // An empty list makes all 24.
    void start(Role role, const QString &serviceUrl, const Windows &windows);

    TestDatabase m_database;
    std::unique_ptr<Session> m_session;
    RecordingMessageBoxes *m_boxes = nullptr; // owned by MessageBoxes' installation
    bool m_valid = false;
    QString m_error;
};

// Like QTEST_MAIN, but with the program's application object and Turkish regional settings as
// the default locale. Handlers catch their own errors and show them through the general error
// handler; an error that still reached the application object's last net crossed Qt's event
// dispatch, which fails the suite even when every test passed. The per-user settings store
// starts in a folder of the run's own, so windows that remember their place never write into
// the user's settings.
#define KORVA_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QTEST_QAPP_SETUP(KorvaApplication)                                                                   \
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));                                     \
        const QTemporaryDir settingsFolder;                                                                  \
        SettingsStore::setLocation(settingsFolder.path());                                                   \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        const int failures = QTest::qExec(&tc, argc, argv);                                                  \
        if (KorvaApplication::escapedErrors() > 0) {                                                         \
            qCritical("%d error(s) crossed the event dispatch", KorvaApplication::escapedErrors());          \
            return failures + 1;                                                                             \
        }                                                                                                    \
        return failures;                                                                                     \
    }
