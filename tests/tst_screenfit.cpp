/*
 * Checks that windows fit on small screens, first as plain arithmetic and then on real windows.
 * The first test hands a place, an inner size, a frame and a screen area to fitOnScreen and
 * compares the answer with a table. The second shows a screen, grabs its view, draws the same
 * scene unscaled and stretches it to where the view puts it, then measures how far the two
 * pictures differ. The scale comes from the environment and has to be taken before the application
 * object exists.
 */
#include "controls/twips.h"
#include "gamedriver.h"
#include "howtoplay.h"
#include "titlescreen.h"
#include "window/scaledview.h"
#include "window/screenfit.h"
#include "window/screenscale.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

// Where a window stands on a screen that is too small for its layout, and
// each screen whole at the scale factor the suite is started with.
class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void windowLiesWhollyOnTheAvailableArea_data();
    void windowLiesWhollyOnTheAvailableArea();
    void everyScreenIsWholeAtItsScale_data();
    void everyScreenIsWholeAtItsScale();
};

void ScreenFitTest::windowLiesWhollyOnTheAvailableArea_data() {
    // The place is the top left corner of the frame, while the size is that of the area inside it.
    // In the first row 94 + 20 + 474 + 5 = 593, so the window ends above 600.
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
    // With its frame the window is 1 + 797 + 1 = 799 wide, so from x = 2 it would reach 801 on a
    // screen of 800.
    QTest::newRow("the frame would leave the right edge by one pixel: moved left")
        << QPoint(2, 94) << QSize(797, 474) << frame << QRect(0, 0, 800, 600) << QPoint(1, 94)
        << QSize(797, 474);
    // The outer height is 474 + 25 = 499, and 550 - 499 = 51 is the lowest top edge that still
    // fits.
    QTest::newRow("below the bottom: moved up, size kept")
        << game << gameInside << frame << QRect(0, 0, 1024, 550) << QPoint(4, 51) << gameInside;
    QTest::newRow("under a panel at the top: moved down")
        << game << gameInside << frame << QRect(0, 120, 1024, 648) << QPoint(4, 120) << gameInside;
    QTest::newRow("left of a panel on the left: moved right")
        << game << gameInside << frame << QRect(48, 0, 976, 768) << QPoint(48, 94) << gameInside;
    QTest::newRow("wider than the screen: narrowed, at its left edge")
        << game << gameInside << frame << QRect(0, 0, 640, 768) << QPoint(0, 94) << QSize(638, 474);
    // The size gives way once moving cannot help: 400 less 25 for the frame leaves 375 inside.
    QTest::newRow("taller than the screen: lowered, at its top edge")
        << game << gameInside << frame << QRect(0, 0, 1024, 400) << QPoint(4, 0) << QSize(788, 375);
    QTest::newRow("640 x 480: smaller both ways, filling the screen")
        << game << gameInside << frame << QRect(0, 0, 640, 480) << QPoint(0, 0) << QSize(638, 455);
    QTest::newRow("a screen right of the first: moved onto it")
        << game << gameInside << frame << QRect(1280, 0, 1024, 768) << QPoint(1280, 94)
        << gameInside;
    QTest::newRow("frameless title with its menu bar: moved up")
        << QPoint(76, 120) << QSize(301, 322) << QMargins() << QRect(0, 0, 427, 341)
        << QPoint(76, 19) << QSize(301, 322);
    // The two directions are settled apart: the width fits after a move to 320 - 301 = 19, while
    // the height of 322 is cut to 256.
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
    // Holds the table itself to the rule too: an expected value that let the frame stick out would
    // fail here.
    QVERIFY(available.contains(QRect(fitted.place, fitted.inside.grownBy(frame))));
}

void ScreenFitTest::everyScreenIsWholeAtItsScale_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("title") << u"title"_s;
    QTest::newRow("how to play") << u"howtoplay"_s;
    QTest::newRow("game, ready") << u"ready"_s;
    QTest::newRow("game, results") << u"results"_s;
}

namespace {

// The share of pixels whose colour is far from the other image's.
double farApart(const QImage &a, const QImage &b) {
    // Counts a pixel when its most different channel is more than 96 apart, so 255 against 159
    // passes and 255 against 158 counts. The second image must be at least as large as the first,
    // whose size drives the loops.
    int far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            far += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                             std::abs(p.blue() - q.blue())}) > 96;
        }
    }
    return double(far) / (a.width() * a.height());
}

} // namespace

// What the view shows is the scene as a scale of 1 draws it, made as small
// or as large as the window is: every control inside it, none cut off.
void ScreenFitTest::everyScreenIsWholeAtItsScale() {
    QFETCH(QString, screen);
    // Declared before the screens that are given it, so it is destroyed after them.
    ManualTicks ticks;
    TitleScreen title(titleScreenDefinition(), ticks);
    HowToPlayScreen howToPlay(howToPlayDefinition(), ticks);
    GameDriver d;
    Window *window = &d.w;
    if (screen == u"title"_s) {
        window = &title;
        title.show();
    } else if (screen == u"howtoplay"_s) {
        window = &howToPlay;
        howToPlay.show();
    } else {
        // Any name but the three compared here leads to the finished game, which is how "results"
        // gets there.
        d.reach(screen == u"ready"_s ? GameScreen::State::Ready : GameScreen::State::Finished);
    }
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ScaledView *view = window->view();
    QVERIFY(window->rect().contains(view->geometry()));

    // The grab is in device pixels, so at a ratio of 2 it is twice as wide and high as the view.
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF scene = view->sceneRect();
    // The scene is measured in twips, hence the division to get its size in pixels.
    QImage atOne(scene.size().toSize() / twips::perPixel, QImage::Format_RGB32);
    atOne.fill(view->backgroundBrush().color());
    QPainter painter(&atOne);
    painter.setRenderHints(view->renderHints());
    view->scene()->render(&painter, QRectF(atOne.rect()), scene);
    painter.end();
    // The scene where the view puts it, as a scale of 1 draws it.
    const qreal ratio = view->devicePixelRatioF();
    // The mapped rectangle is in logical pixels and the expected image in device pixels. At a
    // ratio of 2, a scene at (10, 5) is therefore drawn at (20, 10), with its size doubled as
    // well.
    const QRectF target = view->viewportTransform().mapRect(scene);
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(view->backgroundBrush().color());
    painter.begin(&expected);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(target.topLeft() * ratio, target.size() * ratio), atOne);
    painter.end();
    // Only the edges of shapes and letters, smoothed differently, may differ.
    QVERIFY2(farApart(shown, expected) < 0.05,
             qPrintable(u"%1 of the pixels differ"_s.arg(farApart(shown, expected))));
}

// A scale below 1 is the screens' own, as in the program.
int main(int argc, char *argv[]) {
    // Must come before QApplication, which reads Qt's scale settings while it is constructed. This
    // is why the suite has its own main.
    screenscale::takeFromEnvironment();
    QApplication app(argc, argv);
    ScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screenfit.moc"
