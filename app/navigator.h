#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "howtoplay.h"
#include "titlescreen.h"

class GameScreen;
class RandomSource;
class TickSource;

// Moves the player between the three screens; only one is visible at a time.
// The title screen lives as long as the program, the how-to-play screen is
// built afresh at each opening and destroyed by its OK, and the game screen
// is built once and only ever hidden.
class Navigator : public QObject {
    Q_OBJECT
public:
    Navigator(RandomSource &random, TickSource &ticks, QObject *parent = nullptr);
    ~Navigator() override;

    // Program start: the title screen is created and shown.
    void start();

    TitleScreen *titleScreen() const { return m_title.get(); }
    HowToPlayScreen *howToPlayScreen() const { return m_howToPlay; }
    GameScreen *gameScreen() const { return m_game.get(); }

signals:
    // Every window is closed; the program is to exit now.
    void ended();

private:
    auto onRelease(void (Navigator::*step)());
    void mnuasobikataClick();
    void mnustartClick();
    void mnuendClick();
    void label5Click();
    void showTitle();

    RandomSource &m_random;
    TickSource &m_ticks;
    std::unique_ptr<TitleScreen> m_title;
    QPointer<HowToPlayScreen> m_howToPlay;
    std::unique_ptr<GameScreen> m_game;
};
