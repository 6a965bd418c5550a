#pragma once
// The navigator: the row of buttons over a TableDataSet.
//
// Its objectNames are "First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Post",
// "Cancel", "Refresh". Delete asks "Delete record?" with OK and Cancel
// (MessageBoxes::askOkCancel) first. attachView() keeps the view's current row and the data
// set's in step, posts a pending change when the user moves to another row, makes Ctrl+Delete
// in the view ask and delete like the button, and after Insert puts the focus on the new row's
// first visible cell.

#include "TableDataSet.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractItemView;
class QPushButton;

class Navigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static QList<Button> allButtons();
    static QList<Button> editingButtons(); // insert, delete, edit, post, cancel, refresh

    explicit Navigator(QWidget *parent = nullptr, const QList<Button> &buttons = allButtons());

    void setDataSet(TableDataSet *dataSet);
    TableDataSet *dataSet() const { return m_dataSet; }
    void attachView(QAbstractItemView *view);

    QPushButton *button(Button which) const;
    static QString objectNameOf(Button which);

    // What the buttons do; each runs guarded, so a database error reaches the general error
    // handler and the data set stays as it was.
    void click(Button which);
    // Asks "Delete record?" and deletes on OK; false when nothing was deleted.
    bool confirmAndDelete();

private:
    void updateButtons();
    void connectView();
    void focusNewRow();

    QPointer<TableDataSet> m_dataSet;
    QPointer<QAbstractItemView> m_view;
    QList<QPair<Button, QPushButton *>> m_buttons;
};
