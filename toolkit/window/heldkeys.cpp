#include "window/heldkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <memory>

HeldKeys::HeldKeys() {
    qApp->installEventFilter(this);
}

HeldKeys &HeldKeys::instance() {
    static HeldKeys keys;
    return keys;
}

void HeldKeys::whenReleased(QObject *context, std::function<void()> step) {
    HeldKeys &keys = instance();
    if (!keys.any()) {
        step();
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(&keys, &HeldKeys::released, context, [once, step = std::move(step)] {
        disconnect(*once);
        step();
    });
}

void HeldKeys::forget() {
    if (!m_down)
        return;
    m_down.reset();
    emit released();
}

bool HeldKeys::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key that is a command is seen only as it is offered as one, and
        // one that is not goes to the window, down to its widgets and up
        // again, or is held back and sent again by a screen reader's bridge:
        // the same key however often its events are seen.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            break;
        const quint32 code = key->nativeScanCode() ? key->nativeScanCode() : quint32(key->key());
        if (event->type() != QEvent::KeyRelease)
            m_down = code;
        else if (m_down == code)
            forget();
        break;
    }
    // A release taken by the window manager or another program is never
    // seen here.
    case QEvent::MouseButtonPress:
    case QEvent::ApplicationDeactivate:
        forget();
        break;
    default:
        break;
    }
    return false;
}
