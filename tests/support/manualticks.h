#pragma once

#include "time/ticksource.h"

#include <QSet>

// A tick source that never ticks by itself: the test ticks the timers, and
// can ask which of them would be running.
class ManualTicks : public TickSource {
public:
    void start(Timer &timer) override { m_running.insert(&timer); }
    void stop(Timer &timer) override { m_running.remove(&timer); }

    bool isRunning(const Timer *timer) const { return m_running.contains(timer); }
    qsizetype running() const { return m_running.size(); }

private:
    QSet<const Timer *> m_running;
};
