/*
 * Builds the firm picker on DatabasePicker over the table FIRMALAR. It has one search edit on the
 * firm title, a list tab and an upkeep tab whose edits are bound to the table's columns, and two
 * modes. Through the mode, a pick writes the row's tax number and title into the sender or
 * receiver edits of the load item editor. Rows come ordered by title in the database's order.
 */
#include "FIRMALAR_PENCERE1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "TableDataSet.h"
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
// Both grids use this one list, so the list and the upkeep tab show the same columns in the same
// order.
const QList<GridColumn> FirmaSutunlari = {{"FIRMA_UNVANI", "Firma Ünvanı"},
                                          {"VERGI_NO", "Vergi No"},
                                          {"VERGI_DAIRESI", "Vergi Dairesi"},
                                          {"TELEFON", "Telefon"},
                                          {"ADRES", "Adres"}};
} // namespace

TFIRMALAR_PENCERE::TFIRMALAR_PENCERE(QWidget *parent)
    : DatabasePicker(QStringLiteral("FIRMALAR"), "FIRMALAR_PENCERE", QStringLiteral("Firma Ünvanı"), parent),
      UniQRY_FIRMALAR(dataSet())
{
    clearsOnDestruction(FIRMALAR_PENCERE);
    UniQRY_FIRMALAR->setObjectName(QStringLiteral("UniQRY_FIRMALAR"));
    // Listed by title, so the rows the editor puts first are followed by the rest in name order:
    // the database's order, since a Turkish one would cost a third of a second at 100,000 firms.
    UniQRY_FIRMALAR->setOrderBy(QStringLiteral("FIRMA_UNVANI"));

    Edit1UNVAN = FormKit::edit(this, "Edit1UNVAN");
    makeUpkeepTabs(QStringLiteral("Firmalar"), [this](QWidget *tab) {
        DBEdit1 = FormKit::edit(tab, "DBEdit1");
        DBEdit2 = FormKit::edit(tab, "DBEdit2");
        DBEdit3 = FormKit::edit(tab, "DBEdit3");
        DBEdit4 = FormKit::edit(tab, "DBEdit4");
        DBEdit5 = FormKit::edit(tab, "DBEdit5");
        // The row's label shortens the tax office to "D."; a screen reader says it whole.
        DBEdit3->setAccessibleName(QStringLiteral("Vergi Dairesi"));
        // The tax number and tax office share one row, and the address and phone share another,
        // with the address given twice the phone's width.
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
        return edits;
    });

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Ünvanı"), this));
    searchRow->addWidget(Edit1UNVAN, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(edtGELEN_PENCERE);

    // Each grid is bound with FIRMA_UNVANI as its third argument, the same column the search and
    // the ordering use.
    bindGrid(DBGrid1, FirmaSutunlari, QStringLiteral("FIRMA_UNVANI"));
    bindGrid(DBGrid2, FirmaSutunlari, QStringLiteral("FIRMA_UNVANI"));
    setCodeColumns({QStringLiteral("VERGI_NO"), QStringLiteral("TELEFON")});
    bindEdits({{DBEdit1, "FIRMA_UNVANI"},
               {DBEdit2, "VERGI_NO"},
               {DBEdit3, "VERGI_DAIRESI"},
               {DBEdit4, "ADRES"},
               {DBEdit5, "TELEFON"}});
    // The mode names must match the text the load item editor puts in edtGELEN_PENCERE when it
    // opens this picker. Each mode copies VERGI_NO and FIRMA_UNVANI into that party's two edits.
    setModes({{"URUN_EKLE_GONDEREN_FIRMA",
               {{"VERGI_NO", PICK_INTO(URUN_EKLE_PENCERE, EditGONDEREN_FIRMA_VERGI_NO)},
                {"FIRMA_UNVANI", PICK_INTO(URUN_EKLE_PENCERE, EditGONDEREN_FIRMA_UNVAN)}}},
              {"URUN_EKLE_ALICI_FIRMA",
               {{"VERGI_NO", PICK_INTO(URUN_EKLE_PENCERE, EditALICI_FIRMA_VERGI_NO)},
                {"FIRMA_UNVANI", PICK_INTO(URUN_EKLE_PENCERE, EditALICI_FIRMA_UNVAN)}}}});
    connect(Edit1UNVAN, &QLineEdit::textChanged, this, guarded([this] { Edit1UNVANChange(); }));
    setSearchEdits({Edit1UNVAN});

    // A fixed size, wider than the other pickers, so the five columns fit.
    setFixedSize(940, 460);
}

void TFIRMALAR_PENCERE::FormShow()
{
    // Clearing a search box that holds text emits textChanged, so the list is searched once more
    // with empty text.
    showListFromTheTop();
    Edit1UNVAN->clear();
}

void TFIRMALAR_PENCERE::Edit1UNVANChange()
{
    // Only the title is searched; the tax number is not.
    search(QStringLiteral("FIRMA_UNVANI"), Edit1UNVAN->text());
}
