/*
 * Joins the player's input and the timers to the game's rules, and shows what comes of them.
 * Clicks, keys and ticks reach a handler, which calls m_game; the game reports a part of its view
 * through reflect, which copies that part to the controls. The handlers themselves change only the
 * keyboard focus and whether the screen is shown, and they read the game's state after calling it,
 * never before.
 */
#include "gamescreen.h"

#include "controls/commandbutton.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/palette.h"
#include "controls/shape.h"
#include "gamelayout.h"
#include "text/text.h"
#include "time/timer.h"
#include "window/focuschain.h"

#include <QAction>

using namespace Qt::StringLiterals;

// The base class is built first, and its controls have to be bound by the time the body runs,
// since the body connects to them.
GameScreen::GameScreen(RandomSource &random, TickSource &ticks, QWidget *parent)
    : Screen(gameScreenDefinition(), ticks, parent)
    , m_game(random, *this) {
    connect(this, &Window::activated, this, &GameScreen::frmwarizanActivate);
    // The window's own close control leaves the game as the return label does.
    connect(this, &Window::closeRequested, this, &GameScreen::lblowariClick);
    // The keyboard steers as the arrows do.
    const auto addKey = [this](Qt::Key key, Image *arrow) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        // A shortcut works only once its action has been added to a widget; being the action's
        // parent settles no more than who deletes it.
        addAction(action);
        connect(action, &QAction::triggered, arrow, &Control::press);
    };
    addKey(Qt::Key_Up, imgup);
    addKey(Qt::Key_Down, imgdown);
    connect(cmdstart, &Control::clicked, this, &GameScreen::cmdstartClick);
    connect(lblowari, &Control::clicked, this, &GameScreen::lblowariClick);
    connect(imgup, &Control::clicked, this, &GameScreen::imgupClick);
    connect(imgdown, &Control::clicked, this, &GameScreen::imgdownClick);
    connect(Timer1, &Timer::ticked, this, &GameScreen::timer1Tick);
    connect(Timer2, &Timer::ticked, this, &GameScreen::timer2Tick);
}

GameScreen::~GameScreen() = default;

void GameScreen::frmwarizanActivate() {
    m_game.newGame();
    attend(cmdstart);
}

void GameScreen::cmdstartClick() {
    m_game.start();
    attend(main);
}

// The signal comes last, so whatever it is connected to finds the game left and this screen
// already hidden. The screen is not deleted, and its next activation begins a new game.
void GameScreen::lblowariClick() {
    m_game.leave();
    hide();
    emit returnedToTitle();
}

void GameScreen::imgupClick() {
    m_game.steer(-1);
}

void GameScreen::imgdownClick() {
    m_game.steer(1);
}

void GameScreen::timer1Tick() {
    m_game.flightTick();
    // The tick itself may end the flight, so the state is read after it. While the balloon is
    // still flying, the focus stays where the player steers.
    if (state() == State::Bonus)
        attend(node("tokuten"));
}

void GameScreen::timer2Tick() {
    m_game.bonusTick();
    // As long as the state is still Bonus the ball is on its way and the focus stays on the
    // points. After that the results take the focus if the game is over, and otherwise the total.
    if (state() != State::Bonus)
        attend(node(state() == State::Finished ? "kekka" : "goukei"));
}

// The keyboard focus goes where the play is: to the balloon to steer, then
// to the mark with the points, to the total, and to the results at the end.
// A screen reader says each as the focus comes to it.
void GameScreen::attend(QObject *node) {
    focus()->setCurrent(node);
}

namespace {

// A number's caption; 0 stands for none.
QString captionOf(qint16 number) {
    return number ? text::fromInt(number) : QString();
}

// A multiplier's caption, "x2"; 0 stands for none.
QString multiplierCaption(qint16 times) {
    return times ? u"x"_s + text::fromInt(times) : QString();
}

} // namespace

// Shows a part of the game's record on the controls that show it.
void GameScreen::reflect(DivisionGame::Part part, int index) {
    using Part = DivisionGame::Part;
    const GameView &v = view();
    switch (part) {
    case Part::Balloon:
        main->move(v.left, v.top);
        break;
    case Part::Question:
        lblhijosuu->setCaption(captionOf(v.dividend));
        lbljosuu->setCaption(captionOf(v.divisor));
        break;
    case Part::Mark:
        if (v.mark == GameView::Mark::None) {
            lblseihi->setCaption(QString());
        } else {
            // The sign and its colour are read from the hidden template labels, so the look of a
            // mark is changed in the layout alone.
            const Label *mark = v.mark == GameView::Mark::Right ? lblseitou : lblgotou;
            lblseihi->setCaption(mark->caption());
            lblseihi->setForeColor(mark->foreColor());
        }
        break;
    case Part::Points:
        lblten->setCaption(captionOf(v.ten));
        break;
    case Part::Slots:
        for (int i = 0; i < layout::multiplierSlots; ++i)
            lblritu[i]->setCaption(multiplierCaption(v.ritu[i]));
        break;
    case Part::Multiplier:
        lblbairitu->setCaption(multiplierCaption(v.bairitu));
        break;
    case Part::Total:
        // A total of 0 is a real total and has to be shown, so captionOf, which leaves 0 blank,
        // cannot be used here.
        lblgoukei->setCaption(v.hasTotal ? text::fromInt(v.total) : QString());
        break;
    case Part::BoardCell:
        // Only this part and RingCell use `index`; it is not checked and has to be a cell of the
        // board or of the ring.
        im[index]->setPicture((v.ball[index] ? imgim : Imgima)->picture());
        break;
    case Part::Board:
        for (Image *cell : im)
            cell->setVisible(v.boardShown);
        for (Label *slot : lblritu)
            slot->setVisible(v.boardShown);
        break;
    case Part::RingCell: {
        const GameView::RingCell &cell = v.ring[index];
        // Erased goes before any colour the cell still holds, and colour number 0 means black. The
        // fill style is set apart from this, so a cell can have a colour and still be transparent.
        Shape6[index]->setFillColor(cell.erased ? QColor::fromRgb(layout::background)
                                    : cell.iro  ? palette::colour(cell.iro)
                                                : QColor(Qt::black));
        Shape6[index]->setFillStyle(cell.solid ? FillStyle::Solid : FillStyle::Transparent);
        break;
    }
    case Part::Arrows:
        // The list names the common base type because pictures and backings are of different
        // classes.
        for (Control *arrow : std::initializer_list<Control *>{imgup, Shape4, imgdown, Shape3})
            arrow->setVisible(v.arrowsShown);
        break;
    case Part::Start:
        cmdstart->setVisible(v.startShown);
        cmdstart->setEnabled(v.startEnabled);
        break;
    case Part::Timers:
        if (Timer1->isEnabled() != v.flying)
            Timer1->setEnabled(v.flying);
        if (Timer2->isEnabled() != v.dropping)
            Timer2->setEnabled(v.dropping);
        break;
    case Part::Results:
        if (v.resultsShown) {
            for (Label *label : {Label2, Label4, Label5, Label7, Label8, Label9})
                label->setVisible(true);
            Label2->setCaption(text::fromInt(v.right));
            Label4->setCaption(text::fromInt(v.asked));
            Label5->setCaption(text::fromInt(v.accuracy));
            lblsouhyou->setVisible(true);
            lblsouhyou->setCaption(v.souhyou);
        } else {
            // The values are emptied as well as hidden, so no number from the last game stays
            // behind. The praise keeps its text, which is replaced when the results are next
            // shown.
            for (Label *label : {Label2, Label4, Label5}) {
                label->setVisible(false);
                label->setCaption(QString());
            }
            for (Label *label : {Label7, Label8, Label9, lblsouhyou})
                label->setVisible(false);
        }
        break;
    }
}
