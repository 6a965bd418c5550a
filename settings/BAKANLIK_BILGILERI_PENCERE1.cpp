/*
 * Loads the single AYARLAR row into the service account window each time the window is shown, and
 * writes its five fields back to that row when saved. FormShow opens UniQueryAYARLAR and FormClose
 * closes it, so ButtonOKClick depends on the window having been shown. The two service buttons
 * only fill in edits. Nothing reaches the database until the save button finds all five fields
 * filled.
 */
#include "BAKANLIK_BILGILERI_PENCERE1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "KorvaNamespace.h"
#include "Session.h"
#include "SettingsSave.h"
#include "TableDataSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TBAKANLIK_BILGILERI_PENCERE *BAKANLIK_BILGILERI_PENCERE = nullptr;

namespace {

// The ministry's service host, for both the live and the test address.
const QString ServiceHost = QString::fromLatin1(korva::ServiceHost);

} // namespace

// The test button writes this demonstration account into the user and password edits, together
// with the test address. The live button leaves those edits as they are.
const QString TBAKANLIK_BILGILERI_PENCERE::TestServiceUser = QStringLiteral("999999");
const QString TBAKANLIK_BILGILERI_PENCERE::TestServicePassword = QStringLiteral("482617demodemo");

// Both addresses join the same host to a path of their own and end in the query "?wsdl", so the
// only difference between them is the path.
QString TBAKANLIK_BILGILERI_PENCERE::testServiceAddress()
{
    return ServiceHost + QLatin1String(korva::TestPath) + QStringLiteral("?wsdl");
}

QString TBAKANLIK_BILGILERI_PENCERE::liveServiceAddress()
{
    return ServiceHost + QLatin1String(korva::LivePath) + QStringLiteral("?wsdl");
}

TBAKANLIK_BILGILERI_PENCERE::TBAKANLIK_BILGILERI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "BAKANLIK_BILGILERI_PENCERE", QStringLiteral("KORVA Bilgileri")),
      UniQueryAYARLAR(new TableDataSet(QStringLiteral("AYARLAR"), this))
{
    clearsOnDestruction(BAKANLIK_BILGILERI_PENCERE);
    UniQueryAYARLAR->setObjectName(QStringLiteral("UniQueryAYARLAR"));

    using namespace FormKit;
    Label1 = label(this, "Label1", QStringLiteral("Firma Ünvanı"));
    EditFIRMA_UNVANI = edit(this, "EditFIRMA_UNVANI");
    Label2 = label(this, "Label2", QStringLiteral("Firma Vergi No"));
    EditVERGI_NO = edit(this, "EditVERGI_NO");
    Label3 = label(this, "Label3", QStringLiteral("Bakanlık Link"));
    EditBAKANLIK_LINK = edit(this, "EditBAKANLIK_LINK");
    // The link edit gets a 420-pixel minimum width, wider than the other edits.
    EditBAKANLIK_LINK->setMinimumWidth(420);
    Button1 = button(this, "Button1", QStringLiteral("&Test Servisi"));
    Button2 = button(this, "Button2", QStringLiteral("&Gerçek Servis"));
    Label4 = label(this, "Label4", QStringLiteral("Kullanıcı Adı"));
    EditKULLANICI_ADI = edit(this, "EditKULLANICI_ADI");
    Label5 = label(this, "Label5", QStringLiteral("Şifre"));
    EditSIFRE = edit(this, "EditSIFRE");
    EditSIFRE->setEchoMode(QLineEdit::Password);
    ButtonOK = button(this, "ButtonOK", QStringLiteral("&Kadet"));
    ButtonOK->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    auto *serviceButtons = new QHBoxLayout;
    serviceButtons->addWidget(Button1);
    serviceButtons->addWidget(Button2);

    auto *grid = new QGridLayout;
    addRow(grid, 0, Label1, EditFIRMA_UNVANI);
    addRow(grid, 1, Label2, EditVERGI_NO);
    addRow(grid, 2, Label3, EditBAKANLIK_LINK);
    // The service buttons go only in column 1, under the link edit. This lines them up with the
    // edits and leaves column 0, under the labels, empty.
    grid->addLayout(serviceButtons, 3, 1);
    addRow(grid, 4, Label4, EditKULLANICI_ADI);
    addRow(grid, 5, Label5, EditSIFRE);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ButtonOK);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(ButtonOK, &QPushButton::clicked, this, guarded([this] { ButtonOKClick(); }));
}

void TBAKANLIK_BILGILERI_PENCERE::FormShow()
{
    // The edits are emptied before the query opens. If opening stops with an error, no values from
    // an earlier showing stay on screen.
    for (QLineEdit *edit : {EditFIRMA_UNVANI, EditBAKANLIK_LINK, EditKULLANICI_ADI, EditSIFRE, EditVERGI_NO})
        edit->clear();
    // Each showing rereads the row from the current session's database, so values saved elsewhere
    // since the last showing appear here.
    UniQueryAYARLAR->open(Session::current().database());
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
    // Overwrites the link, user and password with the test service and its demonstration account,
    // discarding whatever was typed. The firm fields are kept.
    EditBAKANLIK_LINK->setText(testServiceAddress());
    EditKULLANICI_ADI->setText(TestServiceUser);
    EditSIFRE->setText(TestServicePassword);
}

void TBAKANLIK_BILGILERI_PENCERE::Button2Click()
{
    // Only the address changes. The account edits keep what they hold, so after the test button
    // the demonstration account stays until it is replaced by hand.
    EditBAKANLIK_LINK->setText(liveServiceAddress());
}

void TBAKANLIK_BILGILERI_PENCERE::ButtonOKClick()
{
    // Nothing is written unless allFilled accepts all five values. Each pair ties a field's text
    // to the message for when that field is empty.
    if (!allFilled({{EditBAKANLIK_LINK->text(), QStringLiteral("Lütfen KORVA link giriniz.")},
                    {EditKULLANICI_ADI->text(), QStringLiteral("Lütfen kullanıcı giriniz.")},
                    {EditSIFRE->text(), QStringLiteral("Lütfen şifre giriniz.")},
                    {EditFIRMA_UNVANI->text(), QStringLiteral("Lütfen firma ünvanı giriniz.")},
                    {EditVERGI_NO->text(), QStringLiteral("Lütfen firma vergi no giriniz.")}}))
        return;
    // The write goes through the query that FormShow opened, so saving needs the window to have
    // been shown. The column names match those FormShow reads.
    writeSettingsRow(*UniQueryAYARLAR, {{QStringLiteral("FIRMA_UNVANI"), EditFIRMA_UNVANI->text()},
                                        {QStringLiteral("LINK"), EditBAKANLIK_LINK->text()},
                                        {QStringLiteral("KULLANICI_ADI"), EditKULLANICI_ADI->text()},
                                        {QStringLiteral("SIFRE"), EditSIFRE->text()},
                                        {QStringLiteral("FIRMA_VERGI_NO"), EditVERGI_NO->text()}});
    // The window closes only after the row is written. A failed check returns above, leaving the
    // window open with the typed values intact.
    close();
}
