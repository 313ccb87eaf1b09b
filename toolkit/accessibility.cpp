#include "accessibility.h"

#include "commandbutton.h"
#include "control.h"
#include "controlgroup.h"
#include "label.h"
#include "picturebox.h"
#include "scaledview.h"
#include "spokentree.h"
#include "window.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGraphicsScene>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The screen a control or a group is on, if any.
Window *windowOf(const QObject *node) {
    if (!node)
        return nullptr;
    if (auto *control = qobject_cast<const Control *>(node))
        return control->scene() ? qobject_cast<Window *>(control->scene()->parent()) : nullptr;
    return qobject_cast<Window *>(node->parent());
}

// A rectangle of the scene as it stands on the screen, in whole pixels.
QRect onScreen(const QRectF &sceneRect, const ScaledView *view) {
    const QRect inView = view->viewportTransform().mapRect(sceneRect).toAlignedRect();
    return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

// A caption that is a whole number, such as the points or the total, is
// also the label's value.
bool isNumber(const QString &caption) {
    bool ok = false;
    caption.toInt(&ok);
    return ok;
}

// What every node of a screen shares: the nodes under it in the spoken tree.
template <class Base> class Node : public Base {
public:
    using Base::Base;

    int childCount() const override { return int(nodes().size()); }
    QAccessibleInterface *child(int index) const override {
        const QList<QObject *> &all = nodes();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child ? int(nodes().indexOf(child->object())) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        for (QObject *node : nodes()) {
            QAccessibleInterface *found = QAccessible::queryAccessibleInterface(node);
            if (found && !found->state().invisible && found->rect().contains(x, y))
                return found;
        }
        return nullptr;
    }

protected:
    virtual const Window *screen() const = 0;
    // This node in the spoken tree; the screen's view is the null node.
    virtual const QObject *spokenNode() const = 0;

private:
    const QList<QObject *> &nodes() const {
        static const QList<QObject *> none;
        const SpokenTree *tree = screen() ? screen()->spokenTree() : nullptr;
        return tree ? tree->children(spokenNode()) : none;
    }
};

// A control or a group of controls: held by a picture box, a group or the
// screen's view.
class Part : public Node<QAccessibleObject> {
public:
    using Node::Node;

    QWindow *window() const override { return screen() ? screen()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        const SpokenTree *tree = screen() ? screen()->spokenTree() : nullptr;
        if (!tree)
            return nullptr;
        QObject *holder = tree->parent(object());
        return QAccessible::queryAccessibleInterface(holder ? holder : screen()->view());
    }

protected:
    const Window *screen() const override { return windowOf(object()); }
    const QObject *spokenNode() const override { return object(); }
    const ScaledView *view() const { return screen() ? screen()->view() : nullptr; }
    bool screenShown() const { return view() && view()->isVisible(); }
};

// One control of a screen.
class ControlInterface : public Part, public QAccessibleActionInterface {
public:
    explicit ControlInterface(Control *control)
        : Part(control)
        , m_toldValue(value()) {}

    Control *control() const { return static_cast<Control *>(object()); }

    // The value told by the layout's function of the control, or a label's
    // number.
    QString value() const {
        if (const auto of = control()->speech().value)
            return of({control()});
        const Label *label = qgraphicsitem_cast<const Label *>(control());
        return label && isNumber(label->caption()) ? label->caption() : QString();
    }
    // Whether the value differs from the one last told, which it now is.
    bool valueChanged() {
        const QString now = value();
        if (now == m_toldValue)
            return false;
        m_toldValue = now;
        return true;
    }

    QAccessible::Role role() const override {
        if (control()->speech().as == Spoken::Button)
            return QAccessible::PushButton;
        switch (control()->type()) {
        case Label::Type:
            return QAccessible::StaticText;
        case CommandButton::Type:
            return QAccessible::PushButton;
        case PictureBox::Type:
            return QAccessible::Grouping;
        default:
            return QAccessible::Graphic;
        }
    }

    QString text(QAccessible::Text t) const override {
        const Label *label = qgraphicsitem_cast<const Label *>(control());
        switch (t) {
        case QAccessible::Name:
            if (const char16_t *name = control()->speech().name)
                return QString::fromUtf16(name);
            if (label)
                return label->caption();
            if (auto *button = qgraphicsitem_cast<const CommandButton *>(control()))
                return button->caption();
            return {};
        case QAccessible::Value:
            return value();
        // Qt's AT-SPI bridge passes on no value but a number's; the
        // description carries the words too.
        case QAccessible::Description:
            return control()->speech().value ? value() : QString();
        default:
            return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !control()->isVisible() || !screenShown();
        s.disabled = !control()->isEnabled();
        return s;
    }

    QRect rect() const override {
        return view() ? onScreen(control()->sceneBoundingRect(), view()) : QRect();
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && role() == QAccessible::PushButton)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // A press does what a click does, and nothing where a click could not
    // land: on a hidden control or a screen not shown.
    void doAction(const QString &action) override {
        if (action != pressAction() || !screenShown())
            return;
        if (auto *button = qgraphicsitem_cast<CommandButton *>(control()))
            button->press();
        else if (control()->isVisible())
            control()->click();
    }

private:
    // Taken when the interface is made, which is when a listener first walks
    // the screen: before it can have steered anything.
    QString m_toldValue;
};

// A control array told as one object.
class GroupInterface : public Part {
public:
    explicit GroupInterface(ControlGroup *group)
        : Part(group) {}

    ControlGroup *group() const { return static_cast<ControlGroup *>(object()); }

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return group()->spokenName();
        // Qt's AT-SPI bridge passes on no value but a number's; the
        // description carries the words too.
        case QAccessible::Value:
        case QAccessible::Description:
            return group()->value();
        default:
            return {};
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !group()->isVisible() || !screenShown();
        return s;
    }
    QRect rect() const override {
        return view() ? onScreen(group()->sceneRect(), view()) : QRect();
    }
};

// The view of a screen, which holds the controls a screen reader is told of.
class ScreenInterface : public Node<QAccessibleWidget> {
public:
    explicit ScreenInterface(ScaledView *view)
        : Node(view, QAccessible::Client) {}

protected:
    const Window *screen() const override {
        return qobject_cast<const Window *>(widget()->parentWidget());
    }
    const QObject *spokenNode() const override { return nullptr; }
};

QAccessibleInterface *factory(const QString &className, QObject *object) {
    if (className == "ScaledView"_L1)
        return new ScreenInterface(static_cast<ScaledView *>(object));
    if (className == "Control"_L1)
        return new ControlInterface(static_cast<Control *>(object));
    if (className == "ControlGroup"_L1)
        return new GroupInterface(static_cast<ControlGroup *>(object));
    return nullptr;
}

void send(QAccessibleEvent &&event) {
    QAccessible::updateAccessibility(&event);
}

} // namespace

namespace accessibility {

void install() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void tell(Control *control, QAccessible::Event change) {
    // A control is told of once its screen is built, and decorations never.
    const Window *screen = windowOf(control);
    if (!screen || !screen->spokenTree() || control->speech().as == Spoken::Decoration)
        return;
    if (ControlGroup *group = control->group()) {
        group->memberChanged();
        return;
    }
    switch (change) {
    case QAccessible::NameChanged: {
        send(QAccessibleEvent(control, QAccessible::NameChanged));
        const auto *label = qgraphicsitem_cast<const Label *>(control);
        if (label && isNumber(label->caption()))
            send(QAccessibleValueChangeEvent(control, label->caption()));
        break;
    }
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide: {
        send(QAccessibleEvent(control, change));
        QAccessible::State invisible;
        invisible.invisible = true;
        send(QAccessibleStateChangeEvent(control, invisible));
        break;
    }
    case QAccessible::LocationChanged: {
        // Only a place that is read as a value, such as the balloon's row,
        // is told: a balloon in flight moves twenty times a second.
        if (!control->speech().value)
            break;
        auto *spoken =
            static_cast<ControlInterface *>(QAccessible::queryAccessibleInterface(control));
        if (spoken->valueChanged())
            send(QAccessibleValueChangeEvent(control, spoken->value()));
        break;
    }
    case QAccessible::StateChanged: {
        QAccessible::State disabled;
        disabled.disabled = true;
        send(QAccessibleStateChangeEvent(control, disabled));
        break;
    }
    default:
        // A picture or a fill is a value only of a group: the board's ball,
        // the ring's cells.
        break;
    }
}

void tell(ControlGroup *group, bool valueChanged, bool visibilityChanged) {
    if (visibilityChanged) {
        send(QAccessibleEvent(group, group->isVisible() ? QAccessible::ObjectShow
                                                        : QAccessible::ObjectHide));
        QAccessible::State invisible;
        invisible.invisible = true;
        send(QAccessibleStateChangeEvent(group, invisible));
    }
    if (valueChanged)
        send(QAccessibleValueChangeEvent(group, group->value()));
}

} // namespace accessibility
