/*
 * Puts the state of the game into words for a screen reader. The functions that take a window are
 * named in the screen's layout as the values of controls and groups; each fetches the game's view
 * through viewOf and builds its text from numbers and the phrase table. They read the view and not
 * the captions, and most return an empty string while there is nothing to tell.
 */
#include "speech.h"

#include "gamescreen.h"
#include "text/text.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace speech {

namespace {

struct Said {
    Phrase phrase;
    const char16_t *words;
};

// Each phrase once, in the order of `Phrase`.
constexpr Said phrases[] = {
    {Phrase::Page, u"ぽのりか"},
    {Phrase::PageRole, u"がめん"},
    {Phrase::TitleScreen, u"タイトル"},
    {Phrase::HowToPlayScreen, u"あそびかた"},
    {Phrase::GameScreen, u"ゲーム"},
    {Phrase::TitleKeys,
     u"メニューは、オルトキーか タブキーで えらべます。やじるしキーで うごかして、"
     u"エンターキーで きめます。"},
    {Phrase::GameKeys,
     u"キーボードでは、エンターキーで スタート、うえと したの やじるしキーで ふうせんを "
     u"うごかします。エスケープキーで もどります。"},
    {Phrase::AboveTheAnswers, u"1 より うえ"},
    {Phrase::BelowTheAnswers, u"9 より した"},
    {Phrase::Basket, u"かご"},
    {Phrase::Divides, u"わる"},
    {Phrase::Asks, u"は？"},
    {Phrase::Right, u"まる"},
    {Phrase::Wrong, u"ばつ"},
    {Phrase::Points, u"てん"},
    {Phrase::Minus, u"マイナス"},
    {Phrase::Once, u"いちばい"},
    {Phrase::Twice, u"にばい"},
    {Phrase::Thrice, u"さんばい"},
    {Phrase::Total, u"ごうけい"},
    {Phrase::Ended, u"おしまい"},
    {Phrase::Results, u"けっかは"},
    {Phrase::Asked, u"もんだいすう"},
    {Phrase::RightAnswers, u"あわせたかず"},
    {Phrase::Accuracy, u"せいかくさ"},
    {Phrase::PlayAgain, u"もういちど あそぶときは、はじめに　もどる を おしてね"},
};
// phrase() uses the enumerator as an index, so a phrase added to the enum without its words here
// has to stop the build.
static_assert(std::size(phrases) == std::size_t(Phrase::Count));

// The size check alone would miss two swapped rows, which would make the reader say the wrong
// words.
constexpr bool inOrder() {
    for (std::size_t n = 0; n < std::size(phrases); ++n)
        if (phrases[n].phrase != Phrase(n))
            return false;
    return true;
}
static_assert(inOrder());

QString said(Phrase which) {
    return QString::fromUtf16(phrase(which));
}

// What the game screen shows, as the game keeps it. While the screen is
// still being built it shows what its layout gives, a game's first view.
const GameView &viewOf(const Window &screen) {
    static const GameView asBuilt;
    // While the base class is still being constructed the object is not yet a GameScreen, so this
    // cast gives null. The name check below then separates that case from a window of another
    // kind, which ends the program.
    if (const auto *game = qobject_cast<const GameScreen *>(&screen))
        return game->view();
    if (screen.name() != QLatin1StringView(gameScreenDefinition().name))
        qFatal("%s: its words are the game screen's", qPrintable(screen.name()));
    return asBuilt;
}

// The signs the screen shows, which a screen reader would read as symbols or
// not at all, said as words.
QString markWord(GameView::Mark mark) {
    // Whatever is not Right is told as wrong, so a caller has to deal with None first, as points()
    // does.
    return said(mark == GameView::Mark::Right ? Phrase::Right : Phrase::Wrong);
}

QString pointsWords(int points) {
    // The minus is said as a word before the positive number: -3 becomes "マイナス 3 てん". Points of 0
    // are told, though the screen leaves them blank.
    const QString number =
        points < 0 ? said(Phrase::Minus) + u' ' + text::fromInt(-points) : text::fromInt(points);
    return number + u' ' + said(Phrase::Points);
}

QString multiplierWord(int times) {
    static const Phrase words[] = {Phrase::Once, Phrase::Twice, Phrase::Thrice};
    // `times` has to be 1 to 3, and 2 takes the second word, "にばい". The 0 that stands for no
    // multiplier has to be caught before this, as total() does.
    return said(words[times - 1]);
}

} // namespace

const char16_t *phrase(Phrase which) {
    return phrases[std::size_t(which)].words;
}

QString question(const Window &screen) {
    const GameView &view = viewOf(screen);
    if (!view.dividend || !view.divisor)
        return {};
    return text::fromInt(view.dividend) + u' ' + said(Phrase::Divides) + u' ' +
           text::fromInt(view.divisor) + u' ' + said(Phrase::Asks);
}

// Up from the top row, or down from the bottom one, the balloon leaves the
// answers: it is told where it went, never as a row 0.
QString balloonRow(const Window &screen) {
    const int top = viewOf(screen).top;
    // The basket is asked about first, because rowOfTop gives 0 for it too and it would then be
    // told as outside the answers.
    if (layout::isBasketRow(top))
        return said(Phrase::Basket);
    const int answer = layout::rowOfTop(top);
    if (answer > 0)
        return text::fromInt(answer);
    // Answer 1 stands at 945, so a balloon one row higher, at 405, is above the answers, and one
    // at 6345, a row below answer 9, is below them.
    return said(top < layout::answerLabel(0).top ? Phrase::AboveTheAnswers
                                                 : Phrase::BelowTheAnswers);
}

QString points(const Window &screen) {
    const GameView &view = viewOf(screen);
    if (view.mark == GameView::Mark::None)
        return {};
    return markWord(view.mark) + u"、"_s + pointsWords(view.ten);
}

QString total(const Window &screen) {
    const GameView &view = viewOf(screen);
    if (!view.bairitu)
        return {};
    return multiplierWord(view.bairitu) + u"、"_s + said(Phrase::Total) + u' ' +
           pointsWords(view.total);
}

QString results(const Window &screen) {
    const GameView &view = viewOf(screen);
    if (!view.resultsShown)
        return {};
    // The total is told here again because at the end of a game the focus goes to the results and
    // passes over the total.
    return total(screen) + u"。"_s + said(Phrase::Ended) + u"。"_s + said(Phrase::Results) +
           u"、"_s + said(Phrase::Asked) + u' ' + text::fromInt(view.asked) + u"、"_s +
           said(Phrase::RightAnswers) + u' ' + text::fromInt(view.right) + u"、"_s +
           said(Phrase::Accuracy) + u' ' + text::fromInt(view.accuracy) + u"。"_s + view.souhyou +
           u"。"_s + said(Phrase::PlayAgain);
}

QString ring(const Window &screen) {
    return text::fromInt(layout::ringCells) + u" のうち "_s +
           text::fromInt(viewOf(screen).paintedCells());
}

QString ball(const Window &screen) {
    const GameView &view = viewOf(screen);
    for (int n = 0; n < layout::boardCells; ++n) {
        if (!view.ball[n])
            continue;
        const int r = layout::boardRow(n);
        // Rows and places are counted from 1 when spoken: cell 4 is in row 2, which starts at cell
        // 3, so it is told as row 3, place 2.
        return u"ボールは "_s + text::fromInt(r + 1) + u" だんめの "_s +
               text::fromInt(n - layout::rowStart(r) + 1) + u" ばんめ"_s;
    }
    return {};
}

} // namespace speech
