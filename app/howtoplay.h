#pragma once

#include "window/screen.h"

class Label;

// The how-to-play screen `Form1`: four sentences and `Label5`, its OK.
const WindowDef &howToPlayDefinition();

struct HowToPlayControls {
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    Label *Label3 = nullptr;
    Label *Label4 = nullptr;
    Label *Label5 = nullptr;

    void bind(const Window &window);
};

using HowToPlayScreen = Screen<HowToPlayControls>;
