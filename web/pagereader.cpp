#include "pagereader.h"

#include "window/scaledview.h"
#include "window/window.h"

#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QWindow>

using emscripten::val;
using namespace Qt::StringLiterals;

namespace {

PageReader *theReader = nullptr;

val document() {
    return val::global("document");
}

val make(const char *tag) {
    return document().call<val>("createElement", std::string(tag));
}

void setAttribute(val element, const char *name, const QString &value) {
    element.call<void>("setAttribute", std::string(name), value.toStdString());
}

// Out of sight, but read by every screen reader.
void keepOutOfSight(val element) {
    val style = element["style"];
    style.set("position", std::string("absolute"));
    style.set("width", std::string("1px"));
    style.set("height", std::string("1px"));
    style.set("overflow", std::string("hidden"));
    style.set("clipPath", std::string("inset(50%)"));
    style.set("whiteSpace", std::string("nowrap"));
}

// The ARIA role of what a screen tells of: a button, the balloon's spin
// button, or a group of what it shows.
const char *roleOf(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
        return "button";
    case QAccessible::SpinBox:
        return "spinbutton";
    default:
        return "group";
    }
}

bool takesKeys(QAccessible::Role role) {
    return role == QAccessible::PushButton || role == QAccessible::SpinBox;
}

// What a group says as the focus comes to it: its words, and a control
// array's description, as a desktop screen reader says them.
QString wordsOf(QAccessibleInterface *node) {
    const QString name = node->text(QAccessible::Name);
    const QString description = node->text(QAccessible::Description);
    return description.isEmpty() ? name : name + u' ' + description;
}

// Every node of the screen that takes the focus, in reading order.
void gatherStops(QAccessibleInterface *node, QList<QObject *> &stops) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child)
            continue;
        if (child->state().focusable)
            stops.append(child->object());
        gatherStops(child, stops);
    }
}

// Where a newer Qt draws the screens: a shadow tree of an element inside the
// one the page hands it, or of that one itself; none for an older Qt, which
// draws in the canvas it is handed.
bool present(const val &value) {
    return !value.isNull() && !value.isUndefined();
}

val shadowRootIn(val holder) {
    if (present(holder["shadowRoot"]))
        return holder["shadowRoot"];
    const val children = holder["children"];
    for (int i = 0; i < children["length"].as<int>(); ++i) {
        if (present(children[i]["shadowRoot"]))
            return children[i]["shadowRoot"];
    }
    return val::null();
}

// The focus leaves the element that takes the keys for the page itself, as
// a screen reader still reading the page as it loaded moves its reading
// place there at the next key, or for Qt's own canvas as a screen opens: it
// is given back, unless another element of the page took it.
void keepFocus(val keys) {
    const val giveBack =
        val::global("Function")
            .new_(std::string("event"),
                  std::string("setTimeout(function () {"
                              " const now = document.activeElement;"
                              " if (!now || now === document.body || now.closest('#screen'))"
                              " event.target.focus(); });"));
    keys.call<void>("addEventListener", std::string("focusout"), giveBack);
}

} // namespace

PageReader::PageReader(const QString &name, const QString &kind)
    : m_live(make("div"))
    , m_mirror(make("div"))
    , m_name(name)
    , m_kind(kind) {
    theReader = this;
    m_since.start();
    // What happens by itself, said after what is being said.
    m_live.set("id", std::string("ponorika-said"));
    setAttribute(m_live, "role", u"status"_s);
    setAttribute(m_live, "aria-live", u"polite"_s);
    keepOutOfSight(m_live);
    document()["body"].call<void>("appendChild", m_live);
    m_mirror.set("id", std::string("ponorika-controls"));
    // Where it stands beside the keys' input rather than in the canvas.
    keepOutOfSight(m_mirror);
}

PageReader::~PageReader() {
    theReader = nullptr;
}

PageReader *PageReader::instance() {
    return theReader;
}

bool PageReader::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
        if (auto *screen = qobject_cast<Window *>(watched); screen && screen->isWindow())
            open(screen);
        break;
    case QEvent::WindowActivate:
        home();
        break;
    case QEvent::FocusOut:
        // Escape or a click leaves the menu: the mark is no longer where the
        // keys go.
        if (m_screen && watched == m_screen->menuWidget() && !m_commands.empty())
            point(val::null());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// A screen opens: its controls and commands replace the last screen's, and
// its name and description are said.
void PageReader::open(Window *screen) {
    m_screen = screen;
    disconnect(m_menu);
    m_mirror.set("textContent", std::string());
    m_mirrored.clear();
    m_commands.clear();
    point(val::null());

    if (auto *bar = qobject_cast<QMenuBar *>(screen->menuWidget())) {
        val menu = make("div");
        setAttribute(menu, "role", u"menubar"_s);
        for (QAction *command : bar->actions()) {
            val item = make("div");
            setAttribute(item, "role", u"menuitem"_s);
            item.set("textContent", QString(command->text()).remove(u'&').toStdString());
            menu.call<void>("appendChild", item);
            m_commands.emplace_back(command, item);
        }
        m_mirror.call<void>("appendChild", menu);
        m_menu = connect(bar, &QMenuBar::hovered, this, &PageReader::marked);
    }
    QList<QObject *> stops;
    if (QAccessibleInterface *view = QAccessible::queryAccessibleInterface(screen->view()))
        gatherStops(view, stops);
    for (QObject *node : std::as_const(stops)) {
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(node);
        val element = make("div");
        setAttribute(element, "role", QString::fromLatin1(roleOf(told->role())));
        m_mirror.call<void>("appendChild", element);
        m_mirrored.push_back({node, element});
        refresh(m_mirrored.back());
    }
    home();

    const QString &description = screen->description();
    const QString name = QAccessible::queryAccessibleInterface(screen)->text(QAccessible::Name);
    say(description.isEmpty() ? name : name + u"。"_s + description);
}

void PageReader::hear(QAccessibleEvent &event) {
    if (!m_screen)
        return;
    home();
    QObject *node = event.object();
    if (event.type() == QAccessible::Focus) {
        focus(node);
        return;
    }
    Mirrored *mirrored = find(node);
    if (!mirrored)
        return;
    refresh(*mirrored);
}

// The focus moved to a control or a group. A control that takes keys
// becomes the active descendant, which a screen reader says, and then the
// new values it takes, such as the balloon's rows; a group is said.
void PageReader::focus(QObject *node) {
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(node);
    Mirrored *mirrored = find(node);
    if (!told || !mirrored)
        return;
    refresh(*mirrored);
    if (!takesKeys(told->role())) {
        say(wordsOf(told));
        return;
    }
    // What labels the balloon is the question, said as it comes.
    for (const auto &[label, relation] : told->relations(QAccessible::Label)) {
        Q_UNUSED(relation);
        say(label->text(QAccessible::Name));
    }
    point(mirrored->element);
}

void PageReader::marked(QAction *command) {
    for (const auto &[action, item] : m_commands)
        if (action == command)
            point(item);
}

// The element shows what the node tells now: its name, the balloon's row,
// whether it is shown and can be pressed.
void PageReader::refresh(const Mirrored &mirrored) {
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(mirrored.node);
    if (!told)
        return;
    val element = mirrored.element;
    setAttribute(element, "aria-label", told->text(QAccessible::Name));
    if (told->role() == QAccessible::SpinBox) {
        if (QAccessibleValueInterface *value = told->valueInterface())
            setAttribute(element, "aria-valuenow", value->currentValue().toString());
        setAttribute(element, "aria-valuetext", told->text(QAccessible::Value));
    }
    const QAccessible::State state = told->state();
    element.set("hidden", bool(state.invisible));
    if (state.disabled)
        setAttribute(element, "aria-disabled", u"true"_s);
    else
        element.call<void>("removeAttribute", std::string("aria-disabled"));
}

PageReader::Mirrored *PageReader::find(const QObject *node) {
    for (Mirrored &mirrored : m_mirrored)
        if (mirrored.node == node)
            return &mirrored;
    return nullptr;
}

// The element the keys go to, as a screen reader is told: the application's
// active descendant, or none.
void PageReader::point(val element) {
    home();
    if (m_keys.isNull() || element.strictlyEquals(m_focused))
        return;
    if (!m_focused.isNull())
        m_focused.call<void>("removeAttribute", std::string("id"));
    m_focused = element;
    if (element.isNull()) {
        m_keys.call<void>("removeAttribute", std::string("aria-activedescendant"));
        return;
    }
    const std::string id = "ponorika-focus-" + std::to_string(++m_pointed);
    element.set("id", id);
    m_keys.call<void>("setAttribute", std::string("aria-activedescendant"), id);
}

// A new element in the live region, so that a phrase said twice running is
// heard twice.
// Orca 48 takes a page just loaded for its tab's only once it has read the
// load, and says nothing of its live region before: what the first screen
// says as the page loads waits a moment, and what follows it waits with it,
// in turn.
void PageReader::say(const QString &words) {
    if (words.isEmpty())
        return;
    val said = make("div");
    said.set("textContent", words.toStdString());
    constexpr qint64 settling = 1500;
    const qint64 wait = settling - m_since.elapsed();
    if (wait <= 0) {
        m_live.set("textContent", std::string());
        m_live.call<void>("appendChild", said);
        return;
    }
    static const val later =
        val::global("Function")
            .new_(std::string("live"), std::string("said"), std::string("wait"),
                  std::string("setTimeout(function () {"
                              " live.textContent = ''; live.appendChild(said); }, wait);"));
    later(m_live, said, val(double(wait)));
}

// The element that takes the keys is made an application named for the
// game, which a screen reader passes every key to, and its active descendant
// is one of the screen's controls: an older Qt takes the keys in the canvas
// it is handed, which holds the controls; a newer one in an input of its
// own too, beside which they stand. Qt's own account of the screens, which
// offers a button in English to turn itself on, is left out of the page.
void PageReader::home() {
    val holder = document().call<val>("getElementById", std::string("screen"));
    if (holder.isNull())
        return;
    val keys = holder;
    val controlsIn = holder;
    if (holder["tagName"].as<std::string>() != "CANVAS") {
        const val root = shadowRootIn(holder);
        if (!root.isNull()) {
            const val containers =
                root.call<val>("querySelectorAll", std::string(".qt-window-a11y-container"));
            for (int i = 0; i < containers["length"].as<int>(); ++i) {
                val container = containers[i];
                container.set("hidden", true);
                setAttribute(container, "aria-hidden", u"true"_s);
            }
        }
        // Its input, in the page's body, takes the keys as well as the
        // window drawn in focus, which it hides from screen readers: the
        // keys are kept in the input.
        keys = document().call<val>("querySelector", std::string("body > input"));
        if (keys.isNull())
            return;
        if (!document()["activeElement"].strictlyEquals(keys))
            keys.call<void>("focus");
        controlsIn = keys["parentNode"];
        // A screen reader follows an active descendant that is one.
        setAttribute(keys, "aria-owns", u"ponorika-controls"_s);
        // An input has no children in what a screen reader is told on
        // Linux: the controls are an application of their own there, so that
        // each is read as one of the game's as the focus comes to it.
        setAttribute(m_mirror, "role", u"application"_s);
        // An input one may type in is a text field to a screen reader, which
        // would read the page around it as a document: read only, it is the
        // application.
        keys.set("readOnly", true);
        if (!keys.strictlyEquals(m_keys))
            keepFocus(keys);
    }
    if (!m_keys.isNull() && !m_keys.strictlyEquals(keys))
        m_keys.call<void>("removeAttribute", std::string("aria-activedescendant"));
    m_keys = keys;
    setAttribute(keys, "role", u"application"_s);
    setAttribute(keys, "aria-label", m_name);
    // A screen reader names the role of an application in English where it
    // has no word of its own.
    setAttribute(keys, "aria-roledescription", m_kind);
    keys.call<void>("removeAttribute", std::string("contenteditable"));
    if (!m_mirror["parentNode"].strictlyEquals(controlsIn))
        controlsIn.call<void>("appendChild", m_mirror);
}
