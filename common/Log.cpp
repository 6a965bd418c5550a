#include "Log.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace OutputLog {

namespace {

QPointer<QPlainTextEdit> g_memo;

// To the text control an empty memo and a memo holding one empty line look the same, so an
// empty line written into an empty memo would vanish. Its first block carries this mark instead,
// and the next line starts a second block. Emptying the memo makes new blocks without the mark.
constexpr int HoldsOneEmptyLine = 1;

} // namespace

void setMemo(QPlainTextEdit *memo)
{
    g_memo = memo;
}

QPlainTextEdit *memo()
{
    return g_memo;
}

QString formatLine(const QString &text, const QDateTime &when)
{
    if (text.isEmpty())
        return QString();
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz  ")) + text;
}

void writeLog(const QString &text)
{
    if (!g_memo)
        return;
    const QString line = formatLine(text, QDateTime::currentDateTime());
    QTextDocument *document = g_memo->document();
    if (document->isEmpty()) {
        QTextBlock first = document->firstBlock();
        if (first.userState() == HoldsOneEmptyLine) {
            QTextCursor cursor(document);
            cursor.movePosition(QTextCursor::End);
            cursor.insertBlock();
            cursor.insertText(line);
            return;
        }
        if (line.isEmpty()) {
            first.setUserState(HoldsOneEmptyLine);
            return;
        }
    }
    g_memo->appendPlainText(line);
}

} // namespace OutputLog
