#include "access/atspistate.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace atspistate {

// An object as AT-SPI names it: the bus name of its program and its path.
struct Reference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Reference &reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Reference &reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace atspistate

Q_DECLARE_METATYPE(atspistate::Reference)

namespace atspistate {

void tellVisible(QAccessibleInterface *object, bool visible) {
    // The connection Qt's bridge opens to the accessibility bus, by the name
    // it gives it: signals on any other would come from another program.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!object || !bus.isConnected())
        return;
    static const bool registered = (qDBusRegisterMetaType<Reference>(), true);
    Q_UNUSED(registered);
    // The paths the bridge gives the objects it serves.
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(object));
    const Reference source{bus.baseService(), QDBusObjectPath(path)};
    const Reference application{bus.baseService(),
                                QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("visible") << int(visible) << 0
           << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
           << QVariant::fromValue(application);
    bus.send(signal);
}

} // namespace atspistate
