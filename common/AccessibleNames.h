#pragma once
// The names a screen reader announces for the entries of a window. Every edit (line edits,
// combo boxes, date, time and spin boxes) carries the caption of its label as its accessible
// name; where one caption labels several edits of the window, each name starts with its group
// ("Gönderen Vergi No", "Alıcı Vergi No"). Windows are laid out with labels beside their edits
// (a form row, a label with its buddy, a label just before the edit in a row), so the names are
// read from the layout once the window is built: KorvaWindow does it each time it shows a
// window, and a name the window set itself is kept.

#include <QList>
#include <QString>

class QWidget;

namespace AccessibleNames {

// Names the edits of window that have no accessible name yet.
void apply(QWidget *window);

// The edits of window a user reaches: its own (not those of a window it owns, nor the inner
// edit of a combo or spin box, nor a grid's cell editor) and not hidden by the program.
QList<QWidget *> edits(QWidget *window);

} // namespace AccessibleNames
