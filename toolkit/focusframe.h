#pragma once

#include <QGraphicsObject>
#include <QPointer>

class FocusChain;

// The ring drawn round the control or group that has the keyboard focus, in
// black with a white edge inside so that it shows on every background, above
// everything: the balloon flies behind the question's panel, its ring does
// not. It follows a focused control as it moves.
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
    QPointer<QGraphicsObject> m_followed;
    QRectF m_ring;
    bool m_pending = false;
};
