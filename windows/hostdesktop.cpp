#include "hostdesktop.h"

#include "screenwindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <windows.h>

namespace hostdesktop {

std::string_view defaultPlatforms() {
    return "windows";
}

// A program built for the desktop gets no console, and cmd does not wait for
// it: its output goes to the console it was started from, where there is one
// and the output is not already sent elsewhere.
void useStartersConsole() {
    const auto unset = [](DWORD stream) {
        const HANDLE handle = GetStdHandle(stream);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
               GetFileType(handle) == FILE_TYPE_UNKNOWN;
    };
    const bool out = unset(STD_OUTPUT_HANDLE);
    const bool err = unset(STD_ERROR_HANDLE);
    if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (out)
        std::freopen("CONOUT$", "w", stdout);
    if (err)
        std::freopen("CONOUT$", "w", stderr);
}

// The screens were laid out in their face as FreeType draws it; Windows' own
// rasteriser hints it otherwise. Unless a platform is asked for, Qt draws text
// with FreeType here too, so every caption is as wide as it was measured.
void prepareQt() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

// Windows may have no Japanese face at all (an English or a bare system), and
// its own look different from the one the screens were laid out in: the game
// brings that one. UI Automation is told each screen's window by its name.
void adapt(QApplication &) {
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/face.ttf"));
    ScreenWindow::install();
}

} // namespace hostdesktop
