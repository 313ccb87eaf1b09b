#include "application.h"
#include "navigator.h"
#include "random.h"
#include "systemticks.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    setUpApplication();

    ClockRandom random;
    SystemTicks ticks;
    Navigator navigator(random, ticks);
    QObject::connect(&navigator, &Navigator::ended, &app, [] { QCoreApplication::exit(0); });
    navigator.start();
    return QApplication::exec();
}
