/*
 * Draws a rectangle or circle whose fill colour and style can change after construction, while
 * kind and outline stay as the layout set them. Each real change of fill schedules a repaint and
 * announces it; paint then derives the geometry from the frame again.
 */
#include "controls/shape.h"

#include "controls/twips.h"

#include <QPainter>
#include <algorithm>

Shape::Shape(const ControlDef &def, int index, QGraphicsItem *parent)
    : Control(def, index, parent)
    , m_kind(def.shape)
    , m_fill(def.fill.orElse(Qt::black))
    , m_fillStyle(def.fillStyle)
    , m_line(def.line.orElse(Qt::black))
    , m_lineWidth(def.lineWidth) {
    // With no accepted buttons, the scene offers a mouse press to the items behind.
    setAcceptedMouseButtons(Qt::NoButton);
}

void Shape::setFillColor(const QColor &colour) {
    if (colour == m_fill)
        return;
    m_fill = colour;
    update();
    announce(accessibility::Change::Fill);
}

void Shape::setFillStyle(FillStyle style) {
    if (style == m_fillStyle)
        return;
    m_fillStyle = style;
    update();
    announce(accessibility::Change::Fill);
}

void Shape::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    // The outline lies inside the frame, as wide as asked, in whole pixels.
    const qreal pen = m_lineWidth * twips::perPixel;
    QRectF rect = frame();
    if (m_kind == ShapeKind::Circle) {
        // The circle takes the shorter side and is centred: a frame of 600 by 300 gives a 300
        // square, 150 in from the left.
        const qreal side = std::min(rect.width(), rect.height());
        rect = QRectF(rect.center() - QPointF(side, side) / 2, QSizeF(side, side));
    }
    // A pen straddles its path, so the path moves in by half the width: a line width of 2 is 30
    // twips, and each edge moves in 15.
    rect.adjust(pen / 2, pen / 2, -pen / 2, -pen / 2);

    switch (m_fillStyle) {
    case FillStyle::Solid:
        painter->setBrush(m_fill);
        break;
    case FillStyle::Transparent:
        painter->setBrush(Qt::NoBrush);
        break;
    case FillStyle::DiagonalCross: {
        // A hatch in scene units, so it keeps its look at every scale.
        QBrush hatch(m_fill, Qt::DiagCrossPattern);
        // Without this, one pattern pixel would span one twip instead of 15.
        hatch.setTransform(QTransform::fromScale(twips::perPixel, twips::perPixel));
        painter->setBrush(hatch);
        break;
    }
    }
    painter->setPen(QPen(m_line, pen));
    if (m_kind == ShapeKind::Circle)
        painter->drawEllipse(rect);
    else
        painter->drawRect(rect);
}
