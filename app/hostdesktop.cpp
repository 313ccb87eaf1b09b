#include "hostdesktop.h"

// A Linux desktop starts programs with the terminal's output, if any, and
// lends them its own Japanese faces.
namespace hostdesktop {

std::string_view defaultPlatforms() {
    return "xcb;wayland";
}

void useStartersConsole() {}

void prepareQt() {}

void adapt(QApplication &) {}

} // namespace hostdesktop
