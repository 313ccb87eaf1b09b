// The floor the Windows edition's start-up is measured against: the smallest
// Qt program that shows one 788 x 474 label of Japanese text (the game
// screen's size), cross-built and started the same way.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // The face the game brings, brought the same way.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/face.ttf"));
    QLabel label(QStringLiteral("わりざんの れんしゅう"));
    label.setWindowTitle(QStringLiteral("minimal"));
    label.setFont(QFont(QStringLiteral("Ponorika Gothic"), 24));
    label.resize(788, 474);
    label.show();
    return QApplication::exec();
}
