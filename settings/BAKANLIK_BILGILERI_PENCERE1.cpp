#include "BAKANLIK_BILGILERI_PENCERE1.h"

#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KeyPreview.h"
#include "KorvaApplication.h"
#include "KorvaNamespace.h"
#include "SettingsSave.h"
#include "TableDataSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

TBAKANLIK_BILGILERI_PENCERE *BAKANLIK_BILGILERI_PENCERE = nullptr;

namespace {

// The ministry's service host, for both the live and the test address.
const QString ServiceHost = QString::fromLatin1(korva::ServiceHost);

template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

const QString TBAKANLIK_BILGILERI_PENCERE::TestServiceUser = QStringLiteral("999999");
const QString TBAKANLIK_BILGILERI_PENCERE::TestServicePassword = QStringLiteral("482617demodemo");

QString TBAKANLIK_BILGILERI_PENCERE::testServiceAddress()
{
    return ServiceHost + QLatin1String(korva::TestPath) + QStringLiteral("?wsdl");
}

QString TBAKANLIK_BILGILERI_PENCERE::liveServiceAddress()
{
    return ServiceHost + QLatin1String(korva::LivePath) + QStringLiteral("?wsdl");
}

TBAKANLIK_BILGILERI_PENCERE::TBAKANLIK_BILGILERI_PENCERE(QWidget *parent)
    : QDialog(parent), UniQueryAYARLAR(new TableDataSet(QStringLiteral("AYARLAR"), this))
{
    setObjectName(QStringLiteral("BAKANLIK_BILGILERI_PENCERE"));
    setWindowTitle(QStringLiteral("KORVA Bilgileri"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    KeyPreview::install(this);
    UniQueryAYARLAR->setObjectName(QStringLiteral("UniQueryAYARLAR"));

    Label1 = named(new QLabel(QStringLiteral("Firma Ünvanı"), this), "Label1");
    EditFIRMA_UNVANI = named(new QLineEdit(this), "EditFIRMA_UNVANI");
    Label2 = named(new QLabel(QStringLiteral("Firma Vergi No"), this), "Label2");
    EditVERGI_NO = named(new QLineEdit(this), "EditVERGI_NO");
    Label3 = named(new QLabel(QStringLiteral("Bakanlık Link"), this), "Label3");
    EditBAKANLIK_LINK = named(new QLineEdit(this), "EditBAKANLIK_LINK");
    EditBAKANLIK_LINK->setMinimumWidth(420);
    Button1 = named(new QPushButton(QStringLiteral("Test Servisi"), this), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Gerçek Servis"), this), "Button2");
    Label4 = named(new QLabel(QStringLiteral("Kullanıcı Adı"), this), "Label4");
    EditKULLANICI_ADI = named(new QLineEdit(this), "EditKULLANICI_ADI");
    Label5 = named(new QLabel(QStringLiteral("Şifre"), this), "Label5");
    EditSIFRE = named(new QLineEdit(this), "EditSIFRE");
    EditSIFRE->setEchoMode(QLineEdit::Password);
    ButtonOK = named(new QPushButton(QStringLiteral("Kadet"), this), "ButtonOK");
    ButtonOK->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    for (QPushButton *button : {Button1, Button2, ButtonOK})
        button->setAutoDefault(false);

    auto *serviceButtons = new QHBoxLayout;
    serviceButtons->addWidget(Button1);
    serviceButtons->addWidget(Button2);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(EditFIRMA_UNVANI, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(EditVERGI_NO, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(EditBAKANLIK_LINK, 2, 1);
    grid->addLayout(serviceButtons, 3, 1);
    grid->addWidget(Label4, 4, 0);
    grid->addWidget(EditKULLANICI_ADI, 4, 1);
    grid->addWidget(Label5, 5, 0);
    grid->addWidget(EditSIFRE, 5, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ButtonOK);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(ButtonOK, &QPushButton::clicked, this, guarded([this] { ButtonOKClick(); }));
}

TBAKANLIK_BILGILERI_PENCERE::~TBAKANLIK_BILGILERI_PENCERE()
{
    if (BAKANLIK_BILGILERI_PENCERE == this)
        BAKANLIK_BILGILERI_PENCERE = nullptr;
}

void TBAKANLIK_BILGILERI_PENCERE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

// Every way out (the close box, Escape, a save) hides the dialog, so the query closes here.
void TBAKANLIK_BILGILERI_PENCERE::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { FormClose(); });
}

void TBAKANLIK_BILGILERI_PENCERE::FormShow()
{
    for (QLineEdit *edit : {EditFIRMA_UNVANI, EditBAKANLIK_LINK, EditKULLANICI_ADI, EditSIFRE, EditVERGI_NO})
        edit->clear();
    UniQueryAYARLAR->open(KULLANICI_GIRISI_PENCERE->DB);
    EditFIRMA_UNVANI->setText(UniQueryAYARLAR->text(QStringLiteral("FIRMA_UNVANI")));
    EditBAKANLIK_LINK->setText(UniQueryAYARLAR->text(QStringLiteral("LINK")));
    EditKULLANICI_ADI->setText(UniQueryAYARLAR->text(QStringLiteral("KULLANICI_ADI")));
    EditSIFRE->setText(UniQueryAYARLAR->text(QStringLiteral("SIFRE")));
    EditVERGI_NO->setText(UniQueryAYARLAR->text(QStringLiteral("FIRMA_VERGI_NO")));
}

void TBAKANLIK_BILGILERI_PENCERE::FormClose()
{
    UniQueryAYARLAR->close();
}

void TBAKANLIK_BILGILERI_PENCERE::Button1Click()
{
    EditBAKANLIK_LINK->setText(testServiceAddress());
    EditKULLANICI_ADI->setText(TestServiceUser);
    EditSIFRE->setText(TestServicePassword);
}

void TBAKANLIK_BILGILERI_PENCERE::Button2Click()
{
    EditBAKANLIK_LINK->setText(liveServiceAddress());
}

void TBAKANLIK_BILGILERI_PENCERE::ButtonOKClick()
{
    if (!allFilled({{EditBAKANLIK_LINK->text(), QStringLiteral("Lütfen KORVA link giriniz.")},
                    {EditKULLANICI_ADI->text(), QStringLiteral("Lütfen kullanıcı giriniz.")},
                    {EditSIFRE->text(), QStringLiteral("Lütfen şifre giriniz.")},
                    {EditFIRMA_UNVANI->text(), QStringLiteral("Lütfen firma ünvanı giriniz.")},
                    {EditVERGI_NO->text(), QStringLiteral("Lütfen firma vergi no giriniz.")}}))
        return;
    writeSettingsRow(*UniQueryAYARLAR, {{QStringLiteral("FIRMA_UNVANI"), EditFIRMA_UNVANI->text()},
                                        {QStringLiteral("LINK"), EditBAKANLIK_LINK->text()},
                                        {QStringLiteral("KULLANICI_ADI"), EditKULLANICI_ADI->text()},
                                        {QStringLiteral("SIFRE"), EditSIFRE->text()},
                                        {QStringLiteral("FIRMA_VERGI_NO"), EditVERGI_NO->text()}});
    close();
}
