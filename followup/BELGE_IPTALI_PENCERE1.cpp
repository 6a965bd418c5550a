/*
 * Cancels a load notification by its number. Button1Click parses the typed number, asks for
 * confirmation naming it, then calls YukBildirimiIptalEt with the number and the cancellation type
 * code, and shows and logs the result or the error line. The "+" button fetches the cancellation
 * types from the service and lets the user pick one in TIPTAL_TURLERI_PENCERE, opened in mode
 * BELGE_IPTAL_TURU.
 */
#include "BELGE_IPTALI_PENCERE1.h"

#include "FormKit.h"
#include "IPTAL_TURLERI_PENCERE1.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "ServiceListFetch.h"
#include "SorguSatirlari.h"
#include "uKorva_WS.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBELGE_IPTALI_PENCERE *BELGE_IPTALI_PENCERE = nullptr;

TBELGE_IPTALI_PENCERE::TBELGE_IPTALI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "BELGE_IPTALI_PENCERE", QStringLiteral("Belge İptali"))
{
    clearsOnDestruction(BELGE_IPTALI_PENCERE);

    using namespace FormKit;
    edtBildirimNo = digitsEdit(this, "edtBildirimNo");
    edtBildirimNo->setMinimumWidth(220);
    edtIptalTurKodu = edit(this, "edtIptalTurKodu");
    // The type code starts as "1" and FormShow does not clear it, so it keeps the last typed or
    // picked value between showings.
    edtIptalTurKodu->setText(QStringLiteral("1"));
    BitBtn5 = plusButton(edtIptalTurKodu, "BitBtn5");
    // This window's "+" is the large one, as wide as it is high.
    QFont large = BitBtn5->font();
    large.setPointSize(14);
    BitBtn5->setFont(large);
    BitBtn5->setFixedWidth(BitBtn5->sizeHint().height());
    Button1 = button(this, "Button1", QStringLiteral("&Yük Bildirimi İptal Et"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Bildirim Id:"), edtBildirimNo);
    form->addRow(QStringLiteral("İptal Tür Kodu:"), withButton(edtIptalTurKodu, BitBtn5));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button1, 0, Qt::AlignRight);

    connect(BitBtn5, &QPushButton::clicked, this, guarded([this] { BitBtn5Click(); }));
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TBELGE_IPTALI_PENCERE::BitBtn5Click()
{
    using uKorva::WS::TYukBirimi;
    // This window writes no separator after the list of cancellation types.
    const ServiceListFetch<TYukBirimi> fetch{
        .operation = QStringLiteral("IptalTurleri"),
        .argument = QString(),
        .call = uKorva::WS::IptalTurleri,
        .listLines = SorguSatirlari::iptalTurleri,
        .row = codeRow,
        .mode = QStringLiteral("BELGE_IPTAL_TURU"),
    };
    // The generic fetch writes the calling and list lines, calls IptalTurleri and opens the picker
    // with one code row per entry.
    fetchAndPick<TIPTAL_TURLERI_PENCERE>(this, fetch);
}

void TBELGE_IPTALI_PENCERE::FormShow()
{
    edtBildirimNo->clear();
    edtBildirimNo->setFocus(Qt::OtherFocusReason);
}

void TBELGE_IPTALI_PENCERE::Button1Click()
{
    const auto bildirimId = SorguSatirlari::bildirimId(edtBildirimNo->text());
    // An unparsable number still writes the calling line, though no call is made.
    if (!bildirimId) {
        Log(SorguSatirlari::calling(QStringLiteral("YukBildirimiIptalEt")));
        ShowMessage(QStringLiteral("Bildirim Id hatalı"));
        return;
    }
    // A cancellation cannot be taken back: the number it goes to is named before it is sent.
    if (!MessageBoxes::current().askYesNo(
            QStringLiteral("%1 numaralı bildirim iptal edilecek. Emin misiniz?").arg(*bildirimId),
            ProgramTitle, MessageBoxes::Icon::Question))
        return;
    Log(SorguSatirlari::calling(QStringLiteral("YukBildirimiIptalEt")));
    const QString iptalTurKodu = edtIptalTurKodu->text();
    // Success text carries the parsed number, not the text as typed.
    const QString sonuc = uKorva::WS::YukBildirimiIptalEt(*bildirimId, iptalTurKodu)
                              ? QStringLiteral("Yük Bildirimi İptal edildi: ") + QString::number(*bildirimId)
                              : SorguSatirlari::hata(uKorva::WS::LastError);
    ShowMessage(sonuc);
    Log(sonuc);
    Log(SorguSatirlari::Ayirac);
}

void TBELGE_IPTALI_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
