#include "artwork.h"

#include <QImage>
#include <QPainter>

// Each picture was rendered from its vector original at this many times its
// natural size, enough to stay sharp on the largest screens a page fills.
static_assert(PONORIKA_PICTURE_SCALE >= 1);

struct Artwork::Source {
    QImage image;
};

Artwork::Artwork(const QString &name)
    : m_source(std::make_unique<Source>()) {
    m_source->image.load(QStringLiteral(":/pictures/%1.png").arg(name));
}

Artwork::~Artwork() = default;

bool Artwork::isValid() const {
    return !m_source->image.isNull();
}

QSize Artwork::size() const {
    return m_source->image.size() / PONORIKA_PICTURE_SCALE;
}

void Artwork::render(QPainter *painter, QSize devicePixels) const {
    // Averaged down in one step, where a painter's bilinear scaling would
    // skip most of the rendering's pixels and leave the edges jagged.
    painter->drawImage(QPoint(), m_source->image.scaled(devicePixels, Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation));
}
