#include "heldkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

HeldKeys::HeldKeys() {
    qApp->installEventFilter(this);
}

HeldKeys &HeldKeys::instance() {
    static HeldKeys keys;
    return keys;
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key event goes to the window first and then down to its widgets:
        // it is counted once, at the window.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!watched->isWindowType() || key->isAutoRepeat())
            break;
        const quint32 code = key->nativeScanCode() ? key->nativeScanCode() : quint32(key->key());
        if (event->type() == QEvent::KeyPress)
            m_down.insert(code);
        else if (m_down.remove(code) && m_down.isEmpty())
            emit allReleased();
        break;
    }
    case QEvent::ApplicationDeactivate:
        // A key let go in another program is never seen here.
        if (!m_down.isEmpty()) {
            m_down.clear();
            emit allReleased();
        }
        break;
    default:
        break;
    }
    return false;
}
