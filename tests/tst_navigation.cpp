/*
 * Checks which screens exist and which are visible as a Navigator moves between them. Two
 * lifetimes are told apart: the how-to-play screen is destroyed on leaving and rebuilt, while the
 * game screen is only hidden and then reused. The tests act through the title's menu actions,
 * labels, close requests and mouse events, then look at the Navigator's screen pointers, the count
 * of visible windows, the reseed count and the ended signal. Destruction becomes observable only
 * after the deferred deletions have been run, so tests that look for it run them first.
 */
#include "controls/commandbutton.h"
#include "controls/label.h"
#include "gamescreen.h"
#include "manualticks.h"
#include "navigator.h"
#include "scriptedrandom.h"
#include "time/timer.h"
#include "window/scaledview.h"
#include "window/window.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

// Moving between the three screens, through menu commands, labels and the
// windows' own close controls.
class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and again for each data row, so no
    // row inherits screens from the one before.
    void init();
    void cleanup();

    void programStartsOnTheTitleScreenAlone();
    void howToPlayIsBuiltAfreshAtEachOpening();
    void howToPlayLeavesForTheTitle_data();
    void howToPlayLeavesForTheTitle();
    void gameScreenIsBuiltOnceAndShownAgain();
    void gameScreenCloseControlReturnsToTheTitle();
    void regainingFocusStartsNoNewGame();
    void aButtonHeldWhileTheGameScreenClosesKeepsNoGrab_data();
    void aButtonHeldWhileTheGameScreenClosesKeepsNoGrab();
    void quitEndsTheProgramWhateverIsHidden_data();
    void quitEndsTheProgramWhateverIsHidden();
    void closingTheTitleScreenEndsTheProgram();

private:
    // Looks the title screen up through the current Navigator at each call, so it is valid only
    // between init and cleanup.
    const TitleControls &title() const { return m_navigator->titleScreen()->controls(); }
    // Runs the deferred deletions that destroying a screen leaves behind.
    static void runDeferredDeletions() {
        // A null receiver takes in the events of all objects, and the type limits delivery to
        // deletions: other queued events stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int visibleScreens() const;

    ManualTicks m_ticks;
    // Owned here, as is m_navigator: init creates both and cleanup deletes them.
    ScriptedRandom *m_random = nullptr;
    Navigator *m_navigator = nullptr;
};

void NavigationTest::init() {
    m_random = new ScriptedRandom;
    m_navigator = new Navigator(*m_random, m_ticks);
    m_navigator->start();
}

void NavigationTest::cleanup() {
    // The Navigator was given a reference to *m_random, so it must go first.
    delete m_navigator;
    delete m_random;
    // visibleScreens() looks at the whole application, so a screen left over from this test could
    // be counted in the next.
    runDeferredDeletions();
}

int NavigationTest::visibleScreens() const {
    int visible = 0;
    // The cast leaves out top-level widgets that are not screens, such as menus; each remaining
    // visible one adds 1.
    for (QWidget *widget : QApplication::topLevelWidgets())
        visible += qobject_cast<Window *>(widget) && widget->isVisible();
    return visible;
}

void NavigationTest::programStartsOnTheTitleScreenAlone() {
    QVERIFY(m_navigator->titleScreen()->isVisible());
    QVERIFY(!m_navigator->howToPlayScreen());
    QVERIFY(!m_navigator->gameScreen());
    QCOMPARE(visibleScreens(), 1);
}

void NavigationTest::howToPlayIsBuiltAfreshAtEachOpening() {
    title().mnuasobikata->trigger();
    // A QPointer becomes null when its object is destroyed, which is what the check after OK
    // relies on; a plain pointer would dangle.
    QPointer<HowToPlayScreen> first = m_navigator->howToPlayScreen();
    QVERIFY(first && first->isVisible());
    QVERIFY(!m_navigator->titleScreen()->isVisible());
    QCOMPARE(visibleScreens(), 1);

    first->controls().Label5->click();
    runDeferredDeletions();
    QVERIFY2(!first, "OK destroys the how-to-play screen");
    QVERIFY(m_navigator->titleScreen()->isVisible());
    QCOMPARE(visibleScreens(), 1);

    title().mnuasobikata->trigger();
    QPointer<HowToPlayScreen> second = m_navigator->howToPlayScreen();
    QVERIFY(second && second->isVisible());
    // The two full-width brackets and the digit between them make up the three characters
    // compared.
    QCOMPARE(second->controls().Label1->caption().left(3), u"（１）");
}

void NavigationTest::howToPlayLeavesForTheTitle_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("its own close control") << u"close"_s;
    // Events already queued for the screen reach it after OK has sent it
    // away, before the event loop has destroyed it.
    QTest::newRow("double-click on OK") << u"double-click"_s;
    QTest::newRow("close request queued behind OK") << u"OK, then close"_s;
}

// Each way of leaving does what OK does: the screen is destroyed, the title
// shows alone, and the next opening builds the screen afresh.
void NavigationTest::howToPlayLeavesForTheTitle() {
    QFETCH(QString, way);
    title().mnuasobikata->trigger();
    QPointer<HowToPlayScreen> screen = m_navigator->howToPlayScreen();
    Label *ok = screen->controls().Label5;
    if (way == u"close"_s) {
        screen->close();
    } else if (way == u"double-click"_s) {
        // Scene to viewport, then viewport to screen widget: the event goes to the native window,
        // whose coordinates are those of the top-level widget.
        const QPoint at = screen->view()->viewport()->mapTo(
            screen, screen->view()->mapFromScene(ok->sceneBoundingRect().center()));
        QTest::mouseDClick(screen->windowHandle(), Qt::LeftButton, {}, at);
    } else {
        ok->click();
        // The deletions have not been run yet, so the screen and its window handle still exist to
        // receive this request.
        screen->windowHandle()->close();
    }
    runDeferredDeletions();
    QVERIFY(!screen);
    QVERIFY(m_navigator->titleScreen()->isVisible());
    QCOMPARE(visibleScreens(), 1);

    title().mnuasobikata->trigger();
    QVERIFY(m_navigator->howToPlayScreen());
    QVERIFY(m_navigator->howToPlayScreen()->isVisible());
    QCOMPARE(visibleScreens(), 1);
}

void NavigationTest::gameScreenIsBuiltOnceAndShownAgain() {
    // The script is filled before the command, because the command itself starts a game, as the
    // reseed count shows.
    m_random->push(0.0, 72);
    title().mnustart->trigger();
    GameScreen *game = m_navigator->gameScreen();
    QVERIFY(game && game->isVisible());
    QVERIFY(!m_navigator->titleScreen()->isVisible());
    QCOMPARE(m_random->reseeds(), 1);

    game->controls().lblowari->click();
    QVERIFY(!game->isVisible());
    QVERIFY(m_navigator->titleScreen()->isVisible());

    m_random->push(0.0, 72);
    title().mnustart->trigger();
    // The same address proves reuse, and the second reseed below proves that a new game began on
    // the old screen.
    QCOMPARE(m_navigator->gameScreen(), game);
    QVERIFY(game->isVisible());
    QCOMPARE(m_random->reseeds(), 2);
    QCOMPARE(visibleScreens(), 1);
}

void NavigationTest::gameScreenCloseControlReturnsToTheTitle() {
    m_random->push(0.0, 72);
    title().mnustart->trigger();
    Window *game = m_navigator->gameScreen();
    game->close();
    QVERIFY(!game->isVisible());
    QVERIFY(m_navigator->titleScreen()->isVisible());
    QCOMPARE(visibleScreens(), 1);
}

void NavigationTest::aButtonHeldWhileTheGameScreenClosesKeepsNoGrab_data() {
    QTest::addColumn<bool>("onStart");
    QTest::newRow("on a label") << false;
    QTest::newRow("on the Start button") << true;
}

// A child holding the mouse button on the game screen while it is closed
// never releases it there; the next showing must take clicks as usual.
void NavigationTest::aButtonHeldWhileTheGameScreenClosesKeepsNoGrab() {
    QFETCH(bool, onStart);
    m_random->push(0.0, 72);
    title().mnustart->trigger();
    GameScreen *game = m_navigator->gameScreen();
    Window *window = game;
    CommandButton *start = game->controls().cmdstart;
    const auto at = [window](const QGraphicsItem *item) {
        return window->view()->viewport()->mapTo(
            window, window->view()->mapFromScene(item->sceneBoundingRect().center()));
    };
    // Start and the label have different pointer types, so one branch is cast to the base class to
    // give the conditional a common type.
    QGraphicsItem *heldItem =
        onStart ? static_cast<QGraphicsItem *>(start) : game->controls().lblgoukei;
    // The scene polishes its new items in the event loop, which a child's
    // press always comes after.
    QCoreApplication::processEvents();
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at(heldItem));
    // Makes sure that there is a grab to lose; without it the check after reopening could pass
    // with nothing tested.
    QCOMPARE(window->scene()->mouseGrabberItem(), heldItem);
    window->windowHandle()->close();
    QVERIFY(!window->isVisible());

    m_random->push(0.0, 72);
    title().mnustart->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(!window->scene()->mouseGrabberItem());
    QVERIFY2(!start->isDown(), "Start is drawn raised again");
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at(start));
    // Flying shows that the click reached Start: a grab left on the held item would have taken it
    // instead.
    QCOMPARE(game->state(), GameScreen::State::Flying);
}

void NavigationTest::regainingFocusStartsNoNewGame() {
    m_random->push(0.0, 72);
    title().mnustart->trigger();
    Window *game = m_navigator->gameScreen();
    QCOMPARE(m_random->reseeds(), 1);

    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent delivers before it returns, so events on the stack are enough.
    QCoreApplication::sendEvent(game, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(game, &activate);
    game->setWindowState(Qt::WindowMinimized);
    game->setWindowState(Qt::WindowNoState);
    game->show();
    // A new game would have raised the count to 2.
    QCOMPARE(m_random->reseeds(), 1);
}

void NavigationTest::quitEndsTheProgramWhateverIsHidden_data() {
    QTest::addColumn<bool>("gameBuilt");
    QTest::addColumn<bool>("howToPlayOpen");
    QTest::newRow("title alone") << false << false;
    QTest::newRow("game screen hidden") << true << false;
    QTest::newRow("how-to-play screen seen before") << false << true;
    QTest::newRow("both seen before") << true << true;
}

void NavigationTest::quitEndsTheProgramWhateverIsHidden() {
    QFETCH(bool, gameBuilt);
    QFETCH(bool, howToPlayOpen);
    if (gameBuilt) {
        m_random->push(0.0, 72);
        title().mnustart->trigger();
        // Back to the title, leaving a built but hidden game screen for the quit to deal with.
        m_navigator->gameScreen()->controls().lblowari->click();
    }
    if (howToPlayOpen) {
        title().mnuasobikata->trigger();
        m_navigator->howToPlayScreen()->controls().Label5->click();
        // By the time of the quit the how-to-play screen is gone, so this case tests having opened
        // it, not having it open.
        runDeferredDeletions();
    }
    // The spy must be in place before the command, since it records only signals sent after its
    // creation.
    QSignalSpy ended(m_navigator, &Navigator::ended);
    title().mnuend->trigger();
    // Exactly one signal: closing down hidden screens must not announce the end a second time.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(visibleScreens(), 0);
}

void NavigationTest::closingTheTitleScreenEndsTheProgram() {
    QSignalSpy ended(m_navigator, &Navigator::ended);
    // Closing the title has to give the same result as the menu's quit command: one signal and no
    // visible screen.
    m_navigator->titleScreen()->close();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(visibleScreens(), 0);
}

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
