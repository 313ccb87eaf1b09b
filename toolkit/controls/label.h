#pragma once

#include "controls/control.h"
#include "text/fittedtext.h"

#include <QColor>
#include <QFont>
#include <optional>

// A caption on an optional background, with an optional single border. The
// caption's ink always lies whole inside the label (see FittedText); its
// lines break only where it holds a line break.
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
    const QFont &font() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString m_caption;
    QColor m_fore;
    std::optional<QColor> m_back;
    bool m_border;
    Align m_align;
    FontDef m_fontDef;
    // Made when first asked for: the first font made chooses the face, which
    // reads the font database, and a window can be shown before it is drawn.
    mutable std::optional<QFont> m_font;
    // Measured once for each caption: the balloon repaints the labels it
    // passes at every tick.
    std::optional<FittedText> m_text;
};
