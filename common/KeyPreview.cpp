#include "KeyPreview.h"

#include "KorvaApplication.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

// A grid cell being edited: its editor (a line edit, a drop-down, a date editor) lives on the
// grid's viewport. Escape there ends that edit only.
bool editsAGridCell(QWidget *target)
{
    for (QWidget *widget = target; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        QWidget *parent = widget->parentWidget();
        if (auto *view = parent ? qobject_cast<QAbstractItemView *>(parent->parentWidget()) : nullptr;
            view && parent == view->viewport())
            return true;
    }
    return false;
}

// Enter (either key, no other modifier) on a focused push or tool button presses it, as Space
// does: our buttons are no dialog's default, so nothing else would.
bool pressesAButton(QWidget *target, const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
        return false;
    if (!qobject_cast<QPushButton *>(target) && !qobject_cast<QToolButton *>(target))
        return false;
    return target->isEnabled() && target->isVisible();
}

} // namespace

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview *KeyPreview::install(QWidget *window, Handler handler)
{
    return new KeyPreview(window, std::move(handler)); // parented to the window
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Escape in an open cell editor ends that edit; in an active menu bar it leaves the menu bar.
    if (key->key() == Qt::Key_Escape && (editsAGridCell(target) || qobject_cast<QMenuBar *>(target)))
        return false;
    if (m_handler) {
        bool consumed = true; // a key whose handler failed goes no further
        runGuarded([&] { consumed = m_handler(key); });
        if (consumed)
            return true;
    }
    if (key->key() == Qt::Key_Escape) {
        m_window->close();
        return true;
    }
    if (pressesAButton(target, key)) {
        static_cast<QAbstractButton *>(target)->click();
        return true;
    }
    return false;
}
