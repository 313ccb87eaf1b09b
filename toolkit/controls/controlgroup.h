#pragma once

#include "controls/controldef.h"

#include <QList>
#include <QObject>
#include <QRectF>

class Control;

// Controls that a screen reader is told of as one object: a control array,
// such as a ring of cells or a board, or a group the screen gathers from
// controls of several kinds, such as a score. It has a short name, a value
// read from its members, and is shown while any member is.
class ControlGroup : public QObject {
    Q_OBJECT
public:
    enum Kind { Array, Gathered };

    ControlGroup(const QString &arrayName, const Speech &speech, Kind kind,
                 QObject *parent = nullptr);

    const QString &arrayName() const { return m_arrayName; }
    Kind kind() const { return m_kind; }
    QString spokenName() const;
    QString value() const;
    bool isVisible() const;
    // Where its shown members are, together.
    QRectF sceneRect() const;
    const QList<Control *> &members() const { return m_members; }

    void add(Control *member);
    // What the group tells now is what a listener is taken to know.
    void remember();
    // A member changed. A screen reader hears what the group tells once the
    // event is done, however many members changed in it.
    void memberChanged();

private:
    void tell();

    QString m_arrayName;
    Speech m_speech;
    Kind m_kind;
    QList<Control *> m_members;
    QString m_toldValue;
    bool m_toldVisible = false;
    bool m_pending = false;
};
