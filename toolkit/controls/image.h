/*
 * Declares a control whose stretch and border are fixed at construction, while its picture can be
 * replaced at any time and is read afresh at each paint.
 */
#pragma once

#include "controls/control.h"
#include "pictures/picture.h"

// A picture, natural size or stretched to the control, possibly none.
class Image : public Control {
    Q_OBJECT
public:
    // Offset from UserType so that qgraphicsitem_cast can tell this kind of item from others.
    enum { Type = UserType + int(ControlKind::Image) };

    Image(const ControlDef &def, int index, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    const Picture &picture() const { return m_picture; }
    void setPicture(const Picture &picture);
    bool isStretched() const { return m_stretch; }
    bool hasBorder() const { return m_border; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Picture m_picture;
    bool m_stretch;
    bool m_border;
};
