#pragma once

#include <QObject>

// The desktop edition's keys, as the browser hands them to the game, made to
// do in the page what they do on the desktop.
//
// A browser tells the state of Shift, Control, Alt and Meta as it is after
// the key went down or up, a desktop as it was before, which is what Qt
// expects of every key event: a lone Alt would look to the menu bar as if it
// were let go before it was pressed, and never take the keyboard into it.
//
// F11 takes the page in and out of the browser's full screen, on every screen
// of the game, as F11 does for any page. The screens already fill the page:
// the desktop's F11, which takes a screen in and out of the display's full
// screen, would shrink it to a window drawn inside the page.
class PageKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
