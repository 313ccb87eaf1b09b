/*
 * Checks, row by row, how fitOnScreen moves and shrinks a window until the window and its frame
 * lie on the available part of a screen. Each row gives the wanted place, the size without the
 * frame, the frame's margins and the available area, then the place and size expected back. The
 * place is the outer corner of the frame while the size leaves the frame out, so in the framed
 * rows the outer rectangle is 2 wider and 25 higher than the size given.
 */
#include "screenfit.h"

#include <QtTest/QTest>

// Where a window stands on a screen that is too small for its layout.
class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void windowLiesWhollyOnTheAvailableArea_data();
    void windowLiesWhollyOnTheAvailableArea();
};

void ScreenFitTest::windowLiesWhollyOnTheAvailableArea_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("inside");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("fittedPlace");
    QTest::addColumn<QSize>("fittedInside");

    // The game screen's layout, with a caption bar 20 high and thin borders.
    const QPoint game(4, 94);
    const QSize gameInside(788, 474);
    const QMargins frame(1, 20, 1, 5);
    QTest::newRow("fits: kept exactly")
        << game << gameInside << frame << QRect(0, 0, 800, 600) << game << gameInside;
    QTest::newRow("fits with its frame touching every edge: kept exactly")
        << QPoint(0, 0) << QSize(798, 575) << frame << QRect(0, 0, 800, 600) << QPoint(0, 0)
        << QSize(798, 575);
    // With its frame the window is 797 + 2 = 799 wide. From x = 2 it would end at 801, so x
    // becomes 800 - 799 = 1.
    QTest::newRow("the frame would leave the right edge by one pixel: moved left")
        << QPoint(2, 94) << QSize(797, 474) << frame << QRect(0, 0, 800, 600) << QPoint(1, 94)
        << QSize(797, 474);
    // The framed height is 474 + 25 = 499, which leaves 550 - 499 = 51 as the lowest y.
    QTest::newRow("below the bottom: moved up, size kept")
        << game << gameInside << frame << QRect(0, 0, 1024, 550) << QPoint(4, 51) << gameInside;
    QTest::newRow("under a panel at the top: moved down")
        << game << gameInside << frame << QRect(0, 120, 1024, 648) << QPoint(4, 120) << gameInside;
    QTest::newRow("left of a panel on the left: moved right")
        << game << gameInside << frame << QRect(48, 0, 976, 768) << QPoint(48, 94) << gameInside;
    QTest::newRow("wider than the screen: narrowed, at its left edge")
        << game << gameInside << frame << QRect(0, 0, 640, 768) << QPoint(0, 94) << QSize(638, 474);
    QTest::newRow("taller than the screen: lowered, at its top edge")
        << game << gameInside << frame << QRect(0, 0, 1024, 400) << QPoint(4, 0) << QSize(788, 375);
    // The frame is taken off the screen's size: 640 - 2 = 638 and 480 - 25 = 455.
    QTest::newRow("640 x 480: smaller both ways, filling the screen")
        << game << gameInside << frame << QRect(0, 0, 640, 480) << QPoint(0, 0) << QSize(638, 455);
    QTest::newRow("a screen right of the first: moved onto it")
        << game << gameInside << frame << QRect(1280, 0, 1024, 768) << QPoint(1280, 94)
        << gameInside;
    QTest::newRow("frameless title with its menu bar: moved up")
        << QPoint(76, 120) << QSize(301, 322) << QMargins() << QRect(0, 0, 427, 341)
        << QPoint(76, 19) << QSize(301, 322);
    // Only the height is cut, to 256. The width still fits once x is 320 - 301 = 19.
    QTest::newRow("frameless title at four times the scale: lowered to the screen")
        << QPoint(76, 120) << QSize(301, 322) << QMargins() << QRect(0, 0, 320, 256)
        << QPoint(19, 0) << QSize(301, 256);
}

void ScreenFitTest::windowLiesWhollyOnTheAvailableArea() {
    QFETCH(QPoint, place);
    QFETCH(QSize, inside);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, fittedPlace);
    QFETCH(QSize, fittedInside);

    const WindowPlacement fitted = fitOnScreen({place, inside}, frame, available);
    QCOMPARE(fitted.place, fittedPlace);
    QCOMPARE(fitted.inside, fittedInside);
    // Measures the outer rectangle against the area itself, so a row whose expected values
    // overhang the screen cannot pass.
    QVERIFY(available.contains(QRect(fitted.place, fitted.inside.grownBy(frame))));
}

QTEST_APPLESS_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
