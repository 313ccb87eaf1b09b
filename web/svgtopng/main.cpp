// Renders a vector picture to a PNG at a whole multiple of its natural size,
// for the web edition, which cannot draw vector pictures itself.
// Usage: ponorika-svgtopng SCALE IN.svg OUT.png

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    // Runs at build time, where there may be no display at all.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool isNumber = false;
    const int scale = args.size() == 4 ? args.at(1).toInt(&isNumber) : 0;
    if (!isNumber || scale < 1) {
        std::fputs("usage: ponorika-svgtopng SCALE IN.svg OUT.png\n", stderr);
        return EXIT_FAILURE;
    }
    QSvgRenderer renderer(args.at(2));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "ponorika-svgtopng: cannot read %s\n", qPrintable(args.at(2)));
        return EXIT_FAILURE;
    }
    QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(args.at(3), "PNG")) {
        std::fprintf(stderr, "ponorika-svgtopng: cannot write %s\n", qPrintable(args.at(3)));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
