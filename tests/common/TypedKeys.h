#pragma once
// Typing as a keyboard layout does it: QTest's own helpers take Latin-1 only.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Types text into widget key by key, each key press carrying its character, Turkish letters
// included.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}
