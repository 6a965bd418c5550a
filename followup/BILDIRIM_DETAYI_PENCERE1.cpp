#include "BILDIRIM_DETAYI_PENCERE1.h"

#include "DetayMetni.h"
#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "QueryColumn.h"
#include "SorguSatirlari.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TBILDIRIM_DETAYI_PENCERE *BILDIRIM_DETAYI_PENCERE = nullptr;

TBILDIRIM_DETAYI_PENCERE::TBILDIRIM_DETAYI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "BILDIRIM_DETAYI_PENCERE", QStringLiteral("Bildirim Detayı"))
{
    clearsOnDestruction(BILDIRIM_DETAYI_PENCERE);

    edtBildirimNo = FormKit::edit(this, "edtBildirimNo");
    edtBildirimNo->setMinimumWidth(200); // room for the longest 64-bit number
    Button2 = FormKit::button(this, "Button2", QStringLiteral("Sorgula"));
    Memo1 = FormKit::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setMinimumSize(560, 520);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QueryColumn::layOut(this, QStringLiteral("Bildirim No"), edtBildirimNo, Button2, Memo1);

    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
}

void TBILDIRIM_DETAYI_PENCERE::Button2Click()
{
    Log(SorguSatirlari::calling(QStringLiteral("YukBildirimiDetayi")));
    const auto bildirimId = SorguSatirlari::bildirimId(edtBildirimNo->text());
    if (!bildirimId) {
        ShowMessage(QStringLiteral("Bildirim Id hatalı"));
        return;
    }
    for (const QString &line : DetayMetni::sorgula(*bildirimId))
        Memo1->appendPlainText(line);
}

void TBILDIRIM_DETAYI_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
