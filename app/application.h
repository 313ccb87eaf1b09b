#pragma once

// What every start of the program sets before its first window: its name and
// desktop file for the window manager, and that only "おわる" ends it.
void setUpApplication();
