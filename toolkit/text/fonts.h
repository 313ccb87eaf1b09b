#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QRectF;

namespace fonts {

// The face every control asks for.
inline constexpr char16_t requested[] = u"ＭＳ Ｐゴシック";

// The requested face when installed, otherwise the first installed of a list
// of Japanese proportional gothics, whatever language the desktop speaks,
// then any other Japanese face; only a face with every character the screens
// draw is taken. Chosen once, at the first call, also among faces the
// program registered itself. With no such face it says so once on stderr and
// asks for the requested face, which the system then stands in for.
QString family();

// A font in scene units (twips) for a size in hundredths of a point.
QFont sceneFont(int centiPoints, bool bold = false, bool underline = false);

// A font for widgets outside the scene, such as a menu bar, in pixels at 96
// dots per inch.
QFont widgetFont(int centiPoints);
// Its size in pixels, known without choosing the face.
int widgetPixelSize(int centiPoints);

// How far a bold caption is struck a second time to the right, in twips: the
// gothic faces have no bold of their own, and the face's outlines, which a
// scaled view draws, are never emboldened. 0 for a regular font, or where the
// face has a bold.
qreal emboldening(const QFont &font);

// Draws as QPainter::drawText does, in the painter's font, struck twice where
// the font is to be emboldened.
void drawText(QPainter *painter, const QRectF &rect, int flags, const QString &text);

} // namespace fonts
