/*
 * Builds the country picker on DatabasePicker over the table ULKE_LISTESI, ordered by country name
 * in Turkish collation. It has no tabs: one search edit on the name and the grid. Its two modes
 * copy the row's KOD into the loading or unloading country code of the load item editor.
 */
#include "ULKELER_PENCERE1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "TableDataSet.h"
#include "URUN_EKLE_PENCERE1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TULKELER_PENCERE *ULKELER_PENCERE = nullptr;

TULKELER_PENCERE::TULKELER_PENCERE(QWidget *parent)
    : DatabasePicker(QStringLiteral("ULKE_LISTESI"), "ULKELER_PENCERE", QStringLiteral("Ülkeler"), parent),
      UniQRY_ULKELER(dataSet())
{
    clearsOnDestruction(ULKELER_PENCERE);
    UniQRY_ULKELER->setObjectName(QStringLiteral("UniQRY_ULKELER"));
    // Listed by name in Turkish order, so the list scrolls by what the operator reads; the code
    // has its column.
    UniQRY_ULKELER->setOrderBy(QStringLiteral("ULKE"), TableDataSet::Collation::Turkish);

    Edit1UNVAN = FormKit::edit(this, "Edit1UNVAN");
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Ülke"), this));
    searchRow->addWidget(Edit1UNVAN, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    // The grid sits straight in the window, as there is no upkeep tab.
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(edtGELEN_PENCERE);

    bindGrid(DBGrid1, {{"ULKE", "Ülke"}, {"KOD", "Kod"}}, QStringLiteral("ULKE"));
    setCodeColumns({QStringLiteral("KOD")});
    // Only the code is copied; the country name is not written anywhere.
    setModes(
        {{"URUN_EKLE_YUKLEME_ULKE_KODU", {{"KOD", PICK_INTO(URUN_EKLE_PENCERE, EditYUKLEME_ULKE_KODU)}}},
         {"URUN_EKLE_BOSALTMA_ULKE_KODU", {{"KOD", PICK_INTO(URUN_EKLE_PENCERE, EditBOSALTMA_ULKE_KODU)}}}});
    connect(Edit1UNVAN, &QLineEdit::textChanged, this, guarded([this] { Edit1UNVANChange(); }));
    setSearchEdits({Edit1UNVAN});

    setFixedSize(420, 460);
}

void TULKELER_PENCERE::FormShow()
{
    // This picker calls openList where the others call showListFromTheTop.
    openList();
    Edit1UNVAN->clear();
    // Clearing the search emits textChanged and searches at once, in the same thread, so row 0 is
    // made current after that search has run.
    setCurrentRow(0);
}

void TULKELER_PENCERE::Edit1UNVANChange()
{
    search(QStringLiteral("ULKE"), Edit1UNVAN->text());
}
