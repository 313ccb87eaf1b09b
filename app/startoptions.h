#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// What a start asks for, read from the command line and the environment before
// Qt is touched: Qt knows no "--help" or "--version", and without a display it
// aborts while the application object is being built.
class StartOptions {
public:
    enum class Request { Play, Help, Version };

    // The value of an environment variable, empty when it is unset.
    using Environment = std::function<std::string(const char *name)>;

    // The whole argv, program name first, and the platforms Qt tries when none
    // is chosen, as QT_QPA_PLATFORM lists them. Arguments other than "--help",
    // "--version" and Qt's own are ignored, as Qt ignores them.
    StartOptions(std::span<char *const> arguments, std::string_view defaultPlatforms);

    // The first of "--help" and "--version" given, Play without either.
    Request request() const { return m_request; }

    // False only when every platform Qt would try needs a display server and
    // none is named: xcb needs an X display, wayland a compositor. Other
    // platforms, offscreen and windows among them, need none and are left for
    // Qt to judge.
    bool displayAvailable(const Environment &environment) const;

    // Whether Qt can scale by this value of QT_SCALE_FACTOR: a number above
    // zero. With zero or less, Qt shows no window at all.
    static bool usableScaleFactor(std::string_view value);

private:
    bool platformAvailable(std::string_view name, const Environment &environment) const;
    // Whether a platform of the list has what it needs; `named` is set when
    // the list names any.
    bool anyAvailable(std::string_view platforms, const Environment &environment,
                      bool &named) const;

    Request m_request = Request::Play;
    // Qt's own "-platform" and "-display", which win over the environment.
    std::string m_platform;
    std::string m_display;
    std::string m_defaultPlatforms;
};
