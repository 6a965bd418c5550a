/*
 * Builds the vehicle picker on DatabasePicker over the table ARACLAR. It has a search edit with a
 * plate or name choice, the list and upkeep tabs, and a map from each caller's mode to the load
 * notification window's edits that a pick fills. Every keystroke in the search edit runs
 * Edit1UNVANChange, which picks the column from the radio choice. RadioGroup is a group box of
 * radio buttons numbered by their position; it reports the index of the button just checked.
 */
#include "ARAC_SOFOR_SECIMI_PENCERE1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "TableDataSet.h"
#include "YUK_BILDIRIMI_PENCERE1.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TARAC_SOFOR_SECIMI_PENCERE *ARAC_SOFOR_SECIMI_PENCERE = nullptr;

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto *grid = new QGridLayout(this);
    // The button's id is its position, and it goes to row index / columns, column index % columns:
    // with two items in two columns, "Plaka" lands at (0, 0) and "Adı" at (0, 1).
    for (int index = 0; index < items.size(); ++index) {
        auto *button = new QRadioButton(items.at(index), this);
        m_buttons->addButton(button, index);
        grid->addWidget(button, index / columns, index % columns);
    }
    // In an exclusive group, idToggled fires for the button that is unchecked as well as the one
    // that is checked. Only the checked one emits, so one change gives one itemIndexChanged.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

int RadioGroup::ItemIndex() const
{
    // -1 while no button is checked.
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index without a button is ignored and the current choice stays.
    if (QAbstractButton *button = m_buttons->button(index))
        button->setChecked(true);
}

TARAC_SOFOR_SECIMI_PENCERE::TARAC_SOFOR_SECIMI_PENCERE(QWidget *parent)
    : DatabasePicker(QStringLiteral("ARACLAR"), "ARAC_SOFOR_SECIMI_PENCERE", QStringLiteral("Araç Seçimi"),
                     parent),
      UniQRY_ARACLAR(dataSet())
{
    clearsOnDestruction(ARAC_SOFOR_SECIMI_PENCERE);
    UniQRY_ARACLAR->setObjectName(QStringLiteral("UniQRY_ARACLAR"));

    Edit1UNVAN = FormKit::edit(this, "Edit1UNVAN");
    // The search box has no label of its own: the choice beside it says what it searches.
    Edit1UNVAN->setAccessibleName(QStringLiteral("Arama"));
    RadioGroup1 =
        new RadioGroup(QStringLiteral("Arama"), {QStringLiteral("Plaka"), QStringLiteral("Adı")}, 2, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The picker starts on plate search, so typing searches PLAKA until the operator picks "Adı".
    RadioGroup1->setItemIndex(AramaPlaka);
    makeUpkeepTabs(QStringLiteral("Araç Listesi"), [this](QWidget *tab) {
        DBEdit1 = FormKit::edit(tab, "DBEdit1");
        DBEdit2 = FormKit::edit(tab, "DBEdit2");
        DBEdit3 = FormKit::edit(tab, "DBEdit3");
        DBEdit4 = FormKit::edit(tab, "DBEdit4");
        auto *edits = new QFormLayout;
        edits->addRow(QStringLiteral("Plaka"), DBEdit1);
        edits->addRow(QStringLiteral("Şöför"), DBEdit2);
        edits->addRow(QStringLiteral("TC"), DBEdit3);
        edits->addRow(QStringLiteral("Kapasite (Ton)"), DBEdit4);
        return edits;
    });

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit1UNVAN, 1, Qt::AlignBottom);
    searchRow->addWidget(RadioGroup1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(edtGELEN_PENCERE);

    // The list grid shows plate, driver and ID number; the upkeep grid adds the capacity.
    bindGrid(DBGrid1, {{"PLAKA", "Plaka"}, {"SOFOR", "Şöför"}, {"TC", "TC No"}}, QStringLiteral("SOFOR"));
    bindGrid(DBGrid2,
             {{"PLAKA", "Plaka"}, {"SOFOR", "Şöför"}, {"TC", "TC No"}, {"KAPASITE", "Kapasite (Ton)"}},
             QStringLiteral("SOFOR"));
    setCodeColumns({QStringLiteral("PLAKA"), QStringLiteral("TC")});
    bindEdits({{DBEdit1, "PLAKA"}, {DBEdit2, "SOFOR"}, {DBEdit3, "TC"}, {DBEdit4, "KAPASITE"}});
    // The plate goes first: writing it empties the capacity over there, so the capacity
    // written last survives.
    setModes({{"BILDIRIM_PALA_1",
               {{"PLAKA", PICK_INTO(YUK_BILDIRIMI_PENCERE, EditPLAKA1)},
                {"TC", PICK_INTO(YUK_BILDIRIMI_PENCERE, EditSOFOR1)},
                {"KAPASITE", PICK_INTO(YUK_BILDIRIMI_PENCERE, EditKAPASITE)}}},
              {"BILDIRIM_PALA_2", {{"PLAKA", PICK_INTO(YUK_BILDIRIMI_PENCERE, EditPLAKA2)}}},
              {"BILDIRIM_SOFOR_1", {{"TC", PICK_INTO(YUK_BILDIRIMI_PENCERE, EditSOFOR1)}}},
              {"BILDIRIM_SOFOR_2", {{"TC", PICK_INTO(YUK_BILDIRIMI_PENCERE, EditSOFOR2)}}}});
    // Only text changes run a search. Switching the radio choice takes effect at the next change
    // of the text.
    connect(Edit1UNVAN, &QLineEdit::textChanged, this, guarded([this] { Edit1UNVANChange(); }));
    setSearchEdits({Edit1UNVAN});
    FormCreate();

    // A fixed size, so the window is not resized by the user.
    setFixedSize(620, 460);
}

void TARAC_SOFOR_SECIMI_PENCERE::FormShow()
{
    // Clearing a search box that holds text emits textChanged, so the search runs once more with
    // empty text.
    showListFromTheTop();
    Edit1UNVAN->clear();
}

void TARAC_SOFOR_SECIMI_PENCERE::Edit1UNVANChange()
{
    // Any index other than AramaAdi, including -1 when nothing is checked, searches PLAKA.
    const QString column =
        RadioGroup1->ItemIndex() == AramaAdi ? QStringLiteral("SOFOR") : QStringLiteral("PLAKA");
    search(column, Edit1UNVAN->text());
}
