#pragma once
// The small parts windows are built from: named edits and labels, the digits-only edit, buttons
// that never act as the dialog's default, the small "+" beside an edit, date and time pickers
// in the screen's formats, and grids whose columns follow their content.

#include <QList>
#include <QString>

class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class QWidget;

namespace FormKit {

// Gives a widget its objectName and hands it back, for one-line creation.
template <class Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit *edit(QWidget *parent, const char *name);
// Digits only, typed, pasted or dropped alike; text the program sets is kept as it is.
QLineEdit *digitsEdit(QWidget *parent, const char *name);
QLabel *label(QWidget *parent, const char *name, const QString &caption);
// A push button that Enter in an edit does not press.
QPushButton *button(QWidget *parent, const char *name, const QString &caption);
// The small bold "+" beside an edit that fills the edit from a list, made beside it (same
// parent). As with a drop-down, F4 or Alt+Down in the edit presses it, so the button itself is
// no Tab stop.
QPushButton *plusButton(QLineEdit *edit, const char *name);
// An edit (or any field) taking the spare width with its button beside it.
QHBoxLayout *withButton(QWidget *field, QPushButton *button);
// A caption in column 0 and its field in column 1 of a form grid; the caption is the field's buddy.
void addRow(QGridLayout *grid, int row, QLabel *caption, QWidget *field);

// The short date of the default locale, with a calendar that drops down.
QDateEdit *datePicker(QWidget *parent, const char *name);
// The long time of the default locale without its time zone (the screen's one time format).
QTimeEdit *timePicker(QWidget *parent, const char *name);

// Columns as wide as their title, their content (every row) and, for dates and times, their
// cell editor, at most maxWidth pixels each, sized again when the grid's rows or width change;
// the stretch columns (model columns) share the spare width.
void fitColumns(QTableView *grid, const QList<int> &stretchColumns, int maxWidth = 320);
void fitColumns(QTableView *grid, int stretchColumn = -1, int maxWidth = 320);

} // namespace FormKit
