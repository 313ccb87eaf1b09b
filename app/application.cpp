#include "application.h"

#include <QApplication>

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("ponorika"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ponorika.Ponorika"));
    // Hiding the last visible screen does not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The game reads left to right whatever the command line ("-reverse")
    // or the language asks: mirrored, "-1" would read "1-".
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
