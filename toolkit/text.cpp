/*
 * Turns whole numbers into caption text and reads a number or the last character back out of a
 * caption.
 */
#include "text.h"

namespace text {

QString fromInt(int value) {
    return QString::number(value);
}

// Reads as far as the text looks like a number and ignores the rest: " -2.5x" gives sign -1, then
// 2, then 5 * 0.1, so -2.5. Text without leading digits counts as 0.
double leadingNumber(QStringView caption) {
    qsizetype i = 0;
    const auto n = caption.size();
    while (i < n && caption[i].isSpace())
        ++i;
    double sign = 1.0;
    if (i < n && (caption[i] == u'-' || caption[i] == u'+')) {
        sign = caption[i] == u'-' ? -1.0 : 1.0;
        ++i;
    }
    double value = 0.0;
    while (i < n && caption[i] >= u'0' && caption[i] <= u'9')
        value = value * 10.0 + (caption[i++].unicode() - u'0');
    if (i < n && caption[i] == u'.') {
        double scale = 0.1;
        for (++i; i < n && caption[i] >= u'0' && caption[i] <= u'9'; ++i, scale /= 10.0)
            value += (caption[i].unicode() - u'0') * scale;
    }
    return sign * value;
}

QString lastCharacter(QStringView caption) {
    return caption.isEmpty() ? QString() : caption.right(1).toString();
}

} // namespace text
