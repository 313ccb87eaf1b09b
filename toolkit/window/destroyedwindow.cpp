#include "window/destroyedwindow.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

// The X protocol's DestroyNotify as xcb hands it on: its code, and the
// window destroyed. Other window systems send no such event.
struct DestroyNotify {
    quint8 responseType;
    quint8 pad;
    quint16 sequence;
    quint32 event;
    quint32 window;
};
constexpr quint8 destroyNotify = 17;

class Watch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const DestroyNotify *>(message);
        // The top bit marks an event another client sent.
        if ((event->responseType & 0x7F) != destroyNotify || event->event != event->window)
            return false;
        // Only a window the program still has: one it destroyed itself is
        // no longer among them, and one it made anew has another id.
        const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
        const bool ours = std::any_of(windows.begin(), windows.end(), [event](QWindow *window) {
            return window->handle() && window->winId() == event->window;
        });
        if (!ours)
            return false;
        std::fputs("ponorika: the game's window was destroyed from outside; the game ends\n",
                   stderr);
        QCoreApplication::exit(1);
        return true;
    }
};

} // namespace

namespace destroyedwindow {

void endProgramOnDestroy() {
    static Watch watch;
    static const bool installed = (qApp->installNativeEventFilter(&watch), true);
    Q_UNUSED(installed);
}

} // namespace destroyedwindow
