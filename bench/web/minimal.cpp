// The smallest Qt Widgets page, built as the game's page is: what the web
// benchmark measures the game's page against.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    static QApplication app(argc, argv);
    static QLabel label(QStringLiteral("Qt Widgets"));
    label.setAlignment(Qt::AlignCenter);
    label.showFullScreen();
    return QApplication::exec();
}
