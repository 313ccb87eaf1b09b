#pragma once

#include <QObject>
#include <QTimer>

// A timer of a screen: it ticks at its interval while enabled, also while its
// window is hidden. Tests switch the clock off and deliver the ticks
// themselves, so a whole game runs in milliseconds.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(const QString &name, int interval, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    int interval() const { return m_interval; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // One tick; an enabled timer raises it, a disabled one stays silent.
    void tick();

    // While off, no timer runs a clock of its own.
    static void setClockRunning(bool running);

signals:
    void ticked();

private:
    QString m_name;
    int m_interval;
    bool m_enabled = false;
    QTimer m_clock;
};
