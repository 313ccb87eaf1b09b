#pragma once

#include <QObject>
#include <QSet>

// Which keys of the keyboard are down, whichever window of the program took
// them: a key pressed on one screen may be let go on the next.
class HeldKeys : public QObject {
    Q_OBJECT

public:
    static HeldKeys &instance();

    bool any() const { return !m_down.isEmpty(); }

signals:
    // The last key held has been let go, or the program lost the keyboard
    // with keys still down.
    void allReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HeldKeys();

    QSet<quint32> m_down;
};
