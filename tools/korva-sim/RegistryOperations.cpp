/*
 * Answers the three registry checks. Each handler reads one text parameter from the request and
 * looks it up in Registry. If the lookup fails, it refuses with a code in the 30s and passes back
 * what refuse returns. If it succeeds, it writes the found data into the reply, then sonucKodu 0
 * and a message, and returns 0. The two plate checks share one unknown-plate refusal, so both give
 * the same code and wording.
 */
#include "RegistryOperations.h"

#include "Registry.h"

namespace {

// Refusal codes for these checks. A successful reply carries sonucKodu 0 instead.
constexpr int UnknownPlate = 30;
constexpr int UnknownIdentityNumber = 31;
constexpr int NoCertificate = 32;

// A plate that is blank after trimming gets its own message instead of one quoting an empty plate.
// Both messages use code 30.
int refuseUnknownPlate(OperationCall &call, const QString &plate)
{
    return refuse(call, UnknownPlate,
                  plate.trimmed().isEmpty()
                      ? QStringLiteral("Plaka boş olamaz.")
                      : QStringLiteral("%1 plakalı araç kayıtlarda bulunamadı.").arg(plate));
}

} // namespace

int aracMuayeneSorgula(OperationCall &call)
{
    const QString plate = SoapRequest::text(call.request.parameter("plaka"));
    const std::optional<QString> validUntil = Registry::inspectionValidUntil(plate);
    // nullopt means the plate is not in the registry.
    if (!validUntil)
        return refuseUnknownPlate(call, plate);
    // The validity date comes before the result elements, in the order the korvaMuayeneSorguSonuc
    // sequence of the service description declares them.
    call.reply.element(QStringLiteral("muayeneGecerlilikTarihi"), *validUntil)
        .element(QStringLiteral("sonucKodu"), 0)
        .element(QStringLiteral("sonucMesaji"), QStringLiteral("Araç muayene bilgisi bulundu."));
    return 0;
}

int meslekiYeterlilikSorgula(OperationCall &call)
{
    const QString number = SoapRequest::text(call.request.parameter("kimlikNo"));
    const std::optional<QStringList> certificates = Registry::competenceCertificates(number);
    if (!certificates)
        return refuse(call, UnknownIdentityNumber,
                      QStringLiteral("%1 T.C. kimlik numaralı kişi kayıtlarda bulunamadı.").arg(number));
    // Writes one belgeListesi element per certificate. A known person with none gets no list
    // elements and a different message, still with code 0.
    for (const QString &certificate : *certificates)
        call.reply.element(QStringLiteral("belgeListesi"), certificate);
    call.reply.element(QStringLiteral("sonucKodu"), 0)
        .element(QStringLiteral("sonucMesaji"),
                 certificates->isEmpty()
                     ? QStringLiteral("Kişinin mesleki yeterlilik belgesi bulunmamaktadır.")
                     : QStringLiteral("Mesleki yeterlilik belgeleri listelendi."));
    return 0;
}

int yetkiBelgesiKontrol(OperationCall &call)
{
    const QString plate = SoapRequest::text(call.request.parameter("plaka"));
    const std::optional<Registry::AuthorisationCertificate> certificate = Registry::authorisation(plate);
    if (!certificate)
        return refuseUnknownPlate(call, plate);
    // A known vehicle whose certificate number is empty is refused with code 32. The message
    // quotes the normalised plate, not the plate as sent.
    if (certificate->number.isEmpty())
        return refuse(call, NoCertificate,
                      QStringLiteral("%1 plakalı araç için geçerli bir yetki belgesi bulunamadı.")
                          .arg(Registry::normalisedPlate(plate)));
    // Follows the korvaFirmaSonuc sequence order, so sonucKodu and sonucMesaji sit between
    // firmaUnvan and unetNo.
    call.reply.element(QStringLiteral("belgeGecerlilikTarihi"), certificate->validUntil)
        .element(QStringLiteral("belgeNo"), certificate->number)
        .element(QStringLiteral("belgeTuru"), certificate->type)
        .element(QStringLiteral("firmaUnvan"), certificate->firmName)
        .element(QStringLiteral("sonucKodu"), 0)
        .element(QStringLiteral("sonucMesaji"), QStringLiteral("Yetki belgesi geçerlidir."))
        .element(QStringLiteral("unetNo"), certificate->unetNo);
    return 0;
}
