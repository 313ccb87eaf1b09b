#pragma once

#include "ticksource.h"

#include <QHash>
#include <QObject>

// Ticks from the event loop's clock, each timer at its own interval.
class SystemTicks : public QObject, public TickSource {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SystemTicks() override;

    void start(Timer &timer) override;
    void stop(Timer &timer) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QHash<const Timer *, int> m_ids;
    QHash<int, Timer *> m_timers;
};
