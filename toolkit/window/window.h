#pragma once

#include "window/registry.h"
#include "window/windowdef.h"

#include <QMainWindow>

class CommandButton;
class FocusChain;
class FocusFrame;
class ScaledView;
class TickSource;
class WindowFitter;

// A screen built from its definition by a `WindowBuilder`: the frame it asks
// for, its menu bar, and its controls drawn on one scene in twips. It asks
// whoever handles it before it closes, and Enter presses its default button.
class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const WindowDef &def, TickSource &ticks, QWidget *parent = nullptr);
    ~Window() override;

    const QString &name() const { return m_name; }
    QGraphicsScene *scene() const { return m_registry.scene(); }
    ScaledView *view() const { return m_view; }

    // Binding, done once by each screen right after its window is built: the
    // control, timer or menu command of this name, or every member of the
    // control array, of the class the pointer asks for. A name that is
    // missing, or names something else, stops the program at its start.
    template <class T> void bind(T *&to, const char *name) const { m_registry.bind(to, name); }
    template <class T, std::size_t N> void bind(std::array<T *, N> &to, const char *name) const {
        m_registry.bind(to, name);
    }

    // Every control, in the order of the definition.
    const QList<Control *> &controls() const { return m_registry.controls(); }
    // The controls as a screen reader finds them, once the window is built.
    const SpokenTree *spokenTree() const { return m_registry.spokenTree(); }
    // Where the keyboard focus is, once the window is built.
    FocusChain *focus() const { return m_focus; }
    const FocusFrame *focusFrame() const { return m_focusFrame; }
    // What the screen tells a screen reader as it opens, after its name.
    const QString &description() const { return m_description; }
    // The control or group of this name, as the screen reader is told of it.
    QObject *node(const char *name) const;

    // Closes the window even though its close control is handled elsewhere:
    // used when the program ends.
    void closeForGood();

    // The menu bar, if any, is laid out in its face once the window is first
    // shown, right after it is mapped.
    void setVisible(bool visible) override;
    // Lays it out now: where the face is read before the first window anyway,
    // nothing is gained by waiting.
    void layOutMenu();

signals:
    // Raised each time the program shows the window, not when it merely
    // regains focus or is restored from the task bar.
    void activated();
    // The window's own close control, or the window manager, asks to close.
    void closeRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void describe(const WindowDef &def);
    void buildFocus(const WindowDef &def);
    void addKeyCommands(const WindowDef &def);
    QAction *commandFor(const QKeyEvent *event) const;
    void pressFocused();
    void takeKeyboard();
    void activate();

    QString m_name;
    QString m_description;
    int m_menuCentiPoints;
    Registry m_registry;
    ScaledView *m_view = nullptr;
    FocusChain *m_focus = nullptr;
    FocusFrame *m_focusFrame = nullptr;
    WindowFitter *m_fitter = nullptr;
    CommandButton *m_defaultButton = nullptr;
    bool m_closingForGood = false;
};
