#pragma once

#include <QAccessibleInterface>

// What Qt's bridge to AT-SPI leaves out of a show or a hide: it tells a
// screen reader that the object starts or stops showing, never that it
// became visible or invisible. A screen reader that keeps the states it last
// asked for, as Orca does, would go on taking a control first seen hidden for
// invisible, and leave it out of its review of the screen.
namespace atspistate {

// Tells AT-SPI listeners, on Qt's own connection to their bus, that the
// object became visible or invisible. Does nothing where there is no bus.
void tellVisible(QAccessibleInterface *object, bool visible);

} // namespace atspistate
