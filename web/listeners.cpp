#include "access/listeners.h"

#include "pagereader.h"

// A page always tells its screen reader, which reads the page's own account
// of the game.
namespace listeners {

bool active() {
    return true;
}

void hear(QAccessibleEvent &event) {
    if (PageReader *reader = PageReader::instance())
        reader->hear(event);
}

} // namespace listeners
