#pragma once

#include "control.h"

#include <QColor>
#include <QFont>
#include <optional>

// A caption on an optional background, with an optional single border. A
// single-line caption too wide for the label's inside is drawn condensed
// horizontally just enough to fit, never cut: a total of -101 must not read
// 101. Wrapped captions wrap within the label's width.
class Label : public Control {
    Q_OBJECT
public:
    enum { Type = UserType + int(ControlKind::Label) };

    Label(const ControlDef &def, int index, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const QColor &foreColor() const { return m_fore; }
    void setForeColor(const QColor &colour);
    // None means a transparent background.
    const std::optional<QColor> &backColor() const { return m_back; }
    bool hasBorder() const { return m_border; }
    Align alignment() const { return m_align; }
    bool wordWraps() const { return m_wrap; }
    const QFont &font() const { return m_font; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // Where a caption's pen moves and where its ink lies, from its origin, in
    // twips.
    struct Extent {
        qreal advance;
        qreal inkLeft;
        qreal inkRight;
    };

    void drawCaption(QPainter *painter, const QRectF &inside, int flags);
    const Extent &extent();

    QString m_caption;
    QColor m_fore;
    std::optional<QColor> m_back;
    bool m_border;
    Align m_align;
    bool m_wrap;
    QFont m_font;
    // Measured once for each caption: the balloon repaints the labels it
    // passes at every tick.
    std::optional<Extent> m_extent;
};
