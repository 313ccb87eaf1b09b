/*
 * Drives tick from a QTimer owned by each timer, unless the shared clockRunning flag is off; then
 * whoever calls tick takes the clock's place.
 */
#include "timer.h"

namespace {
// Read as a timer is enabled, so it has to be set before that.
bool clockRunning = true;
}

Timer::Timer(const QString &name, int interval, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_interval(interval) {
    m_clock.setInterval(interval);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool enabled) {
    m_enabled = enabled;
    // With the clock off m_enabled is still true, so ticks delivered by hand are raised. Enabling
    // again restarts the interval.
    if (enabled && clockRunning)
        m_clock.start();
    else
        m_clock.stop();
}

void Timer::tick() {
    if (m_enabled)
        emit ticked();
}

void Timer::setClockRunning(bool running) {
    clockRunning = running;
}
