#include "KeyTypeAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {
// A window manager that never activates the picker must not keep the keys for ever.
constexpr int ActivationWaitMs = 500;
} // namespace

KeyTypeAhead::KeyTypeAhead(QObject *parent) : QObject(parent) {}

KeyTypeAhead *KeyTypeAhead::instance()
{
    static QPointer<KeyTypeAhead> one;
    if (!one)
        one = new KeyTypeAhead(QCoreApplication::instance()); // owned by the application
    return one;
}

KeyTypeAhead::Hold::Hold()
{
    instance()->begin();
}

KeyTypeAhead::Hold::~Hold()
{
    instance()->end();
}

void KeyTypeAhead::begin()
{
    if (m_holds++ == 0) {
        m_claimed = false;
        m_ready = false;
        m_picker = nullptr;
    }
    updateFilter();
}

void KeyTypeAhead::end()
{
    if (--m_holds > 0)
        return;
    m_holds = 0;
    // No picker came: what was typed for it goes nowhere, as all input during the call.
    if (!m_claimed)
        m_keys.clear();
    m_picker = nullptr;
    m_ready = true;
    scheduleNext();
    updateFilter();
}

void KeyTypeAhead::deliverTo(QWidget *picker)
{
    KeyTypeAhead *self = instance();
    if (self->m_holds == 0 || self->m_claimed)
        return;
    self->m_claimed = true;
    self->m_picker = picker;
    if (picker->isActiveWindow()) {
        self->ready();
        return;
    }
    QTimer::singleShot(ActivationWaitMs, self, [self, target = QPointer<QWidget>(picker)] {
        if (target && self->m_picker == target && !self->m_ready)
            self->ready();
    });
}

void KeyTypeAhead::ready()
{
    m_ready = true;
    scheduleNext();
}

bool KeyTypeAhead::take(QObject *watched, QEvent *event)
{
    return instance()->keep(watched, event);
}

int KeyTypeAhead::heldKeys()
{
    return int(instance()->m_keys.size());
}

bool KeyTypeAhead::capturing(QObject *watched) const
{
    if ((m_holds > 0 && !m_ready) || !m_keys.empty())
        return true;
    // While the picker is up, a key aimed at the window under it is the picker's too.
    if (m_holds > 0 && m_picker && m_picker->isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->window() != m_picker;
    }
    return false;
}

bool KeyTypeAhead::keep(QObject *watched, QEvent *event)
{
    if (event == m_sending || !capturing(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        m_keys.push_back(std::make_unique<QKeyEvent>(QEvent::KeyPress, key->key(), key->modifiers(),
                                                     key->text(), key->isAutoRepeat(), key->count()));
        updateFilter();
        return true;
    }
    case QEvent::ShortcutOverride:
        // Taken as the focus widget's own, so no shortcut of the window behind fires for it.
        event->accept();
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut: return true;
    default: return false;
    }
}

bool KeyTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_picker && watched == m_picker && !m_ready) {
        ready();
        return false;
    }
    return keep(watched, event);
}

void KeyTypeAhead::scheduleNext()
{
    if (m_scheduled || m_keys.empty() || !m_ready)
        return;
    m_scheduled = true;
    // One key per turn of the event loop: each key's effect (a search, a pick that closes the
    // picker) is done before the next one is looked at.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        sendNext();
    });
}

void KeyTypeAhead::sendNext()
{
    if (m_keys.empty() || !m_ready)
        return;
    // The picker has closed while its caller still runs: the rest waits until the caller has
    // moved on, so it lands where the operator expects it.
    if (m_holds > 0 && (!m_picker || !m_picker->isVisible()))
        return;
    QWidget *target = QApplication::focusWidget();
    if (m_holds > 0 && m_picker && (!target || target->window() != m_picker))
        target = m_picker->focusWidget() ? m_picker->focusWidget() : m_picker.data();
    std::unique_ptr<QKeyEvent> key = std::move(m_keys.front());
    m_keys.pop_front();
    QPointer<QWidget> to(target);
    if (to) {
        // The key may open another picker (F4 again), whose hold then keeps the keys behind it.
        QKeyEvent release(QEvent::KeyRelease, key->key(), key->modifiers(), key->text());
        m_sending = key.get();
        QCoreApplication::sendEvent(to, key.get());
        m_sending = &release;
        if (to)
            QCoreApplication::sendEvent(to, &release);
        m_sending = nullptr;
    }
    updateFilter();
    scheduleNext();
}

void KeyTypeAhead::updateFilter()
{
    const bool wanted = m_holds > 0 || !m_keys.empty();
    if (wanted == m_filtering)
        return;
    m_filtering = wanted;
    if (wanted)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}
