#include "access/atspistate.h"

// Windows has no AT-SPI bus: its screen readers ask UI Automation, which Qt's
// windows platform answers from the same accessible objects.
namespace atspistate {

void tellVisible(QAccessibleInterface *, bool) {}

} // namespace atspistate
