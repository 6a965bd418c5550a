/*
 * Finds an earlier accepted send of the same vehicle and trip, so the caller can ask before
 * sending again. oncekiBildirim cleans its inputs, builds one query with a placeholder per waybill
 * number plus the trip, and binds the values in placeholder order. soru turns the match into the
 * operator's question.
 */
#include "MukerrerGonderim.h"

#include "Errors.h"
#include "SecimGecmisi.h"

#include <QSqlError>
#include <QSqlQuery>

namespace MukerrerGonderim {

std::optional<OncekiBildirim> oncekiBildirim(const QSqlDatabase &db, const QString &plate,
                                             const QStringList &waybills, const QString &tripNumber,
                                             const QDate &today)
{
    // Waybills are trimmed, blanks dropped and duplicates removed: [" A1", "A1", ""] gives ["A1"].
    QStringList numbers;
    for (const QString &waybill : waybills)
        if (!waybill.trimmed().isEmpty() && !numbers.contains(waybill.trimmed()))
            numbers << waybill.trimmed();
    const QString trip = tripNumber.trimmed();
    if (plate.trimmed().isEmpty() || (numbers.isEmpty() && trip.isEmpty()) || !SecimGecmisi::kayitVar(db))
        return std::nullopt;

    QStringList matches;
    // The query gets one placeholder per number: three numbers give IN (?, ?, ?).
    if (!numbers.isEmpty())
        matches << QStringLiteral(R"(Y."FIRMA_YUK_NO" IN (%1))")
                       .arg(QStringList(numbers.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!trip.isEmpty())
        matches << QStringLiteral(R"(K."FIRMA_SEFER_NO" = ?)");
    // The plate and the start of the send first, as the record's index on them has them.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(R"(SELECT K."BASLAMA_ZAMANI", Y."REFERANS_NO" FROM "BILDIRIM_KAYDI" K )"
                                 R"(JOIN "BILDIRIM_KAYDI_YUK" Y ON Y."BILDIRIM_KAYDI_ID" = K."ID" )"
                                 R"(WHERE K."PLAKA1" = ? AND K."BASLAMA_ZAMANI" >= ? )"
                                 R"(AND Y."SONUC_KODU" = 0 AND Y."REFERANS_NO" > 0 )"
                                 R"(AND (Y."IPTAL_ZAMANI" IS NULL OR Y."IPTAL_ZAMANI" = '') AND (%1) )"
                                 R"(ORDER BY K."BASLAMA_ZAMANI" DESC, Y."ID" DESC)")
                      .arg(matches.join(QStringLiteral(" OR "))));
    query.addBindValue(plate.trimmed());
    // BASLAMA_ZAMANI is text starting "yyyy-MM-dd", so a bare date compares at or below every
    // moment of that day and later.
    query.addBindValue(today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    // Values are bound in placeholder order: plate, date, then the waybill numbers, then the trip.
    for (const QString &number : numbers)
        query.addBindValue(number);
    if (!trip.isEmpty())
        query.addBindValue(trip);
    if (!query.exec())
        throw DatabaseError(query.lastError().text());
    // Only the first row is read: the newest start, and among loads of one send the highest ID.
    if (!query.next())
        return std::nullopt;
    return OncekiBildirim{QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs),
                          query.value(1).toLongLong()};
}

QString soru(const OncekiBildirim &bildirim)
{
    return QStringLiteral("Bu sefer %1 saatinde bildirildi (Ref. No: %2). Yine de gönderilsin mi?")
        .arg(bildirim.zaman.toString(QStringLiteral("HH:mm")))
        .arg(bildirim.referansNo);
}

} // namespace MukerrerGonderim
