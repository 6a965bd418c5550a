#pragma once
// The kinds of database the program opens, one row each in DatabaseKinds.cpp. A row tells
// everything that differs between kinds: its name in the settings store, its Qt driver, how
// the connection is set up from the stored settings, how its errors are told, and what korva-db
// can do with it. Code that must tell kinds apart asks the row, never compares the stored name.
//
// Two rows share the stored name "Access Veritabanı": a database file is a SQLite file (our
// embedded default) or a Jet/ACE file, and which one it is shows in its first bytes.

#include <QList>
#include <QString>

class QSqlDatabase;
class QSqlError;
struct ConnectionSettings;

namespace DatabaseKinds {

// What korva-db can do with a kind, as flags.
enum Tool : unsigned {
    NoTool = 0,
    Create = 1, // korva-db create
    Use = 2,    // korva-db use: store the file as the program's database
    Check = 4,  // korva-db check
};

struct Kind {
    // Our own name for the kind, for messages and tests.
    QString id;
    // The name in the settings store ("Veritanabanı Türü") and in the connection dialog.
    QString storedName;
    // The Qt SQL driver that opens it.
    QString driver;
    // True: "Data" names a file, recognised by fileSignature; false: a server with a login.
    bool isFile = false;
    // For a file kind: whether head (the file's first 32 bytes) is one of this kind's files.
    bool (*fileSignature)(const QByteArray &head) = nullptr;
    // Gives db this kind's driver and connection string from the stored settings; false with a
    // Turkish text in *errorText when the kind cannot be opened here.
    bool (*prepare)(QSqlDatabase &db, const ConnectionSettings &settings, QString *errorText) = nullptr;
    // The text a failing open or statement of this kind reports.
    QString (*failureText)(const QSqlError &error) = nullptr;
    // True when the driver opens lazily, so that a damaged database shows itself only on the
    // first read: the open reads once to find out.
    bool probeOnOpen = false;
    // What korva-db can do with it (Tool flags).
    unsigned tools = NoTool;
    // True: the connection's SSL choice ("SSL" in the settings store) belongs to this kind,
    // and the connection dialog offers it.
    bool hasSsl = false;

    bool can(Tool tool) const { return (tools & tool) != 0; }
};

// Every kind, in the connection dialog's order of stored names.
const QList<Kind> &all();

// The stored names, each once, in the connection dialog's order.
QStringList storedNames();

// The first kind stored under name; nullptr for a name no row has (at start that is the
// design-time setting, whose open fails).
const Kind *byStoredName(const QString &name);

// The kind settings open: for a stored name shared by file kinds, the one the file's first bytes
// show. nullptr for a name no row has (*errorText left empty), or for a file that is missing,
// unreadable or of no kind here (*errorText says which, in Turkish).
const Kind *forSettings(const ConnectionSettings &settings, QString *errorText);

// The first kind korva-db can do tool with.
const Kind &forTool(Tool tool);

} // namespace DatabaseKinds
