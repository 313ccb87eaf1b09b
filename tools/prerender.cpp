// Draws pictures at their natural size the way the game draws them and writes
// each as raw pixels, for the game to compile in.
#include "pictures/artwork.h"
#include "pictures/rendering.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() < 3) {
        err << "usage: prerender OUTDIR NAME...\n";
        return 2;
    }
    arguments.removeFirst();
    const QDir out(arguments.takeFirst());
    for (const QString &name : std::as_const(arguments)) {
        const Artwork artwork(name);
        if (!artwork.isValid()) {
            err << "prerender: no picture " << name << '\n';
            return 1;
        }
        QFile file(out.filePath(name + QStringLiteral(".raw")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(Rendering::toRaw(Rendering::draw(artwork, artwork.size()))) < 0 ||
            !file.flush()) {
            err << "prerender: cannot write " << file.fileName() << '\n';
            return 1;
        }
    }
    return 0;
}
