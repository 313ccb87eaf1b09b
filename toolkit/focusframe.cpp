#include "focusframe.h"

#include "control.h"
#include "controlgroup.h"
#include "focuschain.h"
#include "twips.h"

#include <QGraphicsScene>
#include <QPainter>

namespace {

// The ring lies outside what it frames, two pixels wide, a pixel apart.
constexpr qreal gap = twips::perPixel;
constexpr qreal width = 2 * twips::perPixel;

// Above every control and every group.
constexpr qreal topLayer = 1e9;

} // namespace

FocusFrame::FocusFrame(const FocusChain &focus, QGraphicsScene *scene)
    : m_focus(focus) {
    scene->addItem(this);
    setZValue(topLayer);
    setVisible(false);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(&focus, &FocusChain::currentChanged, this, &FocusFrame::follow);
}

QRectF FocusFrame::boundingRect() const {
    return m_ring.adjusted(-gap - width, -gap - width, gap + width, gap + width);
}

void FocusFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const QRectF inner = m_ring.adjusted(-gap, -gap, gap, gap);
    const QRectF outer = inner.adjusted(-width, -width, width, width);
    QPainterPath ring;
    ring.addRect(outer);
    ring.addRect(inner);
    painter->fillPath(ring, Qt::black);
    QPainterPath edge;
    edge.addRect(inner);
    edge.addRect(
        inner.adjusted(twips::perPixel, twips::perPixel, -twips::perPixel, -twips::perPixel));
    painter->fillPath(edge, Qt::white);
}

void FocusFrame::follow() {
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &FocusFrame::place, Qt::QueuedConnection);
}

void FocusFrame::place() {
    m_pending = false;
    QObject *node = m_focus.current();
    if (m_followed != node) {
        if (m_followed)
            disconnect(m_followed, nullptr, this, nullptr);
        m_followed = qobject_cast<Control *>(node);
        // The ring moves in the same change of the scene as the control it
        // rides on: placed later, a screen that draws each change as it comes,
        // as a browser's does, would draw every step twice, the control
        // first and its ring after.
        if (m_followed) {
            connect(m_followed, &QGraphicsObject::xChanged, this, &FocusFrame::place);
            connect(m_followed, &QGraphicsObject::yChanged, this, &FocusFrame::place);
        }
    }
    prepareGeometryChange();
    if (auto *control = qobject_cast<Control *>(node))
        m_ring = control->sceneBoundingRect();
    else if (auto *group = qobject_cast<ControlGroup *>(node))
        m_ring = group->sceneRect();
    setVisible(node != nullptr);
}
