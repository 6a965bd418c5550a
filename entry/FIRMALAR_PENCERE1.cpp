#include "FIRMALAR_PENCERE1.h"

#include "Navigator.h"
#include "URUN_EKLE_PENCERE1.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TFIRMALAR_PENCERE *FIRMALAR_PENCERE = nullptr;

namespace {
const QList<GridColumn> FirmaSutunlari = {{"FIRMA_UNVANI", "Firma Ünvanı"},
                                          {"VERGI_NO", "Vergi No"},
                                          {"VERGI_DAIRESI", "Vergi Dairesi"},
                                          {"TELEFON", "Telefon"},
                                          {"ADRES", "Adres"}};

QLineEdit *namedEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}
} // namespace

TFIRMALAR_PENCERE::TFIRMALAR_PENCERE(QWidget *parent)
    : DatabasePicker(QStringLiteral("FIRMALAR"), parent), UniQRY_FIRMALAR(dataSet())
{
    setObjectName(QStringLiteral("FIRMALAR_PENCERE"));
    setWindowTitle(QStringLiteral("Firma Ünvanı"));
    UniQRY_FIRMALAR->setObjectName(QStringLiteral("UniQRY_FIRMALAR"));

    Edit1UNVAN = namedEdit("Edit1UNVAN", this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Firmalar"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Yeni Kayıt Ekle / Düzenle"));

    auto *listLayout = new QVBoxLayout(TabSheet1);
    listLayout->addWidget(DBGrid1);

    DBGrid2 = new QTableView(TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBNavigator1 = makeNavigator(TabSheet2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBEdit1 = namedEdit("DBEdit1", TabSheet2);
    DBEdit2 = namedEdit("DBEdit2", TabSheet2);
    DBEdit3 = namedEdit("DBEdit3", TabSheet2);
    DBEdit4 = namedEdit("DBEdit4", TabSheet2);
    DBEdit5 = namedEdit("DBEdit5", TabSheet2);
    auto *vergi = new QHBoxLayout;
    vergi->addWidget(DBEdit2);
    vergi->addWidget(DBEdit3);
    auto *adres = new QHBoxLayout;
    adres->addWidget(DBEdit4, 2);
    adres->addWidget(DBEdit5, 1);
    auto *edits = new QFormLayout;
    edits->addRow(QStringLiteral("Ünvanı"), DBEdit1);
    edits->addRow(QStringLiteral("Vergi No / D."), vergi);
    edits->addRow(QStringLiteral("Adres / Telefon"), adres);
    auto *upkeep = new QVBoxLayout(TabSheet2);
    upkeep->addWidget(DBNavigator1);
    upkeep->addLayout(edits);
    upkeep->addWidget(DBGrid2, 1);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Ünvanı"), this));
    searchRow->addWidget(Edit1UNVAN, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(edtGELEN_PENCERE);

    bindGrid(DBGrid1, FirmaSutunlari);
    bindGrid(DBGrid2, FirmaSutunlari);
    bindEdits({{DBEdit1, "FIRMA_UNVANI"}, {DBEdit2, "VERGI_NO"}, {DBEdit3, "VERGI_DAIRESI"},
               {DBEdit4, "ADRES"}, {DBEdit5, "TELEFON"}});
    setModes([] { return static_cast<QWidget *>(URUN_EKLE_PENCERE); },
             {{"URUN_EKLE_GONDEREN_FIRMA",
               {{"VERGI_NO", "EditGONDEREN_FIRMA_VERGI_NO"}, {"FIRMA_UNVANI", "EditGONDEREN_FIRMA_UNVAN"}}},
              {"URUN_EKLE_ALICI_FIRMA",
               {{"VERGI_NO", "EditALICI_FIRMA_VERGI_NO"}, {"FIRMA_UNVANI", "EditALICI_FIRMA_UNVAN"}}}});
    connect(Edit1UNVAN, &QLineEdit::textChanged, this, &TFIRMALAR_PENCERE::Edit1UNVANChange);

    resize(760, 460);
    setFixedSize(size());
}

TFIRMALAR_PENCERE::~TFIRMALAR_PENCERE()
{
    if (FIRMALAR_PENCERE == this)
        FIRMALAR_PENCERE = nullptr;
}

void TFIRMALAR_PENCERE::FormShow()
{
    openList();
    Edit1UNVAN->clear();
    PageControl1->setCurrentWidget(TabSheet1);
    setCurrentRow(0);
}

void TFIRMALAR_PENCERE::Edit1UNVANChange()
{
    search(QStringLiteral("FIRMA_UNVANI"), Edit1UNVAN->text());
}
