#include "BELGE_IPTALI_PENCERE1.h"

#include "DigitsOnly.h"
#include "IPTAL_TURLERI_PENCERE1.h"
#include "KeyPreview.h"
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
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("BELGE_IPTALI_PENCERE"));
    setWindowTitle(QStringLiteral("Belge İptali"));

    edtBildirimNo = new QLineEdit(QStringLiteral("0"), this);
    edtBildirimNo->setObjectName(QStringLiteral("edtBildirimNo"));
    edtBildirimNo->setMinimumWidth(220);
    edtIptalTurKodu = new QLineEdit(QStringLiteral("1"), this);
    edtIptalTurKodu->setObjectName(QStringLiteral("edtIptalTurKodu"));
    BitBtn5 = new QPushButton(QStringLiteral("+"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setAutoDefault(false);
    QFont large = BitBtn5->font();
    large.setPointSize(14);
    large.setBold(true);
    BitBtn5->setFont(large);
    BitBtn5->setFixedWidth(BitBtn5->sizeHint().height());
    Button1 = new QPushButton(QStringLiteral("Yük Bildirimi İptal Et"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);

    auto *code = new QHBoxLayout;
    code->addWidget(edtIptalTurKodu, 1);
    code->addWidget(BitBtn5);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Bildirim Id:"), edtBildirimNo);
    form->addRow(QStringLiteral("İptal Tür Kodu:"), code);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn5, &QPushButton::clicked, this, guarded([this] { BitBtn5Click(); }));
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    DigitsOnly::install(edtBildirimNo);
    KeyPreview::install(this);
}

TBELGE_IPTALI_PENCERE::~TBELGE_IPTALI_PENCERE()
{
    if (BELGE_IPTALI_PENCERE == this)
        BELGE_IPTALI_PENCERE = nullptr;
}

void TBELGE_IPTALI_PENCERE::BitBtn5Click()
{
    using uKorva::WS::TYukBirimi;
    // This window writes no separator after the list of cancellation types.
    const ServiceListFetch<TYukBirimi> fetch{
        .operation = QStringLiteral("IptalTurleri"),
        .call = uKorva::WS::IptalTurleri,
        .listLines = SorguSatirlari::iptalTurleri,
        .row = [](const TYukBirimi &tur) { return QPair<QString, QString>(tur.Kodu, tur.Aciklama); },
        .mode = QStringLiteral("BELGE_IPTAL_TURU"),
    };
    fetchAndPick<TIPTAL_TURLERI_PENCERE>(
        this, ServiceCallWording{&SorguSatirlari::calling, &SorguSatirlari::hata, SorguSatirlari::Ayirac},
        fetch);
}

void TBELGE_IPTALI_PENCERE::Button1Click()
{
    Log(SorguSatirlari::calling(QStringLiteral("YukBildirimiIptalEt")));
    const auto bildirimId = SorguSatirlari::bildirimId(edtBildirimNo->text());
    if (!bildirimId) {
        ShowMessage(QStringLiteral("Bildirim Id hatalı"));
        return;
    }
    const QString iptalTurKodu = edtIptalTurKodu->text();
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
