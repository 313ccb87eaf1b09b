/*
 * Holds the whole run in one call: the platform watch spans the construction of the application
 * object, and the ticks are declared before the navigator that refers to them, so they outlive it.
 */
#include "gamesession.h"

#include "application.h"
#include "hostdesktop.h"
#include "navigator.h"
#include "platformstart.h"
#include "time/systemticks.h"

#include <QApplication>
#include <memory>

int playGame(int &argc, char **argv, RandomSource &random) {
    hostdesktop::prepareQt();
    auto platform = std::make_unique<PlatformStart>();
    QApplication app(argc, argv);
    platform->requireScreen();
    platform.reset();
    setUpApplication();
    hostdesktop::adapt(app);

    SystemTicks ticks;
    Navigator navigator(random, ticks);
    QObject::connect(&navigator, &Navigator::ended, &app, [] { QCoreApplication::exit(0); });
    navigator.start();
    return QApplication::exec();
}
