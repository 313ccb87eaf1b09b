// Renders the desktop edition's screens in the states the web tests bring the
// page to, at the page's size and pixel ratio, and says where the controls the
// tests press stand on the page and what each question's answer is.
// Usage: ponorika-webreference OUTDIR WIDTH HEIGHT DPR SEED QUESTIONS
// QUESTIONS 0 plays the whole game, to its results.

#include "application.h"
#include "controls/commandbutton.h"
#include "controls/image.h"
#include "controls/label.h"
#include "gamescreen.h"
#include "howtoplay.h"
#include "manualticks.h"
#include "pagefit.h"
#include "seededrandom.h"
#include "time/timer.h"
#include "titlescreen.h"
#include "window/scaledview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

struct Page {
    QDir out;
    QJsonObject plan;

    void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void save(QWidget *window, const QString &state) {
        settle();
        window->grab().toImage().save(out.filePath(state + QStringLiteral(".png")));
    }

    static QJsonArray point(QPoint p) { return QJsonArray{p.x(), p.y()}; }

    // Where a control's middle is on the page, which the screen fills.
    static QJsonArray at(const Window &window, const Control *control) {
        const QPoint inView = window.view()->mapFromScene(control->sceneBoundingRect().center());
        return point(window.view()->viewport()->mapTo(&window, inView));
    }
};

void steerTo(const GameControls &c, int answer) {
    if (answer <= 4) {
        for (int i = answer; i <= 4; ++i)
            c.imgup->click();
    } else {
        for (int i = 5; i <= answer; ++i)
            c.imgdown->click();
    }
}

void runOut(Timer *timer) {
    for (int i = 0; i < 10000 && timer->isEnabled(); ++i)
        timer->tick();
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 7) {
        std::fputs("usage: ponorika-webreference OUTDIR WIDTH HEIGHT DPR SEED QUESTIONS\n", stderr);
        return EXIT_FAILURE;
    }
    Page page{QDir(QString::fromLocal8Bit(argv[1])), {}};
    page.out.mkpath(QStringLiteral("."));
    // One screen the page's size in device pixels, with no window frames: a
    // page's screens have none. The page's pixel ratio is the scale factor,
    // which every Qt honours on any platform.
    const double ratio = std::atof(argv[4]);
    const QJsonObject screen{{u"name"_s, u"page"_s},
                             {u"x"_s, 0},
                             {u"y"_s, 0},
                             {u"width"_s, qRound(std::atoi(argv[2]) * ratio)},
                             {u"height"_s, qRound(std::atoi(argv[3]) * ratio)},
                             {u"logicalDpi"_s, 96}};
    qputenv("QT_SCALE_FACTOR", argv[4]);
    const QString config = page.out.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return EXIT_FAILURE;
    file.write(QJsonDocument(QJsonObject{{u"screens"_s, QJsonArray{screen}},
                                         {u"windowFrameMargins"_s, false}})
                   .toJson());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());

    QApplication app(argc, argv);
    setUpApplication();
    PageFit fit;
    app.installEventFilter(&fit);
    ManualTicks ticks;

    TitleScreen title(titleScreenDefinition(), ticks);
    title.show();
    page.save(&title, QStringLiteral("title"));
    QJsonObject menu;
    for (QAction *action : title.menuBar()->actions()) {
        const QRect where = title.menuBar()->actionGeometry(action);
        menu.insert(action->objectName(),
                    Page::point(title.menuBar()->mapTo(&title, where.center())));
    }
    page.plan.insert(QStringLiteral("menu"), menu);
    title.hide();

    HowToPlayScreen howToPlay(howToPlayDefinition(), ticks);
    howToPlay.show();
    page.save(&howToPlay, QStringLiteral("howtoplay"));
    page.plan.insert(QStringLiteral("Label5"), Page::at(howToPlay, howToPlay.controls().Label5));
    howToPlay.hide();

    SeededRandom random(std::strtoull(argv[5], nullptr, 10));
    GameScreen game(random, ticks);
    Window &window = game;
    const GameControls &c = game.controls();
    window.show();
    page.save(&window, QStringLiteral("ready"));
    for (const auto &[name, control] :
         {std::pair<const char *, const Control *>{"cmdstart", c.cmdstart},
          {"imgup", c.imgup},
          {"imgdown", c.imgdown},
          {"lblowari", c.lblowari}})
        page.plan.insert(QLatin1String(name), Page::at(window, control));

    QJsonArray answers;
    const int questions = std::atoi(argv[6]);
    for (int question = 1;
         game.state() == GameScreen::State::Ready && (questions == 0 || question <= questions);
         ++question) {
        c.cmdstart->click();
        const int answer = game.record().kotae;
        answers.append(answer);
        steerTo(c, answer);
        runOut(c.Timer1);
        runOut(c.Timer2);
        page.save(&window, QStringLiteral("answered-%1").arg(question));
    }
    page.plan.insert(QStringLiteral("answers"), answers);

    QFile plan(page.out.filePath(QStringLiteral("plan.json")));
    if (!plan.open(QIODevice::WriteOnly))
        return EXIT_FAILURE;
    plan.write(QJsonDocument(page.plan).toJson());
    return EXIT_SUCCESS;
}
