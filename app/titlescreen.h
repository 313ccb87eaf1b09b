#pragma once

#include "window.h"

class Label;
class PictureBox;
class QAction;

// The title screen `mainfrm`: the title illustration, the title on its blank
// board, and the menu.
const WindowDef &titleScreenDefinition();

class TitleScreen : public Window {
    Q_OBJECT
public:
    struct Controls {
        QAction *mnuasobikata = nullptr;
        QAction *mnustart = nullptr;
        QAction *mnuend = nullptr;
        PictureBox *Picture1 = nullptr;
        Label *Label1 = nullptr;
    };

    explicit TitleScreen(TickSource &ticks, QWidget *parent = nullptr);
    const Controls &controls() const { return m_controls; }

private:
    Controls m_controls;
};
