#pragma once

#include "controls/control.h"
#include "text/fittedtext.h"

#include <QFont>

// A push button in the classic raised look. Only an enabled button clicks.
class CommandButton : public Control {
    Q_OBJECT
public:
    enum { Type = UserType + int(ControlKind::Button) };

    CommandButton(const ControlDef &def, int index, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    const QString &caption() const { return m_caption; }
    const QFont &font() const { return m_font; }
    bool isDefault() const { return m_default; }

    // Drawn sunken, under a mouse button or a finger held on it.
    bool isDown() const { return m_down; }
    void setDown(bool down);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;

private:
    QString m_caption;
    QFont m_font;
    FittedText m_text;
    bool m_default;
    bool m_down = false;
};
