#include "window.h"

#include "accessibility.h"
#include "commandbutton.h"
#include "controlgroup.h"
#include "focuschain.h"
#include "focusframe.h"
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

#include <QAction>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace {

// Picture boxes and buttons are drawn in front of every other control.
constexpr qreal frontLayer = 1e6;

bool isFrame(const QMargins &frame) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

} // namespace

Window::Window(const WindowDef &def, TickSource &ticks, QWidget *parent)
    : QMainWindow(parent)
    , m_name(QString::fromLatin1(def.name))
    , m_scene(new QGraphicsScene(0, 0, def.at.width, def.at.height, this)) {
    accessibility::install();
    setObjectName(m_name);
    setWindowTitle(QString::fromUtf16(def.caption));
    if (def.spokenName)
        setAccessibleName(QString::fromUtf16(def.spokenName));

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
    m_spoken = std::make_unique<SpokenTree>(m_controls, def.groups, def.reading, this);
    QList<QObject *> stops;
    for (const char *name : def.tabOrder) {
        QObject *stop = node(name);
        if (!stop)
            unbound(name, "control or group to take the focus");
        stops.append(stop);
    }
    m_focus = new FocusChain(stops, this);
    m_focusFrame = new FocusFrame(*m_focus, m_scene);
    // The ring goes with a control or group the moment it shows or hides.
    for (QObject *stop : std::as_const(stops)) {
        const auto *group = qobject_cast<ControlGroup *>(stop);
        for (Control *control : group ? group->members() : QList{static_cast<Control *>(stop)})
            connect(control, &QGraphicsObject::visibleChanged, m_focusFrame, &FocusFrame::follow);
    }
    connect(m_focus, &FocusChain::currentChanged, this, [](QObject *node) {
        if (QAccessible::isActive())
            accessibility::tellFocus(node);
    });
    addKeyCommands(def);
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

// Tab moves the focus, Space presses what has it, and Enter too, or the
// default button when what has the focus cannot be pressed. A screen with no
// focus to move and no default button leaves these keys to its menu bar.
void Window::addKeyCommands(const WindowDef &def) {
    const auto add = [this](const QList<QKeySequence> &keys, auto command) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, command);
    };
    if (!def.tabOrder.empty()) {
        add({Qt::Key_Tab}, [this] { m_focus->next(); });
        add({Qt::Key_Backtab}, [this] { m_focus->previous(); });
        add({Qt::Key_Space}, &Window::pressFocused);
    }
    if (!def.tabOrder.empty() || m_defaultButton)
        add({Qt::Key_Return, Qt::Key_Enter}, &Window::activate);
    if (def.escape) {
        Control *way = single(def.escape);
        if (!way)
            unbound(def.escape, "control for Escape");
        add({Qt::Key_Escape}, [way] { way->press(); });
    }
    if (def.fullScreenKey)
        add({Qt::Key_F11}, [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
}

void Window::pressFocused() {
    if (auto *control = qobject_cast<Control *>(m_focus->current());
        control && control->isPressable())
        control->press();
}

void Window::activate() {
    auto *control = qobject_cast<Control *>(m_focus->current());
    if (control && control->isPressable())
        control->press();
    else if (m_defaultButton)
        m_defaultButton->press();
}

QObject *Window::node(const char *name) const {
    if (Control *control = single(name))
        return control;
    return m_spoken ? m_spoken->group(QLatin1String(name)) : nullptr;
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
    m_focus->settle(m_defaultButton);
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
    if (QGraphicsItem *grabber = m_scene->mouseGrabberItem())
        grabber->ungrabMouse();
}

// The command of this window, or of its screen, that a key stands for.
QAction *Window::commandFor(const QKeyEvent *event) const {
    const QKeySequence key(event->keyCombination().key() |
                           (event->modifiers() & ~Qt::KeypadModifier));
    const QList<QAction *> commands = actions();
    const auto found = std::find_if(commands.begin(), commands.end(), [&key](QAction *command) {
        return command->isEnabled() && command->shortcuts().contains(key);
    });
    return found == commands.end() ? nullptr : *found;
}

// Qt takes a key that is a command before the screen reader can see it, and
// the screen reader's own keys, such as keypad Enter for where-am-I, would
// never reach it. While one listens, the window asks for its command keys as
// plain key presses, which pass the screen reader first, and runs the command
// for those it leaves.
bool Window::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride && QAccessible::isActive() &&
        commandFor(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

void Window::keyPressEvent(QKeyEvent *event) {
    if (QAction *command = commandFor(event)) {
        command->trigger();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Window::focusInEvent(QFocusEvent *event) {
    QMainWindow::focusInEvent(event);
    // As the window takes the keyboard, a screen reader is told that the
    // window has the focus; once that is done it is told where inside.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QObject *node = QAccessible::isActive() ? m_focus->current() : nullptr)
                accessibility::tellFocus(node);
        },
        Qt::QueuedConnection);
}

void Window::closeEvent(QCloseEvent *event) {
    // Whoever handles the request may end the program, which closes this
    // window for good from inside its own close.
    if (!m_closingForGood)
        emit closeRequested();
    event->setAccepted(m_closingForGood);
}
