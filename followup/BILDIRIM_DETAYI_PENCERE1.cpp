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
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TBILDIRIM_DETAYI_PENCERE *BILDIRIM_DETAYI_PENCERE = nullptr;

TBILDIRIM_DETAYI_PENCERE::TBILDIRIM_DETAYI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "BILDIRIM_DETAYI_PENCERE", QStringLiteral("Bildirim Detayı"), WindowFrame::Dialog)
{
    clearsOnDestruction(BILDIRIM_DETAYI_PENCERE);
    remembersGeometry(QSize(820, 640));

    edtBildirimNo = FormKit::edit(this, "edtBildirimNo");
    edtBildirimNo->setMinimumWidth(200); // room for the longest 64-bit number
    Button2 = FormKit::button(this, "Button2", QStringLiteral("&Sorgula"));
    Memo1 = FormKit::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setMinimumSize(320, 200);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap); // one line per block: Button2Click scrolls by blocks
    // The memo shows what the service answered; only the query and its callers change it.
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
    const QStringList block = DetayMetni::sorgula(*bildirimId);
    QTextDocument *document = Memo1->document();
    const int firstNew = document->isEmpty() ? 0 : document->blockCount();
    for (const QString &line : block)
        Memo1->appendPlainText(line);
    // Appending scrolls to the end, while the operator reads a detail from its first field on.
    Memo1->setTextCursor(QTextCursor(document->findBlockByNumber(firstNew)));
    Memo1->verticalScrollBar()->setValue(firstNew);
}

void TBILDIRIM_DETAYI_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
