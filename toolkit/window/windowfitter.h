#pragma once

#include "window/screenfit.h"

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>

class QScreen;
class QWidget;

// Keeps a top-level window wholly on the available area of its screen. It is
// fitted before each showing, again once the window manager's frame is
// known, and whenever its screen changes size or available area, goes away
// or comes back. Every fit starts from the placement wanted: the layout's,
// until the player moves or resizes the window, then where they left it.
// So a window made smaller on a small screen is given its size back as soon
// as the screen has room again, and a window that had to be moved comes back
// where it was last shown.
class WindowFitter : public QObject {
    Q_OBJECT
public:
    // Fits the window from its place and size now. A window of fixed size is
    // made smaller through its content, whose fixed size shrinks instead.
    WindowFitter(QWidget *window, QWidget *content);

    // The window grew or shrank by this much of its own accord, as its
    // content did: the size wanted changes as much, and is fitted.
    void resizedByContent(const QSize &by);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void fitOnceFramed();
    void fitSoon();
    void watch(QScreen *screen);
    void keepWhereLeft(const QRect &inside);
    bool isPlaced() const;

    QWidget *m_window;
    QWidget *m_content;
    // Where the window is to stand where the screen allows, and where the
    // last fit put it.
    WindowPlacement m_wanted;
    WindowPlacement m_fitted;
    // The window manager's frame as it was at the last fit: none until the
    // window has been framed, when it is fitted once more.
    QMargins m_fittedFrame;
    // The screen and its available area at the last fit.
    QPointer<QScreen> m_fittedScreen;
    QRect m_fittedArea;
    // The screen whose changes are watched.
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_screenResized;
    QMetaObject::Connection m_screenAreaChanged;
    bool m_watchingHandle = false;
    bool m_fitPending = false;
};
