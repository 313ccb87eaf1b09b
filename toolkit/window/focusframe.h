#pragma once

#include <QGraphicsObject>
#include <QPointer>

class FocusChain;

// The ring drawn round the control or group that has the keyboard focus, in
// black with a white edge inside so that it shows on every background, above
// everything: the balloon flies behind the question's panel, its ring does
// not. It follows a focused control as it moves. No ring crosses another
// control: a group whose members stand among others gets a ring round each
// cluster of its shown members, and a ring with no room outside on a side
// runs there as a single black line just inside.
class FocusFrame : public QGraphicsObject {
    Q_OBJECT
public:
    explicit FocusFrame(const FocusChain &focus, QGraphicsScene *scene);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The outside of each ring, in scene twips: none while nothing has the
    // focus.
    QList<QRectF> rings() const;

    // Follows the focus, once the event that moved it or showed or hid a
    // node is done.
    void follow();

private:
    void place();
    QList<QRectF> othersThan(const QObject *node) const;
    QList<QRectF> framedOf(const QObject *node, const QList<QRectF> &others) const;
    // A ring's black band lies between its outside and its inside, and a
    // white band a pixel wide within that.
    struct Ring {
        QRectF outside;
        QRectF inside;
        QRectF white;
    };
    static Ring ringRound(const QRectF &framed, const QList<QRectF> &others);

    const FocusChain &m_focus;
    QPointer<QGraphicsObject> m_followed;
    QList<Ring> m_rings;
    bool m_pending = false;
};
