#pragma once

#include <QString>

class Window;

// What a screen reader says of the game, in words a child hears, the same on
// the desktop and in the page: the words no control shows, in one table, and
// what the game screen's controls say: the question, the balloon's row, the
// score, the results, the ring and the board. Each reads the game's record
// of what the screen shows.
namespace speech {

// Every phrase a screen reader speaks that the screens do not show, in plain
// hiragana with the keys named as a child calls them.
enum class Phrase {
    // The page's name for what the game is drawn in, and the kind of thing
    // it is, said in place of a role a screen reader would say in English.
    Page,
    PageRole,
    // The screens' names.
    TitleScreen,
    HowToPlayScreen,
    GameScreen,
    // How to reach the title's commands, told as the title opens.
    TitleKeys,
    // The keys of the game, told after the how-to-play text.
    GameKeys,
    // The balloon steered past the answers' rows.
    AboveTheAnswers,
    BelowTheAnswers,
    // The basket's row.
    Basket,
    // The words the question, the score and the results are said in.
    Divides,
    Asks,
    Right,
    Wrong,
    Points,
    Minus,
    Once,
    Twice,
    Thrice,
    Total,
    Ended,
    Results,
    Asked,
    RightAnswers,
    Accuracy,
    PlayAgain,
    Count
};

// The phrase itself, for as long as the program runs.
const char16_t *phrase(Phrase which);

// "38 わる 4 は？", while a question is shown.
QString question(const Window &screen);
// The answer of the row the balloon flies in, or "かご" in the basket's row.
QString balloonRow(const Window &screen);
// The mark and the points: "まる、9 てん".
QString points(const Window &screen);
// The multiplier and the new total once the ball has dropped: "さんばい、
// ごうけい 27 てん".
QString total(const Window &screen);
// The last total, the results and how to play again, once the game has ended.
QString results(const Window &screen);
// How many of the ring's cells are painted.
QString ring(const Window &screen);
// Where the ball is on the board.
QString ball(const Window &screen);

} // namespace speech
