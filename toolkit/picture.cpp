#include "picture.h"

#include "artwork.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <cmath>

class PictureData {
public:
    explicit PictureData(const QString &name)
        : m_name(name)
        , m_artwork(name) {}

    bool isValid() const { return m_artwork.isValid(); }
    const QString &name() const { return m_name; }
    QSize size() const { return m_artwork.size(); }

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
        QPixmap pixmap(devicePixels);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        m_artwork.render(&painter, devicePixels);
        painter.end();
        pixmap.setDevicePixelRatio(ratio);
        return *m_rendered.insert(devicePixels, pixmap);
    }

private:
    QString m_name;
    Artwork m_artwork;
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
