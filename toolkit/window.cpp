#include "window.h"

#include "accessibility.h"
#include "commandbutton.h"
#include "scaledview.h"
#include "twips.h"
#include "windowbuilder.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace {

bool isFrame(const QMargins &frame) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

} // namespace

Window::Window(const WindowDef &def, TickSource &ticks, QWidget *parent)
    : QMainWindow(parent)
    , m_name(QString::fromLatin1(def.name)) {
    accessibility::install();
    setObjectName(m_name);
    setWindowTitle(QString::fromUtf16(def.caption));

    Qt::WindowFlags flags = def.taskbarEntry ? Qt::Window : Qt::Tool;
    if (def.border == Border::None) {
        flags |= Qt::FramelessWindowHint;
    } else if (!def.minMaxButtons) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setFocusPolicy(Qt::StrongFocus);

    m_registry = WindowBuilder(def, ticks).build(*this);
    m_view = m_registry.view();
    m_defaultButton = m_registry.defaultButton();

    const QSize inside(twips::toPixels(def.at.width), twips::toPixels(def.at.height));
    if (def.border == Border::None) {
        m_view->setFixedSize(inside);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Its size is known before it first shows, to be fitted on a screen.
        layout()->activate();
    } else {
        const int menuHeight = def.menu.empty() ? 0 : menuBar()->sizeHint().height();
        resize(inside.width(), inside.height() + menuHeight);
    }
    move(twips::toPixels(def.at.left), twips::toPixels(def.at.top));
}

Window::~Window() = default;

void Window::closeForGood() {
    m_closingForGood = true;
    close();
}

void Window::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system (a restore from the
    // task bar, say); only the program's own showing begins anew.
    if (!event->spontaneous())
        emit activated();
}

void Window::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Where the window stands now: the layout's place and size when it
        // first shows, where it was left each time after. Fitted before it
        // first exists on the screen, a window that has to move still has
        // its frame put where asked; once it exists, a move places its inside.
        m_wanted = {frameGeometry().topLeft(), geometry().size()};
        fitOnItsScreen();
    }
    QMainWindow::setVisible(visible);
}

void Window::moveEvent(QMoveEvent *event) {
    QMainWindow::moveEvent(event);
    // The frame a window manager puts round the window is known only once
    // the window is on the screen, and it moves the inside when it comes.
    // Midway the frame may read as less than none, and the window as
    // somewhere it is not: only the place wanted is fitted again. Later
    // changes of the frame are the window manager's or the player's own
    // (maximised, full screen) and are left as they are.
    if (!isVisible() || !m_fittedFrame.isNull())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull() && isFrame(frame))
        fitOnItsScreen();
}

void Window::fitOnItsScreen() {
    m_fittedFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // On a scaled screen the frame and the screen's area are known only to
    // the nearest scaled pixel: a pixel more all round keeps all of it on.
    const int slack = devicePixelRatio() == 1.0 ? 0 : 1;
    const QPoint toFrame(slack, slack);
    const WindowPlacement fitted = fitOnScreen({m_wanted.place - toFrame, m_wanted.inside},
                                               m_fittedFrame + QMargins(slack, slack, slack, slack),
                                               screen()->availableGeometry());
    if (fitted.inside != size()) {
        if (layout()->sizeConstraint() == QLayout::SetFixedSize) {
            // A frameless window cannot be resized by hand: its fixed size
            // shrinks instead, the menu bar keeping its height.
            m_view->setFixedSize(fitted.inside - (size() - m_view->size()));
            layout()->activate();
        } else {
            resize(fitted.inside);
        }
    }
    if (fitted.place + toFrame != frameGeometry().topLeft())
        move(fitted.place + toFrame);
}

void Window::hideEvent(QHideEvent *event) {
    QMainWindow::hideEvent(event);
    // A button held down while the window goes away is never released here;
    // the control holding the grab would swallow the next press and release.
    if (QGraphicsItem *grabber = scene()->mouseGrabberItem())
        grabber->ungrabMouse();
}

void Window::closeEvent(QCloseEvent *event) {
    // Whoever handles the request may end the program, which closes this
    // window for good from inside its own close.
    if (!m_closingForGood)
        emit closeRequested();
    event->setAccepted(m_closingForGood);
}

void Window::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_defaultButton) {
        m_defaultButton->press();
        return;
    }
    emit keyPressed(key);
    QMainWindow::keyPressEvent(event);
}
