#pragma once

#include "random/randomsource.h"

#include <QtTest/QTest>
#include <deque>
#include <initializer_list>

// A random source that gives the values a test lays out for it, in order, and
// counts the draws. Once the script runs dry it gives 0 and flags it, so a
// test that asks for more draws than it scripted fails.
class ScriptedRandom : public RandomSource {
public:
    void push(std::initializer_list<double> values) { m_values.insert(m_values.end(), values); }
    void push(double value, int times = 1) { m_values.insert(m_values.end(), times, value); }
    void clear() { m_values.clear(); }

    // A value in [0, 1) that Int(value × n) turns into k.
    static double choose(int k, int n) { return (k + 0.5) / n; }

    double next() override {
        ++m_draws;
        if (m_values.empty()) {
            m_ranDry = true;
            return 0.0;
        }
        const double value = m_values.front();
        m_values.pop_front();
        return value;
    }
    void reseed() override { ++m_reseeds; }

    int draws() const { return m_draws; }
    int reseeds() const { return m_reseeds; }
    bool ranDry() const { return m_ranDry; }
    std::size_t left() const { return m_values.size(); }

private:
    std::deque<double> m_values;
    int m_draws = 0;
    int m_reseeds = 0;
    bool m_ranDry = false;
};
