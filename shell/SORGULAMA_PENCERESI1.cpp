#include "SORGULAMA_PENCERESI1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSORGULAMA_PENCERESI *SORGULAMA_PENCERESI = nullptr;

TSORGULAMA_PENCERESI::TSORGULAMA_PENCERESI(QWidget *parent)
    : KorvaWindow(parent, "SORGULAMA_PENCERESI", QStringLiteral("Sorgu"))
{
    clearsOnDestruction(SORGULAMA_PENCERESI);

    MemoDOKUM = FormKit::named(new QPlainTextEdit(this), "MemoDOKUM");
    MemoDOKUM->setReadOnly(true);
    MemoDOKUM->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoDOKUM->setFixedSize(760, 420);
    QFont mono = MemoDOKUM->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    MemoDOKUM->setFont(mono);

    Button1 = FormKit::button(this, "Button1", QStringLiteral("&Kapat"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MemoDOKUM);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    OutputLog::setMemo(MemoDOKUM);
}

TSORGULAMA_PENCERESI::~TSORGULAMA_PENCERESI()
{
    if (OutputLog::memo() == MemoDOKUM)
        OutputLog::setMemo(nullptr);
}

void TSORGULAMA_PENCERESI::Button1Click()
{
    close();
}
