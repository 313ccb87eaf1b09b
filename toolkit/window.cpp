#include "window.h"

#include "accessibility.h"
#include "commandbutton.h"
#include "fonts.h"
#include "image.h"
#include "label.h"
#include "menubarstyle.h"
#include "picturebox.h"
#include "scaledview.h"
#include "shape.h"
#include "spokentree.h"
#include "timer.h"
#include "twips.h"
#include "windowfitter.h"

#include <QCloseEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

namespace {

// Picture boxes and buttons are drawn in front of every other control.
constexpr qreal frontLayer = 1e6;

} // namespace

Window::Window(const WindowDef &def, TickSource &ticks, QWidget *parent)
    : QMainWindow(parent)
    , m_name(QString::fromLatin1(def.name))
    , m_scene(new QGraphicsScene(0, 0, def.at.width, def.at.height, this)) {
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

    // Few items ever move, and a repaint of a small rectangle would otherwise
    // test every item of the screen against it: the index finds the few under
    // it at once.
    m_scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    const QColor background = def.back.orElse(palette::windowFace());
    m_view = new ScaledView(m_scene, background, this);
    setCentralWidget(m_view);
    setFocusPolicy(Qt::StrongFocus);
    setFont(fonts::widgetFont(def.font.centiPoints));

    if (!def.menu.empty()) {
        // The menu bar is drawn in the window even where a panel offers a
        // global menu: the frameless title screen would be left with no
        // commands at all. Kept from the panel before it joins the window, it
        // is never announced there; Qt hid it for the panel, so it is shown.
        auto *bar = new QMenuBar;
        bar->setNativeMenuBar(false);
        auto *style = new MenuBarStyle;
        style->setParent(bar);
        bar->setStyle(style);
        setMenuBar(bar);
        bar->show();
    }
    for (const MenuCommandDef &command : def.menu) {
        QAction *action = menuBar()->addAction(QString::fromUtf16(command.caption));
        action->setObjectName(QString::fromLatin1(command.name));
        m_menu.insert(action->objectName(), action);
    }

    build(def.controls);
    m_spoken = std::make_unique<SpokenTree>(m_controls, def.reading, this);
    for (const TimerDef &timer : def.timers)
        m_timers.insert(QLatin1String(timer.name),
                        new Timer(QString::fromLatin1(timer.name), timer.interval, ticks, this));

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

void Window::build(const std::vector<ControlDef> &defs) {
    qreal z = 0;
    for (const ControlDef &def : defs) {
        PictureBox *box = nullptr;
        if (def.parent)
            bind(box, def.parent);
        QGraphicsItem *parent = box ? box->client() : nullptr;
        const int members = def.count > 0 ? def.count : 1;
        for (int i = 0; i < members; ++i) {
            Control *control = create(def, def.count > 0 ? i : -1, parent);
            // Earlier in the definition is in front.
            const bool front =
                def.kind == ControlKind::PictureBox || def.kind == ControlKind::Button;
            control->setZValue((front ? frontLayer : 0) - ++z);
            if (!parent)
                m_scene->addItem(control);
            m_controls.append(control);
            if (control->index() < 0)
                m_byName.insert(control->name(), control);
            else
                m_arrays[control->name()].append(control);
        }
    }
}

Control *Window::create(const ControlDef &def, int index, QGraphicsItem *parent) {
    switch (def.kind) {
    case ControlKind::Label:
        return new Label(def, index, parent);
    case ControlKind::Image:
        return new Image(def, index, parent);
    case ControlKind::Shape:
        return new Shape(def, index, parent);
    case ControlKind::PictureBox:
        return new PictureBox(def, index, parent);
    case ControlKind::Button: {
        auto *button = new CommandButton(def, index, parent);
        if (def.isDefault)
            m_defaultButton = button;
        return button;
    }
    }
    Q_UNREACHABLE();
}

Control *Window::single(const char *name) const {
    return m_byName.value(QLatin1String(name));
}

QList<Control *> Window::members(const char *name) const {
    return m_arrays.value(QLatin1String(name));
}

Timer *Window::timer(const char *name) const {
    return m_timers.value(QLatin1String(name));
}

QAction *Window::menuCommand(const char *name) const {
    return m_menu.value(QLatin1String(name));
}

void Window::unbound(const char *name, const char *what) const {
    qFatal("%s: no %s named %s", qPrintable(m_name), what, name);
}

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
    if (QGraphicsItem *grabber = m_scene->mouseGrabberItem())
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
