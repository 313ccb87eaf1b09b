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

// How high a command would be in one line of the expected face.
int MenuBar::expectedItemHeight() const {
    QStyleOptionMenuItem item;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    const QSize line(1, expectedLineHeight(m_pixelSize));
    return style()->sizeFromContents(QStyle::CT_MenuBarItem, &item, line, this).height();
}

// The bar the style makes round commands and margins this high.
int MenuBar::barHeight(int inside) const {
    QStyleOptionMenuItem bar;
    bar.menuItemType = QStyleOptionMenuItem::EmptyArea;
    bar.checkType = QStyleOptionMenuItem::NotCheckable;
    return style()->sizeFromContents(QStyle::CT_MenuBar, &bar, QSize(0, inside), this).height();
}

// The heights a menu bar gives, each from the same style metrics as its own.
QSize MenuBar::sizeHint() const {
    if (m_laidOut)
        return QMenuBar::sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    const int margin = style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
    return {0, barHeight(expectedItemHeight() + 2 * frame + margin)};
}

QSize MenuBar::minimumSizeHint() const {
    return m_laidOut ? QMenuBar::minimumSizeHint() : sizeHint();
}

int MenuBar::heightForWidth(int width) const {
    if (m_laidOut)
        return QMenuBar::heightForWidth(width);
    const int below = style()->styleHint(QStyle::SH_MainWindow_SpaceBelowMenuBar, nullptr, this);
    const int frame = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    const int margin = style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
    return barHeight(expectedItemHeight() + below + 2 * frame + 2 * margin);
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
