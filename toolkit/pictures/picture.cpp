#include "pictures/picture.h"

#include "pictures/artwork.h"
#include "pictures/rendering.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <utility>

class PictureData {
public:
    explicit PictureData(const QString &name)
        : m_name(name)
        , m_builtIn(Rendering::builtIn(name)) {
        m_size = m_builtIn.isNull() ? artwork().size() : m_builtIn.size();
    }

    bool isValid() const { return !m_size.isEmpty(); }
    const QString &name() const { return m_name; }
    QSize size() const { return m_size; }

    const QPixmap &rendered(QSize devicePixels, qreal ratio) {
        auto it = m_rendered.find(devicePixels);
        if (it != m_rendered.end()) {
            // Set on the cached pixmap itself: on a copy it would detach and
            // copy every pixel at each paint.
            if (it->devicePixelRatio() != ratio)
                it->setDevicePixelRatio(ratio);
            return *it;
        }
        // A window is seen at a handful of sizes; forget the old ones rather
        // than grow without bound while the player drags its edge.
        if (m_rendered.size() >= 8)
            m_rendered.clear();
        // The rendering made when the game was built is handed over, not
        // kept twice; should it be forgotten, the original draws it again.
        QPixmap pixmap = QPixmap::fromImage(devicePixels == m_builtIn.size()
                                                ? std::exchange(m_builtIn, QImage())
                                                : Rendering::draw(artwork(), devicePixels));
        pixmap.setDevicePixelRatio(ratio);
        return *m_rendered.insert(devicePixels, pixmap);
    }

private:
    // The vector original is read only once a size is asked for that no
    // rendering has.
    const Artwork &artwork() {
        if (!m_artwork)
            m_artwork = std::make_unique<Artwork>(m_name);
        return *m_artwork;
    }

    QString m_name;
    QImage m_builtIn;
    QSize m_size;
    std::unique_ptr<Artwork> m_artwork;
    QHash<QSize, QPixmap> m_rendered;
};

Picture Picture::named(const QString &name) {
    // Each picture is parsed once and shared by every image that shows it.
    static QHash<QString, std::shared_ptr<PictureData>> library;
    // Rendered pixmaps must go before the application object does.
    static const bool cleanUp = (qAddPostRoutine([] { library.clear(); }), true);
    Q_UNUSED(cleanUp);
    auto it = library.find(name);
    if (it == library.end()) {
        auto data = std::make_shared<PictureData>(name);
        it = library.insert(name, data->isValid() ? data : nullptr);
    }
    return Picture(*it);
}

QString Picture::name() const {
    return m_data ? m_data->name() : QString();
}

QSize Picture::size() const {
    return m_data ? m_data->size() : QSize();
}

void Picture::paint(QPainter *painter, const QRectF &target) const {
    if (!m_data || target.isEmpty())
        return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QRectF onDevice = painter->worldTransform().mapRect(target);
    const QPointF topLeft(std::round(onDevice.left() * ratio), std::round(onDevice.top() * ratio));
    // The size comes from the target's size alone, not from its rounded
    // corners: a picture at fractional pixels, the balloon in flight above all,
    // keeps its one rendering wherever it stands.
    const QSize pixels(qRound(onDevice.width() * ratio), qRound(onDevice.height() * ratio));
    if (pixels.isEmpty())
        return;
    const QPixmap &pixmap = m_data->rendered(pixels, ratio);
    painter->save();
    painter->resetTransform();
    painter->drawPixmap(topLeft / ratio, pixmap);
    painter->restore();
}
