#include "window/screenfit.h"

#include <algorithm>

namespace {

// The start of a span moved as little as it takes to lie within the area's
// span. One longer than the area starts where the area starts: the top left
// of a window, with its caption bar and menu, is what must stay in reach.
int moveInto(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

WindowPlacement fitOnScreen(const WindowPlacement &wanted, const QMargins &frame,
                            const QRect &available) {
    const QSize inside = wanted.inside.boundedTo(available.size().shrunkBy(frame));
    const QSize outside = inside.grownBy(frame);
    return {{moveInto(wanted.place.x(), outside.width(), available.x(), available.width()),
             moveInto(wanted.place.y(), outside.height(), available.y(), available.height())},
            inside};
}
