// SPDX-License-Identifier: MIT
// The characters revolver turning without a pause: four men rescaled, moved
// and re-sorted every frame and the frame composed, as a ratio to a plain
// copy of one frame-sized buffer measured in the same run; and the resident
// memory after 10,000 turning frames against that after 100.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/main.h"
#include "bench/BenchSupport.h"
#include "content/config_charactersrevolver.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "env/common.h"
#include "services/DesktopUtils.h"

using namespace engine;
using config_charactersrevolver::CharactersRevolver;
using config_charactersrevolver::CharactersRevolverPtr;

namespace {

constexpr int kFrameW = 640;
constexpr int kFrameH = 1136;

/// The game's environment on the iphone5 class, with nothing leaving the machine.
void setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    setConsoleLogging(false);
    char dir[] = "/tmp/salon-bench-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({SALON_BENCH_ASSETS, std::string(dir) + "/"});
    files.setWritablePath(std::string(dir) + "/");
    AudioEngine::setInstance(std::make_shared<RecordingAudioEngine>());
    DesktopUtils::setMoreGamesURL("http://127.0.0.1:9/moregames?app=salon");
    DesktopUtils::install();
    setupEnvironment(Platform::Desktop, {kFrameW, kFrameH});
    startupRoutine();
}

/// A running scene whose root holds the revolver, as the character choice does.
CharactersRevolverPtr carouselScene() {
    setUpGame();
    auto scene = Scene::create();
    auto root = Layer::create();
    scene->addChild(root);
    auto revolver = config_charactersrevolver::createCharactersRevolver([](int) {});
    revolver->setPosition(__G__canvasCenter);
    root->addChild(revolver, 10);
    root->addToTouchResponders(revolver);
    Director& director = Director::getInstance();
    director.replaceScene(scene);
    director.stepFrame(Director::kFrameInterval);
    return revolver;
}

/// One frame of a circle that never stops: a new full turn whenever one ends.
void turningFrame(CharactersRevolver& revolver) {
    if (!revolver.isTurning()) revolver.revolve360(2.3f);
    Director& director = Director::getInstance();
    director.stepFrame(Director::kFrameInterval);
    director.composeFrame();
}

void BM_FrameCopy(benchmark::State& state) {
    benchsupport::copyFrames(state);
}
BENCHMARK(BM_FrameCopy);

// Resident memory after 100 and after 10,000 turning frames; fails when it grew by more than 10 %.
// It runs first, so that no earlier bench has filled the image store.
void BM_CarouselMemoryOver10000Frames(benchmark::State& state) {
    for (auto _ : state) {
        CharactersRevolverPtr revolver = carouselScene();
        for (int i = 0; i < 100; ++i) turningFrame(*revolver);
        const double after100 = benchsupport::residentMiB();
        for (int i = 100; i < 10000; ++i) turningFrame(*revolver);
        const double after10000 = benchsupport::residentMiB();
        state.counters["rss_100_MiB"] = after100;
        state.counters["rss_10000_MiB"] = after10000;
        state.counters["growth_percent"] = 100.0 * (after10000 - after100) / after100;
        std::printf("resident memory: %.1f MiB after 100 turning frames, %.1f MiB after 10000\n", after100,
                    after10000);
        if (after10000 > after100 * 1.10) state.SkipWithError("resident memory grew by more than 10 %");
    }
}
BENCHMARK(BM_CarouselMemoryOver10000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

// One turning frame; `frame_copies` is its time in frame copies of this run.
void BM_CarouselTurningFrame(benchmark::State& state) {
    CharactersRevolverPtr revolver = carouselScene();
    for (int i = 0; i < 60; ++i) turningFrame(*revolver);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) turningFrame(*revolver);
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    const double frame = spent.count() / static_cast<double>(state.iterations());
    state.counters["frame_copies"] = frame / benchsupport::frameCopyNanoseconds();
}
BENCHMARK(BM_CarouselTurningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
