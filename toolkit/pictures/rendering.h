#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class Artwork;

// How a picture becomes pixels. The build draws each picture once at its
// natural size with the very code the game uses and compiles the result in,
// so the first frame shows it without reading the vector original.
namespace Rendering {

// The artwork drawn over a transparent image of `devicePixels`.
QImage draw(const Artwork &artwork, QSize devicePixels);

// The rendering compiled in under this picture's name, or a null image.
QImage builtIn(const QString &name);

// The raw form builtIn reads: its size, then its pixels as they lie in memory,
// so that nothing needs decoding at run time.
QByteArray toRaw(const QImage &image);

} // namespace Rendering
