// libFuzzer target for the reply reader: the first byte picks the result type (in the order of
// the operations that return them), the rest is the reply body. The reader refusing a reply is
// a good outcome; anything else that escapes, and every sanitizer report, is a fault.

#include "Errors.h"
#include "SoapReader.h"
#include "WireFormat.h"
#include "korvaesya.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

using namespace korvaesya;
namespace WireFormat = uKorva::WireFormat;

template <class Result> void read(QByteArray &body)
{
    soap::readReply<Result>(body);
}

void readText(QByteArray &body)
{
    QString text;
    soap::readReply(body, soap::textResult(text));
}

// Each conversion on its own, as one failing field must not hide a fault in the next.
template <class Conversion> void convert(Conversion conversion, const QString &text)
{
    try {
        conversion(text);
    } catch (const ConversionError &) {
    }
}

// The detail and the two registry replies also go through the conversions the operations apply.
void readDetail(QByteArray &body)
{
    const auto reply = soap::readReply<korvaEsyaWsYukBildirimDetayiSonuc>(body);
    if (!reply->bildirimDetayi)
        return;
    const wsYukBildirimDetayi &detail = *reply->bildirimDetayi;
    convert(WireFormat::replyDateTime, detail.bildirimTarihi);
    convert(WireFormat::replyDateTime, detail.sonGuncellemeTarihi);
    convert(WireFormat::replyDate, detail.bosaltmaTarihi);
    convert(WireFormat::replyDate, detail.yuklemeTarihi);
    convert(WireFormat::replyTime, detail.bosaltmaSaati);
    convert(WireFormat::replyTime, detail.yuklemeSaati);
    convert(WireFormat::replyAmount, detail.tasimaBedeli);
    convert(WireFormat::replyNumber, detail.yukMiktari);
}

void readCertificate(QByteArray &body)
{
    convert(WireFormat::replyDate, soap::readReply<korvaFirmaSonuc>(body)->belgeGecerlilikTarihi);
}

void readInspection(QByteArray &body)
{
    convert(WireFormat::replyDate, soap::readReply<korvaMuayeneSorguSonuc>(body)->muayeneGecerlilikTarihi);
}

using Reader = void (*)(QByteArray &body);
const Reader readers[] = {
    readDetail,                                         // yukBildirimiDetayi
    read<korvaGenelIslemSonuc>,                         // yukBildirimiGuncelle, yukBildirimiIptalEt
    read<korvaGenelPdfSonuc>,                           // yukBildirimRaporu
    read<korvaEsyaParamEsyaTurSonuc>,                   // paramYukTuru
    read<korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc>, // paramTehlikeliMaddeTasimaSekli
    read<korvaEsyaParamYukBirimiSonuc>,                 // paramYukBirimi
    read<korvaEsyaParamIptalTuruSonuc>,                 // iptalTurleri
    read<korvaEsyaWsBildirimListesiSonuc>,              // yukBildirimiListesi
    readText,                                           // servisTest
    readCertificate,                                    // yetkiBelgesiKontrol
    read<korvaMesSorguSonuc>,                           // meslekiYeterlilikSorgula
    readInspection,                                     // aracMuayeneSorgula
    read<korvaEsyaYeniYukKaydiBildirSonuc>,             // yeniYukKaydiBildir
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Reader reader = readers[data[0] % std::size(readers)];
    QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        reader(body);
    } catch (const SoapCallError &) {
    }
    return 0;
}
