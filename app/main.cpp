#include "navigator.h"
#include "random.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ponorika"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ponorika.Ponorika"));
    // Only "おわる" ends the program; hiding the last visible screen does not.
    QApplication::setQuitOnLastWindowClosed(false);

    ClockRandom random;
    Navigator navigator(random);
    QObject::connect(&navigator, &Navigator::ended, &app, [] { QCoreApplication::exit(0); });
    navigator.start();
    return QApplication::exec();
}
