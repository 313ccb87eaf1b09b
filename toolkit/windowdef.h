#pragma once

#include "controldef.h"

#include <vector>

enum class Border { None, Sizable };

struct MenuCommandDef {
    const char *name;
    const char16_t *caption;
};

// A timer: its name, and its interval in milliseconds.
struct TimerDef {
    const char *name;
    int interval;
};

// A screen: its place on the screen and its inside size in twips, its frame, its
// menu bar, its controls, front to back, and its timers.
struct WindowDef {
    const char *name;
    const char16_t *caption;
    Bounds at;
    Border border = Border::Sizable;
    bool minMaxButtons = true;
    bool taskbarEntry = true;
    palette::Colour back = {};
    // The window's own font, which its menu bar uses.
    FontDef font = {.centiPoints = 1200};
    std::vector<MenuCommandDef> menu = {};
    std::vector<ControlDef> controls = {};
    std::vector<TimerDef> timers = {};
    // The order a screen reader reads the controls in, which the drawing
    // order front to back need not be: these first, then the rest as
    // defined. What a picture box holds is read within it, in this order too.
    std::vector<const char *> reading = {};
};
