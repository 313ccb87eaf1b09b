#include "pagefit.h"

#include "window/menubarstyle.h"
#include "window/scaledview.h"
#include "window/window.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <algorithm>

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

// The menu bar's height at the desktop's size, kept from before it is first
// scaled.
int naturalHeight(QMenuBar *bar) {
    const char *key = "ponorikaNaturalHeight";
    if (!bar->property(key).isValid())
        bar->setProperty(key, bar->sizeHint().height());
    return bar->property(key).toInt();
}

// The desktop's window with its menu bar, scaled whole to fit the page: the
// words of the menu grow with the screen they belong to, and sit above it,
// not in the page's corner.
void scaleWithMenu(QMainWindow *window) {
    auto *bar = qobject_cast<QMenuBar *>(window->menuWidget());
    auto *view = qobject_cast<ScaledView *>(window->centralWidget());
    auto *style = bar ? qobject_cast<MenuBarStyle *>(bar->style()) : nullptr;
    if (!view || !style)
        return;
    const QSizeF screen = view->sizeHint();
    const QSizeF page = window->size();
    const qreal scale = std::min(page.width() / screen.width(),
                                 page.height() / (screen.height() + naturalHeight(bar)));
    QFont font = window->font();
    font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    style->setScale(scale);
    bar->setFont(font);
    const QSize whole(qRound(screen.width() * scale),
                      qRound(screen.height() * scale) + bar->sizeHint().height());
    const int left = std::max(0, (window->width() - whole.width()) / 2);
    const int top = std::max(0, (window->height() - whole.height()) / 2);
    window->setContentsMargins(left, top, std::max(0, window->width() - whole.width() - left),
                               std::max(0, window->height() - whole.height() - top));
}

// The margins round a screen with a menu bar are the window's own, painted
// in the screen's background colour; the bar keeps its own.
void paintMargins(QMainWindow *window) {
    auto *view = qobject_cast<ScaledView *>(window->centralWidget());
    QWidget *bar = window->menuWidget();
    if (!view || !bar)
        return;
    QPalette own = bar->palette();
    own.setBrush(QPalette::Window, own.window());
    bar->setPalette(own);
    QPalette margins = window->palette();
    margins.setBrush(QPalette::Window, view->backgroundBrush());
    window->setPalette(margins);
}

} // namespace

bool PageFit::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
        auto *window = qobject_cast<QMainWindow *>(watched);
        if (window && window->isWindow()) {
            if (event->type() == QEvent::Resize) {
                scaleWithMenu(window);
            } else {
                // Scaled to the page from its first showing, in its face.
                if (auto *screen = qobject_cast<Window *>(window))
                    screen->layOutMenu();
                if (!window->isFullScreen()) {
                    fill(window);
                    paintMargins(window);
                }
                // A desktop's window manager gives the keyboard to a window
                // as it is shown; in a page nothing does, and the keys would
                // go on to the screen just hidden.
                window->activateWindow();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
