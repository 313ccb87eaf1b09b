/*
 * Parses an SVG resource once, at construction, then answers size queries and draws from it.
 */
#include "pictures/artwork.h"

#include <QPainter>
#include <QSvgRenderer>

struct Artwork::Source {
    QSvgRenderer renderer;
};

Artwork::Artwork(const QString &name)
    : m_source(std::make_unique<Source>()) {
    m_source->renderer.load(QStringLiteral(":/pictures/%1.svg").arg(name));
}

// Must stand where Source is complete, or unique_ptr cannot delete it.
Artwork::~Artwork() = default;

bool Artwork::isValid() const {
    return m_source->renderer.isValid();
}

QSize Artwork::size() const {
    return m_source->renderer.defaultSize();
}

void Artwork::render(QPainter *painter, QSize devicePixels) const {
    // Stretches to fill the size; proportions are not kept.
    m_source->renderer.render(painter, QRectF(QPointF(), QSizeF(devicePixels)));
}
