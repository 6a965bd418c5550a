#pragma once
// What the editor and picker tests share: the log lines without their time stamps, the texts
// of every edit of a window by objectName (to prove which edits a pick changed), grid cells cut
// short, typing, and a driver that acts on the modal windows a handler opens.

#include "Log.h"
#include "ModalSteps.h"
#include "TypedKeys.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// The lines of the program-wide log memo, without "yyyy-mm-dd hh:nn:ss.zzz  ".
inline QStringList logLines()
{
    QStringList lines;
    if (QPlainTextEdit *memo = OutputLog::memo()) {
        const QString text = memo->toPlainText();
        if (!text.isEmpty())
            for (const QString &line : text.split(QLatin1Char('\n')))
                lines << line.mid(25);
    }
    return lines;
}

inline void clearLog()
{
    if (QPlainTextEdit *memo = OutputLog::memo())
        memo->clear();
}

// The named line edits of window itself: not those inside date and time pickers, nor those of
// other windows parented to it.
inline QList<QLineEdit *> ownEdits(const QWidget *window)
{
    QList<QLineEdit *> edits;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (edit->window() == window && !edit->objectName().isEmpty() &&
            !edit->objectName().startsWith(QLatin1String("qt_")))
            edits << edit;
    return edits;
}

// objectName -> text of every own line edit of window.
inline QMap<QString, QString> editTexts(const QWidget *window)
{
    QMap<QString, QString> texts;
    for (const QLineEdit *edit : ownEdits(window))
        texts.insert(edit->objectName(), edit->text());
    return texts;
}

// Writes "<name>-before" into every own line edit of window, so that any change shows.
inline void markEdits(QWidget *window)
{
    for (QLineEdit *edit : ownEdits(window))
        edit->setText(edit->objectName() + QStringLiteral("-before"));
}

// Columns of grid whose width is less than a cell text of theirs needs, as "column: text".
inline QStringList cutCells(const QTableView *grid, const QList<int> &columns)
{
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    QStringList cut;
    for (int column : columns)
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString text = grid->model()->index(row, column).data().toString();
            if (grid->columnWidth(column) < grid->fontMetrics().horizontalAdvance(text) + margins)
                cut << QStringLiteral("%1: %2").arg(column).arg(text);
        }
    return cut;
}
