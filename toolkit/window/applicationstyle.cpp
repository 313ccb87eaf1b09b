/*
 * Answers one standard icon, the tool bar's extension button, with an engine that remembers the
 * request and puts it to the base style at first use; other icons go straight to QProxyStyle. The
 * engine's calls all pass through icon(), which loads once and keeps the result. A probe engine
 * settles which unit scaledPixmap receives, as that differs between Qt versions.
 */
#include "window/applicationstyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace {

// Qt 6.4 hands an engine's scaledPixmap the size in device pixels and Qt 6.8
// in logical ones; asked of Qt once, with an engine that only listens.
class SizeProbe final : public QIconEngine {
public:
    explicit SizeProbe(QSize *asked)
        : m_asked(asked) {}
    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return {}; }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal) override {
        *m_asked = size;
        return {};
    }
    QIconEngine *clone() const override { return new SizeProbe(m_asked); }

private:
    // Not owned; it must outlive the icon that holds the engine.
    QSize *m_asked;
};

bool scaledPixmapTakesDevicePixels() {
    static const bool device = [] {
        QSize asked;
        // A size of 1x1 at ratio 2 arrives as 2x2 in device pixels or as 1x1 in logical ones. The
        // icon owns the probe and is gone at the end of this statement, before asked is.
        QIcon(new SizeProbe(&asked)).pixmap(QSize(1, 1), 2.0);
        return asked == QSize(2, 2);
    }();
    return device;
}

// An icon asked of a style only when it is first drawn or measured.
class LaterIcon final : public QIconEngine {
public:
    LaterIcon(const QStyle *style, QStyle::StandardPixmap which, bool rightToLeft,
              const QWidget *widget)
        : m_style(style)
        , m_which(which)
        , m_rightToLeft(rightToLeft)
        , m_widget(widget) {}

    // As a pixmap engine paints, the rectangle being the one the icon chose.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice *device = painter->device();
        // The rectangle is in logical pixels, so the ratio is passed along to get a pixmap sharp
        // enough for the device.
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // QIcon::pixmap wants a logical size and applies the scale itself. Where 32x32 device
        // pixels come in at scale 2, 16x16 is passed on; undivided, the scale would count twice.
        return icon().pixmap(scaledPixmapTakesDevicePixels() ? size / scale : size, scale, mode,
                             state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // The copy takes along an icon already loaded, so it is not asked for again.
    QIconEngine *clone() const override { return new LaterIcon(*this); }

private:
    const QIcon &icon() {
        // An empty icon is kept too: the optional records that the style was asked, not that it
        // had a picture.
        if (!m_icon) {
            QStyleOption option;
            option.direction = m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
            // The style may be gone by the first drawing; the icon is then empty.
            m_icon = m_style ? m_style->standardIcon(m_which, &option, m_widget) : QIcon();
        }
        return *m_icon;
    }

    // Guarded pointers, here and for the widget, since an icon can outlive both.
    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_rightToLeft;
    QPointer<const QWidget> m_widget;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                     const QWidget *widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Read now, because the caller's option need not exist any more when the icon is drawn.
    const bool rightToLeft =
        option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    // The base style is asked later, not this one, which would only answer with another LaterIcon.
    // The QIcon owns the engine.
    return QIcon(new LaterIcon(baseStyle(), icon, rightToLeft, widget));
}
