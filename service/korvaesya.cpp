/*
 * Describes to the SOAP layer each request and reply structure of the service: the wire name of
 * each element, whether it is required or optional with a _Specified flag, and marks for secrets,
 * result codes and elements a reply must carry. A constant table then lists every operation with
 * its SOAP action and parameter names, and describe(Operation) and soapActionHeader read that
 * table by the operation's number. Proxy implements the service interface. Each of its methods
 * packs its parameters as arguments in the order of the operation's row, calls soap::invoke, and
 * fills a newly made result from the reply. GetUdhbKorvaEsyaWsService hands out a Proxy that keeps
 * its own copy of the settings.
 */
#include "korvaesya.h"

#include "KorvaNamespace.h"
#include "SoapCall.h"
#include "SoapDescription.h"

#include <array>
#include <initializer_list>

namespace korvaesya::soap {

// A row names the element once; the macros keep the wire name and the member in step. What a
// reply must carry is marked on its row: every result code, and on success what the operation
// then reads without looking (the report's PDF, the registry dates).
#define KORVA_REQUIRED(Type, name) element<&Type::name>(#name)
// Token pasting names the flag member, so each optional element needs a member called
// name_Specified beside it; a missing one does not build.
#define KORVA_OPTIONAL(Type, name) optional<&Type::name, &Type::name##_Specified>(#name)

// Each describe specialization builds its description in a function-local static the first time it
// is called and then returns the same object by reference.
template <> const TypeDescription &describe<korvaYtsUser>()
{
    using T = korvaYtsUser;
    // The password element is wrapped in secret; the user name is not.
    static const TypeDescription d{"korvaYtsUser",
                                   {KORVA_REQUIRED(T, kullaniciAdi), secret(KORVA_REQUIRED(T, sifre))}};
    return d;
}

// plaka1 is the vehicle's only required element; every other element is sent only when its flag is
// set.
template <> const TypeDescription &describe<wsKorvaEsyaAracBilgileriInput>()
{
    using T = wsKorvaEsyaAracBilgileriInput;
    static const TypeDescription d{"wsKorvaEsyaAracBilgileriInput",
                                   {KORVA_REQUIRED(T, plaka1), KORVA_OPTIONAL(T, plaka2),
                                    KORVA_OPTIONAL(T, sofor1TcNo), KORVA_OPTIONAL(T, sofor2TcNo),
                                    KORVA_OPTIONAL(T, tasimaTuruKodu), KORVA_OPTIONAL(T, firmaSeferNo)}};
    return d;
}

// These 22 rows are the load's elements in the order of the Alanlar table in YukAlanlari. The
// optional ones are exactly the elements that table gives a _Specified flag, so a field added
// there needs a row here with the same choice.
template <> const TypeDescription &describe<wsKorvaEsyaYukBilgileriInput>()
{
    using T = wsKorvaEsyaYukBilgileriInput;
    static const TypeDescription d{"wsKorvaEsyaYukBilgileriInput",
                                   {KORVA_OPTIONAL(T, firmaYukNo),
                                    KORVA_OPTIONAL(T, gonderenVergiNo),
                                    KORVA_REQUIRED(T, gonderenUnvan),
                                    KORVA_OPTIONAL(T, aliciVergiNo),
                                    KORVA_REQUIRED(T, aliciUnvan),
                                    KORVA_REQUIRED(T, yuklemeUlkeKodu),
                                    KORVA_REQUIRED(T, yuklemeIlMernisKodu),
                                    KORVA_REQUIRED(T, yuklemeIlceMernisKodu),
                                    KORVA_REQUIRED(T, bosaltmaUlkeKodu),
                                    KORVA_REQUIRED(T, bosaltmaIlMernisKodu),
                                    KORVA_REQUIRED(T, bosaltmaIlceMernisKodu),
                                    KORVA_REQUIRED(T, yuklemeTarihi),
                                    KORVA_REQUIRED(T, yuklemeSaati),
                                    KORVA_REQUIRED(T, bosaltmaTarihi),
                                    KORVA_REQUIRED(T, bosaltmaSaati),
                                    KORVA_REQUIRED(T, yukCinsId),
                                    KORVA_OPTIONAL(T, yukDigerAciklama),
                                    KORVA_REQUIRED(T, yukBirimi),
                                    KORVA_REQUIRED(T, yukMiktari),
                                    KORVA_REQUIRED(T, tasimaBedeli),
                                    KORVA_OPTIONAL(T, unNumarasi),
                                    KORVA_OPTIONAL(T, tehlikeliMaddeTasimaSekli)}};
    return d;
}

// The plain result of the update and cancel operations: a result code and an optional message.
template <> const TypeDescription &describe<korvaGenelIslemSonuc>()
{
    using T = korvaGenelIslemSonuc;
    static const TypeDescription d{
        "korvaGenelIslemSonuc", {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji)}};
    return d;
}

// The report's PDF is optional in the description, yet requiredOnSuccess marks it as needed when
// the result code reports success.
template <> const TypeDescription &describe<korvaGenelPdfSonuc>()
{
    using T = korvaGenelPdfSonuc;
    static const TypeDescription d{"korvaGenelPdfSonuc",
                                   {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    requiredOnSuccess(KORVA_OPTIONAL(T, sonucPdf))}};
    return d;
}

// Each per-load result inside a new-notification reply. sira is wrapped in requiredInReply besides
// being required, and the reference number is optional.
template <> const TypeDescription &describe<korvaEsyaSonuc>()
{
    using T = korvaEsyaSonuc;
    static const TypeDescription d{"korvaEsyaSonuc",
                                   {requiredInReply(KORVA_REQUIRED(T, sira)),
                                    resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    KORVA_OPTIONAL(T, korvaBildirimReferansNo)}};
    return d;
}

// The reply of a new notification carries its own result code and message plus the per-load
// results under the korvaEsyaSonuc element.
template <> const TypeDescription &describe<korvaEsyaYeniYukKaydiBildirSonuc>()
{
    using T = korvaEsyaYeniYukKaydiBildirSonuc;
    static const TypeDescription d{"korvaEsyaYeniYukKaydiBildirSonuc",
                                   {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    element<&T::korvaEsyaSonuc>("korvaEsyaSonuc")}};
    return d;
}

// Each item of a parameter list, here and in the three descriptions below, has only optional
// elements, so an item missing its name or code is still read.
template <> const TypeDescription &describe<paramEsyaTurListesi>()
{
    using T = paramEsyaTurListesi;
    static const TypeDescription d{"paramEsyaTurListesi", {KORVA_OPTIONAL(T, adi), KORVA_OPTIONAL(T, id)}};
    return d;
}

template <> const TypeDescription &describe<paramYukBirimiListesi>()
{
    using T = paramYukBirimiListesi;
    static const TypeDescription d{"paramYukBirimiListesi",
                                   {KORVA_OPTIONAL(T, aciklama), KORVA_OPTIONAL(T, kodu)}};
    return d;
}

template <> const TypeDescription &describe<cstParamEsyaTehlikeliMaddeTasimaSekli>()
{
    using T = cstParamEsyaTehlikeliMaddeTasimaSekli;
    static const TypeDescription d{"cstParamEsyaTehlikeliMaddeTasimaSekli",
                                   {KORVA_OPTIONAL(T, aciklama), KORVA_OPTIONAL(T, kodu)}};
    return d;
}

template <> const TypeDescription &describe<paramIptalTurListesi>()
{
    using T = paramIptalTurListesi;
    static const TypeDescription d{"paramIptalTurListesi",
                                   {KORVA_OPTIONAL(T, aciklama), KORVA_OPTIONAL(T, kodu)}};
    return d;
}

template <> const TypeDescription &describe<wsYukBildirimiListesi>()
{
    using T = wsYukBildirimiListesi;
    static const TypeDescription d{"wsYukBildirimiListesi",
                                   {KORVA_OPTIONAL(T, durum), KORVA_OPTIONAL(T, korvaBildirimReferansNo)}};
    return d;
}

// The list of load types is a required element, unlike the item elements it holds.
template <> const TypeDescription &describe<korvaEsyaParamEsyaTurSonuc>()
{
    using T = korvaEsyaParamEsyaTurSonuc;
    static const TypeDescription d{"korvaEsyaParamEsyaTurSonuc",
                                   {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    KORVA_REQUIRED(T, yukTurListesi)}};
    return d;
}

template <> const TypeDescription &describe<korvaEsyaParamYukBirimiSonuc>()
{
    using T = korvaEsyaParamYukBirimiSonuc;
    static const TypeDescription d{"korvaEsyaParamYukBirimiSonuc",
                                   {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    element<&T::paramYukBirimiListesi>("paramYukBirimiListesi")}};
    return d;
}

template <> const TypeDescription &describe<korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc>()
{
    using T = korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc;
    static const TypeDescription d{"korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc",
                                   {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    KORVA_REQUIRED(T, tehlikeliMaddeTasimaSekliListesi)}};
    return d;
}

// Here the list comes before the result code; these descriptions are not all in the same element
// order.
template <> const TypeDescription &describe<korvaEsyaParamIptalTuruSonuc>()
{
    using T = korvaEsyaParamIptalTuruSonuc;
    static const TypeDescription d{"korvaEsyaParamIptalTuruSonuc",
                                   {KORVA_REQUIRED(T, iptalTuruListesi),
                                    resultCode(KORVA_REQUIRED(T, sonucKodu)),
                                    KORVA_OPTIONAL(T, sonucMesaji)}};
    return d;
}

template <> const TypeDescription &describe<korvaEsyaWsBildirimListesiSonuc>()
{
    using T = korvaEsyaWsBildirimListesiSonuc;
    static const TypeDescription d{"korvaEsyaWsBildirimListesiSonuc",
                                   {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    KORVA_REQUIRED(T, bildirimListesi)}};
    return d;
}

// Every element of a notification's detail is optional, so a reply lacking any of them still
// reads.
template <> const TypeDescription &describe<wsYukBildirimDetayi>()
{
    using T = wsYukBildirimDetayi;
    static const TypeDescription d{"wsYukBildirimDetayi",
                                   {KORVA_OPTIONAL(T, aliciUnvan),
                                    KORVA_OPTIONAL(T, aliciVergiNo),
                                    KORVA_OPTIONAL(T, bildirimTarihi),
                                    KORVA_OPTIONAL(T, bosaltmaIlAdi),
                                    KORVA_OPTIONAL(T, bosaltmaIlMernisKodu),
                                    KORVA_OPTIONAL(T, bosaltmaIlceAdi),
                                    KORVA_OPTIONAL(T, bosaltmaIlceKodu),
                                    KORVA_OPTIONAL(T, bosaltmaSaati),
                                    KORVA_OPTIONAL(T, bosaltmaTarihi),
                                    KORVA_OPTIONAL(T, bosaltmaUlkeAdi),
                                    KORVA_OPTIONAL(T, bosaltmaUlkeKodu),
                                    KORVA_OPTIONAL(T, durum),
                                    KORVA_OPTIONAL(T, firmaSeferNo),
                                    KORVA_OPTIONAL(T, firmaYukNo),
                                    KORVA_OPTIONAL(T, gonderenUnvan),
                                    KORVA_OPTIONAL(T, gonderenVergiNo),
                                    KORVA_OPTIONAL(T, iptalAciklama),
                                    KORVA_OPTIONAL(T, iptalTurKodu),
                                    KORVA_OPTIONAL(T, plaka1),
                                    KORVA_OPTIONAL(T, plaka2),
                                    KORVA_OPTIONAL(T, sofor1TCNo),
                                    KORVA_OPTIONAL(T, sofor2TCNo),
                                    KORVA_OPTIONAL(T, sonGuncellemeTarihi),
                                    KORVA_OPTIONAL(T, tasimaBedeli),
                                    KORVA_OPTIONAL(T, tasimaTuruAciklama),
                                    KORVA_OPTIONAL(T, tasimaTuruKodu),
                                    KORVA_OPTIONAL(T, tehlikeliMaddeTasimaSekliAciklama),
                                    KORVA_OPTIONAL(T, tehlikeliMaddeTasimaSekliKodu),
                                    KORVA_OPTIONAL(T, korvaBildirimReferansNo),
                                    KORVA_OPTIONAL(T, unNumarasi),
                                    KORVA_OPTIONAL(T, yukBirimi),
                                    KORVA_OPTIONAL(T, yukBirimiAciklama),
                                    KORVA_OPTIONAL(T, yukCinsAdi),
                                    KORVA_OPTIONAL(T, yukCinsId),
                                    KORVA_OPTIONAL(T, yukDigerAciklama),
                                    KORVA_OPTIONAL(T, yukMiktari),
                                    KORVA_OPTIONAL(T, yuklemeIlAdi),
                                    KORVA_OPTIONAL(T, yuklemeIlMernisKodu),
                                    KORVA_OPTIONAL(T, yuklemeIlceAdi),
                                    KORVA_OPTIONAL(T, yuklemeIlceMernisKodu),
                                    KORVA_OPTIONAL(T, yuklemeSaati),
                                    KORVA_OPTIONAL(T, yuklemeTarihi),
                                    KORVA_OPTIONAL(T, yuklemeUlkeAdi),
                                    KORVA_OPTIONAL(T, yuklemeUlkeKodu)}};
    return d;
}

template <> const TypeDescription &describe<korvaEsyaWsYukBildirimDetayiSonuc>()
{
    using T = korvaEsyaWsYukBildirimDetayiSonuc;
    // A success without the detail is refused by its operation, in words of its own.
    static const TypeDescription d{"korvaEsyaWsYukBildirimDetayiSonuc",
                                   {resultCode(KORVA_REQUIRED(T, sonucKodu)), KORVA_OPTIONAL(T, sonucMesaji),
                                    KORVA_OPTIONAL(T, bildirimDetayi)}};
    return d;
}

// The certificate's validity date is the registry date this reply must carry on success; the other
// certificate elements are optional.
template <> const TypeDescription &describe<korvaFirmaSonuc>()
{
    using T = korvaFirmaSonuc;
    static const TypeDescription d{"korvaFirmaSonuc",
                                   {requiredOnSuccess(KORVA_OPTIONAL(T, belgeGecerlilikTarihi)),
                                    KORVA_OPTIONAL(T, belgeNo), KORVA_OPTIONAL(T, belgeTuru),
                                    KORVA_OPTIONAL(T, firmaUnvan), resultCode(KORVA_REQUIRED(T, sonucKodu)),
                                    KORVA_OPTIONAL(T, sonucMesaji), KORVA_OPTIONAL(T, unetNo)}};
    return d;
}

// The list of qualifications is required whatever the result code.
template <> const TypeDescription &describe<korvaMesSorguSonuc>()
{
    using T = korvaMesSorguSonuc;
    static const TypeDescription d{"korvaMesSorguSonuc",
                                   {KORVA_REQUIRED(T, belgeListesi), resultCode(KORVA_REQUIRED(T, sonucKodu)),
                                    KORVA_OPTIONAL(T, sonucMesaji)}};
    return d;
}

// The inspection's validity date must come with a successful reply.
template <> const TypeDescription &describe<korvaMuayeneSorguSonuc>()
{
    using T = korvaMuayeneSorguSonuc;
    static const TypeDescription d{"korvaMuayeneSorguSonuc",
                                   {requiredOnSuccess(KORVA_OPTIONAL(T, muayeneGecerlilikTarihi)),
                                    resultCode(KORVA_REQUIRED(T, sonucKodu)),
                                    KORVA_OPTIONAL(T, sonucMesaji)}};
    return d;
}

#undef KORVA_REQUIRED
#undef KORVA_OPTIONAL

namespace {

// Builds one operation's row while compiling. The fifth member takes the number of parameters, and
// the names fill the fixed array from the front.
constexpr OperationDescription row(Operation operation, std::string_view name, std::string_view action,
                                   std::initializer_list<std::string_view> parameters)
{
    // The empty braces leave every name slot empty until the loop fills the first
    // parameters.size() of them.
    OperationDescription d{operation, name, action, {}, parameters.size()};
    std::size_t i = 0;
    for (const std::string_view parameter : parameters)
        d.parameterNames.at(i++) = parameter; // past the array: not a constant, so no build
    return d;
}

// In the order of the service interface; every parameter is required.
constexpr std::array operations{
    row(Operation::yukBildirimiDetayi, "yukBildirimiDetayi", "korvaesya/yukBildirimiDetayi",
        {"wsuser", "bildirimId"}),
    row(Operation::yukBildirimiGuncelle, "yukBildirimiGuncelle", "korvaesya/yukBildirimiGuncelle",
        {"wsuser", "bildirimId", "aracBilgileriInput", "yukBilgileriInput"}),
    row(Operation::yukBildirimiIptalEt, "yukBildirimiIptalEt", "korvaesya/yukBildirimiIptalEt",
        {"wsuser", "bildirimId", "iptalTurKodu"}),
    row(Operation::yukBildirimRaporu, "yukBildirimRaporu", "korvaesya/yukBildirimRaporu",
        {"wsuser", "plaka", "sorgulamaTarihi", "sorgulamaSaati"}),
    row(Operation::paramYukTuru, "paramYukTuru", "korvaesya/paramYukTuru", {"wsuser", "tasimaTuruKodu"}),
    row(Operation::paramTehlikeliMaddeTasimaSekli, "paramTehlikeliMaddeTasimaSekli",
        "korvaesya/paramTehlikeliMaddeTasimaSekli", {"wsuser"}),
    row(Operation::paramYukBirimi, "paramYukBirimi", "korvaesya/paramYukBirimi",
        {"wsuser", "tasimaTuruKodu"}),
    row(Operation::iptalTurleri, "iptalTurleri", "korvaesya/iptalTurleri", {"wsuser"}),
    row(Operation::yukBildirimiListesi, "yukBildirimiListesi", "korvaesya/yukBildirimiListesi",
        {"wsuser", "plaka", "tarih"}),
    row(Operation::servisTest, "servisTest", "", {"testMsj"}),
    row(Operation::yetkiBelgesiKontrol, "yetkiBelgesiKontrol", "korvaesya/yetkiBelgesiKontrol",
        {"wsuser", "plaka"}),
    row(Operation::meslekiYeterlilikSorgula, "meslekiYeterlilikSorgula", "korvaesya/meslekiYeterlilikSorgula",
        {"wsuser", "kimlikNo"}),
    row(Operation::aracMuayeneSorgula, "aracMuayeneSorgula", "korvaesya/aracMuayeneSorgula",
        {"wsuser", "plaka"}),
    row(Operation::yeniYukKaydiBildir, "yeniYukKaydiBildir", "korvaesya/yeniYukKaydiBildir",
        {"wsuser", "aracBilgileriInput", "yukBilgileriListInput"}),
};

// describe() finds an operation's row by the operation's number.
constexpr bool rowsInEnumOrder()
{
    // Checks that row i holds the operation whose enum value is i.
    for (std::size_t i = 0; i < operations.size(); ++i)
        if (operations[i].operation != static_cast<Operation>(i))
            return false;
    return true;
}
// With the check below, this lets describe index the array by the enum value without searching.
static_assert(operations.size() == OperationCount, "one row for every operation");
static_assert(rowsInEnumOrder(), "the rows must follow the order of the Operation enum");

} // namespace

// Direct indexing; operation must be one of the enum's OperationCount values.
const OperationDescription &describe(Operation operation)
{
    return operations[static_cast<std::size_t>(operation)];
}

// Builds the quoted SOAPAction header value from the target namespace followed by the row's
// action, joined with nothing between them. servisTest is the only row with an empty action, and
// for it the header is just two double quotes.
QByteArray soapActionHeader(Operation operation)
{
    const std::string_view action = describe(operation).action;
    if (action.empty())
        return QByteArrayLiteral("\"\"");
    return '"' + QByteArray(korva::TargetNamespace) + QByteArray(action.data(), qsizetype(action.size())) +
           '"';
}

} // namespace korvaesya::soap

namespace korvaesya {

namespace {

using soap::arg;
using soap::Operation;

// Each method passes its arguments in the order of the parameter names in its operation's row; a
// reordered argument list would pair values with the wrong names.
class Proxy final : public UdhbKorvaEsyaWsService {
public:
    // The settings are copied into the proxy, so later changes to the caller's object do not reach
    // calls made through it.
    explicit Proxy(const ServiceSettings &settings) : m_settings(settings) {}

    // bildirimId travels as a 64-bit integer; the other text parameters are passed as QString.
    std::unique_ptr<korvaEsyaWsYukBildirimDetayiSonuc> yukBildirimiDetayi(const korvaYtsUser &wsuser,
                                                                          qint64 bildirimId) override
    {
        return call<korvaEsyaWsYukBildirimDetayiSonuc>(Operation::yukBildirimiDetayi,
                                                       {arg(wsuser), arg(bildirimId)});
    }
    std::unique_ptr<korvaGenelIslemSonuc>
    yukBildirimiGuncelle(const korvaYtsUser &wsuser, qint64 bildirimId,
                         const wsKorvaEsyaAracBilgileriInput &aracBilgileriInput,
                         const wsKorvaEsyaYukBilgileriInput &yukBilgileriInput) override
    {
        // Four arguments, matching the four names of the update row: user, notification id,
        // vehicle, load.
        return call<korvaGenelIslemSonuc>(
            Operation::yukBildirimiGuncelle,
            {arg(wsuser), arg(bildirimId), arg(aracBilgileriInput), arg(yukBilgileriInput)});
    }
    std::unique_ptr<korvaGenelIslemSonuc> yukBildirimiIptalEt(const korvaYtsUser &wsuser, qint64 bildirimId,
                                                              const QString &iptalTurKodu) override
    {
        // The cancel kind is sent as a code text.
        return call<korvaGenelIslemSonuc>(Operation::yukBildirimiIptalEt,
                                          {arg(wsuser), arg(bildirimId), arg(iptalTurKodu)});
    }
    std::unique_ptr<korvaGenelPdfSonuc> yukBildirimRaporu(const korvaYtsUser &wsuser, const QString &plaka,
                                                          const QString &sorgulamaTarihi,
                                                          const QString &sorgulamaSaati) override
    {
        // The query date and time are passed as text already in the request's format; no
        // conversion happens here.
        return call<korvaGenelPdfSonuc>(Operation::yukBildirimRaporu,
                                        {arg(wsuser), arg(plaka), arg(sorgulamaTarihi), arg(sorgulamaSaati)});
    }
    std::unique_ptr<korvaEsyaParamEsyaTurSonuc> paramYukTuru(const korvaYtsUser &wsuser,
                                                             const QString &tasimaTuruKodu) override
    {
        return call<korvaEsyaParamEsyaTurSonuc>(Operation::paramYukTuru, {arg(wsuser), arg(tasimaTuruKodu)});
    }
    std::unique_ptr<korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc>
    paramTehlikeliMaddeTasimaSekli(const korvaYtsUser &wsuser) override
    {
        return call<korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc>(Operation::paramTehlikeliMaddeTasimaSekli,
                                                                  {arg(wsuser)});
    }
    std::unique_ptr<korvaEsyaParamYukBirimiSonuc> paramYukBirimi(const korvaYtsUser &wsuser,
                                                                 const QString &tasimaTuruKodu) override
    {
        return call<korvaEsyaParamYukBirimiSonuc>(Operation::paramYukBirimi,
                                                  {arg(wsuser), arg(tasimaTuruKodu)});
    }
    std::unique_ptr<korvaEsyaParamIptalTuruSonuc> iptalTurleri(const korvaYtsUser &wsuser) override
    {
        // Operations with one parameter still pass an initializer list of a single argument.
        return call<korvaEsyaParamIptalTuruSonuc>(Operation::iptalTurleri, {arg(wsuser)});
    }
    std::unique_ptr<korvaEsyaWsBildirimListesiSonuc>
    yukBildirimiListesi(const korvaYtsUser &wsuser, const QString &plaka, const QString &tarih) override
    {
        return call<korvaEsyaWsBildirimListesiSonuc>(Operation::yukBildirimiListesi,
                                                     {arg(wsuser), arg(plaka), arg(tarih)});
    }
    // The only operation without a user and without an action. Its reply is a bare text, so it is
    // read with textResult into a local string instead of going through call.
    QString servisTest(const QString &testMsj) override
    {
        QString reply;
        soap::invoke(m_settings, Operation::servisTest, {arg(testMsj)},
                     soap::textResult(reply, soap::describe(Operation::servisTest).name));
        return reply;
    }
    std::unique_ptr<korvaFirmaSonuc> yetkiBelgesiKontrol(const korvaYtsUser &wsuser,
                                                         const QString &plaka) override
    {
        return call<korvaFirmaSonuc>(Operation::yetkiBelgesiKontrol, {arg(wsuser), arg(plaka)});
    }
    std::unique_ptr<korvaMesSorguSonuc> meslekiYeterlilikSorgula(const korvaYtsUser &wsuser,
                                                                 const QString &kimlikNo) override
    {
        return call<korvaMesSorguSonuc>(Operation::meslekiYeterlilikSorgula, {arg(wsuser), arg(kimlikNo)});
    }
    std::unique_ptr<korvaMuayeneSorguSonuc> aracMuayeneSorgula(const korvaYtsUser &wsuser,
                                                               const QString &plaka) override
    {
        return call<korvaMuayeneSorguSonuc>(Operation::aracMuayeneSorgula, {arg(wsuser), arg(plaka)});
    }
    // The whole vector of loads is passed as the single yukBilgileriListInput argument.
    std::unique_ptr<korvaEsyaYeniYukKaydiBildirSonuc>
    yeniYukKaydiBildir(const korvaYtsUser &wsuser, const wsKorvaEsyaAracBilgileriInput &aracBilgileriInput,
                       const std::vector<wsKorvaEsyaYukBilgileriInput> &yukBilgileriListInput) override
    {
        return call<korvaEsyaYeniYukKaydiBildirSonuc>(
            Operation::yeniYukKaydiBildir,
            {arg(wsuser), arg(aracBilgileriInput), arg(yukBilgileriListInput)});
    }

private:
    // Makes a default result and lets invoke fill it from the reply element named after the
    // operation. If invoke throws, the exception leaves call and the unique_ptr frees the unused
    // result.
    template <class Result>
    std::unique_ptr<Result> call(Operation operation, std::initializer_list<soap::Argument> arguments)
    {
        auto result = std::make_unique<Result>();
        soap::invoke(m_settings, operation, arguments,
                     soap::structureResult(*result, soap::describe(operation).name));
        return result;
    }

    // Held by value for the proxy's whole life and passed to every invoke.
    ServiceSettings m_settings;
};

} // namespace

// The caller owns the returned proxy through the interface pointer.
std::unique_ptr<UdhbKorvaEsyaWsService> GetUdhbKorvaEsyaWsService(const ServiceSettings &settings)
{
    return std::make_unique<Proxy>(settings);
}

} // namespace korvaesya
