#include "Session.h"

#include "BildirimKaydi.h"
#include "Log.h"
#include "ServiceSettings.h"

#include <QCoreApplication>
#include <memory>

namespace {

Session *&newest()
{
    static Session *session = nullptr;
    return session;
}

// The session made on first use when neither the program nor a test made one.
std::unique_ptr<Session> &madeOnUse()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Runs while the application object goes, before the database layer's own globals do.
void endMadeOnUse()
{
    madeOnUse().reset();
}

} // namespace

Session::Session() : m_database(Database::connection()), m_previous(newest())
{
    newest() = this;
}

Session::~Session()
{
    end();
    if (newest() == this)
        newest() = m_previous;
}

Session &Session::current()
{
    if (newest())
        return *newest();
    madeOnUse() = std::make_unique<Session>();
    if (QCoreApplication::instance())
        qAddPostRoutine(endMadeOnUse);
    return *madeOnUse();
}

bool Session::openDatabase(const ConnectionSettings &settings, QString *errorText)
{
    // Someone removed "DB" behind the session's back (a test's fixture): start from a fresh one.
    if (m_database.isValid() && !QSqlDatabase::contains(m_database.connectionName()))
        m_database = QSqlDatabase();
    return Database::openDatabase(m_database, settings, errorText);
}

void Session::loadServiceSettings()
{
    LoadServiceSettings(m_settings);
}

void Session::startRecord(const QString &user)
{
    m_record = std::make_unique<BildirimKaydi>(m_database.connectionName(), user);
    if (!m_record->startText().isEmpty())
        OutputLog::writeLog(m_record->startText());
    QObject::connect(m_record.get(), &BildirimKaydi::writeFailed,
                     [](const QString &text) { OutputLog::writeLog(QStringLiteral("UYARI : ") + text); });
}

void Session::end()
{
    m_record.reset();
    m_user.Close();
    m_settings.Close();
    const QString name = m_database.isValid() ? m_database.connectionName() : ConnectionName;
    m_database.close();
    m_database = QSqlDatabase();
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}
