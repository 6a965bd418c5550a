/*
 * Holds the service's operation table: each entry gives a name, whether wsuser is carried, the
 * result type, the parameter list and the handler, which lives in another file. findOperation maps
 * a request's operation name to its entry, and soapActionOf builds that entry's SOAP action.
 * refuse is the shared way handlers write a result code and message and return the same code. The
 * table is built once and its entries live for the whole program, so the pointers handed out stay
 * valid.
 */
#include "Operations.h"

#include "KorvaNamespace.h"
#include "NotificationOperations.h"
#include "ParameterOperations.h"
#include "RegistryOperations.h"

namespace {

// Echoes testMsj back as the bare return text, with no sonucKodu or sonucMesaji.
int servisTest(OperationCall &call)
{
    call.reply.returnText(SoapRequest::text(call.request.parameter("testMsj")));
    return 0;
}

} // namespace

int refuse(OperationCall &call, int code, const QString &message)
{
    call.reply.element(QStringLiteral("sonucKodu"), code).element(QStringLiteral("sonucMesaji"), message);
    // Returning the code lets a handler end with "return refuse(...)" and report the same code it
    // wrote.
    return code;
}

const QList<Operation> &operations()
{
    // servisTest is the only entry without wsuser. yukBilgileriListInput of yeniYukKaydiBildir is
    // the only parameter marked unbounded, so one call can carry several loads.
    static const QList<Operation> table = {
        {"yukBildirimiDetayi",
         true,
         "korvaEsyaWsYukBildirimDetayiSonuc",
         {{"wsuser", "korvaYtsUser"}, {"bildirimId", "xsd:long"}},
         &yukBildirimiDetayi},
        {"yukBildirimiGuncelle",
         true,
         "korvaGenelIslemSonuc",
         {{"wsuser", "korvaYtsUser"},
          {"bildirimId", "xsd:long"},
          {"aracBilgileriInput", "wsKorvaEsyaAracBilgileriInput"},
          {"yukBilgileriInput", "wsKorvaEsyaYukBilgileriInput"}},
         &yukBildirimiGuncelle},
        {"yukBildirimiIptalEt",
         true,
         "korvaGenelIslemSonuc",
         {{"wsuser", "korvaYtsUser"}, {"bildirimId", "xsd:long"}, {"iptalTurKodu", "xsd:string"}},
         &yukBildirimiIptalEt},
        {"yukBildirimRaporu",
         true,
         "korvaGenelPdfSonuc",
         {{"wsuser", "korvaYtsUser"},
          {"plaka", "xsd:string"},
          {"sorgulamaTarihi", "xsd:string"},
          {"sorgulamaSaati", "xsd:string"}},
         &yukBildirimRaporu},
        {"paramYukTuru",
         true,
         "korvaEsyaParamEsyaTurSonuc",
         {{"wsuser", "korvaYtsUser"}, {"tasimaTuruKodu", "xsd:string"}},
         &paramYukTuru},
        {"paramTehlikeliMaddeTasimaSekli",
         true,
         "korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc",
         {{"wsuser", "korvaYtsUser"}},
         &paramTehlikeliMaddeTasimaSekli},
        {"paramYukBirimi",
         true,
         "korvaEsyaParamYukBirimiSonuc",
         {{"wsuser", "korvaYtsUser"}, {"tasimaTuruKodu", "xsd:string"}},
         &paramYukBirimi},
        {"iptalTurleri", true, "korvaEsyaParamIptalTuruSonuc", {{"wsuser", "korvaYtsUser"}}, &iptalTurleri},
        {"yukBildirimiListesi",
         true,
         "korvaEsyaWsBildirimListesiSonuc",
         {{"wsuser", "korvaYtsUser"}, {"plaka", "xsd:string"}, {"tarih", "xsd:string"}},
         &yukBildirimiListesi},
        {"servisTest", false, "xsd:string", {{"testMsj", "xsd:string"}}, &servisTest},
        {"yetkiBelgesiKontrol",
         true,
         "korvaFirmaSonuc",
         {{"wsuser", "korvaYtsUser"}, {"plaka", "xsd:string"}},
         &yetkiBelgesiKontrol},
        {"meslekiYeterlilikSorgula",
         true,
         "korvaMesSorguSonuc",
         {{"wsuser", "korvaYtsUser"}, {"kimlikNo", "xsd:string"}},
         &meslekiYeterlilikSorgula},
        {"aracMuayeneSorgula",
         true,
         "korvaMuayeneSorguSonuc",
         {{"wsuser", "korvaYtsUser"}, {"plaka", "xsd:string"}},
         &aracMuayeneSorgula},
        {"yeniYukKaydiBildir",
         true,
         "korvaEsyaYeniYukKaydiBildirSonuc",
         {{"wsuser", "korvaYtsUser"},
          {"aracBilgileriInput", "wsKorvaEsyaAracBilgileriInput"},
          {"yukBilgileriListInput", "wsKorvaEsyaYukBilgileriInput", true}},
         &yeniYukKaydiBildir},
    };
    return table;
}

const Operation *findOperation(const QString &name)
{
    // A linear, case-sensitive comparison of names; any unknown name gives nullptr.
    for (const Operation &operation : operations())
        if (name == QLatin1String(operation.name))
            return &operation;
    return nullptr;
}

QString soapActionOf(const Operation &operation)
{
    // servisTest is the one operation whose action is empty.
    if (qstrcmp(operation.name, "servisTest") == 0)
        return {};
    // The action is the target namespace, then "korvaesya/", then the operation name.
    return QLatin1String(korva::TargetNamespace) + QLatin1String("korvaesya/") +
           QLatin1String(operation.name);
}
