#pragma once

#include "windowdef.h"

// The title screen `mainfrm`: the title illustration, the title on its blank
// board, and the menu.
WindowDef titleScreenDefinition();
