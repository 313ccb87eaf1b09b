// The program as it starts, up to the first painted frame of the title
// screen's scene, and then quits. The same library and start-up steps as the
// game's own main(); only the quit is added, from outside the product.
#include "application.h"
#include "firstframe.h"
#include "navigator.h"
#include "random/randomsource.h"
#include "time/systemticks.h"
#include "window/scaledview.h"
#include "window/window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    setUpApplication();

    ClockRandom random;
    SystemTicks ticks;
    Navigator navigator(random, ticks);
    QObject::connect(&navigator, &Navigator::ended, &app, [] { QCoreApplication::exit(0); });
    // The title screen's frame is ready when its scene has been drawn, which
    // the view's viewport does last.
    QuitAfterFirstPaint quit([&](QObject *object) {
        const Window *title = navigator.titleScreen();
        return title && object == title->view()->viewport();
    });
    app.installEventFilter(&quit);
    navigator.start();
    return QApplication::exec();
}
