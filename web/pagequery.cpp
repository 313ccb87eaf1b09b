/*
 * Takes the random seed and the clock's speed from the page's query string, each with its own
 * fallback where no valid number is given.
 */
#include "pagequery.h"

#include "seededrandom.h"

#include <QString>
#include <QUrlQuery>
#include <emscripten/val.h>

namespace {

// The value the address gives `name` as a number; false where it gives none.
bool queryNumber(const char *name, qulonglong &number) {
    const std::string search = emscripten::val::global("location")["search"].as<std::string>();
    // The search string starts with "?", which would otherwise become part of the first key.
    const QUrlQuery query(QString::fromStdString(search).mid(1));
    bool isNumber = false;
    number = query.queryItemValue(QString::fromLatin1(name)).toULongLong(&isNumber);
    return isNumber;
}

} // namespace

std::unique_ptr<RandomSource> pageRandom() {
    qulonglong seed = 0;
    if (queryNumber("seed", seed))
        return std::make_unique<SeededRandom>(seed);
    return std::make_unique<ClockRandom>();
}

int pageSpeedUp() {
    qulonglong speed = 0;
    // Out of range is ignored, not clamped: 5000 gives 1, not 1000.
    if (queryNumber("speed", speed) && speed >= 1 && speed <= 1000)
        return static_cast<int>(speed);
    return 1;
}
