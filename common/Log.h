#pragma once
// The one writer of the program-wide log lines. Every window's own Log calls writeLog; the
// output window hands its memo over at construction.

#include <QDateTime>
#include <QString>

class QPlainTextEdit;

namespace OutputLog {

// The memo that receives the lines; nullptr drops them.
void setMemo(QPlainTextEdit *memo);
QPlainTextEdit *memo();

// "yyyy-mm-dd hh:nn:ss.zzz  " followed by text; an empty text is an empty line.
QString formatLine(const QString &text, const QDateTime &when);

// The lines around one service call, the same in every window: the call, its failure and the
// separator that closes a query.
inline const QString Ayirac = QStringLiteral("---------------");
// Calling "YukBildirimiDetayi"...
QString calling(const QString &operation);
// "ERROR : " followed by the operations layer's reason.
QString hata(const QString &lastError);

// Appends one line to the memo, stamped with the current local time. A line beginning with
// "ERROR" or "UYARI" also shows the memo's window, in front but without taking the focus.
void writeLog(const QString &text);

} // namespace OutputLog
