// korva-db: makes and checks the program's database. The program itself never creates one.

#include "AdminPassword.h"
#include "Database.h"
#include "DatabaseKinds.h"
#include "DemoData.h"
#include "HiddenInput.h"
#include "KorvaDb.h"
#include "OfficeData.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace {

// Spelled once so that both accepted forms and the error hint use the same text.
const QString AdminPasswordOption = QStringLiteral("--admin-password");

// The placeholders %1 to %6 are filled by one arg() call at the end, in that order, so the printed
// demonstration credentials and administrator name always match the KorvaDb constants.
QString usage()
{
    return QStringLiteral(
               "Kullanım:\n"
               "  korva-db create DOSYA [--admin-password ŞİFRE]\n"
               "        bir büronun başlayacağı SQLite veritabanını oluşturur: altı ana tablo ile\n"
               "        bildirim kaydının iki tablosu, bütün\n"
               "        ülkeler, ulusal adres kaydının bütün ilçeleri, AYARLAR satırı (gerçek servis\n"
               "        adresi; firma ve servis hesabı boş) ve Admin yetkili \"%6\";\n"
               "        şifre verilmezse terminalde iki kez sorulur; en az 8 karakter olmalı;\n"
               "        eksik üst klasörler oluşturulur, dosyayı yalnızca sahibi okur (0600)\n"
               "  korva-db create postgresql://KULLANICI@SUNUCU:PORT/VERİTABANI [--admin-password ŞİFRE]\n"
               "        aynı veritabanını PostgreSQL sunucusunda oluşturur (veritabanı yoksa ve "
               "kullanıcının\n"
               "        yetkisi varsa onu da); PostgreSQL şifresi PGPASSWORD'dan alınır ya da sorulur\n"
               "  korva-db create DOSYA --demo\n"
               "        tanıtım veritabanını oluşturur (aşağıya bakın)\n"
               "  korva-db sqlserver-script [--admin-password ŞİFRE]\n"
               "        aynı tabloları ve satırları SQL Server için T-SQL olarak yazar\n"
               "  korva-db check DOSYA\n"
               "        dosyanın sağlamlığını (PRAGMA integrity_check), programın istediği tablo ve\n"
               "        sütunları, Admin yetkili bir kullanıcıyı, ayar satırını, ülkeleri ve ilçeleri\n"
               "        denetler; her sorunu bildirir ve sıfırdan farklı bir kodla biter\n"
               "  korva-db upgrade DOSYA\n"
               "        var olan bir veritabanına eksik bildirim kaydı tablolarını, sütunlarını ve\n"
               "        dizinlerini ekler; hiçbir satıra dokunmaz (yeni sürüm kurulunca çalıştırın)\n"
               "  korva-db prune DOSYA --xml-older-than AY\n"
               "        AY aydan eski gönderimlerin istek ve yanıt metinlerini (ISTEK_XML, YANIT_XML)\n"
               "        siler; kayıt satırları durur\n"
               "  korva-db use DOSYA\n"
               "        bu kullanıcı için programın DOSYA veritabanını açmasını ayarlar\n"
               "        (Access Veritabanı türü); KORVA veritabanı olmayan bir dosyayı reddeder\n"
               "  korva-db copy KAYNAK HEDEF\n"
               "        bütün tabloları ve satırları bir SQLite dosyasından PostgreSQL'e (ya da tersine)\n"
               "        tek işlemde kopyalar; veri tutan bir hedef reddedilir\n"
               "  (check ve use da postgresql:// adresi alır)\n"
               "  korva-db --help\n"
               "        bu metni gösterir\n"
               "\n"
               "Var olan bir dosyanın üzerine hiçbir zaman yazılmaz.\n"
               "\n"
               "--demo şu tanıtım verilerini ekler:\n"
               "  kullanıcılar: şifre \"%1\" (Admin yetkisi), şifre \"%2\" (Kullanıcı)\n"
               "  AYARLAR: yerel deneme servisi %3\n"
               "           servis kullanıcısı \"%4\", şifresi \"%5\"\n"
               "  örnek firmalar ve araçlar, bütün ülkeler, bütün il ve ilçeler\n")
        .arg(KorvaDb::DemoAdminPassword, KorvaDb::DemoUserPassword, KorvaDb::DemoServiceLink,
             KorvaDb::DemoServiceUser, KorvaDb::DemoServicePassword, KorvaDb::AdminName);
}

// Takes "--admin-password VALUE" or "--admin-password=VALUE" out of args. An option without a
// value leaves *malformed set.
std::optional<QString> takeAdminPasswordOption(QStringList &args, bool *malformed)
{
    // Only the first occurrence is taken out; a second one stays in args, so each command's
    // argument-count check then rejects the line with usage.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == AdminPasswordOption) {
            // "--admin-password" as the last argument has no value to take; it is reported as
            // malformed rather than absent, so the command prints usage instead of prompting.
            if (i + 1 >= args.size()) {
                *malformed = true;
                return std::nullopt;
            }
            const QString value = args[i + 1];
            // Removes the option and its value together, e.g. ["db.sqlite", "--admin-password",
            // "x"] leaves ["db.sqlite"].
            args.remove(i, 2);
            return value;
        }
        if (args[i].startsWith(AdminPasswordOption + QLatin1Char('='))) {
            // "--admin-password=" yields an empty string, not a malformed option; the password
            // rule in adminPassword then decides on it.
            const QString value = args[i].mid(AdminPasswordOption.size() + 1);
            args.remove(i);
            return value;
        }
    }
    return std::nullopt;
}

// The first administrator's password: the option's value, or typed twice on the terminal.
// nullopt after telling why there is none.
std::optional<QString> adminPassword(const std::optional<QString> &given, QTextStream &err)
{
    QString password;
    if (given) {
        password = *given;
    } else {
        // With no value given, the password is read without echo; nullopt here means no line could
        // be read, and the message points to a terminal or the option.
        const std::optional<QString> typed = readHiddenLine(QStringLiteral("Yönetici şifresi: "));
        if (!typed) {
            err << "korva-db: Yönetici şifresi gerekiyor. Komutu bir terminalde çalıştırın (şifre iki kez "
                   "sorulur) ya da "
                << AdminPasswordOption << " ŞİFRE verin.\n";
            return std::nullopt;
        }
        const std::optional<QString> again = readHiddenLine(QStringLiteral("Yönetici şifresi (tekrar): "));
        // A second read that fails counts as a mismatch, so both cases end with the same message.
        if (!again || *again != *typed) {
            err << "korva-db: İki şifre aynı değil.\n";
            return std::nullopt;
        }
        password = *typed;
    }
    // The same rule as the users window's for an Admin row: this password guards the service account.
    if (const QString problem = KorvaDb::adminPasswordProblem(password); !problem.isEmpty()) {
        err << "korva-db: " << problem << "\n";
        return std::nullopt;
    }
    return password;
}

// A PostgreSQL target is named as an address: postgresql://user@host:port/database
// (?sslmode=require optional). Its login password never comes from the command line.
bool isPostgresUrl(const QString &target)
{
    // Both scheme spellings select PostgreSQL; anything else is treated as a SQLite file path.
    return target.startsWith(QLatin1String("postgresql://")) ||
           target.startsWith(QLatin1String("postgres://"));
}

// The connection settings a postgresql:// address names, with the login password from
// PGPASSWORD or typed on the terminal; nullopt after telling why there are none.
std::optional<ConnectionSettings> postgresSettings(const QString &target, QTextStream &err)
{
    // StrictMode makes a malformed address invalid instead of repairing it, so the isValid test
    // below can reject it.
    const QUrl url(target, QUrl::StrictMode);
    // The path's leading slash is dropped: "/korva" gives "korva", while "/a/b" keeps a slash and
    // is refused below.
    const QString database = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || url.userName().isEmpty() || database.isEmpty() ||
        database.contains(QLatin1Char('/'))) {
        err << "korva-db: PostgreSQL adresi postgresql://KULLANICI@SUNUCU:PORT/VERİTABANI biçiminde olmalı: "
            << target << "\n";
        return std::nullopt;
    }
    // A password written into the address is refused outright, not ignored.
    if (!url.password().isEmpty()) {
        err << "korva-db: Şifre adreste verilmez (komut satırı başkalarınca görülebilir); PGPASSWORD ortam "
               "değişkeniyle verin ya da sorulduğunda yazın.\n";
        return std::nullopt;
    }
    const QUrlQuery query(url);
    // Without sslmode in the query the connection uses "prefer"; a given value is passed on as
    // written.
    const QString ssl = query.hasQueryItem(QStringLiteral("sslmode"))
                            ? query.queryItemValue(QStringLiteral("sslmode"))
                            : QStringLiteral("prefer");
    QString password = qEnvironmentVariable("PGPASSWORD");
    // Only an unset PGPASSWORD leads to the prompt; one set to an empty string is used as the
    // password without asking.
    if (!qEnvironmentVariableIsSet("PGPASSWORD")) {
        const std::optional<QString> typed =
            readHiddenLine(QStringLiteral("PostgreSQL şifresi (%1): ").arg(url.userName()));
        if (!typed) {
            err << "korva-db: PostgreSQL şifresi gerekiyor: PGPASSWORD ortam değişkeniyle verin ya da komutu "
                   "bir "
                   "terminalde çalıştırın.\n";
            return std::nullopt;
        }
        password = *typed;
    }
    // An IPv6 host must be bracketed before the port is appended: host "::1" without a port gives
    // "[::1]:5432", while "db.local" gives "db.local:5432".
    const QString host =
        url.host().contains(QLatin1Char(':')) ? QLatin1Char('[') + url.host() + QLatin1Char(']') : url.host();
    ConnectionSettings settings{PostgresKind, host + QLatin1Char(':') + QString::number(url.port(5432)),
                                url.userName(), password, database};
    settings.ssl = ssl;
    return settings;
}

// A connection of korva-db's own under name, opened through the program's opening code.
class ToolConnection {
public:
    explicit ToolConnection(const QString &name) : m_name(name)
    {
        // Each ToolConnection registers under its own name, so source, target and maintenance
        // connections can exist at once without replacing Qt's default connection.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    }
    // Qt's removeDatabase expects no QSqlDatabase handle to the connection to remain, so the
    // member is closed and reset to an empty handle before the name is removed.
    ~ToolConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    ToolConnection(const ToolConnection &) = delete;
    ToolConnection &operator=(const ToolConnection &) = delete;

    bool open(const ConnectionSettings &settings, QString *error)
    {
        // Opens through the program's Database::openDatabase; on failure its message lands in
        // *error, which openOrCreatePostgres then inspects.
        return Database::openDatabase(m_db, settings, error);
    }
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Opens the PostgreSQL database; a missing one is created when the login may create databases.
bool openOrCreatePostgres(ToolConnection &connection, const ConnectionSettings &settings, QTextStream &out,
                          QString *error)
{
    if (connection.open(settings, error))
        return true;
    // Only an error whose text mentions both "database" and "does not exist" is treated as a
    // missing database; a wrong password or an unreachable server returns false with the first
    // error kept.
    if (!error->contains(QLatin1String("does not exist")) || !error->contains(QLatin1String("database")))
        return false;
    {
        // The maintenance connection lives in this block, so it is closed and removed before the
        // target is opened again below.
        ToolConnection maintenance(QStringLiteral("korva-db-postgres"));
        ConnectionSettings server = settings;
        // Connects with the same login to the server's "postgres" database, since CREATE DATABASE
        // must be sent over a connection to some existing database.
        server.data = QStringLiteral("postgres");
        if (!maintenance.open(server, error))
            return false;
        QSqlQuery create(maintenance.db());
        // The name goes through Database::identifier before it is joined into the statement.
        if (!create.exec(QStringLiteral("CREATE DATABASE ") + Database::identifier(settings.data))) {
            *error = QStringLiteral("%1 veritabanı yok ve bu kullanıcı oluşturamıyor; veritabanını sunucunun "
                                    "yöneticisine oluşturtun. (%2)")
                         .arg(settings.data, create.lastError().text().trimmed());
            return false;
        }
    }
    out << settings.data << " veritabanı sunucuda oluşturuldu.\n";
    // The second open's result is returned as is; its error replaces the earlier one.
    return connection.open(settings, error);
}

// Returns the command's exit status: 1 after any failure, with problems in the address already
// written by postgresSettings.
int createOnPostgres(const QString &target, const QList<KorvaDb::TableRows> &rows, QTextStream &out,
                     QTextStream &err)
{
    const std::optional<ConnectionSettings> settings = postgresSettings(target, err);
    if (!settings)
        return 1;
    ToolConnection connection(QStringLiteral("korva-db-target"));
    QString error;
    // Creation runs only when the open, or create-then-open, succeeded; both steps report through
    // the same error text.
    if (!openOrCreatePostgres(connection, *settings, out, &error) ||
        !KorvaDb::createOnPostgres(connection.db(), rows, &error)) {
        err << "korva-db: " << error << "\n";
        return 1;
    }
    return 0;
}

int create(QStringList args, QTextStream &out, QTextStream &err)
{
    bool malformed = false;
    const std::optional<QString> given = takeAdminPasswordOption(args, &malformed);
    // removeAll counts every "--demo", so repeating it changes nothing.
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    // Rejects a password option without a value, anything but exactly one target, a target that
    // looks like an option, and --demo combined with an explicit administrator password; each
    // exits 2 with usage.
    if (malformed || args.size() != 1 || args.front().startsWith(QStringLiteral("--")) || (demo && given)) {
        err << usage();
        return 2;
    }
    const QString file = args.front();
    const bool postgres = isPostgresUrl(file);
    // Before the password is asked for, so that nobody types it twice for nothing.
    if (!postgres && QFileInfo::exists(file)) {
        err << "korva-db: " << file << " zaten var; var olan bir dosyanın üzerine yazılmaz.\n";
        return 1;
    }
    // Also runs before the password prompt, for the same reason as the existence test.
    if (const QString problem = KorvaDb::folderProblem(file); !problem.isEmpty()) {
        err << "korva-db: " << problem << "\n"
            << "korva-db: " << file << " oluşturulmadı.\n";
        return 1;
    }
    QList<KorvaDb::TableRows> rows;
    // --demo never prompts for a password.
    if (demo) {
        rows = KorvaDb::demoRows();
    } else {
        const std::optional<QString> password = adminPassword(given, err);
        if (!password) {
            err << "korva-db: " << file << " oluşturulmadı.\n";
            return 1;
        }
        rows = KorvaDb::officeRows(*password);
    }
    QString error;
    // The PostgreSQL path returns its own exit status and has already printed any error; a file
    // goes through folder making and then creation, stopping at the first failure.
    if (postgres) {
        if (const int failed = createOnPostgres(file, rows, out, err); failed != 0)
            return failed;
    } else if (!KorvaDb::makeFolderFor(file, &error) || !KorvaDb::createDatabase(file, rows, &error)) {
        err << "korva-db: " << error << "\n";
        return 1;
    }
    // Only a non-demo database points the user at the administrator sign-in and at the window for
    // the service account.
    if (demo)
        out << file << " (tanıtım verileriyle) oluşturuldu.\n";
    else
        out << file << " oluşturuldu. Programda bu şifreyle \"" << KorvaDb::AdminName
            << "\" olarak giriş yapın ve \"Bakanlık KORVA Bilgileri\" penceresine bakanlığın verdiği servis "
               "hesabını girin.\n";
    return 0;
}

// Takes no file argument and writes the script to standard output; any leftover argument is a
// usage error.
int sqlServerScript(QStringList args, QTextStream &out, QTextStream &err)
{
    bool malformed = false;
    const std::optional<QString> given = takeAdminPasswordOption(args, &malformed);
    if (malformed || !args.isEmpty()) {
        err << usage();
        return 2;
    }
    const std::optional<QString> password = adminPassword(given, err);
    if (!password)
        return 1;
    // The same office rows as create, so the SQL Server script and a new SQLite file start with
    // the same data.
    out << KorvaDb::sqlServerScript(KorvaDb::officeRows(*password));
    return 0;
}

// The record's tables are added to an existing database by upgrade, never by hand.
void printUpgradeAdvice(const QString &file, QTextStream &out)
{
    out << "Bildirim kaydı tablolarını eklemek için: korva-db upgrade " << file << "\n";
}

int check(QStringList args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << usage();
        return 2;
    }
    // The program's own opening code: it never creates a missing file, and refuses what it
    // could not open either.
    QSqlDatabase db = Database::connection();
    QString error;
    ConnectionSettings settings{
        DatabaseKinds::forTool(DatabaseKinds::Check).storedName, {}, {}, {}, args.front()};
    if (isPostgresUrl(args.front())) {
        const std::optional<ConnectionSettings> server = postgresSettings(args.front(), err);
        if (!server)
            return 1;
        settings = *server;
    }
    // A file or server that cannot be opened stops here with exit 1, before any finding is
    // gathered.
    if (!Database::openDatabase(db, settings, &error)) {
        err << "korva-db: " << error << "\n";
        return 1;
    }
    const QStringList findings = KorvaDb::checkFindings(db, args.front());
    // A record table that lacks only a column or an index is an upgrade's work too.
    const bool recordAdvice = KorvaDb::lacksRecordParts(db) &&
                              !findings.join(QLatin1Char('\n')).contains(QStringLiteral("korva-db upgrade"));
    // Both inspections above run before the close because they read through the open connection.
    db.close();
    if (findings.isEmpty()) {
        out << args.front()
            << ": programın kullandığı bütün tablolar ve sütunlar var; dosya sağlam; "
               "Admin yetkili kullanıcı, ayar satırı, ülkeler ve ilçeler yerinde.\n";
        return 0;
    }
    out << args.front() << ": şu sorunlar bulundu:\n";
    for (const QString &line : findings)
        out << "  " << line << "\n";
    // The upgrade hint is printed only alongside other findings, and only when none of them
    // already names korva-db upgrade, so it appears at most once.
    if (recordAdvice)
        printUpgradeAdvice(args.front(), out);
    return 1;
}

int upgrade(QStringList args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1 || args.front().startsWith(QStringLiteral("--"))) {
        err << usage();
        return 2;
    }
    QStringList added;
    QString error;
    // Only a file path is handed on; the printed "not changed" line relies on upgradeDatabase
    // keeping nothing on failure.
    if (!KorvaDb::upgradeDatabase(args.front(), &added, &error)) {
        err << "korva-db: " << error << "\n" << args.front() << " değiştirilmedi.\n";
        return 1;
    }
    // An empty list means the file already had every record part, which still exits 0.
    if (added.isEmpty()) {
        out << args.front() << ": eklenecek bir şey yok; bildirim kaydı tabloları zaten var.\n";
        return 0;
    }
    out << args.front() << " güncellendi; eklenenler:\n";
    for (const QString &part : added)
        out << "  " << part << "\n";
    return 0;
}

int prune(QStringList args, QTextStream &out, QTextStream &err)
{
    const QString option = QStringLiteral("--xml-older-than");
    QString monthsText;
    // Accepts "--xml-older-than N" or "--xml-older-than=N"; the option with no following value
    // stays in args, so the checks below fail and usage is shown.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == option && i + 1 < args.size()) {
            monthsText = args[i + 1];
            args.remove(i, 2);
            break;
        }
        if (args[i].startsWith(option + QLatin1Char('='))) {
            monthsText = args[i].mid(option.size() + 1);
            args.remove(i);
            break;
        }
    }
    bool whole = false;
    // whole is false for text such as "6m" or an empty string, and values below 1 are refused, so
    // the cut-off is never later than one month ago.
    const int months = monthsText.toInt(&whole);
    if (args.size() != 1 || args.front().startsWith(QStringLiteral("--")) || !whole || months < 1) {
        err << "korva-db: prune için gereken: DOSYA --xml-older-than AY (1 ya da daha büyük bir tam sayı)\n"
            << usage();
        return 2;
    }
    // Local time, matching pruneExchanges; an argument of 6 puts the cut-off six calendar months
    // before now, at the same time of day.
    const QDateTime before = QDateTime::currentDateTime().addMonths(-months);
    qint64 emptied = 0;
    QString error;
    // Only file paths reach pruneExchanges here; the cut-off is printed in the dd.MM.yyyy HH:mm
    // form.
    if (!KorvaDb::pruneExchanges(args.front(), before, &emptied, &error)) {
        err << "korva-db: " << error << "\n";
        return 1;
    }
    out << args.front() << ": " << before.toString(QStringLiteral("dd.MM.yyyy HH:mm")) << " öncesindeki "
        << emptied << " gönderimin istek ve yanıt metinleri silindi; kayıtlar duruyor.\n";
    return 0;
}

// What the connection dialog stores for a PostgreSQL database: kind, server, database, login
// and SSL, once the database opened with them and holds the program's tables.
int usePostgres(const QString &target, QTextStream &out, QTextStream &err)
{
    // The settings are stored only after the database opened with them and missingParts found
    // nothing lacking.
    const std::optional<ConnectionSettings> settings = postgresSettings(target, err);
    if (!settings)
        return 1;
    QStringList missing;
    {
        ToolConnection connection(QStringLiteral("korva-db-use"));
        QString error;
        if (!connection.open(*settings, &error)) {
            err << "korva-db: " << error << "\n";
            return 1;
        }
        missing = KorvaDb::missingParts(connection.db());
    }
    if (!missing.isEmpty()) {
        err << "korva-db: " << target << " bir KORVA veritabanı değil:\n";
        for (const QString &line : missing)
            err << "  " << line << "\n";
        return 1;
    }
    // The stored settings are the ones that just opened the database, including the sslmode taken
    // from the address.
    if (!SettingsStore::writeConnectionSettings(*settings)) {
        err << "korva-db: Ayarlar kaydedilemedi: " << SettingsStore::location() << "\n";
        return 1;
    }
    out << target << " programın veritabanı olarak ayarlandı.\n";
    return 0;
}

// korva-db copy SOURCE TARGET: an office moves from its SQLite file to PostgreSQL, or back.
int copy(QStringList args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 2) {
        err << usage();
        return 2;
    }
    const QString fileKind = DatabaseKinds::forTool(DatabaseKinds::Use).storedName;
    // A file path becomes settings of the Use kind with the path as data; an address goes through
    // postgresSettings and may prompt for its password, the source's before the target's.
    auto settingsOf = [&](const QString &place) -> std::optional<ConnectionSettings> {
        if (isPostgresUrl(place))
            return postgresSettings(place, err);
        return ConnectionSettings{fileKind, {}, {}, {}, place};
    };
    const std::optional<ConnectionSettings> source = settingsOf(args[0]);
    if (!source)
        return 1;
    const std::optional<ConnectionSettings> target = settingsOf(args[1]);
    if (!target)
        return 1;
    ToolConnection from(QStringLiteral("korva-db-source"));
    ToolConnection to(QStringLiteral("korva-db-target"));
    QString error;
    // The source is opened before the target file is made, so a source that fails to open leaves
    // no new file.
    if (!from.open(*source, &error)) {
        err << "korva-db: " << args[0] << ": " << error << "\n";
        return 1;
    }
    // Decided before creation: only a target file made by this run counts as new and is deleted on
    // failure; an existing file or a PostgreSQL target is left to copyDatabase's own rollback.
    const bool newFile = !isPostgresUrl(args[1]) && !QFileInfo::exists(args[1]);
    if (newFile) {
        // A new SQLite file starts with the schema alone; the rows come in the copy's transaction.
        if (!KorvaDb::createDatabase(args[1], {}, &error)) {
            err << "korva-db: " << error << "\n";
            return 1;
        }
    }
    QList<KorvaDb::CopiedTable> copied;
    // A PostgreSQL target may first be created on the server, while a file target is opened as it
    // is; the copy runs only after the open succeeded.
    const bool ok = (isPostgresUrl(args[1]) ? openOrCreatePostgres(to, *target, out, &error)
                                            : to.open(*target, &error)) &&
                    KorvaDb::copyDatabase(from.db(), to.db(), &copied, &error);
    if (!ok) {
        err << "korva-db: " << error << "\n";
        // Closed before the removal so the file is not held open while it is deleted.
        to.db().close();
        if (newFile)
            QFile::remove(args[1]); // no empty database is left behind
        return 1;
    }
    for (const KorvaDb::CopiedTable &table : copied)
        out << table.table << ": " << table.source << " satır kopyalandı, hedefte " << table.target
            << " satır.\n";
    out << args[0] << " -> " << args[1] << ": bütün tablolar kopyalandı.\n";
    return 0;
}

// What the connection dialog stores for a database file, for set-ups without the dialog.
int use(QStringList args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << usage();
        return 2;
    }
    if (isPostgresUrl(args.front()))
        return usePostgres(args.front(), out, err);
    // isFile is false for a missing path and for a folder, and both are reported as not found.
    const QFileInfo file(args.front());
    if (!file.isFile()) {
        err << "korva-db: " << args.front() << " bulunamadı.\n";
        return 1;
    }
    // The absolute path is checked and stored, so the setting does not depend on the folder
    // korva-db was run from.
    if (const QString reason = KorvaDb::notAKorvaDatabase(file.absoluteFilePath()); !reason.isEmpty()) {
        err << "korva-db: " << args.front() << " ayarlanmadı. " << reason << "\n";
        return 1;
    }
    const QString kind = DatabaseKinds::forTool(DatabaseKinds::Use).storedName;
    // Server, login and password stay empty; the path is the data field.
    if (!SettingsStore::writeConnectionSettings({kind, {}, {}, {}, file.absoluteFilePath()})) {
        err << "korva-db: Ayarlar kaydedilemedi: " << SettingsStore::location() << "\n";
        return 1;
    }
    out << file.absoluteFilePath() << " programın veritabanı olarak ayarlandı.\n";
    return 0;
}

} // namespace

// Exits 0 on success, 1 when a command fails and 2 on a usage error.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);

    // --help or -h anywhere on the line wins over any command and prints usage to standard output
    // with 0; no arguments at all prints it to standard error with 2.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        (args.isEmpty() ? err : out) << usage();
        return args.isEmpty() ? 2 : 0;
    }
    using Command = int (*)(QStringList, QTextStream &, QTextStream &);
    // A command name must match exactly; it is taken off args before the command sees the rest.
    const QList<std::pair<QString, Command>> commands = {
        {QStringLiteral("create"), create},   {QStringLiteral("sqlserver-script"), sqlServerScript},
        {QStringLiteral("check"), check},     {QStringLiteral("use"), use},
        {QStringLiteral("upgrade"), upgrade}, {QStringLiteral("prune"), prune},
        {QStringLiteral("copy"), copy},
    };
    const QString name = args.takeFirst();
    for (const auto &[command, run] : commands)
        if (command == name)
            return run(args, out, err);
    // An unknown command name falls through to usage with exit 2.
    err << usage();
    return 2;
}
