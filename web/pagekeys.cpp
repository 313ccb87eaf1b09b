#include "pagekeys.h"

#include <QKeyEvent>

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

} // namespace

bool PageKeys::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    tellStateBefore(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}
