#pragma once

#include <QProxyStyle>

// The style of a menu bar of plain commands. Some styles mark a menu bar's
// item only while its menu is open, and these commands open none: the item
// under the mouse or chosen with Alt and the arrow keys would look like the
// others. Here it is marked as an open one is.
class MenuBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
