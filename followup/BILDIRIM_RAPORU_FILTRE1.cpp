#include "BILDIRIM_RAPORU_FILTRE1.h"

#include "BILDIRIM_LISTESI_PENCERE1.h"
#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "ScreenFormat.h"
#include "SorguSatirlari.h"
#include "uKorva_WS.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TBILDIRIM_RAPORU_FILTRE *BILDIRIM_RAPORU_FILTRE = nullptr;

TBILDIRIM_RAPORU_FILTRE::TBILDIRIM_RAPORU_FILTRE(QWidget *parent)
    : KorvaWindow(parent, "BILDIRIM_RAPORU_FILTRE", QStringLiteral("Bildirim Raporu"))
{
    clearsOnDestruction(BILDIRIM_RAPORU_FILTRE);

    using namespace FormKit;
    dtpTarih2 = datePicker(this, "dtpTarih2");
    EditPLAKA = edit(this, "EditPLAKA");
    EditPLAKA->setMinimumWidth(200);
    Button1 = button(this, "Button1", QStringLiteral("&Sorgula"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tarih:"), dtpTarih2);
    form->addRow(QStringLiteral("Araç Plakası"), EditPLAKA);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button1, 0, Qt::AlignRight);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TBILDIRIM_RAPORU_FILTRE::FormShow()
{
    EditPLAKA->clear();
    dtpTarih2->setDate(QDate::currentDate());
    // The operator types the plate first: keys typed as the window opens must not change the
    // date (digits would set its day) nor be lost in it.
    EditPLAKA->setFocus(Qt::OtherFocusReason);
}

void TBILDIRIM_RAPORU_FILTRE::Button1Click()
{
    const QString plaka = EditPLAKA->text();
    const QDate tarih = dtpTarih2->date();
    Log(SorguSatirlari::calling(QStringLiteral("YukBildirimiListesi")) + QStringLiteral(" Plaka: ") + plaka +
        QStringLiteral(", Tarih: ") + ScreenFormat::shortDate(tarih));

    QList<uKorva::WS::TYukBildirimi> liste;
    if (!uKorva::WS::YukBirimListesi(plaka, tarih, liste)) {
        Log(SorguSatirlari::hata(uKorva::WS::LastError));
        Log(SorguSatirlari::Ayirac);
        return;
    }
    for (const QString &line : SorguSatirlari::bildirimListesi(liste))
        Log(line);

    // Window-modal over this window: the list blocks the query, while the detail window that
    // its "Detayı" opens stays usable beside it.
    auto listeler = std::make_unique<TBILDIRIM_LISTESI_PENCERE>(this);
    listeler->setWindowModality(Qt::WindowModal);
    listeler->Doldur(liste);
    listeler->exec();
}

void TBILDIRIM_RAPORU_FILTRE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
