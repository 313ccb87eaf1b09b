#include "window.h"

#include "accessibility.h"
#include "commandbutton.h"
#include "scaledview.h"
#include "twips.h"
#include "windowbuilder.h"
#include "windowfitter.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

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
    // Kept wholly on its screen from here on, the view standing in for a
    // frameless window's fixed size.
    new WindowFitter(this, m_view);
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
