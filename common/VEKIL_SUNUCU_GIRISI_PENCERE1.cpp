/*
 * Builds the modal window that asks for an office proxy's user name and password, and ask() shows
 * it and hands the two texts back as a ProxyLogin. The constructor lays out the proxy's message,
 * the two edits and the buttons. Tamam accepts the window and İptal rejects it, and ask() reads
 * the result from exec().
 */
#include "VEKIL_SUNUCU_GIRISI_PENCERE1.h"

#include "FormKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormKit;

TVEKIL_SUNUCU_GIRISI_PENCERE::TVEKIL_SUNUCU_GIRISI_PENCERE(const QString &proxy, QWidget *parent)
    : KorvaWindow(parent, "VEKIL_SUNUCU_GIRISI_PENCERE", QStringLiteral("Vekil Sunucu Girişi"))
{
    LabelVEKIL_SUNUCU = label(this, "LabelVEKIL_SUNUCU",
                              QStringLiteral("%1 vekil sunucusu kullanıcı adı ve şifre istiyor.").arg(proxy));
    EditKULLANICI_ADI = edit(this, "EditKULLANICI_ADI");
    EditSIFRE = edit(this, "EditSIFRE");
    EditSIFRE->setEchoMode(QLineEdit::Password);
    ButtonTAMAM = named(new QPushButton(QStringLiteral("&Tamam"), this), "ButtonTAMAM");
    // The default button, so Enter pressed in either edit accepts the window.
    ButtonTAMAM->setDefault(true);
    ButtonIPTAL = named(new QPushButton(QStringLiteral("İ&ptal"), this), "ButtonIPTAL");

    auto *grid = new QGridLayout;
    addRow(grid, 0, label(this, "Label1", QStringLiteral("Kullanıcı Adı")), EditKULLANICI_ADI);
    addRow(grid, 1, label(this, "Label2", QStringLiteral("Şifre")), EditSIFRE);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonTAMAM);
    buttons->addWidget(ButtonIPTAL);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelVEKIL_SUNUCU);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(ButtonTAMAM, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonIPTAL, &QPushButton::clicked, this, &QDialog::reject);
    // Typing starts in the user name edit.
    EditKULLANICI_ADI->setFocus();
}

std::optional<korvaesya::soap::ProxyLogin> TVEKIL_SUNUCU_GIRISI_PENCERE::ask(const QString &proxy)
{
    // Parented to the active window so it opens over the window in use. It lives on the stack and
    // is destroyed when ask() returns.
    TVEKIL_SUNUCU_GIRISI_PENCERE window(proxy, QApplication::activeWindow());
    // exec() blocks in its own event loop until the window ends; anything but an accept, including
    // a close, gives nullopt.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    // The texts are read after exec() returns but before the window is destroyed. Empty fields
    // still give a login.
    return korvaesya::soap::ProxyLogin{window.EditKULLANICI_ADI->text(), window.EditSIFRE->text()};
}
