#pragma once

#include <QtGlobal>
#include <array>

// What the game screen keeps between events. Every field is a 16-bit signed
// integer; the deck arrays are used from index 1 to 72.
struct GameRecord {
    static constexpr int deckSize = 72;
    // A game is this many questions at most.
    static constexpr int questions = 20;
    // The game ends when the total reaches this many points.
    static constexpr int goal = 114;
    // The ball makes this many moves on its way down the board.
    static constexpr int moves = 5;
    // The ring's colours run from palette number `firstColour` up to the one
    // before `colourEnd`, and then begin again.
    static constexpr int firstColour = 9;
    static constexpr int colourEnd = 15;

    std::array<qint16, deckSize + 1> josuu{};   // divisor of each deck position, 2 to 9
    std::array<qint16, deckSize + 1> hijosuu{}; // its dividend, 2 to 89
    qint16 mondaibangou = 1;                    // current question, 1 to 20
    qint16 kotae = 0;                           // its quotient, 1 to 9
    qint16 amari = 0;                           // its remainder, 1 to 8
    std::array<qint16, moves> michi{};          // the ball's moves, 1 = down to the right
    qint16 tokuten = 0;                         // points after the multiplier
    qint16 seikaisuu = 0;                       // right answers, 0 to 20
    qint16 goukei = 0;                          // total before the current points
    qint16 iro = firstColour;                   // ring colour, palette 9 to 14
    qint16 dankai = 0;                          // bonus step, 0 to 4
};
