#pragma once

#include <QObject>

// Makes every screen of the game fill the page as it is shown: the canvas is
// the only screen there is, and each screen's view scales its scene to fit,
// the margins in its own background colour. A screen that keeps its layout's
// fixed size on the desktop is let grow for it. A screen with a menu bar grows
// as a whole, its menu bar scaled as much as its view and standing above it
// in the middle of the page. The screen shown takes the keyboard.
class PageFit : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
