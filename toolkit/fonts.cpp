#include "fonts.h"

#include "twips.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace fonts {

namespace {

// Japanese proportional gothics, best first, by the names the faces give
// themselves in English. Qt resolves these names in every locale, while the
// list of installed families is in the desktop's language ("IPA Pゴシック"
// under a Japanese one), so only these names make the same choice everywhere.
// Their monospaced siblings (IPAGothic, VL Gothic) are left out on purpose:
// they would set every number in wide, slashed-zero digits.
constexpr const char16_t *gothics[] = {
    requested,       u"IPAPGothic",  u"VL PGothic", u"Noto Sans CJK JP", u"Source Han Sans JP",
    u"TakaoPGothic", u"IPAexGothic",
};

QString choose() {
    for (const char16_t *name : gothics) {
        const QString family = QString::fromUtf16(name);
        if (QFontDatabase::hasFamily(family))
            return family;
    }
    // Some other face that writes Japanese, proportional where one exists.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString &family : japanese) {
        if (!QFontDatabase::isFixedPitch(family))
            return family;
    }
    if (!japanese.isEmpty())
        return japanese.first();
    std::fputs("ponorika: no Japanese font is installed, so the game's words cannot be shown; "
               "install the Debian package fonts-ipafont-gothic\n",
               stderr);
    return QString::fromUtf16(requested);
}

} // namespace

QString family() {
    static const QString chosen = choose();
    return chosen;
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
        const QString chosen = family();
        const QStringList styles = QFontDatabase::styles(chosen);
        return std::any_of(styles.begin(), styles.end(), [&](const QString &style) {
            return QFontDatabase::weight(chosen, style) >= QFont::Bold;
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
    font.setPixelSize(centiPoints * 4 / 300);
    return font;
}

} // namespace fonts
