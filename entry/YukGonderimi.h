#pragma once
// The send of a trip: the fixed order of tests before the service is called, the notification
// record built from the trip header and the load list, the call, and the lines and messages
// per load that follow it. The load notification window calls send() and then does its own
// closing steps (the report window, the accepted loads out of the list, the clear step once
// none is left, the closing log line).

#include "YukListesi.h"
#include "uKorva_WS.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

// The trip header as the window's edits read.
struct TripHeader {
    QString Plaka1;
    QString Plaka2;
    QString Kapasite;
    QString Sofor1;
    QString Sofor2;
    QString TasimaTuruKodu;
    QString FirmaSeferNo;
};

namespace YukGonderimi {

inline constexpr qint64 MaxLoadingAgeSeconds = 6 * 60 * 60;

// Seconds between a loading moment and now, both to the whole second, without sign; nullopt
// when the loading date is missing. A missing time counts as midnight.
std::optional<qint64> loadingAgeSeconds(const QDate &date, const QTime &time, const QDateTime &now);

// Walks the list from the first row to the last adding each row's kilograms; after each row
// writeTotal receives the running total as text. The cursor returns to the row it was on,
// unless a row has no kilogram figure: then the walk stops there, that row stays current, and
// the result is nullopt.
std::optional<Amount> kilogramTotal(YukListesi &list, const std::function<void(const QString &)> &writeTotal);

// Runs the tests before the service in their fixed order and returns the message of the first
// that fails, empty when all pass. Once the header passes, the list is put in loading order
// (latest first) and that order stays in force.
QString checkTrip(const TripHeader &header, YukListesi &list, const QDateTime &now,
                  const std::function<void(const QString &)> &writeTotal);

// The list's loads in its current order; KILO is not sent.
uKorva::WS::TYukBilgisi buildRecord(const TripHeader &header, const YukListesi &list);

using Operation = std::function<bool(const uKorva::WS::TYukBilgisi &, uKorva::WS::TYukKaydiSonuc &)>;

struct Outcome {
    bool reachedService = false; // the tests passed and the operation was called
    bool succeeded = false;
    uKorva::WS::TYukKaydiSonuc result;
    // The list's rows in the order the request carried them: the load a result's Sira 1 names
    // is the first.
    QList<YukListesi::Bookmark> sentRows;
};

// The question asked before the trip goes when the record holds an accepted load of the same
// first plate with one of its waybill numbers or its trip number, sent today or yesterday;
// empty when there is none, or no record.
QString duplicateQuestion(const uKorva::WS::TYukBilgisi &record, const QDate &today);

// A per-load result with code 0: the service registered that load.
bool isAccepted(const uKorva::WS::TYukSonuc &result);
int acceptedCount(const uKorva::WS::TYukKaydiSonuc &result);

// The tests, then the question of duplicateQuestion (Hayır, the default, sends nothing and leaves
// everything as typed), then the "Calling" line, the call, the result lines and one message per load
// result: its reference number when accepted, its position and the service's reason when
// refused. Messages go through MessageBoxes, lines through OutputLog.
Outcome send(const TripHeader &header, YukListesi &list, const QDateTime &now,
             const std::function<void(const QString &)> &writeTotal,
             const Operation &operation = uKorva::WS::YeniYukKaydiBildir);

// Removes from the list the loads the service accepted, each found by its result's Sira (its
// position in the request, from 1). A refused load stays for correction, and so does a load
// that no result names, or that one result accepts and another refuses. Returns how many it
// removed.
int removeAcceptedLoads(YukListesi &list, const Outcome &outcome);

} // namespace YukGonderimi
