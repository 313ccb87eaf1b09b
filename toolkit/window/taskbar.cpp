#include "window/taskbar.h"

namespace taskbar {

// On the desktops of X11 and Wayland a tool window has no task-bar entry.
Qt::WindowType offTaskbarKind() {
    return Qt::Tool;
}

} // namespace taskbar
