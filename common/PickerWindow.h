#pragma once
// The one picker base. A picker lists rows, moves its cursor by an incremental search, and on a
// double click or Enter copies the current row's texts into its caller's edits by a table of
// modes: the caller writes a mode string into the hidden edtGELEN_PENCERE before showing the
// picker, and each picker declares, as data, which columns each mode writes into which edits.
// The edits are named by member pointers, so a renamed or missing edit fails to compile.

#include "FoldedColumn.h"
#include "KorvaWindow.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <type_traits>

class QAbstractItemModel;
class QLineEdit;
class QTableView;

// A caller's edit as a copy reaches it: through the caller's global instance at pick time, so
// a caller that is gone gives nullptr, and the edit's name is still there for the message.
struct PickTarget {
    QString name;
    std::function<QLineEdit *()> edit;
};

// The edit member of the window the global instance pointer caller points to; the pointer is
// held by reference because the caller may be created after the picker or destroyed before it.
template <class Caller> PickTarget pickInto(Caller *&caller, QLineEdit *Caller::*edit, QString name)
{
    return {std::move(name), [&caller, edit]() -> QLineEdit * { return caller ? caller->*edit : nullptr; }};
}

// The edit's name is spelled once, as the member: our windows give each edit its member's name.
#define PICK_INTO(caller, edit)                                                                              \
    pickInto(caller, &std::remove_pointer_t<decltype(caller)>::edit, QStringLiteral(#edit))

// One copy of a mode: the text of column goes into the caller's edit.
struct PickCopy {
    QString column;
    PickTarget target;
};

// A mode string and its copies, in the order they are written.
struct PickMode {
    QString mode;
    QList<PickCopy> copies;
};

// What a caller wants of the next showing of a picker: the rows whose column holds one of
// mostPicked first, the most picked first, then the rest in the list's own order; and the cursor
// on the row whose column holds lastPick, where the list has one.
struct PickPreference {
    QString column;
    QStringList mostPicked;
    QString lastPick;
};

// A column a grid shows, with its title.
struct GridColumn {
    QString column;
    QString title;
};

class PickerWindow : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    // Shown when a double click finds no row: 15 blanks, the text, 18 blanks.
    static QString emptyListMessage();

    PickerWindow(QWidget *parent, const char *objectName, const QString &caption);

    QLineEdit *edtGELEN_PENCERE; // never visible: the caller's mode
    QTableView *DBGrid1;         // the pick list

    // The pick: an empty list shows the empty-list message and keeps the window open;
    // otherwise the mode's copies are written and the window closes, whether a mode matched
    // or not.
    void DBGrid1DblClick();
    // True when the picker's last showing ended in a pick, so the caller can move on to its next
    // entry; false after Escape or the close box.
    bool picked() const { return m_picked; }

    QAbstractItemModel *list() const { return m_list; }
    // Row the cursor stands on; -1 when the list is empty or a search found nothing.
    int currentRow() const;
    // Puts the cursor on row, reading the list up to it first where it is read as it is shown.
    void setCurrentRow(int row);
    // The text of a named column in the current row.
    QString currentText(const QString &column) const;
    // Index of a named column of the list; -1 when it has none.
    int columnOf(const QString &column) const;

    // For the next showing only: the closing of the picker forgets it.
    void setPreference(PickPreference preference) { m_preference = std::move(preference); }
    const PickPreference &preference() const { return m_preference; }
    // The first row whose column holds exactly value; -1 when none does.
    int rowHolding(const QString &column, const QString &value);

    // Moves the cursor to the first row whose column matches text (see FoldedColumn: codes at
    // their beginning, names anywhere, Turkish letters also as their plain forms); an empty text
    // goes to the first row. When no row matches, no row is current, so Enter picks nothing
    // until the text is corrected or the cursor moved.
    void locate(const QString &column, const QString &text);

protected:
    // The search edits, in the order the focus meets them. The first takes the focus each time
    // the picker is shown (the list does where there is none); in each of them Up, Down, Page Up
    // and Page Down move the list's cursor, and Enter picks as a double click does.
    void setSearchEdits(const QList<QLineEdit *> &edits);
    // Puts the focus where the operator starts: the first search edit, or the list.
    void focusSearch();
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // The list the grids show and the search looks in. Named columns resolve through the
    // record of an SQL model or the fields of a MemoryTable.
    void setList(QAbstractItemModel *model);
    // Shows the list in grid with only these columns, in this order, under these titles, each
    // as wide as its content; stretchColumn (by default the last one) takes the spare width. A
    // grid bound besides DBGrid1 shares its cursor.
    void bindGrid(QTableView *grid, const QList<GridColumn> &columns,
                  const QString &stretchColumn = QString());
    // The modes, each copy naming its caller's edit (see PICK_INTO).
    void setModes(QList<PickMode> modes);
    // The columns that hold codes: a search finds them by their beginning only. Every other
    // column is a name or description, found anywhere in its text.
    void setCodeColumns(const QStringList &columns) { m_codeColumns = columns; }
    // The whole of a column in the list's order, where the list holds only the rows shown so
    // far; empty where the list holds all its rows.
    virtual FoldedColumn::Source wholeColumn(int index) const;

private:
    // The cursor to the first row whose first shown column matches text, else whose next one
    // does, and so on; a text no row matches leaves no row current.
    void locateTyped(const QString &text);
    // The first row whose column index matches text; -1 when none does.
    int firstMatch(int index, const QString &text);
    // No row current: what a search that matches nothing leaves.
    void clearCurrentRow();

    struct BoundGrid {
        QTableView *grid;
        QList<GridColumn> columns;
        QString stretchColumn;
    };
    void applyColumns(const BoundGrid &bound);
    void followCursor(QTableView *from, QTableView *to);
    // rowsOnly: rows were added or removed, which a column read as a whole does not follow.
    void listChanged(bool rowsOnly);

    QAbstractItemModel *m_list = nullptr;
    QList<BoundGrid> m_grids;
    QList<PickMode> m_modes;
    QList<QLineEdit *> m_searchEdits;
    class PickKeys;
    PickKeys *m_pickKeys;
    std::map<int, FoldedColumn> m_search;
    QStringList m_codeColumns;
    bool m_noCurrentRow = false;
    bool m_picked = false;
    PickPreference m_preference;
};
