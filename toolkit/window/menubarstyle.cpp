/*
 * Leaves drawing and measuring to the base style, then marks a selected menu bar item as sunken
 * and scales the bar's metrics and the room round its items by `m_scale`.
 */
#include "window/menubarstyle.h"

#include <QStyleOptionMenuItem>

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const {
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element == CE_MenuBarItem && item && (item->state & State_Selected)) {
        // The option is the caller's and const, so the added state goes on a copy.
        QStyleOptionMenuItem marked = *item;
        marked.state |= State_Sunken;
        QProxyStyle::drawControl(element, &marked, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int MenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
        return qRound(base * m_scale);
    default:
        return base;
    }
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                     const QSize &contents, const QWidget *widget) const {
    const QSize base = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // With contents of 40 by 16, a base of 56 by 22 and a scale of 1.5, the item is 40 + 16 * 1.5
    // = 64 wide and 16 + 6 * 1.5 = 25 high.
    if (type != CT_MenuBarItem)
        return base;
    // The words are already as large as the font; the room around them grows.
    return contents + (base - contents) * m_scale;
}
