// SPDX-License-Identifier: MIT
// The whole game played again and again in one process: the committed play
// script whole_game_iphone5.txt (the girl's makeover and the show, the man chosen on
// the carousel, dressed and shown beside her) played as the salon program
// plays it, in the headless game of the test fixture, every frame composed
// as a window shows it, then back home through the show's menu; 50 times,
// or SALON_PLAYTHROUGHS times. At home after the 1st, 5th, 10th, 25th and
// last play-through it prints the resident memory as it is and once the
// allocator has given back its free memory, the heap in use, the live nodes
// and what the image cache holds. The first swings by several per cent with
// the freed image buffers the allocator happens to keep; the run fails when
// the second after the last play-through is more than 5 % above that after
// the 5th.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "PlayScript.h"
#include "bench/BenchSupport.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TextureCache.h"
#include "scenes/scene_show.h"

namespace {

int playthroughs() {
    const char* n = std::getenv("SALON_PLAYTHROUGHS");
    const int runs = n ? std::atoi(n) : 50;
    return runs > 0 ? runs : 50;
}

bool checkpoint(int run, int last) {
    return run == 1 || run == 5 || run == 10 || run == 25 || run == 50 || run == last;
}

/// The show with the girl and the man beside her: where the script ends.
bool showsBoth() {
    LayerPtr root = benchplay::root();
    engine::NodePtr scenery = root ? root->getChildByTag(scene_show::kSceneryTag) : nullptr;
    engine::NodePtr man = scenery ? scenery->getChildByTag(scene_show::kManTag) : nullptr;
    return benchplay::current() == "ShowRoot" && man && man->isVisible();
}

void BM_WholeGamePlaythroughs(benchmark::State& state) {
    const Script script = benchplay::loadScript("whole_game_iphone5.txt");
    const int runs = playthroughs();
    benchplay::composeEveryFrame() = true;
    for (auto _ : state) {
        apptest::App app{benchplay::programOptions()};
        double afterFifth = 0, afterLast = 0;
        for (int run = 1; run <= runs; ++run) {
            if (!benchplay::play(script)) return state.SkipWithError("the script stopped");
            if (!showsBoth()) return state.SkipWithError("the play-through did not end in the show with him");
            if (!benchplay::returnHome()) return state.SkipWithError("the home scene did not come back");
            // The fixture's recorders keep every log line and sound: they are not the game's memory.
            app.log().clear();
            app.sounds().clear();
            if (app.ads()) app.ads()->clear();
            if (!checkpoint(run, runs)) continue;
            const double rss = benchsupport::residentMiB();
            // What the allocator keeps of freed memory comes and goes with the
            // order of frees; given back, the rest is what the game holds.
            malloc_trim(0);
            const double held = benchsupport::residentMiB();
            const struct mallinfo2 heap = mallinfo2();
            engine::TextureCache& cache = engine::TextureCache::getInstance();
            std::printf(
                "after play-through %2d: resident %.1f MiB (%.1f MiB once the allocator gave back its free "
                "memory), heap in use %.1f MiB, live nodes %ld, cached images %d (%.1f MiB), image copies "
                "%.1f MiB\n",
                run, rss, held, static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20),
                engine::Node::liveCount(), cache.getTextureCount(),
                static_cast<double>(cache.getByteCount()) / (1 << 20),
                static_cast<double>(engine::Image::getCopyBytes()) / (1 << 20));
            std::fflush(stdout);
            state.counters["rss_" + std::to_string(run) + "_MiB"] = rss;
            state.counters["held_" + std::to_string(run) + "_MiB"] = held;
            if (run == 5) afterFifth = held;
            afterLast = held;
        }
        if (afterFifth > 0) {
            const double growth = 100.0 * (afterLast - afterFifth) / afterFifth;
            state.counters["growth_after_5th_percent"] = growth;
            if (growth > 5.0)
                state.SkipWithError("resident memory grew by more than 5 % after the 5th play-through");
        }
    }
}
BENCHMARK(BM_WholeGamePlaythroughs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
