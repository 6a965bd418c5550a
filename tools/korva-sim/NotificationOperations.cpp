/*
 * Carries out the KORVA notification operations. Each operation receives an OperationCall that
 * bundles the parsed request, the reply writer, the store, the endpoint, the account and the call
 * time. Operations read wire elements through the rule tables tripElements and loadElements, check
 * them, query or change the store under the call's endpoint and account, and write sonucKodu and
 * sonucMesaji followed by any result elements. A refusal returns the code refuse gives, while a
 * malformed bildirimId throws SoapFault instead. detailElements drives both the detail reply and
 * detailElementNames, so the two list the same names in the same order.
 */
#include "NotificationOperations.h"

#include "ReferenceData.h"
#include "Registry.h"
#include "ReportPdf.h"
#include "TripChecks.h"

#include <QRegularExpression>

namespace {

// Result codes refused in this file; the trip and load checks supply their own codes through
// CheckResult.
constexpr int UnknownNotification = 40;
constexpr int AlreadyCancelled = 41;
constexpr int UnknownCancellationType = 42;
constexpr int BadQueryDate = 43;
constexpr int BadQueryTime = 44;
constexpr int EmptyPlate = 45;
constexpr int UpdateNotOffered = 50;

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

// Required elements are looked up with SoapRequest::child and optional ones with optionalChild.
// Only elements that are found get inserted, so an absent optional element has no key at all
// rather than an empty value.
WireFields readElements(pugi::xml_node parent, const QList<ElementRule> &rules)
{
    WireFields fields;
    for (const ElementRule &rule : rules) {
        const pugi::xml_node node = rule.required ? SoapRequest::child(parent, rule.name)
                                                  : SoapRequest::optionalChild(parent, rule.name);
        if (node)
            fields.insert(QLatin1String(rule.name), SoapRequest::text(node));
    }
    return fields;
}

// Trims before parsing, so " 17 " reads as 17. An empty or non-numeric bildirimId throws a fault
// rather than returning a refusal code.
qint64 notificationNumber(const SoapRequest &request)
{
    const QString text = SoapRequest::text(request.parameter("bildirimId")).trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        throw SoapFault(QStringLiteral("bildirimId bir long sayı olmalıdır: \"%1\"").arg(text));
    return number;
}

// The pattern fixes the shape and QDate checks the calendar. "1/2/2024" fails the pattern,
// "31/02/2024" passes it but yields an invalid date, and both come back invalid for the caller to
// refuse.
QDate queryDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    return pattern.match(text).hasMatch() ? QDate::fromString(text, DateFormat) : QDate();
}

// Uses the same two-step check: "9:30" fails the pattern, and "24:00" passes it but is not a valid
// QTime.
QTime queryTime(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{2}:\\d{2}$"));
    return pattern.match(text).hasMatch() ? QTime::fromString(text, QStringLiteral("HH:mm")) : QTime();
}

// Code 0 marks the call as a whole as successful, even when parts of it were refused.
void writeSuccess(SoapReplyWriter &reply, const QString &message)
{
    reply.element(QStringLiteral("sonucKodu"), 0).element(QStringLiteral("sonucMesaji"), message);
}

// Province and district names are given only for TR. Any other country code, or a code with no
// entry, gives an empty name, and toInt turns a non-numeric code into 0.
QString provinceNameOf(const QString &country, const QString &province)
{
    if (country != QLatin1String("TR"))
        return {};
    return ReferenceData::provinceName(province.toInt()).value_or(QString());
}

QString districtNameOf(const QString &country, const QString &province, const QString &district)
{
    if (country != QLatin1String("TR"))
        return {};
    return ReferenceData::districtName(province.toInt(), district).value_or(QString());
}

// Compares the decimal text of each id, so a stored "07" does not match id 7 and gives an empty
// name.
QString goodsName(const QString &transportType, const QString &id)
{
    for (const ReferenceData::GoodsType &type : ReferenceData::goodsTypes(transportType))
        if (QString::number(type.id) == id)
            return type.name;
    return {};
}

// The forty-four detail elements in their declared order, each drawn from what was stored.
using DetailSource = QString (*)(const StoredNotification &n);

struct DetailElement {
    const char *name;
    DetailSource value;
};

// A field missing from the stored notification reads as empty text.
QString f(const StoredNotification &n, const char *name)
{
    return n.fields.value(QLatin1String(name));
}

// Some wire names differ from the stored keys: sofor1TCNo reads sofor1TcNo, bosaltmaIlceKodu reads
// bosaltmaIlceMernisKodu, and tehlikeliMaddeTasimaSekliKodu reads tehlikeliMaddeTasimaSekli. The
// name and description entries are looked up in reference data when the reply is written, not
// taken from the store.
const QList<DetailElement> &detailElements()
{
    static const QList<DetailElement> table = {
        {"aliciUnvan", [](const StoredNotification &n) { return f(n, "aliciUnvan"); }},
        {"aliciVergiNo", [](const StoredNotification &n) { return f(n, "aliciVergiNo"); }},
        {"bildirimTarihi", [](const StoredNotification &n) { return f(n, "bildirimTarihi"); }},
        {"bosaltmaIlAdi",
         [](const StoredNotification &n) {
             return provinceNameOf(f(n, "bosaltmaUlkeKodu"), f(n, "bosaltmaIlMernisKodu"));
         }},
        {"bosaltmaIlMernisKodu", [](const StoredNotification &n) { return f(n, "bosaltmaIlMernisKodu"); }},
        {"bosaltmaIlceAdi",
         [](const StoredNotification &n) {
             return districtNameOf(f(n, "bosaltmaUlkeKodu"), f(n, "bosaltmaIlMernisKodu"),
                                   f(n, "bosaltmaIlceMernisKodu"));
         }},
        {"bosaltmaIlceKodu", [](const StoredNotification &n) { return f(n, "bosaltmaIlceMernisKodu"); }},
        {"bosaltmaSaati", [](const StoredNotification &n) { return f(n, "bosaltmaSaati"); }},
        {"bosaltmaTarihi", [](const StoredNotification &n) { return f(n, "bosaltmaTarihi"); }},
        {"bosaltmaUlkeAdi",
         [](const StoredNotification &n) {
             // Country names are looked up for any code, unlike province and district names, which
             // need TR.
             return ReferenceData::countryName(f(n, "bosaltmaUlkeKodu")).value_or(QString());
         }},
        {"bosaltmaUlkeKodu", [](const StoredNotification &n) { return f(n, "bosaltmaUlkeKodu"); }},
        {"durum", [](const StoredNotification &n) { return f(n, "durum"); }},
        {"firmaSeferNo", [](const StoredNotification &n) { return f(n, "firmaSeferNo"); }},
        {"firmaYukNo", [](const StoredNotification &n) { return f(n, "firmaYukNo"); }},
        {"gonderenUnvan", [](const StoredNotification &n) { return f(n, "gonderenUnvan"); }},
        {"gonderenVergiNo", [](const StoredNotification &n) { return f(n, "gonderenVergiNo"); }},
        {"iptalAciklama", [](const StoredNotification &n) { return f(n, "iptalAciklama"); }},
        {"iptalTurKodu", [](const StoredNotification &n) { return f(n, "iptalTurKodu"); }},
        {"plaka1", [](const StoredNotification &n) { return f(n, "plaka1"); }},
        {"plaka2", [](const StoredNotification &n) { return f(n, "plaka2"); }},
        {"sofor1TCNo", [](const StoredNotification &n) { return f(n, "sofor1TcNo"); }},
        {"sofor2TCNo", [](const StoredNotification &n) { return f(n, "sofor2TcNo"); }},
        {"sonGuncellemeTarihi", [](const StoredNotification &n) { return f(n, "sonGuncellemeTarihi"); }},
        {"tasimaBedeli", [](const StoredNotification &n) { return f(n, "tasimaBedeli"); }},
        {"tasimaTuruAciklama",
         [](const StoredNotification &n) {
             return ReferenceData::transportTypeDescription(f(n, "tasimaTuruKodu"));
         }},
        {"tasimaTuruKodu", [](const StoredNotification &n) { return f(n, "tasimaTuruKodu"); }},
        {"tehlikeliMaddeTasimaSekliAciklama",
         [](const StoredNotification &n) {
             // An unknown or empty code gives no value, so the element is written empty.
             return ReferenceData::find(ReferenceData::dangerousGoodsModes(),
                                        f(n, "tehlikeliMaddeTasimaSekli"))
                 .value_or(QString());
         }},
        {"tehlikeliMaddeTasimaSekliKodu",
         [](const StoredNotification &n) { return f(n, "tehlikeliMaddeTasimaSekli"); }},
        {"korvaBildirimReferansNo",
         [](const StoredNotification &n) { return QString::number(n.referenceNumber); }},
        {"unNumarasi", [](const StoredNotification &n) { return f(n, "unNumarasi"); }},
        {"yukBirimi", [](const StoredNotification &n) { return f(n, "yukBirimi"); }},
        {"yukBirimiAciklama",
         [](const StoredNotification &n) {
             // Unit descriptions are looked up in the list for the notification's own transport
             // type.
             return ReferenceData::find(ReferenceData::loadUnits(f(n, "tasimaTuruKodu")), f(n, "yukBirimi"))
                 .value_or(QString());
         }},
        {"yukCinsAdi",
         [](const StoredNotification &n) { return goodsName(f(n, "tasimaTuruKodu"), f(n, "yukCinsId")); }},
        {"yukCinsId", [](const StoredNotification &n) { return f(n, "yukCinsId"); }},
        {"yukDigerAciklama", [](const StoredNotification &n) { return f(n, "yukDigerAciklama"); }},
        {"yukMiktari", [](const StoredNotification &n) { return f(n, "yukMiktari"); }},
        {"yuklemeIlAdi",
         [](const StoredNotification &n) {
             return provinceNameOf(f(n, "yuklemeUlkeKodu"), f(n, "yuklemeIlMernisKodu"));
         }},
        {"yuklemeIlMernisKodu", [](const StoredNotification &n) { return f(n, "yuklemeIlMernisKodu"); }},
        {"yuklemeIlceAdi",
         [](const StoredNotification &n) {
             return districtNameOf(f(n, "yuklemeUlkeKodu"), f(n, "yuklemeIlMernisKodu"),
                                   f(n, "yuklemeIlceMernisKodu"));
         }},
        {"yuklemeIlceMernisKodu", [](const StoredNotification &n) { return f(n, "yuklemeIlceMernisKodu"); }},
        {"yuklemeSaati", [](const StoredNotification &n) { return f(n, "yuklemeSaati"); }},
        {"yuklemeTarihi", [](const StoredNotification &n) { return f(n, "yuklemeTarihi"); }},
        {"yuklemeUlkeAdi",
         [](const StoredNotification &n) {
             return ReferenceData::countryName(f(n, "yuklemeUlkeKodu")).value_or(QString());
         }},
        {"yuklemeUlkeKodu", [](const StoredNotification &n) { return f(n, "yuklemeUlkeKodu"); }},
    };
    return table;
}

// Looks up by endpoint, account and number together, so a notification made on the other path or
// by another account is not found. code is written only when nothing is found.
std::optional<StoredNotification> findOrRefuse(OperationCall &call, qint64 number, int *code)
{
    std::optional<StoredNotification> found = call.store.find(call.endpoint, call.account, number);
    if (!found)
        *code = refuse(call, UnknownNotification,
                       QStringLiteral("%1 numaralı yük bildirimi bulunamadı.").arg(number));
    return found;
}

} // namespace

// Only plaka1 is required among the vehicle elements.
const QList<ElementRule> &tripElements()
{
    static const QList<ElementRule> rules = {
        {"plaka1", true},      {"plaka2", false},         {"sofor1TcNo", false},
        {"sofor2TcNo", false}, {"tasimaTuruKodu", false}, {"firmaSeferNo", false},
    };
    return rules;
}

// Shared by the new-notification and update operations, so both read the same load elements.
const QList<ElementRule> &loadElements()
{
    static const QList<ElementRule> rules = {
        {"firmaYukNo", false},
        {"gonderenVergiNo", false},
        {"gonderenUnvan", true},
        {"aliciVergiNo", false},
        {"aliciUnvan", true},
        {"yuklemeUlkeKodu", true},
        {"yuklemeIlMernisKodu", true},
        {"yuklemeIlceMernisKodu", true},
        {"bosaltmaUlkeKodu", true},
        {"bosaltmaIlMernisKodu", true},
        {"bosaltmaIlceMernisKodu", true},
        {"yuklemeTarihi", true},
        {"yuklemeSaati", true},
        {"bosaltmaTarihi", true},
        {"bosaltmaSaati", true},
        {"yukCinsId", true},
        {"yukDigerAciklama", false},
        {"yukBirimi", true},
        {"yukMiktari", true},
        {"tasimaBedeli", true},
        {"unNumarasi", false},
        {"tehlikeliMaddeTasimaSekli", false},
    };
    return rules;
}

// Works in three stages: read everything, check the trip against the number of loads, then check
// and store each load on its own. A failing trip refuses the whole call, while a failing load is
// only reported in its own korvaEsyaSonuc entry.
int yeniYukKaydiBildir(OperationCall &call)
{
    const WireFields trip = readElements(call.request.parameter("aracBilgileriInput"), tripElements());
    // Every load is read before anything is stored, so that a malformed one faults the whole call.
    QList<WireFields> loads;
    // An empty list gives zero loads, and that count is what checkTrip receives.
    for (const pugi::xml_node node : call.request.parameters("yukBilgileriListInput"))
        loads.append(readElements(node, loadElements()));

    const CheckResult tripResult = checkTrip(trip, loads.size());
    if (!tripResult.ok())
        return refuse(call, tripResult.code, tripResult.message);

    struct LoadResult {
        CheckResult check;
        qint64 referenceNumber = 0;
    };
    QList<LoadResult> results;
    int accepted = 0;
    for (WireFields &load : loads) {
        LoadResult result;
        QDateTime loadingMoment;
        result.check = checkLoad(trip, load, &loadingMoment);
        if (result.check.ok()) {
            // Each stored record holds the trip fields plus the load's fields, with the load's
            // value kept if a key is in both. It also holds a plakaAnahtari key with the
            // normalised plaka1, and the list and report operations normalise the asked plate the
            // same way.
            WireFields stored = trip;
            for (auto it = load.cbegin(); it != load.cend(); ++it)
                stored.insert(it.key(), it.value());
            stored.insert(QStringLiteral("plakaAnahtari"),
                          Registry::normalisedPlate(trip.value(QStringLiteral("plaka1"))));
            // The reference number returned by add is the one reported back in this load's result
            // entry.
            result.referenceNumber =
                call.store.add(call.endpoint, call.account, stored, loadingMoment, call.now);
            result.check.message =
                QStringLiteral("Yük bildirimi kaydedildi. Referans No: %1").arg(result.referenceNumber);
            ++accepted;
        }
        results.append(result);
    }

    // Example: three loads with one failing its checks give "Bildirim alındı: 2 yük kaydedildi, 1
    // yük reddedildi." and still sonucKodu 0.
    writeSuccess(call.reply, accepted == loads.size()
                                 ? QStringLiteral("Bildirim alındı: %1 yük kaydedildi.").arg(accepted)
                                 : QStringLiteral("Bildirim alındı: %1 yük kaydedildi, %2 yük reddedildi.")
                                       .arg(accepted)
                                       .arg(loads.size() - accepted));
    // sira is the load's 1-based position in the request, and only accepted loads get a reference
    // number.
    for (qsizetype i = 0; i < results.size(); ++i) {
        call.reply.begin(QStringLiteral("korvaEsyaSonuc"))
            .element(QStringLiteral("sira"), i + 1)
            .element(QStringLiteral("sonucKodu"), results[i].check.code)
            .element(QStringLiteral("sonucMesaji"), results[i].check.message);
        if (results[i].check.ok())
            call.reply.element(QStringLiteral("korvaBildirimReferansNo"), results[i].referenceNumber);
        call.reply.end();
    }
    return 0;
}

int yukBildirimiListesi(OperationCall &call)
{
    const QString plate = SoapRequest::text(call.request.parameter("plaka"));
    const QString dayText = SoapRequest::text(call.request.parameter("tarih"));
    // The plate is checked before the date, so a call with both wrong gets code 45.
    if (plate.trimmed().isEmpty())
        return refuse(call, EmptyPlate, QStringLiteral("Plaka boş olamaz."));
    const QDate day = queryDate(dayText);
    if (!day.isValid())
        return refuse(call, BadQueryDate,
                      QStringLiteral("Tarih gg/aa/yyyy biçiminde olmalıdır: \"%1\"").arg(dayText));
    const QList<StoredNotification> found =
        call.store.ofPlateAndDay(call.endpoint, call.account, Registry::normalisedPlate(plate), day);
    writeSuccess(call.reply, found.isEmpty()
                                 ? QStringLiteral("Bu araç ve tarih için yük bildirimi bulunamadı.")
                                 : QStringLiteral("%1 yük bildirimi listelendi.").arg(found.size()));
    for (const StoredNotification &n : found)
        call.reply.begin(QStringLiteral("bildirimListesi"))
            .element(QStringLiteral("durum"), n.fields.value(QStringLiteral("durum")))
            .element(QStringLiteral("korvaBildirimReferansNo"), n.referenceNumber)
            .end();
    return 0;
}

int yukBildirimiDetayi(OperationCall &call)
{
    int code = 0;
    // notificationNumber can throw before the lookup, turning a bad bildirimId into a fault
    // instead of code 40.
    const std::optional<StoredNotification> n = findOrRefuse(call, notificationNumber(call.request), &code);
    if (!n)
        return code;
    writeSuccess(call.reply, QStringLiteral("Yük bildirimi detayı bulundu."));
    call.reply.begin(QStringLiteral("bildirimDetayi"));
    for (const DetailElement &element : detailElements())
        call.reply.element(QLatin1String(element.name), element.value(*n));
    call.reply.end();
    return 0;
}

int yukBildirimiIptalEt(OperationCall &call)
{
    const qint64 number = notificationNumber(call.request);
    const QString type = SoapRequest::text(call.request.parameter("iptalTurKodu"));
    int code = 0;
    const std::optional<StoredNotification> n = findOrRefuse(call, number, &code);
    if (!n)
        return code;
    // A non-empty iptalTurKodu marks a cancelled notification. Because this check comes before the
    // type check, cancelling again with a bad type still gets 41.
    if (!n->fields.value(QStringLiteral("iptalTurKodu")).isEmpty())
        return refuse(call, AlreadyCancelled,
                      QStringLiteral("%1 numaralı yük bildirimi daha önce iptal edilmiştir.").arg(number));
    const std::optional<QString> description = ReferenceData::find(ReferenceData::cancellationTypes(), type);
    if (!description)
        return refuse(call, UnknownCancellationType,
                      QStringLiteral("İptal türü kodu geçersiz: \"%1\"").arg(type));
    // The reference description of the type is stored along with its code and the call time.
    call.store.cancel(number, type, *description, call.now);
    writeSuccess(call.reply, QStringLiteral("%1 numaralı yük bildirimi iptal edildi.").arg(number));
    return 0;
}

int yukBildirimiGuncelle(OperationCall &call)
{
    // The number and both element groups are read the way the other operations read them, and
    // their values are dropped. A request that gets past these reads ends with refusal 50.
    notificationNumber(call.request);
    readElements(call.request.parameter("aracBilgileriInput"), tripElements());
    readElements(call.request.parameter("yukBilgileriInput"), loadElements());
    return refuse(
        call, UpdateNotOffered,
        QStringLiteral(
            "Yük bildirimi güncelleme hizmeti sunulmamaktadır. Bildirimi iptal edip yeniden bildiriniz."));
}

int yukBildirimRaporu(OperationCall &call)
{
    const QString plate = SoapRequest::text(call.request.parameter("plaka"));
    const QString dayText = SoapRequest::text(call.request.parameter("sorgulamaTarihi"));
    const QString timeText = SoapRequest::text(call.request.parameter("sorgulamaSaati"));
    if (plate.trimmed().isEmpty())
        return refuse(call, EmptyPlate, QStringLiteral("Plaka boş olamaz."));
    const QDate day = queryDate(dayText);
    if (!day.isValid())
        return refuse(call, BadQueryDate,
                      QStringLiteral("Sorgulama tarihi gg/aa/yyyy biçiminde olmalıdır: \"%1\"").arg(dayText));
    // The time also bounds the search. The window ends at the last millisecond of the asked
    // minute, so 14:30 covers notifications up to 14:30:59.999 of that day, and 23:59 reaches
    // 23:59:59.999 without wrapping into the next day.
    const QTime time = queryTime(timeText);
    if (!time.isValid())
        return refuse(call, BadQueryTime,
                      QStringLiteral("Sorgulama saati ss:dd biçiminde olmalıdır: \"%1\"").arg(timeText));

    // The report holds the notifications made on that day up to that minute, as the service
    // knew them then.
    const QList<StoredNotification> shown =
        call.store.ofPlateNotifiedBetween(call.endpoint, call.account, Registry::normalisedPlate(plate),
                                          QDateTime(day, QTime(0, 0)), QDateTime(day, time.addMSecs(59999)));
    // The PDF receives the normalised plate, the asked moment and the call time, and its bytes go
    // out Base64-encoded in sonucPdf.
    const QByteArray pdf =
        notificationReportPdf(Registry::normalisedPlate(plate), QDateTime(day, time), shown, call.now);
    writeSuccess(call.reply, QStringLiteral("Rapor oluşturuldu."));
    call.reply.element(QStringLiteral("sonucPdf"), QString::fromLatin1(pdf.toBase64()));
    return 0;
}

// Lists the detail element names in the order yukBildirimiDetayi writes them.
QStringList detailElementNames()
{
    QStringList names;
    for (const DetailElement &element : detailElements())
        names << QLatin1String(element.name);
    return names;
}
