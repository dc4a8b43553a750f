// SPDX-License-Identifier: MIT
// A scene's preload list decoded by the texture cache's workers while the
// loading scene's frames go on: the wall time from the start of the decoding
// to the images in the cache (whole frames), the frames meanwhile and how many
// of them were drawn anew (the bar moves). The makeup list, and the spa list
// as a larger one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/main.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "scenes/loadings/ZEB/scene_loading.h"
#include "scenes/scene_home.h"
#include "services/DesktopUtils.h"

using namespace engine;

namespace {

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
    setupEnvironment(Platform::Desktop, {640, 1136});
    startupRoutine();
}

// The loading scene on screen, its bar filling, with frames at 60 a second
// as in the window (they do not wait for the decoding): from the start of the
// preload of `list` on `workers` threads to the frame that collects it.
void preload(benchmark::State& state, const config_preload::PreloadList& list) {
    setUpGame();
    Director& director = Director::getInstance();
    TextureCache& cache = TextureCache::getInstance();
    const int workers = static_cast<int>(state.range(0));
    double frames = 0, redrawn = 0, milliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.removeAllTextures();
        director.replaceScene(scene_loading::create([] { return Scene::create(); }));
        for (int i = 0; i < 2; ++i) director.stepFrame(Director::kFrameInterval);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        cache.startPreload(list.images, workers);
        for (int i = 1; cache.isPreloading(); ++i) {
            director.stepFrame(Director::kFrameInterval);
            ++frames;
            if (director.composeFrame()) ++redrawn;
            if (cache.isPreloadDecoded()) cache.collectPreload();
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667) * i);
        }
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        milliseconds += spent.count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["images"] = static_cast<double>(list.images.size());
    state.counters["load_ms"] = milliseconds / n;
    state.counters["frames_meanwhile"] = frames / n;
    state.counters["frames_redrawn"] = redrawn / n;
    director.reset();
}

void BM_PreloadMakeupList(benchmark::State& state) {
    preload(state, config_preload::makeup);
}
BENCHMARK(BM_PreloadMakeupList)->ArgName("workers")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PreloadSpaList(benchmark::State& state) {
    preload(state, config_preload::spa);
}
BENCHMARK(BM_PreloadSpaList)->ArgName("workers")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
