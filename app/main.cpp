#include "gamesession.h"
#include "hostdesktop.h"
#include "random/randomsource.h"
#include "startoptions.h"
#include "window/screenscale.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char *usage = "Usage: ponorika [--help] [--version]\n"
                              "A division drill game for young children, in Japanese.\n"
                              "Started without options it opens its window; it needs a display.\n"
                              "\n"
                              "  --help     show this help and exit\n"
                              "  --version  show the version and exit\n";

std::string environmentValue(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Whether the environment names a display to open the game on. Where it names
// none, Qt would print several lines and abort with a core dump; the player
// is told instead.
bool displayNamed(const StartOptions &options) {
    if (options.displayAvailable(environmentValue))
        return true;
    std::fputs("ponorika: no display to open the game on (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set)\n",
               stderr);
    return false;
}

// A scale factor Qt cannot use would leave the program with no window.
void ignoreUnusableScaleFactor() {
    const std::string scale = environmentValue("QT_SCALE_FACTOR");
    if (scale.empty() || StartOptions::usableScaleFactor(scale))
        return;
    std::fprintf(stderr,
                 "ponorika: QT_SCALE_FACTOR=%s is ignored: a scale factor is a number above 0\n",
                 scale.c_str());
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace

int main(int argc, char *argv[]) {
    hostdesktop::useStartersConsole();
    // Answered before QApplication exists, so they work on a terminal with no
    // display and never open a window.
    const StartOptions options({argv, static_cast<std::size_t>(argc)},
                               hostdesktop::defaultPlatforms());
    switch (options.request()) {
    case StartOptions::Request::Help:
        std::fputs(usage, stdout);
        return EXIT_SUCCESS;
    case StartOptions::Request::Version:
        std::printf("ponorika %s\n", PONORIKA_VERSION);
        return EXIT_SUCCESS;
    case StartOptions::Request::Play:
        break;
    }
    if (!displayNamed(options))
        return EXIT_FAILURE;
    ignoreUnusableScaleFactor();
    screenscale::takeFromEnvironment();

    ClockRandom random;
    return playGame(argc, argv, random);
}
