#include "window/windowbuilder.h"

#include "access/spokentree.h"
#include "controls/commandbutton.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "controls/shape.h"
#include "text/fonts.h"
#include "time/timer.h"
#include "window/fingerpresses.h"
#include "window/menubar.h"
#include "window/menubarstyle.h"
#include "window/scaledview.h"

#include <QAction>
#include <QGraphicsScene>
#include <QMainWindow>

namespace {

// Picture boxes and buttons are drawn in front of every other control.
constexpr qreal frontLayer = 1e6;

} // namespace

WindowBuilder::WindowBuilder(const WindowDef &def, TickSource &ticks)
    : m_def(def)
    , m_ticks(ticks)
    , m_registry(QString::fromLatin1(def.name)) {}

Registry WindowBuilder::build(QMainWindow &window) {
    buildView(window);
    buildMenu(window);
    buildControls();
    for (std::size_t i = 0; i < m_def.groups.size(); ++i)
        m_registry.claim(m_def.groups[i].name, QStringLiteral("group %1").arg(i));
    m_registry.checkReading(m_def.reading, m_def.groups);
    m_registry.m_spoken =
        std::make_unique<SpokenTree>(m_registry.m_controls, m_def.groups, m_def.reading, &window);
    buildTimers(window);
    return std::move(m_registry);
}

void WindowBuilder::buildView(QMainWindow &window) {
    auto *scene = new QGraphicsScene(0, 0, m_def.at.width, m_def.at.height, &window);
    // Few items ever move, and a repaint of a small rectangle would otherwise
    // test every item of the screen against it: the index finds the few under
    // it at once.
    scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    const QColor background = m_def.back.orElse(palette::windowFace());
    m_registry.m_scene = scene;
    m_registry.m_view = new ScaledView(scene, background, &window);
    new FingerPresses(m_registry.m_view);
    window.setCentralWidget(m_registry.m_view);
}

void WindowBuilder::buildMenu(QMainWindow &window) {
    // A window with a menu is given its font, the menu bar's, once it is
    // shown (`Window::layOutMenu`): choosing the face would keep it from the
    // screen.
    if (m_def.menu.empty()) {
        window.setFont(fonts::widgetFont(m_def.font.centiPoints));
    } else {
        // The menu bar is drawn in the window even where a panel offers a
        // global menu: the frameless title screen would be left with no
        // commands at all. Kept from the panel before it joins the window, it
        // is never announced there; Qt hid it for the panel, so it is shown.
        auto *bar = new MenuBar(fonts::widgetPixelSize(m_def.font.centiPoints));
        bar->setNativeMenuBar(false);
        auto *style = new MenuBarStyle;
        style->setParent(bar);
        bar->setStyle(style);
        window.setMenuBar(bar);
        bar->show();
    }
    for (std::size_t i = 0; i < m_def.menu.size(); ++i) {
        const MenuCommandDef &command = m_def.menu[i];
        m_registry.claim(command.name, QStringLiteral("menu command %1").arg(i));
        QAction *action = window.menuBar()->addAction(QString::fromUtf16(command.caption));
        action->setObjectName(QString::fromLatin1(command.name));
        m_registry.add(action);
    }
}

void WindowBuilder::buildControls() {
    qreal z = 0;
    for (std::size_t row = 0; row < m_def.controls.size(); ++row) {
        const ControlDef &def = m_def.controls[row];
        m_registry.claim(def.name, QStringLiteral("control %1").arg(row));
        PictureBox *box = nullptr;
        if (def.parent)
            m_registry.bind(box, def.parent);
        QGraphicsItem *parent = box ? box->client() : nullptr;
        const int members = def.count > 0 ? def.count : 1;
        for (int i = 0; i < members; ++i) {
            Control *control = create(def, def.count > 0 ? i : -1, parent);
            // Earlier in the definition is in front.
            const bool front =
                def.kind == ControlKind::PictureBox || def.kind == ControlKind::Button;
            control->setZValue((front ? frontLayer : 0) - ++z);
            if (!parent)
                m_registry.m_scene->addItem(control);
            m_registry.add(control);
        }
    }
}

Control *WindowBuilder::create(const ControlDef &def, int index, QGraphicsItem *parent) {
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
            m_registry.m_defaultButton = button;
        return button;
    }
    }
    Q_UNREACHABLE();
}

void WindowBuilder::buildTimers(QMainWindow &window) {
    for (std::size_t i = 0; i < m_def.timers.size(); ++i) {
        const TimerDef &timer = m_def.timers[i];
        m_registry.claim(timer.name, QStringLiteral("timer %1").arg(i));
        m_registry.add(
            new Timer(QString::fromLatin1(timer.name), timer.interval, m_ticks, &window));
    }
}
