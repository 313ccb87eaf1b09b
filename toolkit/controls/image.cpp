/*
 * Shows a picture inside the control's frame, either stretched or at natural size, with an
 * optional border on top. Swapping the picture schedules a repaint and announces the change.
 */
#include "controls/image.h"

#include "controls/twips.h"

#include <QPainter>

Image::Image(const ControlDef &def, int index, QGraphicsItem *parent)
    : Control(def, index, parent)
    , m_stretch(def.stretch)
    , m_border(def.look.border) {
    if (def.picture)
        m_picture = Picture::named(QString::fromLatin1(def.picture));
}

void Image::setPicture(const Picture &picture) {
    // Setting an equal picture causes neither a repaint nor an announcement.
    if (picture == m_picture)
        return;
    m_picture = picture;
    update();
    announce(accessibility::Change::Picture);
}

void Image::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const qreal inset = m_border ? twips::perPixel : 0;
    const QRectF inside = frame().adjusted(inset, inset, -inset, -inset);
    if (!m_picture.isNull()) {
        if (m_stretch) {
            m_picture.paint(painter, inside);
        } else {
            // One picture pixel covers 15 twips, so a 32 by 32 picture takes 480 by 480 scene
            // units; the clip cuts off whatever passes the inside.
            const QSizeF natural = QSizeF(m_picture.size()) * twips::perPixel;
            painter->save();
            painter->setClipRect(inside);
            m_picture.paint(painter, QRectF(inside.topLeft(), natural));
            painter->restore();
        }
    }
    if (m_border)
        drawSingleBorder(painter, frame());
}
