#include "controls/controlgroup.h"
#include "gamedriver.h"
#include "howtoplay.h"
#include "navigator.h"
#include "speech.h"
#include "titlescreen.h"
#include "window/focuschain.h"
#include "window/focusframe.h"
#include "window/scaledview.h"

#include <QAccessible>
#include <QMenuBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

// The screens as a screen reader walks them: every control an accessible
// object of its role and Japanese name, in reading order, and the buttons
// pressed through accessibility doing what a click does.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void screensReadInOrder_data();
    void screensReadInOrder();
    void objectsStandWhereTheyAreDrawn();
    void pressesMoveTheGameAsClicks_data();
    void pressesMoveTheGameAsClicks();
    void returnLabelAndOkArePressedLikeClicks();
    void screensAreNamedApart();
    void screensTellWhatTheyAreFor();
    void phrasesAreJapaneseWords();
    void balloonPastTheAnswersIsSaidInWords_data();
    void balloonPastTheAnswersIsSaidInWords();
    void balloonIsASpinBoxLabelledByTheQuestion();
    void numbersHaveValues_data();
    void numbersHaveValues();
    void focusFollowsThePlayAndTab_data();
    void focusFollowsThePlayAndTab();
    void focusRingIsDrawnRoundTheFocus();
    void focusRingsCrossNoOtherControl_data();
    void focusRingsCrossNoOtherControl();
    void groupRingLeavesTheOtherGroupUntouched();
};

namespace {

QString roleWord(QAccessible::Role role) {
    switch (role) {
    // A screen and a group of controls: a role a screen reader leaves
    // unsaid.
    case QAccessible::Client:
        return u"unsaid"_s;
    case QAccessible::StaticText:
        return u"text"_s;
    case QAccessible::PushButton:
        return u"button"_s;
    case QAccessible::Graphic:
        return u"graphic"_s;
    case QAccessible::Grouping:
        return u"group"_s;
    case QAccessible::SpinBox:
        return u"spin box"_s;
    default:
        return u"role %1"_s.arg(int(role));
    }
}

// One line a node, indented by its depth: role, "name", = value, and whether
// it is hidden or disabled.
void walk(QAccessibleInterface *node, int depth, QStringList &lines) {
    QString line = QString(depth * 2, u' ') + roleWord(node->role()) + u" \""_s +
                   node->text(QAccessible::Name) + u'"';
    const QString value = node->text(QAccessible::Value);
    if (!value.isEmpty())
        line += u" = "_s + value;
    if (node->state().invisible)
        line += u" hidden"_s;
    if (node->state().disabled)
        line += u" disabled"_s;
    lines << line;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), node);
        QCOMPARE(node->indexOfChild(child), i);
        walk(child, depth + 1, lines);
    }
}

QStringList tree(const Window &window) {
    QStringList lines;
    walk(QAccessible::queryAccessibleInterface(window.view()), 0, lines);
    return lines;
}

QAccessibleInterface *accessible(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

void press(QObject *object) {
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    QVERIFY2(actions, "has a press action");
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// What changes on the game screen from one moment of a game to the next.
struct GameSeen {
    QString dividend = {};
    QString divisor = {};
    QString mark = {};
    QString points = {};
    QString multiplier = {};
    QString total = {};
    bool arrows = false;
    // The answer of the row the balloon flies in.
    QString balloon = u"かご"_s;
    // How Start is reported besides its name: shown and enabled says nothing.
    QString start = {};
    // Where the ball is; the board is hidden while none is on it.
    QString ball = {};
    // Questions, right answers, accuracy and the word; none while hidden.
    QStringList results = {};
    int ring = 0;
    // What the score's two groups and the results say, as a child hears it.
    QString pointsSaid = {};
    QString totalSaid = {};
    QString resultsSaid = {};
};

// One line of the walk below; `also` is how it is reported besides its name.
QString node(int depth, const QString &role, const QString &name, const QString &also = {}) {
    const QString line = QString(depth * 2, u' ') + role + u" \""_s + name + u'"';
    return also.isEmpty() ? line : line + u' ' + also;
}

QString text(int depth, const QString &caption, const QString &also = {}) {
    return node(depth, u"text"_s, caption, also);
}

// A label showing a number, which is its value too.
QString number(int depth, const QString &caption, const QString &also = {}) {
    return node(depth, u"text"_s, caption,
                caption.isEmpty() ? also : (u"= "_s + caption + u' ' + also).trimmed());
}

// The whole game screen, in the order it is read.
QStringList gameScreen(const GameSeen &seen) {
    const QString hidden = u"hidden"_s;
    const bool asked = !seen.dividend.isEmpty();
    QStringList lines{
        u"unsaid \"\""_s,
        node(1, u"group"_s,
             asked ? seen.dividend + u" わる "_s + seen.divisor + u" は？"_s : u"もんだい"_s),
        number(2, seen.dividend),
        u"    graphic \"わる\""_s,
        number(2, seen.divisor),
        u"    graphic \"は\""_s,
        u"    graphic \"はてな\""_s,
        text(2, u"あまりは かんけいありません"_s),
        u"    graphic \"たいよう\""_s,
        node(1, u"unsaid"_s, seen.pointsSaid.isEmpty() ? u"とくてん"_s : seen.pointsSaid),
        text(2, seen.mark),
        text(2, u"とくてん"_s),
        number(2, seen.points),
        node(1, u"unsaid"_s, seen.totalSaid.isEmpty() ? u"ごうけい"_s : seen.totalSaid),
        text(2, seen.multiplier),
        text(2, u"ごうけい"_s),
        number(2, seen.total)};
    // The answers' column is one object, read apart from the lines beside it.
    lines << node(1, u"unsaid"_s, u"1 2 3 4 5 6 7 8 9"_s);
    const QString arrows = seen.arrows ? QString() : hidden;
    lines << node(1, u"spin box"_s, u"ふうせん"_s, u"= "_s + seen.balloon);
    // Where the row's words are no text of the balloon's, they are a text
    // under it, for flat review.
    if (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))
        lines << text(2, seen.balloon);
    lines << node(1, u"graphic"_s, u"かご"_s) << node(1, u"button"_s, u"うえ"_s, arrows)
          << node(1, u"button"_s, u"した"_s, arrows)
          << node(1, u"button"_s, u"スタート"_s, seen.start);
    if (seen.ball.isEmpty()) {
        lines << u"  unsaid \"ボーナス\" hidden"_s;
        for (int s = 0; s < 6; ++s)
            lines << text(2, {}, hidden);
    } else {
        // The deal that GameDriver scripts.
        lines << u"  unsaid \"ボーナス\" = "_s + seen.ball;
        for (const QString &slot : {u"x1"_s, u"x3"_s, u"x1"_s, u"x1"_s, u"x2"_s, u"x2"_s})
            lines << text(2, slot);
    }
    const QString headings[] = {u"もんだいすう"_s, u"あわせたかず"_s, u"せいかくさ"_s};
    const bool shown = !seen.results.isEmpty();
    const QString whether = shown ? QString() : hidden;
    lines << node(1, u"unsaid"_s, shown ? seen.resultsSaid : u"けっか"_s, whether);
    for (int i = 0; i < 3; ++i) {
        lines << text(2, headings[i], whether);
        lines << number(2, shown ? seen.results[i] : QString(), whether);
    }
    lines << text(2, shown ? seen.results[3] : QString(), whether);
    lines << u"  button \"はじめに　もどる\""_s
          << u"  unsaid \"ごうけいの わ\" = 114 のうち %1"_s.arg(seen.ring);
    return lines;
}

// A game of one scripted question, brought to a moment of it: "ready",
// flying once steered to 6, "landed" with the ball yet to drop, or "scored".
void bringTo(GameDriver &d, const QString &moment) {
    d.newGame({{5, 6}});
    if (moment != u"ready"_s) {
        d.start();
        d.steerTo(6);
    }
    if (moment == u"landed"_s || moment == u"scored"_s) {
        d.scriptBonus(GameDriver::movesFor(2));
        d.fly();
    }
    if (moment == u"scored"_s)
        d.dropBall();
}

// The words a screen reader speaks of the balloon's value: its valuetext
// attribute where Qt tells attributes, its text before.
QString valueWords(QAccessibleInterface *balloon) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAttributesInterface *attributes = balloon->attributesInterface();
    if (!attributes)
        return {};
    return attributes->attributeValue(QAccessible::Attribute::Custom)
        .value<QHash<QString, QString>>()
        .value(u"valuetext"_s);
#else
    QAccessibleTextInterface *text = balloon->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
#endif
}

} // namespace

void AccessibilityTest::screensReadInOrder_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("title") << u"title"_s
                           << QStringList{u"unsaid \"\""_s, u"  group \"タイトルの え\""_s,
                                          u"    text \"ぽのりか\""_s};
    QTest::newRow("how to play")
        << u"how to play"_s
        << QStringList{
               u"unsaid \"\""_s,
               u"  text \"（１）「スタート」をクリックすると、つぎつぎもんだいがでます。\""_s,
               u"  text \"（２）なんかいとれるか、わりざんのこたえだけかんがえてください。"
               u"あまりは\nかんけいありません。\""_s,
               u"  text \"（３）かごからとびだした「ふうせん」が、うまくこたえのかずにいくように\n"
               u"「やじるし」をクリックします。\""_s,
               u"  text \"（４）「ごうけいとくてん」が１１４をこえるか、２０もんだいがおわるとお"
               u"しまい\nです。\""_s,
               u"  button \"わかりました\""_s};

    QTest::newRow("game, ready") << u"ready"_s << gameScreen({});
    QTest::newRow("game, question flying, steered to 6") << u"flying"_s
                                                         << gameScreen({.dividend = u"31"_s,
                                                                        .divisor = u"5"_s,
                                                                        .arrows = true,
                                                                        .balloon = u"6"_s,
                                                                        .start = u"hidden"_s});
    QTest::newRow("game, ball landed on x2 after a right 6")
        << u"scored"_s
        << gameScreen({.dividend = u"31"_s,
                       .divisor = u"5"_s,
                       .mark = u"◎"_s,
                       .points = u"6"_s,
                       .multiplier = u"x2"_s,
                       .total = u"12"_s,
                       .ball = u"ボールは 6 だんめの 5 ばんめ"_s,
                       .ring = 12,
                       .pointsSaid = u"まる、6 てん"_s,
                       .totalSaid = u"にばい、ごうけい 12 てん"_s});
    QTest::newRow("game, results after 20 questions")
        << u"results"_s
        << gameScreen({.dividend = u"31"_s,
                       .divisor = u"5"_s,
                       .mark = u"×"_s,
                       .points = u"-6"_s,
                       .multiplier = u"x1"_s,
                       .total = u"-97"_s,
                       .start = u"disabled"_s,
                       .ball = u"ボールは 6 だんめの 1 ばんめ"_s,
                       .results = {u"20"_s, u"0"_s, u"0"_s, u"つぎはがんばろうね"_s},
                       .pointsSaid = u"ばつ、マイナス 6 てん"_s,
                       .totalSaid = u"いちばい、ごうけい マイナス 97 てん"_s,
                       .resultsSaid = u"いちばい、ごうけい マイナス 97 てん。おしまい。けっかは、"
                                      u"もんだいすう 20、あわせたかず 0、せいかくさ 0。"
                                      u"つぎはがんばろうね。もういちど あそぶときは、"
                                      u"はじめに　もどる を おしてね"_s});
}

void AccessibilityTest::screensReadInOrder() {
    QFETCH(QString, screen);
    QFETCH(QStringList, expected);

    ManualTicks ticks;
    QStringList lines;
    if (screen == u"title"_s) {
        TitleScreen title(titleScreenDefinition(), ticks);
        title.show();
        lines = tree(title);
    } else if (screen == u"how to play"_s) {
        HowToPlayScreen howToPlay(howToPlayDefinition(), ticks);
        howToPlay.show();
        lines = tree(howToPlay);
    } else {
        GameDriver d;
        if (screen == u"results"_s) {
            // Twenty questions, each answered wrong, the last 31 ÷ 5: the
            // quotients 1 to 9 twice, 1 and 6 make 97 points lost.
            std::vector<std::pair<int, int>> deck;
            for (int divisor : {2, 3})
                for (int quotient = 1; quotient <= 9; ++quotient)
                    deck.emplace_back(divisor, quotient);
            deck.insert(deck.end(), {{4, 1}, {5, 6}});
            d.newGame(deck);
            for (int q = 0; q < 20; ++q)
                d.play(false);
            QCOMPARE(d.game.state(), GameScreen::State::Finished);
        } else {
            // 30 ÷ 5, shown with the remainder 1.
            d.newGame({{5, 6}});
        }
        if (screen == u"flying"_s) {
            d.start();
            d.steerTo(6);
        } else if (screen == u"scored"_s)
            d.play(true, 2);
        lines = tree(d.w);
    }
    if (lines != expected) {
        for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i)
            qInfo().noquote() << (lines.value(i) == expected.value(i) ? "  " : "!=")
                              << lines.value(i) << "|" << expected.value(i);
    }
    QCOMPARE(lines, expected);
}

// A magnifier follows what it is told of to where it is drawn on the screen,
// at 15 twips a pixel from the window's inside.
void AccessibilityTest::objectsStandWhereTheyAreDrawn() {
    GameDriver d;
    d.newGame();
    d.w.move(200, 100);
    QVERIFY(QTest::qWaitForWindowExposed(&d.w));
    const QPoint inside = d.w.view()->viewport()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(accessible(d.c.cmdstart)->rect(), QRect(inside + QPoint(238, 385), QSize(78, 29)));
    // The divisor, held by the picture box at (525, 630) past its border of
    // two pixels, covers pixels 135 to 163 across and 51 to 100 down.
    QCOMPARE(accessible(d.c.lbljosuu)->rect(), QRect(inside + QPoint(135, 51), QSize(29, 50)));
    QAccessibleInterface *screen = accessible(d.w.view());
    const QPoint onStart = accessible(d.c.cmdstart)->rect().center();
    QCOMPARE(screen->childAt(onStart.x(), onStart.y()), accessible(d.c.cmdstart));
    // The ring goes round the window's inside, from twips 0 to 11670 across
    // and 105 to 7050 down.
    QAccessibleInterface *ring = screen->child(screen->childCount() - 1);
    QCOMPARE(ring->text(QAccessible::Name), u"ごうけいの わ"_s);
    QCOMPARE(ring->rect(), QRect(inside + QPoint(0, 7), QSize(778, 463)));
}

void AccessibilityTest::pressesMoveTheGameAsClicks_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("moves");
    QTest::newRow("Start in Ready") << QStringList{} << u"start"_s << true;
    QTest::newRow("up while flying") << QStringList{u"start"_s} << u"up"_s << true;
    QTest::newRow("down while flying") << QStringList{u"start"_s} << u"down"_s << true;
    QTest::newRow("up twice, then down")
        << QStringList{u"start"_s, u"up"_s, u"up"_s} << u"down"_s << true;
    // Where a click cannot land, a press does nothing.
    QTest::newRow("hidden up arrow in Ready") << QStringList{} << u"up"_s << false;
    QTest::newRow("hidden down arrow in Ready") << QStringList{} << u"down"_s << false;
    QTest::newRow("hidden Start while flying") << QStringList{u"start"_s} << u"start"_s << false;
}

// Two games, one played by presses through accessibility and one by clicks,
// stay alike step by step.
void AccessibilityTest::pressesMoveTheGameAsClicks() {
    QFETCH(QStringList, before);
    QFETCH(QString, pressed);
    QFETCH(bool, moves);

    GameDriver byPress;
    GameDriver byClick;
    const auto control = [](GameDriver &d, const QString &name) -> Control * {
        return name == u"start"_s ? static_cast<Control *>(d.c.cmdstart)
               : name == u"up"_s  ? d.c.imgup
                                  : d.c.imgdown;
    };
    const auto alike = [&] {
        QCOMPARE(byPress.game.state(), byClick.game.state());
        QCOMPARE(byPress.c.main->left(), byClick.c.main->left());
        QCOMPARE(byPress.c.main->top(), byClick.c.main->top());
        QCOMPARE(byPress.c.lblhijosuu->caption(), byClick.c.lblhijosuu->caption());
        QCOMPARE(byPress.c.imgup->isVisible(), byClick.c.imgup->isVisible());
    };
    for (GameDriver *d : {&byPress, &byClick}) {
        d->newGame({{5, 6}});
        d->random.push(ScriptedRandom::choose(0, 4));
    }
    for (const QString &step : before) {
        press(control(byPress, step));
        control(byClick, step)->click();
        alike();
    }
    const GameScreen::State state = byPress.game.state();
    const int top = byPress.c.main->top();
    press(control(byPress, pressed));
    if (moves) {
        control(byClick, pressed)->click();
        alike();
        QVERIFY(byPress.game.state() != state || byPress.c.main->top() != top);
    } else {
        alike();
    }
}

void AccessibilityTest::returnLabelAndOkArePressedLikeClicks() {
    ScriptedRandom random;
    ManualTicks ticks;
    Navigator navigator(random, ticks);
    navigator.start();

    navigator.titleScreen()->controls().mnuasobikata->trigger();
    QPointer<HowToPlayScreen> howToPlay = navigator.howToPlayScreen();
    press(howToPlay->controls().Label5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!howToPlay);
    QVERIFY(navigator.titleScreen()->isVisible());

    random.push(0.0, 72);
    navigator.titleScreen()->controls().mnustart->trigger();
    GameScreen *game = navigator.gameScreen();
    QSignalSpy returned(game, &GameScreen::returnedToTitle);
    press(game->controls().lblowari);
    QCOMPARE(returned.count(), 1);
    QVERIFY(!game->isVisible());
    QVERIFY(navigator.titleScreen()->isVisible());
}

// Where-am-I tells the screens apart by their names, though two share a
// caption.
void AccessibilityTest::screensAreNamedApart() {
    ManualTicks ticks;
    ScriptedRandom random;
    TitleScreen title(titleScreenDefinition(), ticks);
    HowToPlayScreen howToPlay(howToPlayDefinition(), ticks);
    GameScreen game(random, ticks);
    QCOMPARE(title.windowTitle(), game.window()->windowTitle());
    QCOMPARE(accessible(&title)->text(QAccessible::Name), u"タイトル"_s);
    QCOMPARE(accessible(&howToPlay)->text(QAccessible::Name), u"あそびかた"_s);
    QCOMPARE(accessible(game.window())->text(QAccessible::Name), u"ゲーム"_s);
}

// Each screen tells, as it opens, what a child who cannot see it needs first:
// the title how its commands are reached, the how-to-play screen its text as
// it reads and the keys that text never names. The game says nothing more.
void AccessibilityTest::screensTellWhatTheyAreFor() {
    ManualTicks ticks;
    ScriptedRandom random;
    TitleScreen title(titleScreenDefinition(), ticks);
    HowToPlayScreen howToPlay(howToPlayDefinition(), ticks);
    GameScreen game(random, ticks);
    QCOMPARE(title.description(),
             u"メニューは、オルトキーか タブキーで えらべます。やじるしキーで うごかして、"
             u"エンターキーで きめます。"_s);
    QCOMPARE(howToPlay.description(),
             u"（１）「スタート」をクリックすると、つぎつぎもんだいがでます。"
             u"（２）なんかいとれるか、わりざんのこたえだけかんがえてください。"
             u"あまりはかんけいありません。"
             u"（３）かごからとびだした「ふうせん」が、うまくこたえのかずにいくように"
             u"「やじるし」をクリックします。"
             u"（４）「ごうけいとくてん」が１１４をこえるか、２０もんだいがおわるとおしまいです。"
             u"キーボードでは、エンターキーで スタート、うえと したの やじるしキーで ふうせんを "
             u"うごかします。エスケープキーで もどります。"_s);
    QVERIFY(game.description().isEmpty());
}

// The phrases both editions speak: each a different phrase, in words a
// Japanese voice says as a child would, with no Latin letter that a screen
// reader would spell out or speak in English, and no lone number.
void AccessibilityTest::phrasesAreJapaneseWords() {
    QSet<QString> seen;
    for (int n = 0; n < int(speech::Phrase::Count); ++n) {
        const QString said = QString::fromUtf16(speech::phrase(speech::Phrase(n)));
        QVERIFY2(!said.isEmpty(), qPrintable(QString::number(n)));
        QVERIFY2(!seen.contains(said), qPrintable(said));
        seen.insert(said);
        for (const QChar c : said)
            QVERIFY2(c.unicode() >= 0x80 || !c.isLetter(), qPrintable(said));
        bool number = false;
        said.toInt(&number);
        QVERIFY2(!number, qPrintable(said));
    }
}

void AccessibilityTest::balloonPastTheAnswersIsSaidInWords_data() {
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("words");
    QTest::newRow("a fifth Up from 5") << 5 << 0 << u"1 より うえ"_s;
    QTest::newRow("two rows above 1") << 6 << 0 << u"1 より うえ"_s;
    QTest::newRow("back down to 1") << 6 << 2 << u"1"_s;
    QTest::newRow("a sixth Down from 4") << 0 << 6 << u"9 より した"_s;
}

// Steered past the top or the bottom answer, the balloon is told where it
// went in words, never as the row 0 that is no answer.
void AccessibilityTest::balloonPastTheAnswersIsSaidInWords() {
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(QString, words);
    GameDriver d;
    d.newGame({{5, 6}});
    d.start();
    for (int i = 0; i < ups; ++i)
        d.c.imgup->click();
    for (int i = 0; i < downs; ++i)
        d.c.imgdown->click();
    QAccessibleInterface *balloon = accessible(d.c.main);
    QCOMPARE(valueWords(balloon), words);
    QCOMPARE(balloon->text(QAccessible::Value), words);
    // A number that changes with the words, which a screen reader waits for.
    QCOMPARE(balloon->valueInterface()->currentValue().toInt(), words.toInt());
}

// The balloon is stepped up and down as a spin box is: its words are the
// answer of its row, or かご in the basket's, and its value is that as a
// number, 0 in the basket's row; the question labels it. It has no
// description, which a screen reader would speak after the row again.
void AccessibilityTest::balloonIsASpinBoxLabelledByTheQuestion() {
    GameDriver d;
    d.newGame({{5, 6}});
    d.start();
    QAccessibleInterface *balloon = accessible(d.c.main);
    QCOMPARE(balloon->role(), QAccessible::SpinBox);
    QVERIFY(balloon->valueInterface());
    QCOMPARE(balloon->valueInterface()->currentValue().toInt(), 0);
    QCOMPARE(valueWords(balloon), u"かご"_s);
    QVERIFY(balloon->text(QAccessible::Description).isEmpty());
    const auto labels = balloon->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), u"31 わる 5 は？"_s);
    d.steerTo(6);
    QCOMPARE(balloon->valueInterface()->currentValue().toInt(), 6);
    QCOMPARE(valueWords(balloon), u"6"_s);
    QVERIFY(balloon->text(QAccessible::Description).isEmpty());
}

void AccessibilityTest::numbersHaveValues_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("hasValue");
    QTest::newRow("dividend") << u"lblhijosuu"_s << true;
    QTest::newRow("points") << u"lblten"_s << true;
    QTest::newRow("total") << u"lblgoukei"_s << true;
    QTest::newRow("right answers") << u"Label2"_s << true;
    QTest::newRow("mark") << u"lblseihi"_s << false;
    QTest::newRow("multiplier") << u"lblbairitu"_s << false;
    QTest::newRow("an answer's row") << u"lblans"_s << false;
}

// A label showing a number tells it as its value, which a screen reader
// hears only from a value interface; others have none.
void AccessibilityTest::numbersHaveValues() {
    QFETCH(QString, control);
    QFETCH(bool, hasValue);
    GameDriver d;
    d.newGame({{5, 6}});
    d.play(true, 2);
    const auto all = d.w.controls();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&control](const Control *c) { return c->name() == control; });
    QVERIFY(it != all.end());
    QAccessibleValueInterface *value = accessible(*it)->valueInterface();
    QCOMPARE(value != nullptr, hasValue);
    if (value)
        QCOMPARE(value->currentValue().toString(), qgraphicsitem_cast<Label *>(*it)->caption());
}

void AccessibilityTest::focusFollowsThePlayAndTab_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QStringList>("focus");
    // What has the focus at the moment, then after each Tab round the screen.
    QTest::newRow("ready") << u"ready"_s
                           << QStringList{u"スタート"_s, u"ふうせん"_s,         u"とくてん"_s,
                                          u"ごうけい"_s, u"はじめに　もどる"_s, u"スタート"_s};
    QTest::newRow("flying") << u"flying"_s
                            << QStringList{u"ふうせん"_s, u"うえ"_s,     u"した"_s,
                                           u"とくてん"_s, u"ごうけい"_s, u"はじめに　もどる"_s,
                                           u"ふうせん"_s};
    QTest::newRow("landed") << u"landed"_s
                            << QStringList{u"まる、6 てん"_s, u"ごうけい"_s, u"はじめに　もどる"_s,
                                           u"ふうせん"_s};
    QTest::newRow("scored") << u"scored"_s
                            << QStringList{u"にばい、ごうけい 12 てん"_s, u"はじめに　もどる"_s,
                                           u"スタート"_s};
}

// The focus goes where the play is, and Tab visits what is shown in order.
void AccessibilityTest::focusFollowsThePlayAndTab() {
    QFETCH(QString, moment);
    QFETCH(QStringList, focus);
    GameDriver d;
    bringTo(d, moment);
    QStringList seen;
    for (qsizetype i = 0; i < focus.size(); ++i) {
        QObject *node = d.w.focus()->current();
        QVERIFY(node);
        QAccessibleInterface *spoken = accessible(node);
        QVERIFY(spoken->state().focused);
        QVERIFY(spoken->state().focusable);
        seen << spoken->text(QAccessible::Name);
        QTest::keyClick(&d.w, Qt::Key_Tab);
    }
    QCOMPARE(seen, focus);
}

// The ring round スタート, two black pixels a pixel outside it with a white
// edge inside, and gone once the focus has moved on to the balloon.
void AccessibilityTest::focusRingIsDrawnRoundTheFocus() {
    GameDriver d;
    d.newGame({{5, 6}});
    QCoreApplication::processEvents();
    // スタート stands at (238, 385) and is 78 by 29 pixels; the middle of its
    // left side, and of its bottom.
    const auto pixels = [&d] {
        const QImage shot = d.w.view()->viewport()->grab().toImage();
        QStringList seen;
        for (const QPoint &at : {QPoint(235, 399), QPoint(236, 399), QPoint(237, 399),
                                 QPoint(277, 414), QPoint(277, 416)})
            seen << shot.pixelColor(at).name();
        return seen;
    };
    QCOMPARE(pixels(),
             (QStringList{u"#000000"_s, u"#000000"_s, u"#ffffff"_s, u"#ffffff"_s, u"#000000"_s}));
    d.start();
    QCoreApplication::processEvents();
    QCOMPARE(pixels(), QStringList(5, u"#ffffc0"_s));
}

void AccessibilityTest::focusRingsCrossNoOtherControl_data() {
    QTest::addColumn<QString>("screen");
    for (const char *screen :
         {"title", "how to play", "ready", "flying", "landed", "scored", "results"})
        QTest::newRow(screen) << QString::fromLatin1(screen);
}

// Tab round every screen in each state: no ring passes over another control,
// save the panels and backings behind it.
void AccessibilityTest::focusRingsCrossNoOtherControl() {
    QFETCH(QString, screen);
    ManualTicks ticks;
    TitleScreen title(titleScreenDefinition(), ticks);
    HowToPlayScreen howToPlay(howToPlayDefinition(), ticks);
    GameDriver d;
    Window *window = &d.w;
    if (screen == u"title"_s)
        window = &title;
    else if (screen == u"how to play"_s)
        window = &howToPlay;
    if (window != &d.w) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    } else if (screen == u"results"_s) {
        d.newGame();
        for (int q = 0; q < 20; ++q)
            d.play(true, 3);
    } else {
        bringTo(d, screen);
    }
    for (int stop = 0; stop < 10; ++stop) {
        QTest::keyClick(window, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QObject *node = window->focus()->current();
        QVERIFY(node);
        const auto *focused = qobject_cast<const Control *>(node);
        const QList<QRectF> rings = window->focusFrame()->rings();
        // The menu bar marks its command itself.
        QCOMPARE(rings.isEmpty(), node == static_cast<QObject *>(window->menuWidget()));
        for (const Control *other : window->controls()) {
            if (!other->isVisible() || other == node ||
                static_cast<QObject *>(other->group()) == node ||
                other->speech().as == Spoken::Decoration)
                continue;
            // The balloon flies over everything else on its way.
            if (other->speech().as == Spoken::SpinBox ||
                (focused && focused->speech().as == Spoken::SpinBox))
                continue;
            const QRectF there = other->sceneBoundingRect();
            for (const QRectF &ring : rings) {
                if (ring.intersects(there) && !there.contains(ring))
                    QFAIL(qPrintable(u"the ring round %1 crosses %2"_s.arg(
                        accessible(node)->text(QAccessible::Name), other->name())));
            }
        }
    }
    // Only the title has a menu bar, and Tab makes none elsewhere.
    QCOMPARE(window->menuWidget() != nullptr, window == &title);
}

// The ring round ごうけい (the total with its heading, and the multiplier
// beside the points) leaves the heading とくてん and the points box as they
// are drawn, and goes round each part of the group.
void AccessibilityTest::groupRingLeavesTheOtherGroupUntouched() {
    GameDriver d;
    d.newGame({{5, 6}});
    d.play(true, 3);
    QCoreApplication::processEvents();
    const QImage before = d.w.view()->viewport()->grab().toImage();
    d.w.focus()->setCurrent(d.w.node("goukei"));
    QCoreApplication::processEvents();
    const QImage after = d.w.view()->viewport()->grab().toImage();
    // とくてん's heading and the points box with the pixels round them, at 15
    // twips a pixel.
    for (const QRect &untouched : {QRect(125, 105, 101, 18), QRect(124, 131, 39, 45)})
        QCOMPARE(after.copy(untouched), before.copy(untouched));
    // The ring's black two pixels left of the multiplier, of the total, and
    // above the heading ごうけい, a pixel away from each.
    for (const QPoint &at : {QPoint(165, 158), QPoint(166, 158), QPoint(284, 160), QPoint(285, 160),
                             QPoint(326, 109), QPoint(326, 110)})
        QCOMPARE(after.pixelColor(at).name(), u"#000000"_s);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
