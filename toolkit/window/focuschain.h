#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

// Where the keyboard focus is on a screen: one of its controls or groups, or
// its menu bar, and the stops Tab visits, in order. Only what is shown holds
// the focus.
class FocusChain : public QObject {
    Q_OBJECT
public:
    FocusChain(const QList<QObject *> &stops, QObject *parent = nullptr);

    // The node with the focus, or null when none of the screen has it.
    QObject *current() const;
    bool isStop(const QObject *node) const { return m_stops.contains(node); }
    bool isEmpty() const { return m_stops.isEmpty(); }

    // Gives the focus to a shown node, a stop or not, as the screen moves the
    // player's attention to what just changed.
    void setCurrent(QObject *node);
    // Tab and Shift+Tab: the next shown stop after the focus, or before it.
    void next() { step(1); }
    void previous() { step(-1); }
    // The focus goes to `preferred` when shown, else to the first shown
    // control or group that is a stop, unless a shown node has it.
    void settle(QObject *preferred);

    static bool isShown(const QObject *node);

signals:
    void currentChanged(QObject *node);

private:
    void step(int by);

    QList<QObject *> m_stops;
    QPointer<QObject> m_current;
};
