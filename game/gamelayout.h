#pragma once

#include "gamerecord.h"
#include "windowdef.h"

#include <QColor>
#include <array>

class CommandButton;
class Control;
class Image;
class Label;
class Shape;
class Timer;
class Window;

// The game screen `frmwarizan`: every control, front to back.
const WindowDef &gameScreenDefinition();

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
