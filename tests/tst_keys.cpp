#include "controls/controlgroup.h"
#include "gamedriver.h"
#include "howtoplay.h"
#include "navigator.h"
#include "titlescreen.h"
#include "window/focuschain.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

using namespace Qt::StringLiterals;

// What each key does on each screen and in each state of the game: what its
// click does, and nothing where the matching click would do nothing.
class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysDoWhatTheirClicksDo_data();
    void keysDoWhatTheirClicksDo();
    void f11GivesTheWindowBack();
    void screenChosenByKeyOpensOnItsRelease_data();
    void screenChosenByKeyOpensOnItsRelease();
    void menuItemChosenByKeysIsMarkedAsUnderTheMouse();
    void tabTakesTheMenuBarAsAltDoes_data();
    void tabTakesTheMenuBarAsAltDoes();
    void tabVisitsWhatCanBePressedOrRead_data();
    void tabVisitsWhatCanBePressedOrRead();
};

namespace {

// What a key may change, as the child sees it.
struct Seen {
    bool title = false;
    bool howToPlay = false;
    GameScreen::State state = GameScreen::State::Ready;
    int balloonLeft = 0;
    int balloonTop = 0;
    int question = 0;
    bool fullScreen = false;

    friend bool operator==(const Seen &, const Seen &) = default;
};

char *toString(const Seen &s) {
    return qstrdup(qPrintable(u"title %1, how to play %2, state %3, balloon (%4, %5), question "
                              u"%6, full screen %7"_s.arg(s.title)
                                  .arg(s.howToPlay)
                                  .arg(int(s.state))
                                  .arg(s.balloonLeft)
                                  .arg(s.balloonTop)
                                  .arg(s.question)
                                  .arg(s.fullScreen)));
}

Seen seen(const GameDriver &d) {
    // The game screen gone means the title is back.
    return {.title = !d.w.isVisible(),
            .state = d.game.state(),
            .balloonLeft = d.c.main->left(),
            .balloonTop = d.c.main->top(),
            .question = d.game.record().mondaibangou,
            .fullScreen = d.w.isFullScreen()};
}

Seen seen(const Navigator &n) {
    return {.title = n.titleScreen()->isVisible(), .howToPlay = n.howToPlayScreen() != nullptr};
}

const std::pair<const char *, Qt::Key> keys[] = {
    {"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter},
    {"Space", Qt::Key_Space},  {"Escape", Qt::Key_Escape},
    {"F11", Qt::Key_F11},      {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},    {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},
};

} // namespace

void KeysTest::keysDoWhatTheirClicksDo_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("does");

    // Every pair of a place and a key not listed here does nothing.
    const QHash<QString, QString> does{
        {u"how to play, Enter"_s, u"OK"_s},
        {u"how to play, keypad Enter"_s, u"OK"_s},
        {u"how to play, Space"_s, u"OK"_s},
        {u"how to play, Escape"_s, u"OK"_s},
        {u"Ready, Enter"_s, u"Start"_s},
        {u"Ready, keypad Enter"_s, u"Start"_s},
        // Start has the focus between questions, and Space presses it.
        {u"Ready, Space"_s, u"Start"_s},
        // Escape leaves the game as はじめに　もどる does, in every state.
        {u"Ready, Escape"_s, u"back"_s},
        {u"Flying, Escape"_s, u"back"_s},
        {u"Bonus, Escape"_s, u"back"_s},
        {u"Finished, Escape"_s, u"back"_s},
        {u"Ready, F11"_s, u"full screen"_s},
        {u"Flying, F11"_s, u"full screen"_s},
        {u"Flying, Up"_s, u"up"_s},
        {u"Flying, Down"_s, u"down"_s},
        // The arrows stay shown, and take clicks, until the ball has landed.
        {u"Bonus, Up"_s, u"up"_s},
        {u"Bonus, Down"_s, u"down"_s},
        {u"Bonus, F11"_s, u"full screen"_s},
        {u"Finished, F11"_s, u"full screen"_s},
    };
    for (const QString &at :
         {u"title"_s, u"how to play"_s, u"Ready"_s, u"Flying"_s, u"Bonus"_s, u"Finished"_s}) {
        for (const auto &[name, key] : keys) {
            const QString row = at + u", "_s + QLatin1String(name);
            QTest::newRow(qPrintable(row)) << at << int(key) << does.value(row, u"nothing"_s);
        }
    }
}

void KeysTest::keysDoWhatTheirClicksDo() {
    QFETCH(QString, at);
    QFETCH(int, key);
    QFETCH(QString, does);

    if (at == u"title"_s || at == u"how to play"_s) {
        ScriptedRandom random;
        ManualTicks ticks;
        Navigator navigator(random, ticks);
        navigator.start();
        QWidget *screen = navigator.titleScreen();
        if (at == u"how to play"_s) {
            navigator.titleScreen()->controls().mnuasobikata->trigger();
            screen = navigator.howToPlayScreen();
        }
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        Seen expected = seen(navigator);
        if (does == u"OK"_s)
            expected = {.title = true};
        QTest::keyClick(screen, Qt::Key(key));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(seen(navigator), expected);
        QCOMPARE(random.draws(), 0);
        return;
    }

    using S = GameScreen::State;
    const S state = at == u"Ready"_s    ? S::Ready
                    : at == u"Flying"_s ? S::Flying
                    : at == u"Bonus"_s  ? S::Bonus
                                        : S::Finished;
    GameDriver d;
    d.reach(state);
    // The balloon already steered, by a click and by a key, so that a key is
    // seen to move it from wherever it is.
    if (d.c.imgdown->isVisible()) {
        d.c.imgdown->click();
        QTest::keyClick(&d.w, Qt::Key_Down);
    }
    // Draws to spare for a Start that a key might wrongly press.
    d.random.push(0.0, 10);
    Seen expected = seen(d);
    const int draws = d.random.draws();
    if (does == u"Start"_s)
        expected.state = S::Flying;
    else if (does == u"up"_s)
        expected.balloonTop -= 540;
    else if (does == u"down"_s)
        expected.balloonTop += 540;
    else if (does == u"full screen"_s)
        expected.fullScreen = true;
    else if (does == u"back"_s) {
        expected.title = true;
        // Leaving ends the question under way.
        if (state != S::Finished)
            expected.state = S::Ready;
    }
    QTest::keyClick(&d.w, Qt::Key(key));
    QCOMPARE(seen(d), expected);
    // Only Start draws, for the remainder.
    QCOMPARE(d.random.draws() - draws, does == u"Start"_s ? 1 : 0);
}

void KeysTest::f11GivesTheWindowBack() {
    GameDriver d;
    d.reach(GameScreen::State::Flying);
    QTest::keyClick(&d.w, Qt::Key_F11);
    QVERIFY(d.w.isFullScreen());
    QTest::keyClick(&d.w, Qt::Key_F11);
    QVERIFY(!d.w.isFullScreen());
    QCOMPARE(d.game.state(), GameScreen::State::Flying);
}

void KeysTest::screenChosenByKeyOpensOnItsRelease_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("how to play, Enter") << u"how to play"_s << int(Qt::Key_Return);
    QTest::newRow("how to play, Escape") << u"how to play"_s << int(Qt::Key_Escape);
    QTest::newRow("game, Escape") << u"game"_s << int(Qt::Key_Escape);
}

// A screen reader handles a key in the window it was pressed in: the screen
// the key chooses waits until the key is let go.
void KeysTest::screenChosenByKeyOpensOnItsRelease() {
    QFETCH(QString, from);
    QFETCH(int, key);
    ScriptedRandom random;
    ManualTicks ticks;
    Navigator navigator(random, ticks);
    navigator.start();
    QWidget *screen = nullptr;
    if (from == u"game"_s) {
        navigator.titleScreen()->controls().mnustart->trigger();
        screen = navigator.gameScreen();
    } else {
        navigator.titleScreen()->controls().mnuasobikata->trigger();
        screen = navigator.howToPlayScreen();
    }
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    const QPointer<QWidget> left = screen;

    QTest::keyPress(screen, Qt::Key(key));
    QVERIFY(!navigator.titleScreen()->isVisible());
    QTest::keyRelease(screen, Qt::Key(key));
    QVERIFY(navigator.titleScreen()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!left || !left->isVisible());
}

// Alt and the arrow keys choose a command of the title's menu bar; the item
// chosen must stand out just as the item under the mouse does.
void KeysTest::menuItemChosenByKeysIsMarkedAsUnderTheMouse() {
    ManualTicks ticks;
    TitleScreen title(titleScreenDefinition(), ticks);
    title.show();
    QVERIFY(QTest::qWaitForWindowActive(&title));
    QMenuBar *bar = title.menuBar();
    QAction *start = title.controls().mnustart;
    const QRect item = bar->actionGeometry(start);
    const QImage plain = bar->grab().toImage();

    QMouseEvent move(QEvent::MouseMove, item.center(), bar->mapToGlobal(item.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QCOMPARE(bar->activeAction(), start);
    const QImage hovered = bar->grab().toImage();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    QVERIFY(!bar->activeAction());

    QTest::keyClick(&title, Qt::Key_Alt);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), start);
    const QImage chosen = bar->grab().toImage();

    // The item is marked, in the style's highlight, and nothing else is.
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    int marked = 0;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            marked += chosen.pixelColor(x, y) == highlight;
    QVERIFY2(marked > item.width() * item.height() / 2, "the chosen item is filled with highlight");
    QCOMPARE(chosen, hovered);
    QVERIFY(chosen != plain);
    for (QAction *other : {title.controls().mnuasobikata, title.controls().mnuend}) {
        const QRect r = bar->actionGeometry(other);
        QCOMPARE(chosen.copy(r), plain.copy(r));
    }
}

void KeysTest::tabTakesTheMenuBarAsAltDoes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("choose");
    for (const auto &[name, key] :
         {std::pair{"Tab", Qt::Key_Tab}, {"Shift+Tab", Qt::Key_Backtab}, {"Alt", Qt::Key_Alt}}) {
        for (const auto &[chooser, choose] : {std::pair{"Enter", Qt::Key_Return},
                                              {"keypad Enter", Qt::Key_Enter},
                                              {"Space", Qt::Key_Space}})
            QTest::addRow("%s, %s", name, chooser) << int(key) << int(choose);
    }
}

// The title's menu bar is its one Tab stop: Tab or Shift+Tab marks its first
// command as Alt does, with the keyboard in the bar, and the keys go on as
// Alt's do there: arrows move the mark, Enter chooses, Escape leaves. Until
// then Enter and Space choose nothing, as a click beside the menu does; in the
// bar Enter and Space choose alike.
void KeysTest::tabTakesTheMenuBarAsAltDoes() {
    QFETCH(int, key);
    QFETCH(int, choose);
    ScriptedRandom random;
    ManualTicks ticks;
    Navigator navigator(random, ticks);
    navigator.start();
    TitleScreen *title = navigator.titleScreen();
    title->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(title));
    QMenuBar *bar = title->menuBar();
    const TitleControls &c = title->controls();
    for (Qt::Key idle : {Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(title, idle);
    QVERIFY(!bar->activeAction());

    QTest::keyClick(title, Qt::Key(key));
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), c.mnuasobikata);
    QTest::keyClick(bar, Qt::Key_Escape);
    QVERIFY(!bar->activeAction());
    QVERIFY(title->isVisible());
    if (key == Qt::Key_Alt)
        QTest::keyClick(title, Qt::Key_Alt);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(bar->activeAction(), c.mnuasobikata);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), c.mnustart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(choose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // はじめる: the game screen is shown, the title gone.
    QVERIFY(!title->isVisible());
    QVERIFY(navigator.gameScreen()->isVisible());
}

void KeysTest::tabVisitsWhatCanBePressedOrRead_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("stops");
    using S = GameScreen::State;
    QTest::newRow("Ready") << int(S::Ready)
                           << QStringList{u"cmdstart"_s, u"main"_s, u"tokuten"_s, u"goukei"_s,
                                          u"lblowari"_s};
    QTest::newRow("Flying") << int(S::Flying)
                            << QStringList{u"main"_s,    u"imgup"_s,  u"imgdown"_s,
                                           u"tokuten"_s, u"goukei"_s, u"lblowari"_s};
    // スタート stays shown on the results, but disabled: Tab passes it by.
    QTest::newRow("Finished") << int(S::Finished)
                              << QStringList{u"main"_s, u"tokuten"_s, u"goukei"_s, u"kekka"_s,
                                             u"lblowari"_s};
}

// Tab goes round what is shown and can be used, each once, and Shift+Tab
// the same way back.
void KeysTest::tabVisitsWhatCanBePressedOrRead() {
    QFETCH(int, state);
    QFETCH(QStringList, stops);
    GameDriver d;
    d.reach(GameScreen::State(state));
    const auto name = [&d] {
        QObject *node = d.w.focus()->current();
        if (auto *control = qobject_cast<Control *>(node))
            return control->name();
        auto *group = qobject_cast<ControlGroup *>(node);
        return group ? group->arrayName() : QString();
    };
    QStringList forth;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(&d.w, Qt::Key_Tab);
        forth << name();
    }
    QStringList sorted = forth;
    sorted.sort();
    QStringList wanted = stops;
    wanted.sort();
    QCOMPARE(sorted, wanted);
    QStringList back;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(&d.w, Qt::Key_Backtab);
        back.prepend(name());
    }
    back.move(0, back.size() - 1);
    QCOMPARE(back, forth);
}

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
