#include "application.h"

#include "window/applicationstyle.h"

#include <QApplication>

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("ponorika"));
    // Set before the first widget, which would make the platform's own.
    QApplication::setStyle(new ApplicationStyle);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ponorika.Ponorika"));
    // The title's menu bar stays in its window even where a panel offers a
    // global menu; asked for none, Qt does not ask the session bus for one
    // before the title first shows.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Hiding the last visible screen does not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The game reads left to right whatever the command line ("-reverse")
    // or the language asks: mirrored, "-1" would read "1-".
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
