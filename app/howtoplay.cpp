#include "howtoplay.h"

#include "controls/label.h"
#include "speech.h"

void HowToPlayControls::bind(const Window &window) {
    BIND(Label1);
    BIND(Label2);
    BIND(Label3);
    BIND(Label4);
    BIND(Label5);
}

namespace {

constexpr Look sentence{.font = {.centiPoints = 1200}};

} // namespace

// The sentences of two lines break where their words do, after a phrase,
// never inside a word, in every face: each line break is written out.
const WindowDef &howToPlayDefinition() {
    using K = ControlKind;
    static const WindowDef def{
        .name = "Form1",
        .caption = u"あそびかた",
        .spokenName = speech::phrase(speech::Phrase::HowToPlayScreen),
        .spokenText = {"Label1", "Label2", "Label3", "Label4"},
        .spokenHelp = speech::phrase(speech::Phrase::GameKeys),
        .at = {1155, 1515, 7560, 3420},
        // clang-format off
        .controls = {
            {.kind = K::Label, .name = "Label1", .at = {0, 105, 7575, 330},
             .caption = u"（１）「スタート」をクリックすると、つぎつぎもんだいがでます。",
             .look = sentence},
            {.kind = K::Label, .name = "Label2", .at = {0, 525, 7470, 645},
             .caption = u"（２）なんかいとれるか、わりざんのこたえだけかんがえてください。あまりは\n"
                        u"かんけいありません。",
             .look = sentence},
            {.kind = K::Label, .name = "Label3", .at = {0, 1260, 7470, 645},
             .caption = u"（３）かごからとびだした「ふうせん」が、うまくこたえのかずにいくように\n"
                        u"「やじるし」をクリックします。",
             .look = sentence},
            {.kind = K::Label, .name = "Label4", .at = {0, 1995, 7470, 645},
             .caption = u"（４）「ごうけいとくてん」が１１４をこえるか、２０もんだいがおわるとおしまい\n"
                        u"です。",
             .look = sentence},
            {.kind = K::Label, .name = "Label5", .at = {2100, 2835, 2115, 435},
             .caption = u"わかりました",
             .look = {.fore = 0x00FF00, .back = 0xFF80FF, .border = true,
                      .font = {.centiPoints = 1800, .bold = true}},
             .speech = {.as = Spoken::Button}},
        },
        // clang-format on
        // The keys a child tries first to be done with a page do what OK
        // does: Enter and Space press it, as it has the focus, and Escape.
        .tabOrder = {"Label5"},
        .escape = "Label5",
    };
    return def;
}
