#include "text/fonts.h"

#include "controls/twips.h"
#include "window/screenscale.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace fonts {

namespace {

// A Japanese proportional gothic by the names it may be listed under: the
// font database lists each face once, by its name in the desktop's language
// where the face has one ("IPA Pゴシック" under a Japanese desktop), so both
// are looked for. The first name is the one the game asks for, the same in
// every locale.
struct Gothic {
    const char16_t *name;
    const char16_t *localName;
};

// Best first. Their monospaced siblings (IPAGothic, VL Gothic) are left out
// on purpose: they would set every number in wide, slashed-zero digits.
constexpr Gothic gothics[] = {
    {requested, u"MS PGothic"},
    {u"IPAPGothic", u"IPA Pゴシック"},
    {u"VL PGothic", u"VL Pゴシック"},
    {u"Noto Sans CJK JP", nullptr},
    {u"Source Han Sans JP", u"源ノ角ゴシック JP"},
    {u"TakaoPGothic", u"Takao Pゴシック"},
    {u"IPAexGothic", u"IPAexゴシック"},
};

// Pixels at 96 dots per inch for a size in hundredths of a point.
int pixelsAt96Dpi(int centiPoints) {
    return centiPoints * 4 / 300;
}

QFont widgetFontOf(const QString &family, int centiPoints) {
    QFont font(family);
    font.setPixelSize(pixelsAt96Dpi(centiPoints));
    return font;
}

// Every character the screens draw, a face being usable only with all of
// them: the digits and signs of the numbers, the kana, and the marks and
// punctuation of the questions, the results and the rules.
bool drawsEveryCharacter(const QString &family) {
    // The face itself, not the faces that would stand in for its missing
    // characters, in the font of the title screen's menu bar, which is loaded
    // anyway.
    const QRawFont face = QRawFont::fromFont(widgetFontOf(family, 1200));
    if (!face.isValid())
        return false;
    const auto has = [&](char32_t from, char32_t to) {
        for (char32_t c = from; c <= to; ++c) {
            if (!face.supportsCharacter(c))
                return false;
        }
        return true;
    };
    const QString marks = QStringLiteral("-x÷＝◎×「」（）、。ー\u3000");
    return has(U'0', U'9') && has(U'０', U'９') && has(U'ぁ', U'ん') && has(U'ァ', U'ヶ') &&
           std::all_of(marks.begin(), marks.end(),
                       [&](QChar c) { return face.supportsCharacter(c); });
}

// A face whose narrowest and widest letters take the same room. A Japanese
// face of fixed pitch sets its Latin letters in half its width and its kana
// in the whole, and the font database, which knows only wholly fixed faces,
// takes it for a proportional one.
bool isFixedPitch(const QString &family) {
    if (QFontDatabase::isFixedPitch(family))
        return true;
    const QFontMetricsF metrics(widgetFontOf(family, 1200));
    return metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W');
}

struct Choice {
    // The name every font asks for.
    QString family;
    // The name the font database lists the face by, for its styles.
    QString listed;
};

Choice choose() {
    // The database is asked for its list once: asking it whether it has each
    // name in turn makes the system resolve every name anew.
    const QStringList installed = QFontDatabase::families();
    const auto listed = [&](const char16_t *name) {
        if (!name)
            return QString();
        const QString wanted = QString::fromUtf16(name);
        const auto found = std::find_if(installed.begin(), installed.end(), [&](const QString &f) {
            return f.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        return found == installed.end() ? QString() : *found;
    };
    for (const Gothic &gothic : gothics) {
        QString family = listed(gothic.name);
        if (family.isEmpty())
            family = listed(gothic.localName);
        // Looked at by the name every font will ask for, so that the font
        // loaded for the look is the one the menu bar then uses.
        const QString name = QString::fromUtf16(gothic.name);
        if (!family.isEmpty() && drawsEveryCharacter(name))
            return {name, family};
    }
    // Some other face that writes Japanese, proportional before fixed.
    QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    std::stable_partition(japanese.begin(), japanese.end(),
                          [](const QString &f) { return !isFixedPitch(f); });
    for (const QString &family : japanese) {
        if (drawsEveryCharacter(family))
            return {family, family};
    }
    std::fputs("ponorika: no Japanese font with every character the game shows is installed, so "
               "some of its words cannot be shown; install the Debian package "
               "fonts-ipafont-gothic\n",
               stderr);
    // The system's own stand-ins then show what they can.
    return {QString::fromUtf16(requested), QString()};
}

const Choice &chosen() {
    static const Choice choice = choose();
    return choice;
}

} // namespace

QString family() {
    return chosen().family;
}

QFont sceneFont(int centiPoints, bool bold, bool underline) {
    QFont font(family());
    font.setPixelSize(twips::fontSize(centiPoints));
    font.setBold(bold);
    font.setUnderline(underline);
    // Hinting snaps glyphs to the pixel grid of the size it is asked at; without
    // it the text keeps its proportions at every scale of the view.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

qreal emboldening(const QFont &font) {
    static const bool faceHasBold = [] {
        const QString listed = chosen().listed;
        const QStringList styles = QFontDatabase::styles(listed);
        return std::any_of(styles.begin(), styles.end(), [&](const QString &style) {
            return QFontDatabase::weight(listed, style) >= QFont::Bold;
        });
    }();
    return font.bold() && !faceHasBold ? twips::perPixel : 0;
}

void drawText(QPainter *painter, const QRectF &rect, int flags, const QString &text) {
    painter->drawText(rect, flags, text);
    if (const qreal offset = emboldening(painter->font()); offset > 0)
        painter->drawText(rect.translated(offset, 0), flags, text);
}

QFont widgetFont(int centiPoints) {
    QFont font(family());
    font.setPixelSize(widgetPixelSize(centiPoints));
    return font;
}

int widgetPixelSize(int centiPoints) {
    return screenscale::scaled(pixelsAt96Dpi(centiPoints));
}

} // namespace fonts
