#pragma once

// What every start of the program sets before its first window: its name and
// desktop file for the window manager, its style, that its menu bar is never
// a global menu's, that only "おわる" ends it, and that it is laid out left to
// right.
void setUpApplication();
