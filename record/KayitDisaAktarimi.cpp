/*
 * Writes every row of a search to a CSV or XLSX file. Both writers check the Imlec before
 * starting, pull rows with sonraki() until it returns false, then check gecerli() again, because a
 * read that fails midway also ends the loop. Only a QSaveFile commit ever touches the target path.
 * CSV rows stream straight into the save file. The workbook is built on disk in a temporary folder
 * and then copied into the save file. bicimler() pairs each writer with its caption, filter and
 * extension.
 */
#include "KayitDisaAktarimi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace KayitDisaAktarimi {

namespace {

using KayitArama::Sutun;
using KayitArama::Tur;

// A field is returned as it stands unless it holds the separator, a quote or a line break; then it
// is wrapped in quotes with each inner quote doubled, so a"b;c becomes "a""b;c".
QString csvAlani(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The first branch writes a non-null quantity in Turkish form with 15 significant digits and no
// group separator, so 1234.5 becomes 1234,5; every other value takes the grid's text.
QString csvDegeri(const QVariant &deger, Tur tur)
{
    if (tur == Tur::Sayi && !deger.isNull()) {
        QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        turkish.setNumberOptions(QLocale::OmitGroupSeparator);
        return turkish.toString(deger.toDouble(), 'g', 15);
    }
    const QString text = KayitArama::metin(deger, tur);
    // A spreadsheet program reads a cell beginning with one of these as a formula and runs it; a
    // leading apostrophe keeps it text. Numbers and moments are written as they are.
    const bool metinHucresi =
        tur == Tur::Metin || (tur == Tur::Zaman && deger.typeId() != QMetaType::QDateTime);
    if (metinHucresi && !text.isEmpty() && QStringView(u"=+-@").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

// Each row is joined with ';', ended with CRLF and converted to UTF-8 on its own.
void csvSatiri(QSaveFile &file, const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << csvAlani(field);
    file.write((quoted.join(QLatin1Char(';')) + QLatin1String("\r\n")).toUtf8());
}

// The last rows a sheet holds, its title row included.
constexpr int SayfaSatirSiniri = 1048576;

} // namespace

Sonuc csv(KayitArama::Imlec &imlec, const QString &path)
{
    Sonuc sonuc;
    if (!imlec.gecerli()) {
        sonuc.hata = imlec.hata();
        return sonuc;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        sonuc.hata = file.errorString();
        return sonuc;
    }
    file.write("\xEF\xBB\xBF");
    const QList<Sutun> &columns = KayitArama::sutunlar();
    QStringList titles;
    for (const Sutun &sutun : columns)
        titles << QString::fromUtf8(sutun.baslik);
    csvSatiri(file, titles);
    KayitArama::Satir satir;
    // sonraki() returns false both at the end and on a read failure; the check after the loop
    // tells the two apart.
    while (imlec.sonraki(satir)) {
        QStringList fields;
        for (int i = 0; i < columns.size(); ++i)
            fields << csvDegeri(satir.degerler.value(i), columns[i].tur);
        csvSatiri(file, fields);
        ++sonuc.satir;
    }
    // Cancelling drops the rows already written, so the path keeps whatever it held before.
    if (!imlec.gecerli()) {
        file.cancelWriting();
        sonuc.hata = imlec.hata();
        return sonuc;
    }
    if (!file.commit()) {
        sonuc.hata = file.errorString();
        return sonuc;
    }
    sonuc.tamam = true;
    return sonuc;
}

Sonuc xlsx(KayitArama::Imlec &imlec, const QString &path)
{
    Sonuc sonuc;
    if (!imlec.gecerli()) {
        sonuc.hata = imlec.hata();
        return sonuc;
    }
    // The library writes to a file name of its own; the workbook is made in a folder of ours and
    // then copied into place whole, so a failure never leaves half a file at the path.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        sonuc.hata = folder.errorString();
        return sonuc;
    }
    // The library's own scratch files go into the same folder, so they vanish with it; tmpdir must
    // outlive the workbook, which it does in this scope.
    const QByteArray workPath = QFile::encodeName(folder.filePath(QStringLiteral("kayitlar.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(workPath.constData(), &options);
    if (!workbook) {
        sonuc.hata = QStringLiteral("Excel dosyası oluşturulamadı.");
        return sonuc;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Bildirim Kayıtları");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *moment = workbook_add_format(workbook);
    format_set_num_format(moment, "dd.mm.yyyy hh:mm:ss");

    const QList<Sutun> &columns = KayitArama::sutunlar();
    for (int i = 0; i < columns.size(); ++i) {
        // Row 0 holds the bold titles; moment columns are 19 wide so a full timestamp fits, the
        // others 16.
        worksheet_write_string(sheet, 0, lxw_col_t(i), columns[i].baslik, bold);
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), columns[i].tur == Tur::Zaman ? 19 : 16,
                             nullptr);
    }
    lxw_error error = LXW_NO_ERROR;
    KayitArama::Satir satir;
    lxw_row_t row = 1;
    while (error == LXW_NO_ERROR && imlec.sonraki(satir)) {
        // Row indices run from 0 to 1048575, so data rows 1 to 1048575 fit; the row that would be
        // the 1048577th ends the export with an error.
        if (row >= SayfaSatirSiniri) {
            sonuc.hata = QStringLiteral("Excel sayfası en çok %1 satır alır; aramayı daraltın.")
                             .arg(SayfaSatirSiniri - 1);
            break;
        }
        for (int i = 0; i < columns.size() && error == LXW_NO_ERROR; ++i) {
            const QVariant &deger = satir.degerler.at(i);
            if (deger.isNull())
                continue;
            const auto column = lxw_col_t(i);
            switch (columns[i].tur) {
            case Tur::Zaman:
                if (deger.typeId() == QMetaType::QDateTime) {
                    const QDateTime at = deger.toDateTime();
                    // Milliseconds become fractional seconds: 12:30:45.250 is written with seconds
                    // 45.25.
                    lxw_datetime cell{at.date().year(),   at.date().month(),
                                      at.date().day(),    at.time().hour(),
                                      at.time().minute(), at.time().second() + at.time().msec() / 1000.0};
                    error = worksheet_write_datetime(sheet, row, column, &cell, moment);
                } else {
                    error = worksheet_write_string(sheet, row, column, deger.toString().toUtf8().constData(),
                                                   nullptr);
                }
                break;
            case Tur::Tamsayi:
            case Tur::Sayi:
                // Whole numbers are written as doubles, the only number cell the library writes.
                error = worksheet_write_number(sheet, row, column, deger.toDouble(), nullptr);
                break;
            case Tur::Metin:
                error = worksheet_write_string(sheet, row, column, deger.toString().toUtf8().constData(),
                                               nullptr);
                break;
            }
        }
        ++row;
        ++sonuc.satir;
    }
    // The workbook is closed even after an error, to release it. Only the first error is kept: a
    // cell write, then the close, then the cursor.
    const lxw_error closed = workbook_close(workbook);
    if (sonuc.hata.isEmpty() && error != LXW_NO_ERROR)
        sonuc.hata = QString::fromUtf8(lxw_strerror(error));
    if (sonuc.hata.isEmpty() && closed != LXW_NO_ERROR)
        sonuc.hata = QString::fromUtf8(lxw_strerror(closed));
    if (sonuc.hata.isEmpty() && !imlec.gecerli())
        sonuc.hata = imlec.hata();
    if (!sonuc.hata.isEmpty())
        return sonuc;

    QFile made(folder.filePath(QStringLiteral("kayitlar.xlsx")));
    QSaveFile file(path);
    if (!made.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)) {
        sonuc.hata = made.isOpen() ? file.errorString() : made.errorString();
        return sonuc;
    }
    while (!made.atEnd()) {
        // The file is copied in chunks of 1 << 20 bytes (1 MiB); an empty chunk before the end
        // counts as a read failure.
        const QByteArray chunk = made.read(1 << 20);
        if (chunk.isEmpty() || file.write(chunk) != chunk.size()) {
            file.cancelWriting();
            sonuc.hata = made.error() != QFile::NoError ? made.errorString() : file.errorString();
            return sonuc;
        }
    }
    if (!file.commit()) {
        sonuc.hata = file.errorString();
        return sonuc;
    }
    sonuc.tamam = true;
    return sonuc;
}

const QList<Bicim> &bicimler()
{
    // The list is built once, on first call.
    static const QList<Bicim> formats = {
        {"CSV", "CSV (*.csv)", "csv", &csv},
        {"Excel (XLSX)", "Excel (*.xlsx)", "xlsx", &xlsx},
    };
    return formats;
}

} // namespace KayitDisaAktarimi
