/*
 * Keeps accepted notifications in one SQLite table, BILDIRIMLER, reached through a Qt connection
 * whose name is unique to this store; the constructor creates the connection and the destructor
 * removes it. Each stored wire field is a TEXT column with an empty default. Beside them sit the
 * reference number, endpoint, account, plate key, loading day, loading moment and notification
 * moment, kept as ISO text. add numbers and inserts a row, cancel rewrites one, and the lookups
 * turn rows back into StoredNotification through fromRecord. A Transaction spans the store's calls
 * on the same connection, and every failed statement throws std::runtime_error.
 */
#include "NotificationStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <atomic>
#include <stdexcept>

namespace {

// One connection name per store, so that stores in several threads never share one.
QString nextConnectionName()
{
    // The atomic counter keeps names distinct when stores are built in several threads at once;
    // because of the pre-increment, the first store's connection is "korva-sim-store-1".
    static std::atomic<int> counter{0};
    return QStringLiteral("korva-sim-store-%1").arg(++counter);
}

QString dateTimeText(const QDateTime &moment)
{
    // Day, month and four-digit year, then hours and minutes on a 24-hour clock, with no seconds;
    // add and cancel write the visible date fields in this form.
    return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// [[noreturn]] lets run and its callers rely on control never coming back after a failed
// statement.
[[noreturn]] void fail(const QSqlQuery &query)
{
    throw std::runtime_error(("SQLite: " + query.lastError().text()).toStdString());
}

// Every statement in this file goes through here, so an SQLite error always becomes an exception
// rather than an empty result.
void run(QSqlQuery &query)
{
    if (!query.exec())
        fail(query);
}

} // namespace

// This order decides the column order of a new table and the bind order in add, so the two always
// agree; CREATE TABLE IF NOT EXISTS leaves an existing file's columns as they are.
const QStringList &NotificationStore::storedFieldNames()
{
    static const QStringList names = {
        "plaka1",
        "plaka2",
        "sofor1TcNo",
        "sofor2TcNo",
        "tasimaTuruKodu",
        "firmaSeferNo",
        "firmaYukNo",
        "gonderenVergiNo",
        "gonderenUnvan",
        "aliciVergiNo",
        "aliciUnvan",
        "yuklemeUlkeKodu",
        "yuklemeIlMernisKodu",
        "yuklemeIlceMernisKodu",
        "bosaltmaUlkeKodu",
        "bosaltmaIlMernisKodu",
        "bosaltmaIlceMernisKodu",
        "yuklemeTarihi",
        "yuklemeSaati",
        "bosaltmaTarihi",
        "bosaltmaSaati",
        "yukCinsId",
        "yukDigerAciklama",
        "yukBirimi",
        "yukMiktari",
        "tasimaBedeli",
        "unNumarasi",
        "tehlikeliMaddeTasimaSekli",
        "bildirimTarihi",
        "sonGuncellemeTarihi",
        "durum",
        "iptalTurKodu",
        "iptalAciklama",
    };
    return names;
}

NotificationStore::NotificationStore(const QString &file) : connectionName_(nextConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // ":memory:" gives a database that lives only as long as this connection, so nothing outlives
    // the store.
    db.setDatabaseName(file.isEmpty() ? QStringLiteral(":memory:") : file);
    if (!db.open())
        throw std::runtime_error(("SQLite: " + db.lastError().text()).toStdString());
    QStringList columns;
    for (const QString &name : storedFieldNames())
        columns << name + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
    QSqlQuery query(db);
    // In SQLite an INTEGER PRIMARY KEY is the 64-bit rowid, so reference numbers above 2^32 fit.
    query.prepare(QStringLiteral("CREATE TABLE IF NOT EXISTS BILDIRIMLER ("
                                 "referansNo INTEGER PRIMARY KEY, ortam TEXT NOT NULL, hesap TEXT NOT NULL, "
                                 "plakaAnahtari TEXT NOT NULL, yuklemeGunu TEXT NOT NULL, "
                                 "yuklemeAni TEXT NOT NULL, bildirimAni TEXT NOT NULL, %1)")
                      .arg(columns.join(QStringLiteral(", "))));
    run(query);
    // The index covers exactly the four columns that ofPlateAndDay filters on.
    query.prepare(QStringLiteral("CREATE INDEX IF NOT EXISTS BILDIRIMLER_PLAKA ON BILDIRIMLER (ortam, hesap, "
                                 "plakaAnahtari, yuklemeGunu)"));
    run(query);
}

NotificationStore::~NotificationStore()
{
    {
        // The handle is scoped so it is destroyed before removeDatabase, which Qt needs in order
        // to drop the connection without a still-in-use warning; false keeps database() from
        // reopening it.
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

qint64 NotificationStore::add(const QString &endpoint, const QString &account, const WireFields &fields,
                              const QDateTime &loadingMoment, const QDateTime &now)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_);
    QSqlQuery query(db);
    // COALESCE turns the NULL of an empty table into 0; the aggregate always yields one row, so
    // next() lands on it.
    query.prepare(QStringLiteral("SELECT COALESCE(MAX(referansNo), 0) FROM BILDIRIMLER"));
    run(query);
    query.next();
    // Numbers are shared by all endpoints and accounts. On an empty table 0 + 1 = 1 is raised to
    // 4300000001, and the next call gives 4300000002.
    const qint64 referenceNumber = std::max(query.value(0).toLongLong() + 1, FirstReferenceNumber);

    // The three server-set fields overwrite any same-named values the caller passed.
    WireFields stored = fields;
    stored[QStringLiteral("bildirimTarihi")] = dateTimeText(now);
    stored[QStringLiteral("sonGuncellemeTarihi")] = dateTimeText(now);
    stored[QStringLiteral("durum")] = QStringLiteral("Aktif");
    // One "?" per stored field, placed after the seven fixed placeholders.
    QStringList placeholders(storedFieldNames().size(), QStringLiteral("?"));
    query.prepare(
        QStringLiteral("INSERT INTO BILDIRIMLER (referansNo, ortam, hesap, plakaAnahtari, yuklemeGunu, "
                       "yuklemeAni, bildirimAni, %1) VALUES (?, ?, ?, ?, ?, ?, ?, %2)")
            .arg(storedFieldNames().join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    query.addBindValue(referenceNumber);
    query.addBindValue(endpoint);
    query.addBindValue(account);
    // plakaAnahtari is not among the stored field names, so it is bound straight from the caller's
    // fields.
    query.addBindValue(fields.value(QStringLiteral("plakaAnahtari")));
    // The loading day in yyyy-MM-dd form is what ofPlateAndDay compares for equality; the full
    // loading moment orders its results.
    query.addBindValue(loadingMoment.date().toString(Qt::ISODate));
    query.addBindValue(loadingMoment.toString(Qt::ISODate));
    // Milliseconds are kept so that ofPlateNotifiedBetween compares texts of the same form and
    // length.
    query.addBindValue(now.toString(Qt::ISODateWithMs));
    // An empty element gives a null text, which SQLite would store as NULL.
    for (const QString &name : storedFieldNames())
        query.addBindValue(stored.value(name).isNull() ? QStringLiteral("") : stored.value(name));
    run(query);
    return referenceNumber;
}

// Every store method uses this same named connection, so the statements they run while this object
// lives fall inside the transaction.
NotificationStore::Transaction::Transaction(NotificationStore &store) : connectionName_(store.connectionName_)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_);
    if (!db.transaction())
        throw std::runtime_error(("SQLite: " + db.lastError().text()).toStdString());
}

NotificationStore::Transaction::~Transaction()
{
    // open_ stays true unless commit succeeded, so both an early exit and a failed commit roll
    // back.
    if (open_)
        QSqlDatabase::database(connectionName_).rollback();
}

void NotificationStore::Transaction::commit()
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_);
    if (!db.commit())
        throw std::runtime_error(("SQLite: " + db.lastError().text()).toStdString());
    // Cleared only after a successful commit, so the destructor leaves committed work alone.
    open_ = false;
}

namespace {

// Columns are read by name, so their order in the table does not matter. fields receives every
// stored column, including status and cancellation; endpoint, account, plate key and day are not
// copied.
StoredNotification fromRecord(const QSqlQuery &query)
{
    StoredNotification n;
    const QSqlRecord record = query.record();
    n.referenceNumber = record.value(QStringLiteral("referansNo")).toLongLong();
    n.loadingMoment =
        QDateTime::fromString(record.value(QStringLiteral("yuklemeAni")).toString(), Qt::ISODate);
    n.notifiedAt =
        QDateTime::fromString(record.value(QStringLiteral("bildirimAni")).toString(), Qt::ISODateWithMs);
    for (const QString &name : NotificationStore::storedFieldNames())
        n.fields[name] = record.value(name).toString();
    return n;
}

} // namespace

std::optional<StoredNotification> NotificationStore::find(const QString &endpoint, const QString &account,
                                                          qint64 referenceNumber) const
{
    QSqlQuery query(QSqlDatabase::database(connectionName_));
    query.prepare(
        QStringLiteral("SELECT * FROM BILDIRIMLER WHERE referansNo = ? AND ortam = ? AND hesap = ?"));
    query.addBindValue(referenceNumber);
    query.addBindValue(endpoint);
    query.addBindValue(account);
    run(query);
    if (!query.next())
        return std::nullopt;
    return fromRecord(query);
}

QList<StoredNotification> NotificationStore::ofPlateAndDay(const QString &endpoint, const QString &account,
                                                           const QString &plate, const QDate &day) const
{
    QSqlQuery query(QSqlDatabase::database(connectionName_));
    query.prepare(
        QStringLiteral("SELECT * FROM BILDIRIMLER WHERE ortam = ? AND hesap = ? AND plakaAnahtari = ? "
                       "AND yuklemeGunu = ? ORDER BY yuklemeAni, referansNo"));
    query.addBindValue(endpoint);
    query.addBindValue(account);
    query.addBindValue(plate);
    query.addBindValue(day.toString(Qt::ISODate));
    run(query);
    QList<StoredNotification> list;
    while (query.next())
        list.append(fromRecord(query));
    return list;
}

QList<StoredNotification> NotificationStore::ofPlateNotifiedBetween(const QString &endpoint,
                                                                    const QString &account,
                                                                    const QString &plate,
                                                                    const QDateTime &from,
                                                                    const QDateTime &until) const
{
    // ISO texts of local times sort as the moments do.
    QSqlQuery query(QSqlDatabase::database(connectionName_));
    // Both bounds are inclusive, and the ordering follows notification time with reference number
    // as the tie-break.
    query.prepare(
        QStringLiteral("SELECT * FROM BILDIRIMLER WHERE ortam = ? AND hesap = ? AND plakaAnahtari = ? "
                       "AND bildirimAni >= ? AND bildirimAni <= ? ORDER BY bildirimAni, referansNo"));
    query.addBindValue(endpoint);
    query.addBindValue(account);
    query.addBindValue(plate);
    query.addBindValue(from.toString(Qt::ISODateWithMs));
    query.addBindValue(until.toString(Qt::ISODateWithMs));
    run(query);
    QList<StoredNotification> list;
    while (query.next())
        list.append(fromRecord(query));
    return list;
}

QList<StoredNotification> NotificationStore::all() const
{
    QSqlQuery query(QSqlDatabase::database(connectionName_));
    query.prepare(QStringLiteral("SELECT * FROM BILDIRIMLER ORDER BY referansNo"));
    run(query);
    QList<StoredNotification> list;
    while (query.next())
        list.append(fromRecord(query));
    return list;
}

void NotificationStore::cancel(qint64 referenceNumber, const QString &typeCode, const QString &description,
                               const QDateTime &now)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_));
    // The row is matched by reference number alone; endpoint and account are not checked here. A
    // number with no row updates nothing and does not throw.
    query.prepare(QStringLiteral("UPDATE BILDIRIMLER SET durum = ?, iptalTurKodu = ?, iptalAciklama = ?, "
                                 "sonGuncellemeTarihi = ? WHERE referansNo = ?"));
    query.addBindValue(QStringLiteral("İptal Edildi"));
    query.addBindValue(typeCode);
    query.addBindValue(description);
    query.addBindValue(dateTimeText(now));
    query.addBindValue(referenceNumber);
    run(query);
}
