/*
 * Builds small named widgets and attaches helper objects that live as children of the widget they
 * serve. PickerKeys filters a line edit's key presses and clicks its "+" button. ColumnFitter
 * gathers model signals and viewport resizes into one zero-interval timer shot, then sizes each
 * visible column to its content, capped, and shares any spare width among the stretch columns.
 */
#include "FormKit.h"

#include "DigitsOnly.h"
#include "ScreenFormat.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

namespace FormKit {

QLineEdit *edit(QWidget *parent, const char *name)
{
    return named(new QLineEdit(parent), name);
}

QLineEdit *digitsEdit(QWidget *parent, const char *name)
{
    QLineEdit *digits = edit(parent, name);
    DigitsOnly::install(digits);
    return digits;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QLabel(caption, parent), name);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    QPushButton *made = named(new QPushButton(caption, parent), name);
    // Not auto-default, so Enter in a dialog's edit never presses this button as the default.
    made->setAutoDefault(false);
    return made;
}

namespace {

// Presses a "+" button for the keys that open a drop-down, pressed in the button's edit.
class PickerKeys : public QObject {
public:
    PickerKeys(QLineEdit *edit, QPushButton *plus) : QObject(plus), m_plus(plus)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only F4 and Alt+Down are taken. Any other key, or a disabled button, lets the key reach
        // the edit.
        if (event->type() != QEvent::KeyPress || !opensList(static_cast<QKeyEvent *>(event)))
            return false;
        if (!m_plus->isEnabled())
            return false;
        m_plus->click();
        return true;
    }

private:
    static bool opensList(const QKeyEvent *key)
    {
        // The keypad flag is masked out, so the same keys from the keypad count too; any other
        // modifier refuses the key.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        return (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
               (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
    }

    QPushButton *m_plus;
};

} // namespace

QPushButton *plusButton(QLineEdit *edit, const char *name)
{
    QPushButton *plus = button(edit->parentWidget(), name, QStringLiteral("+"));
    QFont bold = plus->font();
    bold.setBold(true);
    plus->setFont(bold);
    plus->setFixedWidth(32);
    plus->setToolTip(QStringLiteral("Listeden seç (F4)"));
    // Click focus keeps the button off the Tab chain; the keyboard reaches it through F4 or
    // Alt+Down in the edit.
    plus->setFocusPolicy(Qt::ClickFocus);
    new PickerKeys(edit, plus); // owned by the button
    return plus;
}

QHBoxLayout *withButton(QWidget *field, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

void addRow(QGridLayout *grid, int row, QLabel *caption, QWidget *field)
{
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
}

namespace {

// A date or time box is one Tab stop: Tab leaves it instead of walking its day, month and year.
// Typing fills the sections one after the other, and Left and Right move between them.
template <class Box> class OneStop : public Box {
public:
    explicit OneStop(QWidget *parent) : Box(parent) {}

protected:
    // Bypasses the date-time box's own override, which steps Tab through the sections, and uses
    // plain widget focus chaining instead.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    QDateEdit *picker = named(new OneStop<QDateEdit>(parent), name);
    picker->setCalendarPopup(true);
    // QLocale() is the default locale at the time of this call, so a later change to the default
    // locale does not reformat existing pickers.
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return picker;
}

QTimeEdit *timePicker(QWidget *parent, const char *name)
{
    QTimeEdit *picker = named(new OneStop<QTimeEdit>(parent), name);
    picker->setDisplayFormat(ScreenFormat::longTimeFormat());
    return picker;
}

namespace {

// Sizes a grid's columns to their content whenever its rows or its width change.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView *grid, const QList<int> &stretchColumns, int maxWidth)
        : QObject(grid), m_grid(grid), m_stretchColumns(stretchColumns), m_maxWidth(maxWidth)
    {
        // The name is how fitColumns finds and deletes this fitter before it adds a new one.
        setObjectName(QStringLiteral("ColumnFitter"));
        // Last-section stretch is turned off so it cannot undo the computed widths; spare width
        // goes only to the stretch columns in fit.
        grid->horizontalHeader()->setStretchLastSection(false);
        // Filters the viewport rather than the view, because fit shares out the viewport's width.
        grid->viewport()->installEventFilter(this);
        // A zero-interval single shot: a burst of model signals and resizes within one event-loop
        // turn gives a single fit, run after that turn.
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { fit(); });
        watch(grid->model());
        fit();
    }

    void watch(QAbstractItemModel *model)
    {
        // Drops every connection from the old model to this fitter before switching, so that
        // model's signals stop scheduling fits.
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        auto later = [this] { m_timer.start(); };
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::dataChanged, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
    }

    void fit()
    {
        if (!m_grid)
            return;
        // A model set on the grid after construction is picked up here, and its signals are
        // watched from then on.
        if (m_grid->model() != m_model)
            watch(m_grid->model());
        if (!m_model)
            return;
        QHeaderView *header = m_grid->horizontalHeader();
        QList<int> stretched;
        int used = 0;
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int width = qMin(contentWidth(column), m_maxWidth);
            header->resizeSection(column, width);
            used += width;
            if (m_stretchColumns.contains(column))
                stretched.append(column);
        }
        // The spare width is split evenly among the stretch columns, and the remainder goes one
        // pixel each to the first ones: a spare of 10 over 3 columns gives 4, 3, 3. Nothing is
        // added when the columns already fill the viewport.
        const int spare = m_grid->viewport()->width() - used;
        if (spare <= 0 || stretched.isEmpty())
            return;
        for (int index = 0; index < stretched.size(); ++index) {
            const int share = spare / int(stretched.size()) + (index < spare % stretched.size() ? 1 : 0);
            header->resizeSection(stretched.at(index), header->sectionSize(stretched.at(index)) + share);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_timer.start();
        return false;
    }

private:
    // The widest of the title, the cells (the view measures every row up to its header's
    // precision) and, where the column holds dates or times, the cell editor, which needs room
    // for its arrows besides the text.
    int contentWidth(int column) const
    {
        const QAbstractItemView *view = m_grid;
        int width =
            qMax(m_grid->horizontalHeader()->sectionSizeHint(column), view->sizeHintForColumn(column));
        // Only the first row with a non-empty value is looked at, and the loop breaks there. An
        // editor is measured only when that value is a date or time in an editable cell.
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, column);
            const QVariant value = index.data(Qt::EditRole);
            if (!value.isValid() || value.toString().isEmpty())
                continue;
            const int type = value.metaType().id();
            if ((type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime) &&
                (index.flags() & Qt::ItemIsEditable))
                width = qMax(width, editorWidth(index));
            break;
        }
        return width;
    }

    int editorWidth(const QModelIndex &index) const
    {
        QAbstractItemDelegate *delegate = m_grid->itemDelegateForIndex(index);
        if (!delegate)
            return 0;
        QStyleOptionViewItem option;
        option.font = m_grid->font();
        option.fontMetrics = m_grid->fontMetrics();
        // A throwaway editor is built on the viewport to ask its size hint; unique_ptr destroys it
        // on return.
        std::unique_ptr<QWidget> editor(delegate->createEditor(m_grid->viewport(), option, index));
        if (!editor)
            return 0;
        delegate->setEditorData(editor.get(), index);
        // One extra pixel when grid lines are shown, for the line beside the cell.
        return editor->sizeHint().width() + (m_grid->showGrid() ? 1 : 0);
    }

    QPointer<QTableView> m_grid;
    QPointer<QAbstractItemModel> m_model;
    QList<int> m_stretchColumns;
    int m_maxWidth;
    QTimer m_timer;
};

} // namespace

void fitColumns(QTableView *grid, const QList<int> &stretchColumns, int maxWidth)
{
    // Deletes an earlier fitter that is a direct child of the grid, so a grid never has two
    // fitters setting its widths; deleting null does nothing.
    delete grid->findChild<QObject *>(QStringLiteral("ColumnFitter"), Qt::FindDirectChildrenOnly);
    new ColumnFitter(grid, stretchColumns, maxWidth); // owned by the grid
}

void fitColumns(QTableView *grid, int stretchColumn, int maxWidth)
{
    // A negative stretch column means none; any other value becomes a one-element list.
    fitColumns(grid, stretchColumn < 0 ? QList<int>{} : QList<int>{stretchColumn}, maxWidth);
}

} // namespace FormKit
