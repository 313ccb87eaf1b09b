#pragma once

// The game's names are romanized Japanese, kept so that the code reads beside
// the game's own account of its screen and procedures:
//   warizan        division; frmwarizan is the game screen
//   hijosuu        dividend                josuu      divisor
//   kotae          answer, the quotient    amari      remainder
//   mondai         question; mondaibangou its number, allmondai the deck
//   mazeawase      shuffling               teiji      presenting
//   seihi          right or wrong: seitou the right mark, gotou the wrong one
//   seikaisuu      right answers           seisekihantei  judging an answer
//   ten, tokuten   points                  goukei     total
//   bairitu        multiplier; kettei deciding it, ritu a slot's rate
//   michi          the ball's path         dankai     its step down the board
//   im             the board's cells; imgim holds the ball's picture, Imgima
//                  the empty one
//   kago           basket                  iro        colour
//   gurahuka       drawing the total as the ring
//   hyouji         showing                 souhyou    the closing remark
//   motonimodosu   clearing a question     hajimenimodosu  back to the start
//   chuudan        breaking off            owari      the end

#include "gamelayout.h"
#include "gamerecord.h"
#include "screen.h"

class RandomSource;
class TickSource;

// The game screen `frmwarizan` and the whole game played on it. Each event
// handler and each procedure is one method, named as the game names it.
class GameScreen : public Screen<GameControls> {
    Q_OBJECT
public:
    enum class State { Ready, Flying, Bonus, Finished };

    GameScreen(RandomSource &random, TickSource &ticks, QWidget *parent = nullptr);
    ~GameScreen() override;

    const GameRecord &record() const { return m_record; }
    State state() const;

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

    // Question deck.
    void allmondai();
    void mazeawase();
    void mondaiteiji(const qint16 &i);

    // Clearing the screen, and leaving it.
    void motonimodosu();
    void hajimenimodosu();
    void chuudan();

    // Judging, bonus board, scoring and the end.
    void seisekihantei(const qint16 &a);
    void setUpBoard();
    void bairitukettei();
    void tokutenhyouji();
    void gurahuka(const qint16 &h, const qint16 &t, const qint16 &c);
    void owari();

    int drawInt(double scale, double offset = 0.0);
    void attend(QObject *node);
    void showArrows(bool visible);
    void showBoard(bool visible);

    RandomSource &m_random;
    GameRecord m_record;
};
