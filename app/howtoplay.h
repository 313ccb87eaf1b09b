#pragma once

#include "windowdef.h"

// The how-to-play screen `Form1`: four sentences and `Label5`, its OK.
WindowDef howToPlayDefinition();
