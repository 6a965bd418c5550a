/*
 * Decides which commands keep the record and opens the database that BildirimKaydi writes to.
 * start picks the database: a --db file, read with the kind DatabaseKinds gives for Check, or else
 * the stored connection settings. It opens that database and only then creates the writer.
 * onWriteFailed has an effect only once start has made a writer, so start must come first. The
 * destructor drops the writer before closing and removing ConnectionName.
 */
#include "CommandRecord.h"

#include "BildirimKaydi.h"
#include "Database.h"
#include "DatabaseKinds.h"
#include "SettingsStore.h"

#include <QFileInfo>
#include <QSqlDatabase>

namespace korvacli {

bool writesRecord(const QString &command)
{
    return command == QStringLiteral("yeniYukKaydiBildir") ||
           command == QStringLiteral("yukBildirimiIptalEt");
}

QString recordUser()
{
    QString user = qEnvironmentVariable("USER");
    // Tries USER, then USERNAME, then LOGNAME, keeping the first one that is set and not empty.
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user + QStringLiteral(" (korva-cli)");
}

CommandRecord::CommandRecord() = default;

CommandRecord::~CommandRecord()
{
    // The writer, built on ConnectionName, is destroyed before that connection is closed and
    // removed.
    m_writer.reset();
    if (m_opened) {
        QSqlDatabase::database(ConnectionName, false).close();
        QSqlDatabase::removeDatabase(ConnectionName);
    }
}

bool CommandRecord::start(const std::optional<QString> &file, QStringList *warnings, QString *error)
{
    ConnectionSettings settings;
    if (file) {
        if (!QFileInfo(*file).isFile()) {
            *error = QStringLiteral("--db: '%1' bulunamadı").arg(*file);
            return false;
        }
        settings = {DatabaseKinds::forTool(DatabaseKinds::Check).storedName, {}, {}, {}, *file};
    } else {
        settings = SettingsStore::connectionSettings();
        if (settings.kind.isEmpty())
            return true; // no database stored: korva-cli sends without a record, as it always has
    }
    QSqlDatabase db = Database::connection();
    // Set before opening, so that the destructor removes the connection even when the open fails.
    m_opened = true;
    QString openError;
    if (!Database::openDatabase(db, settings, &openError)) {
        const QString text =
            QStringLiteral("veritabanı açılamadı, bildirim kaydı tutulmuyor: %1").arg(openError);
        if (file) {
            *error = QStringLiteral("--db: ") + text;
            return false;
        }
        warnings->append(text);
        return true;
    }
    m_writer = std::make_unique<BildirimKaydi>(ConnectionName, recordUser());
    if (!m_writer->startText().isEmpty())
        warnings->append(m_writer->startText());
    return true;
}

void CommandRecord::onWriteFailed(std::function<void(const QString &)> warn)
{
    if (m_writer)
        QObject::connect(m_writer.get(), &BildirimKaydi::writeFailed, m_writer.get(), std::move(warn));
}

} // namespace korvacli
