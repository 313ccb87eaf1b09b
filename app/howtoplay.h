#pragma once

#include "window.h"

class Label;

// The how-to-play screen `Form1`: four sentences and `Label5`, its OK.
const WindowDef &howToPlayDefinition();

class HowToPlayScreen : public Window {
    Q_OBJECT
public:
    struct Controls {
        // The four sentences, and OK.
        Label *Label1 = nullptr;
        Label *Label2 = nullptr;
        Label *Label3 = nullptr;
        Label *Label4 = nullptr;
        Label *Label5 = nullptr;
    };

    explicit HowToPlayScreen(TickSource &ticks, QWidget *parent = nullptr);
    const Controls &controls() const { return m_controls; }

private:
    Controls m_controls;
};
