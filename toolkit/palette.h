#pragma once

#include <QColor>

namespace palette {

// The classic 16-colour palette, numbers 0 to 15.
QColor colour(int number);

// The toolkit's normal colours for a control that names none.
QColor controlFace();
QColor controlText();
QColor windowFace();

// Colours in layouts are written 0xRRGGBB; these stand for "not given".
inline constexpr int standard = -1;
inline constexpr int transparent = -2;

// A layout colour, with the toolkit's colour in place of `standard`.
QColor fromLayout(int rgb, const QColor &fallback);

} // namespace palette
