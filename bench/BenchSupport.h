// SPDX-License-Identifier: MIT
// What every benchmark measures against: one copy of a full iphone5 frame,
// and the resident memory of the process.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace benchsupport {

inline constexpr int kCopyW = 640, kCopyH = 1136;

/// Bytes of the frame copied, `scale` times the iphone5 frame each way.
inline size_t frameBytes(int scale) {
    return static_cast<size_t>(kCopyW) * kCopyH * 4 * static_cast<size_t>(scale) * static_cast<size_t>(scale);
}

/// The body of every BM_FrameCopy: a frame-sized copy per iteration (of a
/// frame `scale` times as wide and high).
inline void copyFrames(benchmark::State& state, int scale = 1) {
    const size_t bytes = frameBytes(scale);
    std::vector<uint8_t> src(bytes, 7), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

/// Nanoseconds of one frame-sized copy (of a frame `scale` times as wide and
/// high), measured now.
inline double frameCopyNanoseconds(int scale = 1) {
    const size_t bytes = frameBytes(scale);
    std::vector<uint8_t> src(bytes, 7), dst(bytes);
    const int kCopies = 400 / (scale * scale);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kCopies;
}

/// Resident memory of this process in MiB.
inline double residentMiB() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace benchsupport
