#pragma once

#include "controls/commandbutton.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/shape.h"
#include "gamescreen.h"
#include "manualticks.h"
#include "scriptedrandom.h"
#include "time/timer.h"
#include "window/window.h"

#include <QtTest/QTest>
#include <algorithm>
#include <array>
#include <vector>

// Plays the game screen through its events only (showing, clicks, keys and
// timer ticks), with every random draw scripted.
class GameDriver {
public:
    ScriptedRandom random;
    ManualTicks ticks;
    GameScreen game{random, ticks};
    Window &w = game;
    const GameControls &c = game.controls();

    // Deck position k of an unshuffled deck holds this question.
    static int position(int divisor, int quotient) { return 9 * (divisor - 2) + quotient; }

    // The 72 shuffle draws that bring the given questions, as (divisor,
    // quotient), to deck positions 1, 2, 3 and so on; the rest stays put.
    static std::vector<double> deck(const std::vector<std::pair<int, int>> &first) {
        std::array<int, 73> at{}; // what each position holds, as its unshuffled position
        for (int k = 1; k <= 72; ++k)
            at[k] = k;
        std::vector<double> draws;
        for (int i = 1; i <= 72; ++i) {
            int r = i;
            if (i <= int(first.size())) {
                const int wanted = position(first[i - 1].first, first[i - 1].second);
                r = int(std::find(at.begin() + 1, at.end(), wanted) - at.begin());
            }
            std::swap(at[i], at[r]);
            draws.push_back(ScriptedRandom::choose(r - 1, 72));
        }
        return draws;
    }

    // Shows the screen, which starts a new game with this deck.
    void newGame(const std::vector<std::pair<int, int>> &first = {}) {
        for (double draw : deck(first))
            random.push(draw);
        w.show();
        // Keys are commands of the window, which take keys while it is active.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // Start, with the remainder drawn as given (1 to divisor - 1).
    void start(int remainder = 1) {
        const int divisor = game.record().josuu[game.record().mondaibangou];
        random.push(ScriptedRandom::choose(remainder - 1, std::max(1, divisor - 1)));
        c.cmdstart->click();
    }

    // Clicks an arrow until the balloon flies in the row of the answer (1 to
    // 9; 0 leaves it in the basket row).
    void steerTo(int answer) {
        if (answer >= 1 && answer <= 4)
            for (int i = answer; i <= 4; ++i)
                c.imgup->click();
        else
            for (int i = 5; i <= answer; ++i)
                c.imgdown->click();
    }

    // Ticks the flight timer until the balloon arrives; returns the ticks.
    int fly() {
        int ticks = 0;
        while (c.Timer1->isEnabled() && ticks < 1000) {
            c.Timer1->tick();
            ++ticks;
        }
        return ticks;
    }

    // Scripts the deal and the ball's path: every exchange partner 1 (which
    // deals x1 x3 x1 x1 x2 x2 into slots 0 to 5) and the five moves given.
    void scriptBonus(const std::array<int, GameRecord::moves> &moves) {
        random.push(0.0, 6);
        for (int m : moves)
            random.push(m ? 0.75 : 0.25);
    }

    // The moves that reach a slot of the multiplier wanted, with the deal above.
    static std::array<int, GameRecord::moves> movesFor(int multiplier) {
        switch (multiplier) {
        case 3:
            return {1, 0, 0, 0, 0}; // slot 1
        case 2:
            return {1, 1, 1, 1, 0}; // slot 4
        default:
            return {0, 0, 0, 0, 0}; // slot 0
        }
    }

    void dropBall() {
        for (int i = 0; i < GameRecord::moves && c.Timer2->isEnabled(); ++i)
            c.Timer2->tick();
    }

    // One whole question: Start, steer to the right answer or to none, fly,
    // and let the ball land in a slot of the given multiplier.
    void play(bool right, int multiplier = 1) {
        start();
        steerTo(right ? game.record().kotae : 0);
        scriptBonus(movesFor(multiplier));
        fly();
        dropBall();
    }

    // A fresh game brought to the state asked for: the first question started,
    // the ball one row down, or the ring filled by five right nines at x3.
    void reach(GameScreen::State state) {
        using S = GameScreen::State;
        if (state == S::Finished) {
            newGame({{2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}});
            for (int i = 0; i < 5; ++i)
                play(true, 3);
        } else {
            newGame({{2, 3}, {3, 4}});
            if (state != S::Ready) {
                start();
                if (state == S::Bonus) {
                    scriptBonus(movesFor(1));
                    fly();
                    c.Timer2->tick();
                }
            }
        }
        QCOMPARE(game.state(), state);
    }

    Shape *cell(int k) const { return c.Shape6[k]; }
    // The arrows and their backings, shown while the balloon flies.
    std::array<const Control *, 4> arrows() const {
        return {c.imgup, c.Shape4, c.imgdown, c.Shape3};
    }
    bool painted(int k) const {
        return cell(k)->fillStyle() == FillStyle::Solid &&
               cell(k)->fillColor() != QColor::fromRgb(layout::background);
    }
    int paintedCells() const {
        int n = 0;
        for (int k = 0; k < layout::ringCells; ++k)
            n += painted(k);
        return n;
    }
};
