#pragma once

#include <QObject>

class TickSource;

// A timer of a screen: it ticks at its interval while enabled, also while its
// window is hidden. Its ticks come from the tick source it is given.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(const QString &name, int interval, TickSource &ticks, QObject *parent = nullptr);
    ~Timer() override;

    const QString &name() const { return m_name; }
    int interval() const { return m_interval; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // One tick; an enabled timer raises it, a disabled one stays silent.
    void tick();

signals:
    void ticked();

private:
    QString m_name;
    int m_interval;
    TickSource &m_ticks;
    bool m_enabled = false;
};
