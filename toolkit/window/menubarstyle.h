#pragma once

#include <QProxyStyle>

// The style of a menu bar of plain commands. Some styles mark a menu bar's
// item only while its menu is open, and these commands open none: the item
// under the mouse or chosen with Alt and the arrow keys would look like the
// others. Here it is marked as an open one is.
//
// A bar drawn larger than the desktop draws it, with a font scaled as much,
// has its margins and spacing scaled with it.
class MenuBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    qreal scale() const { return m_scale; }
    void setScale(qreal scale) { m_scale = scale; }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget = nullptr) const override;

private:
    qreal m_scale = 1;
};
