#include "window/menubar.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <cmath>

namespace {

// The height of a line of the IPA gothics as text is laid out in it: their
// ascent and descent, 1.0756 of the size as the font engine measures them, up
// to whole pixels; exact from 6 to 96 pixels. Another face gives the bar its
// own height once it is laid out.
int expectedLineHeight(int pixelSize) {
    return int(std::ceil(pixelSize * 1.0756));
}

} // namespace

MenuBar::MenuBar(int pixelSize, QWidget *parent)
    : QMenuBar(parent)
    , m_pixelSize(pixelSize) {}

void MenuBar::layOut() {
    if (m_laidOut)
        return;
    m_laidOut = true;
    // Its commands are measured and placed as it is next drawn or resized.
    updateGeometry();
}

// What the menu bar's own height would be with every command one line high,
// from the same style metrics.
int MenuBar::expectedHeight() const {
    const QStyle *style = this->style();
    QStyleOptionMenuItem item;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    const QSize line(1, expectedLineHeight(m_pixelSize));
    int height = style->sizeFromContents(QStyle::CT_MenuBarItem, &item, line, this).height();
    height += style->styleHint(QStyle::SH_MainWindow_SpaceBelowMenuBar, nullptr, this);
    height += 2 * style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    height += 2 * style->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
    QStyleOptionMenuItem bar;
    bar.menuItemType = QStyleOptionMenuItem::EmptyArea;
    bar.checkType = QStyleOptionMenuItem::NotCheckable;
    return style->sizeFromContents(QStyle::CT_MenuBar, &bar, QSize(0, height), this).height();
}

QSize MenuBar::sizeHint() const {
    return m_laidOut ? QMenuBar::sizeHint() : QSize(0, expectedHeight());
}

QSize MenuBar::minimumSizeHint() const {
    return m_laidOut ? QMenuBar::minimumSizeHint() : QSize(0, expectedHeight());
}

int MenuBar::heightForWidth(int width) const {
    return m_laidOut ? QMenuBar::heightForWidth(width) : expectedHeight();
}

// Placing the commands, as the bar shows or is resized, measures them in the
// face: until it is laid out, a bar is only a widget as high as expected.
bool MenuBar::event(QEvent *event) {
    if (!m_laidOut && event->type() == QEvent::Show)
        return QWidget::event(event);
    return QMenuBar::event(event);
}

void MenuBar::resizeEvent(QResizeEvent *event) {
    if (m_laidOut)
        QMenuBar::resizeEvent(event);
}
