#include "pictures/artwork.h"

#include <QImage>
#include <QPainter>
#include <array>

namespace {

// Each picture was rendered from its vector original at these multiples of
// its natural size, smallest first.
constexpr std::array scales{PONORIKA_PICTURE_SCALES};
static_assert(scales.front() == 1);

} // namespace

struct Artwork::Source {
    QString name;
    QSize size;
    // Decoded when first needed.
    std::array<QImage, scales.size()> renderings;

    const QImage &rendering(std::size_t i) {
        if (renderings[i].isNull())
            renderings[i].load(QStringLiteral(":/pictures/%1@%2.png").arg(name).arg(scales[i]));
        return renderings[i];
    }
};

Artwork::Artwork(const QString &name)
    : m_source(std::make_unique<Source>()) {
    m_source->name = name;
    m_source->size = m_source->rendering(0).size();
}

Artwork::~Artwork() = default;

bool Artwork::isValid() const {
    return !m_source->size.isEmpty();
}

QSize Artwork::size() const {
    return m_source->size;
}

void Artwork::render(QPainter *painter, QSize devicePixels) const {
    std::size_t i = 0;
    while (i + 1 < scales.size()) {
        const QSize rendered = m_source->size * scales[i];
        if (rendered.width() >= devicePixels.width() && rendered.height() >= devicePixels.height())
            break;
        ++i;
    }
    // Averaged down in one step, where a painter's bilinear scaling would
    // skip most of the rendering's pixels and leave the edges jagged.
    painter->drawImage(QPoint(), m_source->rendering(i).scaled(devicePixels, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
}
