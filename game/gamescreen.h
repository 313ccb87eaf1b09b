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

#include <QObject>
#include <array>
#include <memory>

class CommandButton;
class Image;
class Label;
class RandomSource;
class Shape;
class TickSource;
class Timer;
class Window;

// The controls of the game screen that the game itself reads and changes,
// and the fixed captions the tests look at, bound once when the screen is
// built and named as the layout names them.
struct GameControls {
    CommandButton *cmdstart = nullptr;
    Label *lblowari = nullptr;
    Image *imgup = nullptr;
    Image *imgdown = nullptr;
    Shape *Shape4 = nullptr; // the up arrow's backing
    Shape *Shape3 = nullptr; // the down arrow's backing
    Image *main = nullptr;   // the balloon
    Label *lblhijosuu = nullptr;
    Label *lbljosuu = nullptr;
    Label *lblseihi = nullptr;
    Label *lblseitou = nullptr;
    Label *lblgotou = nullptr;
    Label *lblten = nullptr;
    Label *lblbairitu = nullptr;
    Label *lblgoukei = nullptr;
    Label *Label1 = nullptr; // "あまり"
    std::array<Label *, layout::answers> lblans{};
    std::array<Image *, layout::boardCells> im{};
    std::array<Label *, layout::multiplierSlots> lblritu{};
    Image *Imgima = nullptr; // an empty cell's picture
    Image *imgim = nullptr;  // the ball's picture
    std::array<Shape *, layout::ringCells> Shape6{};
    // The results: right answers, questions, accuracy, their headings, and
    // the word of praise.
    Label *Label2 = nullptr;
    Label *Label4 = nullptr;
    Label *Label5 = nullptr;
    Label *Label7 = nullptr;
    Label *Label8 = nullptr;
    Label *Label9 = nullptr;
    Label *lblsouhyou = nullptr;
    Timer *Timer1 = nullptr; // the balloon's flight
    Timer *Timer2 = nullptr; // the ball's drop

    void bind(const Window &window);
};

// The game screen `frmwarizan` and the whole game played on it. Each event
// handler and each procedure is one method, named as the game names it.
class GameScreen : public QObject, private GameControls {
    Q_OBJECT
public:
    enum class State { Ready, Flying, Bonus, Finished };

    GameScreen(RandomSource &random, TickSource &ticks, QObject *parent = nullptr);
    ~GameScreen() override;

    Window *window() const { return m_window.get(); }
    const GameRecord &record() const { return m_record; }
    const GameControls &controls() const { return *this; }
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
    std::unique_ptr<Window> m_window;
    GameRecord m_record;
};
