#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

// Watches Qt's messages while the application object is built. Qt tries its
// platforms in turn and aborts when none starts, with lines that speak of
// reinstalling; the player is told instead, in one line, what to do, and the
// program ends with status 1. So it does where a platform starts but has no
// screen, as the framebuffer's does with no framebuffer. The notes about
// platforms passed over on the way to one that started are dropped; every
// other message is passed on.
class PlatformStart {
public:
    // One message Qt gave: its logging category, and its text.
    struct Note {
        std::string category;
        std::string text;
    };

    PlatformStart();
    ~PlatformStart();
    PlatformStart(const PlatformStart &) = delete;
    PlatformStart &operator=(const PlatformStart &) = delete;

    // Once the application object is built: the platform that started must
    // have a screen to show a window on. Where it has none, the line saying
    // so is printed, Qt's messages are dropped and the program ends.
    void requireScreen();

    // The line that tells why no platform started and what to do, from
    // what Qt said while it tried them.
    static std::string failure(const std::vector<Note> &notes);

private:
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler m_passOn;
};
