#pragma once
// The load item editor's rules, apart from its widgets: the tests a load must pass before it is
// added, in their fixed order, the time-difference text between loading and unloading, the
// price edit's key filter, and the lines logged for the three lists fetched from the service.

#include "uKorva_WS.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace UrunDenetimi {

// The entries the tests look at, as the edits read.
struct Girdi {
    QString GonderenVergiNo;
    QString AliciVergiNo;
    QString YuklemeUlkeKodu;
    QString BosaltmaUlkeKodu;
    QString YuklemeIlceMernisNo;
    QString TasimaBedeli;
    QString YukBirimiId;
    QString UnNumarasi;
    QString TehlikeliMaddeTasimaSekli;
};

// The message of the first failing test, nothing when the load passes. An entry counts as
// filled when it holds at least one character, blanks included; the UN number and the
// dangerous-goods mode are tested only for transport type code "1".
std::optional<QString> ilkHata(const Girdi &girdi, const QString &tasimaTuruKodu);

// True for the transport type code of dangerous goods, "1".
bool tehlikeliMadde(const QString &tasimaTuruKodu);

// Date and time of day joined, to the whole second, without a time zone.
QDateTime an(const QDate &tarih, const QTime &saat);
// "D Gün H Saat M Dk C Sn " of the absolute difference between the two moments.
QString zamanFarki(const QDateTime &yukleme, const QDateTime &bosaltma);

// Whether a character typed into the price edit passes: backspace, comma, full stop, digits.
bool bedelKarakteriGecer(QChar karakter);

// The lines logged after a successful fetch, heading first, one pair of lines per item.
QStringList yukTurleriSatirlari(const QList<uKorva::WS::TYukTuru> &turler);
QStringList yukBirimleriSatirlari(const QList<uKorva::WS::TYukBirimi> &birimler);
QStringList tasimaSekilleriSatirlari(const QList<uKorva::WS::TYukBirimi> &sekiller);

} // namespace UrunDenetimi
