/*
 * Draws a caption over an optional background and under an optional border. The font and the
 * fitted text are both built on first use and then kept, so a repaint with an unchanged caption
 * measures nothing. A new caption discards the fitted text, and the next paint builds it again.
 */
#include "controls/label.h"

#include "controls/twips.h"
#include "text/fonts.h"

#include <QPainter>

Label::Label(const ControlDef &def, int index, QGraphicsItem *parent)
    : Control(def, index, parent)
    , m_caption(QString::fromUtf16(def.captionAt ? def.captionAt(index) : def.caption))
    , m_fore(def.look.fore.orElse(palette::controlText()))
    , m_border(def.look.border)
    , m_align(def.look.align)
    , m_fontDef(def.look.font) {
    // A clear background leaves m_back empty and paint fills nothing; an unstated one becomes the
    // control face colour.
    if (!def.look.back.isClear())
        m_back = def.look.back.orElse(palette::controlFace());
}

const QFont &Label::font() const {
    if (!m_font)
        m_font = fonts::sceneFont(m_fontDef.centiPoints, m_fontDef.bold, m_fontDef.underline);
    return *m_font;
}

void Label::setCaption(const QString &caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    // Must go with the old caption, or paint would keep drawing the former text.
    m_text.reset();
    update();
    announce(accessibility::Change::Caption);
}

// The fitted text stays valid here, since it is built from caption and font alone and the pen is
// set at each paint.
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
        painter->setFont(font());
        painter->setPen(m_fore);
        if (!m_text)
            m_text.emplace(m_caption, font());
        const int align = m_align == Align::Right    ? Qt::AlignRight
                          : m_align == Align::Center ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
        // Keeps the text off the border, which is drawn last.
        const qreal inset = m_border ? twips::perPixel : 0;
        m_text->draw(painter, rect.adjusted(inset, inset, -inset, -inset), Qt::AlignTop | align);
        painter->restore();
    }
    if (m_border)
        drawSingleBorder(painter, rect);
}
