/*
 * Asks the service which professional competence certificates belong to the typed identity number.
 * It reports each certificate in its own message box and in the output log. The button runs
 * Button1Click, and FormShow empties the edit.
 */
#include "MESLEKI_YETERLILIK_SORGULA_PENCERE1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "QueryColumn.h"
#include "SorguSatirlari.h"
#include "uKorva_WS.h"

#include <QLineEdit>
#include <QPushButton>

TMESLEKI_YETERLILIK_SORGULA_PENCERE *MESLEKI_YETERLILIK_SORGULA_PENCERE = nullptr;

TMESLEKI_YETERLILIK_SORGULA_PENCERE::TMESLEKI_YETERLILIK_SORGULA_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "MESLEKI_YETERLILIK_SORGULA_PENCERE", QStringLiteral("Mesleki Yeterlilik Sorgula"))
{
    clearsOnDestruction(MESLEKI_YETERLILIK_SORGULA_PENCERE);

    edtSofor1TCNo = FormKit::edit(this, "edtSofor1TCNo");
    // This is only a floor: layOut keeps the larger of this and the width the window's title
    // needs.
    edtSofor1TCNo->setMinimumWidth(240);
    Button1 = FormKit::button(this, "Button1", QStringLiteral("&Sorgula"));
    QueryColumn::layOut(this, QStringLiteral("TC No Giriniz"), edtSofor1TCNo, Button1);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TMESLEKI_YETERLILIK_SORGULA_PENCERE::FormShow()
{
    edtSofor1TCNo->clear();
}

void TMESLEKI_YETERLILIK_SORGULA_PENCERE::Button1Click()
{
    // The call is logged before it is made, so the log shows it even when it fails.
    Log(SorguSatirlari::calling(QStringLiteral("MeslekiYeterlilikSorgula")));
    QStringList belgeler;
    if (!uKorva::WS::MeslekiYeterlilikSorgula(edtSofor1TCNo->text(), belgeler)) {
        const QString sonuc = SorguSatirlari::hata(uKorva::WS::LastError);
        ShowMessage(sonuc);
        Log(sonuc);
        Log(SorguSatirlari::Ayirac);
        return;
    }
    Log(QStringLiteral("Belgeler:"));
    // An empty list shows no message box; the log then holds only "Belgeler:" and the separator.
    for (int sira = 0; sira < belgeler.size(); ++sira) {
        const QString belge = SorguSatirlari::belge(sira, belgeler.at(sira));
        ShowMessage(belge);
        Log(belge);
    }
    Log(SorguSatirlari::Ayirac);
}

void TMESLEKI_YETERLILIK_SORGULA_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
