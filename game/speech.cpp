#include "speech.h"

#include "gamescreen.h"
#include "text.h"

using namespace Qt::StringLiterals;

namespace speech {

namespace {

// What the game screen shows, as the game keeps it. While the screen is
// still being built it shows what its layout gives, a game's first view.
const GameView &viewOf(const Window &screen) {
    static const GameView asBuilt;
    if (const auto *game = qobject_cast<const GameScreen *>(&screen))
        return game->view();
    if (screen.name() != QLatin1StringView(gameScreenDefinition().name))
        qFatal("%s: its words are the game screen's", qPrintable(screen.name()));
    return asBuilt;
}

// The signs the screen shows, which a screen reader would read as symbols or
// not at all, said as words.
QString markWord(GameView::Mark mark) {
    return mark == GameView::Mark::Right ? u"まる"_s : u"ばつ"_s;
}

QString pointsWords(int points) {
    return points < 0 ? u"マイナス "_s + text::fromInt(-points) + u" てん"_s
                      : text::fromInt(points) + u" てん"_s;
}

QString multiplierWord(int times) {
    static const QString words[] = {u"いちばい"_s, u"にばい"_s, u"さんばい"_s};
    return words[times - 1];
}

} // namespace

QString question(const Window &screen) {
    const GameView &view = viewOf(screen);
    if (!view.dividend || !view.divisor)
        return {};
    return text::fromInt(view.dividend) + u" わる "_s + text::fromInt(view.divisor) + u" は？"_s;
}

QString balloonRow(const Window &screen) {
    const int top = viewOf(screen).top;
    if (layout::isBasketRow(top))
        return u"かご"_s;
    const int answer = layout::rowOfTop(top);
    return answer > 0 ? text::fromInt(answer) : QString();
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
    return multiplierWord(view.bairitu) + u"、ごうけい "_s + pointsWords(view.total);
}

QString results(const Window &screen) {
    const GameView &view = viewOf(screen);
    if (!view.resultsShown)
        return {};
    return total(screen) + u"。おしまい。けっかは、もんだいすう "_s + text::fromInt(view.asked) +
           u"、あわせたかず "_s + text::fromInt(view.right) + u"、せいかくさ "_s +
           text::fromInt(view.accuracy) + u"。"_s + view.souhyou +
           u"。もういちど あそぶときは、はじめに　もどる を おしてね"_s;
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
        return u"ボールは "_s + text::fromInt(r + 1) + u" だんめの "_s +
               text::fromInt(n - layout::rowStart(r) + 1) + u" ばんめ"_s;
    }
    return {};
}

} // namespace speech
