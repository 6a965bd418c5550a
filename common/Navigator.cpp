/*
 * Drives a row of record buttons and a list view over a TableDataSet. Each button press becomes a
 * guarded data-set call, and updateButtons then enables only the moves that fit the data set's
 * state and row. The current row is kept in step both ways: a row change in the data set moves the
 * view, and a row chosen in the view sets the data set's row, snapping back when that fails.
 * setDataSet and attachView may come in either order; connectView links the two once both exist,
 * and again after the data set replaces its model.
 */
#include "Navigator.h"

#include "KorvaApplication.h"
#include "MessageBoxes.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShortcut>
#include <QSqlTableModel>
#include <QTableView>
#include <QTimer>

QList<Navigator::Button> Navigator::allButtons()
{
    return {Button::First,  Button::Prior, Button::Next, Button::Last,   Button::Insert,
            Button::Delete, Button::Edit,  Button::Post, Button::Cancel, Button::Refresh};
}

QList<Navigator::Button> Navigator::editingButtons()
{
    return {Button::Insert, Button::Delete, Button::Edit, Button::Post, Button::Cancel, Button::Refresh};
}

namespace {

struct ButtonLook {
    Navigator::Button button;
    const char *objectName;
    const char *text;
    const char *toolTip;
};

const ButtonLook ButtonLooks[] = {
    {Navigator::Button::First, "First", "|◀", "İlk kayıt"},
    {Navigator::Button::Prior, "Prior", "◀", "Önceki kayıt"},
    {Navigator::Button::Next, "Next", "▶", "Sonraki kayıt"},
    {Navigator::Button::Last, "Last", "▶|", "Son kayıt"},
    {Navigator::Button::Insert, "Insert", "+", "Yeni kayıt"},
    {Navigator::Button::Delete, "Delete", "−", "Kaydı sil"},
    {Navigator::Button::Edit, "Edit", "▲", "Kaydı düzenle"},
    {Navigator::Button::Post, "Post", "✓", "Kaydet"},
    {Navigator::Button::Cancel, "Cancel", "✕", "Vazgeç"},
    {Navigator::Button::Refresh, "Refresh", "↻", "Yenile"},
};

const ButtonLook &lookOf(Navigator::Button button)
{
    for (const ButtonLook &look : ButtonLooks)
        if (look.button == button)
            return look;
    // Falls back to the first entry when a button has no look in the table.
    return ButtonLooks[0];
}

} // namespace

Navigator::Navigator(QWidget *parent, const QList<Button> &buttons) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (Button which : buttons) {
        const ButtonLook &look = lookOf(which);
        auto *button = new QPushButton(QString::fromUtf8(look.text), this);
        button->setObjectName(QString::fromLatin1(look.objectName));
        button->setToolTip(QString::fromUtf8(look.toolTip));
        button->setMinimumWidth(32);
        // In a dialog, Enter typed in an upkeep edit must not press "+" (or any other button).
        button->setAutoDefault(false);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, which] { click(which); });
        m_buttons.push_back({which, button});
    }
    // The stretch keeps the buttons packed at the left however wide the navigator is.
    layout->addStretch();
    updateButtons();
}

void Navigator::setDataSet(TableDataSet *dataSet)
{
    // Dropping every connection from the old data set stops its signals from steering this
    // navigator after the switch.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TableDataSet::stateChanged, this, &Navigator::updateButtons);
        connect(dataSet, &TableDataSet::currentRowChanged, this, [this](int row) {
            updateButtons();
            if (m_view && m_view->model() && row >= 0) {
                const QModelIndex current = m_view->currentIndex();
                // Moves the view only when it is on another row, keeping its column, or taking
                // column 0 when it has no current cell; with the data set on row 4 and the view on
                // (4,2), nothing changes.
                if (!current.isValid() || current.row() != row)
                    m_view->setCurrentIndex(
                        m_view->model()->index(row, current.isValid() ? current.column() : 0));
            }
        });
        connect(dataSet, &TableDataSet::modelReplaced, this, [this] { connectView(); });
    }
    connectView();
    updateButtons();
}

void Navigator::attachView(QAbstractItemView *view)
{
    m_view = view;
    // Ctrl+Delete in the view or any of its children asks and deletes as the − button does, even
    // when no Delete button is shown.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), view);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { confirmAndDelete(); });
    connectView();
}

void Navigator::connectView()
{
    if (!m_view || !m_dataSet)
        return;
    // setModel gives the view a new selection model, so the connection to the old one is lost and
    // a fresh one is made below.
    if (m_view->model() != m_dataSet->model())
        m_view->setModel(m_dataSet->model());
    QItemSelectionModel *selection = m_view->selectionModel();
    disconnect(selection, nullptr, this, nullptr);
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // A row the data set already holds is ignored, which stops the echo of a move the data set
        // itself made.
        if (!m_dataSet || !current.isValid() || current.row() == m_dataSet->currentRow())
            return;
        const int row = current.row();
        if (!runGuarded([&] { m_dataSet->setCurrentRow(row); })) {
            // The pending change could not be posted: the cursor stays on its row.
            QTimer::singleShot(0, this, [this] {
                if (m_view && m_dataSet && m_dataSet->currentRow() >= 0)
                    m_view->setCurrentIndex(m_view->model()->index(m_dataSet->currentRow(), 0));
            });
        }
    });
}

QPushButton *Navigator::button(Button which) const
{
    for (const auto &[kind, button] : m_buttons)
        if (kind == which)
            return button;
    return nullptr;
}

QString Navigator::objectNameOf(Button which)
{
    return QString::fromLatin1(lookOf(which).objectName);
}

void Navigator::click(Button which)
{
    if (!m_dataSet)
        return;
    TableDataSet &data = *m_dataSet;
    // Delete goes through its confirmation rather than the guarded switch.
    if (which == Button::Delete) {
        confirmAndDelete();
        return;
    }
    runGuarded([&] {
        switch (which) {
        case Button::First: data.first(); break;
        case Button::Prior: data.prior(); break;
        case Button::Next: data.next(); break;
        case Button::Last: data.last(); break;
        case Button::Insert: data.insert(); break;
        case Button::Edit: data.edit(); break;
        case Button::Post: data.post(); break;
        case Button::Cancel: data.cancel(); break;
        case Button::Refresh: data.refresh(); break;
        case Button::Delete: break;
        }
    });
    // Runs even when the call failed, so the buttons show the state the data set was left in.
    updateButtons();
    if (which == Button::Insert)
        focusNewRow();
}

// Typing after "+" goes into the new row; left on the button, a space would press it again.
void Navigator::focusNewRow()
{
    if (!m_view || !m_view->isVisible() || !m_view->model() || !m_dataSet ||
        m_dataSet->state() != TableDataSet::State::Insert)
        return;
    int column = 0;
    if (const auto *table = qobject_cast<QTableView *>(m_view.data())) {
        const QHeaderView *header = table->horizontalHeader();
        // Walks the columns in on-screen order and takes the first visible one; with column 0
        // hidden and the others shown as 2 then 1, the new row gets column 2.
        for (int visual = 0; visual < header->count(); ++visual)
            if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical)) {
                column = logical;
                break;
            }
    }
    m_view->setCurrentIndex(m_view->model()->index(m_dataSet->currentRow(), column));
    m_view->setFocus(Qt::OtherFocusReason);
}

bool Navigator::confirmAndDelete()
{
    if (!m_dataSet || !m_dataSet->isOpen() || m_dataSet->rowCount() == 0)
        return false;
    if (!MessageBoxes::current().askOkCancel(QStringLiteral("Delete record?"), QStringLiteral("Confirm"),
                                             MessageBoxes::Icon::Question))
        return false;
    const bool deleted = runGuarded([&] { m_dataSet->remove(); });
    updateButtons();
    return deleted;
}

void Navigator::updateButtons()
{
    const bool open = m_dataSet && m_dataSet->isOpen();
    const bool editing = open && m_dataSet->isEditing();
    const int row = open ? m_dataSet->currentRow() : -1;
    const int rows = open ? m_dataSet->rowCount() : 0;
    for (const auto &[which, button] : m_buttons) {
        bool enabled = false;
        switch (which) {
        case Button::First:
        // On row 0, First and Prior are off; on row -1 (no current row), Next and Last are off
        // too, since hasRowAfter is asked only about a real row.
        case Button::Prior: enabled = open && row > 0; break;
        case Button::Next:
        case Button::Last: enabled = open && row >= 0 && m_dataSet->hasRowAfter(row); break;
        case Button::Insert:
        case Button::Refresh: enabled = open; break;
        case Button::Delete: enabled = open && rows > 0; break;
        // Edit is offered only outside editing and on a row; Post and Cancel only while editing.
        case Button::Edit: enabled = open && !editing && row >= 0; break;
        case Button::Post:
        case Button::Cancel: enabled = editing; break;
        }
        button->setEnabled(enabled);
    }
}
