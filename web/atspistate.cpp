#include "access/atspistate.h"

// A browser has no AT-SPI bus; its screen readers read the page's own
// accessibility tree.
namespace atspistate {

void tellVisible(QAccessibleInterface *, bool) {}

} // namespace atspistate
