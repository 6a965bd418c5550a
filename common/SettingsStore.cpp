#include "SettingsStore.h"

#include "CheckedSave.h"
#include "DatabaseKinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace SettingsStore {

namespace {

constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerOnlyFolder = OwnerOnlyFile | QFileDevice::ExeOwner;

// On Windows the store is a registry key under HKEY_CURRENT_USER, the user's own already;
// elsewhere it is a file, which the default file mode would let every local user read.
bool storeIsFile()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

// Creates the missing levels of folder, each readable by its owner only: the permissions are
// set right after each level is made, before anything is written into it.
void makePrivateFolder(const QString &folder)
{
    QStringList missing;
    for (QString level = QDir::cleanPath(folder); !QFileInfo::exists(level);) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).path();
        if (parent == level)
            break;
        level = parent;
    }
    for (const QString &level : missing)
        if (QDir().mkdir(level))
            QFile::setPermissions(level, OwnerOnlyFolder);
}

// Writes the values in the given order; the store's file, where it is one, ends up readable
// and writable by its owner only, whatever mode an earlier version left it with.
bool save(const QList<std::pair<QString, QString>> &values)
{
    QSettings store(QStringLiteral("Vantrel"), QStringLiteral("KORVA"));
    if (storeIsFile()) {
        makePrivateFolder(QFileInfo(store.fileName()).absolutePath());
        // The file is the owner's alone before the first byte goes in: a missing one is made
        // 0600 empty, an existing one narrowed, and the save's temporary file (renamed into
        // place) takes over the mode of the file it replaces.
        QFile file(store.fileName());
        if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnlyFile))
            return false;
        file.close();
        if (!QFile::setPermissions(store.fileName(), OwnerOnlyFile))
            return false;
    }
    for (const auto &[name, value] : values)
        store.setValue(name, value);
    store.sync();
    if (store.status() != QSettings::NoError)
        return false;
    if (!storeIsFile())
        return true;
    // The store renames its own temporary file into place; the saved bytes reach the disk here.
    QFile saved(store.fileName());
    if (saved.open(QIODevice::ReadOnly))
        CheckedSave::syncToDisk(saved);
    return QFile::setPermissions(store.fileName(), OwnerOnlyFile);
}

} // namespace

QString read(const QString &name)
{
    const QSettings settings(QStringLiteral("Vantrel"), QStringLiteral("KORVA"));
    return settings.value(name).toString();
}

bool write(const QString &name, const QString &value)
{
    return save({{name, value}});
}

ConnectionSettings connectionSettings()
{
    const QSettings settings(QStringLiteral("Vantrel"), QStringLiteral("KORVA"));
    auto text = [&settings](const QString &name) { return settings.value(name).toString(); };
    ConnectionSettings stored{text(KindValue), text(ServerValue), text(UserValue), text(PasswordValue),
                              text(DataValue)};
    if (const QString ssl = text(SslValue); !ssl.isEmpty())
        stored.ssl = ssl;
    return stored;
}

QList<std::pair<QString, QString>> valuesToStore(const ConnectionSettings &settings)
{
    // A server kind keeps its login; a file kind leaves the one of an earlier save in the store.
    const DatabaseKinds::Kind *kind = DatabaseKinds::byStoredName(settings.kind);
    if (kind && !kind->isFile) {
        QList<std::pair<QString, QString>> values{{ServerValue, settings.server},
                                                  {UserValue, settings.user},
                                                  {PasswordValue, settings.password},
                                                  {DataValue, settings.data}};
        if (kind->hasSsl)
            values.append({SslValue, settings.ssl});
        values.append({KindValue, settings.kind});
        return values;
    }
    return {{KindValue, settings.kind}, {DataValue, settings.data}};
}

bool writeConnectionSettings(const ConnectionSettings &settings)
{
    return save(valuesToStore(settings));
}

QString location()
{
    return QSettings(QStringLiteral("Vantrel"), QStringLiteral("KORVA")).fileName();
}

void setLocation(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace SettingsStore
