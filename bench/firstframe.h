#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>

// Ends the program right after the first frame of a watched widget. The
// paint event is seen here before it is drawn; the quit is queued behind the
// rest of that repaint and its flush to the window system, so the frame is
// complete on screen when the program exits. Then it prints the steady
// clock's reading in nanoseconds, which the runner sets against the moment it
// started the program. Both start-up programs use it, so it costs them the
// same.
class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(std::function<bool(QObject *)> watched)
        : m_watched(std::move(watched)) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (!m_done && event->type() == QEvent::Paint && m_watched(object)) {
            m_done = true;
            QTimer::singleShot(0, qApp, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n",
                            static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_watched;
    bool m_done = false;
};
