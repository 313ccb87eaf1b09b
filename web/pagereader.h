#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <emscripten/val.h>
#include <vector>

class QAccessibleEvent;
class QAction;
class Window;

// What the page gives a browser's screen reader, which cannot read the
// canvas the game draws in: the element that takes the keys as an
// application of the game's name, which passes every key to the game, and an
// element for each control that takes the focus and each menu command, named
// as the desktop names them and kept in step with the game; the one with the
// keyboard focus is the application's active descendant, and the balloon's row is its value as
// it is steered. What happens by itself is said in a polite live region:
// each screen's name and description as it opens, the question, the score,
// the total and the results.
class PageReader : public QObject {
    Q_OBJECT
public:
    // The canvas is told as `name`, a thing of the kind `kind`.
    PageReader(const QString &name, const QString &kind);
    ~PageReader() override;

    // The one page reader, once made.
    static PageReader *instance();

    // Something the screens tell a screen reader.
    void hear(QAccessibleEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Mirrored {
        QObject *node;
        emscripten::val element;
    };

    void open(Window *screen);
    void focus(QObject *node);
    void marked(QAction *command);
    void refresh(const Mirrored &mirrored);
    Mirrored *find(const QObject *node);
    void point(emscripten::val element);
    void say(const QString &words);
    void home();

    QPointer<Window> m_screen;
    QMetaObject::Connection m_menu;
    std::vector<Mirrored> m_mirrored;
    std::vector<std::pair<QAction *, emscripten::val>> m_commands;
    emscripten::val m_live;
    emscripten::val m_mirror;
    emscripten::val m_keys = emscripten::val::null();
    emscripten::val m_focused = emscripten::val::null();
    int m_pointed = 0;
    QString m_name;
    QString m_kind;
    // Since the page began to tell its screen reader.
    QElapsedTimer m_since;
};
