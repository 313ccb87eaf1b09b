#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <functional>

// Ends the program right after the first frame of a watched widget. The
// paint event is seen here before it is drawn; the quit is queued behind the
// rest of that repaint and its flush to the window system, so the frame is
// complete on screen when the program exits. Both start-up programs use it,
// so it costs them the same.
class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(std::function<bool(QObject *)> watched)
        : m_watched(std::move(watched)) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (!m_done && event->type() == QEvent::Paint && m_watched(object)) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_watched;
    bool m_done = false;
};
