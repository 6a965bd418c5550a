/*
 * Shows the notifications of one query in a two-column in-memory table and keeps the number box
 * Edit1 on the current row's number. Doldur fills the table and makes row 0 current; clicks,
 * double clicks and keyboard moves all copy Alan2 of the current row into Edit1. Button1Click
 * hands the current row's number to the shared detail window, empties it and runs its query.
 * FormKeyDown adds copying of the selected rows and Home and End jumps while the grid has focus.
 */
#include "BILDIRIM_LISTESI_PENCERE1.h"

#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "FormKit.h"
#include "KorvaApplication.h"
#include "MemoryTable.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

TBILDIRIM_LISTESI_PENCERE *BILDIRIM_LISTESI_PENCERE = nullptr;

TBILDIRIM_LISTESI_PENCERE::TBILDIRIM_LISTESI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "BILDIRIM_LISTESI_PENCERE", QStringLiteral("Bildirim Listesi"), WindowFrame::Dialog)
{
    clearsOnDestruction(BILDIRIM_LISTESI_PENCERE);
    remembersGeometry(QSize(560, 560));

    VirtualTable1 = new MemoryTable({QStringLiteral("Alan1"), QStringLiteral("Alan2")}, 50, this);
    VirtualTable1->setObjectName(QStringLiteral("VirtualTable1"));
    // Alan1 and Alan2 stay the field names; only the headers carry the visible titles.
    VirtualTable1->setHeaderData(0, Qt::Horizontal, QStringLiteral("Durumu"));
    VirtualTable1->setHeaderData(1, Qt::Horizontal, QStringLiteral("Bildirim Numarası"));

    DBGrid1 = FormKit::named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(VirtualTable1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected (Shift, Ctrl) to be copied together; the current row is the one
    // the number box names.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setSortingEnabled(false);
    DBGrid1->setCursor(Qt::PointingHandCursor);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 260);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(320, 200);

    auto *panel = FormKit::named(new QFrame(this), "Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    Edit1 = FormKit::edit(panel, "Edit1");
    Edit1->setAccessibleName(QStringLiteral("Bildirim No")); // a box without a label
    // A large bold number, easy to read off; the button is made as tall as the box beside it.
    QFont large = Edit1->font();
    large.setPointSize(16);
    large.setBold(true);
    Edit1->setFont(large);
    Button1 = FormKit::button(panel, "Button1", QStringLiteral("&Detayı"));
    Button1->setMinimumHeight(Edit1->sizeHint().height());
    panel->setLayout(FormKit::withButton(Edit1, Button1));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(panel);

    connect(DBGrid1, &QTableView::clicked, this, guarded([this] { DBGrid1CellClick(); }));
    connect(DBGrid1, &QTableView::doubleClicked, this, guarded([this] { DBGrid1DblClick(); }));
    // The keyboard moves the current row as a click does, so Edit1 follows it: the box and
    // "Detayı" never name different notifications.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this] { DBGrid1CellClick(); }));
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TBILDIRIM_LISTESI_PENCERE::Doldur(const QList<uKorva::WS::TYukBildirimi> &liste)
{
    // Emptied first, so a second Doldur replaces the rows instead of adding to them.
    VirtualTable1->empty();
    for (const auto &bildirim : liste)
        VirtualTable1->appendValues({bildirim.Durum, QString::number(bildirim.KorvaBildirimReferansNo)});
    // Setting the current index emits currentRowChanged, connected in the constructor, so Edit1
    // already shows the first number when Doldur returns.
    if (VirtualTable1->rowCount() > 0)
        DBGrid1->setCurrentIndex(VirtualTable1->index(0, 0));
}

QString TBILDIRIM_LISTESI_PENCERE::CurrentAlan2() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return QString();
    // Always column 1 of the current row, whichever column was clicked.
    return VirtualTable1->index(current.row(), 1).data().toString();
}

void TBILDIRIM_LISTESI_PENCERE::FormShow()
{
    Edit1->clear();
}

void TBILDIRIM_LISTESI_PENCERE::DBGrid1CellClick()
{
    Edit1->setText(CurrentAlan2());
}

void TBILDIRIM_LISTESI_PENCERE::DBGrid1DblClick()
{
    Edit1->setText(CurrentAlan2());
}

bool TBILDIRIM_LISTESI_PENCERE::FormKeyDown(QKeyEvent *key)
{
    // The copy shortcut is taken only while the grid has focus; elsewhere false leaves the key to
    // its normal handling.
    if (key->matches(QKeySequence::Copy) && DBGrid1->hasFocus()) {
        CopySelectedRows();
        return true;
    }
    // With whole rows selected there is no column to move to: Home and End go to the first and
    // the last row.
    const int rows = VirtualTable1->rowCount();
    // An empty table, a grid without focus or any modifier but the keypad's lets the key through:
    // Shift+End keeps its usual meaning.
    if (!DBGrid1->hasFocus() || rows == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key->key() != Qt::Key_Home && key->key() != Qt::Key_End)
        return false;
    // Moving the current index fires currentRowChanged, so Edit1 follows the jump as it follows a
    // click.
    DBGrid1->setCurrentIndex(VirtualTable1->index(key->key() == Qt::Key_Home ? 0 : rows - 1, 0));
    return true;
}

// The selected rows to the clipboard, one line each, their columns separated by tabs, so they
// paste into a spreadsheet as rows and columns.
void TBILDIRIM_LISTESI_PENCERE::CopySelectedRows()
{
    // One entry per fully selected row.
    QList<int> rows;
    for (const QModelIndex &index : DBGrid1->selectionModel()->selectedRows())
        rows << index.row();
    // With no whole row selected the current row alone is copied.
    if (rows.isEmpty() && DBGrid1->currentIndex().isValid())
        rows << DBGrid1->currentIndex().row();
    // Sorted so the lines come out in table order, whatever order the rows were picked in.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (const int row : rows) {
        QStringList cells;
        for (int column = 0; column < VirtualTable1->columnCount(); ++column)
            cells << VirtualTable1->index(row, column).data().toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    // With nothing to copy the clipboard keeps what it held.
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void TBILDIRIM_LISTESI_PENCERE::Button1Click()
{
    TBILDIRIM_DETAYI_PENCERE *detay = BILDIRIM_DETAYI_PENCERE;
    // The memo is cleared because the query appends; the number is cleared and set again before
    // the click, since Button2Click reads it from the box.
    detay->Memo1->clear();
    detay->edtBildirimNo->clear();
    detay->edtBildirimNo->setText(CurrentAlan2());
    detay->Button2->click();
    // raise and activateWindow bring the window to the front when it is already open behind
    // another one.
    detay->show();
    detay->raise();
    detay->activateWindow();
}
