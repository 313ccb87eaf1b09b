#pragma once

#include "window/window.h"

// Binds a member of a controls struct, inside its `bind(const Window &window)`,
// to what the layout names as the member is named: the name is written once,
// and a misspelt member stops the program at its start.
#define BIND(member) window.bind(member, #member)

// A window built from a screen's definition, with its controls bound at once
// into `Controls`: a struct of typed members, named as the layout names them,
// that binds itself from the window. What handles the screen, deriving from
// it, reads and changes its controls as its own members.
template <class Controls> class Screen : public Window, protected Controls {
public:
    Screen(const WindowDef &def, TickSource &ticks, QWidget *parent = nullptr)
        : Window(def, ticks, parent) {
        Controls::bind(*this);
    }

    const Controls &controls() const { return *this; }
};
