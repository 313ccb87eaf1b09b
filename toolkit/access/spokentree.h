#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <vector>

class Control;
class ControlGroup;
struct GroupDef;

// What a screen reader finds on a screen: its controls in reading order,
// those a picture box holds under the box, each control array and each group
// of the screen's own spoken as one object, and no decoration. A node is a
// control or a group; the screen itself is the null node.
class SpokenTree {
public:
    // The groups are made here and owned by `owner`.
    SpokenTree(const QList<Control *> &controls, const std::vector<GroupDef> &groups,
               const std::vector<const char *> &reading, QObject *owner);

    const QList<QObject *> &children(const QObject *node) const;
    // The node that holds `node`, or null for the screen.
    QObject *parent(const QObject *node) const;
    // The group of a control array or of the screen's own, by its name.
    ControlGroup *group(const QString &name) const { return m_groups.value(name); }

private:
    QHash<QString, ControlGroup *> m_groups;
    QHash<const QObject *, QList<QObject *>> m_children;
    QHash<const QObject *, QObject *> m_parent;
};
