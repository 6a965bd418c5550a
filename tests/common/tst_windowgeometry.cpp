// Where a window its user sizes opens: the saved place while a screen shows its title bar, the
// first size centred when nothing is saved, the centre of its screen when the place is off every
// screen, and never taller than its screen.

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
        QTest::newRow("partly off, title bar reachable")
            << QRect(1200, 300, 700, 500) << QRect(1200, 300, 700, 500);
        QTest::newRow("left of every screen") << QRect(-2000, 100, 700, 500) << QRect(333, 114, 700, 500);
        QTest::newRow("title bar above every screen")
            << QRect(100, -600, 700, 500) << QRect(333, 114, 700, 500);
        QTest::newRow("taller than the screen is cut")
            << QRect(100, 30, 700, 2000) << QRect(100, 30, 700, 688);
    }
    void placementKeepsWhatTheScreensShow()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, expected);
        const QRect laptop(0, 0, 1366, 728);
        const QRect second(1366, 0, 1920, 1040);
        QCOMPARE(WindowGeometry::placement(saved, QSize(820, 640), {laptop, second}, laptop), expected);
    }
};

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
