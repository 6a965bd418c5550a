/*
 * Asks the service until when the inspection of the vehicle with the typed plate is valid.
 * Button1Click writes the calling line, calls AracMuayeneSorgula and then writes to the log and
 * shows either the validity date line or the service's error line.
 */
#include "ARAC_MUAYENE_SORGULA_PENCERE1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "QueryColumn.h"
#include "SorguSatirlari.h"
#include "uKorva_WS.h"

#include <QLineEdit>
#include <QPushButton>

TARAC_MUAYENE_SORGULA_PENCERE *ARAC_MUAYENE_SORGULA_PENCERE = nullptr;

TARAC_MUAYENE_SORGULA_PENCERE::TARAC_MUAYENE_SORGULA_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "ARAC_MUAYENE_SORGULA_PENCERE", QStringLiteral("Araç Muayene Sorgula"))
{
    clearsOnDestruction(ARAC_MUAYENE_SORGULA_PENCERE);

    edtPlaka1 = FormKit::edit(this, "edtPlaka1");
    edtPlaka1->setMinimumWidth(240);
    Button1 = FormKit::button(this, "Button1", QStringLiteral("&Sorgula"));
    QueryColumn::layOut(this, QStringLiteral("Araç Muayene Sorgula"), edtPlaka1, Button1);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TARAC_MUAYENE_SORGULA_PENCERE::FormShow()
{
    edtPlaka1->clear();
}

void TARAC_MUAYENE_SORGULA_PENCERE::Button1Click()
{
    Log(SorguSatirlari::calling(QStringLiteral("AracMuayeneSorgula")));
    QDate gecerlilik;
    // gecerlilik is read only when the call reports success.
    if (uKorva::WS::AracMuayeneSorgula(edtPlaka1->text(), gecerlilik)) {
        const QString sonuc = SorguSatirlari::muayeneTarihi(gecerlilik);
        Log(sonuc);
        Log(SorguSatirlari::Ayirac);
        ShowMessage(sonuc);
    } else {
        const QString sonuc = SorguSatirlari::hata(uKorva::WS::LastError);
        Log(sonuc);
        ShowMessage(sonuc);
        // On failure the separator is written after the message box closes; on success it is
        // written before the box opens.
        Log(SorguSatirlari::Ayirac);
    }
}

void TARAC_MUAYENE_SORGULA_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
