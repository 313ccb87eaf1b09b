#pragma once

#include <QProxyStyle>

// The platform's own style, for the whole program. Every menu bar makes a
// button for the commands that overflow it, and its picture, read as the bar
// is built, loads Qt's image plugins: milliseconds before the title could be
// mapped, for a button the title never shows. Here that picture is read only
// when it is first drawn or measured; it looks as the platform's own.
class ApplicationStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
