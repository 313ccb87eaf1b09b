#include "controls/commandbutton.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/shape.h"
#include "crashsignals.h"
#include "gamelayout.h"
#include "gamescreen.h"
#include "manualticks.h"
#include "navigator.h"
#include "seededrandom.h"
#include "time/timer.h"
#include "window/scaledview.h"
#include "window/window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What a child can do. Each event carries two raw numbers that are read
// against the screens as they are when it is played ("the a-th control of
// the visible screen"), so an event keeps a meaning when others before it
// are taken out.
enum class Kind : std::uint8_t {
    Click,
    ClickAnywhere,
    DoubleClick,
    Press,
    Release,
    MenuBar,
    Menu,
    Key,
    Sensible,
    Tick1,
    Tick1Run,
    Tick2,
    Tick2Run,
    Close,
    ClickAndClose,
    Refocus,
    Turn,
};
// Turn has to stay the last kind, or this count and the tables sized by it come out short.
constexpr int kinds = int(Kind::Turn) + 1;

// Moods, each for a stretch of events: playing along, so that games run on
// to their end; knowing every answer, so that the ring fills; and mashing,
// with closes, menus and keys at any moment.
enum class Mood { Playing, Clever, Mashing };
constexpr int moods = 3;
// A mood holds for 2000 events: a run of 25,000 draws one 13 times, the last for 1000 events.
constexpr int stretch = 2000;

// For each kind, in its order: its name in a replay, and how often it comes
// in each mood.
struct KindInfo {
    const char *name;
    // Relative weights, not percentages; 0 means the kind does not come up in that mood.
    int weight[moods];
};
// The position in the table is the Kind's value, so both lists must change together. The Clever
// weights add up to 745, which makes "sensible" 300 in 745, about 40 events in 100.
constexpr KindInfo kindInfo[kinds] = {
    {"click", {40, 20, 170}},   {"anywhere", {10, 0, 60}},    {"dblclick", {5, 0, 40}},
    {"press", {8, 0, 50}},      {"release", {8, 0, 50}},      {"menubar", {20, 10, 60}},
    {"menu", {20, 20, 60}},     {"key", {120, 80, 150}},      {"sensible", {50, 300, 10}},
    {"tick1", {60, 40, 60}},    {"tick1run", {150, 150, 60}}, {"tick2", {80, 60, 40}},
    {"tick2run", {60, 60, 20}}, {"close", {0, 0, 25}},        {"clickclose", {0, 0, 20}},
    {"refocus", {3, 0, 25}},    {"turn", {5, 5, 15}},
};

// Enter and the arrows most of all, and a few keys nothing should heed.
constexpr Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up,    Qt::Key_Down,
                            Qt::Key_Return, Qt::Key_Up,    Qt::Key_Down,  Qt::Key_Space,
                            Qt::Key_Escape, Qt::Key_Left,  Qt::Key_Right, Qt::Key_Tab,
                            Qt::Key_Alt,    Qt::Key_F10,   Qt::Key_A,     Qt::Key_5};
constexpr std::uint32_t keyCount = std::size(keys);

struct Event {
    Kind kind;
    // Any 32-bit value will do, because play() reduces it with % to what is there.
    std::uint32_t a;
    std::uint32_t b;
};
using Events = std::vector<Event>;

Events generate(std::uint64_t seed, int count) {
    // The multiplier is odd and the product wraps at 64 bits, so different seeds give different
    // engine seeds, and seed 0 gives 1.
    std::mt19937_64 engine(seed * 0x9E3779B97F4A7C15ull + 1);
    std::discrete_distribution<int> pick[moods];
    for (int m = 0; m < moods; ++m) {
        std::array<int, kinds> weights{};
        for (int k = 0; k < kinds; ++k)
            weights[k] = kindInfo[k].weight[m];
        pick[m] = std::discrete_distribution<int>(weights.begin(), weights.end());
    }
    Events events;
    events.reserve(std::size_t(count));
    Mood mood = Mood::Playing;
    for (int i = 0; i < count; ++i) {
        // The mood depends on the event's index, not on the count, so a run with fewer events is
        // the beginning of a longer one with the same seed. The hint that onCrash() prints counts
        // on that.
        if (i % stretch == 0) {
            // Of the 20 rolls, 0 to 8 mean Playing, 9 to 14 Clever and 15 to 19 Mashing.
            const auto roll = engine() % 20;
            mood = roll < 9 ? Mood::Playing : roll < 15 ? Mood::Clever : Mood::Mashing;
        }
        const auto kind = Kind(pick[int(mood)](engine));
        // The order of the draws is part of what a seed means: first the kind, then a, then b
        // inside the braces below. Changing it gives every seed another sequence. The cast keeps
        // the low 32 bits.
        const auto a = std::uint32_t(engine());
        events.push_back({kind, a, std::uint32_t(engine())});
    }
    return events;
}

// An event becomes one word such as key.7.12; words are joined by spaces and decode() reads them
// back.
QString encode(const Events &events) {
    QStringList words;
    for (const Event &e : events)
        words << u"%1.%2.%3"_s.arg(QLatin1String(kindInfo[int(e.kind)].name)).arg(e.a).arg(e.b);
    return words.join(u' ');
}

Events decode(const QString &text) {
    Events events;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u'.');
        const auto *info = std::find_if(std::begin(kindInfo), std::end(kindInfo), [&](auto &k) {
            return parts.value(0) == QLatin1String(k.name);
        });
        // A word needs three parts and a known name, and qFatal ends the program otherwise. A
        // number that does not parse is read as 0 by toUInt.
        if (parts.size() != 3 || info == std::end(kindInfo))
            qFatal("not an event: %s", qPrintable(word));
        events.push_back({Kind(info - std::begin(kindInfo)), parts[1].toUInt(), parts[2].toUInt()});
    }
    return events;
}

// What a run went through, to show that it reached every corner.
struct Tally {
    int inputs = 0;
    int programs = 0;
    int questions = 0;
    int finishedByTwenty = 0;
    int finishedByRing = 0;
    int seen[4] = {};
    // The extremes start the wrong way round, so the first total seen replaces both; they stay so
    // in a run that never builds the game screen.
    int lowestTotal = INT_MAX;
    int highestTotal = INT_MIN;
};

using State = GameScreen::State;

const char *stateName(State s) {
    switch (s) {
    case State::Ready:
        return "Ready";
    case State::Flying:
        return "Flying";
    case State::Bonus:
        return "Bonus";
    case State::Finished:
        return "Finished";
    }
    return "?";
}

// One program and everything the child does to it, with the rules checked
// after every event. After "おわる" the next event finds a new program.
class Child {
public:
    explicit Child(std::uint64_t seed)
        : m_random(seed) {
        boot();
    }
    ~Child() {
        // The screens must be gone before the next Child starts, because check() counts the
        // visible windows of the whole application.
        m_nav.reset();
        runDeferredDeletions();
    }

    // Plays one event; tells what it did.
    QString play(const Event &e);
    // The first rule broken, or nothing.
    QString check();
    // A rule broken in the middle of a run of ticks, or else after the event.
    QString failure() { return m_broken.isEmpty() ? check() : std::exchange(m_broken, {}); }
    const Tally &tally() const { return m_tally; }

private:
    static void runDeferredDeletions() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void boot();
    void follow();
    GameScreen *game() const { return m_nav->gameScreen(); }
    Window *screen() const;
    QString describe(Window *w, Control *c) const;
    QPoint centreOf(Window *w, Control *c) const;
    Control *controlAt(Window *w, std::uint32_t a) const;
    void mouse(Window *w, QEvent::Type type, QPoint at);
    void clickAt(Window *w, QPoint at, bool twice = false);
    QString click(Window *w, std::uint32_t a, std::uint32_t b);
    QString ticks(Timer *timer, int times);
    QString sensible(Window *w);

    // Seeded once per Child; a program started after "おわる" goes on with the sequence instead of
    // beginning it again. Declared before m_nav, as is m_ticks, so that both outlive the navigator
    // built on them.
    SeededRandom m_random;
    ManualTicks m_ticks;
    std::unique_ptr<Navigator> m_nav;
    bool m_ended = false;
    // Turns null when its program is destroyed, so a new game screen is followed even if it gets
    // the same address.
    QPointer<GameScreen> m_followed;
    // The mouse button, while it is held down.
    bool m_held = false;
    QPoint m_heldAt;
    // The record keeps its last answer and remainder when a new game begins, so this count and the
    // next run over the whole program, and only m_gameQuestions restarts with each game.
    int m_programQuestions = 0;
    int m_programScorings = 0;
    int m_gameQuestions = 0;
    // The state at the last check, so that a finished game is counted once and not after every
    // event.
    State m_last = State::Ready;
    QString m_broken;
    Tally m_tally;

    // The parts of the game screen that the rules look at, found once.
    struct Parts {
        // Borrowed from the screen in m_followed and replaced by follow() when there is a new one.
        Timer *timer1;
        Timer *timer2;
        CommandButton *start;
        std::array<Control *, 4> arrows;
        Label *total;
        std::array<Shape *, layout::ringCells> ring;
        std::array<Image *, layout::boardCells> board;
        Image *disc;
        // Label2, Label4 and Label5 first: they show the results.
        std::array<Label *, 7> panel;
    } m_parts{};
};

void Child::boot() {
    // The new navigator is built before the assignment destroys the old one, and both are given
    // the same random source and ticks.
    m_nav = std::make_unique<Navigator>(m_random, m_ticks);
    QObject::connect(m_nav.get(), &Navigator::ended, [this] { m_ended = true; });
    m_nav->start();
    m_ended = false;
    m_held = false;
    m_programQuestions = m_programScorings = m_gameQuestions = 0;
    ++m_tally.programs;
}

// Counts the questions of the program and of the game under way.
void Child::follow() {
    GameScreen *g = game();
    // play() calls this before and after each event; connecting twice to one screen would count
    // each question twice.
    if (!g || m_followed == g)
        return;
    m_followed = g;
    const GameControls &c = g->controls();
    m_parts.timer1 = c.Timer1;
    m_parts.timer2 = c.Timer2;
    m_parts.start = c.cmdstart;
    m_parts.arrows = {c.imgup, c.Shape4, c.imgdown, c.Shape3};
    m_parts.total = c.lblgoukei;
    m_parts.ring = c.Shape6;
    m_parts.board = c.im;
    m_parts.disc = c.imgim;
    m_parts.panel = {c.Label2, c.Label4, c.Label5, c.Label7, c.Label8, c.Label9, c.lblsouhyou};
    QObject::connect(c.cmdstart, &Control::clicked, [this] {
        ++m_programQuestions;
        ++m_gameQuestions;
        ++m_tally.questions;
    });
    // The screen's first activation may be past by the time it is followed, which is why boot()
    // sets the count to 0 itself.
    QObject::connect(g, &Window::activated, [this] { m_gameQuestions = 0; });
    m_last = g->state();
}

Window *Child::screen() const {
    const std::array<Window *, 3> screens = {m_nav->titleScreen(), m_nav->howToPlayScreen(),
                                             game()};
    for (Window *w : screens)
        if (w && w->isVisible())
            return w;
    return nullptr;
}

QPoint Child::centreOf(Window *w, Control *c) const {
    // From the control's own coordinates to the scene, the viewport and then the window, since
    // mouse() works on the native window.
    const QPointF inScene = c->mapToScene(c->boundingRect().center());
    return w->view()->viewport()->mapTo(w, w->view()->mapFromScene(inScene));
}

Control *Child::controlAt(Window *w, std::uint32_t a) const {
    const auto &all = w->controls();
    // The remainder makes a raw number fit any screen: with 30 controls, 65 picks the control at
    // 5. A screen without controls gives null.
    return all.isEmpty() ? nullptr : all[qsizetype(a % std::uint32_t(all.size()))];
}

QString Child::describe(Window *w, Control *c) const {
    QString name = c->name();
    if (c->index() >= 0)
        name += u"(%1)"_s.arg(c->index());
    return u"%1 %2"_s.arg(w->name(), name);
}

// The window system's time of the mouse's reports. It goes on from run to
// run, so that no click of one makes a double-click with the last of another.
std::uint32_t mouseTime = 0;

void Child::mouse(Window *w, QEvent::Type type, QPoint at) {
    // The buttons still down after the event: the left one after a press, none after a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(w->windowHandle(), at, w->mapToGlobal(at), held, Qt::LeftButton, type, {},
                        int(mouseTime));
}

// A click as the window system reports it: press and release in one batch,
// with no turn of the event loop between them as QTest's helpers make. A
// double-click is two of them within the double-click time.
void Child::clickAt(Window *w, QPoint at, bool twice) {
    mouseTime += 1000;
    mouse(w, QEvent::MouseButtonPress, at);
    mouse(w, QEvent::MouseButtonRelease, at);
    if (twice) {
        mouseTime += 100;
        mouse(w, QEvent::MouseButtonPress, at);
        mouse(w, QEvent::MouseButtonRelease, at);
    }
}

// A mouse click where a control is, on whatever lies there: a hidden or
// covered control takes no click, a disabled button swallows it.
QString Child::click(Window *w, std::uint32_t a, std::uint32_t b) {
    // On the title a b divisible by 4 goes to the menu bar instead of a control. Callers use this:
    // 0 asks for the menu bar, 1 for the control that a picks, and ClickAndClose passes its raw b
    // and so gets the menu bar one time in four.
    if (w == m_nav->titleScreen() && b % 4 == 0) {
        QAction *command = w->menuBar()->actions().value(qsizetype(a % 3));
        const QPoint at = w->menuBar()->mapTo(w, w->menuBar()->actionGeometry(command).center());
        const QString did = u"click %1 on the menu bar"_s.arg(command->objectName());
        clickAt(w, at);
        return did;
    }
    // Told first: the click may take the screen away.
    Control *c = controlAt(w, a);
    const QString did = u"click %1"_s.arg(describe(w, c));
    clickAt(w, centreOf(w, c));
    return did;
}

QString Child::ticks(Timer *timer, int times) {
    int n = 0;
    // Stops early when a tick switches the timer off, so a run does not drive a timer the game has
    // stopped.
    for (; n < times && timer->isEnabled(); ++n) {
        // Only the last step of the ball scores.
        if (timer == game()->controls().Timer2 && game()->record().dankai == 4)
            ++m_programScorings;
        // The scoring is counted before the tick, as the check that follows already expects points
        // in the record.
        timer->tick();
        ++m_tally.inputs;
        // Checks only between the ticks; after the last one failure() does it, so that state is
        // not tallied twice.
        if (n + 1 < times && (m_broken = check(), !m_broken.isEmpty()))
            return u"%1 ticked %2 times, then the rules broke"_s.arg(timer->name()).arg(n + 1);
    }
    return u"%1 ticked %2 of %3 times"_s.arg(timer->name()).arg(n).arg(times);
}

// What a child who knows the game does next: "はじめる" on the title, OK on
// the how-to-play screen, Start, the arrows until the balloon flies in the
// answer's row, and back to the title once the game is over.
QString Child::sensible(Window *w) {
    GameScreen *g = game();
    if (w == m_nav->titleScreen())
        return click(w, 1, 0);
    if (w == m_nav->howToPlayScreen()) {
        Control *ok = m_nav->howToPlayScreen()->controls().Label5;
        return click(w, std::uint32_t(w->controls().indexOf(ok)), 1);
    }
    const GameControls &c = g->controls();
    switch (g->state()) {
    case State::Ready:
        return click(w, std::uint32_t(w->controls().indexOf(c.cmdstart)), 1);
    case State::Finished:
        return click(w, std::uint32_t(w->controls().indexOf(c.lblowari)), 1);
    case State::Bonus:
        return u"wait for the ball"_s;
    case State::Flying:
        break;
    }
    const int target = layout::answerLabel(g->record().kotae - 1).top;
    // Starts from where the balloon is now, so earlier stray arrow clicks are made good. A
    // distance of 2700 gives 5 clicks down and -2160 gives 4 up. The limit of 20 bounds one event;
    // a later one goes on from there.
    const int steps = std::clamp((target - c.main->top()) / 540, -20, 20);
    Control *arrow = steps < 0 ? c.imgup : c.imgdown;
    for (int i = 0; i < std::abs(steps); ++i) {
        clickAt(w, centreOf(w, arrow));
        ++m_tally.inputs;
    }
    return u"steer to %1: %2 clicks on %3"_s.arg(g->record().kotae)
        .arg(std::abs(steps))
        .arg(arrow->name());
}

QString Child::play(const Event &e) {
    // The new program starts only with the next event, so check() gets to see that nothing shows
    // after the end.
    if (m_ended)
        boot();
    follow();
    ++m_tally.inputs;
    Window *w = screen();
    // These need a free button; Release is left out because it is what frees it.
    const bool pointing = e.kind == Kind::Click || e.kind == Kind::ClickAnywhere ||
                          e.kind == Kind::DoubleClick || e.kind == Kind::Press ||
                          e.kind == Kind::MenuBar || e.kind == Kind::Sensible ||
                          e.kind == Kind::ClickAndClose;
    QString did;
    // Ticks and Turn do without a window. The other kinds in the switch below use w unchecked, so
    // this test keeps null away from them.
    if (!w && e.kind != Kind::Tick1 && e.kind != Kind::Tick1Run && e.kind != Kind::Tick2 &&
        e.kind != Kind::Tick2Run && e.kind != Kind::Turn) {
        did = u"nothing on show"_s;
    } else if (pointing && m_held) {
        // A held button clicks nothing else.
        did = u"button held"_s;
    } else {
        switch (e.kind) {
        case Kind::Click:
            did = click(w, e.a, 1);
            break;
        case Kind::ClickAnywhere: {
            const QPoint at(int(e.a % std::uint32_t(w->width())),
                            int(e.b % std::uint32_t(w->height())));
            did = u"click %1 at %2,%3"_s.arg(w->name()).arg(at.x()).arg(at.y());
            clickAt(w, at);
            break;
        }
        case Kind::DoubleClick: {
            Control *c = controlAt(w, e.a);
            did = u"double-click %1"_s.arg(describe(w, c));
            clickAt(w, centreOf(w, c), true);
            break;
        }
        case Kind::Press: {
            Control *c = controlAt(w, e.a);
            m_heldAt = centreOf(w, c);
            m_held = true;
            did = u"press on %1"_s.arg(describe(w, c));
            mouseTime += 1000;
            mouse(w, QEvent::MouseButtonPress, m_heldAt);
            break;
        }
        case Kind::Release: {
            if (!m_held) {
                did = u"release: no button held"_s;
                break;
            }
            // The pointer is over whichever screen shows now.
            m_held = false;
            Control *c = controlAt(w, e.a);
            // An odd b lets go where the press was, pulled in to the edge when the screen now
            // showing is smaller; an even one lets go over the control that a picks on that
            // screen.
            const QPoint at = e.b % 2 ? QPoint(std::min(m_heldAt.x(), w->width() - 1),
                                               std::min(m_heldAt.y(), w->height() - 1))
                                      : centreOf(w, c);
            did = e.b % 2 ? u"release where pressed, over %1"_s.arg(w->name())
                          : u"release on %1"_s.arg(describe(w, c));
            mouseTime += 200;
            mouse(w, QEvent::MouseButtonRelease, at);
            break;
        }
        case Kind::MenuBar:
            did = w == m_nav->titleScreen() ? click(w, e.a, 0) : u"no menu bar"_s;
            break;
        case Kind::Menu:
            if (w == m_nav->titleScreen()) {
                QAction *command = w->menuBar()->actions().value(qsizetype(e.a % 3));
                did = u"menu %1"_s.arg(command->objectName());
                command->trigger();
            } else {
                did = u"menu: title hidden"_s;
            }
            break;
        case Kind::Key: {
            const Qt::Key key = keys[e.a % keyCount];
            did = u"key %1 on %2"_s.arg(QKeySequence(key).toString(), w->name());
            QTest::keyClick(w->windowHandle(), key);
            break;
        }
        case Kind::Sensible:
            did = sensible(w);
            break;
        case Kind::Tick1:
        case Kind::Tick1Run:
        case Kind::Tick2:
        case Kind::Tick2Run: {
            const bool first = e.kind == Kind::Tick1 || e.kind == Kind::Tick1Run;
            const bool run = e.kind == Kind::Tick1Run || e.kind == Kind::Tick2Run;
            if (!game()) {
                did = u"no game screen yet"_s;
                break;
            }
            Timer *timer = first ? game()->controls().Timer1 : game()->controls().Timer2;
            // A Timer1 run of 1 to 250 ticks can cover a whole flight of 240, and a Timer2 run of
            // 1 to 6 all five steps of the ball.
            did = ticks(timer, run ? 1 + int(e.a % (first ? 250 : 6)) : 1);
            break;
        }
        case Kind::Close:
            // A close request as the window manager sends it.
            did = u"close %1"_s.arg(w->name());
            w->windowHandle()->close();
            break;
        case Kind::ClickAndClose: {
            // A click and a close request handled in the same turn of the
            // event loop: the close may find the screen already hidden.
            QPointer<Window> target = w;
            did = click(w, e.a, e.b) + u", then close it"_s;
            if (target)
                target->windowHandle()->close();
            break;
        }
        case Kind::Refocus:
            // An odd b goes through real window states; an even one sends the two focus events by
            // hand. Neither may start a new game.
            if (e.b % 2) {
                w->showMinimized();
                w->showNormal();
                did = u"minimize and restore %1"_s.arg(w->name());
            } else {
                QEvent out(QEvent::WindowDeactivate);
                QCoreApplication::sendEvent(w, &out);
                QEvent in(QEvent::WindowActivate);
                QCoreApplication::sendEvent(w, &in);
                did = u"focus away from %1 and back"_s.arg(w->name());
            }
            break;
        case Kind::Turn:
            QCoreApplication::processEvents();
            did = u"a turn of the event loop"_s;
            break;
        }
    }
    // Destroys the windows sent away during the event, now that nothing above uses them any more.
    // The second follow() must come before check(), which reads m_parts as soon as a game screen
    // exists.
    runDeferredDeletions();
    follow();
    return did;
}

// Each message begins with its rule's name and a colon, which is what ruleOf() cuts out for
// shrink() to compare. The first broken rule ends the check.
QString Child::check() {
    int visible = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        visible += qobject_cast<Window *>(widget) && widget->isVisible();
    if (m_ended)
        return visible == 0 ? QString() : u"screens: %1 visible after the end"_s.arg(visible);
    if (visible != 1)
        return u"screens: %1 visible"_s.arg(visible);
    if (!screen())
        return u"screens: the visible one is not this program's"_s;
    // A hidden screen gets no release: a grab kept would take the next press.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *w = qobject_cast<Window *>(widget);
        if (w && !w->isVisible() && w->scene()->mouseGrabberItem())
            return u"screens: hidden %1 keeps the mouse grabbed"_s.arg(w->name());
    }

    GameScreen *g = game();
    if (!g)
        return {};
    const Parts &p = m_parts;
    const State state = g->state();
    ++m_tally.seen[int(state)];

    const bool t1 = p.timer1->isEnabled();
    const bool t2 = p.timer2->isEnabled();
    const bool moving = state == State::Flying || state == State::Bonus;
    // Timer1 runs exactly while Flying and Timer2 exactly while Bonus. Start is hidden in just
    // those two states, and once Finished it is shown but disabled.
    const bool timersAgree = t1 == (state == State::Flying) && t2 == (state == State::Bonus);
    if (!timersAgree || p.start->isVisible() == moving ||
        (state == State::Finished && p.start->isEnabled()))
        return u"state: %1 with Timer1 %2, Timer2 %3, Start %4 and %5"_s.arg(
            QLatin1String(stateName(state)), QLatin1String(t1 ? "on" : "off"),
            QLatin1String(t2 ? "on" : "off"),
            QLatin1String(p.start->isVisible() ? "shown" : "hidden"),
            QLatin1String(p.start->isEnabled() ? "enabled" : "disabled"));
    for (Control *arrow : p.arrows)
        if (arrow->isVisible() != moving)
            return u"state: %1 with %2 %3"_s.arg(QLatin1String(stateName(state)), arrow->name(),
                                                 QLatin1String(moving ? "hidden" : "shown"));

    const GameRecord &r = g->record();
    auto outside = [](int v, int low, int high) { return v < low || v > high; };
    // The deck counts from 1. Dividends run from 2 = 2 × 1 to 89 = 9 × 9 + 8, since a presented
    // question keeps its remainder.
    for (int k = 1; k <= GameRecord::deckSize; ++k)
        if (outside(r.josuu[k], 2, 9) || outside(r.hijosuu[k], 2, 89))
            return u"record: deck %1 holds %2 / %3"_s.arg(k).arg(r.hijosuu[k]).arg(r.josuu[k]);
    // Used as a number this is 0 or 1, so it doubles as the lower bound: before the first question
    // the answer must be 0, afterwards 1 to 9.
    const bool asked = m_programQuestions > 0;
    const bool scored = m_programScorings > 0;
    int moves = 0;
    for (qint16 m : r.michi)
        moves += m == 0 || m == 1;
    // Points are 0 until the first ball has scored, then 1 to 27 either way; twenty questions at
    // -27 give the lowest total, -540. The step is 0 except in Bonus, where it runs to 4.
    if (outside(r.mondaibangou, 1, 20) || outside(r.kotae, asked, asked ? 9 : 0) ||
        outside(r.amari, asked, asked ? 8 : 0) || moves != 5 ||
        (scored ? std::abs(r.tokuten) < 1 || std::abs(r.tokuten) > 27 : r.tokuten != 0) ||
        outside(r.seikaisuu, 0, 20) || outside(r.goukei, -540, 140) || outside(r.iro, 9, 14) ||
        outside(r.dankai, 0, state == State::Bonus ? 4 : 0))
        return u"record: question %1, answer %2 rest %3, points %4, right %5, total %6, "
               u"colour %7, step %8 in %9"_s.arg(r.mondaibangou)
                   .arg(r.kotae)
                   .arg(r.amari)
                   .arg(r.tokuten)
                   .arg(r.seikaisuu)
                   .arg(r.goukei)
                   .arg(r.iro)
                   .arg(r.dankai)
                   .arg(QLatin1String(stateName(state)));

    const QString &caption = p.total->caption();
    bool number = true;
    // An empty caption stands for 0; anything else has to read as a number, a minus sign included.
    const int total = caption.isEmpty() ? 0 : caption.toInt(&number);
    if (!number)
        return u"ring: the total reads \"%1\""_s.arg(caption);
    m_tally.lowestTotal = std::min(m_tally.lowestTotal, total);
    m_tally.highestTotal = std::max(m_tally.highestTotal, total);
    const QColor erased = QColor::fromRgb(layout::background);
    // Cell k is painted exactly when k is below the total: 5 paints cells 0 to 4, while 0 or less
    // paints none and a total past the ring paints all. A cell filled with the background colour
    // counts as erased.
    for (int k = 0; k < layout::ringCells; ++k) {
        const Shape *cell = p.ring[k];
        const bool painted = cell->fillStyle() == FillStyle::Solid && cell->fillColor() != erased;
        if (painted != (k < total))
            return u"ring: cell %1 %2 with the total %3"_s.arg(k)
                .arg(QLatin1String(painted ? "painted" : "empty"))
                .arg(total);
    }

    // The board shows one ball, on its path while it falls.
    const bool board = p.board[0]->isVisible();
    int balls = 0;
    int ballAt = -1;
    // The ball is the cell that has the disc's picture; the count matters only while the board
    // shows.
    for (int n = 0; n < layout::boardCells; ++n) {
        if (p.board[n]->isVisible() != board)
            return u"board: cell %1 alone %2"_s.arg(n).arg(
                QLatin1String(board ? "hidden" : "shown"));
        if (p.board[n]->picture() == p.disc->picture()) {
            ++balls;
            ballAt = n;
        }
    }
    if (board && balls != 1)
        return u"board: %1 balls shown"_s.arg(balls);
    if (state == State::Bonus) {
        // Each move is 0 or 1 and shifts the ball that many cells along its row. With moves 1, 0,
        // 1 and step 3, s is 2 and the ball lies two cells past rowStart(3).
        int s = 0;
        for (int k = 0; k < r.dankai; ++k)
            s += r.michi[k];
        if (!board || ballAt != layout::rowStart(r.dankai) + s)
            return u"board: the ball at cell %1 on step %2"_s.arg(ballAt).arg(r.dankai);
    }

    const bool results = p.panel[0]->isVisible();
    for (Label *label : p.panel)
        if (label->isVisible() != results)
            return u"results: %1 alone %2"_s.arg(label->name(),
                                                 QLatin1String(results ? "hidden" : "shown"));
    // On a hidden game screen the results must be hidden too, even in Finished.
    if (results != (state == State::Finished && g->isVisible()))
        return u"results: %1 in %2"_s.arg(QLatin1String(results ? "shown" : "hidden"),
                                          QLatin1String(stateName(state)));
    if (results) {
        const int questions = m_gameQuestions;
        // Whole-number division drops the fraction: 13 of 18 gives 1300 / 18 = 72. The -1 is for a
        // game with no question counted and avoids a division by zero.
        const int grade = questions > 0 ? 100 * r.seikaisuu / questions : -1;
        if (p.panel[0]->caption() != QString::number(r.seikaisuu) ||
            p.panel[1]->caption() != QString::number(questions) ||
            p.panel[2]->caption() != QString::number(grade))
            return u"results: %1 right of %2 in %3 questions, grade %4"_s.arg(
                p.panel[0]->caption(), p.panel[1]->caption(), QString::number(questions),
                p.panel[2]->caption());
    }

    // Only the step into Finished counts. A total that fills the ring is taken as that ending, and
    // any other as the end of the twenty questions.
    if (state == State::Finished && m_last != State::Finished) {
        if (total >= layout::ringCells)
            ++m_tally.finishedByRing;
        else
            ++m_tally.finishedByTwenty;
    }
    m_last = state;
    return {};
}

// Where a run is, for a crash to tell.
struct {
    std::uint64_t seed = 0;
    std::uint64_t event = 0;
} crashPoint;

struct Outcome {
    // Index of the event after which a rule broke, or -1 for none; 0 also when a rule was broken
    // before any event.
    int failedAt = -1;
    QString failure;
    Tally tally;
    QStringList log;
};

Outcome run(std::uint64_t seed, const Events &events, bool logged = false) {
    Outcome out;
    Child child(seed);
    if (QString broken = child.check(); !broken.isEmpty()) {
        out.failedAt = 0;
        out.failure = broken;
        return out;
    }
    crashPoint.seed = seed;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Counted from 1 and set before playing, so a crash names the event under way and not the
        // last finished.
        crashPoint.event = i + 1;
        const QString did = child.play(events[i]);
        if (logged)
            out.log << did;
        if (QString broken = child.failure(); !broken.isEmpty()) {
            out.failedAt = int(i);
            out.failure = broken;
            break;
        }
    }
    out.tally = child.tally();
    return out;
}

QString ruleOf(const QString &failure) {
    return failure.section(u':', 0, 0);
}

// Delta debugging: takes out chunks of events, then single events, while the
// same rule still breaks, replaying from a fresh program each time.
Events shrink(std::uint64_t seed, Events events, const QString &rule) {
    QElapsedTimer clock;
    clock.start();
    std::size_t parts = 2;
    while (events.size() >= 2 && clock.elapsed() < 120'000) {
        // Rounded up so that the chunks cover everything: 10 events in 4 parts give chunks of 3,
        // 3, 3 and 1.
        const std::size_t chunk = (events.size() + parts - 1) / parts;
        bool cut = false;
        for (std::size_t from = 0; from < events.size(); from += chunk) {
            Events fewer(events.begin(), events.begin() + qsizetype(from));
            fewer.insert(fewer.end(),
                         events.begin() + qsizetype(std::min(from + chunk, events.size())),
                         events.end());
            const Outcome o = run(seed, fewer);
            if (o.failedAt >= 0 && ruleOf(o.failure) == rule) {
                events.assign(fewer.begin(), fewer.begin() + o.failedAt + 1);
                // One part fewer keeps the chunks at about their present size, now that one of
                // them is gone.
                parts = std::max<std::size_t>(parts - 1, 2);
                cut = true;
                break;
            }
        }
        if (!cut) {
            if (chunk == 1)
                break;
            // Halves the chunks for the next pass, down to single events; a pass over those that
            // takes nothing out ends the search.
            parts = std::min(parts * 2, events.size());
        }
    }
    return events;
}

// PONORIKA_SEEDS: seeds and ranges of seeds, "1,5,10-20"; PONORIKA_EVENTS:
// events for each seed; PONORIKA_REPLAY: "seed:events" as a failure prints.
QList<std::uint64_t> seedsWanted() {
    const QString text = qEnvironmentVariable("PONORIKA_SEEDS", u"1-8"_s);
    QList<std::uint64_t> seeds;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(u'-');
        const std::uint64_t first = ends[0].trimmed().toULongLong();
        const std::uint64_t last = ends.size() > 1 ? ends[1].trimmed().toULongLong() : first;
        for (std::uint64_t s = first; s <= last; ++s)
            seeds << s;
    }
    return seeds;
}

// The offscreen platform says at each showing that it cannot raise a window;
// thousands of showings would bury whatever else is said.
QtMessageHandler qtHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"))
        return;
    qtHandler(type, context, message);
}

// A crash cannot be shrunk from inside; it tells at least where it happened,
// before Qt Test's own report.
void onCrash() {
    char line[200];
    std::size_t n = 0;
    auto put = [&](const char *text) {
        const std::size_t length = std::strlen(text);
        std::memcpy(line + n, text, length);
        n += length;
    };
    auto number = [&](unsigned long long v) {
        char digits[24];
        int d = 0;
        do
            digits[d++] = char('0' + v % 10);
        while ((v /= 10) != 0);
        while (d > 0)
            line[n++] = digits[--d];
    };
    put("random events: crashed at event ");
    number(crashPoint.event);
    put(" of seed ");
    number(crashPoint.seed);
    put("; PONORIKA_SEEDS=");
    number(crashPoint.seed);
    put(" PONORIKA_EVENTS=");
    number(crashPoint.event);
    put(" plays up to it\n");
    crashsignals::write(line, n);
}

} // namespace

class RandomEventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void childCannotBreakTheGame_data();
    void childCannotBreakTheGame();
    // Has to be declared last: Qt Test runs the slots in this order, and the counts come from the
    // runs above.
    void runsReachedBothEndings();

private:
    Tally m_all;
    long long m_events = 0;
};

void RandomEventsTest::initTestCase() {
    qtHandler = qInstallMessageHandler(quietHandler);
    crashsignals::install(onCrash);
    // As the program itself does: hiding the last screen ends nothing.
    QApplication::setQuitOnLastWindowClosed(false);
}

void RandomEventsTest::childCannotBreakTheGame_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QString>("replay");
    QTest::addColumn<int>("count");
    if (qEnvironmentVariableIsSet("PONORIKA_REPLAY")) {
        const QString replay = qEnvironmentVariable("PONORIKA_REPLAY");
        QTest::newRow("replay") << quint64(replay.section(u':', 0, 0).toULongLong())
                                << replay.section(u':', 1) << 0;
        return;
    }
    // An unset or unreadable value counts as 0 and gives the default of 25,000.
    const int count = qEnvironmentVariableIntValue("PONORIKA_EVENTS") > 0
                          ? qEnvironmentVariableIntValue("PONORIKA_EVENTS")
                          : 25'000;
    for (std::uint64_t seed : seedsWanted())
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed))
            << quint64(seed) << QString() << count;
}

void RandomEventsTest::childCannotBreakTheGame() {
    QFETCH(quint64, seed);
    QFETCH(QString, replay);
    QFETCH(int, count);
    const Events events = replay.isEmpty() ? generate(seed, count) : decode(replay);

    QElapsedTimer clock;
    clock.start();
    const Outcome out = run(seed, events, !replay.isEmpty());
    const Tally &t = out.tally;
    qInfo("seed %llu: %zu events, %d inputs in %lld ms; %d programs, %d questions, "
          "%d games to twenty and %d to a full ring; states seen %d/%d/%d/%d; totals %d to %d",
          static_cast<unsigned long long>(seed), events.size(), t.inputs, clock.elapsed(),
          t.programs, t.questions, t.finishedByTwenty, t.finishedByRing, t.seen[0], t.seen[1],
          t.seen[2], t.seen[3], t.lowestTotal, t.highestTotal);
    for (qsizetype i = 0; i < out.log.size(); ++i)
        qInfo("%4lld %s", static_cast<long long>(i + 1), qPrintable(out.log[i]));
    m_events += qsizetype(events.size());
    m_all.finishedByTwenty += t.finishedByTwenty;
    m_all.finishedByRing += t.finishedByRing;
    if (out.failedAt < 0)
        return;

    // The failing event stays as the last one; a replayed list is then taken as it is, without
    // shrinking.
    const Events first(events.begin(), events.begin() + out.failedAt + 1);
    const Events shortest = replay.isEmpty() ? shrink(seed, first, ruleOf(out.failure)) : first;
    // Played once more with the log on, to tell what each event of the short list did.
    const Outcome again = run(seed, shortest, true);
    QString story =
        u"seed %1: %2 after event %3; the shortest sequence found, %4 events:\n"_s.arg(seed)
            .arg(out.failure)
            .arg(out.failedAt + 1)
            .arg(shortest.size());
    for (qsizetype i = 0; i < again.log.size(); ++i)
        story += u"  %1. %2\n"_s.arg(i + 1).arg(again.log[i]);
    story += u"  broken: %1\n  replay: PONORIKA_REPLAY='%2:%3'"_s.arg(again.failure)
                 .arg(seed)
                 .arg(encode(shortest));
    QFAIL(qPrintable(story));
}

// The seeds run in CI must have taken games to both of their ends, or the
// rules were never checked there.
void RandomEventsTest::runsReachedBothEndings() {
    // The default 8 seeds of 25,000 events come to exactly 200,000 and so are held to this. A
    // replay of a short list or a smaller run is skipped.
    if (m_events < 200'000)
        QSKIP("a short run need not reach every ending");
    QVERIFY(m_all.finishedByTwenty > 0);
    QVERIFY(m_all.finishedByRing > 0);
}

// Written out instead of QTEST_MAIN because the time limit has to be in the environment before
// qExec() starts; a limit already set by the caller is kept. 604800000 milliseconds are seven
// days.
int main(int argc, char *argv[]) {
    // A long run asked for by PONORIKA_EVENTS or PONORIKA_SEEDS may well take
    // longer than Qt Test allows one test function by default.
    if ((qEnvironmentVariableIsSet("PONORIKA_EVENTS") ||
         qEnvironmentVariableIsSet("PONORIKA_SEEDS")) &&
        !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "604800000");
    QApplication app(argc, argv);
    RandomEventsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_randomevents.moc"
