#pragma once

#include "random.h"

#include <memory>

// The web tests' build only: the random draws the page's address asks for,
// "?seed=N" for a seeded game that replays as the desktop's does with the
// same seed; without it, the clock's.
std::unique_ptr<RandomSource> pageRandom();
