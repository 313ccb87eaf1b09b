#pragma once

#include <string_view>

class QApplication;

// What the desktop the game runs on asks of a program beyond what Qt does for
// it. The build takes the desktop's own definitions: this folder's for Linux
// and the other Unix desktops, windows/hostdesktop.cpp for Windows.
namespace hostdesktop {

// The platforms Qt tries when none is chosen, listed as QT_QPA_PLATFORM
// lists them.
std::string_view defaultPlatforms();

// Before anything is printed: where a program has no console of its own, the
// console of whatever started it, so that --help and messages reach it.
void useStartersConsole();

// Just before the application object is built: how Qt is to start.
void prepareQt();

// Once the application object exists, before any screen is built.
void adapt(QApplication &app);

} // namespace hostdesktop
