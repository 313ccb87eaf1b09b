/*
 * Works out in twips where the repeated parts of the game screen stand, and holds the table that
 * describes the whole screen. The place functions turn an index into a position, and the table
 * hands them to its control arrays as `placeAt`, so those rows give only a size. rowOfTop and
 * isBasketRow go the other way, from the balloon's height to its row. Names tie the rest together:
 * the groups, the reading and tab orders and bind all refer to controls by the names in the table.
 */
#include "gamelayout.h"

#include "controls/commandbutton.h"
#include "controls/control.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/shape.h"
#include "speech.h"
#include "time/timer.h"
#include "window/screen.h"

namespace layout {

// The ring runs clockwise from the bottom right corner, a cell every 315
// twips, so that neighbours overlap by 15 and cell 113 closes the ring above
// cell 0.
Place ringCell(int k) {
    // Cells 0 to 36 make the bottom edge, from right to left. Cell 36 lands on 11340 - 315 * 36 =
    // 0, so the corner belongs to this edge and the next edge starts one step above it.
    if (k <= 36)
        return {11340 - 315 * k, 6720};
    // Cells 37 to 57 climb the left edge. Cell 37 is at 6405 and cell 57 at 6720 - 315 * 21 = 105,
    // the top left corner.
    if (k <= 57)
        return {0, 6720 - 315 * (k - 36)};
    if (k <= 93)
        return {315 * (k - 57), 105};
    // Cells 94 to 113 go down the right edge, and the last stops at 105 + 315 * 20 = 6405, one
    // step above cell 0. The range is not checked: 114 would lie exactly on cell 0.
    return {11340, 105 + 315 * (k - 93)};
}

// Counts up rows until the next one would begin past n. Cell 4 passes the starts 1 and 3 and stops
// before 6, so it is in row 2. A cell past the end is not refused: 21 gives row 6, though the
// board's rows are 0 to 5.
int boardRow(int n) {
    int r = 0;
    while (rowStart(r + 1) <= n)
        ++r;
    return r;
}

// Row r of the triangular board holds r + 1 cells, each row 210 twips further
// left than the one above so that every cell sits between its two parents.
Place boardCell(int n) {
    const int r = boardRow(n);
    // The place within the row, counted from 0 at the left. For cell 4 it is 4 - 3 = 1, which
    // gives a left edge of 1575 - 420 + 420 = 1575, straight below cell 0.
    const int s = n - rowStart(r);
    return {1575 - 210 * r + 420 * s, 3465 + 420 * r};
}

// The left edges repeat those of the board's bottom row, which starts at 1575 - 210 * 5 = 525, and
// the top is 420 below that row's 5565. A change to boardCell has to be carried over here, or the
// multipliers no longer stand under their cells.
Place slot(int s) {
    return {525 + 420 * s, 5985};
}

namespace {

// The answers 1 to 4 stand in the rows above the basket's, 5 to 9 in those
// below it.
constexpr int answerTop(int answer) {
    // The offset skips 0, which is the basket's own row: answer 4 is one pitch above it at 2565
    // and answer 5 one below it at 3645. The column runs from answer 1 at 945 to answer 9 at 5805.
    return basket.top + rowPitch * (answer <= 4 ? answer - 5 : answer - 4);
}

} // namespace

// Takes an array index, so 0 is answer 1. The left edge, 10920, is `arrivalLeft` plus the
// balloon's width of 540, so the two have to change together.
Place answerLabel(int k) {
    return {10920, answerTop(k + 1)};
}

int rowOfTop(int top) {
    for (int answer = 1; answer <= answers; ++answer) {
        // Only an exact match counts, so the balloon has to stand a whole number of rows from the
        // basket's height to be found: 2565 gives 4, but 2570 gives 0.
        if (answerTop(answer) == top)
            return answer;
    }
    // The basket's 3105 ends here as well as heights beyond the column, so a caller that must tell
    // them apart asks isBasketRow.
    return 0;
}

bool isBasketRow(int top) {
    return top == basket.top;
}

} // namespace layout

namespace {

// The index is the one answerLabel takes, from 0, and is not checked, so the table needs an entry
// for each of `layout::answers`. The pointers are to literals and stay valid for the whole run.
const char16_t *answerCaption(int k) {
    static const char16_t *const captions[] = {u"1", u"2", u"3", u"4", u"5",
                                               u"6", u"7", u"8", u"9"};
    return captions[k];
}

// The looks that several controls share.
constexpr Look questionNumber{.border = true, .align = Align::Right, .font = {.centiPoints = 3600}};
// With the window's own colour behind it, a heading looks like bare text beside its bordered and
// coloured value.
constexpr Look resultHeading{
    .back = layout::background, .align = Align::Center, .font = {.centiPoints = 975, .bold = true}};
constexpr FontDef resultValue{.centiPoints = 2625};
// Shared by the mark on show and its two hidden templates. reflect copies a template's caption and
// text colour but not its font, so all three have to agree here.
constexpr FontDef mark{.centiPoints = 4800};
// The colour behind an arrow comes from Shape3 or Shape4, which lie further back in the same
// rectangles.
constexpr Look arrow{.border = true};
// Not told to a screen reader: panels and backings only colour the screen,
// and the templates that a mark or a board cell takes its look from are never
// shown.
constexpr Speech decoration{.as = Spoken::Decoration};
constexpr Speech number{.as = Spoken::Number};
// The mark with the points, the multiplier with the total, and the results
// are each told as one object too.
constexpr Speech scored{.within = "tokuten"};
// A control takes a single Speech value, so being a number and belonging to a group have to be
// joined in one constant. The text in `within` has to match a name in the table's `.groups`.
constexpr Speech scoredNumber{.as = Spoken::Number, .within = "tokuten"};
constexpr Speech totalled{.within = "goukei"};
constexpr Speech totalledNumber{.as = Spoken::Number, .within = "goukei"};
constexpr Speech result{.within = "kekka"};
constexpr Speech resultNumber{.as = Spoken::Number, .within = "kekka"};

} // namespace

// Builds the table on the first call and returns the same object from then on, so a reference to
// it can be kept. GameScreen hands it to its base class, and the speech code compares a window's
// name with the one here.
const WindowDef &gameScreenDefinition() {
    using K = ControlKind;
    // The order of the rows is the stacking order, so a backing has to follow whatever lies on it:
    // Shape1 comes after the question and score controls, Shape2 after the points and Shape3 and
    // Shape4 after the arrows. Designated initialisers must keep the order in which the members
    // are declared, so a field added to a row has to go in its proper place. The group names
    // `tokuten`, `goukei` and `kekka` are also used by GameScreen to move the focus, and a new
    // spelling has to reach both.
    static const WindowDef def{
        .name = "frmwarizan",
        .caption = u"ぽのりか",
        .spokenName = speech::phrase(speech::Phrase::GameScreen),
        .at = {60, 1410, 11820, 7110},
        .back = layout::background,
        // One row a control; the rows stay as written, to be read beside the
        // screen they make.
        // clang-format off
        .controls = {
            {.kind = K::Button, .name = "cmdstart", .at = {3570, 5775, 1170, 435},
             .caption = u"スタート", .look = {.font = {.centiPoints = 1200, .bold = true}},
             .isDefault = true},
            {.kind = K::PictureBox, .name = "Picture1", .at = {525, 630, 4950, 960},
             .look = {.back = 0x804040, .border = true},
             .speech = {.name = u"もんだい", .value = speech::question}},
            {.kind = K::Image, .name = "Image4", .parent = "Picture1", .at = {4305, 210, 480, 480},
             .picture = "sun",
             .speech = {.name = u"たいよう"}},
            {.kind = K::Label, .name = "Label1", .parent = "Picture1", .at = {3360, 315, 855, 330},
             .caption = u"あまり",
             .look = {.fore = 0xC0C0C0, .back = 0x804040, .font = {.centiPoints = 1575}},
             .speech = {.name = u"あまりは かんけいありません"}},
            {.kind = K::Image, .name = "Image3", .parent = "Picture1", .at = {2520, 105, 750, 750},
             .picture = "question", .stretch = true,
             .speech = {.name = u"はてな"}},
            {.kind = K::Image, .name = "Image2", .parent = "Picture1", .at = {1995, 210, 480, 480},
             .picture = "equals",
             .speech = {.name = u"は"}},
            {.kind = K::Label, .name = "lbljosuu", .parent = "Picture1",
             .at = {1470, 105, 435, 750}, .look = questionNumber, .speech = number},
            {.kind = K::Image, .name = "Image1", .parent = "Picture1", .at = {945, 210, 480, 480},
             .picture = "division",
             .speech = {.name = u"わる"}},
            {.kind = K::Label, .name = "lblhijosuu", .parent = "Picture1",
             .at = {105, 105, 750, 750}, .look = questionNumber, .speech = number},
            {.kind = K::Label, .name = "lblsouhyou", .at = {5775, 3885, 4950, 540},
             .look = {.fore = 0x00FF00, .back = layout::background, .align = Align::Center,
                      .font = {.centiPoints = 2400, .bold = true}},
             .visible = false, .speech = result},
            {.kind = K::Label, .name = "lblowari", .at = {525, 6300, 2535, 330},
             .caption = u"はじめに　もどる",
             .look = {.fore = 0xFFFF00, .back = 0x800080, .border = true, .align = Align::Center,
                      .font = {.centiPoints = 1425, .bold = true}},
             .speech = {.as = Spoken::Button}},
            {.kind = K::Label, .name = "Label9", .at = {6720, 3255, 1275, 330},
             .caption = u"せいかくさ", .look = resultHeading, .visible = false, .speech = result},
            {.kind = K::Label, .name = "Label8", .at = {6720, 1785, 1275, 330},
             .caption = u"もんだいすう", .look = resultHeading, .visible = false, .speech = result},
            {.kind = K::Label, .name = "Label7", .at = {6720, 2520, 1275, 330},
             .caption = u"あわせたかず", .look = resultHeading, .visible = false, .speech = result},
            {.kind = K::Label, .name = "Label5", .at = {8190, 3150, 960, 540},
             .look = {.fore = 0xC000C0, .back = 0xC0FFC0, .border = true, .align = Align::Right,
                      .font = resultValue},
             .visible = false, .speech = resultNumber},
            {.kind = K::Label, .name = "Label4", .at = {8190, 1680, 960, 540},
             .look = {.fore = 0x00C000, .back = 0xFFC0C0, .border = true, .align = Align::Right,
                      .font = resultValue},
             .visible = false, .speech = resultNumber},
            {.kind = K::Label, .name = "Label2", .at = {8190, 2415, 960, 540},
             .look = {.fore = 0xC04000, .back = 0xC0C0FF, .border = true, .align = Align::Right,
                      .font = resultValue},
             .visible = false, .speech = resultNumber},
            {.kind = K::Shape, .name = "shpkago", .at = {4410, 3045, 540, 540},
             .shape = ShapeKind::Circle, .fill = 0xC00000, .fillStyle = FillStyle::DiagonalCross,
             .line = 0x00FFFF, .lineWidth = 3,
             .speech = {.name = u"かご"}},
            {.kind = K::Shape, .name = "Shape6", .at = {.width = 330, .height = 330},
             .shape = ShapeKind::Circle, .count = layout::ringCells, .placeAt = layout::ringCell,
             .speech = {.as = Spoken::Group, .name = u"ごうけいの わ",
                        .value = speech::ring}},
            {.kind = K::Image, .name = "Imgima", .at = {8190, 5670, 435, 435}, .visible = false,
             .speech = decoration},
            {.kind = K::Image, .name = "imgim", .at = {8715, 5670, 435, 435}, .visible = false,
             .picture = "disc", .stretch = true,
             .speech = decoration},
            {.kind = K::Label, .name = "lblritu", .at = {.width = 435, .height = 225},
             .look = {.fore = 0xFFFF00, .back = 0x008080, .border = true, .align = Align::Center,
                      .font = {.centiPoints = 900}},
             .count = layout::multiplierSlots, .placeAt = layout::slot,
             .speech = {.within = "im"}},
            {.kind = K::Image, .name = "im", .at = {.width = 435, .height = 435},
             .look = {.border = true}, .stretch = true, .count = layout::boardCells,
             .placeAt = layout::boardCell,
             .speech = {.as = Spoken::Group, .name = u"ボーナス",
                        .value = speech::ball}},
            {.kind = K::Label, .name = "Label3", .at = {4515, 1680, 750, 225},
             .caption = u"ごうけい",
             .look = {.back = 0xFFFFFF, .align = Align::Center,
                      .font = {.centiPoints = 900, .bold = true}},
             .speech = totalled},
            {.kind = K::Label, .name = "lblgoukei", .at = {4305, 1890, 1170, 855},
             .look = {.fore = 0xC000C0, .back = palette::clear, .align = Align::Right,
                      .font = {.centiPoints = 3600}},
             .speech = totalledNumber},
            {.kind = K::Label, .name = "Label6", .at = {1890, 1600, 1485, 225},
             .caption = u"と　く　て　ん",
             .look = {.fore = 0xC000C0, .back = 0xFFC0FF, .align = Align::Center,
                      .font = {.centiPoints = 900, .bold = true, .underline = true}},
             .speech = {.name = u"とくてん", .within = "tokuten"}},
            {.kind = K::Label, .name = "lblten", .at = {1890, 1995, 540, 645},
             .look = {.back = 0xC0C000, .border = true, .align = Align::Center,
                      .font = {.centiPoints = 2775}},
             .speech = scoredNumber},
            {.kind = K::Label, .name = "lblbairitu", .at = {2520, 2100, 855, 540},
             .look = {.align = Align::Center, .font = {.centiPoints = 2400}},
             .speech = totalled},
            {.kind = K::Shape, .name = "Shape2", .at = {1785, 1890, 1695, 855}, .fill = 0xFFC0FF,
             .fillStyle = FillStyle::Solid,
             .speech = decoration},
            {.kind = K::Label, .name = "lblseihi", .at = {630, 1785, 960, 960},
             .look = {.back = palette::clear, .align = Align::Center, .font = mark},
             .speech = scored},
            {.kind = K::Label, .name = "lblgotou", .at = {7035, 525, 960, 960}, .caption = u"×",
             .look = {.fore = 0x0000FF, .border = true, .align = Align::Center, .font = mark},
             .visible = false,
             .speech = decoration},
            {.kind = K::Label, .name = "lblseitou", .at = {5880, 525, 960, 960}, .caption = u"◎",
             .look = {.fore = 0xFF0000, .back = 0xC0C0C0, .border = true, .align = Align::Center,
                      .font = mark},
             .visible = false,
             .speech = decoration},
            {.kind = K::Shape, .name = "Shape1", .at = {420, 525, 5160, 2325}, .fill = 0xC0FFFF,
             .fillStyle = FillStyle::Solid,
             .speech = decoration},
            {.kind = K::Label, .name = "lblans", .at = {.width = 435, .height = 540},
             .look = {.fore = 0xC00000, .border = true, .align = Align::Center,
                      .font = {.centiPoints = 2175}},
             .count = layout::answers, .placeAt = layout::answerLabel,
             .captionAt = answerCaption,
             // One object as tall as the column, read apart from the lines
             // beside its rows, as it reads down.
             .speech = {.as = Spoken::Group, .name = u"1 2 3 4 5 6 7 8 9"}},
            {.kind = K::Image, .name = "imgdown", .at = {5565, 5670, 645, 645}, .look = arrow,
             .picture = "down", .stretch = true,
             .speech = {.as = Spoken::Button, .name = u"した"}},
            {.kind = K::Image, .name = "imgup", .at = {4830, 5670, 645, 645}, .look = arrow,
             .picture = "up", .stretch = true,
             .speech = {.as = Spoken::Button, .name = u"うえ"}},
            {.kind = K::Image, .name = "main",
             .at = {layout::balloonStart.left, layout::balloonStart.top, 540, 540}, .picture = "balloon",
             .stretch = true,
             .speech = {.as = Spoken::SpinBox, .name = u"ふうせん", .value = speech::balloonRow,
                        .labelledBy = "Picture1"}},
            {.kind = K::Shape, .name = "Shape3", .at = {5565, 5670, 645, 645}, .fill = 0xC0FFC0,
             .fillStyle = FillStyle::Solid,
             .speech = decoration},
            {.kind = K::Shape, .name = "Shape4", .at = {4830, 5670, 645, 645}, .fill = 0xFFC0C0,
             .fillStyle = FillStyle::Solid,
             .speech = decoration},
        },
        // clang-format on
        .timers = {{"Timer1", 50}, {"Timer2", 500}},
        // The question as it is said, the score, the answers and the balloon
        // to steer, then the board, the results and the way back.
        .reading = {"Picture1",   "lblhijosuu", "Image1",  "lbljosuu",  "Image2", "Image3",
                    "Label1",     "Image4",     "tokuten", "lblseihi",  "Label6", "lblten",
                    "goukei",     "lblbairitu", "Label3",  "lblgoukei", "lblans", "main",
                    "shpkago",    "imgup",      "imgdown", "cmdstart",  "im",     "kekka",
                    "Label8",     "Label4",     "Label7",  "Label2",    "Label9", "Label5",
                    "lblsouhyou", "lblowari",   "Shape6"},
        .groups = {{.name = "tokuten", .speech = {.name = u"とくてん", .value = speech::points}},
                   {.name = "goukei", .speech = {.name = u"ごうけい", .value = speech::total}},
                   {.name = "kekka", .speech = {.name = u"けっか", .value = speech::results}}},
        .tabOrder = {"cmdstart", "main", "imgup", "imgdown", "tokuten", "goukei", "kekka",
                     "lblowari"},
        .escape = "lblowari",
        .fullScreenKey = true,
    };
    return def;
}

// The members start as null, so a control added to GameControls needs its own line here, under the
// same name as in the table. GameScreen's constructor already uses these pointers to make its
// connections.
void GameControls::bind(const Window &window) {
    BIND(cmdstart);
    BIND(lblowari);
    BIND(imgup);
    BIND(imgdown);
    BIND(Shape4);
    BIND(Shape3);
    BIND(main);
    BIND(lblhijosuu);
    BIND(lbljosuu);
    BIND(lblseihi);
    BIND(lblseitou);
    BIND(lblgotou);
    BIND(lblten);
    BIND(lblbairitu);
    BIND(lblgoukei);
    BIND(Label1);
    BIND(lblans);
    BIND(im);
    BIND(lblritu);
    // The table gives Imgima no picture, and that is its use: copying it empties a board cell, as
    // copying imgim puts the ball there.
    BIND(Imgima);
    BIND(imgim);
    BIND(Shape6);
    // Each value stands beside its heading: Label4 with Label8, Label2 with Label7, and Label5
    // with Label9.
    BIND(Label2);
    BIND(Label4);
    BIND(Label5);
    BIND(Label7);
    BIND(Label8);
    BIND(Label9);
    BIND(lblsouhyou);
    BIND(Timer1);
    BIND(Timer2);
}
