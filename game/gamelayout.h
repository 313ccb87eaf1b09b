#pragma once

#include "windowdef.h"

#include <QColor>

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

// The answer 1 to 9 of the row whose top this is, or 0 for any other.
int answerOfRow(int top);
// Whether the balloon at this top is in the basket's row.
bool isBasketRow(int top);

// First cell of board row r.
constexpr int rowStart(int r) {
    return r * (r + 1) / 2;
}

} // namespace layout
