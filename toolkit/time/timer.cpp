/*
 * Passes enabling and disabling on to the tick source, which calls tick back, and tick raises the
 * signal. The source is held by reference, so it must outlive the timer.
 */
#include "time/timer.h"

#include "time/ticksource.h"

Timer::Timer(const QString &name, int interval, TickSource &ticks, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_interval(interval)
    , m_ticks(ticks) {}

Timer::~Timer() {
    // The source may still hold this timer's address and would tick a destroyed object.
    m_ticks.stop(*this);
}

void Timer::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (enabled)
        m_ticks.start(*this);
    else
        m_ticks.stop(*this);
}

void Timer::tick() {
    if (m_enabled)
        emit ticked();
}
