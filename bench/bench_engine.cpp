// Frame composition, brush stamps and the unchanged-frame path of the engine,
// with a plain copy of one frame-sized buffer as the memory bound.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstring>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "services/EnhancedRenderTexture.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640;
constexpr int kFrameH = 1136;

ImagePtr paintedImage(int w, int h, double r, double g, double b, bool round) {
    auto image = Image::create(w, h);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_set_source_rgb(cr, r, g, b);
    if (round)
        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0, 0, 6.2832);
    else
        cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

// The reference frame: a full-screen background, 20 sprites of 200 x 200 (10
// of them scaled by 0.9, one turned by 30 degrees) and 150 small tinted
// sprites standing in for particles.
ScenePtr referenceScene() {
    auto& director = Director::getInstance();
    director.reset();
    director.setFrameSize({kFrameW, kFrameH});
    director.setDesignResolutionSize({kFrameW, kFrameH});
    auto scene = Scene::create();
    auto background = Sprite::createWithImage(paintedImage(kFrameW, kFrameH, 0.9, 0.8, 0.85, false));
    background->setAnchorPoint({0, 0});
    scene->addChild(background, -1);
    auto figure = paintedImage(200, 200, 0.3, 0.5, 0.9, true);
    for (int i = 0; i < 20; ++i) {
        auto sprite = Sprite::createWithImage(figure);
        sprite->setPosition({static_cast<float>(110 + (i % 4) * 140), static_cast<float>(120 + (i / 4) * 220)});
        if (i < 10) sprite->setScale(0.9f);
        if (i == 10) sprite->setRotation(30);
        scene->addChild(sprite);
    }
    auto spark = paintedImage(24, 24, 1, 1, 1, true);
    const Color3B tints[] = {{255, 200, 80}, {255, 120, 200}, {120, 200, 255}, {255, 255, 160}};
    for (int i = 0; i < 150; ++i) {
        auto sprite = Sprite::createWithImage(spark);
        sprite->setPosition({static_cast<float>((i * 37) % kFrameW), static_cast<float>((i * 91) % kFrameH)});
        sprite->setScale(0.5f + (i % 5) * 0.2f);
        sprite->setColor(tints[i % 4]);
        sprite->setOpacity(static_cast<uint8_t>(120 + (i % 8) * 16));
        scene->addChild(sprite, 10);
    }
    director.runWithScene(scene);
    director.stepFrame(Director::kFrameInterval);
    return scene;
}

void BM_FrameCopy(benchmark::State& state) {
    size_t bytes = static_cast<size_t>(kFrameW) * kFrameH * 4;
    std::vector<uint8_t> src(bytes, 7), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_FrameCopy);

void BM_ComposeReferenceFrame(benchmark::State& state) {
    setConsoleLogging(false);
    auto scene = referenceScene();
    auto& canvas = Director::getInstance().getCanvas();
    for (auto _ : state) {
        canvas.forceCompose();
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_ComposeReferenceFrame)->Unit(benchmark::kMicrosecond);

void BM_UnchangedFrame(benchmark::State& state) {
    setConsoleLogging(false);
    auto scene = referenceScene();
    auto& director = Director::getInstance();
    director.composeFrame();
    uint64_t before = director.getCanvas().getComposeCount();
    for (auto _ : state) {
        director.stepFrame(Director::kFrameInterval);
        benchmark::DoNotOptimize(director.composeFrame());
    }
    if (director.getCanvas().getComposeCount() != before) state.SkipWithError("an unchanged frame was recomposed");
    director.reset();
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

void stamp(benchmark::State& state, BlendMode mode) {
    setConsoleLogging(false);
    Director::getInstance().reset();
    auto rt = RenderTexture::create(512, 512);
    rt->clear({200, 100, 50, 255});
    auto brush = Sprite::createWithImage(paintedImage(64, 64, 1, 1, 1, true));
    int i = 0;
    for (auto _ : state) {
        brush->setPosition({static_cast<float>(40 + (i * 13) % 430), static_cast<float>(40 + (i * 29) % 430)});
        rt->drawNode(brush, mode);
        ++i;
    }
    benchmark::DoNotOptimize(rt->getImage().getData());
}

void BM_BrushStampErase(benchmark::State& state) { stamp(state, BlendMode::Erase); }
BENCHMARK(BM_BrushStampErase)->Unit(benchmark::kMicrosecond);

void BM_BrushStampMask(benchmark::State& state) { stamp(state, BlendMode::Mask); }
BENCHMARK(BM_BrushStampMask)->Unit(benchmark::kMicrosecond);

void BM_BrushStampNormal(benchmark::State& state) { stamp(state, BlendMode::Normal); }
BENCHMARK(BM_BrushStampNormal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// --- Transparency measure of a scratch surface ---

static void BM_TransparencyMeasure640x960(benchmark::State& state) {
    auto surface = EnhancedRenderTexture::create(640, 960);
    surface->clear({200, 100, 50, 255});
    float sum = 0;
    for (auto _ : state) {
        sum += surface->getPercentageTransparent(0.1f);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TransparencyMeasure640x960)->Unit(benchmark::kMicrosecond);
