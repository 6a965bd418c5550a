/*
 * Builds the district picker on DatabasePicker over the table ILCE_LISTESI, ordered by district
 * name in Turkish collation. It has two search edits, a list tab and an upkeep tab bound to the
 * code, province code and both names. A pick in either of the two modes fills both the district
 * code and the province code of the load item editor's loading or unloading place from the one
 * row.
 */
#include "IL_ILCE_PENCERE1.h"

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

TIL_ILCE_PENCERE *IL_ILCE_PENCERE = nullptr;

TIL_ILCE_PENCERE::TIL_ILCE_PENCERE(QWidget *parent)
    : DatabasePicker(QStringLiteral("ILCE_LISTESI"), "IL_ILCE_PENCERE", QStringLiteral("İl ve İlçeler"),
                     parent),
      UniQRY_ILCELER(dataSet())
{
    clearsOnDestruction(IL_ILCE_PENCERE);
    UniQRY_ILCELER->setObjectName(QStringLiteral("UniQRY_ILCELER"));
    // Listed by district name, so the list scrolls by what the operator reads, in Turkish order; the codes
    // have their columns.
    UniQRY_ILCELER->setOrderBy(QStringLiteral("AD"), TableDataSet::Collation::Turkish);

    Edit1UNVAN = FormKit::edit(this, "Edit1UNVAN");
    EditMERNIS_KODU = FormKit::edit(this, "EditMERNIS_KODU");
    makeUpkeepTabs(QStringLiteral("İlçeler"), [this](QWidget *tab) {
        DBEdit1 = FormKit::edit(tab, "DBEdit1");
        DBEdit2 = FormKit::edit(tab, "DBEdit2");
        DBEdit3 = FormKit::edit(tab, "DBEdit3");
        DBEdit4 = FormKit::edit(tab, "DBEdit4");
        auto *edits = new QFormLayout;
        edits->addRow(QStringLiteral("Kodu"), DBEdit1);
        edits->addRow(QStringLiteral("İl Kodu"), DBEdit2);
        edits->addRow(QStringLiteral("lçe Adı"), DBEdit3);
        edits->addRow(QStringLiteral("İl Adı"), DBEdit4);
        return edits;
    });

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("İlçe / Menis Kodu"), this));
    searchRow->addWidget(Edit1UNVAN, 2);
    searchRow->addWidget(EditMERNIS_KODU, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(edtGELEN_PENCERE);

    // The two grids differ only in the heading of KODU.
    bindGrid(DBGrid1,
             {{"AD", "İlçe Adı"}, {"IL_ADI", "İl Adı"}, {"KODU", "Mernis No"}, {"IL_KOD", "İl Kodu"}},
             QStringLiteral("AD"));
    bindGrid(DBGrid2,
             {{"AD", "İlçe Adı"}, {"IL_ADI", "İl Adı"}, {"KODU", "Mernis Kodu"}, {"IL_KOD", "İl Kodu"}},
             QStringLiteral("AD"));
    // KODU and IL_KOD are the two code columns of this table.
    setCodeColumns({QStringLiteral("KODU"), QStringLiteral("IL_KOD")});
    bindEdits({{DBEdit1, "KODU"}, {DBEdit2, "IL_KOD"}, {DBEdit3, "AD"}, {DBEdit4, "IL_ADI"}});
    // One district row carries both codes, so the operator picks once and fills two entries.
    setModes({{"URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU",
               {{"KODU", PICK_INTO(URUN_EKLE_PENCERE, EditYUKLEME_ILCE_MERNIS_NO)},
                {"IL_KOD", PICK_INTO(URUN_EKLE_PENCERE, EditYUKLEME_IL_MERNIS_NO)}}},
              {"URUN_EKLE_GONDEREN_BOSALTMA_ILCE_KODU",
               {{"KODU", PICK_INTO(URUN_EKLE_PENCERE, EditBOSALTMA_ILCE_MERNIS_NO)},
                {"IL_KOD", PICK_INTO(URUN_EKLE_PENCERE, EditBOSALTMA_IL_MERNIS_NO)}}}});
    // Each edit searches only its own column on each change. The other edit's text is left as it
    // is.
    connect(Edit1UNVAN, &QLineEdit::textChanged, this, guarded([this] { Edit1UNVANChange(); }));
    connect(EditMERNIS_KODU, &QLineEdit::textChanged, this, guarded([this] { EditMERNIS_KODUChange(); }));
    setSearchEdits({Edit1UNVAN, EditMERNIS_KODU});

    setFixedSize(640, 480);
}

void TIL_ILCE_PENCERE::FormShow()
{
    // Both search edits are cleared; each one that held text runs one more search with empty text.
    showListFromTheTop();
    Edit1UNVAN->clear();
    EditMERNIS_KODU->clear();
}

void TIL_ILCE_PENCERE::Edit1UNVANChange()
{
    search(QStringLiteral("AD"), Edit1UNVAN->text());
}

void TIL_ILCE_PENCERE::EditMERNIS_KODUChange()
{
    search(QStringLiteral("KODU"), EditMERNIS_KODU->text());
}
