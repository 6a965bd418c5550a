#include "UserInputFilter.h"

#include "KeyTypeAhead.h"
#include "VEKIL_SUNUCU_GIRISI_PENCERE1.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QSet>
#include <memory>

namespace {

bool isUserInput(const QEvent &event)
{
    static const QSet<QEvent::Type> inputTypes{
        QEvent::MouseButtonPress,
        QEvent::MouseButtonRelease,
        QEvent::MouseButtonDblClick,
        QEvent::MouseMove,
        QEvent::NonClientAreaMouseButtonPress,
        QEvent::NonClientAreaMouseButtonRelease,
        QEvent::NonClientAreaMouseButtonDblClick,
        QEvent::NonClientAreaMouseMove,
        QEvent::Wheel,
        QEvent::KeyPress,
        QEvent::KeyRelease,
        QEvent::ShortcutOverride,
        QEvent::Shortcut,
        QEvent::InputMethod,
        QEvent::ContextMenu,
        QEvent::TouchBegin,
        QEvent::TouchUpdate,
        QEvent::TouchEnd,
        QEvent::TouchCancel,
        QEvent::TabletPress,
        QEvent::TabletMove,
        QEvent::TabletRelease,
        QEvent::NativeGesture,
        QEvent::Gesture,
        QEvent::DragEnter,
        QEvent::DragMove,
        QEvent::Drop,
    };
    // The program's own closes are not spontaneous and pass.
    if (event.type() == QEvent::Close && event.spontaneous())
        return true;
    return inputTypes.contains(event.type());
}

} // namespace

bool UserInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(*event))
        return false;
    // Keys typed while a picker's list is fetched are the picker's: held for it, not dropped.
    if (KeyTypeAhead::take(watched, event))
        return true;
    if (event->type() == QEvent::Close)
        event->ignore();
    return true;
}

korvaesya::soap::CallHooks windowCallHooks()
{
    // One filter shared by both hooks, alive as long as either is installed.
    auto filter = std::make_shared<UserInputFilter>();
    return {
        [filter] {
            if (QCoreApplication *application = QCoreApplication::instance())
                application->installEventFilter(filter.get());
            if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        },
        [filter] {
            if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                QGuiApplication::restoreOverrideCursor();
            if (QCoreApplication *application = QCoreApplication::instance())
                application->removeEventFilter(filter.get());
        },
        // The proxy's login is asked in a window of its own, which takes input while the call
        // waits: the filter and the wait cursor step aside for it.
        [filter](const QString &proxy) {
            QCoreApplication *application = QCoreApplication::instance();
            const bool gui = qobject_cast<QGuiApplication *>(application) != nullptr;
            if (!gui)
                return std::optional<korvaesya::soap::ProxyLogin>();
            application->removeEventFilter(filter.get());
            QGuiApplication::restoreOverrideCursor();
            std::optional<korvaesya::soap::ProxyLogin> login = TVEKIL_SUNUCU_GIRISI_PENCERE::ask(proxy);
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            application->installEventFilter(filter.get());
            return login;
        },
    };
}
