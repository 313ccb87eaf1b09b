/*
 * Gives each started Timer a Qt timer of its own. Two hashes mirror each other, Timer to id and id
 * to Timer: stop needs the first to find what to kill, timerEvent the second to find whom to tick.
 */
#include "time/systemticks.h"

#include "time/timer.h"

#include <QTimerEvent>
#include <algorithm>

SystemTicks::SystemTicks(int speedUp, QObject *parent)
    : QObject(parent)
    , m_speedUp(std::max(1, speedUp)) {}

SystemTicks::~SystemTicks() = default;

void SystemTicks::start(Timer &timer) {
    stop(timer);
    // Never below 1 ms: an interval of 50 at a speedUp of 100 divides to 0, which Qt would fire on
    // every pass of the event loop.
    const int id = startTimer(std::max(1, timer.interval() / m_speedUp), Qt::PreciseTimer);
    m_ids.insert(&timer, id);
    m_timers.insert(id, &timer);
}

void SystemTicks::stop(Timer &timer) {
    // take yields 0 for a timer not in the hash; Qt gives no running timer that id.
    const int id = m_ids.take(&timer);
    if (id == 0)
        return;
    killTimer(id);
    m_timers.remove(id);
}

void SystemTicks::timerEvent(QTimerEvent *event) {
    if (Timer *timer = m_timers.value(event->timerId()))
        timer->tick();
}
