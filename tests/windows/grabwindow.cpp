// Saves an X window's pixels as the X server shows them, once they have held
// still for a second and a half, so that an animation is seen at its end; and
// compares two folders of such grabs as the web edition's tests compare
// theirs: a pixel differs where a channel differs by more than a quarter, and
// at most 0.2 % of a grab's pixels may, as two builds rasterise fonts and
// pictures a little differently.
// Usage: grabwindow WINDOW_ID OUT.png
//        grabwindow --compare DIR_A DIR_B     exits 1 where any grab differs
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

int grab(const char *id, const char *out) {
    const WId window = QByteArray(id).toULongLong(nullptr, 0);
    QImage last;
    int still = 0;
    for (int i = 0; i < 200 && still < 5; ++i) {
        QThread::msleep(300);
        const QImage now = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
        still = !now.isNull() && now == last ? still + 1 : 0;
        last = now;
    }
    if (still < 5 || !last.save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "grabwindow: window %s never held still, or %s cannot be written\n",
                     id, out);
        return 1;
    }
    return 0;
}

int compare(const QDir &a, const QDir &b) {
    constexpr int channelTolerance = 64;
    constexpr double differingAllowed = 0.002;
    bool same = true;
    for (const QString &name : a.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QImage x = QImage(a.filePath(name)).convertToFormat(QImage::Format_RGB32);
        const QImage y = QImage(b.filePath(name)).convertToFormat(QImage::Format_RGB32);
        if (x.isNull() || x.size() != y.size()) {
            std::printf("%s: only in one, or of another size\n", qPrintable(name));
            same = false;
            continue;
        }
        long differing = 0;
        for (int row = 0; row < x.height(); ++row) {
            const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
            const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
            for (int column = 0; column < x.width(); ++column) {
                differing += std::abs(qRed(p[column]) - qRed(q[column])) > channelTolerance ||
                             std::abs(qGreen(p[column]) - qGreen(q[column])) > channelTolerance ||
                             std::abs(qBlue(p[column]) - qBlue(q[column])) > channelTolerance;
            }
        }
        const double share = double(differing) / (double(x.width()) * x.height());
        std::printf("%s: %.3f %% of pixels differ\n", qPrintable(name), share * 100);
        same = same && share <= differingAllowed;
    }
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--compare") == 0)
        return compare(QDir(QString::fromLocal8Bit(argv[2])),
                       QDir(QString::fromLocal8Bit(argv[3])));
    if (argc == 3)
        return grab(argv[1], argv[2]);
    std::fputs("usage: grabwindow WINDOW_ID OUT.png | grabwindow --compare DIR_A DIR_B\n", stderr);
    return 2;
}
