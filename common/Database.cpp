#include "Database.h"

#include "DatabaseKinds.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>

#include <algorithm>

namespace {

const QString OdbcDriver = QStringLiteral("QODBC");

// Opening a server's database can take seconds: the program shows the wait cursor meanwhile.
// Tools without windows have no cursor to show.
class WaitCursor {
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

// The failures an operator meets with a database file, each in a Turkish sentence of ours; the
// driver's own text follows it, for whoever must mend the file. SQLite reports its primary
// result code (QSqlError::nativeErrorCode) and a fixed English text; other drivers are matched
// by their text.
struct KnownFailure {
    int sqliteCode; // 0: matched by text only
    QList<QLatin1StringView> texts;
    const char *sentence; // UTF-8
};

const KnownFailure KnownFailures[] = {
    {8, // SQLITE_READONLY
     {QLatin1StringView("readonly database")},
     "Veritabanı dosyası salt okunur: değişiklik kaydedilemedi. Dosyanın yazma iznini denetleyin."},
    {5, // SQLITE_BUSY
     {QLatin1StringView("database is locked"), QLatin1StringView("Lock request time out period exceeded")},
     "Veritabanı başka bir bağlantı tarafından kilitli. Biraz sonra yeniden deneyin."},
    {6, // SQLITE_LOCKED
     {QLatin1StringView("database table is locked")},
     "Veritabanı başka bir bağlantı tarafından kilitli. Biraz sonra yeniden deneyin."},
    {26, // SQLITE_NOTADB
     {QLatin1StringView("not a database")},
     "Dosya bir veritabanı değil. Ayarlarda doğru veritabanı dosyasını seçin."},
    {11, // SQLITE_CORRUPT
     {QLatin1StringView("disk image is malformed")},
     "Veritabanı dosyası bozuk. Dosyayı bir yedeğinden geri yükleyin."},
    {14, // SQLITE_CANTOPEN
     {QLatin1StringView("unable to open database file")},
     "Veritabanı dosyası açılamadı: dosya ya da klasörü yok veya erişilemiyor."},
};

// SQLite's codes are small decimal numbers (an extended code carries the primary one in its
// low byte); ODBC reports five-character SQLSTATEs, which never read as one.
int sqliteCodeOf(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    bool ok = false;
    const int number = code.size() < 5 ? code.toInt(&ok) : 0;
    return ok ? number & 0xff : 0;
}

QString knownFailure(const QSqlError &error)
{
    const int code = sqliteCodeOf(error);
    const QString text = error.text();
    for (const KnownFailure &failure : KnownFailures) {
        const bool byCode = failure.sqliteCode != 0 && failure.sqliteCode == code;
        const bool byText =
            std::any_of(failure.texts.begin(), failure.texts.end(),
                        [&](QLatin1StringView part) { return text.contains(part, Qt::CaseInsensitive); });
        if (byCode || byText)
            return QString::fromUtf8(failure.sentence);
    }
    return QString();
}

// The failures an office meets with a PostgreSQL server. A statement's failure carries the
// server's SQLSTATE (QSqlError::nativeErrorCode); a failed login carries only libpq's text.
struct PostgresFailure {
    QLatin1StringView sqlState; // empty: matched by text only
    QList<QLatin1StringView> texts;
    const char *sentence; // UTF-8
};

const PostgresFailure PostgresFailures[] = {
    {QLatin1StringView("28P01"),
     {QLatin1StringView("password authentication failed"), QLatin1StringView("authentication failed"),
      QLatin1StringView("no password supplied")},
     "PostgreSQL sunucusu kullanıcı adını ya da şifreyi kabul etmedi. Ayarlardaki kullanıcı adını ve "
     "şifreyi denetleyin."},
    {QLatin1StringView("3D000"),
     {QLatin1StringView("database \""), QLatin1StringView("does not exist")},
     "PostgreSQL sunucusunda bu adda bir veritabanı yok. Ayarlardaki veritabanı adını denetleyin."},
    {QLatin1StringView("42501"),
     {QLatin1StringView("permission denied")},
     "Bu kullanıcının veritabanındaki tabloya erişim yetkisi yok. Veritabanı yöneticisine başvurun."},
    {QLatin1StringView("28000"),
     {QLatin1StringView("no pg_hba.conf entry"), QLatin1StringView("role \"")},
     "PostgreSQL sunucusu bu kullanıcının bu bilgisayardan bağlanmasına izin vermiyor."},
    {QLatin1StringView("08001"),
     {QLatin1StringView("server does not support SSL")},
     "PostgreSQL sunucusu SSL bağlantısı sunmuyor. Ayarlardaki SSL seçimini denetleyin."},
    {QLatin1StringView("08006"),
     {QLatin1StringView("Connection refused"), QLatin1StringView("could not connect"),
      QLatin1StringView("could not translate host name"), QLatin1StringView("timeout expired"),
      QLatin1StringView("server closed the connection"), QLatin1StringView("No route to host"),
      QLatin1StringView("Network is unreachable")},
     "PostgreSQL sunucusuna ulaşılamadı. Sunucu adını ve portunu denetleyin, sunucunun çalıştığından "
     "emin olun."},
    {QLatin1StringView("40001"),
     {},
     "Kayıt başka bir bilgisayarın işlemiyle çakıştı ve kaydedilmedi. Yeniden deneyin."},
    {QLatin1StringView("40P01"),
     {},
     "Kayıt başka bir bilgisayarın işlemiyle çakıştı ve kaydedilmedi. Yeniden deneyin."},
    {QLatin1StringView("55P03"),
     {QLatin1StringView("could not obtain lock")},
     "Veritabanı başka bir bağlantı tarafından kilitli. Biraz sonra yeniden deneyin."},
};

// libpq starts a server's message with its severity and two blanks, and a failed connection
// with the address it tried.
bool isPostgresText(const QString &text)
{
    return text.contains(QLatin1StringView("ERROR:  ")) || text.contains(QLatin1StringView("FATAL:  ")) ||
           text.contains(QLatin1StringView("connection to server at")) ||
           text.contains(QLatin1StringView("connection to server on socket"));
}

} // namespace

namespace Database {

QSqlDatabase connection()
{
    if (QSqlDatabase::contains(ConnectionName))
        return QSqlDatabase::database(ConnectionName, false);
    return QSqlDatabase::addDatabase(OdbcDriver, ConnectionName);
}

bool openDatabase(QSqlDatabase &db, const ConnectionSettings &settings, QString *errorText)
{
    const WaitCursor wait;
    if (!db.isValid())
        db = connection();
    QString problem;
    const DatabaseKinds::Kind *kind = DatabaseKinds::forSettings(settings, &problem);
    if (!problem.isEmpty()) {
        db.close();
        return fail(errorText, problem);
    }
    // A kind no row names leaves the connection as it is.
    if (kind && !kind->prepare(db, settings, errorText))
        return false;
    auto told = [kind](const QSqlError &error) {
        return kind ? kind->failureText(error) : Database::errorText(error);
    };
    if (db.isOpen())
        return true;
    if (!db.open())
        return fail(errorText, told(db.lastError()));
    if (kind && kind->probeOnOpen) {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            const QString text = told(probe.lastError());
            probe = QSqlQuery();
            db.close();
            return fail(errorText, text);
        }
    }
    return true;
}

QString errorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    if (text.isEmpty())
        return QStringLiteral("Bilinmeyen veritabanı hatası");
    // The statements of every kind end here; a PostgreSQL server's text shows itself by libpq's
    // own layout, so its failures are told as the kind's row tells them.
    if (isPostgresText(text))
        return postgresErrorText(error);
    if (const QString sentence = knownFailure(error); !sentence.isEmpty())
        return sentence + QStringLiteral(" (") + text + QLatin1Char(')');
    return text;
}

QString postgresErrorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    const QString code = error.nativeErrorCode();
    for (const PostgresFailure &failure : PostgresFailures) {
        // "does not exist" alone would also match a missing table: a database needs both texts.
        const bool byText =
            failure.sqlState == QLatin1StringView("3D000")
                ? std::all_of(
                      failure.texts.begin(), failure.texts.end(),
                      [&](QLatin1StringView part) { return text.contains(part, Qt::CaseInsensitive); })
                : std::any_of(failure.texts.begin(), failure.texts.end(), [&](QLatin1StringView part) {
                      return text.contains(part, Qt::CaseInsensitive);
                  });
        if (code == failure.sqlState || byText)
            return QString::fromUtf8(failure.sentence) + QStringLiteral(" (") + text + QLatin1Char(')');
    }
    if (text.isEmpty())
        return QStringLiteral("Bilinmeyen veritabanı hatası");
    if (const QString sentence = knownFailure(error); !sentence.isEmpty())
        return sentence + QStringLiteral(" (") + text + QLatin1Char(')');
    return text;
}

void execOrThrow(QSqlQuery &query)
{
    if (!query.exec())
        throw DatabaseError(errorText(query.lastError()));
}

void execOrThrow(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw DatabaseError(errorText(query.lastError()));
}

void selectOrThrow(QSqlTableModel &model)
{
    if (!model.select())
        throw DatabaseError(errorText(model.lastError()));
}

void submitOrThrow(QSqlTableModel &model)
{
    if (!model.submitAll())
        throw DatabaseError(errorText(model.lastError()));
}

QString identifier(const QString &name)
{
    QString doubled = name;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QStringLiteral("'"), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

} // namespace Database
