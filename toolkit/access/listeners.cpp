/*
 * Passes the question and the event straight on to Qt's QAccessible.
 */
#include "access/listeners.h"

namespace listeners {

bool active() {
    return QAccessible::isActive();
}

void hear(QAccessibleEvent &event) {
    QAccessible::updateAccessibility(&event);
}

} // namespace listeners
