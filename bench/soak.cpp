// A thousand whole games played through the screens' own events, with
// manual timer ticks, the steering and every draw taken from fixed seeds, and
// the process's memory read after some of them: it must not grow.
//
// Prints "name value" lines after game G: soak.rss_kib.G, soak.threads.G,
// soak.live_bytes.G and soak.live_blocks.G (the heap as it is), then
// soak.held_bytes.G and soak.held_blocks.G (the heap once Qt's font cache has
// been let go of).
//
// Two things of Qt's own change the heap at moments that depend on the clock
// rather than on the game, so the soak pins them down before it reads:
// - the raster engine fills large shapes on the global thread pool, which
//   starts a thread (about 11 KB of heap) whenever it has none idle, up to
//   its maximum; the soak starts them all first and keeps them;
// - the font cache drops engines nobody uses on a timer and builds them again
//   when they are drawn; the soak empties it before the second reading.
#include "controls/commandbutton.h"
#include "controls/image.h"
#include "controls/label.h"
#include "gamescreen.h"
#include "liveheap.h"
#include "manualticks.h"
#include "navigator.h"
#include "random/randomsource.h"
#include "time/timer.h"
#include "window/window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QThreadPool>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <random>
#include <string>
#include <vector>

namespace {

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed)
        : m_engine(seed) {}
    double next() override { return double(m_engine() >> 11) * 0x1.0p-53; }
    // The same stream goes on, so that the whole run is one fixed sequence.
    void reseed() override {}

private:
    std::mt19937_64 m_engine;
};

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

long threadCount() {
    using std::filesystem::directory_iterator;
    return long(std::distance(directory_iterator("/proc/self/task"), directory_iterator()));
}

// Every thread of the global pool started, and kept: each task waits until
// all of them run, so the pool cannot hand two of them to one thread.
void startEveryPooledThread() {
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    std::latch running(count);
    std::latch finished(count);
    for (int i = 0; i < count; ++i)
        pool->start([&] {
            running.arrive_and_wait();
            finished.count_down();
        });
    finished.wait();
}

struct Reading {
    int game;
    long rssKiB;
    long threads;
    long long liveBytes;
    long long liveBlocks;
    long long heldBytes;
    long long heldBlocks;
};

Reading read(int game) {
    Reading r{game, residentKiB(), threadCount(), liveheap::bytes(), liveheap::blocks(), 0, 0};
    QFont::cleanup();
    r.heldBytes = liveheap::bytes();
    r.heldBlocks = liveheap::blocks();
    return r;
}

void print(const Reading &r) {
    const int game = r.game;
    std::printf("soak.rss_kib.%d %ld\n", game, r.rssKiB);
    std::printf("soak.threads.%d %ld\n", game, r.threads);
    std::printf("soak.live_bytes.%d %lld\n", game, r.liveBytes);
    std::printf("soak.live_blocks.%d %lld\n", game, r.liveBlocks);
    std::printf("soak.held_bytes.%d %lld\n", game, r.heldBytes);
    std::printf("soak.held_blocks.%d %lld\n", game, r.heldBlocks);
}

// Paints whatever is due and deletes what was let go of.
void flushPaintsAndDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

constexpr int games = 1000;
const int topRow = layout::answerLabel(0).top;
const int bottomRow = layout::answerLabel(layout::answers - 1).top;

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    startEveryPooledThread();
    SeededRandom random(20261220);
    std::mt19937_64 child(1);
    auto chance = [&](int percent) { return int(child() % 100) < percent; };

    ManualTicks ticks;
    Navigator navigator(random, ticks);
    navigator.start();
    const TitleControls &title = navigator.titleScreen()->controls();
    QElapsedTimer clock;
    clock.start();
    long questions = 0;
    // Kept aside and printed at the end: printing allocates stdout's buffer,
    // which would show up in the next reading.
    std::vector<Reading> readings;
    readings.reserve(games / 100 + 1);
    for (int game = 1; game <= games; ++game) {
        // Now and then the child reads how to play first.
        if (game % 10 == 0) {
            title.mnuasobikata->trigger();
            flushPaintsAndDeletions();
            navigator.howToPlayScreen()->controls().Label5->click();
            flushPaintsAndDeletions();
        }
        title.mnustart->trigger();
        flushPaintsAndDeletions();
        GameScreen *screen = navigator.gameScreen();
        const GameControls &c = screen->controls();
        const Image *balloon = c.main;
        int ticks = 0;
        while (screen->state() != GameScreen::State::Finished) {
            switch (screen->state()) {
            case GameScreen::State::Ready:
                c.cmdstart->click();
                ++questions;
                flushPaintsAndDeletions();
                break;
            case GameScreen::State::Flying:
                if (chance(4) && balloon->top() > topRow)
                    c.imgup->click();
                else if (chance(4) && balloon->top() < bottomRow)
                    c.imgdown->click();
                c.Timer1->tick();
                // Every few ticks is painted: enough to keep the paint path
                // in the soak at a fraction of the time.
                if (++ticks % 8 == 0)
                    flushPaintsAndDeletions();
                break;
            case GameScreen::State::Bonus:
                c.Timer2->tick();
                flushPaintsAndDeletions();
                break;
            case GameScreen::State::Finished:
                break;
            }
        }
        flushPaintsAndDeletions();
        c.lblowari->click();
        flushPaintsAndDeletions();
        if (game == 10 || game % 100 == 0)
            readings.push_back(read(game));
    }
    for (const Reading &r : readings)
        print(r);
    std::printf("soak.questions %ld\n", questions);
    std::printf("soak.seconds %.1f\n", clock.elapsed() / 1000.0);
    title.mnuend->trigger();
    return 0;
}
