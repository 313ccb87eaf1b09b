#include "random/randomsource.h"

#include <chrono>

ClockRandom::ClockRandom() {
    reseed();
}

double ClockRandom::next() {
    // 53 random bits make every double in [0, 1) on the grid reachable and
    // keep 1.0 itself out.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

void ClockRandom::reseed() {
    m_engine.seed(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}
