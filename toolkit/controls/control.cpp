#include "controls/control.h"

#include "controls/twips.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

Control::Control(const ControlDef &def, int index, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_name(QString::fromLatin1(def.name))
    , m_index(index)
    , m_left(def.at.left)
    , m_top(def.at.top)
    , m_width(def.at.width)
    , m_height(def.at.height)
    , m_speech(def.speech) {
    if (def.placeAt) {
        const Place place = def.placeAt(index);
        m_left = place.left;
        m_top = place.top;
    }
    setVisible(def.visible);
    move(m_left, m_top);
}

void Control::move(int left, int top) {
    // A spin box says its row, which only a move up or down changes: a balloon
    // in flight moves twenty times a second and is told of only as it is
    // steered.
    const bool rowChanged = top != m_top;
    m_left = left;
    m_top = top;
    setPos(left, top);
    if (rowChanged && m_speech.as == Spoken::SpinBox)
        announce(accessibility::Change::Row);
}

bool Control::isPressable() const {
    return m_speech.as == Spoken::Button || type() == UserType + int(ControlKind::Button);
}

void Control::press() {
    if (isVisible() && isEnabled())
        click();
}

QRectF Control::boundingRect() const {
    return frame();
}

QVariant Control::itemChange(GraphicsItemChange change, const QVariant &value) {
    if (change == ItemVisibleHasChanged)
        announce(accessibility::Change::Shown);
    else if (change == ItemEnabledHasChanged)
        announce(accessibility::Change::Enabled);
    return QGraphicsObject::itemChange(change, value);
}

void Control::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void Control::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
    if (event->button() == Qt::LeftButton && frame().contains(event->pos()))
        click();
}

void drawSingleBorder(QPainter *painter, const QRectF &frame, const QColor &colour) {
    // The band a one-pixel mitred pen would stroke inside the frame, filled
    // as one path: stroking it costs several times as much at each repaint.
    const qreal p = twips::perPixel;
    QPainterPath band;
    band.addRect(frame);
    band.addRect(frame.adjusted(p, p, -p, -p));
    painter->fillPath(band, colour);
}

void drawBevel(QPainter *painter, const QRectF &rect, const QColor &topLeft,
               const QColor &bottomRight) {
    const qreal p = twips::perPixel;
    painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(), p), topLeft);
    painter->fillRect(QRectF(rect.left(), rect.top(), p, rect.height()), topLeft);
    painter->fillRect(QRectF(rect.left(), rect.bottom() - p, rect.width(), p), bottomRight);
    painter->fillRect(QRectF(rect.right() - p, rect.top(), p, rect.height()), bottomRight);
}
