#pragma once

#include <QAccessibleEvent>

// Who hears what the screens tell a screen reader. On the desktop that is
// Qt's bridge to the desktop's screen readers, while one runs; in a page it is
// the page's own account of the game, which the browser gives its screen
// readers, always.
namespace listeners {

bool active();
void hear(QAccessibleEvent &event);

} // namespace listeners
