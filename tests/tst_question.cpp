/*
 * Plays questions on a GameDriver, which bundles the game screen, its controls and scripted random
 * numbers, and checks the record, captions and positions that result. A test queues the numbers
 * for the deck, shows the screen or calls newGame, starts a question, clicks the arrows and ticks
 * Timer1 by hand. The 240th tick judges the answer and begins the bonus, whose numbers must be
 * queued before that tick. Deck positions count from 1 and hold an exact product until the
 * question at that position is presented, when its remainder is added.
 */
#include "gamedriver.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <random>

using namespace Qt::StringLiterals;
using Question = std::pair<int, int>;
Q_DECLARE_METATYPE(std::vector<Question>)

// The deck, a question's start, the balloon's flight and the judging of its
// answer, played through the game screen's events.
class QuestionTest : public QObject {
    Q_OBJECT

private slots:
    void shuffledDeckHoldsEveryProductOnce_data();
    void shuffledDeckHoldsEveryProductOnce();
    void shuffleExchangesWithPartnersFromTheWholeDeck_data();
    void shuffleExchangesWithPartnersFromTheWholeDeck();
    void presentedQuestionAddsItsRemainder_data();
    void presentedQuestionAddsItsRemainder();
    void startPresentsTheDeckInTurn();
    void flightLasts240TicksFromTheBasket();
    void arrowsMoveTheBalloonOneRowWithoutLimit_data();
    void arrowsMoveTheBalloonOneRowWithoutLimit();
    void arrivalJudgesTheRowFlownIn_data();
    void arrivalJudgesTheRowFlownIn();
    void returnFromAnyStateLeavesACleanGame_data();
    void returnFromAnyStateLeavesACleanGame();
    void flightTickRepaintsOnlyAroundTheBalloon();
};

void QuestionTest::shuffledDeckHoldsEveryProductOnce_data() {
    QTest::addColumn<unsigned>("seed");
    // Fixed seeds make a failing shuffle come out the same on a rerun.
    for (unsigned seed : {1u, 2u, 3u, 20261220u})
        QTest::addRow("seed %u", seed) << seed;
}

void QuestionTest::shuffledDeckHoldsEveryProductOnce() {
    QFETCH(unsigned, seed);
    GameDriver d;
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int i = 0; i < 72; ++i)
        d.random.push(uniform(engine));
    d.w.show();
    // Nothing left over means the shuffle drew all 72 numbers that were queued before the window
    // was shown.
    QCOMPARE(d.random.left(), std::size_t(0));

    std::vector<Question> pairs;
    for (int k = 1; k <= 72; ++k) {
        const int divisor = d.game.record().josuu[k];
        const int dividend = d.game.record().hijosuu[k];
        // A freshly dealt dividend is a whole multiple; the remainder is added only when the
        // question is presented.
        QCOMPARE(dividend % divisor, 0);
        pairs.emplace_back(divisor, dividend / divisor);
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<Question> products;
    // Divisors 2 to 9 times quotients 1 to 9 give 72 pairs, already in sorted order. A duplicate
    // in the deck pushes out another pair and so fails the comparison.
    for (int divisor = 2; divisor <= 9; ++divisor)
        for (int quotient = 1; quotient <= 9; ++quotient)
            products.emplace_back(divisor, quotient);
    QCOMPARE(pairs, products);
}

void QuestionTest::shuffleExchangesWithPartnersFromTheWholeDeck_data() {
    // Each script gives the partners r drawn for i = 1, 2, 3, ... (the rest
    // draw r = i); the table gives positions and the unshuffled position that
    // ends up there.
    QTest::addColumn<QList<int>>("partners");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("holding");
    // With partner 1 each time, the pair at position 1 changes at every step: after i = 2 the
    // first places hold 2, 1, after i = 3 they hold 3, 1, 2, and at the end position 1 holds 72
    // and position 72 holds 71.
    QList<int> allFirst(72, 1);
    QTest::newRow("partner 1 every time: a partner behind i is allowed")
        << allFirst << QList<int>{1, 2, 3, 72} << QList<int>{72, 1, 2, 71};
    // From 1 2 3 4 5, exchanging 1 with 5 gives 5 2 3 4 1, then 2 with 1 gives 2 5 3 4 1, then 3
    // with 2 gives 2 3 5 4 1.
    QTest::newRow("three exchanges")
        << QList<int>{5, 1, 2} << QList<int>{1, 2, 3, 4, 5} << QList<int>{2, 3, 5, 4, 1};
    QTest::newRow("r = i leaves the pair in place")
        << QList<int>{1, 2, 3} << QList<int>{1, 2, 3, 72} << QList<int>{1, 2, 3, 72};
}

void QuestionTest::shuffleExchangesWithPartnersFromTheWholeDeck() {
    QFETCH(QList<int>, partners);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, holding);
    GameDriver d;
    for (int i = 1; i <= 72; ++i) {
        const int r = i <= partners.size() ? partners[i - 1] : i;
        // Partners count from 1 and choose() from 0, hence r - 1.
        d.random.push(ScriptedRandom::choose(r - 1, 72));
    }
    d.w.show();
    for (int n = 0; n < positions.size(); ++n) {
        const int k = positions[n];
        // The unshuffled deck runs through nine quotients for each divisor. Position 72 gives 2 +
        // 71 / 9 = 9 and 1 + 71 % 9 = 9, so the dividend is 81; position 5 gives 2 and 5, so 10.
        const int divisor = 2 + (holding[n] - 1) / 9;
        const int quotient = 1 + (holding[n] - 1) % 9;
        QCOMPARE(d.game.record().josuu[k], divisor);
        QCOMPARE(d.game.record().hijosuu[k], divisor * quotient);
    }
}

void QuestionTest::presentedQuestionAddsItsRemainder_data() {
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("quotient");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<QString>("dividend");
    // Each dividend is divisor × quotient + remainder, with the remainder from 1 to divisor - 1: 9
    // × 9 + 8 = 89 at the top, and 2 × 1 + 1 = 3 at the bottom.
    QTest::newRow("smallest, 3 ÷ 2") << 2 << 1 << 1 << u"3"_s;
    QTest::newRow("17 ÷ 2 has answer 8") << 2 << 8 << 1 << u"17"_s;
    QTest::newRow("divisor 2 gives an odd dividend") << 2 << 5 << 1 << u"11"_s;
    QTest::newRow("largest, 89 ÷ 9") << 9 << 9 << 8 << u"89"_s;
    QTest::newRow("smallest remainder of 9") << 9 << 4 << 1 << u"37"_s;
    QTest::newRow("a middle remainder") << 5 << 3 << 2 << u"17"_s;
}

void QuestionTest::presentedQuestionAddsItsRemainder() {
    QFETCH(int, divisor);
    QFETCH(int, quotient);
    QFETCH(int, remainder);
    QFETCH(QString, dividend);
    GameDriver d;
    d.newGame({{divisor, quotient}});
    d.start(remainder);
    QCOMPARE(d.c.lblhijosuu->caption(), dividend);
    QCOMPARE(d.c.lbljosuu->caption(), QString::number(divisor));
    QCOMPARE(d.game.record().kotae, quotient);
    QCOMPARE(d.game.record().amari, remainder);
    // The position keeps its remainder until the next deck is dealt.
    QCOMPARE(d.game.record().hijosuu[1], dividend.toInt());
    QCOMPARE(d.game.state(), GameScreen::State::Flying);
    QVERIFY(!d.c.cmdstart->isVisible());
    for (const Control *arrow : d.arrows())
        QVERIFY(arrow->isVisible());
    QVERIFY(!d.random.ranDry());
}

void QuestionTest::startPresentsTheDeckInTurn() {
    GameDriver d;
    d.newGame({{3, 4}, {5, 6}, {7, 8}});
    // Each dividend is the product plus a remainder of 1, as in 3 × 4 + 1 = 13.
    for (const auto &[divisor, dividend] : {Question{3, 13}, Question{5, 31}, Question{7, 57}}) {
        d.play(false);
        QCOMPARE(d.c.lbljosuu->caption(), QString::number(divisor));
        QCOMPARE(d.c.lblhijosuu->caption(), QString::number(dividend));
    }
    // After three questions the record already stands at the number of the fourth.
    QCOMPARE(d.game.record().mondaibangou, 4);
}

void QuestionTest::flightLasts240TicksFromTheBasket() {
    GameDriver d;
    d.newGame({{4, 4}});
    d.start();
    Image *balloon = d.c.main;
    QCOMPARE(balloon->left(), 4400);
    QCOMPARE(balloon->top(), 3105);
    // Stops one tick short of arrival: 239 steps of 25 have moved the balloon 5975 from the
    // basket.
    for (int tick = 1; tick < 240; ++tick)
        d.c.Timer1->tick();
    QCOMPARE(balloon->left(), 4400 + 239 * 25);
    QCOMPARE(d.game.state(), GameScreen::State::Flying);
    // The arriving tick starts the bonus as well as judging, so the ball's numbers have to be
    // queued before it.
    d.scriptBonus(GameDriver::movesFor(1));
    d.c.Timer1->tick();
    QCOMPARE(d.game.state(), GameScreen::State::Bonus);
    // Judged, the balloon waits in the basket again.
    QCOMPARE(balloon->left(), 4400);
    QCOMPARE(balloon->top(), 3105);
}

void QuestionTest::arrowsMoveTheBalloonOneRowWithoutLimit_data() {
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("top");
    // A row is 540 high and the basket lies at 3105, so 4 ups give 3105 - 2160 = 945 and 8 downs
    // give 3105 + 4320 = 7425. The balloon may leave the column and the window alike.
    QTest::newRow("4 ups reach the row of 1") << 4 << 0 << 945;
    QTest::newRow("5 ups leave the column") << 5 << 0 << 405;
    QTest::newRow("5 downs reach the row of 9") << 0 << 5 << 5805;
    QTest::newRow("8 downs leave the window") << 0 << 8 << 7425;
    QTest::newRow("up and down again") << 3 << 3 << 3105;
}

void QuestionTest::arrowsMoveTheBalloonOneRowWithoutLimit() {
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(int, top);
    GameDriver d;
    d.newGame();
    d.start();
    for (int i = 0; i < ups; ++i)
        d.c.imgup->click();
    for (int i = 0; i < downs; ++i)
        d.c.imgdown->click();
    QCOMPARE(d.c.main->top(), top);
    QCOMPARE(d.c.main->left(), 4400);
}

void QuestionTest::arrivalJudgesTheRowFlownIn_data() {
    QTest::addColumn<int>("quotient");
    QTest::addColumn<int>("steps"); // arrow clicks, up when negative
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("points");
    // The basket lies between the rows of 4 and 5, so answers 1 to 4 need answer - 5 steps and
    // answers 5 to 9 need answer - 4. Without any step the balloon arrives between two rows and no
    // answer matches.
    QTest::newRow("row of 1, answer 1") << 1 << -4 << true << u"1"_s;
    QTest::newRow("row of 4, answer 4") << 4 << -1 << true << u"4"_s;
    QTest::newRow("row of 5, answer 5") << 5 << 1 << true << u"5"_s;
    QTest::newRow("row of 9, answer 9") << 9 << 5 << true << u"9"_s;
    QTest::newRow("wrong row: 7 loses 7") << 7 << 1 << false << u"-7"_s;
    QTest::newRow("no steering is always wrong") << 4 << 0 << false << u"-4"_s;
    QTest::newRow("above the column answers nothing") << 1 << -5 << false << u"-1"_s;
    QTest::newRow("below the column answers nothing") << 9 << 6 << false << u"-9"_s;
}

void QuestionTest::arrivalJudgesTheRowFlownIn() {
    QFETCH(int, quotient);
    QFETCH(int, steps);
    QFETCH(bool, right);
    QFETCH(QString, points);
    GameDriver d;
    d.newGame({{3, quotient}});
    d.start();
    for (int i = 0; i < std::abs(steps); ++i)
        (steps < 0 ? d.c.imgup : d.c.imgdown)->click();
    d.scriptBonus(GameDriver::movesFor(1));
    QCOMPARE(d.fly(), 240);

    QCOMPARE(d.c.lblseihi->caption(), right ? u"◎"_s : u"×"_s);
    QCOMPARE(d.c.lblseihi->foreColor(),
             right ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF));
    QCOMPARE(d.c.lblten->caption(), points);
    QCOMPARE(d.game.record().seikaisuu, right ? 1 : 0);
    QCOMPARE(d.game.state(), GameScreen::State::Bonus);
    // The templates stay as they were, hidden.
    QVERIFY(!d.c.lblseitou->isVisible());
    QVERIFY(!d.c.lblgotou->isVisible());
}

void QuestionTest::returnFromAnyStateLeavesACleanGame_data() {
    QTest::addColumn<GameScreen::State>("state");
    using S = GameScreen::State;
    QTest::newRow("Ready") << S::Ready;
    QTest::newRow("Flying") << S::Flying;
    QTest::newRow("Bonus") << S::Bonus;
    QTest::newRow("Finished") << S::Finished;
}

void QuestionTest::returnFromAnyStateLeavesACleanGame() {
    QFETCH(GameScreen::State, state);
    GameDriver d;
    d.reach(state);
    QSignalSpy returned(&d.game, &GameScreen::returnedToTitle);
    d.c.lblowari->click();
    QCOMPARE(returned.count(), 1);
    QVERIFY(!d.w.isVisible());
    // A timer left running would go on playing the question behind the title.
    QVERIFY(!d.c.Timer1->isEnabled());
    QVERIFY(!d.c.Timer2->isEnabled());
    // The question has ended on the hidden screen too: no arrows to steer.
    for (const Control *arrow : d.arrows())
        QVERIFY2(!arrow->isVisible(), qPrintable(arrow->name()));

    // Nothing of the question that was under way happens on the hidden screen.
    d.newGame();
    QCOMPARE(d.game.state(), GameScreen::State::Ready);
    QVERIFY(d.c.cmdstart->isVisible());
    for (const Label *label : {d.c.lblhijosuu, d.c.lbljosuu, d.c.lblseihi, d.c.lblten,
                               d.c.lblbairitu, d.c.lblgoukei, d.c.Label2, d.c.Label4, d.c.Label5})
        QVERIFY2(label->caption().isEmpty(), qPrintable(label->name()));
    for (const Control *control : std::initializer_list<const Control *>{
             d.c.Label2, d.c.Label4, d.c.Label5, d.c.Label7, d.c.Label8, d.c.Label9, d.c.lblsouhyou,
             d.c.imgup, d.c.Shape4, d.c.imgdown, d.c.Shape3})
        QVERIFY2(!control->isVisible(), qPrintable(control->name()));
    for (int n = 0; n < 21; ++n)
        QVERIFY(!d.c.im[n]->isVisible());
    for (int k = 0; k < layout::ringCells; ++k) {
        QCOMPARE(d.cell(k)->fillColor(), QColor(Qt::black));
        QCOMPARE(d.cell(k)->fillStyle(), FillStyle::Transparent);
    }
    QCOMPARE(d.game.record().mondaibangou, 1);
    QCOMPARE(d.game.record().seikaisuu, 0);
    QCOMPARE(d.game.record().goukei, 0);
    QCOMPARE(d.game.record().iro, GameRecord::firstColour);
    QCOMPARE(d.game.record().dankai, 0);

    // And the next question starts from the beginning.
    d.play(true);
    // The total equals this one answer, so no points of the abandoned game were carried over.
    QCOMPARE(d.c.lblgoukei->caption(), QString::number(d.game.record().kotae));
}

// A tick marks as changed only the balloon's old and new places, with the
// focus ring that rides on it.
void QuestionTest::flightTickRepaintsOnlyAroundTheBalloon() {
    GameDriver d;
    d.newGame();
    d.start();
    // Flushes the repaints that newGame and start asked for, so that the spy sees only those of
    // the tick.
    QCoreApplication::processEvents();
    QSignalSpy changed(d.w.scene(), &QGraphicsScene::changed);
    Image *balloon = d.c.main;
    const QRectF before = balloon->sceneBoundingRect();
    d.c.Timer1->tick();
    const QRectF after = balloon->sceneBoundingRect();
    QCoreApplication::processEvents();
    // The scene gathers a turn's changes and reports them in one signal.
    QCOMPARE(changed.count(), 1);
    // The margin of 75 on each side leaves room for the focus ring around both places.
    const QRectF allowed = before.united(after).adjusted(-75, -75, 75, 75);
    for (const QRectF &rect : changed.first().first().value<QList<QRectF>>())
        QVERIFY(allowed.contains(rect));
}

QTEST_MAIN(QuestionTest)
#include "tst_question.moc"
