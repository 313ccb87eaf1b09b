#pragma once

#include <QObject>

#include <functional>
#include <optional>

// The key last pressed, while it is down, whichever window of the program
// took it: a key pressed on one screen may be let go on the next.
class HeldKeys : public QObject {
    Q_OBJECT

public:
    static HeldKeys &instance();

    bool any() const { return m_down.has_value(); }
    // Runs STEP now if no key is down, or else once it is let go, unless
    // CONTEXT is gone by then.
    static void whenReleased(QObject *context, std::function<void()> step);

signals:
    // The key is let go, or is no longer followed: the program lost the
    // keyboard, or a click came before its release.
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HeldKeys();
    void forget();

    std::optional<quint32> m_down;
};
