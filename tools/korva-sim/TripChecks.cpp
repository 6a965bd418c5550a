/*
 * Validates a new notification's trip fields and then each load's fields against format rules and
 * reference tables, and reports the first rule that fails as a numeric code with a Turkish
 * message. Two static, ordered tables of Check entries drive it: one for the trip and one used for
 * every load. firstFailure walks a table, stops at the first predicate that returns false, and
 * fills the message's %1 from the named element. Table order matters, because later rules rely on
 * earlier ones having passed; for example, the time-order rule 115 runs only after 111 to 114 have
 * proved both dates and times valid.
 */
#include "TripChecks.h"

#include "ReferenceData.h"
#include "Registry.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <functional>

namespace {

using ReferenceData::CodedName;

// One validation rule. passes receives both the trip and the load, so load rules can depend on
// trip fields such as the transport type.
struct Check {
    int code;
    QString message; // %1 is the offending text
    // firstFailure reads this element from the trip for trip rules and from the load for load
    // rules.
    QString element; // the element whose text fills %1; empty when none
    std::function<bool(const WireFields &trip, const WireFields &load)> passes;
};

// anchoredPattern makes the regex cover the whole text, so "12345" fails "\\d{4}" rather than
// matching its first four digits; a new regex is compiled on every call.
bool matches(const QString &text, const char *pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)))
        .match(text)
        .hasMatch();
}

// The pattern rejects anything other than two, two and four digits split by slashes, so the result
// is a null QDate; an impossible date such as 31/02/2024 still fails through fromString.
QDate requestDate(const QString &text)
{
    return matches(text, "\\d{2}/\\d{2}/\\d{4}") ? QDate::fromString(text, QStringLiteral("dd/MM/yyyy"))
                                                 : QDate();
}

// Only a strict HH:mm text is parsed; "9:30" fails the pattern, and "24:00" gives an invalid
// QTime.
QTime requestTime(const QString &text)
{
    return matches(text, "\\d{2}:\\d{2}") ? QTime::fromString(text, QStringLiteral("HH:mm")) : QTime();
}

// An empty tax number is allowed; otherwise it must be 10 or 11 digits, with no spaces.
bool isTaxNumberOrEmpty(const QString &text)
{
    return text.isEmpty() || matches(text, "\\d{10,11}");
}

bool isTurkey(const QString &country)
{
    return country == QLatin1String("TR");
}

// Inside Turkey the province must be 1 or 2 digits and known to the reference data; "06" converts
// to 6 before the lookup.
bool isProvinceOf(const QString &country, const QString &province)
{
    if (!isTurkey(country))
        return true; // foreign places carry no Turkish province
    bool ok = false;
    const int code = province.toInt(&ok);
    return matches(province, "\\d{1,2}") && ok && ReferenceData::provinceName(code).has_value();
}

// province.toInt() is unchecked here; in the load table this runs after the province rule, so the
// province is already a valid number.
bool isDistrictOf(const QString &country, const QString &province, const QString &district)
{
    if (!isTurkey(country))
        return true;
    if (!matches(district, "\\d{1,5}"))
        return false;
    return ReferenceData::districtName(province.toInt(), district).has_value();
}

// At most nine digits keeps toLongLong in range; the id must also appear among the goods types
// listed for this transport type.
bool isGoodsType(const QString &transportType, const QString &id)
{
    if (!matches(id, "\\d{1,9}"))
        return false;
    for (const ReferenceData::GoodsType &type : ReferenceData::goodsTypes(transportType))
        if (type.id == id.toLongLong())
            return true;
    return false;
}

// Accepts only an unsigned number with a dot decimal and an optional exponent, such as "12.5" or
// "1e3"; "1,5" and "-2" fail the pattern, and zero values such as "0.0" fail the positive test.
std::optional<double> quantity(const QString &text)
{
    if (!matches(text, "\\d+(\\.\\d+)?([eE][-+]?\\d+)?"))
        return std::nullopt;
    const double value = text.toDouble();
    if (!std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// Transport type code "1" means dangerous goods, as the message of rule 13 states.
bool isDangerous(const WireFields &trip)
{
    return trip.value(QStringLiteral("tasimaTuruKodu")) == QLatin1String("1");
}

// If either part is invalid, the combined QDateTime is invalid as well; rule 115 guards against
// that by coming after 111 to 114.
QDateTime moment(const WireFields &load, const char *date, const char *time)
{
    return QDateTime(requestDate(load.value(QLatin1String(date))),
                     requestTime(load.value(QLatin1String(time))));
}

QString v(const WireFields &f, const char *name)
{
    return f.value(QLatin1String(name));
}

// The table is built once. Its order sets which error wins; for example, a blank plate reports 10
// before rule 11 can report it as invalid.
const QList<Check> &tripChecks()
{
    static const QList<Check> checks = {
        {10, "Araç plakası (plaka1) boş olamaz.", "",
         [](const WireFields &t, const WireFields &) { return !v(t, "plaka1").trimmed().isEmpty(); }},
        {11, "Araç plakası geçersiz: %1", "plaka1",
         [](const WireFields &t, const WireFields &) { return isValidPlate(v(t, "plaka1")); }},
        {12, "Dorse plakası geçersiz: %1", "plaka2",
         [](const WireFields &t, const WireFields &) {
             // The trailer plate is optional; blank or whitespace-only text passes.
             return v(t, "plaka2").trimmed().isEmpty() || isValidPlate(v(t, "plaka2"));
         }},
        {13, "Taşıma türü kodu geçersiz: \"%1\". Geçerli kodlar: 1 (Tehlikeli Madde), 2 (Tehlikesiz Madde).",
         "tasimaTuruKodu",
         [](const WireFields &t, const WireFields &) {
             // A code is valid when the reference data gives it a non-empty description.
             return !ReferenceData::transportTypeDescription(v(t, "tasimaTuruKodu")).isEmpty();
         }},
        {14, "Birinci şoförün T.C. kimlik numarası girilmelidir.", "",
         [](const WireFields &t, const WireFields &) { return !v(t, "sofor1TcNo").isEmpty(); }},
        {15, "Birinci şoförün T.C. kimlik numarası geçersiz: %1", "sofor1TcNo",
         [](const WireFields &t, const WireFields &) { return isValidIdentityNumber(v(t, "sofor1TcNo")); }},
        {16, "İkinci şoförün T.C. kimlik numarası geçersiz: %1", "sofor2TcNo",
         [](const WireFields &t, const WireFields &) {
             // The second driver is optional, but if given, the number must pass the checksum.
             return v(t, "sofor2TcNo").isEmpty() || isValidIdentityNumber(v(t, "sofor2TcNo"));
         }},
        {17, "İkinci şoför birinci şoförle aynı kişi olamaz.", "",
         [](const WireFields &t, const WireFields &) {
             // A second driver is compared with the first only when one is given.
             return v(t, "sofor2TcNo").isEmpty() || v(t, "sofor2TcNo") != v(t, "sofor1TcNo");
         }},
    };
    return checks;
}

const QList<Check> &loadChecks()
{
    static const QList<Check> checks = {
        {101, "Gönderen ünvanı boş olamaz.", "",
         [](const WireFields &, const WireFields &l) { return !v(l, "gonderenUnvan").trimmed().isEmpty(); }},
        {102, "Gönderen vergi numarası 10 veya 11 haneli olmalıdır: %1", "gonderenVergiNo",
         [](const WireFields &, const WireFields &l) { return isTaxNumberOrEmpty(v(l, "gonderenVergiNo")); }},
        {103, "Alıcı ünvanı boş olamaz.", "",
         [](const WireFields &, const WireFields &l) { return !v(l, "aliciUnvan").trimmed().isEmpty(); }},
        {104, "Alıcı vergi numarası 10 veya 11 haneli olmalıdır: %1", "aliciVergiNo",
         [](const WireFields &, const WireFields &l) { return isTaxNumberOrEmpty(v(l, "aliciVergiNo")); }},
        {105, "Yükleme ülke kodu geçersiz: \"%1\"", "yuklemeUlkeKodu",
         [](const WireFields &, const WireFields &l) {
             // The country must be a code the reference data knows; provinces and districts are
             // checked only for TR.
             return ReferenceData::countryName(v(l, "yuklemeUlkeKodu")).has_value();
         }},
        {106, "Yükleme il kodu geçersiz: \"%1\"", "yuklemeIlMernisKodu",
         [](const WireFields &, const WireFields &l) {
             return isProvinceOf(v(l, "yuklemeUlkeKodu"), v(l, "yuklemeIlMernisKodu"));
         }},
        {107, "Yükleme ilçe kodu bu ile ait değil: \"%1\"", "yuklemeIlceMernisKodu",
         [](const WireFields &, const WireFields &l) {
             return isDistrictOf(v(l, "yuklemeUlkeKodu"), v(l, "yuklemeIlMernisKodu"),
                                 v(l, "yuklemeIlceMernisKodu"));
         }},
        {108, "Boşaltma ülke kodu geçersiz: \"%1\"", "bosaltmaUlkeKodu",
         [](const WireFields &, const WireFields &l) {
             return ReferenceData::countryName(v(l, "bosaltmaUlkeKodu")).has_value();
         }},
        {109, "Boşaltma il kodu geçersiz: \"%1\"", "bosaltmaIlMernisKodu",
         [](const WireFields &, const WireFields &l) {
             return isProvinceOf(v(l, "bosaltmaUlkeKodu"), v(l, "bosaltmaIlMernisKodu"));
         }},
        {110, "Boşaltma ilçe kodu bu ile ait değil: \"%1\"", "bosaltmaIlceMernisKodu",
         [](const WireFields &, const WireFields &l) {
             return isDistrictOf(v(l, "bosaltmaUlkeKodu"), v(l, "bosaltmaIlMernisKodu"),
                                 v(l, "bosaltmaIlceMernisKodu"));
         }},
        {111, "Yükleme tarihi gg/aa/yyyy biçiminde olmalıdır: \"%1\"", "yuklemeTarihi",
         [](const WireFields &, const WireFields &l) {
             return requestDate(v(l, "yuklemeTarihi")).isValid();
         }},
        {112, "Yükleme saati ss:dd biçiminde olmalıdır: \"%1\"", "yuklemeSaati",
         [](const WireFields &, const WireFields &l) { return requestTime(v(l, "yuklemeSaati")).isValid(); }},
        {113, "Boşaltma tarihi gg/aa/yyyy biçiminde olmalıdır: \"%1\"", "bosaltmaTarihi",
         [](const WireFields &, const WireFields &l) {
             return requestDate(v(l, "bosaltmaTarihi")).isValid();
         }},
        {114, "Boşaltma saati ss:dd biçiminde olmalıdır: \"%1\"", "bosaltmaSaati",
         [](const WireFields &, const WireFields &l) {
             return requestTime(v(l, "bosaltmaSaati")).isValid();
         }},
        {115, "Boşaltma zamanı yükleme zamanından önce olamaz.", "",
         [](const WireFields &, const WireFields &l) {
             // Equal moments pass, so loading and unloading may share the same minute.
             return moment(l, "bosaltmaTarihi", "bosaltmaSaati") >=
                    moment(l, "yuklemeTarihi", "yuklemeSaati");
         }},
        {116, "Yük cinsi bu taşıma türü için geçersiz: \"%1\"", "yukCinsId",
         [](const WireFields &t, const WireFields &l) {
             // The goods type depends on the trip's transport type, which trip rule 13 has already
             // accepted.
             return isGoodsType(v(t, "tasimaTuruKodu"), v(l, "yukCinsId"));
         }},
        {117, "Yük cinsi \"Diğer\" seçildiğinde yük açıklaması girilmelidir.", "",
         [](const WireFields &, const WireFields &l) {
             // A non-numeric id would give 0 here, but rule 116 has already required digits; only
             // the "other" id demands a description.
             return v(l, "yukCinsId").toLongLong() != ReferenceData::OtherGoodsId ||
                    !v(l, "yukDigerAciklama").trimmed().isEmpty();
         }},
        {118, "Yük birimi bu taşıma türü için geçersiz: \"%1\"", "yukBirimi",
         [](const WireFields &t, const WireFields &l) {
             // The unit must be one of the units listed for this transport type.
             return ReferenceData::find(ReferenceData::loadUnits(v(t, "tasimaTuruKodu")), v(l, "yukBirimi"))
                 .has_value();
         }},
        {119, "Yük miktarı sıfırdan büyük, ondalık ayıracı nokta olan bir sayı olmalıdır: \"%1\"",
         "yukMiktari",
         [](const WireFields &, const WireFields &l) { return quantity(v(l, "yukMiktari")).has_value(); }},
        {120, "Taşıma bedeli en çok dört ondalıklı, ondalık ayıracı nokta olan bir sayı olmalıdır: \"%1\"",
         "tasimaBedeli",
         [](const WireFields &, const WireFields &l) {
             // Up to 15 integer digits and 1 to 4 decimals: "1500.25" passes, while "12.34567",
             // "1,5" and an empty text fail.
             return matches(v(l, "tasimaBedeli"), "\\d{1,15}(\\.\\d{1,4})?");
         }},
        {121, "Tehlikeli madde taşımasında UN numarası dört haneli olmalıdır: \"%1\"", "unNumarasi",
         [](const WireFields &t, const WireFields &l) {
             // The UN number is required only for dangerous goods, and then as exactly four
             // digits, e.g. "1203".
             return !isDangerous(t) || matches(v(l, "unNumarasi"), "\\d{4}");
         }},
        {122, "Tehlikeli madde taşıma şekli geçersiz: \"%1\"", "tehlikeliMaddeTasimaSekli",
         [](const WireFields &t, const WireFields &l) {
             return !isDangerous(t) || ReferenceData::find(ReferenceData::dangerousGoodsModes(),
                                                           v(l, "tehlikeliMaddeTasimaSekli"))
                                           .has_value();
         }},
    };
    return checks;
}

// The %1 source is chosen by comparing the table's address with the trip table, since trip
// messages quote trip fields and load messages quote load fields. A default CheckResult (code 0)
// means every rule passed.
CheckResult firstFailure(const QList<Check> &checks, const WireFields &trip, const WireFields &load)
{
    const WireFields &source = &checks == &tripChecks() ? trip : load;
    for (const Check &check : checks) {
        if (!check.passes(trip, load)) {
            QString message = check.message;
            if (!check.element.isEmpty())
                message = message.arg(source.value(check.element));
            return {check.code, message};
        }
    }
    return {};
}

} // namespace

// The number needs 11 digits with a nonzero first one. Digit 10 is (7 × the sum of digits 1, 3, 5,
// 7, 9 − the sum of digits 2, 4, 6, 8) mod 10, and the +10 keeps a negative remainder in 0..9.
// Digit 11 is the sum of the first ten digits mod 10. For example, for 10000000146: odd = 2, even
// = 0, tenth = 14 mod 10 = 4, and the sum is 6.
bool isValidIdentityNumber(const QString &number)
{
    if (!matches(number, "[1-9]\\d{10}"))
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = number.at(i).digitValue();
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    const int tenth = ((odd * 7 - even) % 10 + 10) % 10;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    return d[9] == tenth && d[10] == sum % 10;
}

// The plate is normalised by Registry first, then must be 4 to 12 uppercase letters or digits.
bool isValidPlate(const QString &plate)
{
    return matches(Registry::normalisedPlate(plate), "[A-Z0-9]{4,12}");
}

// The C locale gives a dot separator and no grouping, and the shortest form round-trips: "12.50"
// becomes "12.5" and "1e3" becomes "1000".
QString normalisedQuantity(double value)
{
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

CheckResult checkTrip(const WireFields &trip, qsizetype loadCount)
{
    // Trip rules run first, so a trip error outranks an empty load list (code 18); trip predicates
    // ignore the empty load passed here.
    const CheckResult result = firstFailure(tripChecks(), trip, {});
    if (!result.ok())
        return result;
    if (loadCount == 0)
        return {18, QStringLiteral("Bildirimde en az bir yük bulunmalıdır.")};
    return {};
}

// The load is changed only when every rule passes; the quantity cannot be empty at the
// dereference, because rule 119 accepted it. loadingMoment may be null.
CheckResult checkLoad(const WireFields &trip, WireFields &load, QDateTime *loadingMoment)
{
    const CheckResult result = firstFailure(loadChecks(), trip, load);
    if (!result.ok())
        return result;
    load[QStringLiteral("yukMiktari")] = normalisedQuantity(*quantity(v(load, "yukMiktari")));
    if (loadingMoment)
        *loadingMoment = moment(load, "yuklemeTarihi", "yuklemeSaati");
    return {};
}
