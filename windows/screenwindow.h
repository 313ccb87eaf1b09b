#pragma once

#include <QAccessibleWidget>

// A screen's window as UI Automation shows it to a screen reader or a testing
// tool: a window, known by the screen's own name, whichever Qt the program
// was built with.
class ScreenWindow : public QAccessibleWidget {
public:
    explicit ScreenWindow(QWidget *window);

    QString text(QAccessible::Text t) const override;

    // Makes Qt describe every screen's window so; once is enough.
    static void install();
};
