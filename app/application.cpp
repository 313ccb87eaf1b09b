#include "application.h"

#include <QApplication>

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("ponorika"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ponorika.Ponorika"));
    // Hiding the last visible screen does not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
}
