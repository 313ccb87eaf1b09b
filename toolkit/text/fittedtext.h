#pragma once

#include <QFont>
#include <QString>
#include <vector>

class QPainter;
class QRectF;

// A caption in one font, drawn so that all of its ink lies inside the
// rectangle given, whatever the face: a total of -101 must not read 101, nor
// a 0 read as ∩. Ink that lies inside as the caption is set plainly is drawn
// just so. Otherwise the caption is moved in, and made smaller only as far as
// it must be: upright in proportion, across by condensing each line. Lines
// break only where the caption holds a line break.
class FittedText {
public:
    FittedText(const QString &text, const QFont &font);

    // In the painter's font and pen, aligned in `inside` as the flags of
    // QPainter::drawText say (one horizontal, one vertical alignment).
    void draw(QPainter *painter, const QRectF &inside, int alignment) const;

private:
    // One line as it is set plainly, from the caption's top and from its own
    // origin on the baseline, in scene units.
    struct Line {
        QString text;
        qreal top;
        qreal ascent;
        qreal advance;
        qreal inkLeft;
        qreal inkRight;
        qreal inkTop;
        qreal inkBottom;
    };

    QString m_text;
    std::vector<Line> m_lines;
    qreal m_height;
};
