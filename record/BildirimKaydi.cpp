/*
 * Records each trip notification sent to the service: one BILDIRIM_KAYDI row per trip and one
 * BILDIRIM_KAYDI_YUK row per load. The constructor turns recording on only when the connection is
 * open and both tables exist. It then settles this computer's unfinished rows and connects to
 * NotificationEvents directly, so each write runs inside the emitting call. A send runs in order:
 * tripAboutToBeSent inserts the rows as GÖNDERİLİYOR and keeps the trip row's id in m_sendId.
 * tripResultReceived or sendFailed then completes that row through completeSend, and
 * notificationCancelled later stamps loads by reference number. Write failures go out as
 * writeFailed.
 */
#include "BildirimKaydi.h"

#include "NotificationEvents.h"
#include "RecordSql.h"
#include "Schema.h"
#include "YukAlanlari.h"
#include "uKorva_WS.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QSysInfo>
#include <QVariant>

#include <exception>

namespace WS = uKorva::WS;

// These are the DURUM values of a trip row. GÖNDERİLİYOR marks a row whose reply was never
// written, which is what markLeftovers looks for.
const QString BildirimKaydi::Gonderiliyor = QStringLiteral("GÖNDERİLİYOR");
const QString BildirimKaydi::Gonderildi = QStringLiteral("GÖNDERİLDİ");
const QString BildirimKaydi::Kismen = QStringLiteral("KISMEN");
const QString BildirimKaydi::Reddedildi = QStringLiteral("REDDEDİLDİ");
const QString BildirimKaydi::Hata = QStringLiteral("HATA");
const QString BildirimKaydi::SonucuBilinmiyor = QStringLiteral("SONUCU BİLİNMİYOR");
const QString BildirimKaydi::TablesMissingText =
    QStringLiteral("Bildirim kaydı tabloları veritabanında yok; gönderilen bildirimler kaydedilmiyor. "
                   "Eklemek için: korva-db upgrade <veritabanı dosyası>");

namespace {

QString now()
{
    // Local time with milliseconds. tripAboutToBeSent takes it once per send, both as the stored
    // start and as the key its id lookup searches by.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The characters a text column of table holds, from the schema; 0 for no limit.
int columnLength(const QString &table, const QString &column)
{
    // Built once from the schema, keyed "TABLE.COLUMN". A column that is absent or not text reads
    // as 0 through value(), so its text is never cut.
    static const QHash<QString, int> lengths = [] {
        QHash<QString, int> all;
        for (const KorvaDb::Table &t : KorvaDb::schema())
            for (const KorvaDb::Column &c : t.columns)
                if (c.type == KorvaDb::ColumnType::Text)
                    all.insert(QString::fromLatin1(t.name) + u'.' + QString::fromLatin1(c.name), c.length);
        return all;
    }();
    return lengths.value(table + u'.' + column);
}

// A text as its column keeps it: cut to the column's length, so that a server that enforces it
// does not refuse the whole record, and empty rather than NULL.
QVariant textFor(const QString &table, const QString &column, const QString &text)
{
    const int length = columnLength(table, column);
    // left counts UTF-16 units: for a length of 20, a 25-unit text keeps its first 20.
    const QString kept = length > 0 ? text.left(length) : text;
    return kept.isNull() ? QStringLiteral("") : kept;
}

// A load field as the request sent it: a date or time as the record's text, a quantity or price
// without a value as the 0 that went out.
QVariant sentValue(int alan, const WS::TYuk &yuk)
{
    // alan indexes Alanlar, so it must be below its size. Text fields are cut to the load-table
    // column that loadColumnName names.
    const YukAlanlari::Alan &field = YukAlanlari::Alanlar[std::size_t(alan)];
    const QVariant value = field.get(yuk);
    switch (field.kind) {
    case YukAlanlari::Kind::Text:
        return textFor(KorvaDb::RecordLoadTable, KorvaDb::loadColumnName(field.name.data()),
                       value.toString());
    case YukAlanlari::Kind::Date:
        // An invalid date or time is bound as a null QVariant and stored as NULL.
        return value.isValid() ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    case YukAlanlari::Kind::Time:
        return value.isValid() ? QVariant(value.toTime().toString(QStringLiteral("HH:mm:ss"))) : QVariant();
    // A missing quantity or price is stored as 0.0, not NULL.
    case YukAlanlari::Kind::Real: return value.isValid() ? value.toDouble() : 0.0;
    case YukAlanlari::Kind::Amount: return value.isValid() ? value.value<Amount>().toDouble() : 0.0;
    }
    // Reached only for a kind the switch does not list; the result is a null value.
    return {};
}

QString waybills(const WS::TYukBilgisi &trip)
{
    QStringList numbers;
    // Loads with waybill numbers A1 and B2 give "A1, B2"; a trip with no loads gives an empty
    // text.
    for (const WS::TYuk &yuk : trip.Yukler)
        numbers << yuk.FirmaYukNo;
    return numbers.join(QStringLiteral(", "));
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

bool exec(QSqlQuery &query, QString *error)
{
    // Both helpers write the driver's message through error, so error must not be null.
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

bool prepare(QSqlQuery &query, const QString &sql, QString *error)
{
    if (query.prepare(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

bool hasRecordTables(const QSqlDatabase &db)
{
    const QStringList tables = db.tables();
    // Compared without case, so a driver that lists the tables in lower case still counts them as
    // present.
    for (const QString &wanted : {KorvaDb::RecordTable, KorvaDb::RecordLoadTable})
        if (!tables.contains(wanted, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

BildirimKaydi::BildirimKaydi(const QString &connectionName, const QString &user, QObject *parent)
    : QObject(parent), m_connection(connectionName), m_user(user), m_computer(QSysInfo::machineHostName())
{
    // The connection is looked up with open set to false, so it is never opened here. A closed one
    // leaves recording off, with the reason in m_startText.
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen()) {
        m_startText = QStringLiteral("Bildirim kaydı tutulamıyor: veritabanı açık değil.");
        return;
    }
    if (!hasRecordTables(db)) {
        m_startText = TablesMissingText;
        return;
    }
    // Several dock computers (or korva-cli beside the program) may write one SQLite file.
    QString busyError;
    // A failure here is only noted in m_startText; recording still starts.
    if (!RecordSql::waitWhenBusy(db, &busyError))
        m_startText = QStringLiteral("Bildirim kaydı için bekleme süresi ayarlanamadı: %1").arg(busyError);
    m_on = true;
    // Runs before any signal is connected, so leftover rows are settled before this object can
    // start a new one.
    markLeftovers();
    NotificationEvents &events = NotificationEvents::instance();
    connect(&events, &NotificationEvents::tripAboutToBeSent, this, &BildirimKaydi::tripAboutToBeSent,
            Qt::DirectConnection);
    connect(&events, &NotificationEvents::tripResultReceived, this, &BildirimKaydi::tripResultReceived,
            Qt::DirectConnection);
    connect(&events, &NotificationEvents::sendFailed, this, &BildirimKaydi::sendFailed, Qt::DirectConnection);
    connect(&events, &NotificationEvents::notificationCancelled, this, &BildirimKaydi::notificationCancelled,
            Qt::DirectConnection);
}

BildirimKaydi::~BildirimKaydi() = default;

void BildirimKaydi::report(const QString &what, const QString &reason)
{
    // Write failures after start-up reach the owner through this signal, with what was being
    // written and the reason.
    emit writeFailed(QStringLiteral("Bildirim kaydı yazılamadı (%1): %2").arg(what, reason));
}

// A run that ended between request and reply never completed its row: whether the service holds
// that trip is unknown.
void BildirimKaydi::markLeftovers()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral(
        R"(UPDATE "BILDIRIM_KAYDI" SET "DURUM" = ?, "HATA" = ? WHERE "DURUM" = ? AND "BILGISAYAR" = ?)"));
    query.addBindValue(SonucuBilinmiyor);
    query.addBindValue(QStringLiteral("Program, servisin yanıtı okunmadan kapandı."));
    query.addBindValue(Gonderiliyor);
    // Only this computer's rows are marked: another computer's GÖNDERİLİYOR row may still be
    // waiting for its reply.
    query.addBindValue(m_computer);
    if (!query.exec()) {
        m_startText = QStringLiteral("Bildirim kaydı yazılamadı (yarım kalmış gönderimler): %1")
                          .arg(query.lastError().text());
        return;
    }
    // numRowsAffected gives -1 when the driver cannot tell; that counts as 0.
    m_leftovers = qMax(0, query.numRowsAffected());
}

void BildirimKaydi::tripAboutToBeSent(const WS::TYukBilgisi &trip)
{
    // Reset first so that, if any step below fails, completeSend finds 0 and writes nothing for
    // this send.
    m_sendId = 0;
    QString error;
    try {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        RecordSql::Transaction transaction(db);
        bool ok = transaction.began(&error);
        QSqlQuery query(db);
        const QString started = now();
        const QString &t = KorvaDb::RecordTable;
        // Names and values are kept as pairs, so the column list, the placeholders and the bound
        // values come out in one order.
        const QList<std::pair<QString, QVariant>> values{
            {QStringLiteral("BASLAMA_ZAMANI"), started},
            {QStringLiteral("KULLANICI"), textFor(t, QStringLiteral("KULLANICI"), m_user)},
            {QStringLiteral("BILGISAYAR"), textFor(t, QStringLiteral("BILGISAYAR"), m_computer)},
            {QStringLiteral("ADRES"), textFor(t, QStringLiteral("ADRES"), WS::URL)},
            {QStringLiteral("PLAKA1"), textFor(t, QStringLiteral("PLAKA1"), trip.Plaka1)},
            {QStringLiteral("PLAKA2"), textFor(t, QStringLiteral("PLAKA2"), trip.Plaka2)},
            {QStringLiteral("SOFOR1_TC_NO"), textFor(t, QStringLiteral("SOFOR1_TC_NO"), trip.Sofor1TCNo)},
            {QStringLiteral("SOFOR2_TC_NO"), textFor(t, QStringLiteral("SOFOR2_TC_NO"), trip.Sofor2TCNo)},
            {QStringLiteral("TASIMA_TURU_KODU"),
             textFor(t, QStringLiteral("TASIMA_TURU_KODU"), trip.TasimaTuruKodu)},
            {QStringLiteral("FIRMA_SEFER_NO"),
             textFor(t, QStringLiteral("FIRMA_SEFER_NO"), trip.FirmaSeferNo)},
            {QStringLiteral("FIRMA_YUK_NO"), textFor(t, QStringLiteral("FIRMA_YUK_NO"), waybills(trip))},
            {QStringLiteral("DURUM"), Gonderiliyor},
        };
        QStringList names;
        for (const auto &value : values)
            names << value.first;
        ok = ok && prepare(query,
                           QStringLiteral(R"(INSERT INTO "BILDIRIM_KAYDI" (%1) VALUES (%2))")
                               .arg(RecordSql::names(names), placeholders(values.size())),
                           &error);
        if (ok) {
            for (const auto &value : values)
                query.addBindValue(value.second);
            ok = exec(query, &error);
        }
        // An unsupported or invalid lastInsertId converts to 0, which sends the code into the
        // lookup below.
        qint64 id = ok ? query.lastInsertId().toLongLong() : 0;
        if (ok && id <= 0) {
            // Drivers that cannot tell the key of an insert: the row just written is this computer's
            // newest of that moment.
            ok =
                prepare(query,
                        QStringLiteral(R"(SELECT MAX("ID") FROM "BILDIRIM_KAYDI" WHERE "BASLAMA_ZAMANI" = ? )"
                                       R"(AND "BILGISAYAR" = ? AND "KULLANICI" = ?)"),
                        &error);
            if (ok) {
                query.addBindValue(started);
                query.addBindValue(textFor(t, QStringLiteral("BILGISAYAR"), m_computer));
                query.addBindValue(textFor(t, QStringLiteral("KULLANICI"), m_user));
                ok = exec(query, &error) && query.next();
                id = ok ? query.value(0).toLongLong() : 0;
            }
        }
        if (ok) {
            // The load insert's columns are the record id, the 1-based position, then one column
            // per Alanlar entry, in the order sentValue binds them.
            QStringList loadColumns{QStringLiteral("BILDIRIM_KAYDI_ID"), QStringLiteral("SIRA")};
            for (const YukAlanlari::Alan &field : YukAlanlari::Alanlar)
                loadColumns << KorvaDb::loadColumnName(field.name.data());
            ok = prepare(query,
                         QStringLiteral(R"(INSERT INTO "BILDIRIM_KAYDI_YUK" (%1) VALUES (%2))")
                             .arg(RecordSql::names(loadColumns), placeholders(loadColumns.size())),
                         &error);
            // One prepared insert runs once per load, so a trip of three loads writes SIRA 1, 2
            // and 3; results are later matched against these by their Sira. The first failure
            // stops the loop and skips the commit.
            for (qsizetype sira = 0; ok && sira < trip.Yukler.size(); ++sira) {
                query.addBindValue(id);
                query.addBindValue(int(sira + 1));
                for (int alan = 0; alan < YukAlanlari::Count; ++alan)
                    query.addBindValue(sentValue(alan, trip.Yukler[sira]));
                ok = exec(query, &error);
            }
        }
        query.finish();
        // m_sendId is set only after a commit, so a half-written send is never completed later.
        if (ok && transaction.commit(&error))
            m_sendId = id;
    } catch (const std::exception &exception) {
        // A thrown std::exception ends the attempt; its message, read in the local 8-bit encoding,
        // becomes the reported reason.
        error = QString::fromLocal8Bit(exception.what());
    }
    // Any failure, including an exception, is reported once here.
    if (m_sendId == 0)
        report(QStringLiteral("gönderim başlangıcı"), error);
}

bool BildirimKaydi::completeSend(const QString &durum, const QString &hata, const ServiceExchange &exchange,
                                 const QString &what,
                                 const std::function<bool(QSqlQuery &, QString *)> &loads)
{
    if (m_sendId == 0)
        return false; // its start was not written (and said so): there is nothing to complete
    QString error;
    bool ok = false;
    try {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        RecordSql::Transaction transaction(db);
        ok = transaction.began(&error);
        QSqlQuery query(db);
        ok = ok && prepare(query,
                           QStringLiteral(R"(UPDATE "BILDIRIM_KAYDI" SET "BITIS_ZAMANI" = ?, "DURUM" = ?, )"
                                          R"("HATA" = ?, "ISTEK_XML" = ?, "YANIT_XML" = ? WHERE "ID" = ?)"),
                           &error);
        if (ok) {
            query.addBindValue(now());
            query.addBindValue(durum);
            // An empty error, request or reply text is stored as NULL.
            query.addBindValue(hata.isEmpty() ? QVariant() : QVariant(hata));
            query.addBindValue(exchange.request.isEmpty() ? QVariant() : QVariant(exchange.request));
            query.addBindValue(exchange.reply.isEmpty() ? QVariant() : QVariant(exchange.reply));
            query.addBindValue(m_sendId);
            ok = exec(query, &error);
        }
        // The per-load updates share the transaction and run after the trip row's update; if they
        // fail, neither is committed.
        ok = ok && loads(query, &error);
        query.finish();
        ok = ok && transaction.commit(&error);
    } catch (const std::exception &exception) {
        error = QString::fromLocal8Bit(exception.what());
        ok = false;
    }
    if (!ok)
        report(what, error);
    return ok;
}

void BildirimKaydi::tripResultReceived(const WS::TYukBilgisi &trip, const WS::TYukKaydiSonuc &result,
                                       const ExchangeLogFiles &, const ServiceExchange &exchange)
{
    // A load counts as accepted when its code is 0 and it got a positive reference. For three
    // loads, 0 accepted gives REDDEDİLDİ, 2 gives KISMEN and 3 gives GÖNDERİLDİ.
    int accepted = 0;
    for (const WS::TYukSonuc &load : result.YukSonuclari)
        if (load.SonucKodu == 0 && load.KorvaBildirimReferansNo > 0)
            ++accepted;
    const QString durum = accepted == 0 ? Reddedildi : accepted >= trip.Yukler.size() ? Gonderildi : Kismen;
    const qint64 sendId = m_sendId;
    completeSend(
        durum, QString(), exchange, QStringLiteral("gönderim sonucu"),
        [&result, sendId](QSqlQuery &query, QString *error) {
            if (!prepare(
                    query,
                    QStringLiteral(R"(UPDATE "BILDIRIM_KAYDI_YUK" SET "SONUC_KODU" = ?, "SONUC_MESAJI" = ?, )"
                                   R"("REFERANS_NO" = ? WHERE "BILDIRIM_KAYDI_ID" = ? AND "SIRA" = ?)"),
                    error))
                return false;
            // Each result updates the load row with this record id and a SIRA equal to its Sira. A
            // result matching no row changes nothing and is not an error. A reference of 0 or less
            // is stored as NULL.
            for (const WS::TYukSonuc &load : result.YukSonuclari) {
                query.addBindValue(load.SonucKodu);
                query.addBindValue(
                    textFor(KorvaDb::RecordLoadTable, QStringLiteral("SONUC_MESAJI"), load.SonucMesaji));
                query.addBindValue(load.KorvaBildirimReferansNo > 0 ? QVariant(load.KorvaBildirimReferansNo)
                                                                    : QVariant());
                query.addBindValue(sendId);
                query.addBindValue(load.Sira);
                if (!exec(query, error))
                    return false;
            }
            return true;
        });
}

void BildirimKaydi::sendFailed(const WS::TYukBilgisi &, const QString &error, bool mayHaveReachedService,
                               const ServiceExchange &exchange)
{
    // The service's own refusal of the whole trip: every load carries its code and message.
    const std::optional<WS::TRefusal> refusal = WS::LastRefusal;
    // A refusal gives REDDEDİLDİ. Without one, a request that may have reached the service gives
    // SONUCU BİLİNMİYOR, and one that did not gives HATA.
    const QString durum = refusal ? Reddedildi : mayHaveReachedService ? SonucuBilinmiyor : Hata;
    const qint64 sendId = m_sendId;
    completeSend(
        durum, error, exchange, QStringLiteral("gönderim hatası"),
        [&refusal, sendId](QSqlQuery &query, QString *sqlError) {
            // Without a refusal, the load rows keep what tripAboutToBeSent wrote.
            if (!refusal)
                return true;
            // The refusal carries a single code and message, so every load of the record gets the
            // same pair.
            if (!prepare(
                    query,
                    QStringLiteral(R"(UPDATE "BILDIRIM_KAYDI_YUK" SET "SONUC_KODU" = ?, "SONUC_MESAJI" = ? )"
                                   R"(WHERE "BILDIRIM_KAYDI_ID" = ?)"),
                    sqlError))
                return false;
            query.addBindValue(refusal->SonucKodu);
            query.addBindValue(
                textFor(KorvaDb::RecordLoadTable, QStringLiteral("SONUC_MESAJI"), refusal->SonucMesaji));
            query.addBindValue(sendId);
            return exec(query, sqlError);
        });
}

void BildirimKaydi::notificationCancelled(qint64 bildirimId, const QString &iptalTurKodu)
{
    QString error;
    // ok starts false, so an exception thrown before exec is reported too.
    bool ok = false;
    try {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        // Runs alone, with no transaction and no use of m_sendId. Every load row holding this
        // reference, of any record or computer, is stamped; a reference matching no row is not an
        // error.
        ok = prepare(
            query,
            QStringLiteral(R"(UPDATE "BILDIRIM_KAYDI_YUK" SET "IPTAL_ZAMANI" = ?, "IPTAL_TUR_KODU" = ?, )"
                           R"("IPTAL_EDEN" = ? WHERE "REFERANS_NO" = ?)"),
            &error);
        if (ok) {
            query.addBindValue(now());
            query.addBindValue(
                textFor(KorvaDb::RecordLoadTable, QStringLiteral("IPTAL_TUR_KODU"), iptalTurKodu));
            query.addBindValue(textFor(KorvaDb::RecordLoadTable, QStringLiteral("IPTAL_EDEN"), m_user));
            query.addBindValue(bildirimId);
            ok = exec(query, &error);
        }
    } catch (const std::exception &exception) {
        error = QString::fromLocal8Bit(exception.what());
    }
    if (!ok)
        report(QStringLiteral("iptal"), error);
}
