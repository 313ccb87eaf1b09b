#include "titlescreen.h"

#include "label.h"
#include "picturebox.h"

#include <QAction>

TitleScreen::TitleScreen(QWidget *parent)
    : Window(titleScreenDefinition(), parent) {
    bind(m_controls.mnuasobikata, "mnuasobikata");
    bind(m_controls.mnustart, "mnustart");
    bind(m_controls.mnuend, "mnuend");
    bind(m_controls.Picture1, "Picture1");
    bind(m_controls.Label1, "Label1");
}

const WindowDef &titleScreenDefinition() {
    static const WindowDef def{
        .name = "mainfrm",
        .caption = u"ぽのりか",
        .left = 1140,
        .top = 1800,
        .width = 4515,
        .height = 4485,
        .border = Border::None,
        .minMaxButtons = false,
        .taskbarEntry = false,
        .back = 0xC0C0C0,
        .menu = {{"mnuasobikata", u"あそびかた"}, {"mnustart", u"はじめる"}, {"mnuend", u"おわる"}},
        .controls = {
            {.kind = ControlKind::PictureBox,
             .name = "Picture1",
             .left = 840,
             .top = 210,
             .width = 2940,
             .height = 4050,
             .border = true,
             .font = {900},
             .picture = "title"},
            {.kind = ControlKind::Label,
             .name = "Label1",
             .parent = "Picture1",
             .left = 315,
             .top = 1995,
             .width = 2220,
             .height = 435,
             .caption = u"ぽのりか",
             .fore = 0xFF00FF,
             .back = 0x80FFFF,
             .border = true,
             .font = {1575, true}},
        }};
    return def;
}
