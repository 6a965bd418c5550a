#pragma once
// The column the registry checks and the detail window share: a caption above the edit it
// names, the edit, the button that runs the query, and optionally a memo beside them.

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace QueryColumn {

// Makes window's layout. Without a memo the button sits at the right under the edit; with one,
// the button spans the column, which keeps to the top and leaves the spare width to the memo.
void layOut(QWidget *window, const QString &caption, QLineEdit *edit, QPushButton *button,
            QPlainTextEdit *memo = nullptr);

} // namespace QueryColumn
