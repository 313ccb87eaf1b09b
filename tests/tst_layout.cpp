/*
 * Checks the program's three screens against fixed numbers: where each control stands, how it
 * looks, what lies in front of what, and how the windows frame, size and scale it. Most tests
 * build a window straight from its definition or take a GameDriver, read the controls back and
 * compare them with tables in twips, 15 to the pixel. The drawing order is checked by rendering
 * the scene into an image twice and comparing pixels. The tests on the menu bar's height measure
 * before and after the bar is laid out, so their order of calls matters, and the last test plays a
 * question through to see which timers the event loop holds.
 */
#include "controls/commandbutton.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "controls/shape.h"
#include "controls/twips.h"
#include "gamedriver.h"
#include "gamelayout.h"
#include "howtoplay.h"
#include "manualticks.h"
#include "text/fonts.h"
#include "time/systemticks.h"
#include "time/timer.h"
#include "titlescreen.h"
#include "window/menubar.h"
#include "window/menubarstyle.h"
#include "window/scaledview.h"
#include "window/taskbar.h"
#include "window/window.h"

#include <QAbstractEventDispatcher>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QVersionNumber>
#include <QWindow>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

using palette::Colour;
constexpr Colour none = {}; // no colour of its own: the toolkit's default
constexpr Colour clear = palette::clear;
// The same empty value as none, under another name for rows whose kind of control has no such
// colour; the comparison never reads it there.
constexpr Colour notALabel = {};

// The game screen as the player first sees it, control by control.
struct Expected {
    // The name as the definition gives it; it also names the test row.
    const char *name;
    // In twips, relative to the control's parent.
    int left, top, width, height;
    bool visible;
    const char16_t *caption;
    Colour fore, back;   // labels
    // Hundredths of a point, so 1200 is 12 points; 0 where the control shows no text of its own.
    int centiPoints;     // labels and the button
    // A null name on an image row, as for Imgima, expects an image whose picture has an empty
    // name.
    const char *picture; // images
    int fill;            // shapes: fill colour, or none for transparent
};

// The rows stand in the order of the definition, counting the controls outside control arrays. The
// test pairs row i with the i-th such control, so a control added to or moved in the definition
// needs its row added or moved in the same place.
const Expected gameScreen[] = {
    {"cmdstart", 3570, 5775, 1170, 435, true, u"スタート", notALabel, notALabel, 1200, nullptr, 0},
    {"Picture1", 525, 630, 4950, 960, true, u"", notALabel, 0x804040, 0, nullptr, 0},
    {"Image4", 4305, 210, 480, 480, true, u"", notALabel, notALabel, 0, "sun", 0},
    {"Label1", 3360, 315, 855, 330, true, u"あまり", 0xC0C0C0, 0x804040, 1575, nullptr, 0},
    {"Image3", 2520, 105, 750, 750, true, u"", notALabel, notALabel, 0, "question", 0},
    {"Image2", 1995, 210, 480, 480, true, u"", notALabel, notALabel, 0, "equals", 0},
    {"lbljosuu", 1470, 105, 435, 750, true, u"", none, none, 3600, nullptr, 0},
    {"Image1", 945, 210, 480, 480, true, u"", notALabel, notALabel, 0, "division", 0},
    {"lblhijosuu", 105, 105, 750, 750, true, u"", none, none, 3600, nullptr, 0},
    {"lblsouhyou", 5775, 3885, 4950, 540, false, u"", 0x00FF00, 0xFFFFC0, 2400, nullptr, 0},
    {"lblowari", 525, 6300, 2535, 330, true, u"はじめに　もどる", 0xFFFF00, 0x800080, 1425, nullptr,
     0},
    {"Label9", 6720, 3255, 1275, 330, false, u"せいかくさ", none, 0xFFFFC0, 975, nullptr, 0},
    {"Label8", 6720, 1785, 1275, 330, false, u"もんだいすう", none, 0xFFFFC0, 975, nullptr, 0},
    {"Label7", 6720, 2520, 1275, 330, false, u"あわせたかず", none, 0xFFFFC0, 975, nullptr, 0},
    {"Label5", 8190, 3150, 960, 540, false, u"", 0xC000C0, 0xC0FFC0, 2625, nullptr, 0},
    {"Label4", 8190, 1680, 960, 540, false, u"", 0x00C000, 0xFFC0C0, 2625, nullptr, 0},
    {"Label2", 8190, 2415, 960, 540, false, u"", 0xC04000, 0xC0C0FF, 2625, nullptr, 0},
    {"shpkago", 4410, 3045, 540, 540, true, u"", notALabel, notALabel, 0, nullptr, 0xC00000},
    {"Imgima", 8190, 5670, 435, 435, false, u"", notALabel, notALabel, 0, nullptr, 0},
    {"imgim", 8715, 5670, 435, 435, false, u"", notALabel, notALabel, 0, "disc", 0},
    {"Label3", 4515, 1680, 750, 225, true, u"ごうけい", none, 0xFFFFFF, 900, nullptr, 0},
    {"lblgoukei", 4305, 1890, 1170, 855, true, u"", 0xC000C0, clear, 3600, nullptr, 0},
    {"Label6", 1890, 1600, 1485, 225, true, u"と　く　て　ん", 0xC000C0, 0xFFC0FF, 900, nullptr, 0},
    {"lblten", 1890, 1995, 540, 645, true, u"", none, 0xC0C000, 2775, nullptr, 0},
    {"lblbairitu", 2520, 2100, 855, 540, true, u"", none, none, 2400, nullptr, 0},
    {"Shape2", 1785, 1890, 1695, 855, true, u"", notALabel, notALabel, 0, nullptr, 0xFFC0FF},
    {"lblseihi", 630, 1785, 960, 960, true, u"", none, clear, 4800, nullptr, 0},
    {"lblgotou", 7035, 525, 960, 960, false, u"×", 0x0000FF, none, 4800, nullptr, 0},
    {"lblseitou", 5880, 525, 960, 960, false, u"◎", 0xFF0000, 0xC0C0C0, 4800, nullptr, 0},
    {"Shape1", 420, 525, 5160, 2325, true, u"", notALabel, notALabel, 0, nullptr, 0xC0FFFF},
    {"imgdown", 5565, 5670, 645, 645, true, u"", notALabel, notALabel, 0, "down", 0},
    {"imgup", 4830, 5670, 645, 645, true, u"", notALabel, notALabel, 0, "up", 0},
    {"main", 8190, 4935, 540, 540, true, u"", notALabel, notALabel, 0, "balloon", 0},
    {"Shape3", 5565, 5670, 645, 645, true, u"", notALabel, notALabel, 0, nullptr, 0xC0FFC0},
    {"Shape4", 4830, 5670, 645, 645, true, u"", notALabel, notALabel, 0, nullptr, 0xFFC0C0},
};

// An unset colour takes the standard one passed in, so a row marked none is compared with whatever
// the toolkit's default is at run time.
QColor colourOf(Colour colour, const QColor &standard) {
    return colour.orElse(standard);
}

// The scene drawn at scale 1, one pixel for 15 twips.
QImage render(const Window &window) {
    // The scene is measured in twips: the game screen's 11820 by 7110 become an image of 788 by
    // 474 pixels.
    const QRectF rect = window.scene()->sceneRect();
    QImage image(QSize(twips::toPixels(int(rect.width())), twips::toPixels(int(rect.height()))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill, two renderings of the same scene
    // could differ wherever no control paints.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawing from the scene, not from the view, keeps the result independent of the window's size
    // and scale on the desktop.
    window.scene()->render(&painter, image.rect(), rect);
    return image;
}

// The controls that are no member of a control array, in the order of the
// definition.
QList<const Control *> singleControls(const Window &window) {
    // Collects pointers that the window still owns, so the list must not outlive it.
    QList<const Control *> singles;
    for (const Control *control : window.controls())
        if (control->index() < 0)
            singles.append(control);
    return singles;
}

// How many members the control array of `member` has.
qsizetype membersLike(const Window &window, const Control *member) {
    // The members of an array share one name, so counting that name counts the members.
    return std::count_if(window.controls().cbegin(), window.controls().cend(),
                         [member](const Control *c) { return c->name() == member->name(); });
}

// The pixels of a scene rectangle in a rendering at scale 1.
QImage part(const QImage &image, int left, int top, int width, int height) {
    // Whole-number division drops any rest: a left of 2000 gives pixel 133. Two parts cut with the
    // same arguments still match pixel for pixel, which is what the comparisons need.
    return image.copy(QRect(left / 15, top / 15, width / 15, height / 15));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot named with _data at its end fills
// the rows for the test of the same name. The column names given there must match those in QFETCH,
// and the column types too.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void gameControlsStartAsLaidOut_data();
    void gameControlsStartAsLaidOut();
    void ringRunsClockwiseAndCloses_data();
    void ringRunsClockwiseAndCloses();
    void ringNeighboursOverlapByOnePixel();
    void boardIsATriangleWithASlotUnderEachBottomCell();
    void answerColumnLeavesTheBasketRowEmpty();
    void controlArraysLookAlike();
    void screensHaveTheirSizesAtScaleOne_data();
    void screensHaveTheirSizesAtScaleOne();
    void screensHaveTheirFrames_data();
    void screensHaveTheirFrames();
    void titleScreenIsBorderlessWithItsMenu();
    void howToPlaySentencesBreakBetweenWords_data();
    void howToPlaySentencesBreakBetweenWords();
    void everyControlUsesTheGothicFace();
    void menuBarIsAsHighBeforeItIsLaidOut_data();
    void menuBarIsAsHighBeforeItIsLaidOut();
    void titleTakesItsMenuBarsHeightInItsFace();
    void balloonIsDrawnBehindEarlierControls_data();
    void balloonIsDrawnBehindEarlierControls();
    void maximisedWindowKeepsEveryControlInProportion();
    void gameTimersRunAtTheirIntervals();

private:
    // Shared by the windows that the tests build themselves. As a member it outlives each of those
    // local windows, which are given a reference to it.
    ManualTicks m_ticks;
};

void LayoutTest::gameControlsStartAsLaidOut_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(gameScreen)); ++i)
        QTest::newRow(gameScreen[i].name) << i;
}

// A plain Window is built from the definition and never shown, so what is read back is the laid
// out start and not something a running game has changed.
void LayoutTest::gameControlsStartAsLaidOut() {
    QFETCH(int, row);
    const Expected &e = gameScreen[row];
    Window window(gameScreenDefinition(), m_ticks);
    const QList<const Control *> singles = singleControls(window);
    // Compared before the row is looked up: a control too many or too few fails as a wrong count,
    // not as a puzzling mismatch of names further down. QCOMPARE leaves the test on failure.
    QCOMPARE(singles.size(), qsizetype(std::size(gameScreen)));
    // value() gives null for a row past the end instead of asserting, and the next check catches
    // it.
    const Control *control = singles.value(row);
    QVERIFY(control);
    QCOMPARE(control->name(), QLatin1String(e.name));
    QCOMPARE(control->left(), e.left);
    QCOMPARE(control->top(), e.top);
    QCOMPARE(control->width(), e.width);
    QCOMPARE(control->height(), e.height);
    QCOMPARE(control->isVisible(), e.visible);

    // The cast gives null unless the item is of that very type, so one branch runs, and it reads
    // just the columns that apply to its kind. A kind not named here reaches the failure at the
    // end.
    if (auto *label = qgraphicsitem_cast<const Label *>(control)) {
        QCOMPARE(label->caption(), QString::fromUtf16(e.caption));
        QCOMPARE(label->foreColor(), colourOf(e.fore, palette::controlText()));
        // A clear background is stored as no colour at all, which differs from none: lblgoukei
        // must have no background, while lblgotou must have the toolkit's face colour.
        if (e.back.isClear())
            QVERIFY(!label->backColor());
        else
            QCOMPARE(label->backColor().value(), colourOf(e.back, palette::controlFace()));
        QCOMPARE(label->font().pixelSize(), twips::fontSize(e.centiPoints));
    } else if (auto *button = qgraphicsitem_cast<const CommandButton *>(control)) {
        QCOMPARE(button->caption(), QString::fromUtf16(e.caption));
        QCOMPARE(button->font().pixelSize(), twips::fontSize(e.centiPoints));
        QVERIFY(button->font().bold());
        QVERIFY(button->isDefault());
    } else if (auto *image = qgraphicsitem_cast<const Image *>(control)) {
        QCOMPARE(image->picture().name(), QLatin1String(e.picture));
    } else if (auto *shape = qgraphicsitem_cast<const Shape *>(control)) {
        // The table's fill has no alpha bits; fromRgb ignores them and makes an opaque colour.
        QCOMPARE(shape->fillColor(), QColor::fromRgb(QRgb(e.fill)));
        // The basket is recognised by its fill, which no other row uses. Another shape given
        // 0xC00000 would be held to the circle, the hatching and the thick line as well.
        const bool basket = e.fill == 0xC00000;
        QCOMPARE(shape->kind(), basket ? ShapeKind::Circle : ShapeKind::Rectangle);
        QCOMPARE(shape->fillStyle(), basket ? FillStyle::DiagonalCross : FillStyle::Solid);
        QCOMPARE(shape->lineColor(), basket ? QColor(0x00, 0xFF, 0xFF) : QColor(Qt::black));
        QCOMPARE(shape->lineWidth(), basket ? 3 : 1);
    } else if (auto *box = qgraphicsitem_cast<const PictureBox *>(control)) {
        // With no colour in the table an invalid QColor would be expected, not the toolkit's face
        // as for labels.
        QCOMPARE(box->backColor(), e.back.orElse(QColor()));
        QVERIFY(box->hasBorder());
    } else {
        QFAIL("unexpected kind of control");
    }
}

// The rows sit at the corners and just past them. From (11340, 6720) it is 36 steps of 315 to the
// left edge, then 21 up, since 6720 - 21 * 315 = 105, then 36 right and 21 down. That makes 36 +
// 21 + 36 + 21 = 114 cells, numbered 0 to 113, and one more step from 113 lands on cell 0.
void LayoutTest::ringRunsClockwiseAndCloses_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("0, bottom right") << 0 << 11340 << 6720;
    QTest::newRow("1, leftwards") << 1 << 11025 << 6720;
    QTest::newRow("36, bottom left corner") << 36 << 0 << 6720;
    QTest::newRow("37, upwards") << 37 << 0 << 6405;
    QTest::newRow("57, top left corner") << 57 << 0 << 105;
    QTest::newRow("58, rightwards") << 58 << 315 << 105;
    QTest::newRow("93, top right corner") << 93 << 11340 << 105;
    QTest::newRow("94, downwards") << 94 << 11340 << 420;
    QTest::newRow("113, just above cell 0") << 113 << 11340 << 6720 - 315;
}

void LayoutTest::ringRunsClockwiseAndCloses() {
    QFETCH(int, cell);
    QFETCH(int, left);
    QFETCH(int, top);
    GameDriver d;
    const Shape *shape = d.c.Shape6[cell];
    QVERIFY(shape);
    QCOMPARE(shape->left(), left);
    QCOMPARE(shape->top(), top);
}

// Walks all neighbouring pairs of the ring, where the test above looks at chosen cells. A cell is
// 330 wide and the next one starts 315 further on, so 15 twips, one pixel, are shared.
void LayoutTest::ringNeighboursOverlapByOnePixel() {
    GameDriver d;
    QCOMPARE(membersLike(d.w, d.c.Shape6[0]), layout::ringCells);
    for (int k = 0; k < layout::ringCells; ++k) {
        const Shape *a = d.c.Shape6[k];
        // The remainder pairs the last cell with cell 0, so the closing of the ring is checked
        // like any other step.
        const Shape *b = d.c.Shape6[(k + 1) % layout::ringCells];
        const int step = std::abs(a->left() - b->left()) + std::abs(a->top() - b->top());
        QVERIFY2(step == 315, qPrintable(QStringLiteral("cells %1 and %2").arg(k).arg(k + 1)));
        QCOMPARE(a->width() - step, 15);
        // The sum of both distances would also be 315 for a slanting step such as 105 across and
        // 210 down; one coordinate has to stay the same.
        QVERIFY(a->left() == b->left() || a->top() == b->top());
    }
}

// Cells are numbered row by row from the top, so row r starts at cell r * (r + 1) / 2. Each row
// starts 210 further left than the one above and its cells are 420 apart, which puts a cell midway
// above two others. Cell 4 is r = 2, s = 1: left 1575 - 420 + 420 = 1575, top 3465 + 840 = 4305.
void LayoutTest::boardIsATriangleWithASlotUnderEachBottomCell() {
    GameDriver d;
    QCOMPARE(membersLike(d.w, d.c.im[0]), layout::boardCells);
    int n = 0;
    for (int r = 0; r < layout::boardRows; ++r) {
        for (int s = 0; s <= r; ++s, ++n) {
            const Image *cell = d.c.im[n];
            QCOMPARE(cell->left(), 1575 - 210 * r + 420 * s);
            QCOMPARE(cell->top(), 3465 + 420 * r);
        }
    }
    // Ties the number of rows to the number of cells: a change to one constant alone fails here.
    QCOMPARE(n, layout::boardCells);
    // Cell 15 opens the row r = 5, at 3465 + 5 * 420. The slots below take their left edges from
    // this row, and their top is one more step of 420 down, at 5985.
    QCOMPARE(d.c.im[15]->top(), 5565);
    for (int s = 0; s < layout::multiplierSlots; ++s) {
        const Label *slot = d.c.lblritu[s];
        QCOMPARE(slot->left(), d.c.im[15 + s]->left());
        QCOMPARE(slot->top(), 5985);
    }
}

void LayoutTest::answerColumnLeavesTheBasketRowEmpty() {
    GameDriver d;
    // The tops are 540 apart, the distance one press of an arrow moves the balloon. After 2565 the
    // next would be 3105, which is left out, so the answer 5 follows at 3645. The array is indexed
    // by answer and needs an entry for each.
    const int tops[] = {945, 1485, 2025, 2565, 3645, 4185, 4725, 5265, 5805};
    for (int k = 0; k < layout::answers; ++k) {
        const Label *answer = d.c.lblans[k];
        QCOMPARE(answer->left(), 10920);
        QCOMPARE(answer->top(), tops[k]);
        QCOMPARE(answer->caption(), QString::number(k + 1));
        QVERIFY(answer->top() != 3105);
    }
}

// Members of an array share their row's look.
void LayoutTest::controlArraysLookAlike() {
    GameDriver d;
    for (int k = 0; k < layout::ringCells; ++k) {
        const Shape *cell = d.c.Shape6[k];
        QCOMPARE(cell->kind(), ShapeKind::Circle);
        QCOMPARE(cell->fillColor(), QColor(Qt::black));
        // Fill colour and fill style are kept apart: the colour is already black here while the
        // style leaves the cell unfilled.
        QCOMPARE(cell->fillStyle(), FillStyle::Transparent);
        QCOMPARE(QSize(cell->width(), cell->height()), QSize(330, 330));
    }
    for (int s = 0; s < layout::multiplierSlots; ++s) {
        const Label *slot = d.c.lblritu[s];
        QCOMPARE(slot->foreColor(), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(slot->backColor().value(), QColor(0x00, 0x80, 0x80));
        QCOMPARE(slot->caption(), QString());
        // Slots are 435 wide but stand 420 apart like the board's cells above them, so neighbours
        // share one pixel.
        QCOMPARE(QSize(slot->width(), slot->height()), QSize(435, 225));
    }
    for (int n = 0; n < layout::boardCells; ++n) {
        const Image *cell = d.c.im[n];
        // The board starts without pictures, but its cells already have their border and stretch
        // what they will be given.
        QVERIFY(cell->picture().isNull());
        QVERIFY(cell->hasBorder());
        QVERIFY(cell->isStretched());
    }
    for (int k = 0; k < layout::answers; ++k) {
        const Label *answer = d.c.lblans[k];
        QCOMPARE(answer->foreColor(), QColor(0xC0, 0x00, 0x00));
        QCOMPARE(answer->font().pixelSize(), twips::fontSize(2175));
        QCOMPARE(answer->alignment(), Align::Center);
    }
}

// Positions and sizes are in pixels. The inside is the view alone, without the window's frame and,
// for the title, without its menu bar.
void LayoutTest::screensHaveTheirSizesAtScaleOne_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("inside");
    QTest::newRow("title") << 0 << QPoint(76, 120) << QSize(301, 299);
    QTest::newRow("how to play") << 1 << QPoint(77, 101) << QSize(504, 228);
    QTest::newRow("game") << 2 << QPoint(4, 94) << QSize(788, 474);
}

void LayoutTest::screensHaveTheirSizesAtScaleOne() {
    QFETCH(int, screen);
    QFETCH(QPoint, position);
    QFETCH(QSize, inside);
    const WindowDef def = screen == 0   ? titleScreenDefinition()
                          : screen == 1 ? howToPlayDefinition()
                                        : gameScreenDefinition();
    Window window(def, m_ticks);
    window.show();
    QCOMPARE(window.pos(), position);
    QCOMPARE(window.view()->size(), inside);
    // The view fits the scene to its size, so this also catches a wrong size: at 787 pixels
    // instead of 788 the game would be shown at 787 / 11820, not at 1 / 15.
    QCOMPARE(window.view()->scale(), 1.0 / twips::perPixel);
}

void LayoutTest::screensHaveTheirFrames_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("frame"); // a border and a caption bar with its close control
    QTest::addColumn<bool>("taskbarEntry");
    QTest::addColumn<bool>("minMaxButtons");
    QTest::newRow("title") << 0 << false << false << false;
    QTest::newRow("how to play") << 1 << true << true << true;
    QTest::newRow("game") << 2 << true << true << true;
}

// The frame each screen asks the window manager for, as the program builds
// the screen and as its shown window carries it to the window system.
void LayoutTest::screensHaveTheirFrames() {
    QFETCH(int, screen);
    QFETCH(bool, frame);
    QFETCH(bool, taskbarEntry);
    QFETCH(bool, minMaxButtons);
    ScriptedRandom random;
    // Pushed before the screen is shown, since showing it is what draws them.
    random.push(0.0, 72); // the game screen's deck, dealt as it shows
    GameScreen game(random, m_ticks);
    TitleScreen title(titleScreenDefinition(), m_ticks);
    HowToPlayScreen howToPlay(howToPlayDefinition(), m_ticks);
    // The order in this array gives the column its meaning: 0 is the title, 1 how to play, 2 the
    // game. All three screens are built for each row, but just the chosen one is shown.
    Window *window = std::array<Window *, 3>{&title, &howToPlay, &game}[screen];
    window->show();
    // The widget's flags are what the program asked for, the window handle's what was passed on.
    // The handle exists only once the native window has been made, so show() has to come first.
    for (const Qt::WindowFlags flags : {window->windowFlags(), window->windowHandle()->flags()}) {
        QCOMPARE(!(flags & Qt::FramelessWindowHint), frame);
        QCOMPARE(flags.testFlags(Qt::WindowTitleHint | Qt::WindowCloseButtonHint), frame);
        // The kinds of window share bits: Qt::Dialog and Qt::Tool both contain Qt::Window. Masking
        // out the whole type and comparing it tells them apart, where testing the one bit would
        // not.
        QCOMPARE(flags & Qt::WindowType_Mask,
                 taskbarEntry ? Qt::Window : taskbar::offTaskbarKind());
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minMaxButtons);
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), minMaxButtons);
    }
}

void LayoutTest::titleScreenIsBorderlessWithItsMenu() {
    TitleScreen window(titleScreenDefinition(), m_ticks);
    const TitleControls &c = window.controls();
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, taskbar::offTaskbarKind());
    QStringList captions;
    for (const QAction *command : {c.mnuasobikata, c.mnustart, c.mnuend})
        captions << command->text();
    QCOMPARE(captions, QStringList({u"あそびかた"_s, u"はじめる"_s, u"おわる"_s}));

    const PictureBox *box = c.Picture1;
    // At 15 twips to the pixel the picture takes 2880 by 3990, so the box has to be 2940 by 4050:
    // a border of 30 twips, two pixels, on each side.
    QCOMPARE(box->picture().size(), QSize(192, 266));
    // The box fits its picture inside its border.
    QCOMPARE(QSizeF(box->width(), box->height()) - QSizeF(192, 266) * 15, QSizeF(60, 60));
    const Label *title = c.Label1;
    // The label hangs from the box's client item, which lies inside the border, so its own
    // position counts from there and not from the box's corner.
    QCOMPARE(title->parentItem(), box->client());
    QCOMPARE(box->client()->parentItem(), box);
    QCOMPARE(title->caption(), u"ぽのりか"_s);
    // The box's corner, the border and the label's place inside add up to (1185, 2235) in the
    // scene.
    QCOMPARE(title->mapToScene(QPointF()), QPointF(840 + 30 + 315, 210 + 30 + 1995));
}

void LayoutTest::howToPlaySentencesBreakBetweenWords_data() {
    QTest::addColumn<int>("sentence");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Label1")
        << 1 << QStringList{u"（１）「スタート」をクリックすると、つぎつぎもんだいがでます。"_s};
    QTest::newRow("Label2")
        << 2
        << QStringList{
               u"（２）なんかいとれるか、わりざんのこたえだけかんがえてください。あまりは"_s,
               u"かんけいありません。"_s};
    QTest::newRow("Label3")
        << 3
        << QStringList{u"（３）かごからとびだした「ふうせん」が、うまくこたえのかずにいくように"_s,
                       u"「やじるし」をクリックします。"_s};
    QTest::newRow("Label4")
        << 4
        << QStringList{
               u"（４）「ごうけいとくてん」が１１４をこえるか、２０もんだいがおわるとおしまい"_s,
               u"です。"_s};
}

// Each line of a sentence ends after a whole word, wherever the face would
// wrap it: no run of spaces stands in for a line break.
void LayoutTest::howToPlaySentencesBreakBetweenWords() {
    QFETCH(int, sentence);
    QFETCH(QStringList, lines);
    HowToPlayScreen window(howToPlayDefinition(), m_ticks);
    const HowToPlayControls &c = window.controls();
    const Label *label = std::array{c.Label1, c.Label2, c.Label3, c.Label4}[sentence - 1];
    // The line breaks are part of the caption itself, so splitting it gives the lines; a sentence
    // without a break gives a list of one.
    QCOMPARE(label->caption().split(u'\n'), lines);
}

// Checks two things that can differ: the family the program chose by name, and the family Qt
// really draws with for the window and for each label and button.
void LayoutTest::everyControlUsesTheGothicFace() {
    QVERIFY2(
        QStringList({u"ＭＳ Ｐゴシック"_s, u"IPAPGothic"_s, u"VL PGothic"_s, u"Noto Sans CJK JP"_s})
            .contains(fonts::family()),
        qPrintable(fonts::family()));
    // The face a font is really drawn in, which a face that is not installed
    // leaves to fontconfig's fallback, by the names the faces give themselves
    // in English and in Japanese.
    const QStringList gothics = {u"ＭＳ Ｐゴシック"_s, u"MS PGothic"_s, u"IPAPGothic"_s,
                                 u"IPA Pゴシック"_s,   u"VL PGothic"_s, u"VL Pゴシック"_s,
                                 u"Noto Sans CJK JP"_s};
    for (const WindowDef &def :
         {titleScreenDefinition(), howToPlayDefinition(), gameScreenDefinition()}) {
        Window window(def, m_ticks);
        // The window's own font is its menu bar's, which a window with a menu
        // is given as it shows.
        window.show();
        // Each font is kept with the name of its owner, so that a failure tells which control is
        // drawn in the wrong face.
        QList<std::pair<QString, QFont>> fonts = {{window.name(), window.font()}};
        for (const Control *control : window.controls()) {
            if (auto *label = qgraphicsitem_cast<const Label *>(control))
                fonts.append({label->name(), label->font()});
            else if (auto *button = qgraphicsitem_cast<const CommandButton *>(control))
                fonts.append({button->name(), button->font()});
        }
        for (const auto &[name, font] : fonts) {
            const QString drawn = QFontInfo(font).family();
            QVERIFY2(gothics.contains(drawn), qPrintable(name + u" is drawn in "_s + drawn));
        }
    }
}

void LayoutTest::menuBarIsAsHighBeforeItIsLaidOut_data() {
    QTest::addColumn<int>("pixelSize");
    // The menu's size on a screen made smaller, at scale 1, and on the
    // largest screens the web page fills.
    for (const int size : {7, 12, 16, 21, 32, 45, 64, 96})
        QTest::addRow("%d px", size) << size;
}

// A bar shown before its face is chosen is as high as it will be once its
// commands are measured in the preferred gothic: the title is mapped at its
// own size, and nothing moves as it is first drawn.
// The menu bar's first height is foreseen for IPA PGothic as a Linux desktop
// measures it; Qt 6.8 for Windows measures that face's line a pixel shorter,
// where the window takes the bar's own height before its first frame.
static bool firstHeightForeseenHere() {
    // The version is that of the Qt library running, not the one compiled against. On Linux this
    // holds for any version, on Windows just before 6.8.
    return QSysInfo::kernelType() != u"winnt"_s || QLibraryInfo::version() < QVersionNumber(6, 8);
}

// Notes the bar's three heights while it has no face yet, gives it the face, lays it out and asks
// for the same heights again. The expected values come from the bar itself, so no height is
// written down here for any of the sizes.
void LayoutTest::menuBarIsAsHighBeforeItIsLaidOut() {
    QFETCH(int, pixelSize);
    QMainWindow window;
    auto *bar = new MenuBar(pixelSize);
    // Owned by its bar, as the window builder gives it.
    auto *style = new MenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
    window.setMenuBar(bar);
    window.setCentralWidget(new QWidget);
    for (const QString &caption : {u"あそびかた"_s, u"はじめる"_s, u"おわる"_s})
        bar->addAction(caption);
    // Must be read before the font is set and layOut() is called, or the test would compare the
    // measured height with itself. The width 301 is that of the title screen.
    const int expected = bar->heightForWidth(301);
    const int expectedHint = bar->sizeHint().height();
    const int expectedLeast = bar->minimumSizeHint().height();
    QFont font(u"IPAPGothic"_s);
    font.setPixelSize(pixelSize);
    // A font asked for by name may be replaced by another one, so the family really used decides
    // whether the comparison has a meaning here.
    const QString drawn = QFontInfo(font).family();
    if (drawn != u"IPAPGothic"_s && drawn != u"IPA Pゴシック"_s)
        QSKIP("IPA PGothic is not installed");
    if (!firstHeightForeseenHere())
        QSKIP("IPA PGothic's line is measured otherwise by Qt 6.8 for Windows");
    // Set on the window, from which the bar as its child inherits it.
    window.setFont(font);
    bar->layOut();
    QCOMPARE(bar->heightForWidth(301), expected);
    QCOMPARE(bar->sizeHint().height(), expectedHint);
    QCOMPARE(bar->minimumSizeHint().height(), expectedLeast);
}

// The title is shown at the height expected of its menu bar; in a face whose
// line is another height the bar and the window take the bar's own, the
// screen below it keeping its size, and keep it when the title shows again.
void LayoutTest::titleTakesItsMenuBarsHeightInItsFace() {
    TitleScreen title(titleScreenDefinition(), m_ticks);
    // The size before the first showing, kept for the comparison at the end.
    const QSize asMapped = title.size();
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QMenuBar *bar = title.menuBar();
    // The qualified call goes past any override in the bar's own class and gives the height that
    // Qt measures from the commands in their present face.
    const int ownHeight = bar->QMenuBar::heightForWidth(title.width());
    QCOMPARE(bar->height(), ownHeight);
    // The first round checks the size after the first showing, the second after the window has
    // been hidden and shown again; height added at each showing would fail the second.
    for (int showing = 1; showing <= 2; ++showing) {
        QCOMPARE(title.view()->size(), QSize(301, 299));
        QCOMPARE(title.size(), QSize(301, 299 + ownHeight));
        title.hide();
        title.show();
    }
    // The height foreseen holds for this one face. In another the window may change its height as
    // it shows, so its first size is compared just where the foreseen height applies.
    const QFontInfo drawn(title.font());
    if ((drawn.family() == u"IPAPGothic"_s || drawn.family() == u"IPA Pゴシック"_s) &&
        firstHeightForeseenHere())
        QCOMPARE(asMapped, title.size());
}

void LayoutTest::balloonIsDrawnBehindEarlierControls_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("inFront");
    QTest::newRow("behind the score panel at the row of 1") << 5250 << 945 << false;
    QTest::newRow("behind the question strip") << 2000 << 945 << false;
    // The total's label has a clear background, so it cannot hide the balloon by itself; the
    // filled panel Shape1, also listed before the balloon, does.
    QTest::newRow("behind the total") << 4600 << 2025 << false;
    QTest::newRow("behind the answer labels") << 10620 << 1485 << false;
    QTest::newRow("in front of the up arrow's backing") << 4830 << 5670 << true;
    QTest::newRow("in front of the down arrow's backing") << 5565 << 5670 << true;
}

// Earlier rows are in front: where the balloon overlaps a control listed
// before it, showing the balloon changes none of that control's pixels.
void LayoutTest::balloonIsDrawnBehindEarlierControls() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, inFront);
    GameDriver d;
    const Window &window = d.w;
    // The arrows come before the balloon in the definition and stand exactly on their backings.
    // Left visible, they could cover the balloon there, and the two rows that expect it in front
    // would test the arrows instead.
    d.c.imgup->setVisible(false);
    d.c.imgdown->setVisible(false);
    Image *balloon = d.c.main;
    balloon->move(left, top);
    balloon->setVisible(false);
    // Between the two renderings nothing but the balloon's visibility changes, so any difference
    // in pixels is the balloon.
    const QImage without = part(render(window), left, top, 540, 540);
    balloon->setVisible(true);
    const QImage with = part(render(window), left, top, 540, 540);
    if (inFront) {
        QVERIFY(with != without);
        return;
    }
    // Compare only where an earlier control covers the balloon's square.
    const QRectF square(left, top, 540, 540);
    // Counts the comparisons made, so that a row whose balloon touches no earlier control fails
    // instead of passing with nothing checked.
    int covered = 0;
    for (const Control *control : window.controls()) {
        if (control == balloon)
            break;
        // A shape may leave part of its rectangle unpainted, as the ring's unfilled circles do,
        // and the balloon may rightly show through there.
        if (!control->isVisible() || control->type() == Shape::Type)
            continue;
        const QRect over = control->sceneBoundingRect().intersected(square).toRect();
        if (over.isEmpty())
            continue;
        // From scene twips to pixels within the cut-out square: an edge at 10920 with the balloon
        // at 10620 lies 300 twips in, at pixel 20.
        const QRect pixels((over.left() - left) / 15, (over.top() - top) / 15, over.width() / 15,
                           over.height() / 15);
        QCOMPARE(with.copy(pixels), without.copy(pixels));
        ++covered;
    }
    QVERIFY(covered > 0);
}

// Resizing to 1920 by 1080 stands in for maximising. The scale is the smaller of 1920 / 11820,
// about 0.1624, and 1080 / 7110, about 0.1519, so the height decides. The scene is then about 1795
// pixels wide, which leaves some 62 free on the left and on the right and none above or below.
void LayoutTest::maximisedWindowKeepsEveryControlInProportion() {
    Window window(gameScreenDefinition(), m_ticks);
    window.show();
    window.resize(1920, 1080);
    QCOMPARE(window.view()->size(), QSize(1920, 1080));
    const qreal s = std::min(1920.0 / 11820, 1080.0 / 7110);
    QCOMPARE(window.view()->scale(), s);
    const QPointF origin((1920 - 11820 * s) / 2, (1080 - 7110 * s) / 2);
    for (const Control *control : window.controls()) {
        const QRectF scene = control->sceneBoundingRect();
        // The view maps to whole pixels, so an edge may be off by one, and a width or height,
        // being the distance between two such edges, by two.
        const QRectF shown = window.view()->mapFromScene(scene).boundingRect();
        const QRectF expected(origin + scene.topLeft() * s, scene.size() * s);
        QVERIFY2(std::abs(shown.left() - expected.left()) <= 1 &&
                     std::abs(shown.top() - expected.top()) <= 1 &&
                     std::abs(shown.width() - expected.width()) <= 2 &&
                     std::abs(shown.height() - expected.height()) <= 2,
                 qPrintable(control->name()));
    }
}

// The flight timer ticks every 50 ms and the bonus timer every 500 ms, so
// that a flight of 240 ticks takes 12 seconds and a drop of five 2.5: while
// each runs, the event loop is asked for its interval and for no other.
void LayoutTest::gameTimersRunAtTheirIntervals() {
    ScriptedRandom random;
    // Real ticks, unlike in the other tests, because their timers have to be registered with the
    // event loop to be seen there.
    SystemTicks ticks;
    GameScreen game(random, ticks);
    const GameControls &c = game.controls();
    // Lists the intervals of the timers the event loop now holds for the ticks object. An empty
    // list means that no timer is running.
    auto asked = [&ticks] {
        QList<int> intervals;
        for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(&ticks))
            intervals.append(timer.interval);
        return intervals;
    };
    QCOMPARE(c.Timer1->interval(), 50);
    QCOMPARE(c.Timer2->interval(), 500);
    // Deck, remainder, deal and the ball's path.
    random.push(0.0, 72 + 1 + layout::multiplierSlots + GameRecord::moves);
    game.show();
    QCOMPARE(asked(), QList<int>());
    c.cmdstart->click();
    QCOMPARE(asked(), QList<int>{50});
    // Ticking by hand runs the flight to its end without waiting the 12 seconds. The timer is
    // disabled when the flight is over, which ends the loop, and by then the bonus timer must have
    // taken its place.
    while (c.Timer1->isEnabled())
        c.Timer1->tick();
    QCOMPARE(asked(), QList<int>{500});
    while (c.Timer2->isEnabled())
        c.Timer2->tick();
    QCOMPARE(asked(), QList<int>());
    // The draws pushed above were enough, so the question was played on the numbers given and not
    // on whatever an empty queue returns.
    QVERIFY(!random.ranDry());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included below, after the definition.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
