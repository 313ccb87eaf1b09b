// Brings every screen to the states a child sees and saves each as the window
// draws it, so that a change meant to keep the pixels can be checked to:
//   grabscreens DIR           one PNG a state into DIR, at the scale and in the
//                             locale it is started with
//   grabscreens --compare A B the pixels that differ between the PNGs of two
//                             such folders (and their subfolders), file by file;
//                             exits 1 when any differ or either lacks a file
// grabscreens.sh runs the first at both scales in both locales.
#include "gamedriver.h"
#include "howtoplay.h"
#include "titlescreen.h"
#include "window/screenscale.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QTextStream>
#include <functional>

namespace {

class Grabber {
public:
    explicit Grabber(const QString &folder)
        : m_folder(folder) {}

    void save(const QString &state, QWidget &window) {
        QApplication::processEvents();
        const QString path = m_folder.filePath(state + QStringLiteral(".png"));
        if (!window.grab().toImage().save(path))
            qFatal("cannot write %s", qPrintable(path));
    }

private:
    QDir m_folder;
};

void grabMenuScreens(Grabber &grabber) {
    ManualTicks ticks;
    TitleScreen title(titleScreenDefinition(), ticks);
    title.show();
    grabber.save(QStringLiteral("title"), title);
    HowToPlayScreen howToPlay(howToPlayDefinition(), ticks);
    howToPlay.show();
    grabber.save(QStringLiteral("howtoplay"), howToPlay);
}

// One question from Start to its score, with a grab wherever it is named.
void playOne(GameDriver &d, bool right, int multiplier,
             const std::function<void(const char *)> &grab) {
    d.start(2);
    d.steerTo(right ? d.game.record().kotae : (d.game.record().kotae % 9) + 1);
    d.scriptBonus(GameDriver::movesFor(multiplier));
    for (int i = 0; i < 40; ++i)
        d.c.Timer1->tick();
    grab("flying");
    d.fly();
    grab(right ? "right" : "wrong");
    d.c.Timer2->tick();
    d.c.Timer2->tick();
    grab("bonus");
    d.dropBall();
    grab("scored");
}

void grabGame(Grabber &grabber) {
    {
        GameDriver d;
        d.newGame({{7, 8}, {3, 4}, {9, 6}, {5, 7}, {8, 9}, {6, 5}});
        grabber.save(QStringLiteral("ready"), d.w);
        int question = 0;
        const std::pair<bool, int> turns[] = {{true, 1}, {false, 2}, {true, 3},
                                              {true, 2}, {false, 1}, {true, 1}};
        for (const auto &[right, multiplier] : turns) {
            ++question;
            playOne(d, right, multiplier, [&](const char *state) {
                grabber.save(QStringLiteral("q%1-%2").arg(question).arg(QLatin1String(state)), d.w);
            });
        }
        grabber.save(QStringLiteral("ring"), d.w);
    }
    {
        // The ring filled by five right nines at x3.
        GameDriver d;
        d.newGame({{2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}});
        for (int i = 0; i < 5; ++i)
            d.play(true, 3);
        grabber.save(QStringLiteral("results-ring"), d.w);
    }
    {
        // Twenty questions of the unshuffled deck, every third one wrong.
        GameDriver d;
        d.newGame();
        for (int n = 1; n <= GameRecord::questions; ++n)
            d.play(n % 3 != 0);
        grabber.save(QStringLiteral("results-twenty"), d.w);
    }
}

int grab(const QString &folder) {
    if (!QDir().mkpath(folder))
        qFatal("cannot make %s", qPrintable(folder));
    Grabber grabber(folder);
    grabMenuScreens(grabber);
    grabGame(grabber);
    return 0;
}

int compare(const QString &a, const QString &b) {
    QTextStream out(stdout);
    const QDir first(QDir(a).absolutePath());
    const QDir second(QDir(b).absolutePath());
    QStringList files;
    for (const QDir &dir : {first, second}) {
        QDirIterator it(dir.path(), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(dir.relativeFilePath(it.next()));
    }
    files.sort();
    files.removeDuplicates();
    qint64 differing = 0;
    int unmatched = 0;
    for (const QString &file : std::as_const(files)) {
        const QImage x = QImage(first.filePath(file)).convertToFormat(QImage::Format_ARGB32);
        const QImage y = QImage(second.filePath(file)).convertToFormat(QImage::Format_ARGB32);
        if (x.isNull() || y.isNull() || x.size() != y.size()) {
            out << file << ": only in one, or of another size\n";
            ++unmatched;
            continue;
        }
        qint64 n = 0;
        for (int row = 0; row < x.height(); ++row) {
            const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
            const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
            for (int col = 0; col < x.width(); ++col)
                n += p[col] != q[col];
        }
        out << file << ' ' << x.width() << 'x' << x.height() << ": " << n << " differing\n";
        differing += n;
    }
    out << files.size() << " files, " << unmatched << " unmatched, " << differing
        << " differing pixels\n";
    return differing == 0 && unmatched == 0 && !files.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    // Comparing needs no display.
    if (argc == 4 && qstrcmp(argv[1], "--compare") == 0) {
        QCoreApplication app(argc, argv);
        return compare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    // A scale below 1 is the screens' own, as in the program.
    screenscale::takeFromEnvironment();
    QApplication app(argc, argv);
    if (argc == 2)
        return grab(QString::fromLocal8Bit(argv[1]));
    QTextStream(stderr) << "usage: grabscreens DIR | grabscreens --compare DIR DIR\n";
    return 2;
}
