#pragma once

#include <QString>

// How numbers travel through captions: the points, the multiplier and the
// total are shown as text and read back from it.
namespace text {

// Decimal digits, "-" in front when negative, no spaces.
QString fromInt(int value);

// The leading number of a caption (sign, digits, a decimal part); a caption
// that does not start with a number, the empty one included, reads as 0.
double leadingNumber(QStringView caption);

// The last character of a caption, empty for an empty caption.
QString lastCharacter(QStringView caption);

} // namespace text
