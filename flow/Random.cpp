// SPDX-License-Identifier: MIT
#include "Random.h"

#include <chrono>

void RandomGenerator::Randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the clock's high 32 bits into the low ones; the cast alone would drop them.
    RandSeed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void RandomGenerator::RandSeed(std::uint32_t seed)
{
    engine_.seed(seed);
}

int RandomGenerator::Random(int range)
{
    // Needs range >= 1: 0 would give the bounds 0..-1.
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
}
