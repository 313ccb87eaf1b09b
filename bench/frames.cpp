// Costs of the game's events, each with the repaint it causes: a flight tick,
// a bonus step, the last bonus step with the ring painted, a new game and the
// reopening of the game screen, at scale 1 and at larger window sizes, and a
// flight tick on a bare Qt scene of the same items for comparison.
//
// Prints "name value" lines. With --callgrind it runs fewer operations and,
// under `valgrind --tool=callgrind --collect-atstart=no`, collects costs only
// inside the measured operations and dumps each section under its name.
#include "controls/twips.h"
#include "gamedriver.h"
#include "window/scaledview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEvent>
#include <algorithm>
#include <cstdio>
#include <random>
#include <valgrind/callgrind.h>

namespace {

// Counts the paint events of a view's viewport and the device pixels they
// ask to be drawn.
class PaintMeter : public QObject {
public:
    explicit PaintMeter(QWidget *viewport)
        : m_viewport(viewport) {
        viewport->installEventFilter(this);
    }

    int paints = 0;
    qint64 pixels = 0;
    int wholeViewPaints = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (object == m_viewport && event->type() == QEvent::Paint) {
            const QRegion &region = static_cast<QPaintEvent *>(event)->region();
            const qreal ratio = m_viewport->devicePixelRatioF();
            qint64 area = 0;
            for (const QRect &r : region)
                area += qint64(r.width()) * r.height();
            pixels += qint64(area * ratio * ratio);
            // QRegion::contains(QRect) only tells an overlap; the exact test
            // is dear, so only a region as large as the view gets it.
            const QRect all = m_viewport->rect();
            if (region.boundingRect().contains(all) && (QRegion(all) - region).isEmpty())
                ++wholeViewPaints;
            ++paints;
        }
        return false;
    }

private:
    QWidget *m_viewport;
};

// Lets the queued scene update reach the screen: returns once the viewport
// has painted, or after a few rounds when nothing needed painting.
void awaitRepaint(const PaintMeter &meter, int rounds = 8) {
    const int before = meter.paints;
    for (int i = 0; i < rounds && meter.paints == before; ++i)
        QCoreApplication::processEvents();
}

bool underCallgrind = false;

// One measured kind of operation: wall time of each, and what it repainted.
// Under callgrind only the operations themselves are collected; a section
// whose operations alternate with another's dumps after each of them, and the
// runner adds up the dumps of one name.
struct Section {
    std::string name;
    bool interleaved;
    std::vector<qint64> ns;
    qint64 pixels = 0;
    int paints = 0;
    int wholeViewPaints = 0;
    QElapsedTimer clock;
    int paintsBefore = 0;
    qint64 pixelsBefore = 0;
    int wholeBefore = 0;

    explicit Section(std::string n, bool alternating = false)
        : name(std::move(n))
        , interleaved(alternating) {
        CALLGRIND_ZERO_STATS;
    }

    void begin(const PaintMeter &m) {
        paintsBefore = m.paints;
        pixelsBefore = m.pixels;
        wholeBefore = m.wholeViewPaints;
        CALLGRIND_TOGGLE_COLLECT;
        clock.start();
    }
    void end(const PaintMeter &m) {
        const qint64 elapsed = clock.nsecsElapsed();
        CALLGRIND_TOGGLE_COLLECT;
        if (interleaved)
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        ns.push_back(elapsed);
        paints += m.paints - paintsBefore;
        pixels += m.pixels - pixelsBefore;
        wholeViewPaints += m.wholeViewPaints - wholeBefore;
    }

    void report() {
        if (ns.empty())
            return;
        if (!interleaved)
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        std::vector<qint64> sorted = ns;
        std::sort(sorted.begin(), sorted.end());
        const double ops = double(ns.size());
        std::printf("%s.ops %zu\n", name.c_str(), ns.size());
        std::printf("%s.wall_us %.2f\n", name.c_str(), sorted[sorted.size() / 2] / 1000.0);
        std::printf("%s.pixels %.0f\n", name.c_str(), pixels / ops);
        std::printf("%s.paints %.2f\n", name.c_str(), paints / ops);
        std::printf("%s.whole %d\n", name.c_str(), wholeViewPaints);
        std::fflush(stdout);
    }
};

// Waits until the window's view has the size asked for and has painted.
void resizeAndWait(Window &w, QSize size) {
    w.resize(size);
    QElapsedTimer waited;
    waited.start();
    while (w.view()->size() != size && waited.elapsed() < 5000)
        QTest::qWait(10);
    QTest::qWait(50);
}

// Opens a game screen at the given size (empty: its own) at the screen's
// corner, and waits for its first whole frame.
void open(GameDriver &d, const PaintMeter &meter, const std::string &name, QSize size,
          const std::vector<std::pair<int, int>> &deck) {
    Section first(name);
    for (double draw : GameDriver::deck(deck))
        d.random.push(draw);
    d.w.move(0, 0);
    first.begin(meter);
    d.w.show();
    if (!QTest::qWaitForWindowExposed(&d.w))
        qFatal("the game screen was never exposed");
    if (!size.isEmpty())
        resizeAndWait(d.w, size);
    else
        QTest::qWait(50);
    first.end(meter);
    first.report();
}

// The bonus questions: four answers of 9, each worth 27 points at x3, which
// paint the ring from 0 to 107 without filling it.
const std::vector<std::pair<int, int>> nines = {{2, 9}, {3, 9}, {4, 9}, {5, 9}};

// The rows a flight can take: the basket's own (no answer) and answers 1 to 9.
constexpr int rows = 10;

struct Counts {
    int games;
    int newGames;
};

// Where every control stands while the balloon flies, as plain Qt items.
struct BareScene {
    QGraphicsScene scene;
    QGraphicsItem *balloon = nullptr;
};

// Every visible control as a plain filled rectangle where it stands, the
// balloon as a picture drawn once at its size on the screen, in a scene with
// Qt's default index: what the same items cost a stock scene that draws next
// to nothing.
void copyAsBare(const Window &w, const QGraphicsItem *balloon, BareScene &bare) {
    bare.scene.setSceneRect(w.scene()->sceneRect());
    const qreal scale = w.view()->transform().m11();
    qreal z = 0;
    const QList<QGraphicsItem *> items = w.scene()->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        if (!item->isVisible())
            continue;
        const QRectF r = item->sceneBoundingRect();
        QGraphicsItem *copy = nullptr;
        if (item == balloon) {
            QPixmap picture((r.size() * scale).toSize());
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xE0, 0x40, 0x40));
            painter.drawEllipse(QRectF(QPointF(), picture.size()));
            painter.end();
            copy = bare.scene.addPixmap(picture);
            copy->setTransform(QTransform::fromScale(1 / scale, 1 / scale));
            copy->setPos(r.topLeft());
            bare.balloon = copy;
        } else {
            copy = bare.scene.addRect(r, QPen(Qt::NoPen), QColor(0xC0, 0xC0, 0xC0));
        }
        copy->setZValue(++z);
    }
}

void flyBare(BareScene &bare, const Window &like, const std::string &tag) {
    QGraphicsView view(&bare.scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setBackgroundBrush(QColor(0xFF, 0xFF, 0xC0));
    view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                        QPainter::SmoothPixmapTransform);
    view.setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    view.setOptimizationFlag(QGraphicsView::DontSavePainterState);
    view.setTransform(like.view()->transform());
    view.move(0, 0);
    view.resize(like.view()->size());
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        qFatal("the bare view was never exposed");
    QTest::qWait(50);
    view.centerOn(bare.scene.sceneRect().center());
    PaintMeter meter(view.viewport());
    QTest::qWait(20);
    Section flight("bare." + tag);
    const QPointF basket = bare.balloon->pos();
    for (int row = 0; row < rows; ++row) {
        const int top = row == 0 ? layout::basket.top : layout::answerLabel(row - 1).top;
        bare.balloon->setPos(basket.x(), top);
        awaitRepaint(meter);
        while (bare.balloon->pos().x() + layout::flightStep < layout::arrivalLeft) {
            flight.begin(meter);
            bare.balloon->moveBy(layout::flightStep, 0);
            awaitRepaint(meter);
            flight.end(meter);
        }
    }
    flight.report();
}

// Whole flights, one in each row, every tick but the arriving one measured.
void measureFlights(const std::string &tag, QSize size) {
    GameDriver d;
    PaintMeter meter(d.w.view()->viewport());
    open(d, meter, "open." + tag, size, {});
    std::printf("%s.scale %.4f\n", tag.c_str(), d.w.view()->scale() * twips::perPixel);
    std::printf("%s.view %dx%d\n", tag.c_str(), d.w.view()->width(), d.w.view()->height());

    BareScene bare;
    Section flight("flight." + tag);
    Timer *timer1 = d.c.Timer1;
    const Image *balloon = d.c.main;
    for (int row = 0; row < rows; ++row) {
        d.start();
        d.steerTo(row);
        d.scriptBonus(GameDriver::movesFor(1));
        awaitRepaint(meter);
        if (row == 0)
            copyAsBare(d.w, d.c.main, bare);
        while (balloon->left() + layout::flightStep < layout::arrivalLeft) {
            flight.begin(meter);
            timer1->tick();
            awaitRepaint(meter);
            flight.end(meter);
        }
        d.fly();
        d.dropBall();
        awaitRepaint(meter);
    }
    flight.report();

    // Everything once more, every picture having been seen at this size: a
    // flight in the top and the bottom row with the ball's fall after each.
    Section repeat("repeat." + tag);
    for (int row : {1, 9}) {
        d.start();
        d.steerTo(row);
        d.scriptBonus(GameDriver::movesFor(1));
        awaitRepaint(meter);
        repeat.begin(meter);
        while (timer1->isEnabled()) {
            timer1->tick();
            awaitRepaint(meter);
        }
        for (int i = 0; i < 5; ++i) {
            d.c.Timer2->tick();
            awaitRepaint(meter);
        }
        repeat.end(meter);
    }
    repeat.report();
    if (d.random.ranDry())
        qFatal("the scripted draws ran dry");
    flyBare(bare, d.w, tag);
}

// Bonus steps, the last of which paints 27 cells of the ring, the game
// screen's reopening and new games.
void measureBonus(const std::string &tag, QSize size, const Counts &n) {
    GameDriver d;
    Window &w = d.w;
    PaintMeter meter(w.view()->viewport());
    open(d, meter, "again." + tag, size, nines);

    Section bonus("bonus." + tag, true);
    Section last("ring27." + tag, true);
    Section reopen("reopen." + tag, true);
    Timer *timer2 = d.c.Timer2;
    for (int game = 0; game < n.games; ++game) {
        if (game > 0) {
            d.c.lblowari->click();
            for (double draw : GameDriver::deck(nines))
                d.random.push(draw);
            QCoreApplication::processEvents();
            reopen.begin(meter);
            w.show();
            awaitRepaint(meter, 1000);
            reopen.end(meter);
            QTest::qWait(20);
        }
        for (std::size_t q = 0; q < nines.size(); ++q) {
            d.start();
            d.steerTo(9);
            d.scriptBonus(GameDriver::movesFor(3));
            d.fly();
            awaitRepaint(meter);
            for (int step = 0; step < 5; ++step) {
                Section &s = step < 4 ? bonus : last;
                s.begin(meter);
                timer2->tick();
                awaitRepaint(meter);
                s.end(meter);
            }
            if (d.game.record().goukei != 27 * int(q + 1))
                qFatal("the ring was not painted with 27 cells");
        }
    }
    bonus.report();
    last.report();
    reopen.report();

    // The deck built and shuffled, and whatever that repaints.
    Section fresh("newgame." + tag);
    std::mt19937_64 engine(20261220);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // The first clears the board of the last game; the others find the
    // screen as a new game leaves it, as after the return to the title.
    for (int i = -1; i < n.newGames; ++i) {
        for (int k = 0; k < 72; ++k)
            d.random.push(uniform(engine));
        if (i < 0) {
            emit w.activated();
            awaitRepaint(meter);
            continue;
        }
        fresh.begin(meter);
        emit w.activated();
        awaitRepaint(meter, 2);
        fresh.end(meter);
    }
    fresh.report();
    if (d.random.ranDry())
        qFatal("the scripted draws ran dry");
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    underCallgrind = app.arguments().contains(QStringLiteral("--callgrind"));
    const Counts n = underCallgrind ? Counts{2, 10} : Counts{3, 50};
    const std::pair<const char *, QSize> sizes[] = {
        {"s1", QSize()}, {"s3", QSize(2364, 1422)}, {"4k", QSize(3840, 2160)}};
    for (const auto &[tag, size] : sizes) {
        measureFlights(tag, size);
        measureBonus(tag, size, n);
    }
    return 0;
}
