#pragma once

#include "gamerecord.h"
#include "window/windowdef.h"

#include <QColor>

// Where things are on the game screen, in twips, and how the game's places
// map to its rows and cells: what the game's rules and its layout share.
namespace layout {

// The window's background, which an erased cell of the ring takes too.
inline constexpr QRgb background = 0xFFFFC0;

// First cell of board row r.
constexpr int rowStart(int r) {
    return r * (r + 1) / 2;
}

// The ring has a cell for each point up to the goal. The board has a row for
// each place the ball stands in on its way down, and its bottom row a
// multiplier slot under each cell.
inline constexpr int ringCells = GameRecord::goal;
inline constexpr int boardRows = GameRecord::moves + 1;
inline constexpr int boardCells = rowStart(boardRows);
inline constexpr int multiplierSlots = boardRows;
inline constexpr int answers = 9;

// The balloon flies in rows 540 twips apart. It waits in the basket, level
// with the row between the answers 4 and 5, flies rightwards a step each tick
// of its timer and is steered a row at a click, and arrives where it touches
// the answers.
inline constexpr int rowPitch = 540;
inline constexpr Place basket = {4400, 3105};
// Where the layout puts it before the first game.
inline constexpr Place balloonStart = {8190, 4935};
inline constexpr int flightStep = 25;
inline constexpr int arrivalLeft = 10380;

// Where the members of the control arrays sit.
Place ringCell(int k);
Place boardCell(int n);
Place slot(int s);
Place answerLabel(int k);

// The board row that cell n is in.
int boardRow(int n);
// The answer, 1 to 9, whose row the balloon flies in when its top is `top`;
// 0 in the basket's row or outside the answers' rows.
int rowOfTop(int top);
// Whether the balloon at this top is in the basket's row.
bool isBasketRow(int top);

} // namespace layout
