#pragma once
// Where a window the user sizes opens: the size and place its user last left it at, kept in the
// per-user settings store under the window's objectName, or else a first size that fits the
// screen, centred on it.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace WindowGeometry {

// The settings store's value name of a window's geometry.
QString valueName(const QString &objectName);

// The geometry to open at, given the saved one (invalid when there is none), the available areas
// of every screen and the area of the screen the window opens on. A saved place the screens show
// whole, frame included, is kept; one partly off them is moved and shrunk to lie whole on the
// screen that shows most of it; one no screen shows is dropped for the centre of home, cut to
// home less room for the window frame.
QRect placement(const QRect &saved, QSize firstSize, const QList<QRect> &screens, const QRect &home);

// Where a window of frame size goes beside dialog (a frame geometry) on screen (an available
// area), never over it: to its right, else its left, else below, else above, whichever first
// holds the whole size, level with the dialog. When no side holds it, the side with the most room
// takes it shrunk to that room. The frame geometry to give the window.
QRect beside(const QRect &dialog, QSize size, const QRect &screen);

// The geometry window last left stored in the settings store; invalid when none or unreadable.
QRect saved(const QString &objectName);

// Gives window the geometry of placement() for its saved one and the screens there are now.
void restore(QWidget *window, QSize firstSize);
// Stores where window is now (its normal geometry when maximised).
void save(const QWidget *window);

} // namespace WindowGeometry
