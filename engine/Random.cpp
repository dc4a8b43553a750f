// SPDX-License-Identifier: MIT
#include "engine/Random.h"

#include <chrono>

namespace engine {

namespace {

uint32_t clockSeed() {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
}

}  // namespace

std::mt19937& randomEngine() {
    static std::mt19937 engine{clockSeed()};
    return engine;
}

namespace {
// Touches the generator during static initialisation, so the clock is read
// once at start and not at the first draw.
[[maybe_unused]] const bool g_seededAtStart = (randomEngine(), true);
}  // namespace

void seed(uint32_t value) {
    randomEngine().seed(value);
}

float random01() {
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(randomEngine()() >> 8) * (1.0f / 16777216.0f);
}

float randomMinus1To1() {
    return random01() * 2.0f - 1.0f;
}

int randomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // Our own reduction rather than std::uniform_int_distribution, whose draws
    // differ between standard libraries; rejection keeps it unbiased.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    if (span > 0xffffffffull) return static_cast<int>(static_cast<int64_t>(lo) + randomEngine()());
    uint32_t range = static_cast<uint32_t>(span);
    uint32_t limit = 0xffffffffu - (0xffffffffu % range + 1) % range;
    uint32_t draw;
    do {
        draw = randomEngine()();
    } while (draw > limit);
    return static_cast<int>(static_cast<int64_t>(lo) + draw % range);
}

}  // namespace engine
