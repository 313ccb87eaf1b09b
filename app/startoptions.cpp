/*
 * Turns the command line into a request and Qt's platform and display choices, then judges from
 * these and the environment whether a platform could start. The constructor only records; the
 * environment is read through the caller's function when displayAvailable asks, so the order of
 * the options does not matter to that answer.
 */
#include "startoptions.h"

#include <QByteArray>

#include <cmath>

namespace {

// Qt takes its options with one dash or two.
bool isOption(std::string_view argument, std::string_view name) {
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    return argument == name;
}

} // namespace

StartOptions::StartOptions(std::span<char *const> arguments, std::string_view defaultPlatforms)
    : m_defaultPlatforms(defaultPlatforms) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (m_request == Request::Play && argument == "--help") {
            m_request = Request::Help;
        } else if (m_request == Request::Play && argument == "--version") {
            m_request = Request::Version;
        } else if (i + 1 < arguments.size() && isOption(argument, "-platform")) {
            // The value is consumed with its option and never read as one: "-platform --help"
            // still asks for Play. Given twice, the last value wins; as the last argument, with no
            // value, the option is ignored.
            m_platform = arguments[++i];
        } else if (i + 1 < arguments.size() && isOption(argument, "-display")) {
            m_display = arguments[++i];
        }
    }
}

bool StartOptions::displayAvailable(const Environment &environment) const {
    const std::string platforms = m_platform.empty() ? environment("QT_QPA_PLATFORM") : m_platform;
    bool named = false;
    if (anyAvailable(platforms, environment, named))
        return true;
    // The defaults count only where the chosen list names nothing, as "" or ";" does. A list of
    // "xcb" with no X display gives false even if the defaults would succeed.
    return !named && anyAvailable(m_defaultPlatforms, environment, named);
}

bool StartOptions::anyAvailable(std::string_view platforms, const Environment &environment,
                                bool &named) const {
    // A list such as "wayland;xcb" is tried in order, each name perhaps with
    // ":options" after it.
    std::string_view rest = platforms;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view entry = rest.substr(0, end);
        // For "wayland;xcb:a" the first round leaves "xcb:a", the second leaves nothing and so
        // ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        entry = entry.substr(0, entry.find(':'));
        if (entry.empty()) {
            continue;
        }
        named = true;
        if (platformAvailable(entry, environment)) {
            return true;
        }
    }
    return false;
}

bool StartOptions::platformAvailable(std::string_view name, const Environment &environment) const {
    if (name == "xcb") {
        return !m_display.empty() || !environment("DISPLAY").empty();
    }
    if (name.starts_with("wayland")) {
        return !environment("WAYLAND_DISPLAY").empty() || !environment("WAYLAND_SOCKET").empty();
    }
    return true;
}

bool StartOptions::usableScaleFactor(std::string_view value) {
    // Read as Qt reads the variable, whatever the C library's locale.
    bool ok = false;
    const double factor = QByteArray(value.data(), qsizetype(value.size())).toDouble(&ok);
    // The conversion also accepts "inf" and "nan", hence the finite test.
    return ok && std::isfinite(factor) && factor > 0;
}
