#pragma once

// Positions and sizes are kept in twips, 1/1440 inch, as the layouts state
// them; the scene is measured in twips and only the view converts to pixels.
namespace twips {

inline constexpr int perPixel = 15;

constexpr int toPixels(int value) {
    return value / perPixel;
}

// Font sizes are written in hundredths of a point; a point is 20 twips, so the
// pixel size in scene units never depends on the screen's reported DPI.
constexpr int fontSize(int centiPoints) {
    return centiPoints / 5;
}

} // namespace twips
