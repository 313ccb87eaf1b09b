/*
 * Supplies the fixed 16 colours, the toolkit's defaults taken from the application's current
 * palette at each call, and the fallback for colours a layout leaves out.
 */
#include "controls/palette.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace palette {

QColor colour(int number) {
    static constexpr std::array<QRgb, 16> classic{
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // The mask keeps the index within 0 to 15, so 16 gives entry 0 and -1 gives entry 15.
    return QColor::fromRgb(classic.at(static_cast<std::size_t>(number & 15)));
}

QColor controlFace() {
    return QGuiApplication::palette().color(QPalette::Button);
}

QColor controlText() {
    return QGuiApplication::palette().color(QPalette::ButtonText);
}

QColor windowFace() {
    return QGuiApplication::palette().color(QPalette::Window);
}

// A clear colour also counts as not given and yields `standard`, so callers that care test
// isClear() first.
QColor Colour::orElse(const QColor &standard) const {
    return m_given ? QColor::fromRgb(m_rgb) : standard;
}

} // namespace palette
