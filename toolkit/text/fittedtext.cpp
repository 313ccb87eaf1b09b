#include "text/fittedtext.h"

#include "text/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

FittedText::FittedText(const QString &text, const QFont &font)
    : m_text(text) {
    const QFontMetricsF metrics(font);
    const qreal bold = fonts::emboldening(font);
    // Lines stand one under another as QPainter::drawText sets them, each on
    // a whole unit below the last, so that a caption that fits is drawn by it.
    // A line is as tall as the tallest face it takes glyphs from.
    qreal bottom = -metrics.leading();
    for (const QString &line : text.split(u'\n')) {
        qreal ascent = metrics.ascent();
        qreal height = metrics.height();
        if (!line.isEmpty()) {
            QTextLayout layout(line, font);
            layout.beginLayout();
            const QTextLine set = layout.createLine();
            layout.endLayout();
            ascent = set.ascent();
            height = set.height();
        }
        const qreal top = std::ceil(bottom + metrics.leading());
        bottom = top + height;
        QRectF ink = metrics.tightBoundingRect(line);
        const qreal advance = metrics.horizontalAdvance(line);
        // An underline is ink too, under the whole line.
        if (font.underline() && !ink.isEmpty())
            ink |= QRectF(0, metrics.underlinePos(), advance, metrics.lineWidth());
        m_lines.push_back({line, top, ascent, advance, ink.left(), ink.right() + bold,
                           ascent + ink.top(), ascent + ink.bottom()});
    }
    m_height = bottom;
}

void FittedText::draw(QPainter *painter, const QRectF &inside, int alignment) const {
    // The ink keeps one device pixel clear of the left and right edges, so
    // that no antialiased edge of a glyph is lost under a border or the clip.
    const qreal pixel = 1 / std::max(painter->worldTransform().m11(), 1e-6);
    const qreal low = inside.left() + pixel;
    const qreal high = inside.right() - pixel;
    const auto origin = [&](const Line &line) {
        return alignment & Qt::AlignRight     ? inside.right() - line.advance
               : alignment & Qt::AlignHCenter ? inside.center().x() - line.advance / 2
                                              : inside.left();
    };
    const auto fitsAcross = [&](const Line &line, qreal left, qreal right) {
        return (left >= low && right <= high) || high - low <= 2 * pixel ||
               line.inkRight <= line.inkLeft;
    };
    const qreal top = alignment & Qt::AlignVCenter ? inside.top() + (inside.height() - m_height) / 2
                                                   : inside.top();
    // Glyphs are drawn with their baseline on a whole device pixel, which
    // may lift or lower the ink by up to half a pixel.
    const QTransform &transform = painter->worldTransform();
    const auto settled = [&](qreal baseline) {
        if (transform.type() > QTransform::TxScale || transform.m22() <= 0)
            return baseline;
        return (std::round(transform.m22() * baseline + transform.dy()) - transform.dy()) /
               transform.m22();
    };
    qreal inkTop = inside.bottom();
    qreal inkBottom = inside.top();
    bool fits = true;
    for (const Line &line : m_lines) {
        const qreal x = origin(line);
        fits = fits && fitsAcross(line, x + line.inkLeft, x + line.inkRight);
        if (line.inkBottom > line.inkTop) {
            const qreal baseline = settled(top + line.top + line.ascent);
            inkTop = std::min(inkTop, baseline - line.ascent + line.inkTop);
            inkBottom = std::max(inkBottom, baseline - line.ascent + line.inkBottom);
        }
    }
    // Below, the ink keeps a pixel clear, as at the sides: a glyph's rim may
    // reach a little past where its metrics say. Above it may come up to the
    // edge itself: the faces the screens were drawn for set some captions
    // that high, whole.
    const bool fitsUpright =
        inkBottom <= inkTop || (inkTop >= inside.top() && inkBottom <= inside.bottom() - pixel);
    // Not clipped by the text's own box, which in some faces is taller than
    // the ink and than the label: what is drawn is the ink that was measured.
    if (fits && fitsUpright) {
        fonts::drawText(painter, inside, alignment | Qt::TextDontClip, m_text);
        return;
    }

    // Upright: moved in, one pixel clear of the top and the bottom, and made
    // smaller where even that leaves too little room, then with a second
    // pixel clear, as a glyph drawn smaller may land up to a pixel off.
    qreal scale = 1;
    qreal shift = 0; // how far the caption's top moves down
    if (!fitsUpright) {
        const qreal room = inside.height() - 2 * pixel;
        const qreal inkHeight = inkBottom - inkTop;
        if (inkHeight > room && room > 2 * pixel)
            scale = (room - 2 * pixel) / inkHeight;
        const qreal scaledTop = top + (inkTop - top) * scale;
        const qreal placed = inkHeight * scale > room
                                 ? inside.top() + pixel
                                 : std::clamp(scaledTop, inside.top() + pixel,
                                              inside.bottom() - pixel - inkHeight * scale);
        shift = placed - scaledTop;
    }
    const qreal anchor = alignment & Qt::AlignRight     ? inside.right()
                         : alignment & Qt::AlignHCenter ? inside.center().x()
                                                        : inside.left();
    // Across: in the same proportion, about the edge or the centre that the
    // alignment holds, then condensed just enough for the ink to fit, and
    // kept inside, with a second pixel clear once condensed. The lines of a
    // caption are condensed alike, as the widest needs.
    const auto inkLeftAt = [&](const Line &line) {
        return anchor + (origin(line) - anchor) * scale + line.inkLeft * scale;
    };
    qreal factor = 1;
    bool condensed = false;
    for (const Line &line : m_lines) {
        const qreal inkWidth = (line.inkRight - line.inkLeft) * scale;
        if (!fitsAcross(line, inkLeftAt(line), inkLeftAt(line) + inkWidth)) {
            condensed = true;
            factor = std::min(factor, (high - low - 2 * pixel) / inkWidth);
        }
    }
    for (const Line &line : m_lines) {
        const qreal inkWidth = (line.inkRight - line.inkLeft) * scale;
        qreal across = scale;
        qreal left = inkLeftAt(line) - line.inkLeft * scale;
        if (condensed && inkWidth > 0) {
            const qreal inkLeft = std::clamp(anchor + (inkLeftAt(line) - anchor) * factor,
                                             low + pixel, high - pixel - inkWidth * factor);
            across = scale * factor;
            left = inkLeft - line.inkLeft * across;
        }
        const qreal lineTop = top + line.top;
        painter->save();
        if (scale == 1) {
            painter->translate(left, shift);
            painter->scale(across, 1);
            // The same top as the plain line's, so the baseline stays.
            fonts::drawText(painter, QRectF(0, lineTop, line.advance, m_height),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.text);
        } else {
            painter->translate(left, top + (lineTop - top) * scale + shift);
            painter->scale(across, scale);
            fonts::drawText(painter, QRectF(0, 0, line.advance, m_height),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.text);
        }
        painter->restore();
    }
}
