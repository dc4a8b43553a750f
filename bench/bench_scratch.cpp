// SPDX-License-Identifier: MIT
// The scratch layer's costs, each read as a ratio to BM_FrameCopy of the same
// run: a frame with a full-screen scratch layer being painted against the same
// frame unpainted (the stamps' own cost left out), one joined stroke step of
// 100 points with a 64 px brush, and the transparency measure after a stroke.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "services/Scribble.h"
#include "toolkit/ScratchLayer.h"

using namespace engine;

namespace {

constexpr int kLayerW = 640;
constexpr int kLayerH = 960;

// The machine may be busy: every figure is also given as the fastest of its repetitions.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void BM_FrameCopy(benchmark::State& state) {
    benchsupport::copyFrames(state);
}
BENCHMARK(BM_FrameCopy)->Repetitions(7)->ComputeStatistics("min", fastest);

// Dirt as the spa shows it: soft brown blotches over a transparent layer.
ImagePtr dirtImage() {
    auto image = Image::create(kLayerW, kLayerH);
    cairo_t* cr = cairo_create(image->getSurface());
    for (int i = 0; i < 40; ++i) {
        double x = 40 + (i * 149) % (kLayerW - 80), y = 40 + (i * 263) % (kLayerH - 80);
        cairo_set_source_rgba(cr, 0.45, 0.3, 0.15, 0.85);
        cairo_arc(cr, x, y, 30 + (i % 5) * 12, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

ImagePtr roundBrush(int size) {
    auto image = Image::create(size, size);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0, 0, 6.2832);
    cairo_fill(cr);
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

// A 640 x 960 frame: a full-screen background and a full-screen scratch-out layer over it.
struct ScratchFrame {
    ScratchFrame() {
        setConsoleLogging(false);
        auto& director = Director::getInstance();
        director.reset();
        director.setFrameSize({kLayerW, kLayerH});
        director.setDesignResolutionSize({kLayerW, kLayerH});
        scene = Scene::create();
        auto background =
            Sprite::createWithImage(Image::createFilled(kLayerW, kLayerH, {240, 210, 200, 255}));
        background->setAnchorPoint({0, 0});
        scene->addChild(background, -1);
        layer = ScratchLayer::create();
        layer->scratchSprite = Sprite::createWithImage(dirtImage());
        layer->setupScratch();
        layer->reset();
        layer->setPosition(kLayerW / 2.0f, kLayerH / 2.0f);
        scene->addChild(layer);
        director.runWithScene(scene);
        director.stepFrame(Director::kFrameInterval);
        director.getCanvas().forceCompose();
    }
    ~ScratchFrame() { Director::getInstance().reset(); }
    ScenePtr scene;
    ScratchLayerPtr layer;
};

// The tool point of a finger going round the screen, one move event per frame.
Vec2 fingerAt(int i) {
    const int step = i % 60;
    const float t = static_cast<float>(step) / 60.0f;
    return {60 + t * (kLayerW - 120), 100 + static_cast<float>((i / 60) % 8) * 100};
}

void BM_ScratchFrameUnpainted(benchmark::State& state) {
    ScratchFrame frame;
    auto& canvas = Director::getInstance().getCanvas();
    for (auto _ : state) {
        canvas.forceCompose();
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
}
BENCHMARK(BM_ScratchFrameUnpainted)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

// Every frame one painter step (not timed) and then the frame: the painted
// frame must cost what the unpainted one does, whatever the brush size.
void BM_ScratchFramePainted(benchmark::State& state) {
    ScratchFrame frame;
    auto& canvas = Director::getInstance().getCanvas();
    auto painter = Scribble::create(Sprite::createWithImage(roundBrush(static_cast<int>(state.range(0)))));
    painter->getBrush()->setOpacity(230);
    painter->setBrushType(eScribbleBrushTypeEaser);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        painter->paint(frame.layer->scratchSprite, *frame.layer->renderTexture, fingerAt(i++));
        state.ResumeTiming();
        canvas.forceCompose();
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
}
BENCHMARK(BM_ScratchFramePainted)
    ->Arg(16)
    ->Arg(64)
    ->Arg(128)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

// One joined step of a stroke: 100 points with a 64 px brush, back and forth
// across a surface that is on screen (so its drawing plan is kept up).
void strokeSegment(benchmark::State& state, ScribbleBrushType type, float opacity, bool blend) {
    ScratchFrame frame;
    auto painter = Scribble::create(Sprite::createWithImage(roundBrush(64)));
    painter->getBrush()->setOpacity(static_cast<uint8_t>(opacity * 255));
    painter->setBrushType(type, blend);
    if (blend) painter->saveCanvasTexture(*frame.layer->renderTexture);
    auto& surface = *frame.layer->renderTexture;
    painter->paint(frame.layer->scratchSprite, surface, {220, 480});
    int i = 0;
    for (auto _ : state) {
        const float x = (i++ % 2) ? 220.0f : 320.0f;
        painter->paint(frame.layer->scratchSprite, surface, {x, 480});
    }
    benchmark::DoNotOptimize(surface.getImage().getData());
}

void BM_ScratchStrokeSegmentErase(benchmark::State& state) {
    strokeSegment(state, eScribbleBrushTypeEaser, 0.9f, false);
}
BENCHMARK(BM_ScratchStrokeSegmentErase)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

void BM_ScratchStrokeSegmentPaint(benchmark::State& state) {
    strokeSegment(state, eScribbleBrushTypeBrush, 1.0f, false);
}
BENCHMARK(BM_ScratchStrokeSegmentPaint)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

void BM_ScratchStrokeSegmentBlend(benchmark::State& state) {
    strokeSegment(state, eScribbleBrushTypeBrush, 0.6f, true);
}
BENCHMARK(BM_ScratchStrokeSegmentBlend)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

// The measure that ends a stroke: a stroke of 60 moves across the layer
// (not timed), then the measure (timed). Only the bands of rows the stroke
// crossed are counted again.
void BM_ScratchMeasureAfterStroke(benchmark::State& state) {
    ScratchFrame frame;
    frame.layer->getPercentageTransparent();
    int i = 0;
    float sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto painter = Scribble::create(Sprite::createWithImage(roundBrush(64)));
        painter->setBrushType(eScribbleBrushTypeEaser);
        painter->getBrush()->setOpacity(230);
        for (int move = 0; move < 60; ++move)
            painter->paint(frame.layer->scratchSprite, *frame.layer->renderTexture, fingerAt(i++));
        state.ResumeTiming();
        sum += frame.layer->getPercentageTransparent();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScratchMeasureAfterStroke)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

// The measure when every row changed (after a reset): the whole surface is counted.
void BM_ScratchMeasureWholeSurface(benchmark::State& state) {
    ScratchFrame frame;
    float sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame.layer->reset();
        state.ResumeTiming();
        sum += frame.layer->getPercentageTransparent();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScratchMeasureWholeSurface)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
