#pragma once

// Qt paints no widget at fewer device pixels than it has logical ones, so
// under a scale factor below 1 every window's content would be drawn 1/factor
// too large and run out of its window. Such a factor is taken from Qt before
// it starts, and the screens apply it themselves: to their size and place,
// which the scene then fits, and to their own font.
namespace screenscale {

// Takes a QT_SCALE_FACTOR below 1 from the environment; any other is Qt's.
void takeFromEnvironment();

// The factor the screens apply themselves: 1 unless one below 1 was taken.
double factor();

// A length in pixels at that factor.
int scaled(int pixels);

} // namespace screenscale
