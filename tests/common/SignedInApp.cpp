/*
 * Builds the fixture a window test runs in. RecordingMessageBoxes stands in for the program's
 * message boxes: it stores each message and question and answers questions from a queue.
 * SignedInApp installs that recorder first. start() then readies the database and service URL,
 * makes a session and the forms, and shows the login window. For a role, it signs in through the
 * login handler, and signIn() reports a failure with the boxes the attempt showed.
 */
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "Database.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KorvaDb.h"

#include <QLineEdit>
#include <QUrl>

RecordingMessageBoxes *RecordingMessageBoxes::install()
{
    auto boxes = std::make_unique<RecordingMessageBoxes>();
    RecordingMessageBoxes *recorder = boxes.get();
    MessageBoxes::install(std::move(boxes));
    return recorder;
}

void RecordingMessageBoxes::showMessage(const QString &text)
{
    boxes.append({text, {}, Icon::None, false, false});
}

bool RecordingMessageBoxes::askYesNo(const QString &text, const QString &caption, Icon icon)
{
    // Queued answers come first, oldest first; once the queue is empty, each question gets
    // defaultAnswer. A queue of {true} with defaultAnswer false answers two questions true, then
    // false.
    bool answer = defaultAnswer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    boxes.append({text, caption, icon, true, answer});
    return answer;
}

QStringList RecordingMessageBoxes::texts() const
{
    QStringList all;
    for (const Box &box : boxes)
        all << box.text;
    return all;
}

QString RecordingMessageBoxes::lastText() const
{
    return boxes.isEmpty() ? QString() : boxes.last().text;
}

QString SignedInApp::passwordOf(Role role)
{
    return role == Role::User ? KorvaDb::DemoUserPassword : KorvaDb::DemoAdminPassword;
}

// Installed in the initializer, so boxes are recorded even when start() returns early.
SignedInApp::SignedInApp(Role role, const QString &serviceUrl) : m_boxes(RecordingMessageBoxes::install())
{
    start(role, serviceUrl, {});
}

SignedInApp::SignedInApp(Role role, const QString &serviceUrl, const Windows &windows)
    : m_boxes(RecordingMessageBoxes::install())
{
    // The login and main windows lead the list, so start() never gets an empty list here and never
    // makes all the windows.
    start(role, serviceUrl, Windows{FormOf(KULLANICI_GIRISI_PENCERE), FormOf(ANA_SAYFA)} + windows);
}

void SignedInApp::start(Role role, const QString &serviceUrl, const Windows &windows)
{
    // On failure nothing more is set up: no session and no forms, and isValid() stays false.
    if (!m_database.isValid()) {
        m_error = QStringLiteral("demo database: ") + m_database.errorText();
        return;
    }
    // Port 1 is closed on every test machine: the lookup fails at once, without leaving it.
    TKULLANICI_GIRISI_PENCERE::setIpEchoUrl(QUrl(QStringLiteral("http://127.0.0.1:1/json")));
    try {
        if (!serviceUrl.isEmpty())
            m_database.exec(QStringLiteral("update AYARLAR set LINK=") + Database::quoted(serviceUrl));
        // The fixture's own statements ran on "DB"; the sign-in opens it afresh from the store.
        QSqlDatabase::database(ConnectionName, false).close();
    } catch (const std::exception &error) {
        m_error = QStringLiteral("AYARLAR: ") + QString::fromUtf8(error.what());
        return;
    }
    m_session = std::make_unique<Session>();
    if (windows.isEmpty())
        CreateForms();
    else
        CreateForms(windows);
    KULLANICI_GIRISI_PENCERE->show();
    if (role == Role::None) {
        m_valid = true;
        return;
    }
    m_valid = signIn(passwordOf(role));
}

// The forms go before the session, and the real boxes come back last, so a box shown while the
// forms close is still recorded.
SignedInApp::~SignedInApp()
{
    DestroyForms();
    m_session.reset();
    MessageBoxes::install(nullptr);
}

bool SignedInApp::signIn(const QString &password)
{
    // Only boxes shown from here on go into the error: with two boxes already recorded and one new
    // box with text T, errorText() ends in ": T".
    const qsizetype before = m_boxes->boxes.size();
    KULLANICI_GIRISI_PENCERE->EditSIFRE->setText(password);
    runGuarded([] { KULLANICI_GIRISI_PENCERE->Button1Click(); });
    // Success needs both: the main window shown and the login window hidden.
    if (ANA_SAYFA->isVisible() && !KULLANICI_GIRISI_PENCERE->isVisible())
        return true;
    m_error = QStringLiteral("sign-in did not reach the main window");
    const QStringList shown = m_boxes->texts().mid(before);
    if (!shown.isEmpty())
        m_error += QStringLiteral(": ") + shown.join(QStringLiteral(" | "));
    return false;
}
