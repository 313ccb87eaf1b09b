#pragma once

#include "time/ticksource.h"

#include <QHash>
#include <QObject>

// Ticks from the event loop's clock, each timer at its own interval, or
// `speedUp` times as often, for the web tests, which play whole games.
class SystemTicks : public QObject, public TickSource {
    Q_OBJECT
public:
    explicit SystemTicks(int speedUp = 1, QObject *parent = nullptr);
    ~SystemTicks() override;

    void start(Timer &timer) override;
    void stop(Timer &timer) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QHash<const Timer *, int> m_ids;
    QHash<int, Timer *> m_timers;
    int m_speedUp;
};
