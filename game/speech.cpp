#include "speech.h"

#include "control.h"
#include "gamelayout.h"
#include "image.h"
#include "label.h"
#include "shape.h"
#include "text.h"

#include <algorithm>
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
static_assert(std::size(phrases) == std::size_t(Phrase::Count));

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

// The caption of the label of this name among the controls, or nothing.
QString captionOf(const QList<Control *> &controls, QLatin1StringView name) {
    const auto at = std::find_if(controls.begin(), controls.end(), [name](const Control *control) {
        return control->name() == name;
    });
    const Label *label = at == controls.end() ? nullptr : qgraphicsitem_cast<const Label *>(*at);
    return label && label->isVisible() ? label->caption() : QString();
}

// The signs the screen shows, which a screen reader would read as symbols or
// not at all, said as words.
QString markWord(const QString &mark) {
    if (mark == u"◎"_s)
        return said(Phrase::Right);
    if (mark == u"×"_s)
        return said(Phrase::Wrong);
    return mark;
}

QString pointsWords(const QString &points) {
    const QString number =
        points.startsWith(u'-') ? said(Phrase::Minus) + u' ' + points.mid(1) : points;
    return number + u' ' + said(Phrase::Points);
}

QString multiplierWord(const QString &slot) {
    static const Phrase words[] = {Phrase::Once, Phrase::Twice, Phrase::Thrice};
    const int times = int(text::leadingNumber(text::lastCharacter(slot)));
    return times >= 1 && times <= 3 ? said(words[times - 1]) : slot;
}

} // namespace

const char16_t *phrase(Phrase which) {
    return phrases[std::size_t(which)].words;
}

QString question(const QList<Control *> &held) {
    const QString dividend = captionOf(held, "lblhijosuu"_L1);
    const QString divisor = captionOf(held, "lbljosuu"_L1);
    if (dividend.isEmpty() || divisor.isEmpty())
        return {};
    return dividend + u' ' + said(Phrase::Divides) + u' ' + divisor + u' ' + said(Phrase::Asks);
}

// Up from the top row, or down from the bottom one, the balloon leaves the
// answers: it is told where it went, never as a row 0.
QString balloonRow(const QList<Control *> &balloon) {
    const int top = balloon.front()->top();
    if (layout::isBasketRow(top))
        return said(Phrase::Basket);
    const int answer = layout::rowOfTop(top);
    if (answer > 0)
        return text::fromInt(answer);
    return said(top < layout::answerLabel(0).top ? Phrase::AboveTheAnswers
                                                 : Phrase::BelowTheAnswers);
}

QString points(const QList<Control *> &members) {
    const QString mark = captionOf(members, "lblseihi"_L1);
    if (mark.isEmpty())
        return {};
    return markWord(mark) + u"、"_s + pointsWords(captionOf(members, "lblten"_L1));
}

QString total(const QList<Control *> &members) {
    const QString multiplier = captionOf(members, "lblbairitu"_L1);
    if (multiplier.isEmpty())
        return {};
    return multiplierWord(multiplier) + u"、"_s + said(Phrase::Total) + u' ' +
           pointsWords(captionOf(members, "lblgoukei"_L1));
}

QString results(const QList<Control *> &members) {
    const QString asked = captionOf(members, "Label4"_L1);
    if (asked.isEmpty())
        return {};
    return total(members) + u"。"_s + said(Phrase::Ended) + u"。"_s + said(Phrase::Results) +
           u"、"_s + said(Phrase::Asked) + u' ' + asked + u"、"_s + said(Phrase::RightAnswers) +
           u' ' + captionOf(members, "Label2"_L1) + u"、"_s + said(Phrase::Accuracy) + u' ' +
           captionOf(members, "Label5"_L1) + u"。"_s + captionOf(members, "lblsouhyou"_L1) +
           u"。"_s + said(Phrase::PlayAgain);
}

QString ring(const QList<Control *> &cells) {
    int painted = 0;
    for (const Control *cell : cells) {
        const auto *shape = qgraphicsitem_cast<const Shape *>(cell);
        painted += shape->fillStyle() == FillStyle::Solid &&
                   shape->fillColor() != QColor::fromRgb(layout::background);
    }
    return text::fromInt(int(cells.size())) + u" のうち "_s + text::fromInt(painted);
}

QString ball(const QList<Control *> &cells) {
    for (int n = 0; n < cells.size(); ++n) {
        if (qgraphicsitem_cast<const Image *>(cells[n])->picture().isNull())
            continue;
        const int r = layout::boardRow(n);
        return u"ボールは "_s + text::fromInt(r + 1) + u" だんめの "_s +
               text::fromInt(n - layout::rowStart(r) + 1) + u" ばんめ"_s;
    }
    return {};
}

} // namespace speech
