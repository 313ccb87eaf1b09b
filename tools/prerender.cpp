// Draws a picture the way the game draws it, at a whole multiple of its
// natural size, and writes it for a build to compile in: as raw pixels (the
// desktop's first frame), or as a PNG (the editions Qt Svg is not built for,
// and the programs' icons). Run on the building machine.
#include "pictures/artwork.h"
#include "pictures/rendering.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

enum Status { Written = 0, Failed = 1, Misused = 2 };

Status write(const QString &name, int scale, const QString &path, QTextStream &err) {
    const Artwork artwork(name);
    if (!artwork.isValid()) {
        err << "prerender: no picture " << name << '\n';
        return Failed;
    }
    const QImage image = Rendering::draw(artwork, artwork.size() * scale);
    bool written = false;
    if (path.endsWith(QStringLiteral(".png"))) {
        written = image.save(path, "PNG");
    } else {
        QFile file(path);
        written = file.open(QIODevice::WriteOnly) && file.write(Rendering::toRaw(image)) >= 0 &&
                  file.flush();
    }
    if (!written) {
        err << "prerender: cannot write " << path << '\n';
        return Failed;
    }
    return Written;
}

} // namespace

int main(int argc, char *argv[]) {
    // Builds run where there may be no display at all.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    bool isNumber = false;
    const int scale = arguments.size() == 4 ? arguments.at(2).toInt(&isNumber) : 0;
    const QString path = arguments.value(3);
    if (!isNumber || scale < 1 ||
        !(path.endsWith(QStringLiteral(".png")) || path.endsWith(QStringLiteral(".raw")))) {
        err << "usage: prerender NAME SCALE OUT.png|OUT.raw\n";
        return Misused;
    }
    return write(arguments.at(1), scale, path, err);
}
