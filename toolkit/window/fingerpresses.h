#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class Control;
class QGraphicsView;

// Touches on a view's controls. Each finger presses the control it lands on
// as a click would, once it is lifted there, so that two fingers on two
// controls press both. A control drawn smaller than a fingertip takes the
// touches of a fingertip's square around it, and where two such squares meet
// the control drawn nearer the finger takes them.
class FingerPresses : public QObject {
    Q_OBJECT
public:
    // The side of the square a child's fingertip covers, in device-independent
    // pixels, which a browser calls CSS pixels.
    static constexpr qreal fingertip = 44;

    explicit FingerPresses(QGraphicsView *view);

    // The control shown and pressable that a finger at this point of the
    // view's viewport presses, or none.
    Control *controlAt(QPointF point) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGraphicsView *m_view;
    // The control each finger down landed on, by the finger's touch point.
    QHash<int, QPointer<Control>> m_landedOn;
};
