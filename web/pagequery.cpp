/*
 * Parses the page's query string and picks the random source by whether its seed converts.
 */
#include "pagequery.h"

#include "seededrandom.h"

#include <QString>
#include <QUrlQuery>
#include <emscripten/val.h>

std::unique_ptr<RandomSource> pageRandom() {
    const std::string search = emscripten::val::global("location")["search"].as<std::string>();
    // Drops the leading "?", which would otherwise become part of the first key.
    const QUrlQuery query(QString::fromStdString(search).mid(1));
    bool isNumber = false;
    const qulonglong seed = query.queryItemValue(QStringLiteral("seed")).toULongLong(&isNumber);
    // The flag decides, so "seed=0" still seeds; missing or malformed falls through.
    if (isNumber)
        return std::make_unique<SeededRandom>(seed);
    return std::make_unique<ClockRandom>();
}
