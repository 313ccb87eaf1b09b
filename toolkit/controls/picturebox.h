#pragma once

#include "controls/control.h"
#include "pictures/picture.h"

#include <QColor>

// A bordered child area with a background colour or picture. The controls it
// holds are children of its client area, an item placed past the border, and
// are clipped to the inside.
class PictureBox : public Control {
    Q_OBJECT
public:
    enum { Type = UserType + int(ControlKind::PictureBox) };

    PictureBox(const ControlDef &def, int index, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    // What the controls held by the box stand on.
    QGraphicsItem *client() const { return m_client; }
    const Picture &picture() const { return m_picture; }
    const QColor &backColor() const { return m_back; }
    bool hasBorder() const { return m_border; }

    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF inside() const;

    QGraphicsItem *m_client;
    QColor m_back;
    Picture m_picture;
    bool m_border;
};
