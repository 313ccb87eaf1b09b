/*
 * Keeps a whole scene visible by recomputing one uniform scale from the viewport's size at
 * construction and on each resize.
 */
#include "window/scaledview.h"

#include "controls/twips.h"

#include <algorithm>

ScaledView::ScaledView(QGraphicsScene *scene, const QColor &background, QWidget *parent)
    : QGraphicsView(scene, parent) {
    setFrameShape(QFrame::NoFrame);
    // A scroll bar would take room from the viewport that fit() measures.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(background);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(64, 64);
    fit();
}

QSize ScaledView::sizeHint() const {
    const QRectF rect = sceneRect();
    return QSize(int(rect.width()) / twips::perPixel, int(rect.height()) / twips::perPixel);
}

void ScaledView::resizeEvent(QResizeEvent *event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void ScaledView::fit() {
    const QRectF rect = sceneRect();
    const QSize area = viewport()->size();
    // The smaller ratio wins: 4800 by 3600 twips in 320 by 300 pixels gives 1/15, not 1/12,
    // leaving 30 pixels above and below.
    const qreal s = std::min(area.width() / rect.width(), area.height() / rect.height());
    // Replaces the old transform, so repeated resizes do not compound.
    setTransform(QTransform::fromScale(s, s));
    centerOn(rect.center());
}
