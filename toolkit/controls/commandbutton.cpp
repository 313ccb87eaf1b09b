/*
 * Sinks a button while it is held and presses it when the left mouse button is released over it.
 * The event handlers and setDown() share m_down, from which paint() chooses the bevels and the
 * caption's offset. Letting go elsewhere raises the button without a press.
 */
#include "controls/commandbutton.h"

#include "controls/palette.h"
#include "controls/twips.h"
#include "text/fonts.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

// m_text is built from m_caption and m_font, so both must stay declared before it in the class.
CommandButton::CommandButton(const ControlDef &def, int index, QGraphicsItem *parent)
    : Control(def, index, parent)
    , m_caption(QString::fromUtf16(def.caption))
    , m_font(
          fonts::sceneFont(def.look.font.centiPoints, def.look.font.bold, def.look.font.underline))
    , m_text(m_caption, m_font)
    , m_default(def.isDefault) {}

void CommandButton::setDown(bool down) {
    if (down == m_down)
        return;
    m_down = down;
    update();
}

void CommandButton::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    Control::mousePressEvent(event);
    if (event->isAccepted()) {
        m_down = true;
        update();
    }
}

void CommandButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
    // Raised before press(), so that whatever the click sets off finds the button up. The base
    // handler is not called, as it would click a second time.
    m_down = false;
    update();
    if (event->button() == Qt::LeftButton && frame().contains(event->pos()))
        press();
}

QVariant CommandButton::itemChange(GraphicsItemChange change, const QVariant &value) {
    // A button hidden or disabled while held must not come back sunken.
    if (change == ItemEnabledHasChanged || change == ItemVisibleHasChanged)
        m_down = false;
    return Control::itemChange(change, value);
}

bool CommandButton::sceneEvent(QEvent *event) {
    // Losing the grab, the press that sank the button will not be released
    // on it.
    if (event->type() == QEvent::UngrabMouse && m_down) {
        m_down = false;
        update();
    }
    return Control::sceneEvent(event);
}

void CommandButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const qreal p = twips::perPixel;
    QRectF r = frame();
    painter->fillRect(r, palette::controlFace());

    const QColor shadow(0x80, 0x80, 0x80);
    const QColor light(0xDF, 0xDF, 0xDF);
    if (m_default) {
        // The default button wears an extra black frame.
        drawBevel(painter, r, Qt::black, Qt::black);
        // What follows is laid out inside the black frame: a default button's bevels then lie one
        // to three pixels in, and its caption starts at three.
        r.adjust(p, p, -p, -p);
    }
    if (m_down) {
        drawBevel(painter, r, shadow, shadow);
    } else {
        drawBevel(painter, r, Qt::white, Qt::black);
        drawBevel(painter, r.adjusted(p, p, -p, -p), light, shadow);
    }

    painter->setFont(m_font);
    // The caption is centred as on the whole face and kept within the bevels.
    const QRectF inside = r.adjusted(2 * p, 2 * p, -2 * p, -2 * p);
    const QRectF textRect = m_down ? inside.translated(p, p) : inside;
    if (isEnabled()) {
        painter->setPen(palette::controlText());
        m_text.draw(painter, textRect, Qt::AlignCenter);
    } else {
        // Engraved grey text, as a disabled button shows.
        painter->setPen(Qt::white);
        // The white copy goes first, one pixel down and right, so that the grey one covers all but
        // its lit edge.
        m_text.draw(painter, textRect.translated(p, p), Qt::AlignCenter);
        painter->setPen(shadow);
        m_text.draw(painter, textRect, Qt::AlignCenter);
    }
}
