/*
 * Works out in the constructor which node holds which, and later answers from the two maps filled
 * there: one leads from a node up to its holder, the other from a holder down to its children.
 * Groups are made first, then nodes are placed, then siblings are put in reading order.
 */
#include "access/spokentree.h"

#include "controls/control.h"
#include "controls/controlgroup.h"
#include "window/windowdef.h"

#include <algorithm>

namespace {

// The nearest control that holds `control`, such as its picture box.
Control *holderOf(const Control *control) {
    // Parent items that are no controls are passed over; qobject_cast needs a QObject, which a
    // plain QGraphicsItem is not.
    for (QGraphicsItem *item = control->parentItem(); item; item = item->parentItem()) {
        if (QGraphicsObject *object = item->toGraphicsObject())
            if (auto *holder = qobject_cast<Control *>(object))
                return holder;
    }
    return nullptr;
}

QString nameOf(const QObject *node) {
    if (auto *control = qobject_cast<const Control *>(node))
        return control->name();
    return static_cast<const ControlGroup *>(node)->arrayName();
}

} // namespace

SpokenTree::SpokenTree(const QList<Control *> &controls, const std::vector<GroupDef> &groups,
                       const std::vector<const char *> &reading, QObject *owner) {
    // Groups first: a control may be told within a group defined after it.
    for (const GroupDef &def : groups) {
        const QString name = QLatin1String(def.name);
        if (m_groups.contains(name))
            qFatal("%s: two groups of this name", def.name);
        m_groups.insert(name, new ControlGroup(name, def.speech, ControlGroup::Gathered, owner));
    }
    for (Control *control : controls) {
        if (control->speech().as != Spoken::Group)
            continue;
        // A reference to the map's own slot: a name not met before gets a null entry, and
        // assigning the new group fills it.
        ControlGroup *&group = m_groups[control->name()];
        if (!group)
            group =
                new ControlGroup(control->name(), control->speech(), ControlGroup::Array, owner);
        group->add(control);
        control->setGroup(group);
    }
    for (Control *control : controls) {
        const Speech &speech = control->speech();
        if (speech.as == Spoken::Decoration)
            continue;
        QObject *node = control;
        if (speech.as == Spoken::Group) {
            node = control->group();
            // The first control of an array places it; of three with one name, the second and
            // third find it here and add no duplicate.
            if (m_parent.contains(node))
                continue;
        }
        QObject *holder = holderOf(control);
        if (speech.within) {
            ControlGroup *within = m_groups.value(QLatin1String(speech.within));
            if (!within)
                qFatal("%s: no group %s to be told within", qPrintable(control->name()),
                       speech.within);
            // A group of the screen's own says what its members show; a
            // control told within an array, as the board's slots are, is told
            // of only as the array is.
            if (within->kind() == ControlGroup::Gathered)
                within->add(control);
            control->setGroup(within);
            holder = within;
        }
        m_parent.insert(node, holder);
        m_children[holder].append(node);
    }
    // A group of the screen's own is held by the screen.
    for (const GroupDef &def : groups) {
        ControlGroup *group = m_groups.value(QLatin1String(def.name));
        m_parent.insert(group, nullptr);
        m_children[nullptr].append(group);
    }

    // The place in the reading list, or the list's length for a name not in it: with a, b listed,
    // siblings c, b, a rank 2, 1, 0 and come out a, b, c. Equal ranks keep the order they were
    // added in, as the sort is stable.
    const auto rank = [&reading](const QObject *node) {
        const QString name = nameOf(node);
        const auto at = std::find_if(reading.begin(), reading.end(), [&name](const char *listed) {
            return name == QLatin1String(listed);
        });
        return at - reading.begin();
    };
    for (QList<QObject *> &siblings : m_children)
        std::stable_sort(siblings.begin(), siblings.end(),
                         [&rank](const QObject *a, const QObject *b) { return rank(a) < rank(b); });
    for (ControlGroup *group : std::as_const(m_groups))
        group->remember();
}

const QList<QObject *> &SpokenTree::children(const QObject *node) const {
    // Shared by nodes without children, so that the returned reference outlives the call.
    static const QList<QObject *> none;
    const auto it = m_children.find(node);
    return it == m_children.end() ? none : *it;
}

QObject *SpokenTree::parent(const QObject *node) const {
    // Null too for a node the tree does not hold, such as a decoration.
    return m_parent.value(node);
}
