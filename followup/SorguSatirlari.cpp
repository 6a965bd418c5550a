/*
 * Builds the lines the follow-up windows write about each service answer: a heading, indented
 * "name: value" lines, and the shared separator closing each block. Dates go through ScreenFormat.
 * bildirimId is the one parser, turning typed text into a notification number.
 */
#include "SorguSatirlari.h"

#include "ScreenFormat.h"

#include <QRegularExpression>

namespace SorguSatirlari {

std::optional<qint64> bildirimId(const QString &text)
{
    // toLongLong alone would accept surrounding blanks; the number must stand alone.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    // The pattern refuses " 12", "1 2" and an empty text. Twenty nines match it but overflow 64
    // bits, so toLongLong fails and the result is still nullopt.
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QStringList bildirimListesi(const QList<uKorva::WS::TYukBildirimi> &liste)
{
    QStringList lines{QStringLiteral("Yük Bildirimi Listesi:")};
    // Each notification gives two lines, status then reference number; an empty list gives only
    // the heading and the separator.
    for (const auto &bildirim : liste) {
        lines << QStringLiteral("    Durum: ") + bildirim.Durum
              << QStringLiteral("    Kodu: ") + QString::number(bildirim.KorvaBildirimReferansNo);
    }
    lines << Ayirac;
    return lines;
}

QStringList iptalTurleri(const QList<uKorva::WS::TYukBirimi> &turler)
{
    QStringList lines{QStringLiteral("İptal Türleri:")};
    for (const auto &tur : turler)
        lines << QStringLiteral("    Açıklama: ") + tur.Aciklama << QStringLiteral("    Kodu: ") + tur.Kodu;
    lines << Ayirac;
    return lines;
}

QStringList yetkiBelgesi(const uKorva::WS::TYetkiBelgesi &belge)
{
    return {QStringLiteral("YetkiBelgesi:"),
            QStringLiteral("    Geçerlilik Tarihi: ") + ScreenFormat::shortDate(belge.BelgeGecerlilikTarihi),
            QStringLiteral("    Belge No: ") + belge.BelgeNo,
            QStringLiteral("    Belge Türü: ") + belge.BelgeTuru,
            QStringLiteral("    Firma Ünvanı: ") + belge.FirmaUnvan,
            QStringLiteral("    UnetNo: ") + QString::number(belge.UnetNo),
            Ayirac};
}

QString muayeneTarihi(const QDate &tarih)
{
    return QStringLiteral("Araç muayene geçerlilik tarihi: ") + ScreenFormat::shortDate(tarih);
}

QString belge(int sira, const QString &metin)
{
    // arg(int) writes the plain number: sira 0 and "ABC" give "    Belge: 0ABC".
    return QStringLiteral("    Belge: %1").arg(sira) + metin;
}

} // namespace SorguSatirlari
