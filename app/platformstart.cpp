/*
 * Gathers what Qt says while the application object is built, then replays it or turns it into one
 * line. hold() stores each message in the file-level list, since a message handler is a plain
 * function with no object to keep it in. A fatal message sends that list through failure() and
 * ends the process; otherwise the destructor replays it. The object has to exist before
 * QApplication is built, and requireScreen() comes after.
 */
#include "platformstart.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct Held {
    QtMsgType type;
    // Copied, as the context's pointer is only lent for the call.
    std::string category;
    QString text;
};

// Only one application object is ever built.
std::vector<Held> held;

// The two prefixes with a quote end on it, so the platform's name starts right after them.
constexpr std::string_view notFound = "Could not find the Qt platform plugin \"";
constexpr std::string_view notLoaded = "Could not load the Qt platform plugin \"";
constexpr std::string_view noXDisplay = "could not connect to display";

// The platform named between the quotes after a prefix.
std::string quotedAfter(const std::string &text, std::string_view prefix) {
    const std::string rest = text.substr(prefix.size());
    // Without a closing quote find() gives npos, and the whole rest is taken.
    return rest.substr(0, rest.find('"'));
}

} // namespace

PlatformStart::PlatformStart()
    : m_passOn(qInstallMessageHandler(&PlatformStart::hold)) {}

PlatformStart::~PlatformStart() {
    // The old handler goes back first, so a message raised during the replay is not appended to
    // the list being walked.
    qInstallMessageHandler(m_passOn);
    for (const Held &message : held) {
        if (message.category == "qt.qpa.plugin" ||
            message.text.startsWith(QLatin1String(noXDisplay.data(), noXDisplay.size())))
            continue;
        // The context keeps only a pointer, so these bytes must outlive the call that passes the
        // message on.
        const QByteArray category = QByteArray::fromStdString(message.category);
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        m_passOn(message.type, context, message.text);
    }
    held.clear();
}

void PlatformStart::requireScreen() {
    if (QGuiApplication::primaryScreen())
        return;
    std::fprintf(stderr,
                 "ponorika: Qt's \"%s\" platform has no screen to show the game on (start the "
                 "game from the desktop, with QT_QPA_PLATFORM unset)\n",
                 qPrintable(QGuiApplication::platformName()));
    std::fflush(stderr);
    // Such a platform does not take down all it set up; nothing is shown.
    std::_Exit(EXIT_FAILURE);
}

void PlatformStart::hold(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    const std::string category = context.category ? context.category : "";
    if (type != QtFatalMsg) {
        held.push_back({type, category, text});
        return;
    }
    // The fatal text is not among the notes; the reasons come from the messages held before it.
    std::vector<Note> notes;
    for (const Held &message : held)
        notes.push_back({message.category, message.text.toStdString()});
    std::fprintf(stderr, "%s\n", failure(notes).c_str());
    std::fflush(stderr);
    // Qt would abort next; nothing the program built is worth ending.
    std::_Exit(EXIT_FAILURE);
}

std::string PlatformStart::failure(const std::vector<Note> &notes) {
    std::vector<std::string> reasons;
    bool noWayland = false;
    bool noX = false;
    for (const Note &note : notes) {
        if (note.text.starts_with(notFound)) {
            const std::string name = quotedAfter(note.text, notFound);
            if (name.starts_with("wayland")) {
                noWayland = true;
                reasons.push_back("Qt's Wayland plugin is not installed");
            } else {
                reasons.push_back("Qt has no \"" + name + "\" platform");
            }
        } else if (note.text.starts_with(noXDisplay)) {
            std::string display = note.text.substr(noXDisplay.size());
            // "could not connect to display :5" leaves ":5"; only spaces leave nothing, which
            // reads as no display set.
            display.erase(0, display.find_first_not_of(' '));
            noX = true;
            reasons.push_back(display.empty() ? std::string("no X display is set")
                                              : "the X display " + display + " does not answer");
        } else if (note.text.starts_with(notLoaded)) {
            const std::string name = quotedAfter(note.text, notLoaded);
            // An xcb whose display note came earlier in the list has given its reason already.
            if (name != "xcb" || !noX)
                reasons.push_back("Qt's \"" + name + "\" platform did not start");
        }
    }
    std::string line = "ponorika: cannot open the game's window: ";
    if (reasons.empty())
        reasons.push_back("no platform of Qt's started");
    for (std::size_t i = 0; i < reasons.size(); ++i)
        line += (i == 0 ? "" : " and ") + reasons[i];
    // When both are missing this advice wins, as it covers the X server too.
    if (noWayland)
        line += " (install qt6-wayland, or set DISPLAY to a running X server)";
    else if (noX)
        line += " (set DISPLAY to a running X server, or start the game from the desktop)";
    else
        line += " (unset QT_QPA_PLATFORM, or start the game from the desktop)";
    return line;
}
