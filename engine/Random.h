// SPDX-License-Identifier: MIT
// The engine's one random source. It is seeded from the clock when the
// process starts; tests call seed() to make every draw repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Restarts the sequence: the same seed gives the same draws.
void seed(uint32_t value);

/// A whole number in [lo, hi], both ends included; lo when hi < lo.
int randomInt(int lo, int hi);

/// A number in [0, 1).
float random01();

/// A number in [-1, 1).
float randomMinus1To1();

/// The generator itself, for std::shuffle and the like.
std::mt19937& randomEngine();

}  // namespace engine
