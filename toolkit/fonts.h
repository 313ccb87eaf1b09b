#pragma once

#include <QFont>
#include <QString>

namespace fonts {

// The face every control asks for.
inline constexpr char16_t requested[] = u"ＭＳ Ｐゴシック";

// The requested face when installed, otherwise the first Japanese
// proportional gothic found; chosen once, at the first call.
QString family();

// A font in scene units (twips) for a size in hundredths of a point.
QFont sceneFont(int centiPoints, bool bold = false, bool underline = false);

// A font for widgets outside the scene, such as a menu bar, in pixels at 96
// dots per inch.
QFont widgetFont(int centiPoints);

} // namespace fonts
