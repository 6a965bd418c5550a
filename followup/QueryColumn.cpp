#include "QueryColumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace QueryColumn {

void layOut(QWidget *window, const QString &caption, QLineEdit *edit, QPushButton *button,
            QPlainTextEdit *memo)
{
    auto *label = new QLabel(caption, window);
    label->setBuddy(edit);
    if (!memo) {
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
