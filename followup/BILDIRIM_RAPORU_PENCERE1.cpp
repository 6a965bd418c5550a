/*
 * Fetches one vehicle's report PDF for a date and time from the service, saves it in a BELGELER
 * folder and opens it. Button2Click builds the file name from the plate and the locale's short
 * date and checks both pieces with unsafeNameReason before the service is asked. The report is
 * saved through SaveReport and the path is handed to the desktop. reportFolder uses the folder
 * given to setProgramFolder when one is set, else the program's writable BELGELER folder.
 */
#include "BILDIRIM_RAPORU_PENCERE1.h"

#include "DesktopOpener.h"
#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "ProgramFolders.h"
#include "ScreenFormat.h"
#include "uKorva_WS.h"

#include <QByteArray>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

TBILDIRIM_RAPORU_PENCERE *BILDIRIM_RAPORU_PENCERE = nullptr;

namespace {

// One folder for every window of this type: empty until setProgramFolder sets it, and an empty one
// means the default folder.
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

// Characters a file name piece may not contain; unsafeNameReason names the first one found.
const QString ForbiddenCharacters = QStringLiteral("\\/:*?\"<>|");

} // namespace

TBILDIRIM_RAPORU_PENCERE::TBILDIRIM_RAPORU_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "BILDIRIM_RAPORU_PENCERE", QStringLiteral("Bildirim Raporu"))
{
    clearsOnDestruction(BILDIRIM_RAPORU_PENCERE);

    using namespace FormKit;
    edtPLAKA = edit(this, "edtPLAKA");
    dtpTarih2 = datePicker(this, "dtpTarih2");
    dtpTarih2->setDate(QDate::currentDate());
    dtpSaat = timePicker(this, "dtpSaat");
    dtpSaat->setTime(QTime::currentTime());
    Button2 = button(this, "Button2", QStringLiteral("&Sorgula"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Araç Plaka"), edtPLAKA);
    form->addRow(QStringLiteral("Rapor Tarihi"), dtpTarih2);
    form->addRow(QStringLiteral("Rapor Saati"), dtpSaat);
    edtPLAKA->setMinimumWidth(180);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button2, 0, Qt::AlignRight);

    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
}

QString TBILDIRIM_RAPORU_PENCERE::reportFileName(const QString &plate, const QDate &date,
                                                 const QLocale &locale)
{
    // The plate, a dash, the date part and a fixed ending: plate "34ABC" with date part D gives
    // "34ABC-D - Belge.pdf".
    return plate + QLatin1Char('-') + reportDatePart(date, locale) + QStringLiteral(" - Belge.pdf");
}

QString TBILDIRIM_RAPORU_PENCERE::reportDatePart(const QDate &date, const QLocale &locale)
{
    // Many regional settings separate the short date with "/", which would be a folder.
    QString part = ScreenFormat::shortDate(date, locale);
    // Both slashes become dashes, so a date written with either one stays a single name piece.
    part.replace(QLatin1Char('/'), QLatin1Char('-'));
    part.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return part;
}

QString TBILDIRIM_RAPORU_PENCERE::unsafeNameReason(const QString &piece)
{
    // ".." is refused anywhere in the piece, inside it too, as in "A..B".
    if (piece.contains(QStringLiteral("..")))
        return QStringLiteral("\"..\"");
    for (const QChar c : piece) {
        // Characters are checked in order and the first offending one is reported: a control
        // character by kind, a forbidden one by itself.
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("bir denetim karakteri");
        if (ForbiddenCharacters.contains(c))
            return QStringLiteral("\"%1\" karakteri").arg(c);
    }
    return QString();
}

void TBILDIRIM_RAPORU_PENCERE::setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString TBILDIRIM_RAPORU_PENCERE::reportFolder()
{
    // Without an override the program's writable BELGELER folder is used; with one, BELGELER is
    // joined under it.
    if (programFolderOverride().isEmpty())
        return ProgramFolders::writable(QStringLiteral("BELGELER"));
    return QDir(programFolderOverride()).filePath(QStringLiteral("BELGELER"));
}

void TBILDIRIM_RAPORU_PENCERE::Button2Click()
{
    const QString folder = reportFolder();
    // mkpath also creates any missing parent folders.
    QDir().mkpath(folder);

    // The plate is typed freely and the date format comes from the user's settings: neither may
    // lead the file out of the report folder, and a name that cannot be a file is refused before
    // the service is asked for a report that could not be kept.
    const QLocale locale;
    const QString plate = edtPLAKA->text();
    const QString date = reportDatePart(dtpTarih2->date(), locale);
    const struct {
        QString piece;
        QString message;
    } nameParts[] = {
        {plate,
         QStringLiteral("Rapor dosyası kaydedilemedi: araç plakası (\"%1\") dosya adında kullanılamayan %2 "
                        "içeriyor. Lütfen plakayı kontrol ediniz.")},
        {date,
         QStringLiteral("Rapor dosyası kaydedilemedi: bölgesel ayarlardaki kısa tarih biçimi (\"%1\") dosya "
                        "adında kullanılamayan %2 içeriyor. Lütfen tarih biçimini kontrol ediniz.")},
    };
    // Each piece is checked alone, so the message says whether the plate or the date format is at
    // fault: %1 is the piece, %2 the reason.
    for (const auto &part : nameParts) {
        if (const QString reason = unsafeNameReason(part.piece); !reason.isEmpty()) {
            ShowMessage(part.message.arg(part.piece, reason));
            return;
        }
    }

    Log(OutputLog::calling(QStringLiteral("YukBildirimiRaporu")));
    QByteArray pdf;
    // A failed call is logged with the service's last error and nothing is saved or opened.
    if (!uKorva::WS::YukBirimRaporu(plate, dtpTarih2->date(), dtpSaat->time(), pdf)) {
        Log(OutputLog::hata(uKorva::WS::LastError));
        Log(OutputLog::Ayirac);
        return;
    }

    // The same locale as the check above, so the saved name uses the date part that was checked.
    const QString path = QDir(folder).filePath(reportFileName(plate, dtpTarih2->date(), locale));
    Log(QStringLiteral("Rapor dosyası: ") + QDir::toNativeSeparators(path));
    QString reason;
    // SaveReport fills reason on failure; it is shown under the path.
    if (!uKorva::WS::SaveReport(path, pdf, &reason)) {
        ShowMessage(QStringLiteral("Rapor dosyası yazılamadı: ") + QDir::toNativeSeparators(path) +
                    QStringLiteral("\r") + reason);
        return;
    }
    Log(OutputLog::Ayirac);

    // A saved report the desktop has no program for is not lost: the operator learns where it is.
    if (!DesktopOpener::open(QUrl::fromLocalFile(path)))
        ShowMessage(QStringLiteral("Rapor kaydedildi: ") + QDir::toNativeSeparators(path) +
                    QStringLiteral(". Açacak bir program bulunamadı."));
}

void TBILDIRIM_RAPORU_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
