#pragma once

#include "controls/controldef.h"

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

// Controls of different kinds told to a screen reader as one object, such as
// a score: its members name it in their `within`, and it says what its
// `speech.value` reads, or its name while that is empty.
struct GroupDef {
    const char *name;
    Speech speech;
};

// A screen: its place on the screen and its inside size in twips, its frame, its
// menu bar, its controls, front to back, and its timers.
struct WindowDef {
    const char *name;
    const char16_t *caption;
    // The screen's name as a screen reader gives it, which the caption, the
    // same on two screens, cannot.
    const char16_t *spokenName = nullptr;
    // What a screen reader tells of the screen as it opens, after its name:
    // the captions of these labels, as the screen reads, then these words.
    std::vector<const char *> spokenText = {};
    const char16_t *spokenHelp = nullptr;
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
    std::vector<GroupDef> groups = {};
    // The controls and groups the keyboard focus visits, in the order of Tab.
    // Only those shown take the focus.
    std::vector<const char *> tabOrder = {};
    // Escape presses this control, the way out of the screen.
    const char *escape = nullptr;
    // F11 fills the screen with the window, and gives it back.
    bool fullScreenKey = false;
};
