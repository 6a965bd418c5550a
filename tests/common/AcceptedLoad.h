#pragma once
// A load the substitute service accepts (Esenyurt, İstanbul to Çankaya, Ankara), with its own
// waybill, loaded at the minute of `loaded` and unloaded the next day.

#include "Amount.h"
#include "uKorva_WS.h"

#include <QDateTime>
#include <QString>

inline uKorva::WS::TYuk acceptedLoad(const QString &waybill, const QDateTime &loaded)
{
    uKorva::WS::TYuk yuk;
    yuk.FirmaYukNo = waybill;
    yuk.GonderenVergiNo = QStringLiteral("1234567890");
    yuk.GonderenUnvan = QStringLiteral("Örnek Tekstil Sanayi A.Ş.");
    yuk.AliciVergiNo = QStringLiteral("9876543210");
    yuk.AliciUnvan = QStringLiteral("Anadolu Giyim Ticaret Ltd. Şti.");
    yuk.YuklemeUlkeKodu = QStringLiteral("TR");
    yuk.YuklemeIlMernisKodu = QStringLiteral("34");
    yuk.YuklemeIlceMernisKodu = QStringLiteral("2053");
    yuk.BosaltmaUlkeKodu = QStringLiteral("TR");
    yuk.BosaltmaIlMernisKodu = QStringLiteral("6");
    yuk.BosaltmaIlceMernisKodu = QStringLiteral("1231");
    yuk.YuklemeTarihi = loaded.date();
    yuk.YuklemeSaati = QTime(loaded.time().hour(), loaded.time().minute());
    yuk.BosaltmaTarihi = loaded.date().addDays(1);
    yuk.BosaltmaSaati = QTime(18, 30);
    yuk.YukCinsId = QStringLiteral("1");
    yuk.YukBirimi = QStringLiteral("KG");
    yuk.YukMiktari = 1250.5;
    yuk.TasimaBedeli = Amount::fromDouble(1500.25);
    return yuk;
}
