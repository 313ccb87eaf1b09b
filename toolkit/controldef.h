#pragma once

#include "palette.h"

// One row of a screen's layout. Rows are written with designated
// initializers, so each names only what differs from these defaults.
// Positions and sizes are twips; colours 0xRRGGBB or palette::standard.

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

struct ControlDef {
    ControlKind kind;
    const char *name;
    // The picture box that holds this control, placed relative to it.
    const char *parent = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char16_t *caption = u"";
    int fore = palette::standard;
    int back = palette::standard;
    bool border = false;
    Align align = Align::Left;
    FontDef font = {};
    bool wrap = false;
    bool visible = true;
    // Name of a compiled-in picture, or none.
    const char *picture = nullptr;
    bool stretch = false;
    ShapeKind shape = ShapeKind::Rectangle;
    int fill = 0x000000;
    FillStyle fillStyle = FillStyle::Transparent;
    int line = 0x000000;
    // Outline width in pixels, scaled with the window.
    int lineWidth = 1;
    bool isDefault = false;
    // A control array: `count` members with indices 0 to count - 1, placed
    // (and, for labels, captioned) by these functions of the index.
    int count = 0;
    Place (*placeAt)(int index) = nullptr;
    const char16_t *(*captionAt)(int index) = nullptr;
};
