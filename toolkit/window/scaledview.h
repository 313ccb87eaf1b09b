#pragma once

#include <QGraphicsView>

// Shows a whole scene measured in twips, scaled uniformly to fit the view,
// centred, with the margins in the window's background colour. At the
// window's own size the scale is exactly one pixel for 15 twips.
class ScaledView : public QGraphicsView {
    Q_OBJECT
public:
    ScaledView(QGraphicsScene *scene, const QColor &background, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    qreal scale() const { return transform().m11(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
};
