// SPDX-License-Identifier: MIT
// Decoding the More Games catalogue at its size limit, with a plain copy of
// one frame-sized buffer as the memory bound of the same run; and the longest
// frame of the game while hostile catalogues served on loopback are fetched,
// turned on the button and shown on the page, beside that copy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/main.h"
#include "bench/BenchSupport.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/routes.h"
#include "promo/MoreGamesData.h"
#include "promo/MoreGamesUI.h"
#include "promo/TestHttpServer.h"
#include "promo/TestUtils.h"
#include "services/DesktopUtils.h"

namespace {

/// `{"apps":[{},{},...]}` as long as the catalogue's size limit allows.
std::string smallObjectsCatalogue() {
    const std::size_t limit = engine::HttpOptions{}.maxBytes;
    std::string body = R"({"apps":[{})";
    while (body.size() + 5 <= limit) body += ",{}";
    return body + "]}";
}

void BM_DecodeCatalogueOfSmallObjects8MiB(benchmark::State& state) {
    const std::string body = smallObjectsCatalogue();
    for (auto _ : state) {
        nlohmann::json document = MoreGamesData::decode(body);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeCatalogueOfSmallObjects8MiB)->Unit(benchmark::kMillisecond);

// The JSON reader's own parse of the same text, without a depth limit.
void BM_PlainParseOfTheSameText(benchmark::State& state) {
    const std::string body = smallObjectsCatalogue();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_PlainParseOfTheSameText)->Unit(benchmark::kMillisecond);

// The readable dump the log shows of a ready catalogue of that size.
void BM_DumpCatalogueOfSmallObjects8MiB(benchmark::State& state) {
    const nlohmann::json document = MoreGamesData::decode(smallObjectsCatalogue());
    for (auto _ : state) benchmark::DoNotOptimize(engine::readableDump(document));
}
BENCHMARK(BM_DumpCatalogueOfSmallObjects8MiB)->Unit(benchmark::kMillisecond);

// --- Frames under hostile catalogues ---

const std::string kTarget = "/moregames?app=bench&format=json";

/// The game's environment on the iphone5 class, made once.
void setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::setConsoleLogging(false);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({SALON_BENCH_ASSETS});
    engine::AudioEngine::setInstance(std::make_shared<engine::RecordingAudioEngine>());
    DesktopUtils::setMoreGamesURL("http://127.0.0.1:9/moregames?app=salon");
    DesktopUtils::install();
    setupEnvironment(engine::Platform::Desktop, {640, 1136});
    startupRoutine();
}

std::string pngFile(int side) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("salon-bench-icon-" + std::to_string(getpid()));
    engine::Image::createFilled(side, side, {200, 60, 90, 255})->savePNG(path);
    return path;
}

/// `count` apps, app i made by `make(i)`.
std::string catalogueOf(int count, const std::function<std::string(int)>& make) {
    std::string body = R"({"apps":[)";
    for (int i = 0; i < count; ++i) {
        if (i) body += ',';
        body += make(i);
    }
    return body + "]}";
}

struct Hostile {
    const char* name;
    std::function<std::string(const std::string& origin)> body;
    /// Fills the icon cache before the run.
    std::function<void(const std::string& iconFolder)> prepare;
};

/// Longest game-thread frame, in nanoseconds, of 30 s of game time in the
/// frames a window runs (the background work does not hold them up): the
/// catalogue fetched, the button checking and turning its icons, and the
/// page opened over the scene once the catalogue is ready (or at 20 s) and
/// scrolled to its end.
double longestFrame(const Hostile& hostile) {
    setUpGame();
    testing_promo::TempWritableDir dir;
    testing_http::TestHttpServer server;
    testing_promo::TestUtils::install();
    std::filesystem::create_directories(MoreGamesData::iconFolder());
    if (hostile.prepare) hostile.prepare(MoreGamesData::iconFolder());
    testing_http::Reply reply;
    reply.body = hostile.body(server.url(""));
    server.route(kTarget, reply);

    engine::Director& director = engine::Director::getInstance();
    engine::TextureCache::getInstance().setWaitsForPreload(false);
    auto data = MoreGamesData::create(server.url(kTarget));
    auto scene = engine::Scene::create();
    auto root = Layer::create();
    scene->addChild(root);
    auto button = MoreGamesUI::createButton(data, false);
    button->setPosition(567, 61);
    root->addChild(button);
    director.replaceScene(scene);
    director.stepFrame(engine::Director::kFrameInterval);

    double longest = 0;
    bool opened = false;
    const double start = director.getTime();
    data->refresh();
    while (director.getTime() - start < 30) {
        auto t0 = std::chrono::steady_clock::now();
        if (!opened && (data->isReady() || director.getTime() - start > 20)) {
            opened = true;
            __G__showPopup(routes::moreGamesPopup(data), root.get(), false);
        }
        director.stepFrame(engine::Director::kFrameInterval);
        director.composeFrame();
        std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - t0;
        longest = std::max(longest, spent.count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    director.replaceScene(engine::Scene::create());
    director.stepFrame(engine::Director::kFrameInterval);
    engine::TextureCache::getInstance().setWaitsForPreload(true);
    engine::TextureCache::getInstance().removeUnusedTextures();
    return longest;
}

const Hostile kHostile[] = {
    {"20000 apps with refused icon names",
     [](const std::string& origin) {
         return catalogueOf(20000, [&](int) { return R"({"name":"N","icon":")" + origin + R"(/icons/"})"; });
     },
     nullptr},
    {"2000 apps, every icon cached",
     [](const std::string& origin) {
         return catalogueOf(2000, [&](int i) {
             return R"({"name":"Game )" + std::to_string(i) + R"(","icon":")" + origin + "/icons/" +
                    std::to_string(i) + R"(.png"})";
         });
     },
     [](const std::string& folder) {
         const std::string icon = pngFile(114);
         for (int i = 0; i < 2000; ++i) std::filesystem::copy_file(icon, folder + std::to_string(i) + ".png");
     }},
    {"one cached icon of 4096 x 4096",
     [](const std::string& origin) {
         return catalogueOf(
             1, [&](int) { return R"({"name":"Big","icon":")" + origin + R"(/icons/big.png"})"; });
     },
     [](const std::string& folder) { std::filesystem::copy_file(pngFile(4096), folder + "big.png"); }},
    {"a name of a megabyte",
     [](const std::string& origin) {
         return catalogueOf(1, [&](int) {
             return R"({"name":")" + std::string(1 << 20, 'n') + R"(","icon":")" + origin +
                    R"(/icons/a.png"})";
         });
     },
     [](const std::string& folder) { std::filesystem::copy_file(pngFile(114), folder + "a.png"); }},
};

void BM_LongestFrameUnderHostileCatalogue(benchmark::State& state) {
    const Hostile& hostile = kHostile[state.range(0)];
    state.SetLabel(hostile.name);
    double longest = 0;
    for (auto _ : state) longest = longestFrame(hostile);
    const double copy = benchsupport::frameCopyNanoseconds();
    state.counters["longest_frame_ms"] = longest / 1e6;
    state.counters["frame_copy_ms"] = copy / 1e6;
    state.counters["longest_in_copies"] = longest / copy;
}
BENCHMARK(BM_LongestFrameUnderHostileCatalogue)
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_FrameCopy(benchmark::State& state) {
    benchsupport::copyFrames(state);
}
BENCHMARK(BM_FrameCopy);

}  // namespace

BENCHMARK_MAIN();
