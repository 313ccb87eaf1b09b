#include "howtoplay.h"

#include "label.h"

HowToPlayScreen::HowToPlayScreen(QWidget *parent)
    : Window(howToPlayDefinition(), parent) {
    bind(m_controls.Label1, "Label1");
    bind(m_controls.Label2, "Label2");
    bind(m_controls.Label3, "Label3");
    bind(m_controls.Label4, "Label4");
    bind(m_controls.Label5, "Label5");
}

// The captions are kept exactly as they stand, the odd runs of spaces in them
// included: they are where the lines of the original wrap.
const WindowDef &howToPlayDefinition() {
    static const WindowDef def{
        .name = "Form1",
        .caption = u"あそびかた",
        .left = 1155,
        .top = 1515,
        .width = 7560,
        .height = 3420,
        .controls = {
            {
                .kind = ControlKind::Label,
                .name = "Label1",
                .left = 0,
                .top = 105,
                .width = 7575,
                .height = 330,
                .caption = u"（１）「スタート」をクリックすると、つぎつぎもんだいがでます。",
                .font = {1200},
                .wrap = true,
            },
            {
                .kind = ControlKind::Label,
                .name = "Label2",
                .left = 0,
                .top = 525,
                .width = 7470,
                .height = 645,
                .caption = u"（２）なんかいとれるか、わりざんのこたえだけかんがえてください。あまり"
                           u"は　　 かんけいありません。",
                .font = {1200},
                .wrap = true,
            },
            {
                .kind = ControlKind::Label,
                .name = "Label3",
                .left = 0,
                .top = 1260,
                .width = 7470,
                .height = 645,
                .caption = u"（３）かごからとびだした「ふうせん」が、うまくこたえのかずにいくように"
                           u"「やじ　　る し」をクリックします。",
                .font = {1200},
                .wrap = true,
            },
            {
                .kind = ControlKind::Label,
                .name = "Label4",
                .left = 0,
                .top = 1995,
                .width = 7470,
                .height = 645,
                .caption = u"（４）「ごうけいとくてん」が１１４をこえるか、２０もんだいがおわるとお"
                           u"しまい         です。",
                .font = {1200},
                .wrap = true,
            },
            {
                .kind = ControlKind::Label,
                .name = "Label5",
                .left = 2100,
                .top = 2835,
                .width = 2115,
                .height = 435,
                .caption = u"わかりました",
                .fore = 0x00FF00,
                .back = 0xFF80FF,
                .border = true,
                .font = {1800, true},
            },
        }};
    return def;
}
