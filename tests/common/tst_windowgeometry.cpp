// Where a window its user sizes opens: the saved place while the screens show it whole, moved
// and shrunk onto the screen that shows most of it when it is partly off them, the first size
// centred when nothing is saved, the centre of its screen when the place is off every screen.
// And where the output window goes beside a dialog: never over it.

#include "WindowGeometry.h"

#include <QRect>
#include <QtTest>

class TestWindowGeometry : public QObject {
    Q_OBJECT
private slots:
    void placementKeepsWhatTheScreensShow_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("expected");
        const QSize first(820, 640);
        QTest::newRow("nothing saved: the first size, centred") << QRect() << QRect(QPoint(273, 44), first);
        QTest::newRow("saved on the first screen") << QRect(100, 120, 700, 500) << QRect(100, 120, 700, 500);
        QTest::newRow("saved on the second screen")
            << QRect(1500, 100, 700, 500) << QRect(1500, 100, 700, 500);
        QTest::newRow("across both screens, shown whole")
            << QRect(1300, 100, 700, 500) << QRect(1300, 100, 700, 500);
        QTest::newRow("partly off: onto the screen that shows most of it")
            << QRect(1200, 300, 700, 500) << QRect(1374, 300, 700, 500);
        QTest::newRow("below the first screen, mostly on it")
            << QRect(900, 400, 700, 500) << QRect(658, 212, 700, 500);
        QTest::newRow("left of every screen") << QRect(-2000, 100, 700, 500) << QRect(333, 114, 700, 500);
        QTest::newRow("title bar above every screen")
            << QRect(100, -600, 700, 500) << QRect(333, 114, 700, 500);
        QTest::newRow("taller than the screen is cut")
            << QRect(100, 30, 700, 2000) << QRect(100, 24, 700, 688);
    }
    void placementKeepsWhatTheScreensShow()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, expected);
        const QRect laptop(0, 0, 1366, 728);
        const QRect second(1366, 0, 1920, 1040);
        QCOMPARE(WindowGeometry::placement(saved, QSize(820, 640), {laptop, second}, laptop), expected);
    }

    // A window left wide on a 1366 screen and opened on a 1024×768 one: it lies whole on the
    // screen, title bar and borders included.
    void placeFromAWiderScreenIsShrunkOntoTheSmallerOne_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("the whole width") << QRect(8, 24, 1350, 688);
        QTest::newRow("right half off") << QRect(600, 100, 800, 600);
        QTest::newRow("below the bottom") << QRect(100, 500, 700, 600);
        QTest::newRow("over the left edge") << QRect(-300, 50, 900, 500);
    }
    void placeFromAWiderScreenIsShrunkOntoTheSmallerOne()
    {
        QFETCH(QRect, saved);
        const QRect screen(0, 0, 1024, 728); // 1024×768 less a task bar
        const QRect placed = WindowGeometry::placement(saved, QSize(820, 640), {screen}, screen);
        QVERIFY2(screen.contains(placed.adjusted(-8, -24, 8, 16)), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                                                  .arg(placed.x())
                                                                                  .arg(placed.y())
                                                                                  .arg(placed.width())
                                                                                  .arg(placed.height())));
        QCOMPARE(placed.size(), saved.size().boundedTo(QSize(1008, 688)));
    }

    void besideADialogNeverOverIt_data()
    {
        QTest::addColumn<QRect>("dialog");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        const QSize output(780, 470);
        QTest::newRow("room on the right") << QRect(10, 100, 400, 300) << output << QRect(414, 100, 780, 470);
        QTest::newRow("room on the left only")
            << QRect(900, 50, 400, 300) << output << QRect(116, 50, 780, 470);
        QTest::newRow("kept level but on the screen")
            << QRect(10, 600, 400, 300) << output << QRect(414, 430, 780, 470);
        QTest::newRow("wide dialog: below it")
            << QRect(100, 0, 1100, 300) << output << QRect(100, 304, 780, 470);
        QTest::newRow("wide dialog low down: above it")
            << QRect(100, 600, 1100, 300) << output << QRect(100, 126, 780, 470);
        QTest::newRow("no side holds it: the roomiest, shrunk")
            << QRect(300, 200, 700, 400) << output << QRect(300, 604, 780, 296);
    }
    void besideADialogNeverOverIt()
    {
        QFETCH(QRect, dialog);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1366, 900);
        const QRect placed = WindowGeometry::beside(dialog, size, screen);
        QCOMPARE(placed, expected);
        QVERIFY(!placed.intersects(dialog));
        QVERIFY(screen.contains(placed));
    }
};

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
