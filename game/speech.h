#pragma once

#include <QString>

class Window;

// What a screen reader says of the game screen, in words a child hears: the
// question, the balloon's row, the score, the results, the ring and the
// board. Each reads the game's record of what the screen shows.
namespace speech {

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
