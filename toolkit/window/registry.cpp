/*
 * Files a window's controls, timers and menu commands by name, for `bind` and `node` to find
 * later. Claiming a name and adding an object are separate steps: only `claim` notices a
 * duplicate, while `add` files whatever it is given. The lookups answer null or an empty list for
 * an unknown name, and `bind` turns that into a fatal stop through `unbound`.
 */
#include "window/registry.h"

#include "access/spokentree.h"
#include "controls/control.h"
#include "controls/controlgroup.h"
#include "time/timer.h"
#include "window/windowdef.h"

#include <QAction>
#include <algorithm>

Registry::Registry(const QString &windowName)
    : m_windowName(windowName) {}

// Defaulted here, where `SpokenTree` is a complete type, as the `unique_ptr` needs to delete it.
Registry::Registry(Registry &&) noexcept = default;
Registry &Registry::operator=(Registry &&) noexcept = default;
Registry::~Registry() = default;

void Registry::claim(const char *name, const QString &what) {
    const QString key = QLatin1String(name);
    const auto taken = m_claims.constFind(key);
    if (taken != m_claims.constEnd())
        qFatal("%s: %s names both %s and %s", qPrintable(m_windowName), name, qPrintable(*taken),
               qPrintable(what));
    m_claims.insert(key, what);
}

void Registry::add(Control *control) {
    m_controls.append(control);
    // A negative index means a control outside any array. Array members are kept in the order they
    // are added, and `bind` fills its slots by that position without looking at `index()`, so they
    // must be added in index order.
    if (control->index() < 0)
        m_byName.insert(control->name(), control);
    else
        m_arrays[control->name()].append(control);
}

void Registry::add(Timer *timer) {
    m_timers.insert(timer->name(), timer);
}

void Registry::add(QAction *command) {
    m_menu.insert(command->objectName(), command);
}

// Looks in the tables that `add` fills, so the controls must be added first.
void Registry::checkReading(const std::vector<const char *> &reading,
                            const std::vector<GroupDef> &groups) const {
    for (const char *name : reading) {
        const QString key = QLatin1String(name);
        const bool group = std::any_of(groups.begin(), groups.end(), [&key](const GroupDef &g) {
            return key == QLatin1String(g.name);
        });
        if (!group && !m_byName.contains(key) && !m_arrays.contains(key))
            qFatal("%s: its reading order names %s, which is no control of it",
                   qPrintable(m_windowName), name);
    }
}

// An array's name is not in `m_byName`, so it falls through to the spoken groups.
QObject *Registry::node(const char *name) const {
    if (Control *control = single(name))
        return control;
    return m_spoken ? m_spoken->group(QLatin1String(name)) : nullptr;
}

Control *Registry::single(const char *name) const {
    return m_byName.value(QLatin1String(name));
}

QList<Control *> Registry::members(const char *name) const {
    return m_arrays.value(QLatin1String(name));
}

Timer *Registry::timer(const char *name) const {
    return m_timers.value(QLatin1String(name));
}

QAction *Registry::menuCommand(const char *name) const {
    return m_menu.value(QLatin1String(name));
}

void Registry::unbound(const char *name, const char *what) const {
    qFatal("%s: no %s named %s", qPrintable(m_windowName), what, name);
}
