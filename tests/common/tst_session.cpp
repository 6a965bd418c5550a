// The run's session: it opens the connection, keeps the two shared rows, and at the end of a run
// ends its rows before its connection, so Qt never warns that "DB" was still in use. The stop
// path is taken as the program takes it: windows first, then the session.

#include "SignedInApp.h"

#include "Database.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "Session.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QtTest>
#include <memory>

namespace {

// Every warning Qt and the program report while it lives.
class CapturedWarnings {
public:
    // Installs record as the message handler and keeps the one before; the shared list is cleared,
    // so each instance starts empty. The destructor restores the earlier handler, and copying is
    // deleted so that happens once.
    CapturedWarnings() : m_before(qInstallMessageHandler(&CapturedWarnings::record)) { captured().clear(); }
    ~CapturedWarnings() { qInstallMessageHandler(m_before); }
    CapturedWarnings(const CapturedWarnings &) = delete;
    CapturedWarnings &operator=(const CapturedWarnings &) = delete;

    static QStringList &captured()
    {
        // Function-local static, because record is a plain static function with no instance. Every
        // instance shares it, so a second instance would clear the first's messages.
        static QStringList all;
        return all;
    }
    // A case-sensitive substring filter, so only the warning Qt gives when a connection is removed
    // while still in use is counted.
    QStringList stillInUse() const { return captured().filter(QStringLiteral("still in use")); }

private:
    // Type and context are ignored, so every message of every level is kept; stillInUse narrows
    // them afterwards.
    static void record(QtMsgType, const QMessageLogContext &, const QString &text) { captured() << text; }
    QtMessageHandler m_before;
};

} // namespace

class TestSession : public QObject {
    Q_OBJECT

private slots:
    void endingClosesTheRowsAndRemovesTheConnectionQuietly();
    void aSessionEndedCanOpenAgain();
    void theSignInWindowsNamesAreTheSessions();
    void theProgramsStopPathLeavesNoConnectionInUse();
};

void TestSession::endingClosesTheRowsAndRemovesTheConnectionQuietly()
{
    TestDatabase demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.errorText()));
    const CapturedWarnings warnings;
    {
        Session session;
        QString error;
        QVERIFY2(session.openDatabase({AccessKind, {}, {}, {}, demo.path()}, &error), qPrintable(error));
        session.settingsRow().setSQL(QStringLiteral("select * from AYARLAR"));
        session.settingsRow().Open();
        session.userRow().setSQL(QStringLiteral("select * from KULLANICILAR"));
        session.userRow().Open();
        QVERIFY(session.settingsRow().Active());
        QVERIFY(session.userRow().Active());
        // end must deactivate both rows and remove the connection named ConnectionName.
        session.end();
        QVERIFY(!session.settingsRow().Active());
        QVERIFY(!session.userRow().Active());
        QVERIFY(!QSqlDatabase::contains(ConnectionName));
    }
    QCOMPARE(warnings.stillInUse(), QStringList());
}

void TestSession::aSessionEndedCanOpenAgain()
{
    TestDatabase demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.errorText()));
    Session session;
    QString error;
    QVERIFY2(session.openDatabase({AccessKind, {}, {}, {}, demo.path()}, &error), qPrintable(error));
    session.end();
    QVERIFY2(session.openDatabase({AccessKind, {}, {}, {}, demo.path()}, &error), qPrintable(error));
    session.settingsRow().setSQL(QStringLiteral("select * from AYARLAR"));
    session.settingsRow().Open();
    QVERIFY(!session.settingsRow().IsEmpty());
    QCOMPARE(session.database().connectionName(), ConnectionName);
}

void TestSession::theSignInWindowsNamesAreTheSessions()
{
    SignedInApp app(SignedInApp::Role::Admin);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    Session &session = Session::current();
    // The sign-in window's members are the session's own objects: the addresses are equal, not
    // merely the values.
    QCOMPARE(&KULLANICI_GIRISI_PENCERE->DB, &session.database());
    QCOMPARE(&KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI, &session.userRow());
    QCOMPARE(&KULLANICI_GIRISI_PENCERE->UniQueryAYARLAR, &session.settingsRow());
    QCOMPARE(session.userRow().FieldByName(QStringLiteral("YETKI")),
             KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("YETKI")));
    QVERIFY(session.database().isOpen());
}

void TestSession::theProgramsStopPathLeavesNoConnectionInUse()
{
    // Held in a unique_ptr so it can be destroyed at a chosen point, after the capture starts;
    // reset runs the program's stop path.
    auto app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    QVERIFY(KULLANICI_GIRISI_PENCERE->UniQueryAYARLAR.Active());
    const CapturedWarnings warnings;
    app.reset();
    QCOMPARE(warnings.stillInUse(), QStringList());
    QVERIFY(!QSqlDatabase::contains(ConnectionName));
}

KORVA_TEST_MAIN(TestSession)
#include "tst_session.moc"
