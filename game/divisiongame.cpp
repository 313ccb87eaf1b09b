/*
 * Runs a division quiz as a state machine whose record and view are moved on by outside events and
 * by ticks from outside. A question flows from the shuffled deck to the balloon's flight, then to
 * judging by the row it arrives in, the ball's drop to a multiplier slot, and scoring, which
 * recolours the ring and may end the game. The view is changed before the display is told of the
 * part, because the display reads the new value back from it. A game needs newGame() first, then
 * start() for each question, and leave() before the next newGame().
 */
#include "divisiongame.h"

#include "random/randomsource.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

int GameView::paintedCells() const {
    int painted = 0;
    // An erased cell keeps its solid flag, so the count goes by isPainted() and not by solid
    // alone.
    for (const RingCell &cell : ring)
        painted += cell.isPainted();
    return painted;
}

DivisionGame::DivisionGame(RandomSource &random, Display &display)
    : m_random(random)
    , m_display(display) {}

DivisionGame::State DivisionGame::state() const {
    if (m_view.flying)
        return State::Flying;
    if (m_view.dropping)
        return State::Bonus;
    // With neither timer flag set, the Start button's enabled flag alone tells a game between
    // questions from one that is over. owari() clears it and newGame() sets it again.
    return m_view.startEnabled ? State::Ready : State::Finished;
}

// Int(random × scale + offset): the whole part of a fresh draw.
int DivisionGame::drawInt(double scale, double offset) {
    // For draws from 0 up to but not including 1, drawInt(5, 1) gives 1 to 5 and drawInt(2) gives
    // 0 or 1. Callers use the results as array indexes, so a draw of exactly 1 would run past the
    // range.
    return static_cast<int>(std::floor(m_random.next() * scale + offset));
}

void DivisionGame::moveBalloon(int left, int top) {
    m_view.left = left;
    m_view.top = top;
    m_display.reflect(Part::Balloon, 0);
}

void DivisionGame::showArrows(bool shown) {
    m_view.arrowsShown = shown;
    m_display.reflect(Part::Arrows, 0);
}

void DivisionGame::showBoard(bool shown) {
    m_view.boardShown = shown;
    m_display.reflect(Part::Board, 0);
}

void DivisionGame::putBall(int cell, bool there) {
    m_view.ball[cell] = there;
    m_display.reflect(Part::BoardCell, cell);
}

void DivisionGame::showStart(bool shown, bool enabled) {
    m_view.startShown = shown;
    m_view.startEnabled = enabled;
    m_display.reflect(Part::Start, 0);
}

// A new game begins each time the screen is shown.
void DivisionGame::newGame() {
    moveBalloon(layout::basket.left, layout::basket.top);
    // Reseeding comes before allmondai(), whose shuffle already takes draws.
    m_random.reseed();
    allmondai();
    m_record.mondaibangou = 1;
    // Only the record's total is reset here. The view's total and the ring are cleared by
    // hajimenimodosu() on leaving, and the two totals must start equal because scoring copies the
    // view's into the record.
    m_record.goukei = 0;
    m_record.iro = GameRecord::firstColour;
    m_record.seikaisuu = 0;
    showBoard(false);
    showStart(m_view.startShown, true);
    showArrows(false);
}

void DivisionGame::start() {
    motonimodosu();
    moveBalloon(layout::basket.left, layout::basket.top);
    mondaiteiji(m_record.mondaibangou);
}

void DivisionGame::steer(int rows) {
    // Nothing limits the move here, so keeping the balloon on the answer rows is up to the caller.
    moveBalloon(m_view.left, m_view.top + rows * layout::rowPitch);
}

void DivisionGame::leave() {
    chuudan();
    hajimenimodosu();
}

// Fills the deck from index 1 with every divisor from 2 to 9 times every quotient from 1 to 9, 72
// exact divisions in all. The remainder is added only when a question is presented.
void DivisionGame::allmondai() {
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

void DivisionGame::mazeawase() {
    for (int i = 1; i <= GameRecord::deckSize; ++i) {
        const int r = drawInt(GameRecord::deckSize) + 1;
        // Both arrays swap the same two places, so each dividend stays with its divisor.
        std::swap(m_record.hijosuu[i], m_record.hijosuu[r]);
        std::swap(m_record.josuu[i], m_record.josuu[r]);
    }
}

void DivisionGame::mondaiteiji(const qint16 &i) {
    // The quotient is taken while the dividend is still an exact multiple. For 42 and 6 it is 7; a
    // draw of 0.5 then gives the remainder floor(0.5 × 5 + 1) = 3, and the question reads 45 ÷ 6.
    // The remainder runs from 1 to the divisor less 1, so it is never 0 and never changes the
    // quotient.
    m_record.kotae = static_cast<qint16>(m_record.hijosuu[i] / m_record.josuu[i]);
    m_record.amari = static_cast<qint16>(drawInt(m_record.josuu[i] - 1, 1));
    m_record.hijosuu[i] = static_cast<qint16>(m_record.hijosuu[i] + m_record.amari);
    m_view.dividend = m_record.hijosuu[i];
    m_view.divisor = m_record.josuu[i];
    m_display.reflect(Part::Question, 0);
    m_view.flying = true;
    m_display.reflect(Part::Timers, 0);
    showArrows(true);
    showStart(false, m_view.startEnabled);
}

void DivisionGame::motonimodosu() {
    m_view.dividend = 0;
    m_view.divisor = 0;
    m_display.reflect(Part::Question, 0);
    m_view.mark = GameView::Mark::None;
    m_display.reflect(Part::Mark, 0);
    m_view.ten = 0;
    m_display.reflect(Part::Points, 0);
    m_view.bairitu = 0;
    m_display.reflect(Part::Multiplier, 0);
    // The ball only ever comes to rest in the bottom row.
    for (int i = layout::rowStart(layout::boardRows - 1); i < layout::boardCells; ++i)
        putBall(i, false);
    showBoard(false);
}

void DivisionGame::hajimenimodosu() {
    motonimodosu();
    for (int k = 0; k < layout::ringCells; ++k) {
        m_view.ring[k] = {};
        m_display.reflect(Part::RingCell, k);
    }
    m_view.hasTotal = false;
    m_view.total = 0;
    m_display.reflect(Part::Total, 0);
    m_view.resultsShown = false;
    m_view.asked = 0;
    m_view.right = 0;
    m_view.accuracy = 0;
    m_display.reflect(Part::Results, 0);
}

// Leaving in the middle of a question ends it where it stands: nothing of it
// is scored, and the next showing finds the game screen at rest.
void DivisionGame::chuudan() {
    m_view.flying = false;
    m_view.dropping = false;
    m_display.reflect(Part::Timers, 0);
    // A step count left over from a broken drop would make the next ball start partway down the
    // board.
    m_record.dankai = 0;
    // A drop cut short leaves the ball in an upper row, where no Start would
    // clear it.
    for (int i = 0; i < layout::boardCells; ++i)
        putBall(i, false);
    showStart(true, m_view.startEnabled);
    showArrows(false);
}

void DivisionGame::flightTick() {
    moveBalloon(m_view.left + layout::flightStep, m_view.top);
    // Reaching the arrival line exactly already counts as arriving.
    if (m_view.left < layout::arrivalLeft)
        return;
    m_view.flying = false;
    m_display.reflect(Part::Timers, 0);
    const qint16 a = static_cast<qint16>(layout::rowOfTop(m_view.top));
    seisekihantei(a);
}

void DivisionGame::seisekihantei(const qint16 &a) {
    if (a == m_record.kotae) {
        m_view.mark = GameView::Mark::Right;
        m_display.reflect(Part::Mark, 0);
        m_view.ten = m_record.kotae;
        m_display.reflect(Part::Points, 0);
        ++m_record.seikaisuu;
    } else {
        m_view.mark = GameView::Mark::Wrong;
        m_display.reflect(Part::Mark, 0);
        // A wrong answer costs the value of the right one, whichever row was flown to: with a
        // quotient of 7 the points are -7.
        m_view.ten = static_cast<qint16>(-m_record.kotae);
        m_display.reflect(Part::Points, 0);
    }
    setUpBoard();
    moveBalloon(layout::basket.left, layout::basket.top);
    bairitukettei();
}

void DivisionGame::setUpBoard() {
    showBoard(true);
    putBall(0, true);

    // Codes 0 to 2 are "x1", 3 and 4 "x2", 5 "x3". The partner is never 0, so
    // slot 0 always takes a drawn code.
    int c[layout::multiplierSlots] = {0, 1, 2, 3, 4, 5};
    // Swapping keeps the codes a permutation, so the slots hold three x1, two x2 and one x3 in
    // some order. Later swaps never touch slot 0.
    for (int i = 0; i < layout::multiplierSlots; ++i) {
        const int r = drawInt(5, 1);
        std::swap(c[i], c[r]);
    }
    for (int i = 0; i < layout::multiplierSlots; ++i)
        m_view.ritu[i] = static_cast<qint16>(c[i] <= 2 ? 1 : c[i] <= 4 ? 2 : 3);
    m_display.reflect(Part::Slots, 0);
}

void DivisionGame::bairitukettei() {
    // The whole path is drawn before the ball moves, so the multiplier is already settled and the
    // ticks only play it out. A 1 shifts the ball one cell along its row, a 0 keeps its position.
    for (qint16 &move : m_record.michi)
        move = static_cast<qint16>(drawInt(2));
    m_view.dropping = true;
    m_display.reflect(Part::Timers, 0);
}

void DivisionGame::bonusTick() {
    const int n = m_record.dankai;
    int s = 0; // s_n, the ball's cell within row n
    for (int k = 0; k < n; ++k)
        s += m_record.michi[k];
    // With moves 1, 0, 1 and n = 2, the ball stands at cell 1 of row 2 and goes to cell 2 of row
    // 3. The new cell is filled before the old one is emptied, so the ball is never missing from
    // the board.
    const int next = s + m_record.michi[n];
    putBall(layout::rowStart(n + 1) + next, true);
    putBall(layout::rowStart(n) + s, false);
    m_record.dankai = static_cast<qint16>(n + 1);
    if (m_record.dankai == GameRecord::moves) {
        m_view.dropping = false;
        m_display.reflect(Part::Timers, 0);
        m_record.dankai = 0;
        tokutenhyouji();
    }
}

void DivisionGame::tokutenhyouji() {
    int s = 0;
    for (qint16 move : m_record.michi)
        s += move;
    // The sum of the moves is the ball's final cell, which is also the number of the slot below
    // it.
    m_view.bairitu = m_view.ritu[s];
    m_display.reflect(Part::Multiplier, 0);
    m_record.tokuten = static_cast<qint16>(m_view.ten * m_view.bairitu);
    m_view.total = static_cast<qint16>(m_view.total + m_record.tokuten);
    m_view.hasTotal = true;
    m_display.reflect(Part::Total, 0);
    // The ring needs the total from before this question, and its arguments refer straight into
    // the record, so total, colour and question number change only afterwards. If the ring fills
    // up, owari() also still finds the number of the question just answered.
    gurahuka(m_record.goukei, m_record.tokuten, m_record.iro);
    m_record.goukei = m_view.total;
    ++m_record.iro;
    if (m_record.iro == GameRecord::colourEnd)
        m_record.iro = GameRecord::firstColour;
    ++m_record.mondaibangou;
    if (m_record.mondaibangou >= GameRecord::questions + 1) {
        // Stepping back to the last question makes owari() divide by the questions really asked.
        m_record.mondaibangou = GameRecord::questions;
        owari();
    }
    // Start reappears after the last question too, but keeps the disabled state owari() gave it.
    showStart(true, m_view.startEnabled);
    showArrows(false);
}

// Carries the ring from total h to h + t in colour c. From 5, +6 paints cells 5 to 10; from 10, -4
// erases 9 down to 6. Below zero the ring has nothing to show, so from -5, +12 paints only cells 0
// to 6, and a gain that leaves the total at zero or less paints none.
void DivisionGame::gurahuka(const qint16 &h, const qint16 &t, const qint16 &c) {
    auto paint = [&](int k) {
        m_view.ring[k] = {.iro = c, .solid = true, .erased = false};
        m_display.reflect(Part::RingCell, k);
    };
    auto erase = [&](int k) {
        m_view.ring[k].erased = true;
        m_display.reflect(Part::RingCell, k);
    };

    if (h >= 0) {
        if (t > 0) {
            if (h + t < layout::ringCells) {
                for (int k = h; k <= h + t - 1; ++k)
                    paint(k);
            } else {
                // A reference, so the test in the loop sees each paint: painting the final cell
                // ends the game early, before all questions are asked.
                const GameView::RingCell &last = m_view.ring[layout::ringCells - 1];
                for (int k = h; k <= layout::ringCells - 1; ++k) {
                    paint(k);
                    if (!last.erased && last.iro == c)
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

void DivisionGame::owari() {
    m_view.resultsShown = true;
    m_view.right = m_record.seikaisuu;
    m_view.asked = m_record.mondaibangou;
    // Rounds down: 2 right of 3 gives 66, which just escapes the lowest remark.
    const double a = std::floor(double(m_record.seikaisuu) / double(m_record.mondaibangou) * 100);
    m_view.accuracy = static_cast<qint16>(a);
    if (a >= 95)
        m_view.souhyou = u"たいへんよくできました"_s;
    else if (a <= 65)
        m_view.souhyou = u"つぎはがんばろうね"_s;
    else
        m_view.souhyou = u"よくできました"_s;
    m_display.reflect(Part::Results, 0);
    showStart(m_view.startShown, false);
}
