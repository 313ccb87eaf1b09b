#include "pictures/rendering.h"

#include "pictures/artwork.h"

#include <QPainter>
#include <QResource>
#include <QtEndian>
#include <cstring>

namespace {

// A pixmap with an alpha channel holds its pixels in this format.
constexpr QImage::Format format = QImage::Format_ARGB32_Premultiplied;
constexpr qsizetype headerSize = 2 * sizeof(quint32);

} // namespace

namespace Rendering {

QImage draw(const Artwork &artwork, QSize devicePixels) {
    QImage image(devicePixels, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork.render(&painter, devicePixels);
    painter.end();
    return image;
}

QImage builtIn(const QString &name) {
    const QResource resource(QStringLiteral(":/renderings/%1.raw").arg(name));
    // Compiled in uncompressed, so these are the program's own bytes.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() < headerSize)
        return {};
    const auto *bytes = resource.data();
    const QSize size(qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint32>(bytes + 4));
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    if (size.isEmpty() || resource.size() != headerSize + rowBytes * size.height())
        return {};
    // Copied out rather than wrapped: the resource's bytes need not be
    // aligned for whole pixels.
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(image.scanLine(y), bytes + headerSize + rowBytes * y, rowBytes);
    return image;
}

QByteArray toRaw(const QImage &image) {
    const QImage pixels = image.convertToFormat(format);
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    QByteArray raw(headerSize + rowBytes * pixels.height(), Qt::Uninitialized);
    auto *bytes = reinterpret_cast<uchar *>(raw.data());
    qToLittleEndian<quint32>(pixels.width(), bytes);
    qToLittleEndian<quint32>(pixels.height(), bytes + 4);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(bytes + headerSize + rowBytes * y, pixels.constScanLine(y), rowBytes);
    return raw;
}

} // namespace Rendering
