#include "titlescreen.h"

WindowDef titleScreenDefinition() {
    return WindowDef{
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
}
