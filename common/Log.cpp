#include "Log.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace OutputLog {

namespace {

QPointer<QPlainTextEdit> g_memo;

// To the text control an empty memo and a memo holding one empty line look the same, so an
// empty line written into an empty memo would vanish. Its first block carries this mark instead,
// and the next line starts a second block. Emptying the memo makes new blocks without the mark.
constexpr int HoldsOneEmptyLine = 1;

// A failure logged into a hidden window is a failure nobody sees: a line beginning with "ERROR"
// or "UYARI" (the exchange log cannot be written) brings the memo's window up in front, without taking the
// focus from the window (or the modal dialog) the operator works in.
void bringUp(QWidget *window)
{
    QWidget *working = QApplication::activeWindow();
    const bool hidden = !window->isVisible();
    if (hidden) {
        const bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
    window->raise();
    // Some platforms activate every window they show, once the show has reached them. While a
    // modal dialog runs no other window may take the focus, so the dialog takes it back then.
    QWidget *modal = QApplication::activeModalWidget();
    if (hidden && modal && modal == working) {
        auto *watch = new QObject(window);
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, watch,
                         [watch, window, dialog = QPointer<QWidget>(modal)](QWindow *focus) {
                             if (dialog && focus == window->windowHandle())
                                 dialog->activateWindow();
                             watch->deleteLater();
                         });
        QTimer::singleShot(1000, watch, &QObject::deleteLater);
    }
}

void append(QPlainTextEdit *memo, const QString &line)
{
    QTextDocument *document = memo->document();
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
    memo->appendPlainText(line);
}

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

QString calling(const QString &operation)
{
    return QStringLiteral("Calling \"%1\"...").arg(operation);
}

QString hata(const QString &lastError)
{
    return QStringLiteral("ERROR : ") + lastError;
}

void writeLog(const QString &text)
{
    if (!g_memo)
        return;
    append(g_memo, formatLine(text, QDateTime::currentDateTime()));
    if (text.startsWith(QLatin1String("ERROR")) || text.startsWith(QLatin1String("UYARI")))
        bringUp(g_memo->window());
}

} // namespace OutputLog
