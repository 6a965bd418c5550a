#include "TripFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace korvacli {

namespace {

using uKorva::WS::TYuk;
using uKorva::WS::TYukBilgisi;

[[noreturn]] void refuse(const QString &text)
{
    throw std::invalid_argument(text.toStdString());
}

QString text(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        refuse(QStringLiteral("'%1' bir metin olmalı").arg(name));
    return value.toString();
}

QDate date(const QJsonObject &object, const QString &name)
{
    const QString value = text(object, name);
    const QDate parsed = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    if (!parsed.isValid())
        refuse(QStringLiteral("'%1' yyyy-aa-gg biçiminde bir tarih olmalı: '%2'").arg(name, value));
    return parsed;
}

QTime time(const QJsonObject &object, const QString &name)
{
    const QString value = text(object, name);
    const QTime parsed = QTime::fromString(value, QStringLiteral("HH:mm"));
    if (!parsed.isValid())
        refuse(QStringLiteral("'%1' ss:dd biçiminde bir saat olmalı: '%2'").arg(name, value));
    return parsed;
}

double number(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (!value.isDouble())
        refuse(QStringLiteral("'%1' bir sayı olmalı").arg(name));
    return value.toDouble();
}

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

struct TextField {
    const char *name;
    QString TYuk::*field;
};

const TextField loadTexts[] = {
    {"FirmaYukNo", &TYuk::FirmaYukNo},
    {"GonderenVergiNo", &TYuk::GonderenVergiNo},
    {"GonderenUnvan", &TYuk::GonderenUnvan},
    {"AliciVergiNo", &TYuk::AliciVergiNo},
    {"AliciUnvan", &TYuk::AliciUnvan},
    {"YuklemeUlkeKodu", &TYuk::YuklemeUlkeKodu},
    {"YuklemeIlMernisKodu", &TYuk::YuklemeIlMernisKodu},
    {"YuklemeIlceMernisKodu", &TYuk::YuklemeIlceMernisKodu},
    {"BosaltmaUlkeKodu", &TYuk::BosaltmaUlkeKodu},
    {"BosaltmaIlMernisKodu", &TYuk::BosaltmaIlMernisKodu},
    {"BosaltmaIlceMernisKodu", &TYuk::BosaltmaIlceMernisKodu},
    {"YukCinsId", &TYuk::YukCinsId},
    {"YukDigerAciklama", &TYuk::YukDigerAciklama},
    {"YukBirimi", &TYuk::YukBirimi},
    {"UnNumarasi", &TYuk::UnNumarasi},
    {"TehlikeliMaddeTasimaSekli", &TYuk::TehlikeliMaddeTasimaSekli},
};

TYuk load(const QJsonObject &object)
{
    TYuk yuk;
    for (const TextField &f : loadTexts)
        yuk.*f.field = text(object, QString::fromLatin1(f.name));
    yuk.YuklemeTarihi = date(object, QStringLiteral("YuklemeTarihi"));
    yuk.YuklemeSaati = time(object, QStringLiteral("YuklemeSaati"));
    yuk.BosaltmaTarihi = date(object, QStringLiteral("BosaltmaTarihi"));
    yuk.BosaltmaSaati = time(object, QStringLiteral("BosaltmaSaati"));
    yuk.YukMiktari = number(object, QStringLiteral("YukMiktari"));
    yuk.TasimaBedeli = amount(object, QStringLiteral("TasimaBedeli"));
    return yuk;
}

} // namespace

TYukBilgisi readTrip(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("JSON okunamadı: %1 (konum %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        refuse(QStringLiteral("JSON bir nesne olmalı"));
    const QJsonObject object = document.object();
    TYukBilgisi trip;
    trip.Plaka1 = text(object, QStringLiteral("Plaka1"));
    trip.Plaka2 = text(object, QStringLiteral("Plaka2"));
    trip.Sofor1TCNo = text(object, QStringLiteral("Sofor1TCNo"));
    trip.Sofor2TCNo = text(object, QStringLiteral("Sofor2TCNo"));
    trip.TasimaTuruKodu = text(object, QStringLiteral("TasimaTuruKodu"));
    trip.FirmaSeferNo = text(object, QStringLiteral("FirmaSeferNo"));
    const QJsonValue loads = object.value(QStringLiteral("Yukler"));
    if (!loads.isUndefined() && !loads.isArray())
        refuse(QStringLiteral("'Yukler' bir dizi olmalı"));
    for (const QJsonValue &item : loads.toArray()) {
        if (!item.isObject())
            refuse(QStringLiteral("'Yukler' dizisinin her öğesi bir nesne olmalı"));
        trip.Yukler.append(load(item.toObject()));
    }
    return trip;
}

} // namespace korvacli
