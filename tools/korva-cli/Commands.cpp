/*
 * Holds the table of korva-cli commands and the two ways their results are printed. Each command
 * function checks and converts its string arguments, calls the matching WS function and, on
 * success, fills an Output with named fields, a named list of rows, or both. A false return means
 * the service call failed, while bad arguments or files throw instead. findCommand looks a name up
 * in the table, and asText and asJson turn the same Output into lines for a person or into an
 * indented JSON object.
 */
#include "Commands.h"

#include "TripFile.h"
#include "uKorva_WS.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace korvacli {

namespace WS = uKorva::WS;

namespace {

// Bad arguments throw std::invalid_argument, kept apart from a false return, which the command
// functions give only when a WS call fails.
[[noreturn]] void refuse(const QString &text)
{
    throw std::invalid_argument(text.toStdString());
}

QDate dateArgument(const QString &text)
{
    // Only the exact form is read: single-digit months or days, or a day the month does not have,
    // fail isValid and are refused.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        refuse(QStringLiteral("tarih yyyy-aa-gg biçiminde olmalı: '%1'").arg(text));
    return date;
}

QTime timeArgument(const QString &text)
{
    // HH:mm takes a 24-hour time without seconds; text carrying seconds does not parse.
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!time.isValid())
        refuse(QStringLiteral("saat ss:dd biçiminde olmalı: '%1'").arg(text));
    return time;
}

qint64 idArgument(const QString &text)
{
    bool ok = false;
    // Text that is not a base-10 integer, or that falls outside qint64's range, leaves ok false.
    const qint64 id = text.toLongLong(&ok);
    if (!ok)
        refuse(QStringLiteral("bildirim numarası bir tam sayı olmalı: '%1'").arg(text));
    return id;
}

// An invalid value becomes an empty string rather than null, so the key still appears in the JSON
// and prints empty as text; the same holds for the two helpers below.
QJsonValue dateValue(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}
QJsonValue timeValue(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}
QJsonValue dateTimeValue(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}
// A text, as JSON numbers lose digits past 2^53.
QJsonValue longValue(qint64 value)
{
    return QString::number(value);
}

// Shared by the lists of code and description pairs. It only fills the output and always returns
// true, so callers can chain it after the WS call with &&.
bool codeList(Output &output, const QString &listName, const QList<WS::TYukBirimi> &items)
{
    output.listName = listName;
    for (const WS::TYukBirimi &item : items)
        output.rows.append(
            {{QStringLiteral("Kodu"), item.Kodu}, {QStringLiteral("Aciklama"), item.Aciklama}});
    return true;
}

bool servisTest(const QStringList &a, Output &out)
{
    QString reply;
    // value(0, ...) gives the default text when no argument was given, since this command's
    // argument is optional in the table.
    if (!WS::ServisTest(a.value(0, QStringLiteral("Deneme...")), reply))
        return false;
    out.fields = {{QStringLiteral("AReply"), reply}};
    return true;
}

bool iptalTurleri(const QStringList &, Output &out)
{
    QList<WS::TYukBirimi> items;
    return WS::IptalTurleri(items) && codeList(out, QStringLiteral("IptalTurleri"), items);
}

bool paramYukBirimi(const QStringList &a, Output &out)
{
    QList<WS::TYukBirimi> items;
    return WS::ParamYukBirimi(a[0], items) && codeList(out, QStringLiteral("YukBirimleri"), items);
}

bool paramTehlikeliMaddeTasimaSekli(const QStringList &, Output &out)
{
    QList<WS::TYukBirimi> items;
    return WS::ParamTehlikeliMaddeTasimaSekli(items) &&
           codeList(out, QStringLiteral("TehlikeliMaddeTasimaSekilleri"), items);
}

bool paramYukTuru(const QStringList &a, Output &out)
{
    QList<WS::TYukTuru> items;
    if (!WS::ParamYukTuru(a[0], items))
        return false;
    out.listName = QStringLiteral("YukTurleri");
    for (const WS::TYukTuru &item : items)
        out.rows.append({{QStringLiteral("Id"), longValue(item.Id)}, {QStringLiteral("Adi"), item.Adi}});
    return true;
}

bool yeniYukKaydiBildir(const QStringList &a, Output &out)
{
    // A file that cannot be opened or read throws FileError with Qt's error text, before anything
    // is sent.
    QFile file(a[0]);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("'%1' okunamadı: %2").arg(a[0], file.errorString()).toStdString());
    const QByteArray json = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("'%1' okunamadı: %2").arg(a[0], file.errorString()).toStdString());
    const WS::TYukBilgisi trip = readTrip(json);
    WS::TYukKaydiSonuc result;
    if (!WS::YeniYukKaydiBildir(trip, result))
        return false;
    // The output carries both the overall result fields and one row per entry of YukSonuclari.
    out.fields = {{QStringLiteral("SonucKodu"), result.SonucKodu},
                  {QStringLiteral("SonucMesaji"), result.SonucMesaji}};
    out.listName = QStringLiteral("YukSonuclari");
    for (const WS::TYukSonuc &r : result.YukSonuclari)
        out.rows.append({{QStringLiteral("Sira"), r.Sira},
                         {QStringLiteral("SonucKodu"), r.SonucKodu},
                         {QStringLiteral("SonucMesaji"), r.SonucMesaji},
                         {QStringLiteral("KorvaBildirimReferansNo"), longValue(r.KorvaBildirimReferansNo)}});
    return true;
}

bool yukBildirimRaporu(const QStringList &a, Output &out)
{
    // Date and time are checked before the service is called, so a bad argument costs no request.
    const QDate date = dateArgument(a[1]);
    const QTime time = timeArgument(a[2]);
    QByteArray pdf;
    if (!WS::YukBirimRaporu(a[0], date, time, pdf))
        return false;
    // A report that cannot be written whole leaves the file that was there before.
    QString reason;
    if (!WS::SaveReport(a[3], pdf, &reason))
        throw FileError(QStringLiteral("'%1' yazılamadı: %2").arg(a[3], reason).toStdString());
    // The size is given as a double, so plain prints it with up to 15 significant digits: 123456
    // prints as 123456.
    out.fields = {{QStringLiteral("Pdf"), a[3]}, {QStringLiteral("Bayt"), double(pdf.size())}};
    return true;
}

bool yukBildirimiIptalEt(const QStringList &a, Output &out)
{
    // idArgument throws before any request if the first argument is not an integer; BildirimId
    // then echoes that argument as given, not reformatted.
    if (!WS::YukBildirimiIptalEt(idArgument(a[0]), a[1]))
        return false;
    out.fields = {{QStringLiteral("BildirimId"), a[0]}, {QStringLiteral("Iptal"), true}};
    return true;
}

bool yukBildirimiDetayi(const QStringList &a, Output &out)
{
    WS::TYukBildirimiDetayi d;
    if (!WS::YukBildirimiDetayi(idArgument(a[0]), d))
        return false;
    // Every detail field is copied out by name. Dates and times go through the helpers, so invalid
    // ones print empty; the reference number goes out as text, and TasimaBedeli in the form toWire
    // gives it.
    out.fields = {
        {"AliciUnvan", d.AliciUnvan},
        {"AliciVergiNo", d.AliciVergiNo},
        {"BildirimTarihi", dateTimeValue(d.BildirimTarihi)},
        {"BosaltmaIlAdi", d.BosaltmaIlAdi},
        {"BosaltmaIlMernisKodu", d.BosaltmaIlMernisKodu},
        {"BosaltmaIlceAdi", d.BosaltmaIlceAdi},
        {"BosaltmaIlceKodu", d.BosaltmaIlceKodu},
        {"BosaltmaSaati", timeValue(d.BosaltmaSaati)},
        {"BosaltmaTarihi", dateValue(d.BosaltmaTarihi)},
        {"BosaltmaUlkeAdi", d.BosaltmaUlkeAdi},
        {"BosaltmaUlkeKodu", d.BosaltmaUlkeKodu},
        {"Durum", d.Durum},
        {"FirmaSeferNo", d.FirmaSeferNo},
        {"FirmaYukNo", d.FirmaYukNo},
        {"GonderenUnvan", d.GonderenUnvan},
        {"GonderenVergiNo", d.GonderenVergiNo},
        {"IptalAciklama", d.IptalAciklama},
        {"IptalTurKodu", d.IptalTurKodu},
        {"Plaka1", d.Plaka1},
        {"Plaka2", d.Plaka2},
        {"Sofor1TCNo", d.Sofor1TCNo},
        {"Sofor2TCNo", d.Sofor2TCNo},
        {"SonGuncellemeTarihi", dateTimeValue(d.SonGuncellemeTarihi)},
        {"TasimaBedeli", d.TasimaBedeli.toWire()},
        {"TasimaTuruAciklama", d.TasimaTuruAciklama},
        {"TasimaTuruKodu", d.TasimaTuruKodu},
        {"TehlikeliMaddeTasimaSekliAciklama", d.TehlikeliMaddeTasimaSekliAciklama},
        {"TehlikeliMaddeTasimaSekliKodu", d.TehlikeliMaddeTasimaSekliKodu},
        {"KorvaBildirimReferansNo", longValue(d.KorvaBildirimReferansNo)},
        {"UnNumarasi", d.UnNumarasi},
        {"YukBirimi", d.YukBirimi},
        {"YukBirimiAciklama", d.YukBirimiAciklama},
        {"YukCinsAdi", d.YukCinsAdi},
        {"YukCinsId", d.YukCinsId},
        {"YukDigerAciklama", d.YukDigerAciklama},
        {"YukMiktari", d.YukMiktari},
        {"YuklemeIlAdi", d.YuklemeIlAdi},
        {"YuklemeIlMernisKodu", d.YuklemeIlMernisKodu},
        {"YuklemeIlceAdi", d.YuklemeIlceAdi},
        {"YuklemeIlceMernisKodu", d.YuklemeIlceMernisKodu},
        {"YuklemeSaati", timeValue(d.YuklemeSaati)},
        {"YuklemeTarihi", dateValue(d.YuklemeTarihi)},
        {"YuklemeUlkeAdi", d.YuklemeUlkeAdi},
        {"YuklemeUlkeKodu", d.YuklemeUlkeKodu},
    };
    return true;
}

bool yukBildirimiListesi(const QStringList &a, Output &out)
{
    QList<WS::TYukBildirimi> items;
    if (!WS::YukBirimListesi(a[0], dateArgument(a[1]), items))
        return false;
    out.listName = QStringLiteral("YukBildirimiListesi");
    // Each notification is listed only by its reference number, as text, and its status.
    for (const WS::TYukBildirimi &item : items)
        out.rows.append({{QStringLiteral("KorvaBildirimReferansNo"), longValue(item.KorvaBildirimReferansNo)},
                         {QStringLiteral("Durum"), item.Durum}});
    return true;
}

bool aracMuayeneSorgula(const QStringList &a, Output &out)
{
    QDate valid;
    if (!WS::AracMuayeneSorgula(a[0], valid))
        return false;
    out.fields = {{QStringLiteral("MuayeneGecerlilikTarihi"), dateValue(valid)}};
    return true;
}

bool meslekiYeterlilikSorgula(const QStringList &a, Output &out)
{
    QStringList documents;
    if (!WS::MeslekiYeterlilikSorgula(a[0], documents))
        return false;
    out.listName = QStringLiteral("Belgeler");
    // Each document becomes a one-field row, which asText prints bare and asJson as a plain array
    // of strings.
    for (const QString &document : documents)
        out.rows.append({{QStringLiteral("Belge"), document}});
    return true;
}

bool yetkiBelgesiKontrol(const QStringList &a, Output &out)
{
    WS::TYetkiBelgesi b;
    if (!WS::YetkiBelgesiKontrol(a[0], b))
        return false;
    out.fields = {{"BelgeGecerlilikTarihi", dateValue(b.BelgeGecerlilikTarihi)},
                  {"BelgeNo", b.BelgeNo},
                  {"BelgeTuru", b.BelgeTuru},
                  {"FirmaUnvan", b.FirmaUnvan},
                  {"SonucKodu", b.SonucKodu},
                  {"SonucMesaji", b.SonucMesaji},
                  {"UnetNo", longValue(b.UnetNo)}};
    return true;
}

// Booleans print as evet or hayır, and numbers with up to 15 significant digits. Everything else
// goes through toString, which gives an empty string for null, arrays and objects.
QString plain(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("evet") : QStringLiteral("hayır");
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

// QJsonObject keeps one value per key, so a repeated field name keeps only the last value
// inserted.
QJsonObject objectOf(const Fields &fields)
{
    QJsonObject object;
    for (const auto &[name, value] : fields)
        object.insert(name, value);
    return object;
}

} // namespace

const QList<Command> &commands()
{
    // A function-local static, built on the first call and kept for the rest of the run, so
    // findCommand can hand out pointers into it. The number in each entry matches the argument
    // count in its usage text, with -1 where the one argument is optional.
    static const QList<Command> table{
        {"servisTest", "[METİN]", "Servisin erişilebilir olduğunu sınar (metin verilmezse \"Deneme...\").",
         -1, servisTest},
        {"iptalTurleri", "", "İptal türlerini listeler.", 0, iptalTurleri},
        {"paramYukBirimi", "TASIMA_TURU_KODU", "Yük birimlerini listeler (1 tehlikeli, 2 tehlikesiz madde).",
         1, paramYukBirimi},
        {"paramYukTuru", "TASIMA_TURU_KODU", "Yük türlerini listeler.", 1, paramYukTuru},
        {"paramTehlikeliMaddeTasimaSekli", "", "Tehlikeli madde taşıma şekillerini listeler.", 0,
         paramTehlikeliMaddeTasimaSekli},
        {"yeniYukKaydiBildir", "DOSYA.json",
         "JSON dosyasındaki seferi ve yüklerini bildirir (örnek: ornek-bildirim.json).", 1,
         yeniYukKaydiBildir},
        {"yukBildirimRaporu", "PLAKA yyyy-aa-gg ss:dd DOSYA.pdf",
         "Bildirim raporunu alır ve PDF dosyasına yazar.", 4, yukBildirimRaporu},
        {"yukBildirimiIptalEt", "BILDIRIM_NO IPTAL_TUR_KODU", "Bir bildirimi iptal eder.", 2,
         yukBildirimiIptalEt},
        {"yukBildirimiDetayi", "BILDIRIM_NO", "Bir bildirimin ayrıntılarını gösterir.", 1,
         yukBildirimiDetayi},
        {"yukBildirimiListesi", "PLAKA yyyy-aa-gg", "Aracın o günkü bildirimlerini listeler.", 2,
         yukBildirimiListesi},
        {"aracMuayeneSorgula", "PLAKA", "Araç muayenesinin geçerlilik tarihini sorgular.", 1,
         aracMuayeneSorgula},
        {"meslekiYeterlilikSorgula", "TC_KIMLIK_NO", "Sürücünün mesleki yeterlilik belgelerini sorgular.", 1,
         meslekiYeterlilikSorgula},
        {"yetkiBelgesiKontrol", "PLAKA", "Aracı kapsayan yetki belgesini sorgular.", 1, yetkiBelgesiKontrol},
    };
    return table;
}

const Command *findCommand(const QString &name)
{
    // A linear search by exact, case-sensitive name; the pointer stays valid because the table is
    // static.
    for (const Command &command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

QString asText(const Output &output)
{
    QString text;
    // Fields come first as name: value lines. If a list is named, a count line follows and then
    // each row, indented by two spaces.
    for (const auto &[name, value] : output.fields)
        text += name + QStringLiteral(": ") + plain(value) + u'\n';
    if (!output.listName.isEmpty()) {
        // The count line is written even for an empty list, as "Belgeler: 0 kayıt".
        text += QStringLiteral("%1: %2 kayıt\n").arg(output.listName).arg(output.rows.size());
        for (const Fields &row : output.rows) {
            QStringList parts;
            // A one-field row prints only its value, while wider rows print name=value pairs
            // separated by two spaces, as Kodu=K  Aciklama=A.
            for (const auto &[name, value] : row)
                parts << (row.size() == 1 ? plain(value) : name + u'=' + plain(value));
            text += QStringLiteral("  ") + parts.join(QStringLiteral("  ")) + u'\n';
        }
    }
    return text;
}

QByteArray asJson(const Output &output)
{
    QJsonObject object = objectOf(output.fields);
    // ok is inserted after the fields, so it is true whatever the fields hold.
    object.insert(QStringLiteral("ok"), true);
    if (!output.listName.isEmpty()) {
        QJsonArray rows;
        for (const Fields &row : output.rows)
            rows.append(row.size() == 1 ? row.first().second
                                        : QJsonValue(objectOf(row))); // a list of texts stays one
        object.insert(output.listName, rows);
    }
    // The warning is added under uyari only when it is not empty; asText prints no warning at all.
    if (!output.warning.isEmpty())
        object.insert(QStringLiteral("uyari"), output.warning);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace korvacli
