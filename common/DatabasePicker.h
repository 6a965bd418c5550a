#pragma once
// The pickers over a table of the local database: the pick list is a whole-table data set
// ("select * from TABLE") opened on show and closed on close, so every showing reads the table
// afresh. The upkeep tab's navigator and bound edits work on the same data set, so a row added
// or changed there is in the pick list at once.

#include "PickerWindow.h"

#include <QList>
#include <QString>

class Navigator;
class QLineEdit;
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
    DatabasePicker(const QString &table, QWidget *parent = nullptr);
    ~DatabasePicker() override;

    TableDataSet *dataSet() const { return m_dataSet; }

protected:
    // Reads the table on the connection "DB"; a table the database cannot read throws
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

private:
    void followDataSet();

    TableDataSet *m_dataSet;
};
