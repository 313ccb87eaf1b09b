#pragma once

#include <QSize>
#include <QString>
#include <memory>

class QPainter;

// The drawing behind a picture, read once from the resources under its name
// and drawn at whatever size in device pixels it is shown. The desktop draws
// the vector original; the web edition, for which Qt Svg is not built,
// scales down a large rendering of it made when it was built.
class Artwork {
public:
    explicit Artwork(const QString &name);
    ~Artwork();

    bool isValid() const;
    // Natural size in pixels at scale 1.
    QSize size() const;
    // Draws the whole picture over (0, 0) to `devicePixels` of the painter.
    void render(QPainter *painter, QSize devicePixels) const;

private:
    struct Source;
    std::unique_ptr<Source> m_source;
};
