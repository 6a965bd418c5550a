/*
 * Answers lookups over small fixed lists. The country list is built once from the ULKE_LISTESI
 * table of the demonstration rows, and the province map once from the national districts.
 * Transport-type, unit and goods lists depend on the transport type code, where only "1" and "2"
 * give entries. find is the shared code-to-name search over a CodedName list, and each lookup
 * reports an unknown code as nullopt or as an empty value.
 */
#include "ReferenceData.h"

#include "DemoData.h"
#include "NationalDistricts.h"

#include <QHash>

namespace ReferenceData {

namespace {

// Countries are those of the demonstration database, so that every country a client picks from
// its own table is known here and named in the detail.
const QList<CodedName> &countries()
{
    // The lambda runs once. It finds the ULKE and KOD columns by name in each matching table and
    // stores every row as a code-and-name pair.
    static const QList<CodedName> list = [] {
        QList<CodedName> rows;
        for (const KorvaDb::DemoRows &table : KorvaDb::demoRows()) {
            if (qstrcmp(table.table, "ULKE_LISTESI") != 0)
                continue;
            const qsizetype name = table.columns.indexOf(QLatin1String("ULKE"));
            const qsizetype code = table.columns.indexOf(QLatin1String("KOD"));
            for (const QStringList &row : table.rows)
                rows.append({row.at(code), row.at(name)});
        }
        return rows;
    }();
    return list;
}

} // namespace

std::optional<QString> find(const QList<CodedName> &list, const QString &code)
{
    // A linear search where the first entry with that exact code wins; an absent code gives
    // nullopt.
    for (const CodedName &entry : list)
        if (entry.code == code)
            return entry.name;
    return std::nullopt;
}

QString transportTypeDescription(const QString &code)
{
    static const QList<CodedName> types = {{"1", "Tehlikeli Madde"}, {"2", "Tehlikesiz Madde"}};
    // value_or makes any code other than "1" or "2" an empty string.
    return find(types, code).value_or(QString());
}

std::optional<QString> countryName(const QString &isoCode)
{
    return find(countries(), isoCode);
}

std::optional<QString> provinceName(int code)
{
    // Many districts share a province, and insert overwrites, so each province code keeps a single
    // name: the last one met.
    static const QHash<int, QString> provinces = [] {
        QHash<int, QString> names;
        for (const NationalDistrict &district : nationalDistricts())
            names.insert(district.ilKod, district.ilAdi);
        return names;
    }();
    const auto found = provinces.constFind(code);
    if (found == provinces.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> districtName(int provinceCode, const QString &districtCode)
{
    if (const NationalDistrict *district = findNationalDistrict(provinceCode, districtCode))
        return district->ad;
    return std::nullopt;
}

QList<CodedName> loadUnits(const QString &transportType)
{
    // The two unit lists differ in one member each: MG only for dangerous goods, AD only for
    // ordinary ones.
    static const QList<CodedName> dangerous = {
        {"KG", "Kilogram"}, {"TON", "Ton"}, {"MG", "Miligram"}, {"L", "Litre"}, {"PK", "Paket"}};
    static const QList<CodedName> ordinary = {
        {"KG", "Kilogram"}, {"TON", "Ton"}, {"L", "Litre"}, {"AD", "Adet"}, {"PK", "Paket"}};
    if (transportType == QLatin1String("1"))
        return dangerous;
    if (transportType == QLatin1String("2"))
        return ordinary;
    // An empty list is what the parameter handlers take as an unknown transport type.
    return {};
}

QList<GoodsType> goodsTypes(const QString &transportType)
{
    // Both goods lists end with OtherGoodsId, so "Diğer" can be chosen under either transport
    // type.
    static const QList<GoodsType> dangerous = {
        {101, "Patlayıcı Maddeler (Sınıf 1)"},         {102, "Gazlar (Sınıf 2)"},
        {103, "Alevlenir Sıvılar (Sınıf 3)"},          {104, "Alevlenir Katılar (Sınıf 4.1)"},
        {105, "Yükseltgen Maddeler (Sınıf 5.1)"},      {106, "Zehirli Maddeler (Sınıf 6.1)"},
        {107, "Radyoaktif Maddeler (Sınıf 7)"},        {108, "Aşındırıcı Maddeler (Sınıf 8)"},
        {109, "Çeşitli Tehlikeli Maddeler (Sınıf 9)"}, {OtherGoodsId, "Diğer"},
    };
    static const QList<GoodsType> ordinary = {
        {1, "Gıda Ürünleri"},           {2, "Tekstil ve Konfeksiyon Ürünleri"},
        {3, "İnşaat Malzemeleri"},      {4, "Makine ve Yedek Parça"},
        {5, "Mobilya ve Ev Eşyası"},    {6, "Elektrikli ve Elektronik Eşya"},
        {7, "Tarım Ürünleri"},          {8, "Orman Ürünleri"},
        {9, "Maden ve Metal Ürünleri"}, {10, "Kağıt ve Ambalaj Ürünleri"},
        {OtherGoodsId, "Diğer"},
    };
    if (transportType == QLatin1String("1"))
        return dangerous;
    if (transportType == QLatin1String("2"))
        return ordinary;
    return {};
}

QList<CodedName> dangerousGoodsModes()
{
    return {{"1", "Ambalajlı Taşıma"},
            {"2", "Dökme Taşıma"},
            {"3", "Tanker ile Taşıma"},
            {"4", "Sınırlı Miktarda Taşıma"}};
}

QList<CodedName> cancellationTypes()
{
    // Codes are strings and jump from 4 to 9 for "Diğer".
    return {{"1", "Sefer İptal Edildi"},
            {"2", "Hatalı Bildirim"},
            {"3", "Araç Arızası"},
            {"4", "Yük Teslim Alınmadı"},
            {"9", "Diğer"}};
}

} // namespace ReferenceData
