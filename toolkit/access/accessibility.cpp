#include "access/accessibility.h"

#include "access/atspistate.h"
#include "access/listeners.h"
#include "access/spokentree.h"
#include "controls/commandbutton.h"
#include "controls/control.h"
#include "controls/controlgroup.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "window/focuschain.h"
#include "window/scaledview.h"
#include "window/window.h"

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

// What every object of a screen shares: the objects under it in the spoken
// tree.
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
    // This object in the spoken tree; the screen's view is the null node.
    virtual const QObject *spokenNode() const = 0;

private:
    const QList<QObject *> &nodes() const {
        static const QList<QObject *> none;
        const SpokenTree *tree = screen() ? screen()->spokenTree() : nullptr;
        return tree ? tree->children(spokenNode()) : none;
    }
};

// A control or a group of controls, held by a picture box, a group or the
// screen's view: where it stands, whether it is shown and has the focus.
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
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto *control = qobject_cast<const Control *>(object());
        const bool visible =
            control ? control->isVisible() : static_cast<ControlGroup *>(object())->isVisible();
        s.invisible = !visible || !screenShown();
        s.disabled = control && !control->isEnabled();
        if (const FocusChain *focus = screen() ? screen()->focus() : nullptr) {
            s.focusable = focus->isStop(object());
            s.focused = focus->current() == object();
        }
        return s;
    }

protected:
    const Window *screen() const override { return windowOf(object()); }
    const QObject *spokenNode() const override { return object(); }
    const ScaledView *view() const { return screen() ? screen()->view() : nullptr; }
    bool screenShown() const { return view() && view()->isVisible(); }
};

// One control of a screen.
class ControlPart : public Part {
public:
    explicit ControlPart(Control *control)
        : Part(control) {}

    Control *control() const { return static_cast<Control *>(object()); }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            const char16_t *name = control()->speech().name;
            return name ? QString::fromUtf16(name) : caption();
        }
        case QAccessible::Value:
            return valueText();
        default:
            return {};
        }
    }
    QRect rect() const override {
        return view() ? onScreen(control()->sceneBoundingRect(), view()) : QRect();
    }

protected:
    // What the control says, read from its screen.
    QString said() const {
        const auto of = control()->speech().value;
        return of && screen() ? of(*screen()) : QString();
    }
    virtual QString caption() const { return {}; }
    // Its value in words, where it has one.
    virtual QString valueText() const { return {}; }
};

// A label: static text, named by its caption.
class LabelPart : public ControlPart {
public:
    using ControlPart::ControlPart;
    QAccessible::Role role() const override { return QAccessible::StaticText; }

protected:
    QString caption() const override { return static_cast<Label *>(control())->caption(); }
};

// A label showing a number, such as the points or the total: its value too.
class NumberPart : public LabelPart, public QAccessibleValueInterface {
public:
    using LabelPart::LabelPart;

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return LabelPart::interface_cast(type);
    }
    QVariant currentValue() const override {
        bool ok = false;
        const int number = caption().toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

protected:
    QString valueText() const override { return caption(); }
};

// An image, or a picture box with nothing to say of its own: a graphic.
class ImagePart : public ControlPart {
public:
    using ControlPart::ControlPart;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
};

// A picture box: a group of what it holds, named by what it says while it
// says anything, such as a question.
class BoxPart : public ControlPart {
public:
    using ControlPart::ControlPart;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text t) const override {
        const QString words = t == QAccessible::Name ? said() : QString();
        return words.isEmpty() ? ControlPart::text(t) : words;
    }
};

// A button, or a control pressed as one: pressing it does what a click does.
class ButtonPart : public ControlPart, public QAccessibleActionInterface {
public:
    using ControlPart::ControlPart;

    QAccessible::Role role() const override { return QAccessible::PushButton; }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return ControlPart::interface_cast(type);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    // Nothing where a click could not land: on a hidden control or a screen
    // not shown.
    void doAction(const QString &action) override {
        if (action == pressAction() && screenShown())
            control()->press();
    }

protected:
    QString caption() const override {
        if (auto *label = qgraphicsitem_cast<Label *>(control()))
            return label->caption();
        if (auto *button = qgraphicsitem_cast<CommandButton *>(control()))
            return button->caption();
        return {};
    }
};

// The object that stands for a value's words, under the control whose value
// they say, by this name.
constexpr auto wordsName = "valueWords"_L1;

// The words of a control's value as a text of their own, where the control is
// drawn: the row the balloon is in, as flat review reads it.
class WordsPart : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    Control *control() const { return static_cast<Control *>(object()->parent()); }
    QAccessibleInterface *holder() const {
        return QAccessible::queryAccessibleInterface(control());
    }

    QAccessibleInterface *parent() const override { return holder(); }
    QWindow *window() const override { return holder()->window(); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        const auto of = control()->speech().value;
        const Window *screen = windowOf(control());
        return t == QAccessible::Name && of && screen ? of(*screen) : QString();
    }
    QRect rect() const override { return holder()->rect(); }
    QAccessible::State state() const override {
        QAccessible::State s = holder()->state();
        s.focusable = s.focused = false;
        return s;
    }
};

// The words of a value where its number would not do: the balloon's row is
// "かご" rather than 0. Qt tells object attributes from 6.8 on, and there the
// words are the value's own text, the valuetext attribute that screen readers
// read of a value. A text interface would carry them too, but Orca keeps an
// object's text for two seconds and would speak a balloon steered faster than
// that with a row it has left. Older Qt tells no attributes: there the words
// are the object's text, read only, with nothing to select.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class ValueWords : public QAccessibleAttributesInterface {
public:
    using Interface = QAccessibleAttributesInterface;
    static constexpr QAccessible::InterfaceType interfaceType = QAccessible::AttributesInterface;

    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom)
            return {};
        const QHash<QString, QString> custom = {{u"valuetext"_s, valueText()}};
        return QVariant::fromValue(custom);
    }

protected:
    virtual QString valueText() const = 0;
};

// Flat review reads an object by its text, and the value's words are no text
// here: they stand once more as a text of their own under the object, where
// it is drawn.
QObject *wordsOf(Control *control) {
    QObject *words = control->findChild<QObject *>(wordsName, Qt::FindDirectChildrenOnly);
    if (!words) {
        words = new QObject(control);
        words->setObjectName(wordsName);
    }
    return words;
}
#else
class ValueWords : public QAccessibleTextInterface {
public:
    using Interface = QAccessibleTextInterface;
    static constexpr QAccessible::InterfaceType interfaceType = QAccessible::TextInterface;

    QString text(int startOffset, int endOffset) const override {
        return valueText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(valueText().size()); }
    void selection(int, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Every character stands where the whole object does.
    QRect characterRect(int) const override {
        const auto *whole = dynamic_cast<const QAccessibleInterface *>(this);
        return whole ? whole->rect() : QRect();
    }
    int offsetAtPoint(const QPoint &) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString valueText() const = 0;
};

// Flat review reads the words as the object's own text.
QObject *wordsOf(Control *) {
    return nullptr;
}
#endif

// What the player steers up and down, the balloon: a spin box, stepped up and
// down, labelled by the question it answers. Its value is the number of its
// row, 0 in the basket's or past the answers, and its words are what the row says, which a screen
// reader speaks as the value changes on the focus. It has no description: a
// screen reader says one after the value, and would say the row twice.
class SpinBoxPart : public ControlPart, public QAccessibleValueInterface, public ValueWords {
public:
    using ControlPart::ControlPart;
    QAccessible::Role role() const override { return QAccessible::SpinBox; }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == ValueWords::interfaceType)
            return static_cast<ValueWords::Interface *>(this);
        return ControlPart::interface_cast(type);
    }
    // Its words, where they are an object of their own.
    int childCount() const override { return wordsOf(control()) ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        QObject *words = wordsOf(control());
        return index == 0 && words ? QAccessible::queryAccessibleInterface(words) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        QObject *words = wordsOf(control());
        return words && child && child->object() == words ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // What labels it, such as the question the balloon answers.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        const char *label = control()->speech().labelledBy;
        QObject *node = label && screen() ? screen()->node(label) : nullptr;
        if (!node || !(match & QAccessible::Label))
            return {};
        return {{QAccessible::queryAccessibleInterface(node), QAccessible::Label}};
    }

    // A row past the answers is told in words, and its number is 0, as the
    // basket's is: a screen reader speaks the words only once the number
    // changes.
    QVariant currentValue() const override { return said().toInt(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

protected:
    // What the row says, both as the value's text and as its words.
    QString valueText() const override { return said(); }
};

// A group of controls told as one object. A control array, such as the
// ring, keeps its name and tells what it shows as its description; a group of
// the screen's own, such as the score, is named by what it says. Its role is
// one a screen reader leaves unsaid: after the words of the mark or the
// total, a word for a panel is only noise to a child.
class GroupPart : public Part {
public:
    explicit GroupPart(ControlGroup *group)
        : Part(group) {}

    ControlGroup *group() const { return static_cast<ControlGroup *>(object()); }

    QAccessible::Role role() const override { return QAccessible::Client; }
    QString text(QAccessible::Text t) const override {
        const QString words = group()->value();
        if (group()->kind() == ControlGroup::Gathered)
            return t == QAccessible::Name ? (words.isEmpty() ? group()->spokenName() : words)
                                          : QString();
        switch (t) {
        case QAccessible::Name:
            return group()->spokenName();
        case QAccessible::Value:
        case QAccessible::Description:
            return words;
        default:
            return {};
        }
    }
    QRect rect() const override {
        return view() ? onScreen(group()->sceneRect(), view()) : QRect();
    }
};

// The view of a screen, which holds the controls a screen reader is told of.
class ScreenPart : public Node<QAccessibleWidget> {
public:
    explicit ScreenPart(ScaledView *view)
        : Node(view, QAccessible::Client) {}

protected:
    const Window *screen() const override {
        return qobject_cast<const Window *>(widget()->parentWidget());
    }
    const QObject *spokenNode() const override { return nullptr; }
};

QAccessibleInterface *controlPart(Control *control) {
    switch (control->speech().as) {
    case Spoken::Button:
        return new ButtonPart(control);
    case Spoken::SpinBox:
        return new SpinBoxPart(control);
    case Spoken::Number:
        return new NumberPart(control);
    case Spoken::AsKind:
    case Spoken::Decoration:
    case Spoken::Group:
        break;
    }
    switch (control->type()) {
    case Label::Type:
        return new LabelPart(control);
    case CommandButton::Type:
        return new ButtonPart(control);
    case PictureBox::Type:
        return new BoxPart(control);
    default:
        return new ImagePart(control);
    }
}

QAccessibleInterface *factory(const QString &className, QObject *object) {
    if (className == "ScaledView"_L1)
        return new ScreenPart(static_cast<ScaledView *>(object));
    if (className == "Control"_L1)
        return controlPart(static_cast<Control *>(object));
    if (className == "ControlGroup"_L1)
        return new GroupPart(static_cast<ControlGroup *>(object));
    if (className == "QObject"_L1 && object->objectName() == wordsName)
        return new WordsPart(object);
    return nullptr;
}

void send(QAccessibleEvent &&event) {
    listeners::hear(event);
}

} // namespace

namespace accessibility {

void install() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void tell(Control *control, Change change) {
    // A control is told of once its screen is built, and decorations never.
    const Window *screen = windowOf(control);
    if (!screen || !screen->spokenTree() || control->speech().as == Spoken::Decoration)
        return;
    if (ControlGroup *group = control->group()) {
        group->memberChanged();
        // A member of a control array is only ever told as the array.
        if (group->kind() == ControlGroup::Array)
            return;
    }
    switch (change) {
    case Change::Caption: {
        send(QAccessibleEvent(control, QAccessible::NameChanged));
        if (control->speech().as == Spoken::Number)
            send(QAccessibleValueChangeEvent(control, static_cast<Label *>(control)->caption()));
        // A picture box that says what it holds, such as the question, says
        // something new too.
        auto *box = qobject_cast<Control *>(screen->spokenTree()->parent(control));
        if (box && box->speech().value) {
            send(QAccessibleEvent(box, QAccessible::NameChanged));
            // A screen reader keeps the words of a label, such as the
            // question labelling the balloon, for as long as it knows the
            // object labelled: that object is made anew, and the words of
            // its value with it, which the screen reader knows as the old
            // object's.
            for (Control *labelled : screen->controls()) {
                const char *label = labelled->speech().labelledBy;
                if (!label || box->name() != QLatin1StringView(label))
                    continue;
                QAccessible::deleteAccessibleInterface(
                    QAccessible::uniqueId(QAccessible::queryAccessibleInterface(labelled)));
                delete labelled->findChild<QObject *>(wordsName, Qt::FindDirectChildrenOnly);
            }
        }
        break;
    }
    case Change::Shown: {
        const bool shown = control->isVisible();
        send(QAccessibleEvent(control, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide));
        atspistate::tellVisible(QAccessible::queryAccessibleInterface(control), shown);
        break;
    }
    case Change::Row:
        // A screen reader speaks a new value of the focus, and only that: one
        // that speaks a new description as well would say the row twice.
        if (const auto of = control->speech().value) {
            send(QAccessibleValueChangeEvent(control, of(*screen)));
            // Its words, never the focus, are not spoken as they change: a
            // screen reader reviewing the screen reads them anew.
            if (QObject *words = wordsOf(control))
                send(QAccessibleEvent(words, QAccessible::NameChanged));
        }
        break;
    case Change::Enabled: {
        QAccessible::State disabled;
        disabled.disabled = true;
        send(QAccessibleStateChangeEvent(control, disabled));
        break;
    }
    case Change::Picture:
    case Change::Fill:
        break;
    }
}

void tell(ControlGroup *group, bool valueChanged, bool visibilityChanged) {
    if (visibilityChanged) {
        send(QAccessibleEvent(group, group->isVisible() ? QAccessible::ObjectShow
                                                        : QAccessible::ObjectHide));
        atspistate::tellVisible(QAccessible::queryAccessibleInterface(group), group->isVisible());
    }
    if (valueChanged)
        send(QAccessibleEvent(group, group->kind() == ControlGroup::Gathered
                                         ? QAccessible::NameChanged
                                         : QAccessible::DescriptionChanged));
}

bool listening() {
    return listeners::active();
}

void tellFocus(QObject *node) {
    send(QAccessibleEvent(node, QAccessible::Focus));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
void describe(QWidget *, const QString &) {}

void tellActive(QWidget *screen, const QString &words) {
    if (!words.isEmpty())
        send(QAccessibleAnnouncementEvent(screen, words));
}
#else
void describe(QWidget *screen, const QString &words) {
    screen->setAccessibleDescription(words);
}

void tellActive(QWidget *, const QString &) {}
#endif

} // namespace accessibility
