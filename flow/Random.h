// SPDX-License-Identifier: MIT
// The one random generator of the game; only the commentary draws from it.
#pragma once

#include <cstdint>

// Seeds from the clock; once per run, at start-up.
void Randomize();
// A fixed seed, so a test can replay the same draws.
void RandSeed(std::uint32_t seed);
// Uniform in 0 .. range-1.
int Random(int range);
