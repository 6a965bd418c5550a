#pragma once
// The pickers over a table of the local database: the pick list is a whole-table data set
// ("select * from TABLE") opened on show and closed on close, so every showing reads the table
// afresh; its rows are read as the grid shows them, so a long table opens at once. The upkeep tab's navigator
// and bound edits work on the same data set, so a row added or changed there is in the pick list at once.

#include "PickerWindow.h"

#include <QList>
#include <QString>

#include <functional>

class Navigator;
class QKeyEvent;
class QLayout;
class QLineEdit;
class QTabWidget;
class QTableView;
class QWidget;
class TableDataSet;

// One data-bound edit of an upkeep tab.
struct BoundEdit {
    QLineEdit *edit;
    QString column;
};

class DatabasePicker : public PickerWindow {
    Q_OBJECT
public:
    DatabasePicker(const QString &table, const char *objectName, const QString &caption, QWidget *parent);
    ~DatabasePicker() override;

    TableDataSet *dataSet() const { return m_dataSet; }

    // The tabs of a picker that keeps its table up to date (see makeUpkeepTabs); null in the
    // others.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // the pick list
    QWidget *TabSheet2 = nullptr; // "Yeni Kayıt Ekle / Düzenle"
    QTableView *DBGrid2 = nullptr;
    Navigator *DBNavigator1 = nullptr;

protected:
    // Makes PageControl1: the list tab captioned listCaption around the pick list, and the
    // upkeep tab with the navigator, the edits that editsOf lays out on it and DBGrid2.
    void makeUpkeepTabs(const QString &listCaption, const std::function<QLayout *(QWidget *tab)> &editsOf);
    // What showing a picker with upkeep tabs does first: the table read afresh, the list tab
    // in front, the first row current.
    void showListFromTheTop();
    // Reads the table on the connection "DB", the caller's most picked rows first (see
    // PickPreference); a table the database cannot read throws
    // DatabaseError (shown by the general error handler).
    void openList();
    void closeList();
    // The search of a search edit: moves to the first row whose column begins with text; nothing
    // while the list is closed.
    void search(const QString &column, const QString &text);
    // A navigator over the data set with the buttons insert, delete, edit, post, cancel and
    // refresh, and edits bound to the current row.
    Navigator *makeNavigator(QWidget *parent);
    void bindEdits(const QList<BoundEdit> &edits);

    void FormClose() override { closeList(); }
    // A search reads its column whole with the list's own statement, in the list's order, while
    // the grid reads the rows only as they are shown.
    FoldedColumn::Source wholeColumn(int index) const override;
    // A new or changed row typed on the upkeep tab and not posted: closing would drop it.
    bool hasUnsavedEntries() const override;
    // Ctrl+Tab and Ctrl+Shift+Tab turn the tabs from anywhere in the window, the search edits
    // included, and put the focus on the tab turned to.
    bool FormKeyDown(QKeyEvent *key) override;

private:
    void followDataSet();

    TableDataSet *m_dataSet;
};
