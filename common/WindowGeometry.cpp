/*
 * Places windows on the screens there are and remembers where they were. save writes a window's
 * normal geometry as "x,y,width,height" under "Pencereler/" plus its objectName, and saved reads
 * it back. restore runs the saved value through placement before applying it. placement keeps a
 * saved rectangle that lies, frame included, wholly on the screens; it pulls and shrinks one that
 * hangs off them onto the screen showing most of it, and otherwise centres the saved or first size
 * on the home screen. beside finds room for a second window next to a dialog.
 */
#include "WindowGeometry.h"

#include "SettingsStore.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRegion>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace WindowGeometry {

namespace {

// Room the window manager's frame and title bar take around the client area.
constexpr int FrameWidth = 16;
// Frame therefore adds 8 on the left and right, 24 above and 16 below the client area.
constexpr int FrameHeight = 40;
// The height of the title bar above the client area.
constexpr int TitleHeight = 24;

// The frame around a client area: the title bar above, the borders on the other sides.
constexpr QMargins Frame(FrameWidth / 2, TitleHeight, FrameWidth / 2, FrameHeight - TitleHeight);

// The screen that shows the most of framed; null when none shows any of it.
const QRect *showingMost(const QRect &framed, const QList<QRect> &screens)
{
    // Ties keep the screen listed first, since only a strictly larger area replaces it.
    const QRect *most = nullptr;
    qint64 mostArea = 0;
    for (const QRect &screen : screens) {
        const QRect shown = screen.intersected(framed);
        // Computed in 64 bits, so width times height cannot overflow int.
        const qint64 area = qint64(shown.width()) * shown.height();
        if (!shown.isEmpty() && area > mostArea) {
            mostArea = area;
            most = &screen;
        }
    }
    return most;
}

} // namespace

QString valueName(const QString &objectName)
{
    return QStringLiteral("Pencereler/") + objectName;
}

QRect placement(const QRect &saved, QSize firstSize, const QList<QRect> &screens, const QRect &home)
{
    // An invalid saved rectangle, meaning nothing stored or a side that is not positive, goes
    // straight to centring.
    if (saved.isValid()) {
        const QRect framed = saved.marginsAdded(Frame);
        // What is left of the framed rectangle after every screen is taken away. Empty means it
        // lies wholly on the screens, even when it spans two of them.
        QRegion uncovered(framed);
        for (const QRect &screen : screens)
            uncovered -= screen;
        if (uncovered.isEmpty())
            return saved;
        // Partly off the screens there are now (a place kept from a wider screen): moved and
        // shrunk to lie whole, frame and all, on the screen that shows most of it.
        if (const QRect *nearest = showingMost(framed, screens)) {
            const QRect inner = nearest->marginsRemoved(Frame);
            // Example: saved at 1800×1000 on a screen with 1280×1024 available, inner is 1264×984
            // and the size shrinks to that. On 1920×1080, inner is 1904×1040 and the size is kept.
            const QSize size = saved.size().boundedTo(QSize(qMax(1, inner.width()), qMax(1, inner.height())));
            QRect placed(saved.topLeft(), size);
            // Clamped between inner's left edge and the last position where the whole width still
            // fits; size fits inner, so that range is never empty.
            placed.moveLeft(qMax(inner.left(), qMin(placed.left(), inner.right() + 1 - size.width())));
            placed.moveTop(qMax(inner.top(), qMin(placed.top(), inner.bottom() + 1 - size.height())));
            return placed;
        }
    }
    // Reached with no valid saved place, or one that no screen shows any of. room is the home area
    // less the frame.
    const QSize room(qMax(1, home.width() - FrameWidth), qMax(1, home.height() - FrameHeight));
    const QSize size = (saved.isValid() ? saved.size() : firstSize).boundedTo(room);
    QRect centred(QPoint(), size);
    centred.moveCenter(home.center());
    // The frame's title bar above the client area stays on the screen.
    if (centred.top() < home.top() + TitleHeight)
        centred.moveTop(home.top() + TitleHeight);
    return centred;
}

QRect beside(const QRect &dialog, QSize size, const QRect &screen)
{
    // A small gap, so the two frames read as two windows.
    constexpr int Gap = 4;
    enum class Side { Right, Left, Below, Above };
    struct Room {
        Side side;
        QRect area;
    };
    // Each room spans the whole screen along the dialog. A room with no space beyond the dialog
    // gets a width or height below one and is invalid.
    const Room rooms[] = {
        {Side::Right, QRect(QPoint(dialog.right() + 1 + Gap, screen.top()), screen.bottomRight())},
        {Side::Left, QRect(screen.topLeft(), QPoint(dialog.left() - 1 - Gap, screen.bottom()))},
        {Side::Below, QRect(QPoint(screen.left(), dialog.bottom() + 1 + Gap), screen.bottomRight())},
        {Side::Above, QRect(screen.topLeft(), QPoint(screen.right(), dialog.top() - 1 - Gap))},
    };
    // Lines the window up with the dialog's top (or left) edge where the room allows, and sets it
    // against the dialog on the room's side.
    const auto placeIn = [&dialog](const Room &room, QSize wanted) {
        const QSize fitted = wanted.boundedTo(room.area.size());
        // fitted never exceeds the room, so high is never below low.
        const auto level = [](int at, int low, int high) { return qMax(low, qMin(at, high)); };
        QRect placed(QPoint(), fitted);
        switch (room.side) {
        case Side::Right:
        case Side::Left:
            placed.moveTop(level(dialog.top(), room.area.top(), room.area.bottom() + 1 - fitted.height()));
            placed.moveLeft(room.side == Side::Right ? room.area.left()
                                                     : room.area.right() + 1 - fitted.width());
            break;
        case Side::Below:
        case Side::Above:
            placed.moveLeft(level(dialog.left(), room.area.left(), room.area.right() + 1 - fitted.width()));
            placed.moveTop(room.side == Side::Below ? room.area.top()
                                                    : room.area.bottom() + 1 - fitted.height());
            break;
        }
        return placed;
    };
    for (const Room &room : rooms)
        if (room.area.width() >= size.width() && room.area.height() >= size.height())
            return placeIn(room, size);
    const Room *roomiest = nullptr;
    qint64 most = 0;
    for (const Room &room : rooms) {
        const QSize fitted = size.boundedTo(room.area.size());
        // Invalid rooms score zero. Bounded to a room's negative width and height, both sides
        // would be negative and their product positive.
        const qint64 area = room.area.isValid() ? qint64(fitted.width()) * fitted.height() : 0;
        if (area > most) {
            most = area;
            roomiest = &room;
        }
    }
    if (!roomiest) // the dialog fills the screen: nowhere beside it
        return QRect(screen.topLeft(), size.boundedTo(screen.size()));
    return placeIn(*roomiest, size);
}

QRect saved(const QString &objectName)
{
    // Anything but four comma-separated integers reads as an invalid QRect, and so does a
    // rectangle with a side that is not positive; placement treats either as nothing saved.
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
    // The window's own screen is home; without one, the primary screen is used, and with no screen
    // at all nothing changes.
    const QScreen *home = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!home)
        return;
    QList<QRect> screens;
    // availableGeometry leaves out task bars and docks, so placement keeps windows off them.
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QRect geometry =
        placement(saved(window->objectName()), firstSize, screens, home->availableGeometry());
    // Grown to the minimum size hint, which can push the window past the edge placement kept it
    // within.
    window->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(window->minimumSizeHint())));
}

void save(const QWidget *window)
{
    // A maximized window stores its normal geometry, so the next restore opens it at its
    // unmaximized place and size.
    const QRect geometry = window->isMaximized() ? window->normalGeometry() : window->geometry();
    // Nothing is written for an invalid geometry, so the place saved earlier stays.
    if (!geometry.isValid())
        return;
    SettingsStore::write(valueName(window->objectName()), QStringLiteral("%1,%2,%3,%4")
                                                              .arg(geometry.x())
                                                              .arg(geometry.y())
                                                              .arg(geometry.width())
                                                              .arg(geometry.height()));
}

} // namespace WindowGeometry
