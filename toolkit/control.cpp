/*
 * Places a control from its layout row, turns a left press and release into a click, and draws
 * borders. The constructor ends in move(), which keeps the stored place and the item's position in
 * step. A press must be accepted for its release to arrive here.
 */
#include "control.h"

#include "picturebox.h"
#include "twips.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

Control::Control(const ControlDef &def, int index, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_name(QString::fromLatin1(def.name))
    , m_index(index)
    , m_left(def.left)
    , m_top(def.top)
    , m_width(def.width)
    , m_height(def.height) {
    if (def.placeAt) {
        const Place place = def.placeAt(index);
        m_left = place.left;
        m_top = place.top;
    }
    setVisible(def.visible);
    move(m_left, m_top);
}

void Control::move(int left, int top) {
    m_left = left;
    m_top = top;
    // Inside a picture box, left and top count from its client origin: with an origin of (30, 30),
    // a control at (100, 50) is set at (130, 80).
    QPointF origin;
    if (auto *box = dynamic_cast<const PictureBox *>(parentItem()))
        origin = box->clientOrigin();
    setPos(origin + QPointF(left, top));
}

QRectF Control::boundingRect() const {
    return frame();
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
    // A pen straddles its path, so the path runs half a pixel inwards to keep the whole stroke
    // within the frame.
    const qreal half = twips::perPixel / 2.0;
    QPen pen(colour, twips::perPixel);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame.adjusted(half, half, -half, -half));
}

void drawBevel(QPainter *painter, const QRectF &rect, const QColor &topLeft,
               const QColor &bottomRight) {
    const qreal p = twips::perPixel;
    painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(), p), topLeft);
    painter->fillRect(QRectF(rect.left(), rect.top(), p, rect.height()), topLeft);
    // Filled last, these edges take the top right and bottom left corners.
    painter->fillRect(QRectF(rect.left(), rect.bottom() - p, rect.width(), p), bottomRight);
    painter->fillRect(QRectF(rect.right() - p, rect.top(), p, rect.height()), bottomRight);
}
