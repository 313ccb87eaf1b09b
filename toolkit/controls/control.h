#pragma once

#include "access/accessibility.h"
#include "controls/controldef.h"

#include <QAccessible>
#include <QGraphicsObject>

class ControlGroup;

// The common part of every drawn control: its name (and index in a control
// array), its place and size in twips relative to what holds it (the window,
// or the inside of a picture box), and a click.
class Control : public QGraphicsObject {
    Q_OBJECT
public:
    Control(const ControlDef &def, int index, QGraphicsItem *parent = nullptr);

    const QString &name() const { return m_name; }
    int index() const { return m_index; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void move(int left, int top);
    void move(int left) { move(left, m_top); }

    QRectF boundingRect() const override;

    // How a screen reader is told of the control, and the group it is told
    // in as one of its members, if any.
    const Speech &speech() const { return m_speech; }
    ControlGroup *group() const { return m_group; }
    void setGroup(ControlGroup *group) { m_group = group; }

    // What a click on the control does, for a mouse or a test alike.
    void click() { emit clicked(); }
    // A button, or a control told as one, is pressed by keys and by a screen
    // reader too: a press clicks it when it is shown and enabled.
    bool isPressable() const;
    void press();

signals:
    void clicked();

protected:
    QRectF frame() const { return QRectF(0, 0, m_width, m_height); }
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // Tells a screen reader what changed. While none listens, and nearly
    // always none does, this costs one check.
    void announce(accessibility::Change change) {
        if (accessibility::listening())
            accessibility::tell(this, change);
    }

private:
    QString m_name;
    int m_index;
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    Speech m_speech;
    ControlGroup *m_group = nullptr;
};

// Draws the thin single-line border that labels, images and picture boxes
// may carry, inside their frame so that it lies on whole pixels at scale 1.
void drawSingleBorder(QPainter *painter, const QRectF &frame, const QColor &colour = Qt::black);

// Draws a one-pixel frame in two colours, as the raised and sunken edges of
// buttons and picture boxes are made of.
void drawBevel(QPainter *painter, const QRectF &rect, const QColor &topLeft,
               const QColor &bottomRight);
