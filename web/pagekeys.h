#pragma once

#include <QObject>

// The desktop edition's keys, as the browser hands them to the game, made to
// do in the page what they do on the desktop.
//
// A browser tells the state of Shift, Control, Alt and Meta as it is after
// the key went down or up, a desktop as it was before, which is what Qt
// expects of every key event: a lone Alt would look to the menu bar as if it
// were let go before it was pressed, and never take the keyboard into it.
class PageKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
