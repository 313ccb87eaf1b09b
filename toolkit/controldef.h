#pragma once

#include "palette.h"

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
    // Captions wrap at word boundaries.
    bool wrap = false;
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
};
