#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <vector>

class Control;
class ControlGroup;

// What a screen reader finds on a screen: its controls in reading order,
// those a picture box holds under the box, each control array spoken as one
// group, and no decoration. A node is a control or a group; the screen itself
// is the null node.
class SpokenTree {
public:
    // The groups are made here and owned by `owner`.
    SpokenTree(const QList<Control *> &controls, const std::vector<const char *> &reading,
               QObject *owner);

    const QList<QObject *> &children(const QObject *node) const;
    // The node that holds `node`, or null for the screen.
    QObject *parent(const QObject *node) const;
    ControlGroup *group(const QString &arrayName) const { return m_groups.value(arrayName); }

private:
    QHash<QString, ControlGroup *> m_groups;
    QHash<const QObject *, QList<QObject *>> m_children;
    QHash<const QObject *, QObject *> m_parent;
};
