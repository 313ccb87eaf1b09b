#pragma once

#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;
class PictureData;

// A compiled-in vector picture, or none. Copies share one picture, so giving an
// image the picture of another shows the very same one.
class Picture {
public:
    Picture() = default;

    // The picture compiled in under this name; an unknown name gives none.
    static Picture named(const QString &name);

    bool isNull() const { return !m_data; }
    QString name() const;
    // Natural size in pixels at scale 1.
    QSize size() const;

    // Draws the picture into `target` (in the painter's coordinates). It is
    // rendered once for each size in device pixels and the result reused.
    void paint(QPainter *painter, const QRectF &target) const;

    friend bool operator==(const Picture &a, const Picture &b) { return a.m_data == b.m_data; }

private:
    explicit Picture(std::shared_ptr<PictureData> data)
        : m_data(std::move(data)) {}
    std::shared_ptr<PictureData> m_data;
};
