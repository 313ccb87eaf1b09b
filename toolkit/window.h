#pragma once

#include "screenfit.h"
#include "windowdef.h"

#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <array>
#include <memory>
#include <type_traits>

class CommandButton;
class Control;
class FocusChain;
class FocusFrame;
class ScaledView;
class SpokenTree;
class TickSource;
class Timer;
class QAction;
class QGraphicsScene;

// A screen built from its definition: the frame and menu bar it asks for, and
// its controls drawn on one scene in twips, earlier rows in front. Picture
// boxes and buttons stand in front of everything else. Its timers tick from
// the tick source it is given.
class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const WindowDef &def, TickSource &ticks, QWidget *parent = nullptr);
    ~Window() override;

    const QString &name() const { return m_name; }
    QGraphicsScene *scene() const { return m_scene; }
    ScaledView *view() const { return m_view; }

    // Binding, done once by each screen right after its window is built: the
    // control, timer or menu command of this name, or every member of the
    // control array, of the class the pointer asks for. A name that is
    // missing, or names something else, stops the program at its start.
    template <class T> void bind(T *&to, const char *name) const;
    template <class T, std::size_t N> void bind(std::array<T *, N> &to, const char *name) const;

    // Every control, in the order of the definition.
    const QList<Control *> &controls() const { return m_controls; }
    // The controls as a screen reader finds them, once the window is built.
    const SpokenTree *spokenTree() const { return m_spoken.get(); }
    // Where the keyboard focus is, once the window is built.
    FocusChain *focus() const { return m_focus; }
    // The control or group of this name, as the screen reader is told of it.
    QObject *node(const char *name) const;

    // Closes the window even though its close control is handled elsewhere:
    // used when the program ends.
    void closeForGood();

    // Each time it shows, the window is fitted wholly on its screen.
    void setVisible(bool visible) override;

signals:
    // Raised each time the program shows the window, not when it merely
    // regains focus or is restored from the task bar.
    void activated();
    // The window's own close control, or the window manager, asks to close.
    void closeRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build(const std::vector<ControlDef> &defs);
    Control *create(const ControlDef &def, int index, QGraphicsItem *parent);
    Control *single(const char *name) const;
    QList<Control *> members(const char *name) const;
    Timer *timer(const char *name) const;
    QAction *menuCommand(const char *name) const;
    [[noreturn]] void unbound(const char *name, const char *what) const;
    void fitOnItsScreen();
    void addKeyCommands(const WindowDef &def);
    QAction *commandFor(const QKeyEvent *event) const;
    void pressFocused();
    void activate();

    QString m_name;
    QGraphicsScene *m_scene;
    ScaledView *m_view;
    QList<Control *> m_controls;
    QHash<QString, Control *> m_byName;
    // The members of each control array, in the order of their indices.
    QHash<QString, QList<Control *>> m_arrays;
    QHash<QString, Timer *> m_timers;
    QHash<QString, QAction *> m_menu;
    std::unique_ptr<SpokenTree> m_spoken;
    FocusChain *m_focus = nullptr;
    FocusFrame *m_focusFrame = nullptr;
    CommandButton *m_defaultButton = nullptr;
    bool m_closingForGood = false;
    // Where the window was to stand when it was last shown, and the window
    // manager's frame as it was when the window was last fitted there.
    WindowPlacement m_wanted;
    QMargins m_fittedFrame;
};

template <class T> void Window::bind(T *&to, const char *name) const {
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
void Window::bind(std::array<T *, N> &to, const char *name) const {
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
