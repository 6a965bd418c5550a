#include "QueryColumn.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace QueryColumn {

void layOut(QWidget *window, const QString &caption, QLineEdit *edit, QPushButton *button,
            QPlainTextEdit *memo)
{
    auto *label = new QLabel(caption, window);
    label->setBuddy(edit);
    if (!memo) {
        // A narrow window has its caption cut in the title bar ("Mesleki Yet...lik Sorgula"):
        // the edit is made wide enough for the caption in a bold title font, the frame's
        // buttons and icon beside it.
        QFont titleFont = window->font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) * 6 / 5 + 100;
        edit->setMinimumWidth(std::max(edit->minimumWidth(), titleWidth));
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(button, 0, Qt::AlignRight);
        return;
    }
    auto *column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(edit);
    column->addWidget(button);
    column->addStretch();
    auto *layout = new QHBoxLayout(window);
    layout->addLayout(column);
    layout->addWidget(memo, 1);
}

} // namespace QueryColumn
