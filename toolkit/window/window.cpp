#include "window/window.h"

#include "access/accessibility.h"
#include "controls/commandbutton.h"
#include "controls/controlgroup.h"
#include "controls/label.h"
#include "controls/twips.h"
#include "text/fonts.h"
#include "window/destroyedwindow.h"
#include "window/focuschain.h"
#include "window/focusframe.h"
#include "window/menubar.h"
#include "window/scaledview.h"
#include "window/screenscale.h"
#include "window/taskbar.h"
#include "window/windowbuilder.h"
#include "window/windowfitter.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

Window::Window(const WindowDef &def, TickSource &ticks, QWidget *parent)
    : QMainWindow(parent)
    , m_name(QString::fromLatin1(def.name))
    , m_menuCentiPoints(def.font.centiPoints) {
    accessibility::install();
    destroyedwindow::endProgramOnDestroy();
    setObjectName(m_name);
    setWindowTitle(QString::fromUtf16(def.caption));
    if (def.spokenName)
        setAccessibleName(QString::fromUtf16(def.spokenName));

    Qt::WindowFlags flags = def.taskbarEntry ? Qt::Window : taskbar::offTaskbarKind();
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
    buildFocus(def);
    addKeyCommands(def);
    describe(def);

    const QSize inside(screenscale::scaled(twips::toPixels(def.at.width)),
                       screenscale::scaled(twips::toPixels(def.at.height)));
    if (def.border == Border::None) {
        m_view->setFixedSize(inside);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Its size is known before it first shows, to be fitted on a screen.
        layout()->activate();
    } else {
        const int menuHeight = def.menu.empty() ? 0 : menuBar()->sizeHint().height();
        resize(inside.width(), inside.height() + menuHeight);
    }
    move(screenscale::scaled(twips::toPixels(def.at.left)),
         screenscale::scaled(twips::toPixels(def.at.top)));
    // Kept wholly on its screen from here on, the view standing in for a
    // frameless window's fixed size.
    m_fitter = new WindowFitter(this, m_view);
}

Window::~Window() = default;

// What a screen reader is told after the screen's name as it opens: the text
// the screen shows, read at once, and how its keys work.
void Window::describe(const WindowDef &def) {
    QStringList said;
    for (const char *name : def.spokenText) {
        auto *label = qobject_cast<Label *>(m_registry.node(name));
        if (!label)
            qFatal("%s: its spoken text names %s, which is no label of it", qPrintable(m_name),
                   name);
        // A line is broken where the screen is too narrow for it, not where
        // the sentence pauses.
        said << QString(label->caption()).remove(u'\n');
    }
    if (def.spokenHelp)
        said << QString::fromUtf16(def.spokenHelp);
    m_description = said.join(QString());
    accessibility::describe(this, m_description);
}

void Window::buildFocus(const WindowDef &def) {
    QList<QObject *> stops;
    // The menu bar comes first, as it stands above everything.
    if (!def.menu.empty()) {
        stops.append(menuBar());
        menuBar()->installEventFilter(this);
    }
    for (const char *name : def.tabOrder) {
        QObject *stop = m_registry.node(name);
        if (!stop)
            qFatal("%s: its Tab order names %s, which is no control or group of it",
                   qPrintable(m_name), name);
        stops.append(stop);
    }
    m_focus = new FocusChain(stops, this);
    m_focusFrame = new FocusFrame(*m_focus, scene());
    // The ring goes with a control or group the moment it shows or hides.
    for (QObject *stop : std::as_const(stops)) {
        if (stop->isWidgetType())
            continue;
        const auto *group = qobject_cast<ControlGroup *>(stop);
        for (Control *control : group ? group->members() : QList{static_cast<Control *>(stop)})
            connect(control, &QGraphicsObject::visibleChanged, m_focusFrame, &FocusFrame::follow);
    }
    connect(m_focus, &FocusChain::currentChanged, this, [this](QObject *node) {
        takeKeyboard();
        // The menu bar tells a screen reader itself which command is marked.
        if (accessibility::listening() && !node->isWidgetType())
            accessibility::tellFocus(node);
    });
}

// The menu bar with the focus takes the keys as Alt would give them to it,
// its first command marked; the screen's controls are drawn in the window,
// which takes the keys for them.
void Window::takeKeyboard() {
    // A window without a menu has no menu bar, and asking for one would make it.
    QWidget *bar = menuWidget();
    QObject *node = m_focus->current();
    if (!node || !bar)
        return;
    if (node == bar) {
        bar->setFocus(Qt::TabFocusReason);
        if (!menuBar()->activeAction() && !menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    } else if (bar->hasFocus()) {
        setFocus(Qt::TabFocusReason);
    }
}

// Tab moves the focus, Space presses what has it, and Enter too, or the
// default button when what has the focus cannot be pressed. A screen with
// nothing to focus and no default button leaves these keys alone.
void Window::addKeyCommands(const WindowDef &def) {
    const auto add = [this](const QList<QKeySequence> &keys, auto command) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, command);
    };
    // Tab back to the menu bar, left by Escape or a click, marks it anew.
    if (!m_focus->isEmpty()) {
        add({Qt::Key_Tab}, [this] {
            m_focus->next();
            takeKeyboard();
        });
        add({Qt::Key_Backtab}, [this] {
            m_focus->previous();
            takeKeyboard();
        });
        add({Qt::Key_Space}, &Window::pressFocused);
    }
    if (!m_focus->isEmpty() || m_defaultButton)
        add({Qt::Key_Return, Qt::Key_Enter}, &Window::activate);
    if (def.escape) {
        auto *way = qobject_cast<Control *>(m_registry.node(def.escape));
        if (!way)
            qFatal("%s: Escape presses %s, which is no control of it", qPrintable(m_name),
                   def.escape);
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
    return m_registry.node(name);
}

void Window::closeForGood() {
    m_closingForGood = true;
    close();
}

void Window::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    if (visible)
        layOutMenu();
}

// Called from setVisible, the window is mapped by now, and the X server
// already knows: what is left to do before its first frame is done while the
// window manager shows it. The menu bar takes the window's font, which chooses the face, and lays
// out its commands in it. In a face whose line is not the one expected, a window of its layout's
// own size takes the bar's height before anything is drawn; one sized by the page or the window
// manager keeps its size.
void Window::layOutMenu() {
    auto *bar = qobject_cast<MenuBar *>(menuWidget());
    if (!bar || bar->isLaidOut())
        return;
    setFont(fonts::widgetFont(m_menuCentiPoints));
    bar->layOut();
    if (layout()->sizeConstraint() != QLayout::SetFixedSize)
        return;
    const QSize before = size();
    layout()->activate();
    if (size() != before)
        m_fitter->resizedByContent(size() - before);
}

void Window::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system (a restore from the
    // task bar, say); only the program's own showing begins anew.
    if (!event->spontaneous())
        emit activated();
    m_focus->settle(m_defaultButton);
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
    if (event->type() == QEvent::WindowActivate && accessibility::listening())
        accessibility::tellActive(this, m_description);
    if (event->type() == QEvent::ShortcutOverride && QAccessible::isActive() &&
        commandFor(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

// With a command marked, the menu bar takes Enter and Space to choose it
// before they can be the window's commands; Tab stays the window's.
bool Window::eventFilter(QObject *watched, QEvent *event) {
    if (watched == menuWidget() && event->type() == QEvent::ShortcutOverride &&
        menuBar()->activeAction()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            event->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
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
            if (QObject *node = accessibility::listening() ? m_focus->current() : nullptr)
                accessibility::tellFocus(node);
        },
        Qt::QueuedConnection);
}
