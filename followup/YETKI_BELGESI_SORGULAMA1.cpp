/*
 * Looks up the authorisation certificate for the typed plate and writes the answer to the memo and
 * the output log. The button runs Button1Click, and FormShow clears the memo and the plate.
 */
#include "YETKI_BELGESI_SORGULAMA1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "QueryColumn.h"
#include "SorguSatirlari.h"
#include "uKorva_WS.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TYETKI_BELGESI_SORGULAMA *YETKI_BELGESI_SORGULAMA = nullptr;

TYETKI_BELGESI_SORGULAMA::TYETKI_BELGESI_SORGULAMA(QWidget *parent)
    : KorvaWindow(parent, "YETKI_BELGESI_SORGULAMA", QStringLiteral("Yetki Belgesi Sorgula"))
{
    clearsOnDestruction(YETKI_BELGESI_SORGULAMA);

    edtPLAKA = FormKit::edit(this, "edtPLAKA");
    // With a memo, layOut does not widen the edit for the title, so this is the edit's whole width
    // floor.
    edtPLAKA->setMinimumWidth(160);
    Button2 = FormKit::button(this, "Button2", QStringLiteral("&Sorgula"));
    Memo1 = FormKit::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setMinimumSize(420, 300);
    QueryColumn::layOut(this, QStringLiteral("Plaka Giriniz"), edtPLAKA, Button2, Memo1);

    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TYETKI_BELGESI_SORGULAMA::FormShow()
{
    Memo1->clear();
    edtPLAKA->clear();
}

void TYETKI_BELGESI_SORGULAMA::Button1Click()
{
    Log(SorguSatirlari::calling(QStringLiteral("YetkiBelgesiKontrol")));
    uKorva::WS::TYetkiBelgesi belge;
    // Both branches end in the separator, so each press closes its block alike. The same list then
    // feeds the memo and the log, keeping their text identical.
    const QStringList lines =
        uKorva::WS::YetkiBelgesiKontrol(edtPLAKA->text(), belge)
            ? SorguSatirlari::yetkiBelgesi(belge)
            : QStringList{SorguSatirlari::hata(uKorva::WS::LastError), SorguSatirlari::Ayirac};
    for (const QString &line : lines)
        Memo1->appendPlainText(line);
    for (const QString &line : lines)
        Log(line);
}

void TYETKI_BELGESI_SORGULAMA::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
