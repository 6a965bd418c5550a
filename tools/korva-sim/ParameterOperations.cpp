/*
 * Handlers for the four reference-list operations. Each reads at most tasimaTuruKodu, takes its
 * list from ReferenceData and writes sonucKodu 0 with its message, then one member element per
 * entry; iptalTurleri writes the list first. An unknown transport type is refused with code 20 and
 * no list.
 */
#include "ParameterOperations.h"

#include "ReferenceData.h"

namespace {

// Shared by paramYukTuru and paramYukBirimi for a transport type code that is neither "1" nor "2".
constexpr int UnknownTransportType = 20;

QString unknownTransportType(const QString &code)
{
    return QStringLiteral("Taşıma türü kodu geçersiz: \"%1\". Geçerli kodlar: 1 (Tehlikeli Madde), 2 "
                          "(Tehlikesiz Madde).")
        .arg(code);
}

void writeCodedList(SoapReplyWriter &reply, const char *member, const QList<ReferenceData::CodedName> &list)
{
    // Each entry is its own member element, with aciklama before kodu.
    for (const ReferenceData::CodedName &entry : list)
        reply.begin(QLatin1String(member))
            .element(QStringLiteral("aciklama"), entry.name)
            .element(QStringLiteral("kodu"), entry.code)
            .end();
}

void writeSuccess(SoapReplyWriter &reply)
{
    reply.element(QStringLiteral("sonucKodu"), 0)
        .element(QStringLiteral("sonucMesaji"), QStringLiteral("İşlem başarılı."));
}

} // namespace

int paramYukTuru(OperationCall &call)
{
    const QString type = SoapRequest::text(call.request.parameter("tasimaTuruKodu"));
    // ReferenceData returns an empty list for any code other than "1" or "2", including an empty
    // one, and that is how an unknown type is detected here.
    const QList<ReferenceData::GoodsType> types = ReferenceData::goodsTypes(type);
    if (types.isEmpty())
        return refuse(call, UnknownTransportType, unknownTransportType(type));
    // Success is written only after the list proved non-empty, so a refusal carries just the code
    // and message.
    writeSuccess(call.reply);
    for (const ReferenceData::GoodsType &goods : types)
        call.reply.begin(QStringLiteral("yukTurListesi"))
            .element(QStringLiteral("adi"), goods.name)
            .element(QStringLiteral("id"), goods.id)
            .end();
    return 0;
}

int paramTehlikeliMaddeTasimaSekli(OperationCall &call)
{
    writeSuccess(call.reply);
    writeCodedList(call.reply, "tehlikeliMaddeTasimaSekliListesi", ReferenceData::dangerousGoodsModes());
    return 0;
}

int paramYukBirimi(OperationCall &call)
{
    const QString type = SoapRequest::text(call.request.parameter("tasimaTuruKodu"));
    const QList<ReferenceData::CodedName> units = ReferenceData::loadUnits(type);
    if (units.isEmpty())
        return refuse(call, UnknownTransportType, unknownTransportType(type));
    writeSuccess(call.reply);
    writeCodedList(call.reply, "paramYukBirimiListesi", units);
    return 0;
}

int iptalTurleri(OperationCall &call)
{
    // This reply type declares its list before the result code.
    writeCodedList(call.reply, "iptalTuruListesi", ReferenceData::cancellationTypes());
    writeSuccess(call.reply);
    return 0;
}
