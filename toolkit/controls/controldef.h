#pragma once

#include "controls/palette.h"

#include <QString>

class Window;

// One row of a screen's layout. Rows are written with designated
// initializers, so each names only what differs from these defaults.
// Positions and sizes are twips.

// What a row makes; each class of control takes its item type from its kind.
enum class ControlKind { Label = 1, Image, Shape, PictureBox, Button };
enum class Align { Left, Right, Center };
enum class ShapeKind { Rectangle, Circle };
enum class FillStyle { Solid, Transparent, DiagonalCross };

struct FontDef {
    int centiPoints = 900;
    bool bold = false;
    bool underline = false;
};

struct Place {
    int left;
    int top;
};

// A control's place relative to what holds it, and its size.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// How a label, image, picture box or button looks. Controls that look alike
// share one of these.
struct Look {
    palette::Colour fore = {};
    palette::Colour back = {};
    bool border = false;
    Align align = Align::Left;
    FontDef font = {};
};

// How a screen reader is told of a control.
enum class Spoken {
    // As its kind is: a label as static text with its caption for name, the
    // button as a push button, an image as a graphic, a picture box as a
    // group of what it holds.
    AsKind,
    // A push button whose press clicks the control.
    Button,
    // Stepped up and down by the player: its row is what it says.
    SpinBox,
    // A label showing a number, told with its value.
    Number,
    // Not told at all: backings and panels that only colour the screen.
    Decoration,
    // A control array told as one object, with a value read from its members.
    Group,
};

struct Speech {
    Spoken as = Spoken::AsKind;
    // A short name; a label or button without one is named by its caption.
    const char16_t *name = nullptr;
    // What a group, a picture box or a single control says, read from the
    // screen that shows it.
    QString (*value)(const Window &screen) = nullptr;
    // The group this control is told within: a control array, or a group of
    // the screen's own.
    const char *within = nullptr;
    // The control whose words label this one, as a question labels the
    // balloon that answers it.
    const char *labelledBy = nullptr;
};

struct ControlDef {
    ControlKind kind;
    const char *name;
    // The picture box that holds this control, placed relative to its inside.
    const char *parent = nullptr;
    Bounds at = {};
    const char16_t *caption = u"";
    Look look = {};
    bool visible = true;
    // Name of a compiled-in picture, or none.
    const char *picture = nullptr;
    bool stretch = false;
    ShapeKind shape = ShapeKind::Rectangle;
    // A shape's fill and outline; black unless given.
    palette::Colour fill = {};
    FillStyle fillStyle = FillStyle::Transparent;
    palette::Colour line = {};
    // Outline width in pixels, scaled with the window.
    int lineWidth = 1;
    bool isDefault = false;
    // A control array: `count` members with indices 0 to count - 1, placed
    // (and, for labels, captioned) by these functions of the index.
    int count = 0;
    Place (*placeAt)(int index) = nullptr;
    const char16_t *(*captionAt)(int index) = nullptr;
    Speech speech = {};
};
