#pragma once

#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <type_traits>
#include <vector>

class CommandButton;
class Control;
class ScaledView;
class SpokenTree;
struct GroupDef;
class Timer;
class QAction;
class QGraphicsScene;

// What a window's builder made of its definition: the scene and the view that
// shows it, every control in the order of the definition, the default button,
// what a screen reader finds, and each control, control array, timer and menu
// command by its name. Each name stands for one thing only.
class Registry {
public:
    explicit Registry(const QString &windowName = QString());
    Registry(Registry &&) noexcept;
    Registry &operator=(Registry &&) noexcept;
    ~Registry();

    QGraphicsScene *scene() const { return m_scene; }
    ScaledView *view() const { return m_view; }
    const QList<Control *> &controls() const { return m_controls; }
    CommandButton *defaultButton() const { return m_defaultButton; }
    const SpokenTree *spokenTree() const { return m_spoken.get(); }
    // The control or group of this name, as a screen reader is told of it.
    QObject *node(const char *name) const;

    // The control, timer or menu command of this name, or every member of
    // the control array, of the class the pointer asks for. A name that is
    // missing, or names something else, stops the program at its start.
    template <class T> void bind(T *&to, const char *name) const;
    template <class T, std::size_t N> void bind(std::array<T *, N> &to, const char *name) const;

private:
    friend class WindowBuilder;

    // Takes a name for what `what` says; a name already taken stops the
    // program, naming both that have it.
    void claim(const char *name, const QString &what);
    void add(Control *control);
    void add(Timer *timer);
    void add(QAction *command);
    // Every name of the reading order names a control or group of the window.
    void checkReading(const std::vector<const char *> &reading,
                      const std::vector<GroupDef> &groups) const;

    Control *single(const char *name) const;
    QList<Control *> members(const char *name) const;
    Timer *timer(const char *name) const;
    QAction *menuCommand(const char *name) const;
    [[noreturn]] void unbound(const char *name, const char *what) const;

    QString m_windowName;
    QGraphicsScene *m_scene = nullptr;
    ScaledView *m_view = nullptr;
    QList<Control *> m_controls;
    CommandButton *m_defaultButton = nullptr;
    std::unique_ptr<SpokenTree> m_spoken;
    // What each name was taken for, as a fault names it.
    QHash<QString, QString> m_claims;
    QHash<QString, Control *> m_byName;
    // The members of each control array, in the order of their indices.
    QHash<QString, QList<Control *>> m_arrays;
    QHash<QString, Timer *> m_timers;
    QHash<QString, QAction *> m_menu;
};

template <class T> void Registry::bind(T *&to, const char *name) const {
    if constexpr (std::is_same_v<T, Timer>)
        to = timer(name);
    else if constexpr (std::is_same_v<T, QAction>)
        to = menuCommand(name);
    else
        to = qgraphicsitem_cast<T *>(single(name));
    if (!to)
        unbound(name, T::staticMetaObject.className());
}

template <class T, std::size_t N>
void Registry::bind(std::array<T *, N> &to, const char *name) const {
    const QList<Control *> all = members(name);
    if (all.size() != qsizetype(N))
        unbound(name, qPrintable(QStringLiteral("array of %1 members").arg(N)));
    for (std::size_t i = 0; i < N; ++i) {
        to[i] = qgraphicsitem_cast<T *>(all[qsizetype(i)]);
        if (!to[i])
            unbound(name, qPrintable(QStringLiteral("array of %1")
                                         .arg(QLatin1String(T::staticMetaObject.className()))));
    }
}
