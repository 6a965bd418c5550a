/*
 * Turns one load notification's detail into lines: a heading, one indented "label: value" line per
 * field, and the separator. A fixed table pairs each label with a function that reads one field
 * and formats it with the given locale. satirlar walks that table in order. sorgula first fetches
 * the detail by notification number, and gives an error line and the separator instead when the
 * call fails.
 */
#include "DetayMetni.h"

#include "ScreenFormat.h"
#include "SorguSatirlari.h"

#include <array>
#include <functional>

namespace DetayMetni {

namespace {

using uKorva::WS::TYukBildirimiDetayi;
using Render = std::function<QString(const TYukBildirimiDetayi &, const QLocale &)>;

// The label is kept as UTF-8 bytes and converted only when a line is built; value gives that row's
// text for a detail and locale.
struct Satir {
    const char *label;
    Render value;
};

// The field is a template argument, so the returned lambda captures nothing and each field gets
// its own function. Text fields are shown as stored, with the locale unused.
template <QString TYukBildirimiDetayi::*field> Render text()
{
    return [](const TYukBildirimiDetayi &d, const QLocale &) { return d.*field; };
}

// Date-times, dates and times go to ScreenFormat with the caller's locale; these three helpers
// differ only in field type and formatter.
template <QDateTime TYukBildirimiDetayi::*field> Render dateTime()
{
    return [](const TYukBildirimiDetayi &d, const QLocale &l) { return ScreenFormat::dateTime(d.*field, l); };
}

template <QDate TYukBildirimiDetayi::*field> Render date()
{
    return
        [](const TYukBildirimiDetayi &d, const QLocale &l) { return ScreenFormat::shortDate(d.*field, l); };
}

template <QTime TYukBildirimiDetayi::*field> Render time()
{
    return [](const TYukBildirimiDetayi &d, const QLocale &l) { return ScreenFormat::longTime(d.*field, l); };
}

// Built on the first call and shared by every later one; the row order is the line order. The 44
// must equal the rows listed. With fewer rows, the trailing entries would hold a null label and an
// empty function, and calling it throws std::bad_function_call. With more rows, the array would
// not compile.
const std::array<Satir, 44> &tablo()
{
    using D = TYukBildirimiDetayi;
    static const std::array<Satir, 44> rows{{
        {"Alıcı Ünvan", text<&D::AliciUnvan>()},
        {"Alıcı Vergi No", text<&D::AliciVergiNo>()},
        {"Bildirim Tarihi", dateTime<&D::BildirimTarihi>()},
        {"Boşaltma İl Adı", text<&D::BosaltmaIlAdi>()},
        {"Boşaltma İl Mernis Kodu", text<&D::BosaltmaIlMernisKodu>()},
        {"Boşaltma İlçe Adı", text<&D::BosaltmaIlceAdi>()},
        {"Boşaltma İlçe Kodu", text<&D::BosaltmaIlceKodu>()},
        {"Boşaltma Saati", time<&D::BosaltmaSaati>()},
        {"Boşaltma Tarihi", date<&D::BosaltmaTarihi>()},
        {"Boşaltma Ülke Adı", text<&D::BosaltmaUlkeAdi>()},
        {"Boşaltma Ülke Kodu", text<&D::BosaltmaUlkeKodu>()},
        {"Durum", text<&D::Durum>()},
        {"Firma Sefer No", text<&D::FirmaSeferNo>()},
        {"Firma Yük No", text<&D::FirmaYukNo>()},
        {"Gönderen Ünvan", text<&D::GonderenUnvan>()},
        {"Gönderen Vergi No", text<&D::GonderenVergiNo>()},
        {"İptal Açıklama", text<&D::IptalAciklama>()},
        {"İptal Tür Kodu", text<&D::IptalTurKodu>()},
        {"Plaka1", text<&D::Plaka1>()},
        {"Plaka2", text<&D::Plaka2>()},
        {"Şoför 1 TCNo", text<&D::Sofor1TCNo>()},
        {"Şoför 2 TCNo", text<&D::Sofor2TCNo>()},
        {"Son Güncelleme Tarihi", dateTime<&D::SonGuncellemeTarihi>()},
        {"Taşıma Bedeli",
         [](const D &d, const QLocale &l) { return ScreenFormat::amount(d.TasimaBedeli, l); }},
        {"Taşıma Türü Açıklama", text<&D::TasimaTuruAciklama>()},
        {"Taşıma Türü Kodu", text<&D::TasimaTuruKodu>()},
        {"Tehlikeli Madde Taşıma Şekli Açıklama", text<&D::TehlikeliMaddeTasimaSekliAciklama>()},
        {"Tehlikeli Madde Taşıma Şekli Kodu", text<&D::TehlikeliMaddeTasimaSekliKodu>()},
        {"Korva Bildirim Referans No",
         [](const D &d, const QLocale &) { return QString::number(d.KorvaBildirimReferansNo); }},
        {"Un Numarası", text<&D::UnNumarasi>()},
        {"Yük Birimi", text<&D::YukBirimi>()},
        {"Yük Birimi Açıklama", text<&D::YukBirimiAciklama>()},
        {"Yük Cins Adı", text<&D::YukCinsAdi>()},
        {"Yük Cins Id", text<&D::YukCinsId>()},
        {"Yük Diğer Açıklama", text<&D::YukDigerAciklama>()},
        {"Yük Miktarı", [](const D &d, const QLocale &l) { return ScreenFormat::real(d.YukMiktari, l); }},
        {"Yükleme İl Adı", text<&D::YuklemeIlAdi>()},
        {"Yükleme İl Mernis Kodu", text<&D::YuklemeIlMernisKodu>()},
        {"Yükleme İlçe Adı", text<&D::YuklemeIlceAdi>()},
        {"Yükleme İlçe Mernis Kodu", text<&D::YuklemeIlceMernisKodu>()},
        {"Yükleme Saati", time<&D::YuklemeSaati>()},
        {"Yükleme Tarihi", date<&D::YuklemeTarihi>()},
        {"Yükleme Ülke Adı", text<&D::YuklemeUlkeAdi>()},
        {"Yükleme Ülke Kodu", text<&D::YuklemeUlkeKodu>()},
    }};
    return rows;
}

} // namespace

QStringList satirlar(const TYukBildirimiDetayi &detay, const QLocale &locale)
{
    // A detail yields 46 lines: this heading, 44 rows and the separator, each row like "    Durum:
    // " followed by the Durum text.
    QStringList lines{QStringLiteral("Yük Bildirimi Detayı:")};
    for (const Satir &row : tablo())
        lines << QStringLiteral("    ") + QString::fromUtf8(row.label) + QStringLiteral(": ") +
                     row.value(detay, locale);
    lines << SorguSatirlari::Ayirac;
    return lines;
}

QStringList sorgula(qint64 bildirimId)
{
    TYukBildirimiDetayi detay;
    // On failure, the two lines match the success block's ending, so a caller appends either
    // result the same way.
    if (!uKorva::WS::YukBildirimiDetayi(bildirimId, detay))
        return {SorguSatirlari::hata(uKorva::WS::LastError), SorguSatirlari::Ayirac};
    return satirlar(detay);
}

} // namespace DetayMetni
