/*
 * Formats a whole number as caption text through QString::number, which ignores the locale: 1234
 * gives "1234", ungrouped.
 */
#include "text/text.h"

namespace text {

QString fromInt(int value) {
    return QString::number(value);
}

} // namespace text
