#include "navigator.h"

#include "controls/label.h"
#include "gamescreen.h"
#include "window/heldkeys.h"

#include <QAction>

Navigator::Navigator(RandomSource &random, TickSource &ticks, QObject *parent)
    : QObject(parent)
    , m_random(random)
    , m_ticks(ticks) {
    // Keys are watched from the start, so that one already down is known.
    HeldKeys::instance();
}

Navigator::~Navigator() {
    delete m_howToPlay;
}

// A screen chosen by a key opens once the key is let go, as a button is
// pressed by its release. A screen reader handles the key in the window it
// was pressed in; a window opened before it does so would be taken, with its
// focus, without a word.
auto Navigator::onRelease(void (Navigator::*step)()) {
    return [this, step] { HeldKeys::whenReleased(this, [this, step] { (this->*step)(); }); };
}

void Navigator::start() {
    m_title = std::make_unique<TitleScreen>(titleScreenDefinition(), m_ticks);
    const TitleControls &title = m_title->controls();
    connect(title.mnuasobikata, &QAction::triggered, this,
            onRelease(&Navigator::mnuasobikataClick));
    connect(title.mnustart, &QAction::triggered, this, onRelease(&Navigator::mnustartClick));
    connect(title.mnuend, &QAction::triggered, this, &Navigator::mnuendClick);
    // The title screen has no close control; a close asked for by the window
    // manager (Alt+F4, say) ends the program as "おわる" does.
    connect(m_title.get(), &Window::closeRequested, this, &Navigator::mnuendClick);
    m_title->show();
}

void Navigator::mnuasobikataClick() {
    m_title->hide();
    if (!m_howToPlay) {
        m_howToPlay = new HowToPlayScreen(howToPlayDefinition(), m_ticks);
        m_howToPlay->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_howToPlay->controls().Label5, &Control::clicked, this,
                onRelease(&Navigator::label5Click));
        // Its own close control does what OK does.
        connect(m_howToPlay, &Window::closeRequested, this, &Navigator::label5Click);
    }
    m_howToPlay->show();
}

void Navigator::mnustartClick() {
    m_title->hide();
    if (!m_game) {
        m_game = std::make_unique<GameScreen>(m_random, m_ticks);
        connect(m_game.get(), &GameScreen::returnedToTitle, this, onRelease(&Navigator::showTitle));
    }
    m_game->show();
}

void Navigator::mnuendClick() {
    if (m_howToPlay)
        m_howToPlay->closeForGood();
    if (m_game)
        m_game->closeForGood();
    m_title->closeForGood();
    emit ended();
}

void Navigator::label5Click() {
    // A second click or a close request already queued for the screen may
    // arrive after the first has sent it away.
    if (!m_howToPlay)
        return;
    // The click is still being delivered by the screen's own label, so the
    // screen goes once the event is done.
    m_howToPlay->hide();
    m_howToPlay->deleteLater();
    m_howToPlay = nullptr;
    showTitle();
}

void Navigator::showTitle() {
    m_title->show();
}
