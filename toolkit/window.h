#pragma once

#include "screenfit.h"
#include "windowdef.h"

#include <QAnyStringView>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMargins>

class CommandButton;
class Control;
class Image;
class Label;
class PictureBox;
class ScaledView;
class Shape;
class Timer;
class QAction;
class QGraphicsItem;
class QGraphicsScene;

// A screen built from its definition: the frame and menu bar it asks for, and
// its controls drawn on one scene in twips, earlier rows in front. Picture
// boxes and buttons stand in front of everything else.
class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(const WindowDef &def, QWidget *parent = nullptr);
    ~Window() override;

    const QString &name() const { return m_name; }
    QGraphicsScene *scene() const { return m_scene; }
    ScaledView *view() const { return m_view; }

    // Controls by their name, and by index for members of a control array.
    Control *control(QAnyStringView name, int index = -1) const;
    Label *label(QAnyStringView name, int index = -1) const;
    Image *image(QAnyStringView name, int index = -1) const;
    Shape *shape(QAnyStringView name, int index = -1) const;
    PictureBox *pictureBox(QAnyStringView name) const;
    CommandButton *button(QAnyStringView name) const;
    Timer *timer(QAnyStringView name) const;
    QAction *menuCommand(QAnyStringView name) const;

    // Every control, in the order of the definition.
    const QList<Control *> &controls() const { return m_controls; }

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
    // A key that the window itself does not handle.
    void keyPressed(int key);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build(const std::vector<ControlDef> &defs);
    Control *create(const ControlDef &def, int index, QGraphicsItem *parent);
    template <class T> T *find(QAnyStringView name, int index) const;
    void fitOnItsScreen();

    QString m_name;
    QGraphicsScene *m_scene;
    ScaledView *m_view;
    QList<Control *> m_controls;
    QHash<QString, Control *> m_byName;
    // The members of each control array, in the order of their indices.
    QHash<QString, QList<Control *>> m_arrays;
    QHash<QString, Timer *> m_timers;
    QHash<QString, QAction *> m_menu;
    CommandButton *m_defaultButton = nullptr;
    bool m_closingForGood = false;
    // Where the window was to stand when it was last shown, and the window
    // manager's frame as it was when the window was last fitted there.
    WindowPlacement m_wanted;
    QMargins m_fittedFrame;
};
