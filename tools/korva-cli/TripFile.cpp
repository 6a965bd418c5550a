/*
 * Turns the bytes of a trip file into a TYukBilgisi and refuses anything that does not fit by
 * throwing std::invalid_argument with a Turkish text that names the field. readTrip parses the
 * document and checks its top-level keys against tripKeys. It fills the trip's text fields from
 * the tripTexts table through member pointers and hands each element of "Yukler" to load. load
 * checks a load's keys against the names in YukAlanlari. It then reads each field through
 * fieldValue, which picks a reader by the field's kind and passes the value to that field's
 * setter.
 */
#include "TripFile.h"

#include "YukAlanlari.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <stdexcept>

namespace korvacli {

namespace {

using uKorva::WS::TYuk;
using uKorva::WS::TYukBilgisi;

// Every reader below reports a misfit through this, so each refusal reaches the caller as
// std::invalid_argument, which main turns into exit status 2.
[[noreturn]] void refuse(const QString &text)
{
    throw std::invalid_argument(text.toStdString());
}

// An absent key or a JSON null reads as an empty QString, so a missing text field is simply left
// empty; any other type, such as a number, is refused.
QString text(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        refuse(QStringLiteral("'%1' bir metin olmalı").arg(name));
    return value.toString();
}

// A missing or null key gives an empty text, which does not parse, so a date field is required; a
// text in another order or with an out-of-range month is refused too.
QDate date(const QJsonObject &object, const QString &name)
{
    const QString value = text(object, name);
    const QDate parsed = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    if (!parsed.isValid())
        refuse(QStringLiteral("'%1' yyyy-aa-gg biçiminde bir tarih olmalı: '%2'").arg(name, value));
    return parsed;
}

// As with dates, a missing or null key is refused because the empty text does not parse as HH:mm.
QTime time(const QJsonObject &object, const QString &name)
{
    const QString value = text(object, name);
    const QTime parsed = QTime::fromString(value, QStringLiteral("HH:mm"));
    if (!parsed.isValid())
        refuse(QStringLiteral("'%1' ss:dd biçiminde bir saat olmalı: '%2'").arg(name, value));
    return parsed;
}

// Only a JSON number passes; a numeric text such as "12", a null or a missing key is refused.
double number(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (!value.isDouble())
        refuse(QStringLiteral("'%1' bir sayı olmalı").arg(name));
    return value.toDouble();
}

// A number goes through Amount::fromDouble and a text through Amount::fromWire, used only when
// that gives a value, so "1500.25" passes while an unparseable text, a null or a missing key falls
// through to the refusal.
Amount amount(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (value.isDouble())
        return Amount::fromDouble(value.toDouble());
    if (value.isString())
        if (const auto parsed = Amount::fromWire(value.toString()))
            return *parsed;
    refuse(QStringLiteral("'%1' bir tutar olmalı (sayı ya da \"1500.25\" gibi bir metin)").arg(name));
}

// One row of a table that maps a JSON key to a QString member of Record, so the same table drives
// both the list of known keys and the reading.
template <class Record> struct TextField {
    const char *name;
    QString Record::*field;
};

// The trip's text fields in the order readTrip reads them; a text member without a row here is
// never read, and its key is refused as unknown.
const TextField<TYukBilgisi> tripTexts[] = {
    {"Plaka1", &TYukBilgisi::Plaka1},
    {"Plaka2", &TYukBilgisi::Plaka2},
    {"Sofor1TCNo", &TYukBilgisi::Sofor1TCNo},
    {"Sofor2TCNo", &TYukBilgisi::Sofor2TCNo},
    {"TasimaTuruKodu", &TYukBilgisi::TasimaTuruKodu},
    {"FirmaSeferNo", &TYukBilgisi::FirmaSeferNo},
};

// The keys of the trip: its text fields and the list of loads.
QStringList tripKeys()
{
    QStringList keys;
    for (const TextField<TYukBilgisi> &f : tripTexts)
        keys.append(QString::fromLatin1(f.name));
    // Yukler is appended by hand because it is the array of loads, not a text field.
    keys.append(QStringLiteral("Yukler"));
    return keys;
}

// The keys of a load: the names of its fields.
QStringList loadKeys()
{
    QStringList keys;
    // alan runs over the whole field table, so the known keys are exactly the fields load reads.
    for (int alan = 0; alan < YukAlanlari::Count; ++alan)
        keys.append(YukAlanlari::adi(alan));
    return keys;
}

// A field's value read as its kind is written in the file.
QVariant fieldValue(const QJsonObject &object, int alan)
{
    const QString name = YukAlanlari::adi(alan);
    // The kind chooses the reader, so a Date field with a missing key is refused while a Text
    // field with one stays empty.
    switch (YukAlanlari::Alanlar[alan].kind) {
    case YukAlanlari::Kind::Text: return text(object, name);
    case YukAlanlari::Kind::Date: return date(object, name);
    case YukAlanlari::Kind::Time: return time(object, name);
    case YukAlanlari::Kind::Real: return number(object, name);
    case YukAlanlari::Kind::Amount: return QVariant::fromValue(amount(object, name));
    }
    return QVariant();
}

// A misspelt key would otherwise send its field empty without a word.
void refuseUnknownKeys(const QJsonObject &object, const QStringList &known, const QString &where)
{
    // Every unknown key is collected before refusing, so one message names them all, each in
    // quotes and joined by commas.
    QStringList unknown;
    for (const QString &key : object.keys())
        if (!known.contains(key))
            unknown.append(QStringLiteral("'%1'").arg(key));
    if (!unknown.isEmpty())
        refuse(QStringLiteral("%1 bilinmeyen alan: %2").arg(where, unknown.join(QStringLiteral(", "))));
}

// position counts from 1 and appears only in the message, so a bad key in the third load reads as
// "3. yükte bilinmeyen alan: ...".
TYuk load(const QJsonObject &object, qsizetype position)
{
    // Built on the first call and reused for every later load.
    static const QStringList known = loadKeys();
    refuseUnknownKeys(object, known, QStringLiteral("%1. yükte").arg(position));
    TYuk yuk;
    for (int alan = 0; alan < YukAlanlari::Count; ++alan)
        YukAlanlari::Alanlar[alan].set(yuk, fieldValue(object, alan));
    return yuk;
}

} // namespace

TYukBilgisi readTrip(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A syntax error is reported with Qt's text and the byte offset where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("JSON okunamadı: %1 (konum %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        refuse(QStringLiteral("JSON bir nesne olmalı"));
    const QJsonObject object = document.object();
    static const QStringList known = tripKeys();
    refuseUnknownKeys(object, known, QStringLiteral("Seferde"));
    TYukBilgisi trip;
    // Writes through the member pointer; an absent key leaves an empty string in that member.
    for (const TextField<TYukBilgisi> &f : tripTexts)
        trip.*f.field = text(object, QString::fromLatin1(f.name));
    const QJsonValue loads = object.value(QStringLiteral("Yukler"));
    // An absent Yukler gives a trip with no loads; a present one of any other type, null included,
    // is refused.
    if (!loads.isUndefined() && !loads.isArray())
        refuse(QStringLiteral("'Yukler' bir dizi olmalı"));
    for (const QJsonValue &item : loads.toArray()) {
        if (!item.isObject())
            refuse(QStringLiteral("'Yukler' dizisinin her öğesi bir nesne olmalı"));
        // size() + 1 is taken before the append, so loads are numbered from 1 in messages.
        trip.Yukler.append(load(item.toObject(), trip.Yukler.size() + 1));
    }
    return trip;
}

} // namespace korvacli
