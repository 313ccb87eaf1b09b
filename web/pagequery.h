#pragma once

#include "random/randomsource.h"

#include <memory>

// The web tests' build only: what the page's address asks for.

// "?seed=N" for a seeded game that replays as the desktop's does with the
// same seed; without it, the clock's random draws.
std::unique_ptr<RandomSource> pageRandom();

// "?speed=N" for a clock N times as fast, so that whole games take seconds;
// without it, 1.
int pageSpeedUp();
