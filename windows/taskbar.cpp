#include "window/taskbar.h"

namespace taskbar {

// Windows shows a tool window without activating it, so keys would not reach
// it until clicked, and leaves it out of Alt+Tab: a program's only window
// could then not be found again once covered. Every screen is a window there.
Qt::WindowType offTaskbarKind() {
    return Qt::Window;
}

} // namespace taskbar
