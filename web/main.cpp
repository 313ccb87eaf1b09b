// The web edition's start: the game in a page. A page has no command line and
// no display to look for; it brings its own Japanese face, shows each screen
// filling the browser window, takes the desktop's keys as the browser tells
// them, and tells the page when "おわる" ends the game.

#include "application.h"
#include "navigator.h"
#include "pagefit.h"
#include "pagekeys.h"
#include "pagereader.h"
#include "random/randomsource.h"
#include "speech.h"
#include "time/systemticks.h"

#include <QApplication>
#include <QFontDatabase>
#include <emscripten/val.h>
#include <memory>

#ifdef PONORIKA_WEB_TESTING
#include "pagequery.h"
#endif

int main(int argc, char *argv[]) {
    // Alive after main returns: the browser keeps running the event loop.
    static QApplication app(argc, argv);
    setUpApplication();
    // A browser offers the page no fonts of its own.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/face.ttf"));
    static PageFit fit;
    app.installEventFilter(&fit);
    static PageKeys keys;
    app.installEventFilter(&keys);
    static PageReader reader(QString::fromUtf16(speech::phrase(speech::Phrase::Page)),
                             QString::fromUtf16(speech::phrase(speech::Phrase::PageRole)));
    app.installEventFilter(&reader);

#ifdef PONORIKA_WEB_TESTING
    static const std::unique_ptr<RandomSource> random = pageRandom();
    static SystemTicks ticks(pageSpeedUp());
#else
    static const std::unique_ptr<RandomSource> random = std::make_unique<ClockRandom>();
    static SystemTicks ticks;
#endif
    static Navigator navigator(*random, ticks);
    // The page, not the program, ends: it says so and offers to start again.
    QObject::connect(&navigator, &Navigator::ended,
                     [] { emscripten::val::global("window").call<void>("ponorikaEnded"); });
    navigator.start();
    return QApplication::exec();
}
