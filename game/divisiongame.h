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

#include "gamegeometry.h"

#include <QString>
#include <QtGlobal>
#include <array>

class RandomSource;

// What the game screen shows of a game, kept beside the record so that
// nothing is read back from the screen: the balloon's place, the question,
// the mark, the points, the multipliers, the total, the ball, the ring and
// the results. An empty number (0, or no total) is an empty caption.
struct GameView {
    enum class Mark { None, Right, Wrong };

    // A cell of the ring: black and transparent until painted in palette
    // colour `iro`; an erased cell takes the background and keeps its style.
    struct RingCell {
        qint16 iro = 0;
        bool solid = false;
        bool erased = false;

        bool isPainted() const { return solid && !erased; }
    };

    // The balloon's top left, in twips.
    int left = layout::balloonStart.left;
    int top = layout::balloonStart.top;
    qint16 dividend = 0;
    qint16 divisor = 0;
    Mark mark = Mark::None;
    qint16 ten = 0;                                     // signed points before the multiplier
    std::array<qint16, layout::multiplierSlots> ritu{}; // each slot's multiplier
    qint16 bairitu = 0;                                 // the multiplier won
    bool hasTotal = false;
    qint16 total = 0;
    // The cells of the board that show the ball.
    std::array<bool, layout::boardCells> ball{};
    bool boardShown = false;
    std::array<RingCell, layout::ringCells> ring{};
    bool arrowsShown = false;
    bool startShown = true;
    bool startEnabled = true;
    bool flying = false;
    bool dropping = false;
    // The results panel: questions asked, right answers, accuracy, and the
    // closing remark, which stays as it was while the panel is hidden.
    bool resultsShown = false;
    qint16 asked = 0;
    qint16 right = 0;
    qint16 accuracy = 0;
    QString souhyou;

    int paintedCells() const;
};

// The game played on the game screen, knowing nothing of its controls: the
// record, the deck, judging, the deal, the ball's path, the score, the ring
// and the results, one method for each procedure and named as the game names
// it. After each step that changes what is shown it tells its display which
// part, to be read from `view()`, in the order the steps take.
class DivisionGame {
public:
    enum class State { Ready, Flying, Bonus, Finished };
    enum class Part {
        Balloon,
        Question,
        Mark,
        Points,
        Slots,
        Multiplier,
        Total,
        BoardCell,
        Board,
        RingCell,
        Arrows,
        Start,
        Timers,
        Results
    };

    class Display {
    public:
        // `index` is the cell of the board or the ring for those parts.
        virtual void reflect(Part part, int index) = 0;

    protected:
        ~Display() = default;
    };

    DivisionGame(RandomSource &random, Display &display);

    const GameRecord &record() const { return m_record; }
    const GameView &view() const { return m_view; }
    State state() const;

    // The events that move the game on.
    void newGame();
    void start();
    void steer(int rows);
    void flightTick();
    void bonusTick();
    void leave();

private:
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
    void moveBalloon(int left, int top);
    void showArrows(bool shown);
    void showBoard(bool shown);
    void putBall(int cell, bool there);
    void showStart(bool shown, bool enabled);

    RandomSource &m_random;
    Display &m_display;
    GameRecord m_record;
    GameView m_view;
};
