#pragma once

#include "window/screen.h"

class Label;
class PictureBox;
class QAction;

// The title screen `mainfrm`: the title illustration, the title on its blank
// board, and the menu.
const WindowDef &titleScreenDefinition();

struct TitleControls {
    QAction *mnuasobikata = nullptr;
    QAction *mnustart = nullptr;
    QAction *mnuend = nullptr;
    PictureBox *Picture1 = nullptr;
    Label *Label1 = nullptr;

    void bind(const Window &window);
};

using TitleScreen = Screen<TitleControls>;
