#include "fonts.h"

#include "twips.h"

#include <QFontDatabase>
#include <QStringList>

namespace fonts {

QString family() {
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        const QString candidates[] = {QString::fromUtf16(requested), QStringLiteral("IPAPGothic"),
                                      QStringLiteral("VL PGothic"),
                                      QStringLiteral("Noto Sans CJK JP")};
        for (const QString &name : candidates) {
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
        }
        return QString::fromUtf16(requested);
    }();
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

QFont widgetFont(int centiPoints) {
    QFont font(family());
    font.setPixelSize(centiPoints * 4 / 300);
    return font;
}

} // namespace fonts
