/*
 * Checks a trip and sends it to the service as one record, then reports each load's result and
 * prunes the list. send runs checkTrip, which sums the kilograms and tests capacity, plate,
 * driver, list size and loading age, reordering the list on the way. It then builds the record
 * from the list in its new order, asks about a likely duplicate from the local record store,
 * bookmarks every row and calls operation. removeAcceptedLoads maps the results' one-based
 * positions back through those bookmarks, so it must get the Outcome of the same send.
 */
#include "YukGonderimi.h"

#include "Database.h"
#include "Errors.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "MukerrerGonderim.h"
#include "ScreenFormat.h"
#include "YukListesi.h"

#include <QHash>
#include <QLocale>
#include <QSqlDatabase>

#include <algorithm>

namespace YukGonderimi {

namespace {

const QString NoCapacity = QStringLiteral(
    "Lütfen araç kapasitesini giriniz. Aracı listeden seçebilir ya da kapasiteyi elle yazabilirsiniz.");
const QString CapacityNotANumber =
    QStringLiteral("Araç kapasitesi geçerli bir sayı değil: \"%1\". Lütfen kapasiteyi kontrol ediniz.");
const QString NoKilogramFigure =
    QStringLiteral("%1. satırdaki yükün net kilosu hesaplanamıyor (Birimi: \"%2\", Miktarı: \"%3\"). "
                   "Lütfen yük birimini ve miktarını kontrol ediniz.");
const QString OverCapacity = QStringLiteral("ARAÇ TONAJ KAPASİTESİNİ AŞAMAZSINIZ...");
const QString NoPlate = QStringLiteral("Lütfen bir plaka seçiniz");
const QString NoDriver = QStringLiteral("Lütfen bir şöför seçiniz.");
const QString NoLoads = QStringLiteral("Listede gönderilecek yük yoktur. Lütfen en az bir yük ekleyiniz.");
const QString TooOld =
    QStringLiteral("LİSTEDE 6 SAAT ÖNCESİNE AİT YÜKLEME BİLDİRİMİ VAR LÜTFEN KONTROL EDİNİZ.");

// Reads a cell by column name, as its display value.
QString rowText(const YukListesi &list, int row, const char *column)
{
    return list.data(list.index(row, YukListesi::columnIndex(QLatin1String(column)))).toString();
}

// An accepted load is announced with its reference number; a refused one with its position in
// the request and the service's reason, so the operator knows which load to correct.
QString loadResultMessage(const uKorva::WS::TYukSonuc &yuk)
{
    if (isAccepted(yuk))
        return QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:") +
               QString::number(yuk.KorvaBildirimReferansNo);
    return QStringLiteral("YÜK BİLDİRİLEMEDİ - Sıra: ") + QString::number(yuk.Sira) + QStringLiteral(" - ") +
           yuk.SonucMesaji;
}

} // namespace

// Whole seconds between loading and now, in either direction. Loading yesterday at 22:00:00 with
// now at 03:30:00 gives 86400 + (-66600) = 19800 seconds. No date gives nothing, which checkTrip
// treats as too old.
std::optional<qint64> loadingAgeSeconds(const QDate &date, const QTime &time, const QDateTime &now)
{
    if (!date.isValid())
        return std::nullopt;
    // Calendar arithmetic on the wall-clock values, so a change of daylight saving time in
    // between does not move the six-hour limit.
    const QTime loadingTime = time.isValid() ? QTime(time.hour(), time.minute(), time.second()) : QTime(0, 0);
    const QTime nowTime(now.time().hour(), now.time().minute(), now.time().second());
    const qint64 seconds = date.daysTo(now.date()) * 86400 + loadingTime.secsTo(nowTime);
    return seconds < 0 ? -seconds : seconds;
}

// On a missing figure the total is abandoned, so a partial sum never reaches the capacity test.
std::optional<Amount> kilogramTotal(YukListesi &list, const std::function<void(const QString &)> &writeTotal)
{
    // The cursor is restored only when every row has a figure; on a failure it is left on that
    // row, which checkTrip reads for its message.
    const YukListesi::Bookmark remembered = list.bookmark();
    list.disableControls();
    Amount total;
    std::optional<int> missing;
    for (list.first(); !list.eof(); list.next()) {
        const auto kilo = list.kilo(list.currentRow());
        if (!kilo) {
            missing = list.currentRow();
            break;
        }
        // The callback gets the total after each row, so the last call shows the full sum.
        total = total + *kilo;
        if (writeTotal)
            writeTotal(ScreenFormat::amount(total));
    }
    if (!missing)
        list.gotoBookmark(remembered);
    list.enableControls();
    if (missing)
        return std::nullopt;
    return total;
}

QString checkTrip(const TripHeader &header, YukListesi &list, const QDateTime &now,
                  const std::function<void(const QString &)> &writeTotal)
{
    const auto total = kilogramTotal(list, writeTotal);
    if (!total) {
        const int row = list.currentRow();
        // Rows are shown one-based: the fourth row reads as 4.
        return NoKilogramFigure.arg(row + 1).arg(rowText(list, row, "YukBirimi"),
                                                 rowText(list, row, "YukMiktari"));
    }

    // A capacity of spaces alone counts as missing.
    if (header.Kapasite.trimmed().isEmpty())
        return NoCapacity;
    // Read with the default locale's separators.
    const auto capacity = Amount::fromLocale(header.Kapasite, QLocale());
    if (!capacity)
        return CapacityNotANumber.arg(header.Kapasite);
    // The capacity figure and the kilogram total are compared as they stand, without any
    // conversion between tonnes and kilograms.
    if (*capacity < *total)
        return OverCapacity;

    if (header.Plaka1.isEmpty())
        return NoPlate;
    if (header.Sofor1.isEmpty())
        return NoDriver;
    if (list.isEmpty())
        return NoLoads;

    // The list is ordered by loading date then time and left that way, and the row at its end is
    // tested for age.
    list.setOrder({{QStringLiteral("YuklemeTarihi"), true}, {QStringLiteral("YuklemeSaati"), true}});
    list.last();
    const uKorva::WS::TYuk &earliest = list.row(list.currentRow());
    const auto age = loadingAgeSeconds(earliest.YuklemeTarihi, earliest.YuklemeSaati, now);
    // An age equal to the limit passes; one second more is refused.
    if (!age || *age > MaxLoadingAgeSeconds)
        return TooOld;
    // An empty text means the trip passed.
    return QString();
}

uKorva::WS::TYukBilgisi buildRecord(const TripHeader &header, const YukListesi &list)
{
    uKorva::WS::TYukBilgisi record;
    record.Plaka1 = header.Plaka1;
    record.Plaka2 = header.Plaka2;
    record.Sofor1TCNo = header.Sofor1;
    record.Sofor2TCNo = header.Sofor2;
    record.TasimaTuruKodu = header.TasimaTuruKodu;
    record.FirmaSeferNo = header.FirmaSeferNo;
    // Loads in the list's current order, so a result's Sira refers to this order.
    for (int i = 0; i < list.count(); ++i)
        record.Yukler.append(list.row(i));
    return record;
}

Outcome send(const TripHeader &header, YukListesi &list, const QDateTime &now,
             const std::function<void(const QString &)> &writeTotal, const Operation &operation)
{
    Outcome outcome;
    const QString refusal = checkTrip(header, list, now, writeTotal);
    // Shown to the operator; reachedService stays false.
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return outcome;
    }

    const uKorva::WS::TYukBilgisi record = buildRecord(header, list);
    const QString question = duplicateQuestion(record, now.date());
    // An empty question means no earlier notification or an unreadable record; both go on.
    if (!question.isEmpty() &&
        !MessageBoxes::current().askYesNo(question, ProgramTitle, MessageBoxes::Icon::Warning))
        return outcome;

    OutputLog::writeLog(OutputLog::calling(QStringLiteral("YeniYukKaydiBildir")));
    // Bookmarks in request order, taken before the call: entry i is load i of the record, whatever
    // the list does later.
    for (int i = 0; i < list.count(); ++i)
        outcome.sentRows.append(list.bookmarkOf(i));
    outcome.reachedService = true;
    outcome.succeeded = operation(record, outcome.result);
    if (!outcome.succeeded) {
        outcome.result = uKorva::WS::TYukKaydiSonuc(); // a failed call has no results, whatever it left

        OutputLog::writeLog(QStringLiteral("ERROR: ") + uKorva::WS::LastError);
        ShowMessage(QStringLiteral("BELGE EKLENEMEDİ:") + uKorva::WS::LastError);
    }

    // Logged even after a failure, from the reset result.
    const uKorva::WS::TYukKaydiSonuc &result = outcome.result;
    OutputLog::writeLog(QStringLiteral(" Sonuç Kodu: ") + QString::number(result.SonucKodu));
    OutputLog::writeLog(QStringLiteral(" Sonuç Mesajı: ") + result.SonucMesaji);
    OutputLog::writeLog(QStringLiteral(" Yük Sonuçları:"));
    for (const uKorva::WS::TYukSonuc &yuk : result.YukSonuclari) {
        // Each load result gets its own message before its log lines.
        ShowMessage(loadResultMessage(yuk));
        OutputLog::writeLog(QStringLiteral(" Sıra: ") + QString::number(yuk.Sira));
        OutputLog::writeLog(QStringLiteral(" Sonuç Kodu: ") + QString::number(yuk.SonucKodu));
        OutputLog::writeLog(QStringLiteral(" Sonuç Mesajı: ") + yuk.SonucMesaji);
        OutputLog::writeLog(QStringLiteral(" KORVA Bildirim Ref. No: ") +
                            QString::number(yuk.KorvaBildirimReferansNo));
        OutputLog::writeLog(QString());
    }
    return outcome;
}

QString duplicateQuestion(const uKorva::WS::TYukBilgisi &record, const QDate &today)
{
    QStringList waybills;
    // Every load's waybill number goes to the duplicate lookup, empty ones included.
    for (const uKorva::WS::TYuk &yuk : record.Yukler)
        waybills << yuk.FirmaYukNo;
    // The record only advises: a record that cannot be read is said in the output window and the
    // trip goes as it did before there was one.
    try {
        const auto earlier =
            MukerrerGonderim::oncekiBildirim(QSqlDatabase::database(ConnectionName, false), record.Plaka1,
                                             waybills, record.FirmaSeferNo, today);
        return earlier ? MukerrerGonderim::soru(*earlier) : QString();
    } catch (const DatabaseError &error) {
        OutputLog::writeLog(QStringLiteral("UYARI : Bildirim kayıtları okunamadı: ") + error.message());
        return QString();
    }
}

bool isAccepted(const uKorva::WS::TYukSonuc &result)
{
    // Result code 0 is acceptance; every other code is a refusal.
    return result.SonucKodu == 0;
}

int acceptedCount(const uKorva::WS::TYukKaydiSonuc &result)
{
    return int(std::count_if(result.YukSonuclari.cbegin(), result.YukSonuclari.cend(), isAccepted));
}

int removeAcceptedLoads(YukListesi &list, const Outcome &outcome)
{
    // Position in the request to whether every result naming it accepted that load.
    QHash<int, bool> accepted;
    for (const uKorva::WS::TYukSonuc &yuk : outcome.result.YukSonuclari) {
        const qint64 position = qint64(yuk.Sira) - 1;
        // A result whose Sira is 0 or beyond the sent loads is ignored.
        if (position < 0 || position >= outcome.sentRows.size())
            continue;
        const auto known = accepted.constFind(int(position));
        // A position stays accepted only while every result for it accepts: Sira 2 refused, then
        // Sira 2 accepted, still leaves that load in the list.
        accepted.insert(int(position), isAccepted(yuk) && (known == accepted.cend() || *known));
    }
    int removed = 0;
    for (auto it = accepted.cbegin(); it != accepted.cend(); ++it) {
        if (!it.value())
            continue;
        // Found by bookmark, so earlier deletions do not shift later rows; a load no longer in the
        // list gives -1 and is skipped.
        const int row = list.rowOf(outcome.sentRows.at(it.key()));
        if (row >= 0) {
            list.deleteRow(row);
            ++removed;
        }
    }
    return removed;
}

} // namespace YukGonderimi
