// SPDX-License-Identifier: MIT
// The spa's busiest frames, built from the real scene in the headless game:
// a shower carried across the face (its particles flowing, the face-mask and
// the dirt layers erased on every move) and, separately, a finger creaming
// the face (three cream layers painted on every move). Each frame is one
// move, one step of the director and the composition of the frame. Every
// figure is also given as a ratio to a copy of one frame-sized buffer
// measured in the same run ("x_frame_copy"). A third benchmark makes a
// thousand shower strokes and reports how much the process grew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "scenes/scene_spa.h"
#include "support/AppFixture.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/ToolLayer.h"

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr int kFrameW = 640;
constexpr int kFrameH = 1136;

// The machine may be busy: the frame figures are also given as the fastest of their repetitions.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

/// The fastest of many copies of one frame-sized buffer, in seconds.
double frameCopySeconds() {
    const size_t bytes = static_cast<size_t>(kFrameW) * kFrameH * 4;
    std::vector<uint8_t> src(bytes, 7), dst(bytes);
    double best = 1e9;
    for (int i = 0; i < 200; ++i) {
        auto start = Clock::now();
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void BM_FrameCopy(benchmark::State& state) {
    benchsupport::copyFrames(state);
}
BENCHMARK(BM_FrameCopy);

/// The spa on the iphone5 class, entered from the map and settled.
struct Spa {
    apptest::App app;
    Spa() {
        app.advance(2);
        for (int i = 0; i < 2; ++i) {
            app.tap(316, 206);  // girl 1, twice
            app.advance(0.4);
        }
        app.advance(0.5);
        app.tap(288, 182);  // the spa sign
        app.advance(5);
    }
    std::shared_ptr<BenchLayer> bench() {
        auto root = app.runningScene()->getChildren().front();
        return std::dynamic_pointer_cast<BenchLayer>(root->getChildByTag(scene_spa::kBenchTag));
    }
    /// Lifts the page-1 shower; the finger's point afterwards.
    Vec2 liftShower() {
        ToolLayerPtr shower = bench()->getTool(1, 3);
        Vec2 at{shower->convertToWorldSpace({70, 0}).x, 20};
        app.down(at.x, at.y);
        app.move(at.x, at.y + 40);
        app.advance(0.3);
        return {at.x, at.y + 40};
    }
    /// A finger point of the sweep across the face, frame `i`.
    static Vec2 across(int i, float y0, float y1) {
        const int row = (i / 20) % 12, col = i % 20;
        const float x = 170 + 17.5f * static_cast<float>(row % 2 ? 19 - col : col);
        return {x, y0 + (y1 - y0) * static_cast<float>(row) / 11.0f};
    }
};

/// One frame: the move, the director's step and the composition.
template <class Move>
void frames(benchmark::State& state, Spa& spa, Move move) {
    auto& director = engine::Director::getInstance();
    const double copy = frameCopySeconds();
    int i = 0;
    double moving = 0, stepping = 0, composing = 0;
    auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    for (auto _ : state) {
        auto start = Clock::now();
        move(i++);
        auto moved = Clock::now();
        spa.app.frame();
        auto stepped = Clock::now();
        director.getCanvas().forceCompose();
        benchmark::DoNotOptimize(director.getCanvas().getFrame().getData());
        auto composed = Clock::now();
        moving += seconds(start, moved);
        stepping += seconds(moved, stepped);
        composing += seconds(stepped, composed);
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations())) * copy;
    state.counters["x_frame_copy"] = (moving + stepping + composing) / n;
    // Its parts: the touch move (the strokes), the director's step (particles, actions), the composition.
    state.counters["x_move"] = moving / n;
    state.counters["x_step"] = stepping / n;
    state.counters["x_compose"] = composing / n;
}

void BM_SpaShowerStrokeFrame(benchmark::State& state) {
    Spa spa;
    Vec2 finger = spa.liftShower();
    frames(state, spa, [&](int i) {
        finger = Spa::across(i, 150, 560);  // the head, 173 above the finger, sweeps the face
        spa.app.move(finger.x, finger.y);
    });
    spa.app.up(finger.x, finger.y);
}
BENCHMARK(BM_SpaShowerStrokeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

void BM_SpaCreamStrokeFrame(benchmark::State& state) {
    Spa spa;
    auto bench = spa.bench();
    for (int page = 0; page < 4; ++page) {  // to page 5
        spa.app.down(500, 150);
        spa.app.move(320, 150);
        spa.app.move(140, 150);
        spa.app.up(140, 150);
        spa.app.advance(0.4);
    }
    ToolLayerPtr tube = bench->getTool(5, 1);
    Vec2 t = tube->convertToWorldSpace({tube->getContentSize().width / 2, tube->getContentSize().height / 2});
    spa.app.tap(t.x, t.y);
    spa.app.advance(0.3);
    spa.app.tap(475, 580);  // the bottle
    spa.app.advance(0.3);
    spa.app.down(320, 600);
    Vec2 finger{320, 600};
    frames(state, spa, [&](int i) {
        finger = Spa::across(i, 360, 760);
        spa.app.move(finger.x, finger.y);
    });
    spa.app.up(finger.x, finger.y);
    auto root = spa.app.runningScene()->getChildren().front();
    auto skin =
        std::dynamic_pointer_cast<ScratchLayer>(root->getChildByTag(scene_spa::kBackgroundLayerTag)
                                                    ->getChildByTag(scene_spa::kModelTag)
                                                    ->getChildByTag(scene_spa::kScratchBBCreamedModelTag));
    state.counters["skin_transparent"] = skin ? skin->getPercentageTransparent() : -1;
}
BENCHMARK(BM_SpaCreamStrokeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

void BM_SpaThousandShowerStrokes(benchmark::State& state) {
    Spa spa;
    long grownAfterFirst = 0, grownOverAll = 0, nodesAtFirst = 0;
    for (auto _ : state) {
        long before = 0, afterFirst = 0;
        for (int stroke = 0; stroke < 1000; ++stroke) {
            Vec2 finger = spa.liftShower();
            for (int i = 0; i < 8; ++i) {
                finger = Spa::across(stroke * 8 + i, 150, 560);
                spa.app.move(finger.x, finger.y);
            }
            spa.app.up(finger.x, finger.y);
            spa.app.advance(0.4);
            // The fixture's recorders keep every log line and sound: they are not the game's memory.
            spa.app.log().clear();
            spa.app.sounds().clear();
            if (stroke == 99) before = residentKiB();  // after the first hundred: caches filled
            if (stroke == 0) {
                afterFirst = residentKiB();
                nodesAtFirst = engine::Node::liveCount();
            }
        }
        grownOverAll = residentKiB() - afterFirst;
        grownAfterFirst = residentKiB() - before;
    }
    state.counters["rss_growth_last_900_KiB"] = static_cast<double>(grownAfterFirst);
    state.counters["rss_growth_after_first_KiB"] = static_cast<double>(grownOverAll);
    state.counters["live_nodes_growth"] = static_cast<double>(engine::Node::liveCount() - nodesAtFirst);
}
BENCHMARK(BM_SpaThousandShowerStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
