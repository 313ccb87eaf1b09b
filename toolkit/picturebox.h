#pragma once

#include "control.h"
#include "picture.h"

#include <QColor>

// A bordered child area with a background colour or picture; the controls it
// holds are placed relative to its inside and clipped to it.
class PictureBox : public Control {
    Q_OBJECT
public:
    enum { Type = UserType + 4 };

    PictureBox(const ControlDef &def, int index, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    // Where the inside begins, past the border.
    QPointF clientOrigin() const;
    const Picture &picture() const { return m_picture; }
    const QColor &backColor() const { return m_back; }
    bool hasBorder() const { return m_border; }

    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF inside() const;

    QColor m_back;
    Picture m_picture;
    bool m_border;
};
