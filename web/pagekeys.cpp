#include "pagekeys.h"

#include <QKeyEvent>
#include <emscripten/val.h>

namespace {

Qt::KeyboardModifier modifierOf(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// The state before the key, as a desktop tells it: Qt's key event reports the
// key's own modifier as held while it goes down and no longer while it goes
// up, reckoning from that. Set rather than flipped: the same event passes
// here once for each widget it is offered to.
void tellStateBefore(QKeyEvent *key) {
    const Qt::KeyboardModifier own = modifierOf(key->key());
    if (own == Qt::NoModifier)
        return;
    const Qt::KeyboardModifiers told = key->QInputEvent::modifiers();
    key->setModifiers(key->type() == QEvent::KeyRelease ? told | own : told & ~own);
}

// Asked for from inside the key's own event, which lets a page go full screen.
// A browser that offers pages no full screen (a phone's, say) keeps the page
// as it is.
void toggleFullScreen() {
    const emscripten::val document = emscripten::val::global("document");
    if (!document["fullscreenEnabled"].isTrue())
        return;
    const emscripten::val done =
        document["fullscreenElement"].isNull()
            ? document["documentElement"].call<emscripten::val>("requestFullscreen")
            : document.call<emscripten::val>("exitFullscreen");
    // Refused (the page is in a frame that may not, say): only noted.
    done.call<void>("catch", emscripten::val::global("console")["warn"]);
}

} // namespace

bool PageKeys::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    tellStateBefore(key);
    if (key->key() == Qt::Key_F11 && (key->modifiers() & ~Qt::KeypadModifier) == 0 &&
        type != QEvent::KeyRelease) {
        // Taken before any screen's own command for it, and only once.
        if (type == QEvent::KeyPress && !key->isAutoRepeat())
            toggleFullScreen();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
