#include "window/focusframe.h"

#include "controls/control.h"
#include "controls/controlgroup.h"
#include "controls/twips.h"
#include "window/focuschain.h"

#include <QGraphicsScene>
#include <QPainter>

#include <algorithm>

namespace {

// The ring lies outside what it frames, two pixels wide, a pixel apart.
constexpr qreal gap = twips::perPixel;
constexpr qreal width = 2 * twips::perPixel;
constexpr qreal reach = gap + width;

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
    QRectF united;
    for (const Ring &ring : m_rings)
        united |= ring.outside;
    return united;
}

QList<QRectF> FocusFrame::rings() const {
    QList<QRectF> outsides;
    if (isVisible()) {
        for (const Ring &ring : m_rings)
            outsides.append(ring.outside);
    }
    return outsides;
}

void FocusFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    for (const Ring &ring : std::as_const(m_rings)) {
        QPainterPath black;
        black.addRect(ring.outside);
        black.addRect(ring.inside);
        painter->fillPath(black, Qt::black);
        QPainterPath white;
        white.addRect(ring.inside);
        white.addRect(ring.white);
        painter->fillPath(white, Qt::white);
    }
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
    m_rings.clear();
    // A menu bar marks its own command.
    if (node && !node->isWidgetType()) {
        const QList<QRectF> others = othersThan(node);
        for (const QRectF &framed : framedOf(node, others))
            m_rings.append(ringRound(framed, others));
    }
    setVisible(!m_rings.isEmpty());
}

// The controls a ring must leave alone: those shown that are no part of the
// focused node. Panels and backings only colour the screen, and a ring may
// pass over them.
QList<QRectF> FocusFrame::othersThan(const QObject *node) const {
    QList<QRectF> others;
    for (QGraphicsItem *item : scene()->items()) {
        const auto *control = qobject_cast<const Control *>(item->toGraphicsObject());
        if (control && control != node && control->group() != node && control->isVisible() &&
            control->speech().as != Spoken::Decoration)
            others.append(control->sceneBoundingRect());
    }
    return others;
}

namespace {

// Whether a ring whose outside is `ring` leaves every other control alone,
// but for one that lies wholly behind it.
bool isClear(const QRectF &ring, const QList<QRectF> &others) {
    return std::none_of(others.begin(), others.end(), [&ring](const QRectF &other) {
        return other.intersects(ring) && !other.contains(ring);
    });
}

} // namespace

// A control is framed whole. A group's shown members start apart, and two
// clusters become one while a ring round both would leave every other
// control, and the rings of the group's other clusters, alone.
QList<QRectF> FocusFrame::framedOf(const QObject *node, const QList<QRectF> &others) const {
    if (auto *control = qobject_cast<const Control *>(node))
        return {control->sceneBoundingRect()};
    QList<QRectF> found;
    for (const Control *member : static_cast<const ControlGroup *>(node)->members())
        if (member->isVisible())
            found.append(member->sceneBoundingRect());
    for (bool merged = true; merged;) {
        merged = false;
        for (qsizetype i = 0; i < found.size() && !merged; ++i) {
            for (qsizetype j = i + 1; j < found.size() && !merged; ++j) {
                const QRectF both = found[i] | found[j];
                QList<QRectF> besides = others;
                for (qsizetype k = 0; k < found.size(); ++k)
                    if (k != i && k != j)
                        besides.append(found[k].adjusted(-reach, -reach, reach, reach));
                if (isClear(both.adjusted(-reach, -reach, reach, reach), besides)) {
                    found[i] = both;
                    found.removeAt(j);
                    merged = true;
                }
            }
        }
    }
    return found;
}

// The ring: a pixel and its width outside what it frames, and on a side with
// no room before another control, a black line a pixel wide just inside,
// which leaves what is drawn there, such as a heading's words, to be read.
FocusFrame::Ring FocusFrame::ringRound(const QRectF &framed, const QList<QRectF> &others) {
    constexpr qreal pixel = twips::perPixel;
    const QRectF around = framed.adjusted(-reach, -reach, reach, reach);
    const bool top = isClear(QRectF(around.left(), around.top(), around.width(), reach), others);
    const bool bottom =
        isClear(QRectF(around.left(), framed.bottom(), around.width(), reach), others);
    // The corners go with the top and the bottom.
    const bool left = isClear(QRectF(around.left(), framed.top(), reach, framed.height()), others);
    const bool right =
        isClear(QRectF(framed.right(), framed.top(), reach, framed.height()), others);
    const auto side = [](bool outside, qreal room, qreal within) {
        return outside ? room : within;
    };
    Ring ring;
    ring.outside = framed.adjusted(side(left, -reach, 0), side(top, -reach, 0),
                                   side(right, reach, 0), side(bottom, reach, 0));
    ring.inside = framed.adjusted(side(left, -gap, pixel), side(top, -gap, pixel),
                                  side(right, gap, -pixel), side(bottom, gap, -pixel));
    ring.white = ring.inside.adjusted(side(left, pixel, 0), side(top, pixel, 0),
                                      side(right, -pixel, 0), side(bottom, -pixel, 0));
    return ring;
}
