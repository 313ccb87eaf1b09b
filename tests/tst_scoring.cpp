/*
 * Plays scripted games through a GameDriver and checks scoring from the falling ball to the
 * closing results. Most tests come as a pair: the function ending in _data fills a table, and Qt
 * Test runs its partner once per row, reading the columns by name with QFETCH. A scripted turn
 * fixes the answer and the multiplier, so the points, the running total, the painted ring cells
 * and the end of the game can be worked out by hand and compared with captions, the game record
 * and rendered pixels. Each run builds its own GameDriver, so rows share no game state.
 */
#include "controls/controlgroup.h"
#include "gamedriver.h"
#include "window/scaledview.h"

#include <QImage>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// One question of a scripted game: its divisor and quotient, whether the
// balloon is steered to the right row, and the multiplier the ball wins.
struct Turn {
    // A right answer scores plus the quotient and a wrong one minus it, times the multiplier; the
    // divisor does not enter the expected points.
    int divisor;
    int quotient;
    bool right;
    int multiplier;
};
Q_DECLARE_METATYPE(QList<Turn>)
Q_DECLARE_METATYPE(QList<int>)

// Ring cells `from` to `to` as the child sees them, in one colour.
struct Run {
    // Both ends are inclusive, so {3, 5} covers three cells.
    int from;
    int to;
    QRgb colour;
};
Q_DECLARE_METATYPE(QList<Run>)

namespace {

// The deck has to be complete before newGame, because it fixes the order of the questions; the
// turns are then played in that same order. Nothing is checked between turns, so callers see only
// the state after the last one.
void playAll(GameDriver &d, const QList<Turn> &turns) {
    std::vector<std::pair<int, int>> deck;
    for (const Turn &t : turns)
        deck.emplace_back(t.divisor, t.quotient);
    d.newGame(deck);
    for (const Turn &t : turns)
        d.play(t.right, t.multiplier);
}

// The ring's colours, one for each question in turn: blue, green, cyan, red,
// magenta, yellow, and blue again.
constexpr QRgb ringColours[] = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
constexpr QRgb background = 0xFFFFC0;

// The colour the ring is painted in for the n-th question of a game, from 0.
QColor ringColour(int n) {
    // The table holds plain 0xRRGGBB values with no alpha. QColor::fromRgb makes them opaque,
    // which lets them compare equal to a cell's fill colour. The index wraps after six entries: n
    // = 6 gives blue again.
    return QColor::fromRgb(ringColours[n % std::size(ringColours)]);
}

// The ring shows the total: cells 0 to T - 1 painted, the others empty.
bool ringShows(const GameDriver &d, int total, QString *why) {
    // Totals outside the ring need no special case: with -5 no k is below the total, so every cell
    // must be empty, and with 118 all cells must be painted. The first cell that differs is
    // reported through why, which is left untouched on success.
    for (int k = 0; k < layout::ringCells; ++k) {
        if (d.painted(k) != (k < total)) {
            *why = QStringLiteral("cell %1 with total %2").arg(k).arg(total);
            return false;
        }
    }
    return true;
}

// Twenty questions, identity deck: quotients 1 to 9 of divisor 2, then of 3,
// then 1 and 2 of divisor 4; all at x1, those listed wrong.
QList<Turn> twenty(QList<int> wrong) {
    QList<Turn> turns;
    for (int n = 0; n < GameRecord::questions; ++n) {
        // Nine quotients per divisor: n = 8 gives 2 and 9, n = 9 gives 3 and 1, n = 19 gives 4 and
        // 2.
        const int divisor = 2 + n / 9;
        const int quotient = 1 + n % 9;
        turns.append({divisor, quotient, !wrong.contains(n + 1), 1});
    }
    return turns;
}

} // namespace

class ScoringTest : public QObject {
    Q_OBJECT

private slots:
    void ballFallsRowByRowToItsSlot_data();
    void ballFallsRowByRowToItsSlot();
    void dropLeftHalfWayLeavesNoBallBehind_data();
    void dropLeftHalfWayLeavesNoBallBehind();
    void dealShowsThreeOnesTwoTwosAndOneThree_data();
    void dealShowsThreeOnesTwoTwosAndOneThree();
    void pointsAreMultipliedIntoTheTotal_data();
    void pointsAreMultipliedIntoTheTotal();
    void ringFollowsTheTotal_data();
    void ringFollowsTheTotal();
    void eachQuestionPaintsInTheNextColour();
    void ringIsDrawnAsItIsPainted_data();
    void ringIsDrawnAsItIsPainted();
    void wholeGameEndsWithItsResults_data();
    void wholeGameEndsWithItsResults();
};

// A move of 0 is left and 1 is right. The cells are numbered row by row down a triangle, so row r
// starts at r(r + 1) / 2 and the ball sits that far in plus the number of right moves so far. For
// the zigzag, row 3 starts at 6 and two moves went right, giving cell 8. The slot is the total of
// right moves, and the bottom row is cells 15 to 20.
void ScoringTest::ballFallsRowByRowToItsSlot_data() {
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QString>("multiplier");
    QTest::newRow("all left, slot 0")
        << QList<int>{0, 0, 0, 0, 0} << QList<int>{0, 1, 3, 6, 10, 15} << u"x1"_s;
    QTest::newRow("all right, slot 5")
        << QList<int>{1, 1, 1, 1, 1} << QList<int>{0, 2, 5, 9, 14, 20} << u"x2"_s;
    QTest::newRow("zigzag, slot 2")
        << QList<int>{1, 0, 1, 0, 0} << QList<int>{0, 2, 4, 8, 12, 17} << u"x1"_s;
    QTest::newRow("one right, slot 1")
        << QList<int>{1, 0, 0, 0, 0} << QList<int>{0, 2, 4, 7, 11, 16} << u"x3"_s;
}

void ScoringTest::ballFallsRowByRowToItsSlot() {
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, cells);
    QFETCH(QString, multiplier);
    GameDriver d;
    d.newGame();
    d.start();
    // The moves are scripted before fly so that they are in place when the ball starts to fall.
    d.scriptBonus({moves[0], moves[1], moves[2], moves[3], moves[4]});
    d.fly();
    const Picture disc = d.c.imgim->picture();
    // Collects every cell showing the ball's picture, not just the first. Comparing with a
    // one-element list therefore also proves that the previous cell was cleared. The 21 cells are
    // rows of 1 to 6.
    auto ballAt = [&] {
        QList<int> at;
        for (int n = 0; n < 21; ++n)
            if (d.c.im[n]->picture() == disc)
                at.append(n);
        return at;
    };
    // The position is checked before each tick, so step 0 sees the ball at the top. Five ticks
    // take it through to row 5.
    for (int step = 0; step < 5; ++step) {
        QCOMPARE(ballAt(), QList<int>{cells[step]});
        QCOMPARE(d.game.record().dankai, step);
        d.c.Timer2->tick();
    }
    QCOMPARE(ballAt(), QList<int>{cells[5]});
    // On landing, the row counter is back at 0 and the timer has stopped, ready for another drop.
    QCOMPARE(d.game.record().dankai, 0);
    QVERIFY(!d.c.Timer2->isEnabled());
    QCOMPARE(d.c.lblbairitu->caption(), multiplier);

    // The next Start clears the bottom row where the ball rests.
    d.start();
    QVERIFY(ballAt().isEmpty());
}

// A full drop takes five ticks, so each of these counts stops the ball above the bottom row. With
// every move to the right it is left on cell 2, 5 or 14.
void ScoringTest::dropLeftHalfWayLeavesNoBallBehind_data() {
    QTest::addColumn<int>("steps");
    QTest::newRow("left after one step") << 1;
    QTest::newRow("left after two steps") << 2;
    QTest::newRow("left after four steps") << 4;
}

// Leaving the screen stops the ball in an upper row; the next game's board
// shows its own ball alone.
void ScoringTest::dropLeftHalfWayLeavesNoBallBehind() {
    QFETCH(int, steps);
    GameDriver d;
    d.newGame();
    d.start();
    d.scriptBonus({1, 1, 1, 1, 1});
    d.fly();
    for (int i = 0; i < steps; ++i)
        d.c.Timer2->tick();
    d.c.lblowari->click();

    // The second game runs on the same driver, so it meets the same board controls the interrupted
    // drop used. No tick follows fly here: the new ball must still be on cell 0, and a leftover
    // would appear as a second entry.
    d.newGame();
    d.start();
    d.scriptBonus({0, 0, 0, 0, 0});
    d.fly();
    QList<int> balls;
    for (int n = 0; n < 21; ++n)
        if (d.c.im[n]->picture() == d.c.imgim->picture())
            balls.append(n);
    QCOMPARE(balls, QList<int>{0});
}

// The expected rows can be worked out by hand. Start with codes 0 to 5 in slots 0 to 5, then for
// each slot i in turn swap it with the slot named by the i-th partner. Codes 0 to 2 read x1, 3 and
// 4 read x2, and 5 reads x3. With partner 5 each time the codes end as 5, 0, 1, 2, 3, 4, which is
// x3, x1, x1, x1, x2, x2.
void ScoringTest::dealShowsThreeOnesTwoTwosAndOneThree_data() {
    QTest::addColumn<QList<int>>("partners");
    QTest::addColumn<QStringList>("dealt");
    QTest::newRow("partner 1 each time")
        << QList<int>{1, 1, 1, 1, 1, 1} << QStringList{"x1", "x3", "x1", "x1", "x2", "x2"};
    QTest::newRow("partner 5 each time")
        << QList<int>{5, 5, 5, 5, 5, 5} << QStringList{"x3", "x1", "x1", "x1", "x2", "x2"};
    QTest::newRow("mixed partners")
        << QList<int>{2, 3, 4, 5, 1, 1} << QStringList{"x1", "x1", "x2", "x3", "x2", "x1"};
    QTest::newRow("code 3 to slot 0")
        << QList<int>{3, 2, 3, 4, 5, 4} << QStringList{"x2", "x1", "x1", "x2", "x1", "x3"};
}

void ScoringTest::dealShowsThreeOnesTwoTwosAndOneThree() {
    QFETCH(QList<int>, partners);
    QFETCH(QStringList, dealt);
    GameDriver d;
    d.newGame();
    d.start();
    // Partners run from 1 to 5 while the scripted choice counts from 0, hence r - 1. The values
    // are queued after start and before fly, since the deal under test happens in fly.
    for (int r : partners)
        d.random.push(ScriptedRandom::choose(r - 1, 5));
    d.random.push(0.0, 5);
    d.fly();
    QStringList shown;
    for (int s = 0; s < 6; ++s) {
        QVERIFY(d.c.lblritu[s]->isVisible());
        shown << d.c.lblritu[s]->caption();
    }
    QCOMPARE(shown, dealt);
    // These counts hold for any row: swapping only moves the codes about, so a deal can neither
    // lose nor repeat a multiplier.
    QCOMPARE(shown.count("x1"), 3);
    QCOMPARE(shown.count("x2"), 2);
    QCOMPARE(shown.count("x3"), 1);
    QVERIFY(!d.random.ranDry());
}

// The points, multiplier and tokuten columns describe the last turn alone, while total covers the
// whole game. In the third row 5 x 3 = 15 comes first, then -4 x 1 = -4, leaving 11.
void ScoringTest::pointsAreMultipliedIntoTheTotal_data() {
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<int>("tokuten");
    QTest::addColumn<QString>("total");
    QTest::newRow("right 6 at x2")
        << QList<Turn>{{3, 6, true, 2}} << u"6"_s << u"x2"_s << 12 << u"12"_s;
    QTest::newRow("wrong 9 at x3")
        << QList<Turn>{{9, 9, false, 3}} << u"-9"_s << u"x3"_s << -27 << u"-27"_s;
    QTest::newRow("added to the total")
        << QList<Turn>{{2, 5, true, 3}, {4, 4, false, 1}} << u"-4"_s << u"x1"_s << -4 << u"11"_s;
}

void ScoringTest::pointsAreMultipliedIntoTheTotal() {
    QFETCH(QList<Turn>, turns);
    QFETCH(QString, points);
    QFETCH(QString, multiplier);
    QFETCH(int, tokuten);
    QFETCH(QString, total);
    GameDriver d;
    playAll(d, turns);
    QCOMPARE(d.c.lblten->caption(), points);
    QCOMPARE(d.c.lblbairitu->caption(), multiplier);
    QCOMPARE(d.game.record().tokuten, tokuten);
    QCOMPARE(d.c.lblgoukei->caption(), total);
    QCOMPARE(d.game.record().goukei, total.toInt());
    // The question number has already moved on to the next question, so after one turn it is 2.
    QCOMPARE(d.game.record().mondaibangou, turns.size() + 1);
    QCOMPARE(d.game.state(), GameScreen::State::Ready);
    QVERIFY(d.c.cmdstart->isVisible());
    QVERIFY(!d.c.imgup->isVisible());
}

void ScoringTest::ringFollowsTheTotal_data() {
    // The last turn gives the points; the ones before it build the total.
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<int>("total");
    // A range of -1 to -2 means no cells: its end lies before its start, so the checking loop
    // never runs.
    QTest::addColumn<int>("paintedFrom"); // cells the last turn paints
    QTest::addColumn<int>("paintedTo");
    QTest::addColumn<int>("erasedFrom"); // cells it erases
    QTest::addColumn<int>("erasedTo");
    QTest::addColumn<bool>("finished");
    // Builds 27 + 27 + 27 + 18 = 99, a base close to the 114 cells. One or two further turns then
    // reach or pass the end, or stop just short of it at 113.
    const Turn nineAtThree[] = {{2, 9, true, 3}, {3, 9, true, 3}, {4, 9, true, 3}};
    QList<Turn> to99(std::begin(nineAtThree), std::end(nineAtThree));
    to99.append({5, 9, true, 2});

    QTest::newRow("0 and 6 x2: cells 0 to 11")
        << QList<Turn>{{3, 6, true, 2}} << 12 << 0 << 11 << -1 << -2 << false;
    QTest::newRow("10 and -4: cells 9 down to 6 erased")
        << QList<Turn>{{2, 5, true, 2}, {3, 4, false, 1}} << 6 << -1 << -2 << 6 << 9 << false;
    QTest::newRow("3 and -8: cells 0 to 3 erased, total negative")
        << QList<Turn>{{2, 3, true, 1}, {3, 8, false, 1}} << -5 << -1 << -2 << 0 << 3 << false;
    QTest::newRow("-5 and 9: cells 0 to 3 painted")
        << QList<Turn>{{2, 5, false, 1}, {3, 9, true, 1}} << 4 << 0 << 3 << -1 << -2 << false;
    QTest::newRow("-5 and 3: ring left alone")
        << QList<Turn>{{2, 5, false, 1}, {3, 3, true, 1}} << -2 << -1 << -2 << -1 << -2 << false;
    QTest::newRow("-5 and 5: back to exactly 0")
        << QList<Turn>{{2, 5, false, 1}, {3, 5, true, 1}} << 0 << -1 << -2 << -1 << -2 << false;
    QTest::newRow("100 and 18: cells 100 to 113, the game ends")
        << (to99 + QList<Turn>{{2, 1, true, 1}, {6, 9, true, 2}}) << 118 << 100 << 113 << -1 << -2
        << true;
    QTest::newRow("105 and 9: exactly 114 ends the game")
        << (to99 + QList<Turn>{{2, 6, true, 1}, {6, 9, true, 1}}) << 114 << 105 << 113 << -1 << -2
        << true;
    QTest::newRow("113 and -1: the last cell erased")
        << (to99 + QList<Turn>{{2, 7, true, 2}, {2, 1, false, 1}}) << 112 << -1 << -2 << 112 << 112
        << false;
}

void ScoringTest::ringFollowsTheTotal() {
    QFETCH(QList<Turn>, turns);
    QFETCH(int, total);
    QFETCH(int, paintedFrom);
    QFETCH(int, paintedTo);
    QFETCH(int, erasedFrom);
    QFETCH(int, erasedTo);
    QFETCH(bool, finished);
    GameDriver d;
    playAll(d, turns);
    QCOMPARE(d.c.lblgoukei->caption(), QString::number(total));
    QString why;
    QVERIFY2(ringShows(d, total, &why), qPrintable(why));

    // Only the cells added by the last turn must have its colour; those painted earlier keep
    // theirs. Turns count from 1 and colours from 0, hence the - 1.
    const QColor last = ringColour(int(turns.size()) - 1);
    for (int k = paintedFrom; k <= paintedTo; ++k) {
        QCOMPARE(d.cell(k)->fillColor(), last);
        QCOMPARE(d.cell(k)->fillStyle(), FillStyle::Solid);
    }
    for (int k = erasedFrom; k <= erasedTo; ++k)
        QCOMPARE(d.cell(k)->fillColor(), QColor::fromRgb(background));
    QCOMPARE(d.game.state(), finished ? GameScreen::State::Finished : GameScreen::State::Ready);
    QCOMPARE(d.c.lblsouhyou->isVisible(), finished);

    // A screen reader hears how many of the 114 cells look painted: an
    // erased cell is not one of them.
    const auto *ring = qobject_cast<ControlGroup *>(d.w.node("Shape6"));
    QVERIFY(ring);
    QStringList numbers;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(u"[0-9]+"_s).globalMatch(ring->value()))
        numbers << m.captured();
    // The spoken count stays within the ring although the total may leave it: 118 is read as 114
    // and -5 as 0. The value must contain exactly two numbers, the ring size first.
    const int shown = std::clamp(total, 0, int(layout::ringCells));
    QCOMPARE(numbers, (QStringList{u"114"_s, QString::number(shown)}));
}

// The answers 1 to 7 at x1 paint runs of 1, 2, 3 and so on up to 7 cells, 28 in all. The inner
// loop walks run n, which has n + 1 cells, while cell carries on across the runs.
void ScoringTest::eachQuestionPaintsInTheNextColour() {
    GameDriver d;
    d.newGame();
    for (int n = 0; n < 7; ++n)
        d.play(true); // quotients 1 to 7 of divisor 2
    int cell = 0;
    for (int n = 0; n < 7; ++n) {
        for (int k = 0; k <= n; ++k, ++cell)
            QCOMPARE(d.cell(cell)->fillColor(), ringColour(n));
    }
    QCOMPARE(d.cell(27)->fillColor(), ringColour(0));
    QCOMPARE(d.game.record().iro, 10);
}

void ScoringTest::ringIsDrawnAsItIsPainted_data() {
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<QList<Run>>("painted"); // every other cell shows the background
    QTest::addColumn<qreal>("scale");
    // Right answers 1 to 7 of divisor 2, at x1: each question paints as many
    // cells as its answer, in the next colour.
    QList<Turn> seven;
    for (int quotient = 1; quotient <= 7; ++quotient)
        seven.append({2, quotient, true, 1});
    const QList<Run> sevenRuns = {{0, 0, 0x0000FF},  {1, 2, 0x00FF00},   {3, 5, 0x00FFFF},
                                  {6, 9, 0xFF0000},  {10, 14, 0xFF00FF}, {15, 20, 0xFFFF00},
                                  {21, 27, 0x0000FF}};
    // A wrong 8 then erases cells 27 down to 20.
    const QList<Turn> erased = seven + QList<Turn>{{2, 8, false, 1}};
    // The total falls from 28 to 20, so the last blue run goes entirely and the yellow one loses
    // cell 20. The first five runs are unchanged.
    QList<Run> erasedRuns = sevenRuns.mid(0, 5);
    erasedRuns.append({15, 19, 0xFFFF00});
    for (qreal scale : {1.0, 2.0}) {
        QTest::addRow("six colours and the first again, %gx", scale) << seven << sevenRuns << scale;
        QTest::addRow("erased cells look empty again, %gx", scale) << erased << erasedRuns << scale;
    }
}

// What the window shows of each cell, inside its outline, is the colour the
// cell was painted in, or the window's background where it is empty.
void ScoringTest::ringIsDrawnAsItIsPainted() {
    QFETCH(QList<Turn>, turns);
    QFETCH(QList<Run>, painted);
    QFETCH(qreal, scale);
    GameDriver d;
    playAll(d, turns);
    d.w.resize(d.w.size() * scale);
    const ScaledView *view = d.w.view();
    // At normal size 15 scene units make one pixel. The sample offsets further down rely on this
    // ratio, so it is checked first.
    QCOMPARE(view->scale(), scale / 15);
    const QImage shown = view->viewport()->grab().toImage();

    // Starts with every cell empty and lays the runs over it. The + 1 is needed because a run
    // includes its last cell while std::fill stops before its end.
    std::array<QRgb, layout::ringCells> expected;
    expected.fill(background);
    for (const Run &run : painted)
        std::fill(expected.begin() + run.from, expected.begin() + run.to + 1, run.colour);
    // The centre and four points halfway to the outline.
    const int half = qRound(165 * scale / 15 / 2);
    // At normal size the outline is 165 / 15 = 11 pixels from the centre, so the offset is 5.5
    // rounded to 6; at double size it is 11. Sampling there keeps clear of the outline itself.
    const QPoint around[] = {{0, 0}, {-half, 0}, {half, 0}, {0, -half}, {0, half}};
    for (int k = 0; k < layout::ringCells; ++k) {
        const QPoint centre = view->mapFromScene(d.cell(k)->sceneBoundingRect().center());
        for (const QPoint &offset : around) {
            const QPoint at = centre + offset;
            // Pixels read from the image carry an alpha byte, which the expected colours lack, so
            // it is masked off before comparing.
            const QRgb seen = shown.pixel(at) & RGB_MASK;
            QVERIFY2(seen == expected[k],
                     qPrintable(u"cell %1 shows %2 at (%3, %4), not %5"_s.arg(k).arg(
                         QColor::fromRgb(seen).name(), QString::number(at.x()),
                         QString::number(at.y()), QColor::fromRgb(expected[k]).name())));
        }
    }
}

// Accuracy is right answers as a percentage of questions played, not of twenty: seven out of seven
// gives 100. The rows with 14 and 13 right sit on either side of a change of message, at 70 and 65
// percent.
void ScoringTest::wholeGameEndsWithItsResults_data() {
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("mondaibangou");

    QTest::newRow("19 of 20") << twenty({20}) << u"20"_s << u"19"_s << u"95"_s
                              << u"たいへんよくできました"_s << 20;
    QTest::newRow("14 of 20") << twenty({1, 2, 3, 4, 5, 6}) << u"20"_s << u"14"_s << u"70"_s
                              << u"よくできました"_s << 20;
    QTest::newRow("13 of 20") << twenty({1, 2, 3, 4, 5, 6, 7}) << u"20"_s << u"13"_s << u"65"_s
                              << u"つぎはがんばろうね"_s << 20;
    QList<int> all;
    for (int n = 1; n <= 20; ++n)
        all.append(n);
    QTest::newRow("none right") << twenty(all) << u"20"_s << u"0"_s << u"0"_s
                                << u"つぎはがんばろうね"_s << 20;
    QList<Turn> seven;
    // Six turns of 9 x 2 make 108, still short of 114, and the seventh adds 9 for 117. The game
    // thus ends early, with the question number already moved on to 8; after a twentieth question
    // it stays at 20.
    for (int divisor = 2; divisor <= 7; ++divisor)
        seven.append({divisor, 9, true, 2});
    seven.append({8, 9, true, 1});
    QTest::newRow("ring filled at question 7")
        << seven << u"7"_s << u"7"_s << u"100"_s << u"たいへんよくできました"_s << 8;
    // 91 points at x1, plus 7 more twice at x2, make 105; a right 9 fills it.
    QList<Turn> filledByTheLast = twenty({}).mid(0, 19);
    // Indexes 6 and 15 are both quotient 7, under divisors 2 and 3. Doubling them adds 14 to 91,
    // so the final 9 lands on exactly 114 and both reasons to end the game occur on the same turn.
    filledByTheLast[6].multiplier = 2;
    filledByTheLast[15].multiplier = 2;
    filledByTheLast.append({4, 9, true, 1});
    QTest::newRow("ring filled by question 20")
        << filledByTheLast << u"20"_s << u"20"_s << u"100"_s << u"たいへんよくできました"_s << 20;
}

void ScoringTest::wholeGameEndsWithItsResults() {
    QFETCH(QList<Turn>, turns);
    QFETCH(QString, questions);
    QFETCH(QString, right);
    QFETCH(QString, accuracy);
    QFETCH(QString, message);
    QFETCH(int, mondaibangou);
    GameDriver d;
    std::vector<std::pair<int, int>> deck;
    for (const Turn &t : turns)
        deck.emplace_back(t.divisor, t.quotient);
    d.newGame(deck);
    // The turns are played here rather than through playAll so that the state can be checked in
    // between. A game that ended too soon would fail at the top of the next round, and the ring is
    // compared with the total after every turn.
    for (const Turn &t : turns) {
        QCOMPARE(d.game.state(), GameScreen::State::Ready);
        QVERIFY(!d.c.lblsouhyou->isVisible());
        d.play(t.right, t.multiplier);
        const int total = d.c.lblgoukei->caption().toInt();
        QString why;
        QVERIFY2(ringShows(d, total, &why), qPrintable(why));
    }
    QCOMPARE(d.game.state(), GameScreen::State::Finished);
    for (const Label *label :
         {d.c.Label2, d.c.Label4, d.c.Label5, d.c.Label7, d.c.Label8, d.c.Label9, d.c.lblsouhyou})
        QVERIFY2(label->isVisible(), qPrintable(label->name()));
    QCOMPARE(d.c.Label4->caption(), questions);
    QCOMPARE(d.c.Label2->caption(), right);
    QCOMPARE(d.c.Label5->caption(), accuracy);
    QCOMPARE(d.c.lblsouhyou->caption(), message);
    QCOMPARE(d.game.record().mondaibangou, mondaibangou);

    // Start stays in sight but does nothing, by click or by Enter.
    QVERIFY(d.c.cmdstart->isVisible());
    QVERIFY(!d.c.cmdstart->isEnabled());
    QTest::keyClick(&d.w, Qt::Key_Return);
    d.c.cmdstart->press();
    QCOMPARE(d.game.state(), GameScreen::State::Finished);
    QVERIFY(!d.random.ranDry());
}

// Supplies main, which creates the application object that widgets need and then runs the private
// slots. As the Q_OBJECT class is defined in a .cpp file, its generated moc code has to be
// included below.
QTEST_MAIN(ScoringTest)
#include "tst_scoring.moc"
