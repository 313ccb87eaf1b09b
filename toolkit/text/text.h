#pragma once

#include <QString>

// How numbers are shown in captions.
namespace text {

// Decimal digits, "-" in front when negative, no spaces.
QString fromInt(int value);

} // namespace text
