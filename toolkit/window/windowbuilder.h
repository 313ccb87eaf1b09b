#pragma once

#include "window/registry.h"
#include "window/windowdef.h"

class QGraphicsItem;
class QMainWindow;
class TickSource;

// Turns a screen's definition into what its window shows: the scene in twips
// and the view of it, the menu bar, the controls in drawing order, earlier
// rows in front with picture boxes and buttons before everything else, and
// the timers, ticked from the given source. What it made is handed back in a
// registry, by name.
class WindowBuilder {
public:
    WindowBuilder(const WindowDef &def, TickSource &ticks);

    Registry build(QMainWindow &window);

private:
    void buildView(QMainWindow &window);
    void buildMenu(QMainWindow &window);
    void buildControls();
    Control *create(const ControlDef &def, int index, QGraphicsItem *parent);
    void buildTimers(QMainWindow &window);

    const WindowDef &m_def;
    TickSource &m_ticks;
    Registry m_registry;
};
