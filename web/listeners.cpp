#include "listeners.h"

// A browser has no bridge to a screen reader that Qt could talk to.
namespace listeners {

bool active() {
    return false;
}

void hear(QAccessibleEvent &) {}

} // namespace listeners
