#include "WindowGeometry.h"

#include "SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace WindowGeometry {

namespace {

// Room the window manager's frame and title bar take around the client area.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 40;
// How much of a title bar a screen must show for the user to reach it with the mouse.
constexpr int TitleHeight = 24;
constexpr int ReachableTitleWidth = 48;

bool titleBarShown(const QRect &geometry, const QList<QRect> &screens)
{
    const QRect titleBar(geometry.left(), geometry.top() - TitleHeight, geometry.width(), TitleHeight);
    for (const QRect &screen : screens) {
        const QRect shown = screen.intersected(titleBar);
        if (!shown.isEmpty() && shown.width() >= qMin(ReachableTitleWidth, geometry.width()))
            return true;
    }
    return false;
}

} // namespace

QString valueName(const QString &objectName)
{
    return QStringLiteral("Pencereler/") + objectName;
}

QRect placement(const QRect &saved, QSize firstSize, const QList<QRect> &screens, const QRect &home)
{
    const QSize room(qMax(1, home.width() - FrameWidth), qMax(1, home.height() - FrameHeight));
    const QSize size = (saved.isValid() ? saved.size() : firstSize).boundedTo(room);
    if (saved.isValid() && titleBarShown(QRect(saved.topLeft(), size), screens))
        return QRect(saved.topLeft(), size);
    QRect centred(QPoint(), size);
    centred.moveCenter(home.center());
    // The frame's title bar above the client area stays on the screen.
    if (centred.top() < home.top() + TitleHeight)
        centred.moveTop(home.top() + TitleHeight);
    return centred;
}

QRect saved(const QString &objectName)
{
    const QStringList parts = SettingsStore::read(valueName(objectName)).split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    int numbers[4];
    for (int index = 0; index < 4; ++index) {
        bool ok = false;
        numbers[index] = parts.at(index).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    const QRect geometry(numbers[0], numbers[1], numbers[2], numbers[3]);
    return geometry.isValid() ? geometry : QRect();
}

void restore(QWidget *window, QSize firstSize)
{
    const QScreen *home = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!home)
        return;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QRect geometry =
        placement(saved(window->objectName()), firstSize, screens, home->availableGeometry());
    window->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(window->minimumSizeHint())));
}

void save(const QWidget *window)
{
    const QRect geometry = window->isMaximized() ? window->normalGeometry() : window->geometry();
    if (!geometry.isValid())
        return;
    SettingsStore::write(valueName(window->objectName()), QStringLiteral("%1,%2,%3,%4")
                                                              .arg(geometry.x())
                                                              .arg(geometry.y())
                                                              .arg(geometry.width())
                                                              .arg(geometry.height()));
}

} // namespace WindowGeometry
