#pragma once

#include "windowdef.h"

#include <QColor>
#include <QList>
#include <QString>

class Control;

// The game screen `frmwarizan`: every control, front to back.
const WindowDef &gameScreenDefinition();

namespace layout {

// The window's background, which an erased cell of the ring takes too.
inline constexpr QRgb background = 0xFFFFC0;

inline constexpr int ringCells = 114;
inline constexpr int boardRows = 6;
inline constexpr int boardCells = 21;
inline constexpr int multiplierSlots = 6;
inline constexpr int answers = 9;

// Where the members of the control arrays sit.
Place ringCell(int k);
Place boardCell(int n);
Place slot(int s);
Place answerLabel(int k);

// What a screen reader hears of the ring (how many of its cells are painted),
// of the board (where the ball is) and of the balloon (the answer of the row
// it flies in, or the basket's row).
QString ringValue(const QList<Control *> &cells);
QString ballValue(const QList<Control *> &cells);
QString balloonRow(const QList<Control *> &balloon);

// First cell of board row r.
constexpr int rowStart(int r) {
    return r * (r + 1) / 2;
}

} // namespace layout
