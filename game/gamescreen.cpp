#include "gamescreen.h"

#include "commandbutton.h"
#include "gamelayout.h"
#include "image.h"
#include "label.h"
#include "palette.h"
#include "random.h"
#include "shape.h"
#include "text.h"
#include "timer.h"
#include "window.h"

#include <QKeyEvent>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr int basketLeft = 4400;
constexpr int basketTop = 3105;
constexpr int flightStep = 25;
constexpr int steerStep = 540;
constexpr int arrivalLeft = 10380;
constexpr int lastQuestion = 20;
const QColor erased(0xFF, 0xFF, 0xC0);

// The tops of the balloon that answer 1 to 9.
constexpr int answerTops[] = {945, 1485, 2025, 2565, 3645, 4185, 4725, 5265, 5805};

} // namespace

GameScreen::GameScreen(RandomSource &random, QObject *parent)
    : QObject(parent)
    , m_random(random)
    , m_window(std::make_unique<Window>(gameScreenDefinition()))
    , m_timer1(m_window->timer(u"Timer1"))
    , m_timer2(m_window->timer(u"Timer2")) {
    connect(m_window.get(), &Window::activated, this, &GameScreen::frmwarizanActivate);
    // The window's own close control leaves the game as the return label does.
    connect(m_window.get(), &Window::closeRequested, this, &GameScreen::lblowariClick);
    connect(m_window.get(), &Window::keyPressed, this, &GameScreen::keyPress);
    connect(m_window->button(u"cmdstart"), &Control::clicked, this, &GameScreen::cmdstartClick);
    connect(label("lblowari"), &Control::clicked, this, &GameScreen::lblowariClick);
    connect(image("imgup"), &Control::clicked, this, &GameScreen::imgupClick);
    connect(image("imgdown"), &Control::clicked, this, &GameScreen::imgdownClick);
    connect(m_timer1, &Timer::ticked, this, &GameScreen::timer1Tick);
    connect(m_timer2, &Timer::ticked, this, &GameScreen::timer2Tick);
}

GameScreen::~GameScreen() = default;

GameScreen::State GameScreen::state() const {
    if (m_timer1->isEnabled())
        return State::Flying;
    if (m_timer2->isEnabled())
        return State::Bonus;
    return m_window->button(u"cmdstart")->isEnabled() ? State::Ready : State::Finished;
}

Label *GameScreen::label(const char *name, int index) const {
    return m_window->label(QLatin1String(name), index);
}

Image *GameScreen::image(const char *name, int index) const {
    return m_window->image(QLatin1String(name), index);
}

Shape *GameScreen::ringCell(int k) const {
    return m_window->shape(u"Shape6", k);
}

// Int(random × scale + offset): the whole part of a fresh draw.
int GameScreen::drawInt(double scale, double offset) {
    return static_cast<int>(std::floor(m_random.next() * scale + offset));
}

void GameScreen::showArrows(bool visible) {
    image("imgup")->setVisible(visible);
    m_window->shape(u"Shape4")->setVisible(visible);
    image("imgdown")->setVisible(visible);
    m_window->shape(u"Shape3")->setVisible(visible);
}

void GameScreen::showBoard(bool visible) {
    for (int i = 0; i < layout::boardCells; ++i)
        image("im", i)->setVisible(visible);
    for (int i = 0; i < layout::multiplierSlots; ++i)
        label("lblritu", i)->setVisible(visible);
}

// A new game begins each time the screen is shown.
void GameScreen::frmwarizanActivate() {
    image("main")->move(basketLeft, basketTop);
    m_random.reseed();
    allmondai();
    m_record.mondaibangou = 1;
    m_record.goukei = 0;
    m_record.iro = 9;
    m_record.seikaisuu = 0;
    showBoard(false);
    m_window->button(u"cmdstart")->setEnabled(true);
    showArrows(false);
}

void GameScreen::cmdstartClick() {
    motonimodosu();
    image("main")->move(basketLeft, basketTop);
    mondaiteiji(m_record.mondaibangou);
}

void GameScreen::lblowariClick() {
    chuudan();
    hajimenimodosu();
    m_window->hide();
    emit returnedToTitle();
}

void GameScreen::imgupClick() {
    Image *balloon = image("main");
    balloon->move(balloon->left(), balloon->top() - steerStep);
}

void GameScreen::imgdownClick() {
    Image *balloon = image("main");
    balloon->move(balloon->left(), balloon->top() + steerStep);
}

// The keyboard steers as the arrows do, while they are shown.
void GameScreen::keyPress(int key) {
    if (key == Qt::Key_Up && image("imgup")->isVisible())
        imgupClick();
    else if (key == Qt::Key_Down && image("imgdown")->isVisible())
        imgdownClick();
}

void GameScreen::allmondai() {
    qint16 k = 1;
    for (qint16 d = 2; d <= 9; ++d) {
        for (qint16 q = 1; q <= 9; ++q) {
            m_record.josuu[k] = d;
            m_record.hijosuu[k] = static_cast<qint16>(d * q);
            ++k;
        }
    }
    mazeawase();
}

void GameScreen::mazeawase() {
    for (int i = 1; i <= GameRecord::deckSize; ++i) {
        const int r = drawInt(GameRecord::deckSize) + 1;
        std::swap(m_record.hijosuu[i], m_record.hijosuu[r]);
        std::swap(m_record.josuu[i], m_record.josuu[r]);
    }
}

void GameScreen::mondaiteiji(const qint16 &i) {
    m_record.kotae = static_cast<qint16>(m_record.hijosuu[i] / m_record.josuu[i]);
    m_record.amari = static_cast<qint16>(drawInt(m_record.josuu[i] - 1, 1));
    m_record.hijosuu[i] = static_cast<qint16>(m_record.hijosuu[i] + m_record.amari);
    label("lblhijosuu")->setCaption(text::fromInt(m_record.hijosuu[i]));
    label("lbljosuu")->setCaption(text::fromInt(m_record.josuu[i]));
    m_timer1->setEnabled(true);
    showArrows(true);
    m_window->button(u"cmdstart")->setVisible(false);
}

void GameScreen::motonimodosu() {
    for (const char *name : {"lblhijosuu", "lbljosuu", "lblseihi", "lblten", "lblbairitu"})
        label(name)->setCaption(QString());
    // The ball only ever comes to rest in the bottom row.
    for (int i = layout::rowStart(layout::boardRows - 1); i < layout::boardCells; ++i)
        image("im", i)->setPicture(image("Imgima")->picture());
    showBoard(false);
}

void GameScreen::hajimenimodosu() {
    motonimodosu();
    for (int i = 0; i < layout::ringCells; ++i) {
        ringCell(i)->setFillColor(Qt::black);
        ringCell(i)->setFillStyle(FillStyle::Transparent);
    }
    label("lblgoukei")->setCaption(QString());
    for (const char *name : {"Label2", "Label4", "Label5"}) {
        label(name)->setVisible(false);
        label(name)->setCaption(QString());
    }
    for (const char *name : {"Label7", "Label8", "Label9", "lblsouhyou"})
        label(name)->setVisible(false);
}

// Leaving in the middle of a question ends it where it stands: nothing of it
// is scored, and the next showing finds the game screen at rest.
void GameScreen::chuudan() {
    m_timer1->setEnabled(false);
    m_timer2->setEnabled(false);
    m_record.dankai = 0;
    // A drop cut short leaves the ball in an upper row, where no Start would
    // clear it.
    for (int i = 0; i < layout::boardCells; ++i)
        image("im", i)->setPicture(image("Imgima")->picture());
    m_window->button(u"cmdstart")->setVisible(true);
    showArrows(false);
}

void GameScreen::timer1Tick() {
    Image *balloon = image("main");
    balloon->move(balloon->left() + flightStep);
    if (balloon->left() < arrivalLeft)
        return;
    m_timer1->setEnabled(false);
    qint16 a = 0;
    for (int row = 0; row < layout::answers; ++row) {
        if (balloon->top() == answerTops[row]) {
            a = static_cast<qint16>(row + 1);
            break;
        }
    }
    seisekihantei(a);
}

void GameScreen::seisekihantei(const qint16 &a) {
    Label *seihi = label("lblseihi");
    if (a == m_record.kotae) {
        seihi->setCaption(label("lblseitou")->caption());
        seihi->setForeColor(label("lblseitou")->foreColor());
        label("lblten")->setCaption(text::fromInt(m_record.kotae));
        ++m_record.seikaisuu;
    } else {
        seihi->setCaption(label("lblgotou")->caption());
        seihi->setForeColor(label("lblgotou")->foreColor());
        label("lblten")->setCaption(text::fromInt(-m_record.kotae));
    }
    setUpBoard();
    image("main")->move(basketLeft, basketTop);
    bairitukettei();
}

void GameScreen::setUpBoard() {
    showBoard(true);
    image("im", 0)->setPicture(image("imgim")->picture());

    // Codes 0 to 2 are "x1", 3 and 4 "x2", 5 "x3". The partner is never 0, so
    // slot 0 always takes a drawn code.
    int c[layout::multiplierSlots] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < layout::multiplierSlots; ++i) {
        const int r = drawInt(5, 1);
        std::swap(c[i], c[r]);
    }
    for (int i = 0; i < layout::multiplierSlots; ++i)
        label("lblritu", i)->setCaption(c[i] <= 2 ? u"x1"_s : c[i] <= 4 ? u"x2"_s : u"x3"_s);
}

void GameScreen::bairitukettei() {
    for (qint16 &move : m_record.michi)
        move = static_cast<qint16>(drawInt(2));
    m_timer2->setEnabled(true);
}

void GameScreen::timer2Tick() {
    const int n = m_record.dankai;
    int s = 0; // s_n, the ball's cell within row n
    for (int k = 0; k < n; ++k)
        s += m_record.michi[k];
    const int next = s + m_record.michi[n];
    image("im", layout::rowStart(n + 1) + next)->setPicture(image("imgim")->picture());
    image("im", layout::rowStart(n) + s)->setPicture(image("Imgima")->picture());
    m_record.dankai = static_cast<qint16>(n + 1);
    if (m_record.dankai == 5) {
        m_timer2->setEnabled(false);
        m_record.dankai = 0;
        tokutenhyouji();
    }
}

void GameScreen::tokutenhyouji() {
    int s = 0;
    for (qint16 move : m_record.michi)
        s += move;
    Label *bairitu = label("lblbairitu");
    bairitu->setCaption(label("lblritu", s)->caption());
    m_record.tokuten =
        static_cast<qint16>(int(text::leadingNumber(label("lblten")->caption())) *
                            int(text::leadingNumber(text::lastCharacter(bairitu->caption()))));
    Label *goukei = label("lblgoukei");
    goukei->setCaption(
        text::fromInt(int(text::leadingNumber(goukei->caption())) + m_record.tokuten));
    gurahuka(m_record.goukei, m_record.tokuten, m_record.iro);
    m_record.goukei = static_cast<qint16>(text::leadingNumber(goukei->caption()));
    ++m_record.iro;
    if (m_record.iro == 15)
        m_record.iro = 9;
    ++m_record.mondaibangou;
    if (m_record.mondaibangou >= lastQuestion + 1) {
        m_record.mondaibangou = lastQuestion;
        owari();
    }
    m_window->button(u"cmdstart")->setVisible(true);
    showArrows(false);
}

void GameScreen::gurahuka(const qint16 &h, const qint16 &t, const qint16 &c) {
    const QColor colour = palette::colour(c);
    auto paint = [&](int k) {
        ringCell(k)->setFillColor(colour);
        ringCell(k)->setFillStyle(FillStyle::Solid);
    };
    auto erase = [&](int k) { ringCell(k)->setFillColor(erased); };

    if (h >= 0) {
        if (t > 0) {
            if (h + t < layout::ringCells) {
                for (int k = h; k <= h + t - 1; ++k)
                    paint(k);
            } else {
                for (int k = h; k <= layout::ringCells - 1; ++k) {
                    paint(k);
                    if (ringCell(layout::ringCells - 1)->fillColor() == colour)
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
        for (int k = 0; k <= std::abs(t) - std::abs(h) - 1; ++k)
            paint(k);
    }
}

void GameScreen::owari() {
    for (const char *name : {"Label2", "Label4", "Label5", "Label7", "Label8", "Label9"})
        label(name)->setVisible(true);
    label("Label2")->setCaption(text::fromInt(m_record.seikaisuu));
    label("Label4")->setCaption(text::fromInt(m_record.mondaibangou));
    const double a = std::floor(double(m_record.seikaisuu) / double(m_record.mondaibangou) * 100);
    label("Label5")->setCaption(text::fromInt(int(a)));
    Label *souhyou = label("lblsouhyou");
    souhyou->setVisible(true);
    if (a >= 95)
        souhyou->setCaption(u"たいへんよくできました"_s);
    else if (a <= 65)
        souhyou->setCaption(u"つぎはがんばろうね"_s);
    else
        souhyou->setCaption(u"よくできました"_s);
    m_window->button(u"cmdstart")->setEnabled(false);
}
