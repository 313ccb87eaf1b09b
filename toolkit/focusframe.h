#pragma once

#include <QGraphicsObject>
#include <QPointer>

class FocusChain;

// The ring drawn round the control or group that has the keyboard focus, in
// black with a white edge inside so that it shows on every background. It
// rides on a focused control, so that it follows it as it moves, and stands
// above everything round a group.
class FocusFrame : public QGraphicsObject {
    Q_OBJECT
public:
    explicit FocusFrame(const FocusChain &focus, QGraphicsScene *scene);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Follows the focus, once the event that moved it or showed or hid a
    // node is done.
    void follow();

private:
    void place();

    const FocusChain &m_focus;
    QGraphicsScene *m_scene;
    QRectF m_ring;
    bool m_pending = false;
};
