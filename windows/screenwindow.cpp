#include "screenwindow.h"

#include <QWidget>
#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *factory(const QString &className, QObject *object) {
    if (className != "Window"_L1 || !object->isWidgetType() ||
        !static_cast<QWidget *>(object)->isWindow())
        return nullptr;
    return new ScreenWindow(static_cast<QWidget *>(object));
}

} // namespace

ScreenWindow::ScreenWindow(QWidget *window)
    : QAccessibleWidget(window, QAccessible::Window) {}

// UI Automation's AutomationId is the object's name up to Qt 6.7; since 6.8
// it is the interface's identifier or, wanting one, the path of object names
// from the application down ("QApplication.mainfrm").
QString ScreenWindow::text(QAccessible::Text t) const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (t == QAccessible::Identifier)
        return widget()->objectName();
#endif
    return QAccessibleWidget::text(t);
}

void ScreenWindow::install() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}
