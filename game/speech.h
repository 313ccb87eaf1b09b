#pragma once

#include <QList>
#include <QString>

class Control;

// What a screen reader says of the game screen, in words a child hears: the
// question, the balloon's row, the score, the results, the ring and the
// board. Each reads the controls it is given.
namespace speech {

// "38 わる 4 は？", from the question's box, while a question is shown.
QString question(const QList<Control *> &held);
// The answer of the row the balloon flies in, or "かご" in the basket's row.
QString balloonRow(const QList<Control *> &balloon);
// The mark and the points: "まる、9 てん".
QString points(const QList<Control *> &members);
// The multiplier and the new total once the ball has dropped: "さんばい、
// ごうけい 27 てん".
QString total(const QList<Control *> &members);
// The last total, the results and how to play again, once the game has ended.
QString results(const QList<Control *> &members);
// How many of the ring's cells are painted.
QString ring(const QList<Control *> &cells);
// Where the ball is on the board.
QString ball(const QList<Control *> &cells);

} // namespace speech
