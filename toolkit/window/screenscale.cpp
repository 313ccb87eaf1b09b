#include "window/screenscale.h"

#include <QString>
#include <QtGlobal>
#include <cmath>

namespace screenscale {

namespace {

double taken = 1.0;

} // namespace

void takeFromEnvironment() {
    // Read as Qt reads the variable, whatever the C library's locale.
    bool ok = false;
    const double value = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0 || value >= 1)
        return;
    taken = value;
    qunsetenv("QT_SCALE_FACTOR");
}

double factor() {
    return taken;
}

int scaled(int pixels) {
    return taken == 1.0 ? pixels : qMax(1, qRound(pixels * taken));
}

} // namespace screenscale
