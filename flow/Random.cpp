// SPDX-License-Identifier: MIT
#include "Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& generator()
{
    static std::mt19937 engine;
    return engine;
}
} // namespace

void Randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void RandSeed(std::uint32_t seed)
{
    generator().seed(seed);
}

int Random(int range)
{
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}
