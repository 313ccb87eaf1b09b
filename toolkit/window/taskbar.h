#pragma once

#include <Qt>

// The kind of top-level window a screen kept off the task bar is. The build
// takes the desktop's own definition: this folder's where a tool window is
// such a screen, windows/taskbar.cpp for Windows.
namespace taskbar {

Qt::WindowType offTaskbarKind();

} // namespace taskbar
