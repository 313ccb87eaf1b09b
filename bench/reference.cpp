// The floor that Qt itself sets: the smallest program that shows one
// 788 x 474 label of Japanese text (the game screen's size) and quits after
// its first frame; with --stay it stays until it is ended, to be watched
// from outside.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("わりざんの れんしゅう"));
    label.resize(788, 474);
    QuitAfterFirstPaint quit([&](QObject *object) { return object == &label; });
    if (!app.arguments().contains(QStringLiteral("--stay")))
        app.installEventFilter(&quit);
    label.show();
    return QApplication::exec();
}
