#pragma once
// The per-user settings store that tells the program where its database is: six text values
// under QSettings("Vantrel", "KORVA") in the native format, i.e. the key
// HKEY_CURRENT_USER\Software\Vantrel\KORVA on Windows and the per-user configuration file
// elsewhere (on Linux $XDG_CONFIG_HOME/Vantrel/KORVA.conf, by default ~/.config/...).
// There are no defaults: a value never written reads as empty text.
//
// The store holds the SQL Server login and password in clear, so where it is a file, every
// save leaves that file readable by its owner only (0600) and any folder it creates for it
// 0700.
//
// Tests point the store at a folder of their own with SettingsStore::setLocation(folder)
// (QSettings::setPath for the user scope, any time before the next read or write); setting
// XDG_CONFIG_HOME before the application object exists works as well on Linux.
// tests/common/TestDatabase does the former for its temporary folder.

#include "Database.h"

#include <QList>
#include <QString>
#include <utility>

namespace SettingsStore {

// The value names, exactly as the program has always written them.
inline const QString KindValue = QStringLiteral("Veritanabanı Türü");
inline const QString ServerValue = QStringLiteral("Sunucu Adı");
inline const QString UserValue = QStringLiteral("Kullanıcı Adı");
inline const QString PasswordValue = QStringLiteral("Şifre");
inline const QString DataValue = QStringLiteral("Data");
// PostgreSQL's SSL choice: "prefer" (also when never written) or "require".
inline const QString SslValue = QStringLiteral("SSL");

// A missing value reads as empty text.
QString read(const QString &name);
// False when the store could not be written (or, where it is a file, not made private).
bool write(const QString &name, const QString &value);

inline QString kind()
{
    return read(KindValue);
}
inline QString server()
{
    return read(ServerValue);
}
inline QString user()
{
    return read(UserValue);
}
inline QString password()
{
    return read(PasswordValue);
}
inline QString data()
{
    return read(DataValue);
}

// All the values at once, as the sign-in applies them to the connection.
ConnectionSettings connectionSettings();

// What the connection dialog saves, as (value name, text) in the order of writing. The SQL
// Server kind writes "Sunucu Adı", "Kullanıcı Adı", "Şifre", "Data" and then the kind (the
// PostgreSQL kind its "SSL" before the kind); any
// other kind writes the kind and "Data" only, so the server login of an earlier save stays in
// the store.
QList<std::pair<QString, QString>> valuesToStore(const ConnectionSettings &settings);
bool writeConnectionSettings(const ConnectionSettings &settings);

// Where the store is, for messages: its file, or the registry key on Windows.
QString location();

// Redirects the user-scope store to folder (the file becomes folder/Vantrel/KORVA.conf where
// the native format is a file). For tests only; the program never calls it.
void setLocation(const QString &folder);

} // namespace SettingsStore
