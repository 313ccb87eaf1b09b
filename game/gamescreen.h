#pragma once

#include "divisiongame.h"
#include "gamelayout.h"
#include "window/screen.h"

class RandomSource;
class TickSource;

// The game screen `frmwarizan`: it shows the game's record on its controls,
// and turns its controls' events into the game's calls. Each event handler is
// one method, named as the game names it.
class GameScreen : public Screen<GameControls>, private DivisionGame::Display {
    Q_OBJECT
public:
    using State = DivisionGame::State;

    GameScreen(RandomSource &random, TickSource &ticks, QWidget *parent = nullptr);
    ~GameScreen() override;

    const GameRecord &record() const { return m_game.record(); }
    const GameView &view() const { return m_game.view(); }
    State state() const { return m_game.state(); }

signals:
    // The player has left the game screen for the title screen.
    void returnedToTitle();

private:
    // Event handlers.
    void frmwarizanActivate();
    void cmdstartClick();
    void lblowariClick();
    void imgupClick();
    void imgdownClick();
    void timer1Tick();
    void timer2Tick();

    void reflect(DivisionGame::Part part, int index) override;
    void attend(QObject *node);

    DivisionGame m_game;
};
