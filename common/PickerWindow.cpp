#include "PickerWindow.h"

#include "Errors.h"
#include "FormKit.h"
#include "KeyTypeAhead.h"
#include "KorvaApplication.h"
#include "MemoryTable.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {
// A double click anywhere on the grid picks, also below the last row: the view's own signal
// comes only for a cell, so an empty list would never answer with its message.
class DoubleClickAnywhere : public QObject {
public:
    DoubleClickAnywhere(QWidget *viewport, std::function<void()> pick)
        : QObject(viewport), m_pick(std::move(pick))
    {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick ||
            static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        runGuarded(m_pick);
        return true;
    }

private:
    std::function<void()> m_pick;
};

// Each grid shows its own titles over the one list.
class TitledColumns : public QIdentityProxyModel {
public:
    TitledColumns(QObject *parent, std::map<int, QString> titles)
        : QIdentityProxyModel(parent), m_titles(std::move(titles))
    {
    }
    void setTitles(std::map<int, QString> titles) { m_titles = std::move(titles); }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            auto title = m_titles.find(section);
            if (title != m_titles.end())
                return title->second;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    std::map<int, QString> m_titles;
};
} // namespace

// Enter picks from the list and from the search edits, as a double click does. In a search edit
// the keys that walk a list are handed to the list, so the search text stays as typed.
class PickerWindow::PickKeys : public QObject {
public:
    explicit PickKeys(PickerWindow *picker) : QObject(picker), m_picker(picker) {}

    void watch(QWidget *widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter and arrows carry the keypad modifier; any other modifier is not ours.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            runGuarded([this] { m_picker->DBGrid1DblClick(); });
            return true;
        }
        if (watched == m_picker->DBGrid1)
            return m_picker->m_searchEdits.isEmpty() && typedOnList(key);
        if (!MovingKeys.contains(key->key()))
            return false;
        QKeyEvent move(QEvent::KeyPress, key->key(), Qt::NoModifier);
        QCoreApplication::sendEvent(m_picker->DBGrid1, &move);
        return true;
    }

private:
    // On a list without a search edit the text typed in quick succession is the search: the
    // cursor goes to the first row whose code, or else whose description, begins with it.
    bool typedOnList(const QKeyEvent *key)
    {
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        if (!m_typing.isValid() || m_typing.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_typing.start();
        m_typed += text;
        runGuarded([this] { m_picker->locateTyped(m_typed); });
        return true;
    }

    static inline const QList<int> MovingKeys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    PickerWindow *m_picker;
    QString m_typed;
    QElapsedTimer m_typing;
};

QString PickerWindow::emptyListMessage()
{
    return QString(15, u' ') + QStringLiteral("Kayıt Bulunamıyor") + QString(18, u' ');
}

PickerWindow::PickerWindow(QWidget *parent, const char *objectName, const QString &caption)
    : KorvaWindow(parent, objectName, caption), edtGELEN_PENCERE(new QLineEdit(this)),
      DBGrid1(new QTableView(this)), m_pickKeys(new PickKeys(this))
{
    edtGELEN_PENCERE->setObjectName("edtGELEN_PENCERE");
    edtGELEN_PENCERE->setVisible(false);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list for the next control instead of walking its cells (and rows).
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setCursor(Qt::PointingHandCursor);
    new DoubleClickAnywhere(DBGrid1->viewport(), [this] { DBGrid1DblClick(); }); // owned by the viewport
    m_pickKeys->watch(DBGrid1);
}

void PickerWindow::setSearchEdits(const QList<QLineEdit *> &edits)
{
    m_searchEdits = edits;
    for (QLineEdit *edit : edits)
        m_pickKeys->watch(edit);
}

void PickerWindow::focusSearch()
{
    if (m_searchEdits.isEmpty())
        DBGrid1->setFocus(Qt::OtherFocusReason);
    else
        m_searchEdits.first()->setFocus(Qt::OtherFocusReason);
}

void PickerWindow::showEvent(QShowEvent *event)
{
    KorvaWindow::showEvent(event);
    // A showing by the window system (a restore) keeps the focus where the operator left it.
    if (!event->spontaneous()) {
        m_picked = false;
        // The list opened on its first row; the caller's last pick for this entry goes before.
        if (!m_preference.lastPick.isEmpty()) {
            const int row = rowHolding(m_preference.column, m_preference.lastPick);
            if (row >= 0)
                setCurrentRow(row);
        }
        focusSearch();
        // Keys typed while the picker was on its way now search and pick in it.
        KeyTypeAhead::deliverTo(this);
    }
}

void PickerWindow::hideEvent(QHideEvent *event)
{
    KorvaWindow::hideEvent(event);
    if (!event->spontaneous())
        m_preference = PickPreference();
}

int PickerWindow::rowHolding(const QString &column, const QString &value)
{
    const int index = columnOf(column);
    if (index < 0)
        return -1;
    // A list read as it is shown is searched in its column read whole.
    if (FoldedColumn::Source whole = wholeColumn(index))
        return int(whole().indexOf(value));
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (m_list->index(row, index).data().toString() == value)
            return row;
    return -1;
}

void PickerWindow::setList(QAbstractItemModel *model)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = model;
    m_search.clear();
    if (m_list) {
        connect(m_list, &QAbstractItemModel::modelReset, this, [this] { listChanged(false); });
        connect(m_list, &QAbstractItemModel::layoutChanged, this, [this] { listChanged(false); });
        connect(m_list, &QAbstractItemModel::rowsInserted, this, [this] { listChanged(true); });
        connect(m_list, &QAbstractItemModel::rowsRemoved, this, [this] { listChanged(true); });
        connect(m_list, &QAbstractItemModel::dataChanged, this, [this] { listChanged(false); });
    }
    for (const BoundGrid &bound : m_grids)
        applyColumns(bound);
}

void PickerWindow::listChanged(bool rowsOnly)
{
    // A list read as it is shown adds rows as the grid scrolls; a column read whole has them.
    for (auto &[column, search] : m_search)
        if (!rowsOnly || search.readsTheRows())
            search.invalidate();
}

FoldedColumn::Source PickerWindow::wholeColumn(int) const
{
    return {};
}

void PickerWindow::bindGrid(QTableView *grid, const QList<GridColumn> &columns, const QString &stretchColumn)
{
    if (grid != DBGrid1) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setTabKeyNavigation(false);
        grid->verticalHeader()->setVisible(false);
        grid->horizontalHeader()->setStretchLastSection(true);
    }
    m_grids.append({grid, columns,
                    stretchColumn.isEmpty() && !columns.isEmpty() ? columns.last().column : stretchColumn});
    applyColumns(m_grids.last());
}

void PickerWindow::applyColumns(const BoundGrid &bound)
{
    QTableView *grid = bound.grid;
    if (!m_list) {
        grid->setModel(nullptr);
        return;
    }
    std::map<int, QString> titles;
    QList<int> shown;
    for (const GridColumn &column : bound.columns) {
        const int index = columnOf(column.column);
        if (index < 0)
            continue;
        titles[index] = column.title;
        shown.append(index);
    }
    auto *titled = dynamic_cast<TitledColumns *>(grid->model());
    if (!titled || titled->sourceModel() != m_list) {
        QItemSelectionModel *oldSelection = grid->selectionModel();
        auto *oldModel = grid->model();
        titled = new TitledColumns(grid, titles); // owned by the grid
        titled->setSourceModel(m_list);
        grid->setModel(titled);
        delete oldSelection;
        if (dynamic_cast<TitledColumns *>(oldModel))
            oldModel->deleteLater();
        if (grid != DBGrid1) {
            followCursor(DBGrid1, grid);
            followCursor(grid, DBGrid1);
        } else {
            // A row the operator moves to is current again after a search that found nothing.
            connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this](const QModelIndex &current) {
                        if (current.isValid())
                            m_noCurrentRow = false;
                    });
        }
        // A new list (or a reopened query) resets the header, and with it the hidden columns.
        connect(titled, &QAbstractItemModel::modelReset, grid, [this, grid] {
            for (const BoundGrid &other : m_grids)
                if (other.grid == grid)
                    applyColumns(other);
        });
    } else {
        titled->setTitles(titles);
    }
    QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < m_list->columnCount(); ++column)
        header->setSectionHidden(column, !shown.contains(column));
    for (int position = 0; position < shown.size(); ++position)
        header->moveSection(header->visualIndex(shown.at(position)), position);
    // Again for each list: the grid's model may be a new one.
    FormKit::fitColumns(grid, columnOf(bound.stretchColumn));
}

void PickerWindow::followCursor(QTableView *from, QTableView *to)
{
    connect(from->selectionModel(), &QItemSelectionModel::currentRowChanged, to,
            [from, to](const QModelIndex &current) {
                if (!to->model() || from->model() == nullptr)
                    return;
                const int row = current.row();
                if (to->currentIndex().row() == row)
                    return;
                if (row < 0)
                    to->selectionModel()->clearCurrentIndex();
                else
                    to->selectRow(row);
            });
}

void PickerWindow::setModes(QList<PickMode> modes)
{
    m_modes = std::move(modes);
}

int PickerWindow::columnOf(const QString &column) const
{
    if (!m_list)
        return -1;
    if (auto *sql = qobject_cast<const QSqlQueryModel *>(m_list))
        return sql->record().indexOf(column);
    for (int index = 0; index < m_list->columnCount(); ++index)
        if (m_list->headerData(index, Qt::Horizontal, MemoryTable::FieldNameRole).toString() == column)
            return index;
    return -1;
}

int PickerWindow::currentRow() const
{
    if (!m_list || m_list->rowCount() == 0 || m_noCurrentRow)
        return -1;
    const int row = DBGrid1->currentIndex().row();
    return row < 0 ? 0 : row;
}

void PickerWindow::setCurrentRow(int row)
{
    if (!m_list || row < 0)
        return;
    while (row >= m_list->rowCount() && m_list->canFetchMore(QModelIndex()))
        m_list->fetchMore(QModelIndex());
    if (row >= m_list->rowCount())
        return;
    m_noCurrentRow = false;
    DBGrid1->selectRow(row);
    const int column = DBGrid1->horizontalHeader()->logicalIndex(0);
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, column < 0 ? 0 : column));
}

QString PickerWindow::currentText(const QString &column) const
{
    const int row = currentRow();
    const int index = columnOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("'%1' alanı bulunamadı").arg(column));
    if (row < 0)
        return {};
    return m_list->index(row, index).data().toString();
}

void PickerWindow::locate(const QString &column, const QString &text)
{
    if (!m_list)
        return;
    if (text.isEmpty()) {
        setCurrentRow(0);
        return;
    }
    const int index = columnOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("'%1' alanı bulunamadı").arg(column));
    const int row = firstMatch(index, text);
    if (row >= 0)
        setCurrentRow(row);
    else
        clearCurrentRow();
}

int PickerWindow::firstMatch(int index, const QString &text)
{
    auto found = m_search.find(index);
    if (found == m_search.end()) {
        const QString name = m_list->headerData(index, Qt::Horizontal, MemoryTable::FieldNameRole).toString();
        QString column = name;
        if (auto *sql = qobject_cast<const QSqlQueryModel *>(m_list))
            column = sql->record().fieldName(index);
        const FoldedColumn::Match match =
            m_codeColumns.contains(column) ? FoldedColumn::Match::Beginning : FoldedColumn::Match::Anywhere;
        FoldedColumn::Source whole = wholeColumn(index);
        found = whole ? m_search.try_emplace(index, std::move(whole), match).first
                      : m_search.try_emplace(index, m_list, index, match).first;
    }
    return found->second.firstMatch(text);
}

void PickerWindow::clearCurrentRow()
{
    m_noCurrentRow = true;
    if (QItemSelectionModel *selection = DBGrid1->selectionModel()) {
        selection->clearSelection();
        selection->clearCurrentIndex();
    }
}

void PickerWindow::locateTyped(const QString &text)
{
    if (!m_list || m_grids.isEmpty())
        return;
    for (const GridColumn &column : m_grids.first().columns) {
        const int index = columnOf(column.column);
        if (index < 0)
            continue;
        const int row = firstMatch(index, text);
        if (row >= 0) {
            setCurrentRow(row);
            return;
        }
    }
    clearCurrentRow();
}

void PickerWindow::DBGrid1DblClick()
{
    if (!m_list || m_list->rowCount() == 0) {
        ShowMessage(emptyListMessage());
        return;
    }
    // A search that matched nothing: the operator corrects the text or moves to a row.
    if (currentRow() < 0) {
        QApplication::beep();
        return;
    }
    for (const PickMode &mode : m_modes) {
        if (edtGELEN_PENCERE->text() != mode.mode)
            continue;
        for (const PickCopy &copy : mode.copies) {
            QLineEdit *edit = copy.target.edit();
            if (!edit)
                throw KorvaError(QStringLiteral("'%1' bulunamadı").arg(copy.target.name));
            edit->setText(currentText(copy.column));
        }
    }
    m_picked = true;
    close();
}
