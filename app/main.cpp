#include "application.h"
#include "navigator.h"
#include "random.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    setUpApplication();

    ClockRandom random;
    Navigator navigator(random);
    QObject::connect(&navigator, &Navigator::ended, &app, [] { QCoreApplication::exit(0); });
    navigator.start();
    return QApplication::exec();
}
