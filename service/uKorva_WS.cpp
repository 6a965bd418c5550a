/*
 * Offers the notification service's operations to the rest of the program as functions that fill
 * records supplied by the caller and return true or false, with the reason kept in module-wide
 * state. Every call rebuilds its settings from the public globals (Username, Password, URL, Proxy,
 * XMLLog, XMLLogDir), gets a fresh proxy through callService, and treats a nonzero result code as
 * a refusal recorded in LastError and LastRefusal. Program records become wire types on the way in
 * (vehicleOf, loadOf), and wire types become program records on the way out
 * (codesWithDescriptions, detailSteps). Sending a new notification emits NotificationEvents before
 * the request and after its outcome, with the exchange text and log file names. Module state is
 * set up once the application object exists, and its texts are cleared at shutdown.
 */
#include "uKorva_WS.h"

#include "CheckedSave.h"
#include "ExchangeLog.h"
#include "NotificationEvents.h"
#include "ProgramFolders.h"
#include "SoapCall.h"
#include "WireFormat.h"
#include "YukAlanlari.h"
#include "YukWire.h"
#include "korvaesya.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>
#include <functional>
#include <memory>

namespace uKorva::WS {

// Used twice per call: as the HTTP Basic credentials in the settings and as the account sent in
// every operation except servisTest.
QString Username;
QString Password;
QString URL;
bool XMLLog = false;
QString XMLLogDir;
QString Proxy;
// Written only on failure; a successful call leaves the previous text here, so read it only after
// a false return.
QString LastError;
// Reset at the start of each call. It is true only when the failure is a SoapCallError that
// reports so; refusals and empty replies leave it false.
bool LastErrorMayHaveReachedService = false;
std::function<void(const QString &)> Warning;
// Holds the service's code and message when it answered with a nonzero code. It is reset at the
// start of each call, so it is empty after a transport failure.
std::optional<TRefusal> LastRefusal;

// Also the fallback for each call whenever XMLLogDir is empty, not only at startup.
QString DefaultXMLLogDir()
{
    return ProgramFolders::writable(QStringLiteral("XMLLog"));
}

namespace {

// Set when the latest call could not write its reply log, so that its moment names no reply file.
bool replyLogFailed = false;

// The program's folder is known only once the application object exists.
void startModuleState()
{
    // A folder assigned before the application object exists is kept.
    if (XMLLogDir.isEmpty())
        XMLLogDir = DefaultXMLLogDir();
    // Every warning from the SOAP layer is taken as an unwritten reply log. The latest exchange
    // then reports no reply file, even when the warning had another cause.
    korvaesya::soap::callWarning = [](const QString &text) {
        replyLogFailed = true;
        if (Warning)
            Warning(text);
    };
    // At application shutdown only the texts listed are cleared; XMLLog, Warning, LastRefusal and
    // the flags keep their values.
    qAddPostRoutine([] {
        for (QString *text : {&Username, &Password, &URL, &XMLLogDir, &Proxy, &LastError})
            text->clear();
    });
}

// The certificate folder, time limits and reply size keep the ServiceSettings defaults: 60 s
// without progress, 5 minutes per call, and 256 MiB per reply.
korvaesya::ServiceSettings currentSettings()
{
    korvaesya::ServiceSettings settings;
    settings.url = URL;
    settings.proxy = Proxy;
    settings.username = Username;
    settings.password = Password;
    settings.xmlLog = XMLLog;
    // Checked again here because a caller may empty XMLLogDir after startup.
    settings.xmlLogDir = XMLLogDir.isEmpty() ? DefaultXMLLogDir() : XMLLogDir;
    return settings;
}

// Keeps the failure's text, and whether the request may have reached the service before it.
void noteFailure(const std::exception &error)
{
    // KorvaError supplies its own message; any other std::exception falls back to what(), decoded
    // as local 8-bit text.
    const auto *korva = dynamic_cast<const KorvaError *>(&error);
    LastError = korva ? korva->message() : QString::fromLocal8Bit(error.what());
    // Only a SoapCallError can carry the reached-service flag; every other exception leaves it
    // false.
    const auto *call = dynamic_cast<const korvaesya::SoapCallError *>(&error);
    LastErrorMayHaveReachedService = call && call->mayHaveReachedService();
}

// The guarded part of every call: a fresh proxy, the exchange, and the service's verdict.
// Returns the reply only when the exchange succeeded and the service accepted; otherwise
// LastError holds the reason. Proxy, user and parameters are released on every way out.
template <typename Exchange>
auto callService(Exchange &&exchange)
    -> decltype(exchange(std::declval<korvaesya::UdhbKorvaEsyaWsService &>(),
                         std::declval<const korvaesya::korvaYtsUser &>()))
{
    // The reply type is whatever the exchange returns: a unique_ptr to a result with sonucKodu and
    // sonucMesaji.
    decltype(exchange(std::declval<korvaesya::UdhbKorvaEsyaWsService &>(),
                      std::declval<const korvaesya::korvaYtsUser &>())) reply;
    LastRefusal.reset();
    LastErrorMayHaveReachedService = false;
    replyLogFailed = false;
    // Cleared so that a call failing before any exchange does not pass on the previous call's
    // request and reply.
    korvaesya::soap::lastExchange() = {};
    try {
        // Built from the globals as they are now, so a change to URL or Proxy takes effect on the
        // next call.
        const auto service = korvaesya::GetUdhbKorvaEsyaWsService(currentSettings());
        const korvaesya::korvaYtsUser wsuser{Username, Password};
        reply = exchange(*service, wsuser);
    } catch (const std::exception &error) {
        noteFailure(error);
        return nullptr;
    }
    if (!reply) {
        LastError = QStringLiteral("Servisin yanıtında sonuç yok");
        return nullptr;
    }
    // A refusal, for example code 5 with message "x", returns null with LastError "x" and
    // LastRefusal {5, "x"}. An unspecified message gives empty text.
    if (reply->sonucKodu != 0) {
        LastError = reply->sonucMesaji;
        LastRefusal = TRefusal{reply->sonucKodu, reply->sonucMesaji};
        return nullptr;
    }
    return reply;
}

// Record is brace-initialised as {aciklama, kodu}, so its first two members must take the
// description and then the code. Absent elements give empty strings.
template <typename Item, typename Record> QList<Record> codesWithDescriptions(const std::vector<Item> &items)
{
    QList<Record> records;
    records.reserve(qsizetype(items.size()));
    for (const Item &item : items)
        records.append(Record{item.aciklama, item.kodu});
    return records;
}

korvaesya::wsKorvaEsyaAracBilgileriInput vehicleOf(const TYukBilgisi &trip)
{
    korvaesya::wsKorvaEsyaAracBilgileriInput vehicle;
    // Required, so it is always written, even when empty.
    vehicle.plaka1 = trip.Plaka1;
    // Through the setters, so that each is sent even when empty.
    vehicle.setPlaka2(trip.Plaka2);
    vehicle.setSofor1TcNo(trip.Sofor1TCNo);
    vehicle.setSofor2TcNo(trip.Sofor2TCNo);
    vehicle.setTasimaTuruKodu(trip.TasimaTuruKodu);
    vehicle.setFirmaSeferNo(trip.FirmaSeferNo);
    return vehicle;
}

using DetailStep = std::function<void(TYukBildirimiDetayi &, const korvaesya::wsYukBildirimDetayi &)>;

// The returned step captures both member pointers by value and copies the text unchanged.
template <typename Target>
DetailStep copyText(QString Target::*field, QString korvaesya::wsYukBildirimDetayi::*element)
{
    return [=](TYukBildirimiDetayi &to, const korvaesya::wsYukBildirimDetayi &from) {
        to.*field = from.*element;
    };
}

// The step stores the result of conversion applied to the element's text; the WireFormat functions
// passed in decide how a text is read.
template <typename Value, typename Target>
DetailStep convert(Value Target::*field, QString korvaesya::wsYukBildirimDetayi::*element,
                   Value (*conversion)(const QString &))
{
    return [=](TYukBildirimiDetayi &to, const korvaesya::wsYukBildirimDetayi &from) {
        to.*field = conversion(from.*element);
    };
}

// The detail's fields in the order of the reply's elements; a text that does not convert
// stops the copy there, with the fields before it filled.
const std::vector<DetailStep> &detailSteps()
{
    using D = TYukBildirimiDetayi;
    using W = korvaesya::wsYukBildirimDetayi;
    // Built once, on first use, and shared by every detail call. The reference number is copied
    // directly because it arrives as qint64, with 0 when absent.
    static const std::vector<DetailStep> steps{
        copyText(&D::AliciUnvan, &W::aliciUnvan),
        copyText(&D::AliciVergiNo, &W::aliciVergiNo),
        convert(&D::BildirimTarihi, &W::bildirimTarihi, &WireFormat::replyDateTime),
        copyText(&D::BosaltmaIlAdi, &W::bosaltmaIlAdi),
        copyText(&D::BosaltmaIlMernisKodu, &W::bosaltmaIlMernisKodu),
        copyText(&D::BosaltmaIlceAdi, &W::bosaltmaIlceAdi),
        copyText(&D::BosaltmaIlceKodu, &W::bosaltmaIlceKodu),
        convert(&D::BosaltmaSaati, &W::bosaltmaSaati, &WireFormat::replyTime),
        convert(&D::BosaltmaTarihi, &W::bosaltmaTarihi, &WireFormat::replyDate),
        copyText(&D::BosaltmaUlkeAdi, &W::bosaltmaUlkeAdi),
        copyText(&D::BosaltmaUlkeKodu, &W::bosaltmaUlkeKodu),
        copyText(&D::Durum, &W::durum),
        copyText(&D::FirmaSeferNo, &W::firmaSeferNo),
        copyText(&D::FirmaYukNo, &W::firmaYukNo),
        copyText(&D::GonderenUnvan, &W::gonderenUnvan),
        copyText(&D::GonderenVergiNo, &W::gonderenVergiNo),
        copyText(&D::IptalAciklama, &W::iptalAciklama),
        copyText(&D::IptalTurKodu, &W::iptalTurKodu),
        copyText(&D::Plaka1, &W::plaka1),
        copyText(&D::Plaka2, &W::plaka2),
        copyText(&D::Sofor1TCNo, &W::sofor1TCNo),
        copyText(&D::Sofor2TCNo, &W::sofor2TCNo),
        convert(&D::SonGuncellemeTarihi, &W::sonGuncellemeTarihi, &WireFormat::replyDateTime),
        convert(&D::TasimaBedeli, &W::tasimaBedeli, &WireFormat::replyAmount),
        copyText(&D::TasimaTuruAciklama, &W::tasimaTuruAciklama),
        copyText(&D::TasimaTuruKodu, &W::tasimaTuruKodu),
        copyText(&D::TehlikeliMaddeTasimaSekliAciklama, &W::tehlikeliMaddeTasimaSekliAciklama),
        copyText(&D::TehlikeliMaddeTasimaSekliKodu, &W::tehlikeliMaddeTasimaSekliKodu),
        [](D &to, const W &from) { to.KorvaBildirimReferansNo = from.korvaBildirimReferansNo; },
        copyText(&D::UnNumarasi, &W::unNumarasi),
        copyText(&D::YukBirimi, &W::yukBirimi),
        copyText(&D::YukBirimiAciklama, &W::yukBirimiAciklama),
        copyText(&D::YukCinsAdi, &W::yukCinsAdi),
        copyText(&D::YukCinsId, &W::yukCinsId),
        copyText(&D::YukDigerAciklama, &W::yukDigerAciklama),
        convert(&D::YukMiktari, &W::yukMiktari, &WireFormat::replyNumber),
        copyText(&D::YuklemeIlAdi, &W::yuklemeIlAdi),
        copyText(&D::YuklemeIlMernisKodu, &W::yuklemeIlMernisKodu),
        copyText(&D::YuklemeIlceAdi, &W::yuklemeIlceAdi),
        copyText(&D::YuklemeIlceMernisKodu, &W::yuklemeIlceMernisKodu),
        convert(&D::YuklemeSaati, &W::yuklemeSaati, &WireFormat::replyTime),
        convert(&D::YuklemeTarihi, &W::yuklemeTarihi, &WireFormat::replyDate),
        copyText(&D::YuklemeUlkeAdi, &W::yuklemeUlkeAdi),
        copyText(&D::YuklemeUlkeKodu, &W::yuklemeUlkeKodu),
    };
    return steps;
}

// Only text fields are cleared. Dates, times, amounts, the quantity and the reference number keep
// their earlier values until a step overwrites them, and keep them on failure.
void emptyTexts(TYukBildirimiDetayi &detail)
{
    for (QString *text : {&detail.AliciUnvan,
                          &detail.AliciVergiNo,
                          &detail.BosaltmaIlAdi,
                          &detail.BosaltmaIlMernisKodu,
                          &detail.BosaltmaIlceAdi,
                          &detail.BosaltmaIlceKodu,
                          &detail.BosaltmaUlkeAdi,
                          &detail.BosaltmaUlkeKodu,
                          &detail.Durum,
                          &detail.FirmaSeferNo,
                          &detail.FirmaYukNo,
                          &detail.GonderenUnvan,
                          &detail.GonderenVergiNo,
                          &detail.IptalAciklama,
                          &detail.IptalTurKodu,
                          &detail.Plaka1,
                          &detail.Plaka2,
                          &detail.Sofor1TCNo,
                          &detail.Sofor2TCNo,
                          &detail.TasimaTuruAciklama,
                          &detail.TasimaTuruKodu,
                          &detail.TehlikeliMaddeTasimaSekliAciklama,
                          &detail.TehlikeliMaddeTasimaSekliKodu,
                          &detail.UnNumarasi,
                          &detail.YukBirimi,
                          &detail.YukBirimiAciklama,
                          &detail.YukCinsAdi,
                          &detail.YukCinsId,
                          &detail.YukDigerAciklama,
                          &detail.YuklemeIlAdi,
                          &detail.YuklemeIlMernisKodu,
                          &detail.YuklemeIlceAdi,
                          &detail.YuklemeIlceMernisKodu,
                          &detail.YuklemeUlkeAdi,
                          &detail.YuklemeUlkeKodu})
        text->clear();
}

// The latest exchange as the moments hand it on.
ServiceExchange lastExchange()
{
    // Request and reply bytes are decoded as UTF-8.
    const korvaesya::soap::Exchange &exchange = korvaesya::soap::lastExchange();
    return {QString::fromUtf8(exchange.request), QString::fromUtf8(exchange.reply)};
}

// The log files of the latest exchange of operation, as the exchange log named them.
ExchangeLogFiles exchangeLogFiles(const QString &operation)
{
    // Re-reads the globals, so the names follow the current XMLLogDir. With logging off, both
    // names are empty.
    const korvaesya::ServiceSettings settings = currentSettings();
    if (!settings.xmlLog)
        return {};
    using korvaesya::soap::exchangeLogPath;
    // The reply file is named only when no warning came during the latest call.
    return {exchangeLogPath(settings.xmlLogDir, QStringLiteral("request_"), operation),
            replyLogFailed ? QString()
                           : exchangeLogPath(settings.xmlLogDir, QStringLiteral("response_"), operation)};
}

} // namespace

// Driven by the YukAlanlari table: for each field index, the wire text is stored through the
// table's member pointer. An optional element's flag is set even for empty text, so it is written.
korvaesya::wsKorvaEsyaYukBilgileriInput loadOf(const TYuk &yuk)
{
    korvaesya::wsKorvaEsyaYukBilgileriInput load;
    for (int alan = 0; alan < YukAlanlari::Count; ++alan) {
        const YukAlanlari::WireElement &element = YukAlanlari::Alanlar[alan].wire;
        load.*element.text = YukAlanlari::wireText(alan, yuk);
        // A null flag pointer marks a required element, which has no flag.
        if (element.sent)
            load.*element.sent = true;
    }
    return load;
}

// Has no account and no result code, so it succeeds whenever the call returns. It does not reset
// lastExchange or the reply-log flag.
bool ServisTest(const QString &Value, QString &AReply)
{
    // Cleared first, so a failure returns an empty reply.
    AReply.clear();
    LastRefusal.reset();
    LastErrorMayHaveReachedService = false;
    try {
        const auto service = korvaesya::GetUdhbKorvaEsyaWsService(currentSettings());
        AReply = service->servisTest(Value);
        return true;
    } catch (const std::exception &error) {
        noteFailure(error);
        return false;
    }
}

bool IptalTurleri(QList<TYukBirimi> &IptalTurleri)
{
    // Cleared before the call, so a failure leaves an empty list, as in the parameter calls below.
    IptalTurleri.clear();
    const auto reply =
        callService([](auto &service, const auto &wsuser) { return service.iptalTurleri(wsuser); });
    if (!reply)
        return false;
    IptalTurleri =
        codesWithDescriptions<korvaesya::paramIptalTurListesi, TYukBirimi>(reply->iptalTuruListesi);
    return true;
}

bool ParamYukBirimi(const QString &TasimaTuruKodu, QList<TYukBirimi> &YukBirimleri)
{
    YukBirimleri.clear();
    const auto reply = callService(
        [&](auto &service, const auto &wsuser) { return service.paramYukBirimi(wsuser, TasimaTuruKodu); });
    if (!reply)
        return false;
    YukBirimleri =
        codesWithDescriptions<korvaesya::paramYukBirimiListesi, TYukBirimi>(reply->paramYukBirimiListesi);
    return true;
}

bool ParamYukTuru(const QString &TasimaTuruKodu, QList<TYukTuru> &YukTurleri)
{
    YukTurleri.clear();
    const auto reply = callService(
        [&](auto &service, const auto &wsuser) { return service.paramYukTuru(wsuser, TasimaTuruKodu); });
    if (!reply)
        return false;
    // Each item becomes a record built from the name and the numeric id, with 0 for an absent id.
    for (const auto &item : reply->yukTurListesi)
        YukTurleri.append(TYukTuru{item.adi, item.id});
    return true;
}

bool ParamTehlikeliMaddeTasimaSekli(QList<TYukBirimi> &TehlikeliMaddeTasimaSekilleri)
{
    TehlikeliMaddeTasimaSekilleri.clear();
    const auto reply = callService(
        [](auto &service, const auto &wsuser) { return service.paramTehlikeliMaddeTasimaSekli(wsuser); });
    if (!reply)
        return false;
    TehlikeliMaddeTasimaSekilleri =
        codesWithDescriptions<korvaesya::cstParamEsyaTehlikeliMaddeTasimaSekli, TYukBirimi>(
            reply->tehlikeliMaddeTasimaSekliListesi);
    return true;
}

bool YeniYukKaydiBildir(const TYukBilgisi &YukBilgisi, TYukKaydiSonuc &YukKaydiSonuc)
{
    YukKaydiSonuc.SonucMesaji.clear();
    YukKaydiSonuc.YukSonuclari.clear();
    // Converted before the event and the call, so listeners see the trip before it is sent.
    const auto vehicle = vehicleOf(YukBilgisi);
    std::vector<korvaesya::wsKorvaEsyaYukBilgileriInput> loads;
    loads.reserve(std::size_t(YukBilgisi.Yukler.size()));
    for (const TYuk &yuk : YukBilgisi.Yukler)
        loads.push_back(loadOf(yuk));
    NotificationEvents &events = NotificationEvents::instance();
    // Emitted before the request, so a send that never returns has still been announced.
    emit events.tripAboutToBeSent(YukBilgisi);
    const auto reply = callService([&](auto &service, const auto &wsuser) {
        return service.yeniYukKaydiBildir(wsuser, vehicle, loads);
    });
    if (!reply) {
        // Refusals reach here too, with the service's message and a false reached flag. For a
        // transport failure the flag tells the listener whether the service may have recorded the
        // trip.
        emit events.sendFailed(YukBilgisi, LastError, LastErrorMayHaveReachedService, lastExchange());
        return false;
    }
    // Always 0 here, since callService refuses nonzero codes. Each load's result keeps its own
    // code.
    YukKaydiSonuc.SonucKodu = reply->sonucKodu;
    YukKaydiSonuc.SonucMesaji = reply->sonucMesaji;
    for (const auto &result : reply->korvaEsyaSonuc)
        YukKaydiSonuc.YukSonuclari.append(
            TYukSonuc{result.sira, result.sonucKodu, result.sonucMesaji, result.korvaBildirimReferansNo});
    // The log file names depend on XMLLog at this moment and on whether the reply log could be
    // written.
    emit events.tripResultReceived(YukBilgisi, YukKaydiSonuc,
                                   exchangeLogFiles(QStringLiteral("yeniYukKaydiBildir")), lastExchange());
    return true;
}

bool YukBirimRaporu(const QString &Plaka, const QDate &Tarih, const QTime &Saat, QByteArray &Pdf)
{
    Pdf.clear();
    // The date and the time are sent as text formatted by WireFormat.
    const QString tarih = WireFormat::requestDate(Tarih);
    const QString saat = WireFormat::requestTime(Saat);
    const auto reply = callService([&](auto &service, const auto &wsuser) {
        return service.yukBildirimRaporu(wsuser, Plaka, tarih, saat);
    });
    if (!reply)
        return false;
    // Empty when the reply carried no PDF, though the call still succeeds.
    Pdf = reply->sonucPdf;
    return true;
}

bool SaveReport(const QString &path, const QByteArray &pdf, QString *reason)
{
    // The event is emitted only after the whole write succeeds.
    if (!CheckedSave::writeWhole(path, pdf, reason))
        return false;
    emit NotificationEvents::instance().reportSaved(path);
    return true;
}

bool YukBildirimiIptalEt(qint64 BildirimId, const QString &IptalTurKodu)
{
    if (!callService([&](auto &service, const auto &wsuser) {
            return service.yukBildirimiIptalEt(wsuser, BildirimId, IptalTurKodu);
        }))
        return false;
    // Emitted only when the service accepted the cancellation.
    emit NotificationEvents::instance().notificationCancelled(BildirimId, IptalTurKodu);
    return true;
}

bool YukBildirimiDetayi(qint64 BildirimId, TYukBildirimiDetayi &YukBildirimiDetayi)
{
    emptyTexts(YukBildirimiDetayi);
    const auto reply = callService(
        [&](auto &service, const auto &wsuser) { return service.yukBildirimiDetayi(wsuser, BildirimId); });
    if (!reply)
        return false;
    // An accepted reply without a detail counts as a failure, but LastRefusal stays empty because
    // the service did not refuse.
    if (!reply->bildirimDetayi) {
        LastError = QStringLiteral("Servisin yanıtında bildirim detayı yok");
        return false;
    }
    // Steps run in table order, so a failing conversion leaves the earlier fields filled.
    for (const DetailStep &step : detailSteps())
        step(YukBildirimiDetayi, *reply->bildirimDetayi);
    return true;
}

bool YukBirimListesi(const QString &Plaka, const QDate &Tarih, QList<TYukBildirimi> &YukBildirimiListesi)
{
    YukBildirimiListesi.clear();
    // The date is sent as text formatted by WireFormat. An absent status or number gives empty
    // text or 0.
    const QString tarih = WireFormat::requestDate(Tarih);
    const auto reply = callService(
        [&](auto &service, const auto &wsuser) { return service.yukBildirimiListesi(wsuser, Plaka, tarih); });
    if (!reply)
        return false;
    for (const auto &item : reply->bildirimListesi)
        YukBildirimiListesi.append(TYukBildirimi{item.durum, item.korvaBildirimReferansNo});
    return true;
}

bool AracMuayeneSorgula(const QString &Plaka, QDate &MuayeneGecerlilikTarihi)
{
    // The output is not cleared, so on failure the caller's earlier date stays.
    const auto reply = callService(
        [&](auto &service, const auto &wsuser) { return service.aracMuayeneSorgula(wsuser, Plaka); });
    if (!reply)
        return false;
    // An absent date element reaches replyDate as empty text.
    MuayeneGecerlilikTarihi = WireFormat::replyDate(reply->muayeneGecerlilikTarihi);
    return true;
}

bool MeslekiYeterlilikSorgula(const QString &TCNo, QStringList &Belgeler)
{
    Belgeler.clear();
    const auto reply = callService(
        [&](auto &service, const auto &wsuser) { return service.meslekiYeterlilikSorgula(wsuser, TCNo); });
    if (!reply)
        return false;
    Belgeler = reply->belgeListesi;
    return true;
}

bool YetkiBelgesiKontrol(const QString &Plaka, TYetkiBelgesi &YetkiBelgesi)
{
    // Only texts are cleared; the date, code and UnetNo keep earlier values on failure.
    for (QString *text : {&YetkiBelgesi.BelgeNo, &YetkiBelgesi.BelgeTuru, &YetkiBelgesi.FirmaUnvan,
                          &YetkiBelgesi.SonucMesaji})
        text->clear();
    const auto reply = callService(
        [&](auto &service, const auto &wsuser) { return service.yetkiBelgesiKontrol(wsuser, Plaka); });
    if (!reply)
        return false;
    YetkiBelgesi.BelgeGecerlilikTarihi = WireFormat::replyDate(reply->belgeGecerlilikTarihi);
    YetkiBelgesi.BelgeNo = reply->belgeNo;
    YetkiBelgesi.BelgeTuru = reply->belgeTuru;
    YetkiBelgesi.FirmaUnvan = reply->firmaUnvan;
    // Always 0 here, since nonzero codes are refused.
    YetkiBelgesi.SonucKodu = reply->sonucKodu;
    YetkiBelgesi.SonucMesaji = reply->sonucMesaji;
    YetkiBelgesi.UnetNo = reply->unetNo;
    return true;
}

} // namespace uKorva::WS

static void startKorvaOperationsState()
{
    uKorva::WS::startModuleState();
}
// Qt runs this once the core application object has been constructed, which is when the writable
// program folder can be found.
Q_COREAPP_STARTUP_FUNCTION(startKorvaOperationsState)
