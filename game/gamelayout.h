#pragma once

#include "gamegeometry.h"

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
