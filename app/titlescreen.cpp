/*
 * Describes the title screen as data and ties its menu actions and controls to typed pointers. The
 * names in the definition and those in bind are the link between the two, so renaming one means
 * renaming it in both, and in TitleControls.
 */
#include "titlescreen.h"

#include "controls/label.h"
#include "controls/picturebox.h"
#include "speech.h"

#include <QAction>

void TitleControls::bind(const Window &window) {
    BIND(mnuasobikata);
    BIND(mnustart);
    BIND(mnuend);
    BIND(Picture1);
    BIND(Label1);
}

const WindowDef &titleScreenDefinition() {
    using K = ControlKind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every screen made from it.
    static const WindowDef def{
        .name = "mainfrm",
        .caption = u"ぽのりか",
        .spokenName = speech::phrase(speech::Phrase::TitleScreen),
        .spokenHelp = speech::phrase(speech::Phrase::TitleKeys),
        .at = {1140, 1800, 4515, 4485},
        .border = Border::None,
        .minMaxButtons = false,
        .taskbarEntry = false,
        .back = 0xC0C0C0,
        .menu = {{"mnuasobikata", u"あそびかた"}, {"mnustart", u"はじめる"}, {"mnuend", u"おわる"}},
        // clang-format off
        .controls = {
            {.kind = K::PictureBox, .name = "Picture1", .at = {840, 210, 2940, 4050},
             .look = {.border = true, .font = {.centiPoints = 900}}, .picture = "title",
             .speech = {.name = u"タイトルの え"}},
            {.kind = K::Label, .name = "Label1", .parent = "Picture1", .at = {315, 1995, 2220, 435},
             .caption = u"ぽのりか",
             .look = {.fore = 0xFF00FF, .back = 0x80FFFF, .border = true,
                      .font = {.centiPoints = 1575, .bold = true}}},
        },
        // clang-format on
    };
    return def;
}
