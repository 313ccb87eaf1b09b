#include "application.h"
#include "navigator.h"
#include "random.h"
#include "startoptions.h"
#include "systemticks.h"

#include <QApplication>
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

} // namespace

int main(int argc, char *argv[]) {
    // Answered before QApplication exists, so they work on a terminal with no
    // display and never open a window.
    const StartOptions options({argv, static_cast<std::size_t>(argc)});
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
    // Qt would print several lines and abort with a core dump.
    if (!options.displayAvailable(environmentValue)) {
        std::fputs("ponorika: no display to open the game on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set)\n",
                   stderr);
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
    setUpApplication();

    ClockRandom random;
    SystemTicks ticks;
    Navigator navigator(random, ticks);
    QObject::connect(&navigator, &Navigator::ended, &app, [] { QCoreApplication::exit(0); });
    navigator.start();
    return QApplication::exec();
}
