#pragma once

// A window the window system destroys from outside, as `xdotool windowclose`
// does, is gone without a close request: nothing can be asked, and a program
// left with no window would live on where the child cannot see it. The game
// keeps nothing between runs, so the program ends, as it does when its
// display goes away.
namespace destroyedwindow {

// Watches the program's windows from now on; once is enough.
void endProgramOnDestroy();

} // namespace destroyedwindow
