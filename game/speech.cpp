/*
 * Puts what the game's controls currently show into Japanese phrases for a screen reader, without
 * changing any control. The score phrases find their labels by name and turn signs and numbers
 * into words; the others read positions, fills and pictures directly. An empty result means there
 * is nothing to say yet, which follows from captions the game clears and fills as it goes.
 */
#include "speech.h"

#include "control.h"
#include "gamelayout.h"
#include "image.h"
#include "label.h"
#include "shape.h"
#include "text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace speech {

namespace {

// The caption of the label of this name among the controls, or nothing.
QString captionOf(const QList<Control *> &controls, QLatin1StringView name) {
    const auto at = std::find_if(controls.begin(), controls.end(), [name](const Control *control) {
        return control->name() == name;
    });
    const Label *label = at == controls.end() ? nullptr : qgraphicsitem_cast<const Label *>(*at);
    // A hidden label counts as empty, so a caption that outlives its showing is not spoken.
    return label && label->isVisible() ? label->caption() : QString();
}

// The signs the screen shows, which a screen reader would read as symbols or
// not at all, said as words.
QString markWord(const QString &mark) {
    if (mark == u"◎"_s)
        return u"まる"_s;
    if (mark == u"×"_s)
        return u"ばつ"_s;
    return mark;
}

QString pointsWords(const QString &points) {
    return points.startsWith(u'-') ? u"マイナス "_s + points.mid(1) + u" てん"_s
                                   : points + u" てん"_s;
}

QString multiplierWord(const QString &slot) {
    static const QString words[] = {u"いちばい"_s, u"にばい"_s, u"さんばい"_s};
    // "x3" gives 3 and so the third word; a number outside 1 to 3 returns the caption unchanged.
    const int times = int(text::leadingNumber(text::lastCharacter(slot)));
    return times >= 1 && times <= 3 ? words[times - 1] : slot;
}

} // namespace

QString question(const QList<Control *> &held) {
    const QString dividend = captionOf(held, "lblhijosuu"_L1);
    const QString divisor = captionOf(held, "lbljosuu"_L1);
    if (dividend.isEmpty() || divisor.isEmpty())
        return {};
    return dividend + u" わる "_s + divisor + u" は？"_s;
}

QString balloonRow(const QList<Control *> &balloon) {
    // The list must not be empty. The basket is checked first because rowOfTop gives 0 both there
    // and outside the answers' rows.
    const int top = balloon.front()->top();
    if (layout::isBasketRow(top))
        return u"かご"_s;
    const int answer = layout::rowOfTop(top);
    return answer > 0 ? text::fromInt(answer) : QString();
}

QString points(const QList<Control *> &members) {
    // Start clears the mark and the judging sets it, so this stays silent during the flight.
    const QString mark = captionOf(members, "lblseihi"_L1);
    if (mark.isEmpty())
        return {};
    return markWord(mark) + u"、"_s + pointsWords(captionOf(members, "lblten"_L1));
}

QString total(const QList<Control *> &members) {
    const QString multiplier = captionOf(members, "lblbairitu"_L1);
    if (multiplier.isEmpty())
        return {};
    return multiplierWord(multiplier) + u"、ごうけい "_s +
           pointsWords(captionOf(members, "lblgoukei"_L1));
}

QString results(const QList<Control *> &members) {
    const QString asked = captionOf(members, "Label4"_L1);
    if (asked.isEmpty())
        return {};
    // The last drop moves the focus to the results instead of the total, so the final score is
    // spoken here first.
    return total(members) + u"。おしまい。けっかは、もんだいすう "_s + asked +
           u"、あわせたかず "_s + captionOf(members, "Label2"_L1) + u"、せいかくさ "_s +
           captionOf(members, "Label5"_L1) + u"。"_s + captionOf(members, "lblsouhyou"_L1) +
           u"。もういちど あそぶときは、はじめに　もどる を おしてね"_s;
}

QString ring(const QList<Control *> &cells) {
    int painted = 0;
    for (const Control *cell : cells) {
        const auto *shape = qgraphicsitem_cast<const Shape *>(cell);
        // Erased cells are still solid, so the style alone would count them; the colour test
        // leaves them out.
        painted += shape->fillStyle() == FillStyle::Solid &&
                   shape->fillColor() != QColor::fromRgb(layout::background);
    }
    return text::fromInt(int(cells.size())) + u" のうち "_s + text::fromInt(painted);
}

QString ball(const QList<Control *> &cells) {
    for (int n = 0; n < cells.size(); ++n) {
        // Relies on empty cells having a null picture and on the list being in board order. Cell 4
        // is in row 2, which starts at 3, so it is spoken as row 3, place 2.
        if (qgraphicsitem_cast<const Image *>(cells[n])->picture().isNull())
            continue;
        const int r = layout::boardRow(n);
        return u"ボールは "_s + text::fromInt(r + 1) + u" だんめの "_s +
               text::fromInt(n - layout::rowStart(r) + 1) + u" ばんめ"_s;
    }
    return {};
}

} // namespace speech
