// SPDX-License-Identifier: MIT
// A game's random generator; only the commentary draws from it.
#pragma once

#include <cstdint>
#include <random>

class RandomGenerator {
public:
    // Seeds from the clock; once per run, at start-up.
    void Randomize();
    // A fixed seed, so a test can replay the same draws.
    void RandSeed(std::uint32_t seed);
    // Uniform in 0 .. range-1.
    int Random(int range);

private:
    std::mt19937 engine_;
};
