#pragma once

#include "controls/control.h"

#include <QColor>

// A rectangle or circle with an outline and a fill. Shapes take no clicks, so a
// click on one reaches whatever lies behind it.
class Shape : public Control {
    Q_OBJECT
public:
    enum { Type = UserType + int(ControlKind::Shape) };

    Shape(const ControlDef &def, int index, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    ShapeKind kind() const { return m_kind; }
    const QColor &fillColor() const { return m_fill; }
    void setFillColor(const QColor &colour);
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style);
    const QColor &lineColor() const { return m_line; }
    int lineWidth() const { return m_lineWidth; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    ShapeKind m_kind;
    QColor m_fill;
    FillStyle m_fillStyle;
    QColor m_line;
    int m_lineWidth;
};
