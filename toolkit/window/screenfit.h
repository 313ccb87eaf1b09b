#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window stands: the top left of its frame, from the screen's top
// left, and the size of its inside.
struct WindowPlacement {
    QPoint place;
    QSize inside;
};

// The placement a window is given on a screen's available area, frame
// included. The one wanted is kept exactly where it fits; otherwise the
// window is moved until it lies wholly inside, and only where that is not
// enough is its inside made smaller, the scene then scaling down with it.
WindowPlacement fitOnScreen(const WindowPlacement &wanted, const QMargins &frame,
                            const QRect &available);
