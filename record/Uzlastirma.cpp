/*
 * Reconciles a send whose outcome is unknown with what the service holds. uzlastir reads the send
 * row and refuses a send in another state, one without a plate or one made to another service
 * address. It then collects the days to ask about, lists the plate's notification numbers for
 * those days, drops numbers another send already holds and fetches the details of the rest. In one
 * transaction it then matches each load to a notification, updates every load row and the send
 * row. Before the transaction nothing is written; inside it, any failure rolls back. bekleyenler
 * finds sends waiting for this, and sonucMetni words the result.
 */
#include "Uzlastirma.h"

#include "Errors.h"
#include "RecordSql.h"
#include "Schema.h"
#include "uKorva_WS.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace Uzlastirma {

namespace {

namespace WS = uKorva::WS;

// The same fixed pattern is used for moments written to and read from the record.
const QString DateTimePattern = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// One load of the send, with what it is matched on.
struct Yuk {
    qint64 id = 0;
    QString firmaYukNo;
    QString gonderenVergiNo;
    QString aliciVergiNo;
    QDate yuklemeTarihi;
    QTime yuklemeSaati;
};

// One notification the service holds for the plate.
struct Bildirim {
    // The number from the list call; the details are fetched by it.
    qint64 referansNo = 0;
    WS::TYukBildirimiDetayi detay;
    // Set when a load takes this notification, so each notification matches at most one load.
    bool kullanildi = false;
};

QString recordMoment(const QDateTime &moment)
{
    return moment.toString(DateTimePattern);
}

// The record's date and time columns hold text, but a server database may hand back its own
// date and time types.
QDate dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    // Only the first ten characters are read as an ISO date, so text with a time part after the
    // date still parses. Anything else gives an invalid date, which matches() rejects.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QTime timeOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime || value.typeId() == QMetaType::QDateTime)
        return value.toTime();
    const QString text = value.toString();
    QTime time = QTime::fromString(text.left(8), QStringLiteral("HH:mm:ss"));
    // Seconds are tried first, then hours and minutes alone. Text that fits neither gives an
    // invalid time, which sameMinute rejects.
    return time.isValid() ? time : QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
}

QDateTime momentOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    // Unreadable text gives an invalid moment. uzlastir then skips the staleness check and does
    // not ask about the send's own day.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// The service address without its "?wsdl" and with the host's letter case settled, so that the
// address stored with a send and the one configured now compare as the same service.
QString serviceOf(const QString &address)
{
    QUrl url(address.trimmed());
    // The query and fragment are dropped and the scheme and host are lowered. The path keeps its
    // letter case, and a trailing slash is stripped.
    url.setQuery(QString());
    url.setFragment(QString());
    url.setHost(url.host().toLower());
    url.setScheme(url.scheme().toLower());
    return url.toString(QUrl::StripTrailingSlash);
}

// The service sends a loading time to the minute, so the match is to the minute.
bool sameMinute(const QTime &a, const QTime &b)
{
    // An invalid time on either side never matches.
    return a.isValid() && b.isValid() && a.hour() == b.hour() && a.minute() == b.minute();
}

bool matches(const Yuk &yuk, const WS::TYukBildirimiDetayi &detay)
{
    // Both sides are trimmed, and the comparison is case-sensitive. A load without a valid loading
    // date never matches.
    return yuk.firmaYukNo.trimmed() == detay.FirmaYukNo.trimmed() &&
           yuk.gonderenVergiNo.trimmed() == detay.GonderenVergiNo.trimmed() &&
           yuk.aliciVergiNo.trimmed() == detay.AliciVergiNo.trimmed() && yuk.yuklemeTarihi.isValid() &&
           yuk.yuklemeTarihi == detay.YuklemeTarihi && sameMinute(yuk.yuklemeSaati, detay.YuklemeSaati);
}

bool cancelled(const WS::TYukBildirimiDetayi &detay)
{
    // Any non-blank cancellation type code counts as cancelled.
    return !detay.IptalTurKodu.trimmed().isEmpty();
}

QString databaseFailure(const QSqlQuery &query)
{
    return QStringLiteral("Veritabanı hatası: ") + query.lastError().text();
}

// Runs a prepared statement with its values bound in order; false leaves the text in *error.
bool run(QSqlQuery &query, const QVariantList &values, QString *error)
{
    // Values are appended in order, so the list must follow the order of the ? placeholders. Each
    // query here is prepared and run once.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    *error = databaseFailure(query);
    return false;
}

// The notification numbers of the plate on those days, each once, in the order listed.
std::optional<QList<qint64>> listedNumbers(const QString &plaka, const QList<QDate> &days, QString *error)
{
    QList<qint64> numbers;
    for (const QDate &day : days) {
        QList<WS::TYukBildirimi> list;
        // One failing day fails the whole listing, with the service's last error text.
        if (!WS::YukBirimListesi(plaka, day, list)) {
            *error = WS::LastError;
            return std::nullopt;
        }
        for (const WS::TYukBildirimi &entry : list) {
            // Numbers of zero or below are skipped. A notification listed on two days is kept
            // once.
            if (entry.KorvaBildirimReferansNo > 0 && !numbers.contains(entry.KorvaBildirimReferansNo))
                numbers.append(entry.KorvaBildirimReferansNo);
        }
    }
    return numbers;
}

// A number that another send of the record already holds is that send's notification, not
// this one's: the same trip sent twice looks alike at the service.
std::optional<bool> heldByAnotherSend(QSqlDatabase &db, qint64 kayitId, qint64 number, QString *error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        R"(SELECT COUNT(*) FROM "BILDIRIM_KAYDI_YUK" WHERE "REFERANS_NO" = ? AND "BILDIRIM_KAYDI_ID" <> ?)"));
    // When run fails it has already set the text. A query that ran but returned no row has set
    // none, so one is taken from the query.
    if (!run(query, {number, kayitId}, error) || !query.next()) {
        if (error->isEmpty())
            *error = databaseFailure(query);
        return std::nullopt;
    }
    return query.value(0).toLongLong() > 0;
}

} // namespace

Sonuc uzlastir(QSqlDatabase db, qint64 kayitId)
{
    // Each early return below fills only hata, so durum and the counts stay empty and zero.
    Sonuc sonuc;
    QSqlQuery row(db);
    row.prepare(QStringLiteral(
        R"(SELECT "PLAKA1", "BASLAMA_ZAMANI", "DURUM", "ADRES" FROM "BILDIRIM_KAYDI" WHERE "ID" = ?)"));
    if (!run(row, {kayitId}, &sonuc.hata))
        return sonuc;
    if (!row.next()) {
        sonuc.hata = QStringLiteral("Bildirim kaydı bulunamadı (ID %1).").arg(kayitId);
        return sonuc;
    }
    const QString plaka = row.value(0).toString().trimmed();
    const QDateTime baslama = momentOf(row.value(1));
    const QString durum = row.value(2).toString();
    const QString adres = row.value(3).toString();
    // Releases the row's result before the other statements on the same connection run.
    row.finish();

    if (durum == Gonderiliyor) {
        // With StaleSendMinutes at 10, a send started 4 minutes ago has start plus 600 seconds
        // still ahead of now, so it is refused. An invalid start time counts as stale.
        if (baslama.isValid() && baslama.addSecs(StaleSendMinutes * 60) > QDateTime::currentDateTime()) {
            sonuc.hata =
                QStringLiteral("Bu gönderim hâlâ sürüyor olabilir; birkaç dakika sonra yeniden sorgulayın.");
            return sonuc;
        }
    } else if (durum != SonucuBilinmiyor) {
        sonuc.hata = QStringLiteral("Bu gönderimin sonucu zaten belli (%1).").arg(durum);
        return sonuc;
    }
    if (plaka.isEmpty()) {
        sonuc.hata = QStringLiteral("Bu gönderimin kaydında plaka yok; servise sorulamaz.");
        return sonuc;
    }
    // The service account goes only to the service configured now; a send made to another
    // address is asked about when that address is configured again.
    if (!adres.trimmed().isEmpty() && serviceOf(adres) != serviceOf(WS::URL)) {
        sonuc.hata = QStringLiteral("Bu gönderim başka bir servis adresine yapılmış (%1); sonucu, o adres "
                                    "ayarlıyken sorgulanabilir.")
                         .arg(adres);
        return sonuc;
    }

    QSqlQuery loads(db);
    loads.prepare(QStringLiteral(
        R"(SELECT "ID", "FIRMA_YUK_NO", "GONDEREN_VERGI_NO", "ALICI_VERGI_NO", "YUKLEME_TARIHI", )"
        R"("YUKLEME_SAATI" FROM "BILDIRIM_KAYDI_YUK" WHERE "BILDIRIM_KAYDI_ID" = ? ORDER BY "SIRA")"));
    if (!run(loads, {kayitId}, &sonuc.hata))
        return sonuc;
    QList<Yuk> yukler;
    // The service lists a plate's notifications by day; the day of the send and every loading
    // day of its loads are asked, as a trip sent near midnight may load on the next day.
    QList<QDate> days;
    // An invalid start time adds no day; the loading dates below may still add some.
    if (baslama.isValid())
        days.append(baslama.date());
    while (loads.next()) {
        Yuk yuk{loads.value(0).toLongLong(), loads.value(1).toString(), loads.value(2).toString(),
                loads.value(3).toString(),   dateOf(loads.value(4)),    timeOf(loads.value(5))};
        // Each day is asked about only once.
        if (yuk.yuklemeTarihi.isValid() && !days.contains(yuk.yuklemeTarihi))
            days.append(yuk.yuklemeTarihi);
        yukler.append(yuk);
    }
    loads.finish();
    // Reached only when the start time is invalid and no load has a valid loading date.
    if (days.isEmpty()) {
        sonuc.hata = QStringLiteral("Bu gönderimin kaydında tarih yok; servise sorulamaz.");
        return sonuc;
    }

    QList<Bildirim> bildirimler;
    // A KorvaError thrown inside the service calls comes back in hata, like the other failures.
    try {
        const std::optional<QList<qint64>> numbers = listedNumbers(plaka, days, &sonuc.hata);
        if (!numbers)
            return sonuc;
        for (qint64 number : *numbers) {
            const std::optional<bool> held = heldByAnotherSend(db, kayitId, number, &sonuc.hata);
            if (!held)
                return sonuc;
            // Numbers held by another send are never fetched in detail.
            if (*held)
                continue;
            Bildirim bildirim;
            bildirim.referansNo = number;
            if (!WS::YukBildirimiDetayi(number, bildirim.detay)) {
                sonuc.hata = WS::LastError;
                return sonuc;
            }
            bildirimler.append(bildirim);
        }
    } catch (const KorvaError &error) {
        sonuc.hata = error.message();
        return sonuc;
    }
    // An active notification is taken before a cancelled one that looks the same.
    std::stable_partition(bildirimler.begin(), bildirimler.end(),
                          [](const Bildirim &bildirim) { return !cancelled(bildirim.detay); });

    RecordSql::Transaction transaction(db);
    if (QString error; !transaction.began(&error)) {
        sonuc.hata = QStringLiteral("Veritabanı hatası: ") + error;
        return sonuc;
    }
    // Clearing sonuc drops the counts of loads already updated, so an error never comes back with
    // partial results.
    const auto rollBack = [&transaction, &sonuc](const QString &error) {
        transaction.rollback();
        sonuc = Sonuc{};
        sonuc.hata = error;
        return sonuc;
    };
    QString error;
    // Loads are taken in SIRA order, and each takes the first unused notification that matches.
    // Two identical loads therefore take two different notifications, in list order, and
    // referanslar follows the loads.
    for (const Yuk &yuk : yukler) {
        Bildirim *found = nullptr;
        for (Bildirim &bildirim : bildirimler) {
            if (!bildirim.kullanildi && matches(yuk, bildirim.detay)) {
                found = &bildirim;
                break;
            }
        }
        QSqlQuery update(db);
        if (found) {
            found->kullanildi = true;
            const bool iptal = cancelled(found->detay);
            update.prepare(QStringLiteral(
                R"(UPDATE "BILDIRIM_KAYDI_YUK" SET "SONUC_KODU" = 0, "SONUC_MESAJI" = ?, )"
                R"("REFERANS_NO" = ?, "IPTAL_ZAMANI" = ?, "IPTAL_TUR_KODU" = ? WHERE "ID" = ?)"));
            // The cancellation moment is written only for a cancelled notification with a valid
            // last-update time. Otherwise a typed null string is bound, so the column becomes
            // NULL.
            const QVariant iptalZamani = iptal && found->detay.SonGuncellemeTarihi.isValid()
                                             ? QVariant(recordMoment(found->detay.SonGuncellemeTarihi))
                                             : QVariant(QMetaType::fromType<QString>());
            const QVariant iptalTurKodu = iptal ? QVariant(found->detay.IptalTurKodu.trimmed())
                                                : QVariant(QMetaType::fromType<QString>());
            if (!run(update, {BulunduMesaji, found->referansNo, iptalZamani, iptalTurKodu, yuk.id}, &error))
                return rollBack(error);
            ++sonuc.bulunan;
            if (iptal)
                ++sonuc.iptalEdilmis;
            sonuc.referanslar.append(found->referansNo);
        } else {
            // An unmatched load has its result code and reference number set to NULL rather than
            // left as they were.
            update.prepare(
                QStringLiteral(R"(UPDATE "BILDIRIM_KAYDI_YUK" SET "SONUC_KODU" = NULL, "SONUC_MESAJI" = ?, )"
                               R"("REFERANS_NO" = NULL WHERE "ID" = ?)"));
            if (!run(update, {BulunamadiMesaji, yuk.id}, &error))
                return rollBack(error);
            ++sonuc.bulunamayan;
        }
    }
    // With 3 loads, 2 found and 1 not gives KISMEN, all 3 found gives GÖNDERİLDİ, and none found
    // gives HATA. A send with no loads also ends as HATA.
    sonuc.durum = sonuc.bulunan == 0 ? Hata : sonuc.bulunamayan == 0 ? Gonderildi : Kismen;
    // HATA is written as NULL for a send the service got in full.
    const QVariant hata = sonuc.durum == Hata     ? QVariant(HicAlinmadiHatasi)
                          : sonuc.durum == Kismen ? QVariant(KismenAlindiHatasi)
                                                  : QVariant(QMetaType::fromType<QString>());
    QSqlQuery send(db);
    send.prepare(QStringLiteral(
        R"(UPDATE "BILDIRIM_KAYDI" SET "DURUM" = ?, "HATA" = ?, "BITIS_ZAMANI" = ? WHERE "ID" = ?)"));
    if (!run(send, {sonuc.durum, hata, recordMoment(QDateTime::currentDateTime()), kayitId}, &error))
        return rollBack(error);
    // A failed commit is rolled back too, and its text replaces the result.
    if (!transaction.commit(&error))
        return rollBack(QStringLiteral("Veritabanı hatası: ") + error);
    return sonuc;
}

QString sonucMetni(const Sonuc &sonuc)
{
    // Says the record is unchanged, which holds because uzlastir writes nothing unless it
    // succeeds.
    if (!sonuc.basarili())
        return QStringLiteral("Servise sorulamadı; kayıt değiştirilmedi.\r\n") + sonuc.hata;
    QStringList numbers;
    for (qint64 number : sonuc.referanslar)
        numbers << QString::number(number);
    const QString refs = numbers.join(QStringLiteral(", "));
    QString text;
    // The wording follows the same counts that chose durum in uzlastir, and a cancellation note is
    // appended after it.
    if (sonuc.bulunan == 0)
        text = HicAlinmadiHatasi;
    else if (sonuc.bulunamayan == 0)
        text = QStringLiteral("Servis bu seferi almış (Ref. No: %1); yeniden göndermeyin.").arg(refs);
    else
        text =
            QStringLiteral("Servis bu seferin %1 yükünden %2 tanesini almış (Ref. No: %3); alınmayan %4 yük "
                           "yeniden gönderilebilir.")
                .arg(sonuc.bulunan + sonuc.bulunamayan)
                .arg(sonuc.bulunan)
                .arg(refs)
                .arg(sonuc.bulunamayan);
    if (sonuc.iptalEdilmis > 0)
        text += QStringLiteral(" Bulunan bildirimlerden %1 tanesi serviste iptal edilmiş.")
                    .arg(sonuc.iptalEdilmis);
    return text;
}

QList<Bekleyen> bekleyenler(QSqlDatabase db, const QString &bilgisayar, const QString &kullanici)
{
    QList<Bekleyen> list;
    // Only the send table is checked, case-insensitively, since drivers may report table names in
    // another case.
    if (!db.isOpen() || !db.tables().contains(KorvaDb::RecordTable, Qt::CaseInsensitive))
        return list;
    QStringList whose;
    // The order matches the placeholders: the two states, the cutoff, then the computer and the
    // user. The cutoff is now minus 600 seconds when StaleSendMinutes is 10.
    QVariantList values{SonucuBilinmiyor, Gonderiliyor,
                        recordMoment(QDateTime::currentDateTime().addSecs(-StaleSendMinutes * 60))};
    if (!bilgisayar.isEmpty()) {
        whose << QStringLiteral(R"("BILGISAYAR" = ?)");
        values << bilgisayar;
    }
    if (!kullanici.isEmpty()) {
        whose << QStringLiteral(R"("KULLANICI" = ?)");
        values << kullanici;
    }
    // With neither a computer nor a user given, nothing is listed rather than every send.
    if (whose.isEmpty())
        return list;
    QSqlQuery query(db);
    // The conditions are joined with OR, so a send matches when either the computer or the user
    // matches.
    query.prepare(
        QStringLiteral(R"(SELECT "ID", "PLAKA1", "BASLAMA_ZAMANI", "FIRMA_SEFER_NO" FROM "BILDIRIM_KAYDI" )"
                       R"(WHERE ("DURUM" = ? OR ("DURUM" = ? AND "BASLAMA_ZAMANI" < ?)) AND (%1) )"
                       R"(ORDER BY "BASLAMA_ZAMANI", "ID")")
            .arg(whose.join(QStringLiteral(" OR "))));
    QString error;
    // A failing query gives an empty list; its error text is dropped.
    if (!run(query, values, &error))
        return list;
    while (query.next())
        list.append(Bekleyen{query.value(0).toLongLong(), query.value(1).toString(), momentOf(query.value(2)),
                             query.value(3).toString()});
    return list;
}

} // namespace Uzlastirma
