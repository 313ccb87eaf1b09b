/*
 * Runs one event-loop timer for each started Timer, with two maps kept in step: one finds the id
 * to stop, the other the Timer to tick.
 */
#include "systemticks.h"

#include "timer.h"

#include <QTimerEvent>

SystemTicks::~SystemTicks() = default;

void SystemTicks::start(Timer &timer) {
    // Starting a running timer restarts it, so no second id is left ticking.
    stop(timer);
    const int id = startTimer(timer.interval(), Qt::PreciseTimer);
    m_ids.insert(&timer, id);
    m_timers.insert(id, &timer);
}

void SystemTicks::stop(Timer &timer) {
    const int id = m_ids.take(&timer);
    // Qt's timer ids are never 0, so this timer was not running.
    if (id == 0)
        return;
    killTimer(id);
    m_timers.remove(id);
}

void SystemTicks::timerEvent(QTimerEvent *event) {
    if (Timer *timer = m_timers.value(event->timerId()))
        timer->tick();
}
