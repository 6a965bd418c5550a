#pragma once
// The guard against notifying one trip twice by mistake: the service accepts the same trip again
// and only an administrator of the ministry can cancel the second one, so before a send the
// record is asked whether the same vehicle's trip was accepted lately.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace MukerrerGonderim {

// An accepted load of an earlier send: when that send started, and the load's reference number.
struct OncekiBildirim {
    QDateTime zaman;
    qint64 referansNo = 0;
};

// The newest load accepted (result code 0 with a reference number) and not cancelled, of a send
// started today or yesterday with plate as its first plate, whose waybill number is one of
// waybills or whose send carried tripNumber. Empty waybill and trip numbers match nothing.
// nullopt when none, or when the database lacks the record tables; a failing query throws
// DatabaseError.
std::optional<OncekiBildirim> oncekiBildirim(const QSqlDatabase &db, const QString &plate,
                                             const QStringList &waybills, const QString &tripNumber,
                                             const QDate &today);

// "Bu sefer 14:05 saatinde bildirildi (Ref. No: 4300000003). Yine de gönderilsin mi?"
QString soru(const OncekiBildirim &bildirim);

} // namespace MukerrerGonderim
