#include "label.h"

#include "fonts.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

Label::Label(const ControlDef &def, int index, QGraphicsItem *parent)
    : Control(def, index, parent)
    , m_caption(QString::fromUtf16(def.captionAt ? def.captionAt(index) : def.caption))
    , m_fore(def.look.fore.orElse(palette::controlText()))
    , m_border(def.look.border)
    , m_align(def.look.align)
    , m_wrap(def.look.wrap)
    , m_font(fonts::sceneFont(def.look.font.centiPoints, def.look.font.bold,
                              def.look.font.underline)) {
    if (!def.look.back.isClear())
        m_back = def.look.back.orElse(palette::controlFace());
}

void Label::setCaption(const QString &caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_extent.reset();
    update();
    announce(QAccessible::NameChanged);
}

void Label::setForeColor(const QColor &colour) {
    if (colour == m_fore)
        return;
    m_fore = colour;
    update();
}

void Label::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const QRectF rect = frame();
    if (m_back)
        painter->fillRect(rect, *m_back);
    if (!m_caption.isEmpty()) {
        painter->save();
        painter->setClipRect(rect);
        painter->setFont(m_font);
        painter->setPen(m_fore);
        int flags = Qt::AlignTop;
        flags |= m_align == Align::Right    ? Qt::AlignRight
                 : m_align == Align::Center ? Qt::AlignHCenter
                                            : Qt::AlignLeft;
        const qreal inset = m_border ? twips::perPixel : 0;
        drawCaption(painter, rect.adjusted(inset, inset, -inset, -inset), flags);
        painter->restore();
    }
    if (m_border)
        drawSingleBorder(painter, rect);
}

void Label::drawCaption(QPainter *painter, const QRectF &inside, int flags) {
    if (m_wrap) {
        fonts::drawText(painter, inside, flags | Qt::TextWordWrap, m_caption);
        return;
    }
    const Extent &e = extent();
    const qreal origin = m_align == Align::Right    ? inside.right() - e.advance
                         : m_align == Align::Center ? inside.center().x() - e.advance / 2
                                                    : inside.left();
    // The ink keeps one device pixel clear of each edge, so that no
    // antialiased edge of a glyph is lost under the border or the clip.
    const qreal pixel = 1 / std::max(painter->worldTransform().m11(), 1e-6);
    const qreal low = inside.left() + pixel;
    const qreal high = inside.right() - pixel;
    const qreal inkWidth = e.inkRight - e.inkLeft;
    if ((origin + e.inkLeft >= low && origin + e.inkRight <= high) || high - low <= 2 * pixel ||
        inkWidth <= 0) {
        fonts::drawText(painter, inside, flags, m_caption);
        return;
    }
    // Condensed about the edge or the centre that the alignment holds, just
    // enough for the ink to fit, and kept inside. A condensed glyph may land up
    // to a pixel off where its metrics say, so it keeps a second pixel clear.
    const qreal factor = std::min<qreal>(1, (high - low - 2 * pixel) / inkWidth);
    const qreal anchor = m_align == Align::Right    ? inside.right()
                         : m_align == Align::Center ? inside.center().x()
                                                    : inside.left();
    const qreal inkLeft = std::clamp(anchor + (origin + e.inkLeft - anchor) * factor, low + pixel,
                                     high - pixel - inkWidth * factor);
    painter->translate(inkLeft - e.inkLeft * factor, 0);
    painter->scale(factor, 1);
    // The same top as the plain caption's, so the baseline stays.
    fonts::drawText(painter, QRectF(0, inside.top(), e.advance, inside.height()),
                    Qt::AlignLeft | Qt::AlignTop, m_caption);
}

const Label::Extent &Label::extent() {
    if (!m_extent) {
        const QFontMetricsF metrics(m_font);
        const QRectF ink = metrics.tightBoundingRect(m_caption);
        m_extent = Extent{metrics.horizontalAdvance(m_caption), ink.left(),
                          ink.right() + fonts::emboldening(m_font)};
    }
    return *m_extent;
}
