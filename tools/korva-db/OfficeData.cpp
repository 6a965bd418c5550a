/*
 * Builds the starting rows of a new office database as TableRows, each naming its table and the
 * columns it fills, with every value as text. Countries come from the compiled-in CountryData.inc
 * list and districts from nationalDistricts(), so both keep their sources' order.
 */
#include "OfficeData.h"

#include "KorvaDb.h"
#include "NationalDistricts.h"

namespace KorvaDb {

namespace {

struct Country {
    const char *code;
    const char *name;
};

const Country Countries[] = {
#include "CountryData.inc"
};

} // namespace

TableRows countryRows()
{
    TableRows table{"ULKE_LISTESI", {"ULKE", "KOD"}, {}};
    for (const Country &country : Countries)
        table.rows.push_back({QString::fromUtf8(country.name), QString::fromUtf8(country.code)});
    return table;
}

TableRows districtRows()
{
    TableRows table{"ILCE_LISTESI", {"AD", "IL_ADI", "KODU", "IL_KOD"}, {}};
    for (const NationalDistrict &district : nationalDistricts())
        table.rows.push_back({district.ad, district.ilAdi, district.kodu, QString::number(district.ilKod)});
    return table;
}

QList<TableRows> officeRows(const QString &adminPassword)
{
    // The settings row leaves firm and service account as empty strings, and the password is
    // placed in the administrator row as given.
    return {
        {"AYARLAR",
         {"FIRMA_UNVANI", "FIRMA_VERGI_NO", "LINK", "KULLANICI_ADI", "SIFRE"},
         {{QString(), QString(), liveServiceLink(), QString(), QString()}}},
        {"KULLANICILAR",
         {"AD_SOYAD", "TC", "SIFRE", "YETKI"},
         {{AdminName, QString(), adminPassword, AdminRight}}},
        districtRows(),
        countryRows(),
    };
}

} // namespace KorvaDb
