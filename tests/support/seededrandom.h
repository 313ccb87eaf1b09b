#pragma once

#include "random/randomsource.h"

#include <cstdint>
#include <random>

// Draws from a fixed seed, so that the same events replayed give the same
// game. The game's own reseed at each showing changes nothing: a replay must
// not depend on the clock.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed)
        : m_engine(seed) {}

    double next() override { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    void reseed() override {}

private:
    std::mt19937_64 m_engine;
};
