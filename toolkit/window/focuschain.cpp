#include "window/focuschain.h"

#include "controls/control.h"
#include "controls/controlgroup.h"

#include <QWidget>

FocusChain::FocusChain(const QList<QObject *> &stops, QObject *parent)
    : QObject(parent)
    , m_stops(stops) {}

bool FocusChain::isShown(const QObject *node) {
    if (auto *control = qobject_cast<const Control *>(node))
        return control->isVisible() && control->isEnabled();
    if (auto *group = qobject_cast<const ControlGroup *>(node))
        return group->isVisible();
    // A window's menu bar, while it is drawn.
    if (auto *widget = qobject_cast<const QWidget *>(node))
        return widget->isVisible();
    return false;
}

QObject *FocusChain::current() const {
    return isShown(m_current) ? m_current.data() : nullptr;
}

void FocusChain::setCurrent(QObject *node) {
    if (!isShown(node) || node == m_current)
        return;
    m_current = node;
    emit currentChanged(node);
}

void FocusChain::settle(QObject *preferred) {
    if (current())
        return;
    if (isShown(preferred)) {
        setCurrent(preferred);
        return;
    }
    // A menu bar is entered by Tab or Alt alone, as in any program: a command
    // marked as the window shows would seem chosen already.
    for (QObject *stop : std::as_const(m_stops)) {
        if (isShown(stop) && !stop->isWidgetType()) {
            setCurrent(stop);
            return;
        }
    }
}

void FocusChain::step(int by) {
    const qsizetype count = m_stops.size();
    if (count == 0)
        return;
    // From a node that is no stop, Tab starts at the first stop.
    qsizetype at = m_stops.indexOf(m_current.data());
    if (at < 0)
        at = by > 0 ? count - 1 : 0;
    for (qsizetype i = 1; i <= count; ++i) {
        QObject *stop = m_stops[(at + by * i + count * count) % count];
        if (isShown(stop)) {
            setCurrent(stop);
            return;
        }
    }
}
