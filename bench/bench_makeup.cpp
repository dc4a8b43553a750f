// SPDX-License-Identifier: MIT
// The makeup station's costs on the iphone5 class, each read as a ratio to
// BM_FrameCopy of the same run: a frame of the scene with all nine face
// layers painted and a lipstick step painted before each frame (the step's
// own cost left out), the same frame unpainted, and entering the scene
// through the loading scene (its preload list decoded, the scene built, the
// frames until it shows).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "env/config_preload.h"
#include "env/routes.h"
#include "scenes/ScenePaths.h"
#include "scenes/scene_makeup.h"
#include "services/Scribble.h"
#include "toolkit/ScratchLayer.h"

using apptest::App;

namespace {

double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void BM_FrameCopy(benchmark::State& state) {
    size_t bytes = static_cast<size_t>(640) * 1136 * 4;
    std::vector<uint8_t> src(bytes, 7), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Repetitions(7)->ComputeStatistics("min", fastest);

constexpr int kScratchTags[] = {scene_makeup::Eyebrow,   scene_makeup::Eyelash,     scene_makeup::Eyeline,
                                scene_makeup::Eyeshadow, scene_makeup::EyeshadowHL, scene_makeup::Lips,
                                scene_makeup::LipHL,     scene_makeup::Blusher,     scene_makeup::BlusherHL};

/// The game on the iphone5 class, in the makeup scene with its touches open.
struct MakeupRun {
    App app{apptest::AppOptions{.frame = apptest::AppOptions::frameOf(DeviceClass::IPhone5)}};
    MakeupRun() {
        app.advance(2);
        scenetest::homeToMap(app);
        scenetest::mapToStation(app, 4);
        app.advance(2.5);
    }
    ScratchLayerPtr layer(int tag) {
        auto face = scenetest::root(app)
                        ->getChildByTag(scene_makeup::kBackgroundTag)
                        ->getChildByTag(scene_makeup::kFigureTag)
                        ->getChildByTag(scene_makeup::kFaceTag);
        return std::dynamic_pointer_cast<ScratchLayer>(face->getChildByTag(tag));
    }
    /// A world point along a line across the layer's middle.
    engine::Vec2 across(const ScratchLayerPtr& l, int i) {
        const engine::Size s = l->getContentSize();
        const float t = static_cast<float>(i % 40) / 40.0f;
        return l->convertToWorldSpace({s.width * (0.1f + 0.8f * t), s.height / 2});
    }
};

ScribblePtr painter(const char* brush) {
    auto p = Scribble::create(engine::Sprite::create(brush));
    p->getBrush()->setOpacity(255);
    p->setBrushType(eScribbleBrushTypeBrush);
    return p;
}

void BM_MakeupFrameUnpainted(benchmark::State& state) {
    MakeupRun run;
    auto& canvas = engine::Director::getInstance().getCanvas();
    for (auto _ : state) {
        canvas.forceCompose();
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
}
BENCHMARK(BM_MakeupFrameUnpainted)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

void BM_MakeupFramePainted(benchmark::State& state) {
    MakeupRun run;
    // Everything painted in, each layer along its middle.
    ScribblePtr medium = painter("dot-medium.png");
    for (int tag : kScratchTags) {
        ScratchLayerPtr l = run.layer(tag);
        l->scratchOut = false;
        l->setupScratch(false);
        for (int i = 0; i < 40; ++i) medium->paint(l->scratchSprite, *l->renderTexture, run.across(l, i));
    }
    ScratchLayerPtr lips = run.layer(scene_makeup::Lips);
    ScribblePtr stick = painter("dot-small.png");
    auto& canvas = engine::Director::getInstance().getCanvas();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stick->paint(lips->scratchSprite, *lips->renderTexture, run.across(lips, i++));
        state.ResumeTiming();
        canvas.forceCompose();
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
}
BENCHMARK(BM_MakeupFramePainted)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

/// From the makeup scene to a new makeup scene through the loading scene,
/// frame by frame until the new one runs.
void BM_EnterMakeupThroughLoading(benchmark::State& state) {
    MakeupRun run;
    for (auto _ : state) {
        const engine::Node* before = scenetest::root(run.app).get();
        routes::changeScene(config_preload::makeup, [] { return scene_makeup::create(); });
        for (int frames = 0; frames < 600; ++frames) {
            run.app.frame();
            LayerPtr now = scenetest::root(run.app);
            if (now && now.get() != before && now->describe() == "MakeupRoot") break;
        }
    }
}
BENCHMARK(BM_EnterMakeupThroughLoading)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
