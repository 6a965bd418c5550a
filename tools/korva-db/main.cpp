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
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace {

const QString AdminPasswordOption = QStringLiteral("--admin-password");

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
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == AdminPasswordOption) {
            if (i + 1 >= args.size()) {
                *malformed = true;
                return std::nullopt;
            }
            const QString value = args[i + 1];
            args.remove(i, 2);
            return value;
        }
        if (args[i].startsWith(AdminPasswordOption + QLatin1Char('='))) {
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
        const std::optional<QString> typed = readHiddenLine(QStringLiteral("Yönetici şifresi: "));
        if (!typed) {
            err << "korva-db: Yönetici şifresi gerekiyor. Komutu bir terminalde çalıştırın (şifre iki kez "
                   "sorulur) ya da "
                << AdminPasswordOption << " ŞİFRE verin.\n";
            return std::nullopt;
        }
        const std::optional<QString> again = readHiddenLine(QStringLiteral("Yönetici şifresi (tekrar): "));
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

int create(QStringList args, QTextStream &out, QTextStream &err)
{
    bool malformed = false;
    const std::optional<QString> given = takeAdminPasswordOption(args, &malformed);
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    if (malformed || args.size() != 1 || args.front().startsWith(QStringLiteral("--")) || (demo && given)) {
        err << usage();
        return 2;
    }
    const QString file = args.front();
    // Before the password is asked for, so that nobody types it twice for nothing.
    if (QFileInfo::exists(file)) {
        err << "korva-db: " << file << " zaten var; var olan bir dosyanın üzerine yazılmaz.\n";
        return 1;
    }
    if (const QString problem = KorvaDb::folderProblem(file); !problem.isEmpty()) {
        err << "korva-db: " << problem << "\n"
            << "korva-db: " << file << " oluşturulmadı.\n";
        return 1;
    }
    QList<KorvaDb::TableRows> rows;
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
    if (!KorvaDb::makeFolderFor(file, &error) || !KorvaDb::createDatabase(file, rows, &error)) {
        err << "korva-db: " << error << "\n";
        return 1;
    }
    if (demo)
        out << file << " (tanıtım verileriyle) oluşturuldu.\n";
    else
        out << file << " oluşturuldu. Programda bu şifreyle \"" << KorvaDb::AdminName
            << "\" olarak giriş yapın ve \"Bakanlık KORVA Bilgileri\" penceresine bakanlığın verdiği servis "
               "hesabını girin.\n";
    return 0;
}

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
    const QString kind = DatabaseKinds::forTool(DatabaseKinds::Check).storedName;
    if (!Database::openDatabase(db, {kind, {}, {}, {}, args.front()}, &error)) {
        err << "korva-db: " << error << "\n";
        return 1;
    }
    const QStringList findings = KorvaDb::checkFindings(db, args.front());
    // A record table that lacks only a column or an index is an upgrade's work too.
    const bool recordAdvice = KorvaDb::lacksRecordParts(db) &&
                              !findings.join(QLatin1Char('\n')).contains(QStringLiteral("korva-db upgrade"));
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
    if (!KorvaDb::upgradeDatabase(args.front(), &added, &error)) {
        err << "korva-db: " << error << "\n" << args.front() << " değiştirilmedi.\n";
        return 1;
    }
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
    const int months = monthsText.toInt(&whole);
    if (args.size() != 1 || args.front().startsWith(QStringLiteral("--")) || !whole || months < 1) {
        err << "korva-db: prune için gereken: DOSYA --xml-older-than AY (1 ya da daha büyük bir tam sayı)\n"
            << usage();
        return 2;
    }
    const QDateTime before = QDateTime::currentDateTime().addMonths(-months);
    qint64 emptied = 0;
    QString error;
    if (!KorvaDb::pruneExchanges(args.front(), before, &emptied, &error)) {
        err << "korva-db: " << error << "\n";
        return 1;
    }
    out << args.front() << ": " << before.toString(QStringLiteral("dd.MM.yyyy HH:mm")) << " öncesindeki "
        << emptied << " gönderimin istek ve yanıt metinleri silindi; kayıtlar duruyor.\n";
    return 0;
}

// What the connection dialog stores for a database file, for set-ups without the dialog.
int use(QStringList args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << usage();
        return 2;
    }
    const QFileInfo file(args.front());
    if (!file.isFile()) {
        err << "korva-db: " << args.front() << " bulunamadı.\n";
        return 1;
    }
    if (const QString reason = KorvaDb::notAKorvaDatabase(file.absoluteFilePath()); !reason.isEmpty()) {
        err << "korva-db: " << args.front() << " ayarlanmadı. " << reason << "\n";
        return 1;
    }
    const QString kind = DatabaseKinds::forTool(DatabaseKinds::Use).storedName;
    if (!SettingsStore::writeConnectionSettings({kind, {}, {}, {}, file.absoluteFilePath()})) {
        err << "korva-db: Ayarlar kaydedilemedi: " << SettingsStore::location() << "\n";
        return 1;
    }
    out << file.absoluteFilePath() << " programın veritabanı olarak ayarlandı.\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);

    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        (args.isEmpty() ? err : out) << usage();
        return args.isEmpty() ? 2 : 0;
    }
    using Command = int (*)(QStringList, QTextStream &, QTextStream &);
    const QList<std::pair<QString, Command>> commands = {
        {QStringLiteral("create"), create},   {QStringLiteral("sqlserver-script"), sqlServerScript},
        {QStringLiteral("check"), check},     {QStringLiteral("use"), use},
        {QStringLiteral("upgrade"), upgrade}, {QStringLiteral("prune"), prune},
    };
    const QString name = args.takeFirst();
    for (const auto &[command, run] : commands)
        if (command == name)
            return run(args, out, err);
    err << usage();
    return 2;
}
