/*
 * Runs a division game as a chain of clicks and timer ticks over one shared record. Showing the
 * screen deals a shuffled deck, and Start poses a question and sends the balloon off. Its arrival
 * is judged and releases the ball, whose last move multiplies the points, adds them to the total
 * and colours the ring. The chain repeats until the ring is full or twenty questions are done.
 * Points, multiplier and total pass between steps through label captions, so clearing a caption
 * early changes the score.
 */
#include "gamescreen.h"

#include "commandbutton.h"
#include "focuschain.h"
#include "gamelayout.h"
#include "image.h"
#include "label.h"
#include "palette.h"
#include "random.h"
#include "shape.h"
#include "text.h"
#include "timer.h"

#include <QAction>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

GameScreen::GameScreen(RandomSource &random, TickSource &ticks, QWidget *parent)
    : Screen(gameScreenDefinition(), ticks, parent)
    , m_random(random) {
    connect(this, &Window::activated, this, &GameScreen::frmwarizanActivate);
    // The window's own close control leaves the game as the return label does.
    connect(this, &Window::closeRequested, this, &GameScreen::lblowariClick);
    // The keyboard steers as the arrows do.
    const auto addKey = [this](Qt::Key key, Image *arrow) {
        auto *action = new QAction(this);
        action->setShortcut(key);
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

GameScreen::State GameScreen::state() const {
    // The timers are asked first because the Start button is only hidden, not disabled, during a
    // question. Only owari disables it.
    if (Timer1->isEnabled())
        return State::Flying;
    if (Timer2->isEnabled())
        return State::Bonus;
    return cmdstart->isEnabled() ? State::Ready : State::Finished;
}

// Int(random × scale + offset): the whole part of a fresh draw.
int GameScreen::drawInt(double scale, double offset) {
    return static_cast<int>(std::floor(m_random.next() * scale + offset));
}

void GameScreen::showArrows(bool visible) {
    imgup->setVisible(visible);
    Shape4->setVisible(visible);
    imgdown->setVisible(visible);
    Shape3->setVisible(visible);
}

void GameScreen::showBoard(bool visible) {
    for (int i = 0; i < layout::boardCells; ++i)
        im[i]->setVisible(visible);
    for (int i = 0; i < layout::multiplierSlots; ++i)
        lblritu[i]->setVisible(visible);
}

// A new game begins each time the screen is shown.
void GameScreen::frmwarizanActivate() {
    main->move(layout::basket.left, layout::basket.top);
    // The total's caption, the ring and dankai are not reset here; a new game relies on
    // lblowariClick having cleared them.
    m_random.reseed();
    allmondai();
    m_record.mondaibangou = 1;
    m_record.goukei = 0;
    m_record.iro = GameRecord::firstColour;
    m_record.seikaisuu = 0;
    showBoard(false);
    cmdstart->setEnabled(true);
    showArrows(false);
    attend(cmdstart);
}

void GameScreen::cmdstartClick() {
    motonimodosu();
    main->move(layout::basket.left, layout::basket.top);
    mondaiteiji(m_record.mondaibangou);
    attend(main);
}

void GameScreen::lblowariClick() {
    chuudan();
    hajimenimodosu();
    hide();
    emit returnedToTitle();
}

void GameScreen::imgupClick() {
    // One click from the basket's 3105 gives 2565, the row of answer 4. No limit is kept: rowOfTop
    // gives 0 beyond the answers' rows, which matches no quotient.
    main->move(main->left(), main->top() - layout::rowPitch);
}

void GameScreen::imgdownClick() {
    main->move(main->left(), main->top() + layout::rowPitch);
}

// The keyboard focus goes where the play is: to the balloon to steer, then
// to the mark with the points, to the total, and to the results at the end.
// A screen reader says each as the focus comes to it.
void GameScreen::attend(QObject *node) {
    focus()->setCurrent(node);
}

void GameScreen::allmondai() {
    qint16 k = 1;
    for (qint16 d = 2; d <= 9; ++d) {
        for (qint16 q = 1; q <= 9; ++q) {
            // Position k is 9 × (d - 2) + q. The dividend is still an exact multiple; mondaiteiji
            // adds the remainder.
            m_record.josuu[k] = d;
            m_record.hijosuu[k] = static_cast<qint16>(d * q);
            ++k;
        }
    }
    mazeawase();
}

void GameScreen::mazeawase() {
    for (int i = 1; i <= GameRecord::deckSize; ++i) {
        // The partner may be any position, i itself included. Both arrays take the same exchange,
        // or a dividend would lose its divisor.
        const int r = drawInt(GameRecord::deckSize) + 1;
        std::swap(m_record.hijosuu[i], m_record.hijosuu[r]);
        std::swap(m_record.josuu[i], m_record.josuu[r]);
    }
}

void GameScreen::mondaiteiji(const qint16 &i) {
    // For 36 and 4 the quotient is 9, and a draw of 0.5 gives the remainder floor(0.5 × 3 + 1) =
    // 2, so 38 is shown. The sum is written back to the deck, so presenting a position twice would
    // add a second remainder.
    m_record.kotae = static_cast<qint16>(m_record.hijosuu[i] / m_record.josuu[i]);
    m_record.amari = static_cast<qint16>(drawInt(m_record.josuu[i] - 1, 1));
    m_record.hijosuu[i] = static_cast<qint16>(m_record.hijosuu[i] + m_record.amari);
    lblhijosuu->setCaption(text::fromInt(m_record.hijosuu[i]));
    lbljosuu->setCaption(text::fromInt(m_record.josuu[i]));
    Timer1->setEnabled(true);
    showArrows(true);
    cmdstart->setVisible(false);
}

void GameScreen::motonimodosu() {
    // The total's caption stays, since tokutenhyouji adds the next points to it.
    for (Label *label : {lblhijosuu, lbljosuu, lblseihi, lblten, lblbairitu})
        label->setCaption(QString());
    // The ball only ever comes to rest in the bottom row.
    for (int i = layout::rowStart(layout::boardRows - 1); i < layout::boardCells; ++i)
        im[i]->setPicture(Imgima->picture());
    showBoard(false);
}

void GameScreen::hajimenimodosu() {
    motonimodosu();
    for (int i = 0; i < layout::ringCells; ++i) {
        Shape6[i]->setFillColor(Qt::black);
        Shape6[i]->setFillStyle(FillStyle::Transparent);
    }
    lblgoukei->setCaption(QString());
    for (Label *label : {Label2, Label4, Label5}) {
        label->setVisible(false);
        label->setCaption(QString());
    }
    for (Label *label : {Label7, Label8, Label9, lblsouhyou})
        label->setVisible(false);
}

// Leaving in the middle of a question ends it where it stands: nothing of it
// is scored, and the next showing finds the game screen at rest.
void GameScreen::chuudan() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    // timer2Tick resumes from this step, so a leftover value would start the next drop partway
    // down.
    m_record.dankai = 0;
    // A drop cut short leaves the ball in an upper row, where no Start would
    // clear it.
    for (int i = 0; i < layout::boardCells; ++i)
        im[i]->setPicture(Imgima->picture());
    cmdstart->setVisible(true);
    showArrows(false);
}

void GameScreen::timer1Tick() {
    // From 4400 in steps of 25 the balloon reaches 10400 on tick 240, the first position not below
    // 10380.
    main->move(main->left() + layout::flightStep);
    if (main->left() < layout::arrivalLeft)
        return;
    Timer1->setEnabled(false);
    // The row has to be read before seisekihantei sends the balloon back to the basket. A balloon
    // never steered gives 0 and is judged wrong.
    const qint16 a = static_cast<qint16>(layout::rowOfTop(main->top()));
    seisekihantei(a);
    attend(node("tokuten"));
}

// A right answer earns the quotient and a wrong one costs it, whichever row was chosen.
void GameScreen::seisekihantei(const qint16 &a) {
    if (a == m_record.kotae) {
        lblseihi->setCaption(lblseitou->caption());
        lblseihi->setForeColor(lblseitou->foreColor());
        lblten->setCaption(text::fromInt(m_record.kotae));
        ++m_record.seikaisuu;
    } else {
        lblseihi->setCaption(lblgotou->caption());
        lblseihi->setForeColor(lblgotou->foreColor());
        lblten->setCaption(text::fromInt(-m_record.kotae));
    }
    setUpBoard();
    main->move(layout::basket.left, layout::basket.top);
    bairitukettei();
}

void GameScreen::setUpBoard() {
    showBoard(true);
    im[0]->setPicture(imgim->picture());

    // Codes 0 to 2 are "x1", 3 and 4 "x2", 5 "x3". The partner is never 0, so
    // slot 0 always takes a drawn code.
    int c[layout::multiplierSlots] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < layout::multiplierSlots; ++i) {
        // r is 1 to 5, so after the first exchange slot 0 is not touched again. If every r is 1,
        // the codes end as 1, 5, 0, 2, 3, 4, which reads x1 x3 x1 x1 x2 x2.
        const int r = drawInt(5, 1);
        std::swap(c[i], c[r]);
    }
    for (int i = 0; i < layout::multiplierSlots; ++i)
        lblritu[i]->setCaption(c[i] <= 2 ? u"x1"_s : c[i] <= 4 ? u"x2"_s : u"x3"_s);
}

void GameScreen::bairitukettei() {
    for (qint16 &move : m_record.michi)
        move = static_cast<qint16>(drawInt(2));
    Timer2->setEnabled(true);
}

void GameScreen::timer2Tick() {
    const int n = m_record.dankai;
    int s = 0; // s_n, the ball's cell within row n
    for (int k = 0; k < n; ++k)
        s += m_record.michi[k];
    // A move of 0 keeps the index and 1 adds one. With moves 1, 0, 1 the third tick has n = 2 and
    // s = 1, so the picture goes from cell 3 + 1 = 4 to cell 6 + 2 = 8.
    const int next = s + m_record.michi[n];
    im[layout::rowStart(n + 1) + next]->setPicture(imgim->picture());
    im[layout::rowStart(n) + s]->setPicture(Imgima->picture());
    m_record.dankai = static_cast<qint16>(n + 1);
    if (m_record.dankai == GameRecord::moves) {
        // The timer stops before state() is asked below, which would otherwise answer Bonus.
        Timer2->setEnabled(false);
        m_record.dankai = 0;
        tokutenhyouji();
        attend(node(state() == State::Finished ? "kekka" : "goukei"));
    }
}

void GameScreen::tokutenhyouji() {
    // The number of moves to the right is the slot the ball lands in, 0 to 5. Points of -7 in an
    // x2 slot make -14.
    int s = 0;
    for (qint16 move : m_record.michi)
        s += move;
    lblbairitu->setCaption(lblritu[s]->caption());
    m_record.tokuten =
        static_cast<qint16>(int(text::leadingNumber(lblten->caption())) *
                            int(text::leadingNumber(text::lastCharacter(lblbairitu->caption()))));
    lblgoukei->setCaption(
        text::fromInt(int(text::leadingNumber(lblgoukei->caption())) + m_record.tokuten));
    // gurahuka needs the total before this question and takes references into the record, so
    // goukei and iro may change only after it returns.
    gurahuka(m_record.goukei, m_record.tokuten, m_record.iro);
    m_record.goukei = static_cast<qint16>(text::leadingNumber(lblgoukei->caption()));
    ++m_record.iro;
    if (m_record.iro == GameRecord::colourEnd)
        m_record.iro = GameRecord::firstColour;
    ++m_record.mondaibangou;
    if (m_record.mondaibangou >= GameRecord::questions + 1) {
        // The number has moved on to 21, and owari divides by it. When the ring fills, gurahuka
        // calls owari before the increment, so no correction is needed there.
        m_record.mondaibangou = GameRecord::questions;
        owari();
    }
    cmdstart->setVisible(true);
    showArrows(false);
}

void GameScreen::gurahuka(const qint16 &h, const qint16 &t, const qint16 &c) {
    const QColor colour = palette::colour(c);
    auto paint = [&](int k) {
        Shape6[k]->setFillColor(colour);
        Shape6[k]->setFillStyle(FillStyle::Solid);
    };
    // Only the colour changes: a painted cell stays solid when erased.
    auto erase = [&](int k) { Shape6[k]->setFillColor(QColor::fromRgb(layout::background)); };

    if (h >= 0) {
        if (t > 0) {
            if (h + t < layout::ringCells) {
                for (int k = h; k <= h + t - 1; ++k)
                    paint(k);
            } else {
                // Points past the goal have no cell. From 108 with 27 points, cells 108 to 113 are
                // painted, and the last one ends the game.
                for (int k = h; k <= layout::ringCells - 1; ++k) {
                    paint(k);
                    if (Shape6[layout::ringCells - 1]->fillColor() == colour)
                        owari();
                }
            }
        } else if (t < 0) {
            if (std::abs(h) >= std::abs(t)) {
                for (int k = h - 1; k >= h + t; --k)
                    erase(k);
            } else {
                for (int k = 0; k <= h; ++k)
                    erase(k);
            }
        }
    } else if (t > 0 && std::abs(h) <= std::abs(t)) {
        // A total below zero has no cells, so the debt is paid off first: from -4 with 9 points,
        // cells 0 to 4 are painted.
        for (int k = 0; k <= std::abs(t) - std::abs(h) - 1; ++k)
            paint(k);
    }
}

// Runs twice when the twentieth question also fills the ring; both runs write the same results.
void GameScreen::owari() {
    for (Label *label : {Label2, Label4, Label5, Label7, Label8, Label9})
        label->setVisible(true);
    Label2->setCaption(text::fromInt(m_record.seikaisuu));
    Label4->setCaption(text::fromInt(m_record.mondaibangou));
    // Rounding down comes before the remark is chosen: 18 of 19 gives 94 and misses the top one.
    const double a = std::floor(double(m_record.seikaisuu) / double(m_record.mondaibangou) * 100);
    Label5->setCaption(text::fromInt(int(a)));
    lblsouhyou->setVisible(true);
    if (a >= 95)
        lblsouhyou->setCaption(u"たいへんよくできました"_s);
    else if (a <= 65)
        lblsouhyou->setCaption(u"つぎはがんばろうね"_s);
    else
        lblsouhyou->setCaption(u"よくできました"_s);
    cmdstart->setEnabled(false);
}
