#pragma once

#include <random>

// Uniform values in [0, 1). The game asks for a fresh value at each draw, and
// tests put a scripted source in place of the clock-seeded one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    virtual void reseed() = 0;
};

class ClockRandom : public RandomSource {
public:
    ClockRandom();
    double next() override;
    void reseed() override;

private:
    std::mt19937_64 m_engine;
};
