#include "pagefit.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>

namespace {

void fill(QMainWindow *window) {
    if (window->layout()->sizeConstraint() == QLayout::SetFixedSize) {
        window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        window->centralWidget()->setMinimumSize(0, 0);
        window->centralWidget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Full screen in the page: no title bar drawn by the page's own window
    // manager, which would offer a close button nothing in the game expects.
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

} // namespace

bool PageFit::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show) {
        auto *window = qobject_cast<QMainWindow *>(watched);
        if (window && window->isWindow()) {
            if (!window->isFullScreen())
                fill(window);
            // A desktop's window manager gives the keyboard to a window as it
            // is shown; in a page nothing does, and the keys would go on to
            // the screen just hidden.
            window->activateWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}
