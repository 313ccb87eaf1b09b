#include "window/fingerpresses.h"

#include "controls/commandbutton.h"
#include "controls/control.h"

#include <QGraphicsView>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

qreal distance(const QRectF &rect, QPointF point) {
    const qreal dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const qreal dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

// A button sinks under a finger as under a held mouse button.
void sink(Control *control, bool down) {
    if (auto *button = qgraphicsitem_cast<CommandButton *>(control))
        button->setDown(down);
}

} // namespace

FingerPresses::FingerPresses(QGraphicsView *view)
    : QObject(view)
    , m_view(view) {
    view->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    view->viewport()->installEventFilter(this);
}

Control *FingerPresses::controlAt(QPointF point) const {
    Control *nearest = nullptr;
    qreal nearestDistance = std::numeric_limits<qreal>::infinity();
    const QTransform toViewport = m_view->viewportTransform();
    // Topmost first, so that of two controls drawn under the finger the one
    // in front takes it.
    for (QGraphicsItem *item : m_view->scene()->items()) {
        auto *control = qobject_cast<Control *>(item->toGraphicsObject());
        if (!control || !control->isPressable() || !control->isVisible() || !control->isEnabled())
            continue;
        const QRectF drawn = toViewport.mapRect(control->sceneBoundingRect());
        const qreal dx = std::max(0.0, (fingertip - drawn.width()) / 2);
        const qreal dy = std::max(0.0, (fingertip - drawn.height()) / 2);
        if (!drawn.adjusted(-dx, -dy, dx, dy).contains(point))
            continue;
        const qreal d = distance(drawn, point);
        if (d < nearestDistance) {
            nearest = control;
            nearestDistance = d;
        }
    }
    return nearest;
}

bool FingerPresses::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        for (const QEventPoint &finger : static_cast<QTouchEvent *>(event)->points()) {
            const QPointF at = m_view->viewport()->mapFromGlobal(finger.globalPosition());
            if (finger.state() == QEventPoint::State::Pressed) {
                if (Control *control = controlAt(at)) {
                    m_landedOn.insert(finger.id(), control);
                    sink(control, true);
                }
            } else if (finger.state() == QEventPoint::State::Released) {
                // A finger slid off its control before it was lifted presses
                // nothing, as a mouse button let go elsewhere does not.
                const QPointer<Control> control = m_landedOn.take(finger.id());
                sink(control, false);
                if (control && controlAt(at) == control)
                    control->press();
            }
        }
        // Taken here, a touch is never made into the one mouse press Qt makes
        // of the first finger of several.
        event->accept();
        return true;
    case QEvent::TouchCancel:
        for (const QPointer<Control> &control : std::as_const(m_landedOn))
            sink(control, false);
        m_landedOn.clear();
        event->accept();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
