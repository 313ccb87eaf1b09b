// A thousand whole games played through the screens' own events, with
// manual timer ticks, the steering and every draw taken from fixed seeds, and
// the process's memory read after some of them: it must not grow.
//
// Prints "name value" lines: soak.rss_kib.G and soak.heap_bytes.G after game G.
#include "commandbutton.h"
#include "gamescreen.h"
#include "image.h"
#include "label.h"
#include "navigator.h"
#include "random.h"
#include "timer.h"
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <random>
#include <string>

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

// Paints whatever is due and deletes what was let go of.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

constexpr int games = 1000;
constexpr int topRow = 945;
constexpr int bottomRow = 5805;

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Timer::setClockRunning(false);
    SeededRandom random(20261220);
    std::mt19937_64 child(1);
    auto chance = [&](int percent) { return int(child() % 100) < percent; };

    Navigator navigator(random);
    navigator.start();
    Window *title = navigator.titleScreen();
    QElapsedTimer clock;
    clock.start();
    long questions = 0;
    for (int game = 1; game <= games; ++game) {
        // Now and then the child reads how to play first.
        if (game % 10 == 0) {
            title->menuCommand(u"mnuasobikata")->trigger();
            settle();
            navigator.howToPlayScreen()->label(u"Label5")->click();
            settle();
        }
        title->menuCommand(u"mnustart")->trigger();
        settle();
        GameScreen *screen = navigator.gameScreen();
        Window *w = screen->window();
        Image *balloon = w->image(u"main");
        Timer *timer1 = w->timer(u"Timer1");
        Timer *timer2 = w->timer(u"Timer2");
        int ticks = 0;
        while (screen->state() != GameScreen::State::Finished) {
            switch (screen->state()) {
            case GameScreen::State::Ready:
                w->button(u"cmdstart")->click();
                ++questions;
                settle();
                break;
            case GameScreen::State::Flying:
                if (chance(4) && balloon->top() > topRow)
                    w->image(u"imgup")->click();
                else if (chance(4) && balloon->top() < bottomRow)
                    w->image(u"imgdown")->click();
                timer1->tick();
                // Every few ticks is painted: enough to keep the paint path
                // in the soak at a fraction of the time.
                if (++ticks % 8 == 0)
                    settle();
                break;
            case GameScreen::State::Bonus:
                timer2->tick();
                settle();
                break;
            case GameScreen::State::Finished:
                break;
            }
        }
        settle();
        w->label(u"lblowari")->click();
        settle();
        if (game == 10 || game % 100 == 0) {
            std::printf("soak.rss_kib.%d %ld\n", game, residentKiB());
            std::printf("soak.heap_bytes.%d %zu\n", game, mallinfo2().uordblks);
            std::fflush(stdout);
        }
    }
    std::printf("soak.questions %ld\n", questions);
    std::printf("soak.seconds %.1f\n", clock.elapsed() / 1000.0);
    navigator.titleScreen()->menuCommand(u"mnuend")->trigger();
    return 0;
}
