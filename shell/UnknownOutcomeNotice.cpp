/*
 * Finds the pending sends of this computer or user through Uzlastirma::bekleyenler and lists them
 * in a warning with two buttons. When askChoice returns true, it reconciles each send by its id,
 * logs the call and any failure, and shows one message pairing each listed line with its result.
 */
#include "UnknownOutcomeNotice.h"

#include "Log.h"
#include "MessageBoxes.h"
#include "ScreenFormat.h"
#include "Uzlastirma.h"

#include <QStringList>

namespace UnknownOutcomeNotice {

namespace {

QString lineOf(const Uzlastirma::Bekleyen &bekleyen)
{
    // One line per send, for example "34 KRV 101 - <start time> - Sefer No: 1-5"; the trip number
    // part is dropped when it is empty.
    QString line = bekleyen.plaka + QStringLiteral(" - ") + ScreenFormat::dateTime(bekleyen.baslama);
    if (!bekleyen.seferNo.isEmpty())
        line += QStringLiteral(" - Sefer No: ") + bekleyen.seferNo;
    return line;
}

} // namespace

void show(QSqlDatabase db, const QString &bilgisayar, const QString &kullanici)
{
    const QList<Uzlastirma::Bekleyen> pending = Uzlastirma::bekleyenler(db, bilgisayar, kullanici);
    if (pending.isEmpty())
        return;
    QStringList lines;
    for (const Uzlastirma::Bekleyen &bekleyen : pending)
        lines << lineOf(bekleyen);
    const QString question =
        QStringLiteral("Aşağıdaki gönderimlerin sonucu bilinmiyor: istek servise ulaşmış olabilir, yanıtı "
                       "alınamadı.\r\n\r\n") +
        lines.join(QStringLiteral("\r\n")) +
        QStringLiteral("\r\n\r\nYeniden göndermeden önce servise sorulsun mu?");
    // When askChoice returns false the notice ends here and nothing is sent to the service.
    if (!MessageBoxes::current().askChoice(question, Caption, MessageBoxes::Icon::Warning, QueryButton,
                                           LaterButton))
        return;
    QStringList answers;
    // Walks pending by index because lines[i] was built from pending[i] in the same order, so each
    // answer is headed by its own send's line.
    for (int i = 0; i < pending.size(); ++i) {
        OutputLog::writeLog(OutputLog::calling(QStringLiteral("YukBildirimiListesi")) +
                            QStringLiteral(" Plaka: ") + pending[i].plaka);
        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, pending[i].id);
        if (!sonuc.basarili())
            OutputLog::writeLog(OutputLog::hata(sonuc.hata));
        // The separator is written after every send, failed or not, so each reconciliation stands
        // as its own block in the log.
        OutputLog::writeLog(OutputLog::Ayirac);
        answers << lines[i] + QStringLiteral(":\r\n") + Uzlastirma::sonucMetni(sonuc);
    }
    ShowMessage(answers.join(QStringLiteral("\r\n\r\n")));
}

} // namespace UnknownOutcomeNotice
