/*
 * Tests a load item's entries against a fixed, ordered table and returns the first message that
 * applies. It also supplies the small helpers the load editor uses around that test: the
 * time-difference text, the price key filter and the log lines for fetched lists. ilkHata decides
 * once whether the transport type is dangerous, then walks Denetimler in order and skips the
 * dangerous-goods rows otherwise, so the table's order is the order in which problems are
 * reported.
 */
#include "UrunDenetimi.h"

#include <cstdlib>

namespace UrunDenetimi {

namespace {

// One test: the Girdi field to read through a member pointer, whether it applies only to dangerous
// goods, and its message as UTF-8 text.
struct Denetim {
    QString Girdi::*alan;
    bool yalnizTehlikeliMadde;
    const char *mesaj;
};

// Earlier rows win: with both firms missing, only the sender message is returned.
const Denetim Denetimler[] = {
    {&Girdi::GonderenVergiNo, false, "Lütfen Gönderici Firma Seçiniz"},
    {&Girdi::AliciVergiNo, false, "Lütfen Alıcı Firma Seçiniz"},
    {&Girdi::YuklemeUlkeKodu, false, "Lütfen Yükleme Ülke Kodu Seçiniz"},
    {&Girdi::BosaltmaUlkeKodu, false, "Lütfen Boşaltma Ülke Kodu Seçiniz"},
    {&Girdi::YuklemeIlceMernisNo, false, "Lütfen Yükleme İlçe Mernis Kodu Seçiniz"},
    {&Girdi::TasimaBedeli, false, "Lütfen Taşıma Bedeli Giriniz"},
    {&Girdi::YukBirimiId, false, "Lütfen Yük Birimi Giriniz"},
    {&Girdi::UnNumarasi, true, "Lütfen UN Numarası Giriniz"},
    {&Girdi::TehlikeliMaddeTasimaSekli, true, "Lütfen Tehlikeli Madde Taşıma Şekli Giriniz"},
};

// Compared exactly, so " 1" or "01" counts as not dangerous.
const QString TehlikeliMaddeKodu = QStringLiteral("1");

QStringList kodluSatirlar(const QString &baslik, const QList<uKorva::WS::TYukBirimi> &liste)
{
    QStringList satirlar{baslik};
    for (const auto &oge : liste) {
        satirlar << QStringLiteral("    Açıklama: ") + oge.Aciklama;
        satirlar << QStringLiteral("    Kodu: ") + oge.Kodu;
    }
    return satirlar;
}

} // namespace

std::optional<QString> ilkHata(const Girdi &girdi, const QString &tasimaTuruKodu)
{
    const bool tehlikeli = tehlikeliMadde(tasimaTuruKodu);
    for (const Denetim &denetim : Denetimler) {
        if (denetim.yalnizTehlikeliMadde && !tehlikeli)
            continue;
        if ((girdi.*denetim.alan).isEmpty())
            return QString::fromUtf8(denetim.mesaj);
    }
    return std::nullopt;
}

bool tehlikeliMadde(const QString &tasimaTuruKodu)
{
    return tasimaTuruKodu == TehlikeliMaddeKodu;
}

QDateTime an(const QDate &tarih, const QTime &saat)
{
    // Both moments are plain calendar values; UTC keeps daylight-saving gaps out of the sum.
    const QTime tamSaniye = saat.isValid() ? QTime(saat.hour(), saat.minute(), saat.second()) : QTime(0, 0);
    // An invalid time becomes midnight and milliseconds are dropped, so 10:15:30.750 joins as
    // 10:15:30.
    return QDateTime(tarih, tamSaniye, Qt::UTC);
}

QString zamanFarki(const QDateTime &yukleme, const QDateTime &bosaltma)
{
    // The order of the two moments does not matter; 90061 seconds gives "1 Gün 1 Saat 1 Dk 1 Sn ".
    const qint64 s = std::abs(yukleme.secsTo(bosaltma));
    return QStringLiteral("%1 Gün %2 Saat %3 Dk %4 Sn ")
        .arg(s / 86400)
        .arg((s / 3600) % 24)
        .arg((s / 60) % 60)
        .arg(s % 60);
}

bool bedelKarakteriGecer(QChar karakter)
{
    const char16_t c = karakter.unicode();
    return c == 8 || c == u',' || c == u'.' || (c >= u'0' && c <= u'9');
}

QStringList yukTurleriSatirlari(const QList<uKorva::WS::TYukTuru> &turler)
{
    QStringList satirlar{QStringLiteral("Yük Türleri:")};
    for (const auto &tur : turler) {
        satirlar << QStringLiteral("    Adı: ") + tur.Adi;
        satirlar << QStringLiteral("    Id: ") + QString::number(tur.Id);
    }
    return satirlar;
}

QStringList yukBirimleriSatirlari(const QList<uKorva::WS::TYukBirimi> &birimler)
{
    return kodluSatirlar(QStringLiteral("Yük Birimleri:"), birimler);
}

QStringList tasimaSekilleriSatirlari(const QList<uKorva::WS::TYukBirimi> &sekiller)
{
    return kodluSatirlar(QStringLiteral("Tehlikeli Madde Taşıma Şekilleri:"), sekiller);
}

} // namespace UrunDenetimi
