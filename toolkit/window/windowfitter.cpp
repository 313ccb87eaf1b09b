#include "window/windowfitter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <QtMath>

namespace {

constexpr Qt::WindowStates sizedByTheWindowManager = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr Qt::WindowStates placedByTheWindowManager = sizedByTheWindowManager | Qt::WindowMinimized;

bool isFrame(const QMargins &frame) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

} // namespace

WindowFitter::WindowFitter(QWidget *window, QWidget *content)
    : QObject(window)
    , m_window(window)
    , m_content(content)
    , m_wanted{window->frameGeometry().topLeft(), window->size()} {
    window->installEventFilter(this);
    // A monitor plugged in, the first after none among them, or one taken
    // away may take the window to another screen.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &WindowFitter::fitSoon);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &WindowFitter::fitSoon);
    // Fitted before it first exists on the screen, a window that has to move
    // still has its frame put where asked; once it exists, a move places its
    // inside.
    fit();
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // A spontaneous show is a restore from the task bar: the window is
        // left where it was.
        if (event->spontaneous())
            break;
        if (!m_watchingHandle && m_window->windowHandle()) {
            m_watchingHandle = true;
            connect(m_window->windowHandle(), &QWindow::screenChanged, this,
                    [this](QScreen *screen) {
                        watch(screen);
                        fitSoon();
                    });
        }
        watch(m_window->screen());
        if (!(m_window->windowState() & placedByTheWindowManager))
            fit();
        break;
    case QEvent::Hide:
        if (!event->spontaneous())
            keepWhereLeft(m_window->geometry());
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // One change of the window manager's comes as a resize and a move,
        // and its frame may be known by either: the window is fitted once
        // both are in.
        if (isPlaced() && m_fittedFrame.isNull())
            QMetaObject::invokeMethod(this, &WindowFitter::fitOnceFramed, Qt::QueuedConnection);
        break;
    case QEvent::WindowStateChange: {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        if (!(before & placedByTheWindowManager) && !isPlaced()) {
            keepWhereLeft(m_window->normalGeometry());
        } else if ((before & sizedByTheWindowManager) && isPlaced()) {
            // Back from full screen or maximised, the window may stand where
            // a screen that has shrunk since no longer reaches. It is fitted
            // once the window manager has framed it again: until then it
            // reads as it was, with no frame or another. The window manager
            // may have put it back before its state says so.
            m_fittedFrame = QMargins();
            QMetaObject::invokeMethod(this, &WindowFitter::fitOnceFramed, Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void WindowFitter::fit() {
    // A platform may have no screen at all, or one with no monitor behind it
    // and no area: the window keeps its size for the monitor that comes next.
    QScreen *screen = m_window->screen();
    if (!screen || screen->availableGeometry().isEmpty())
        return;
    const QWindow *handle = m_window->windowHandle();
    m_fittedFrame = handle ? handle->frameMargins() : QMargins();
    m_fittedScreen = screen;
    m_fittedArea = screen->availableGeometry();
    // On a scaled screen the frame and the screen's area are known only to
    // the nearest scaled pixel: a pixel more all round keeps all of it on.
    const int slack = m_window->devicePixelRatio() == 1.0 ? 0 : 1;
    const QPoint toFrame(slack, slack);
    const WindowPlacement fitted =
        fitOnScreen({m_wanted.place - toFrame, m_wanted.inside},
                    m_fittedFrame + QMargins(slack, slack, slack, slack), m_fittedArea);
    m_fitted = {fitted.place + toFrame, fitted.inside};
    if (fitted.inside != m_window->size()) {
        QLayout *layout = m_window->layout();
        if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
            // A frameless window cannot be resized by hand: its content's
            // fixed size changes instead, the menu bar keeping its height.
            m_content->setFixedSize(fitted.inside - (m_window->size() - m_content->size()));
            layout->activate();
        } else {
            m_window->resize(fitted.inside);
        }
    }
    if (m_fitted.place != m_window->frameGeometry().topLeft())
        m_window->move(m_fitted.place);
}

void WindowFitter::resizedByContent(const QSize &by) {
    m_wanted.inside += by;
    if (isPlaced())
        fit();
}

void WindowFitter::fitOnceFramed() {
    // The frame a window manager puts round the window is known only once
    // the window is on the screen, and it moves the inside when it comes.
    // Midway the frame may read as less than none, and the window as
    // somewhere it is not: only the place wanted is fitted again. Later
    // changes of the frame are the window manager's or the player's own.
    if (!isPlaced() || !m_fittedFrame.isNull())
        return;
    const QMargins frame = m_window->windowHandle()->frameMargins();
    if (!frame.isNull() && isFrame(frame))
        fit();
}

void WindowFitter::fitSoon() {
    // Screens change in bursts (a monitor goes, the next becomes the first,
    // the panel's area follows): the window is fitted once they are done.
    // Where it stands now is read before the window manager moves it too.
    if (m_fitPending)
        return;
    if (isPlaced())
        keepWhereLeft(m_window->geometry());
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitPending = false;
            if (isPlaced())
                fit();
        },
        Qt::QueuedConnection);
}

void WindowFitter::watch(QScreen *screen) {
    if (screen == m_screen)
        return;
    disconnect(m_screenResized);
    disconnect(m_screenAreaChanged);
    m_screen = screen;
    if (!screen)
        return;
    m_screenResized = connect(screen, &QScreen::geometryChanged, this, &WindowFitter::fitSoon);
    m_screenAreaChanged =
        connect(screen, &QScreen::availableGeometryChanged, this, &WindowFitter::fitSoon);
}

void WindowFitter::keepWhereLeft(const QRect &inside) {
    // Only a framed window reads back where it stands: a frameless one under
    // a window manager may read as at the screen's corner. And only a
    // placement that lies wholly on the area the window was last fitted to,
    // on the same screen, is the player's: what a screen that went, or a
    // window manager's smallest size, left behind is no one's wish.
    if (m_fittedFrame.isNull() || m_window->screen() != m_fittedScreen || !inside.isValid())
        return;
    const QRect outside = inside.marginsAdded(m_fittedFrame);
    if (!m_fittedArea.contains(outside))
        return;
    // A place or size that no fit gave the window is the player's own, and
    // is wanted from then on. On a scaled screen a fitted window reads back
    // only to within a scaled pixel or two.
    const qreal ratio = m_window->devicePixelRatio();
    const int near = ratio == 1.0 ? 0 : 2 * qCeil(ratio);
    if ((outside.topLeft() - m_fitted.place).manhattanLength() > 2 * near)
        m_wanted.place = outside.topLeft();
    if (qAbs(inside.width() - m_fitted.inside.width()) > near ||
        qAbs(inside.height() - m_fitted.inside.height()) > near)
        m_wanted.inside = inside.size();
}

bool WindowFitter::isPlaced() const {
    return m_window->isVisible() && !(m_window->windowState() & placedByTheWindowManager);
}
