// SPDX-License-Identifier: MIT
// Frame composition, brush stamps and the unchanged-frame path of the engine,
// with a plain copy of one frame-sized buffer as the memory bound.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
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

// The reference frame's backdrop: a full-screen background and 20 sprites of
// 200 x 200, 10 of them scaled by 0.9 and one turned by 30 degrees; composed
// at `scale` times the frame size each way.
ScenePtr backdropScene(int scale = 1) {
    auto& director = Director::getInstance();
    director.reset();
    director.setFrameSize({static_cast<float>(kFrameW * scale), static_cast<float>(kFrameH * scale)});
    director.setDesignResolutionSize({kFrameW, kFrameH});
    auto scene = Scene::create();
    auto background = Sprite::createWithImage(paintedImage(kFrameW, kFrameH, 0.9, 0.8, 0.85, false));
    background->setAnchorPoint({0, 0});
    scene->addChild(background, -1);
    auto figure = paintedImage(200, 200, 0.3, 0.5, 0.9, true);
    for (int i = 0; i < 20; ++i) {
        auto sprite = Sprite::createWithImage(figure);
        sprite->setPosition(
            {static_cast<float>(110 + (i % 4) * 140), static_cast<float>(120 + (i / 4) * 220)});
        if (i < 10) sprite->setScale(0.9f);
        if (i == 10) sprite->setRotation(30);
        scene->addChild(sprite);
    }
    return scene;
}

// A soft white dot: opaque in the middle, fading out to the edge.
std::shared_ptr<const ParticleTexture> softDot() {
    cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(dot);
    cairo_pattern_t* fade = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    cairo_set_source(cr, fade);
    cairo_paint(cr);
    cairo_pattern_destroy(fade);
    cairo_destroy(cr);
    auto texture = std::make_shared<const ParticleTexture>(dot);
    cairo_surface_destroy(dot);
    return texture;
}

// Warm, tinted sparks of 20 to 50 units spread over the whole frame, about
// 150 alive at a time.
std::shared_ptr<const ParticleEmitterConfig> sparkConfig() {
    auto config = std::make_shared<ParticleEmitterConfig>();
    config->maxParticles = 160;
    config->duration = -1;
    config->emitterType = ParticleEmitterConfig::EmitterType::Gravity;
    config->angle = 90;
    config->angleVariance = 180;
    config->speed = 20;
    config->speedVariance = 10;
    config->particleLifespan = 2.0f;
    config->particleLifespanVariance = 0.5f;
    config->startParticleSize = 40;
    config->startParticleSizeVariance = 10;
    config->finishParticleSize = 25;
    config->finishParticleSizeVariance = 5;
    config->startColor = {1.0f, 0.75f, 0.4f, 0.9f};
    config->startColorVariance = {0.0f, 0.25f, 0.4f, 0.1f};
    config->finishColor = {1.0f, 0.5f, 0.8f, 0.6f};
    config->finishColorVariance = {0.0f, 0.2f, 0.2f, 0.1f};
    config->sourcePosition = {kFrameW / 2.0f, kFrameH / 2.0f};
    config->sourcePositionVariance = {kFrameW / 2.0f - 20, kFrameH / 2.0f - 20};
    config->blendFuncSource = 1;         // GL_ONE: premultiplied
    config->blendFuncDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA: normal blending
    return config;
}

// The reference frame: the backdrop and a particle system of about 150 tinted
// particles, after the simulation has run long enough to fill up.
ScenePtr referenceScene(int* particleCount, int scale = 1) {
    auto scene = backdropScene(scale);
    auto sparks = ParticleSystem::createWithConfig(sparkConfig(), softDot());
    scene->addChild(sparks, 10);
    auto& director = Director::getInstance();
    director.runWithScene(scene);
    for (int i = 0; i < 300; ++i) director.stepFrame(Director::kFrameInterval);
    *particleCount = sparks->getParticleCount();
    return scene;
}

// The reference frame as first measured, before the engine had particles:
// the backdrop and 150 small tinted sprites standing in for them.
ScenePtr referenceSceneWithSpriteSparks() {
    auto scene = backdropScene();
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
    auto& director = Director::getInstance();
    director.runWithScene(scene);
    director.stepFrame(Director::kFrameInterval);
    return scene;
}

void BM_FrameCopy(benchmark::State& state) {
    benchsupport::copyFrames(state);
}
BENCHMARK(BM_FrameCopy);

// The frame copy at twice the frame size each way.
void BM_FrameCopy2x(benchmark::State& state) {
    benchsupport::copyFrames(state, 2);
}
BENCHMARK(BM_FrameCopy2x);

// One frame of the reference scene as the game makes it: the particles have
// moved (a step of the director), the rest stands still, so what lies below
// the particles comes from the backdrop. `frame_copies`: the composition
// alone in frame copies of this run; `backdrop_draws`: the node draws the
// backdrop stood in for. The argument is the pixel scale: at 2 the frame is
// twice as wide and high and `frame_copies` counts copies of that frame.
void BM_ComposeReferenceFrame(benchmark::State& state) {
    setConsoleLogging(false);
    const int scale = static_cast<int>(state.range(0));
    int particles = 0;
    auto scene = referenceScene(&particles, scale);
    auto& director = Director::getInstance();
    auto& canvas = director.getCanvas();
    for (int i = 0; i < 4; ++i) {
        director.stepFrame(Director::kFrameInterval);
        canvas.compose();
    }
    std::chrono::duration<double, std::nano> spent{0};
    for (auto _ : state) {
        director.stepFrame(Director::kFrameInterval);
        auto start = std::chrono::steady_clock::now();
        canvas.compose();
        spent += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
    state.counters["frame_copies"] =
        spent.count() / static_cast<double>(state.iterations()) / benchsupport::frameCopyNanoseconds(scale);
    state.counters["particles"] = particles;
    state.counters["backdrop_draws"] = static_cast<double>(canvas.getBackdropDraws());
    Director::getInstance().reset();
}
BENCHMARK(BM_ComposeReferenceFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same still frame composed in full every time, nothing kept.
void BM_ComposeReferenceFrameFromScratch(benchmark::State& state) {
    setConsoleLogging(false);
    int particles = 0;
    auto scene = referenceScene(&particles);
    auto& canvas = Director::getInstance().getCanvas();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        canvas.composeFromScratch();
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    state.counters["frame_copies"] =
        spent.count() / static_cast<double>(state.iterations()) / benchsupport::frameCopyNanoseconds();
    state.counters["particles"] = particles;
    Director::getInstance().reset();
}
BENCHMARK(BM_ComposeReferenceFrameFromScratch)->Unit(benchmark::kMicrosecond);

void BM_ComposeReferenceFrameSpriteSparks(benchmark::State& state) {
    setConsoleLogging(false);
    auto scene = referenceSceneWithSpriteSparks();
    auto& canvas = Director::getInstance().getCanvas();
    for (auto _ : state) {
        canvas.composeFromScratch();
        benchmark::DoNotOptimize(canvas.getFrame().getData());
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_ComposeReferenceFrameSpriteSparks)->Unit(benchmark::kMicrosecond);

// The reference frame shown in a window (SDL's dummy video driver, the
// window's first size): the composition and the window's rewrite of what
// changed, against `whole` (range 1) where every frame rewrites all of it.
// `frame_copies`: compose and present in frame copies of this run (of the
// 640 x 1136 frame); `shown_share`: the part of the window rewritten.
void BM_PresentReferenceFrame(benchmark::State& state) {
    setConsoleLogging(false);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    int particles = 0;
    auto scene = referenceScene(&particles);
    auto& director = Director::getInstance();
    auto window = Window::open("bench");
    if (!window) {
        state.SkipWithError("no offscreen video driver");
        director.reset();
        return;
    }
    const bool whole = state.range(0) != 0;
    for (int i = 0; i < 4; ++i) {
        director.stepFrame(Director::kFrameInterval);
        window->present();
    }
    std::chrono::duration<double, std::nano> spent{0};
    double shown = 0;
    for (auto _ : state) {
        director.stepFrame(Director::kFrameInterval);
        if (whole) window->redrawAll();
        auto start = std::chrono::steady_clock::now();
        window->present();
        spent += std::chrono::steady_clock::now() - start;
        shown += static_cast<double>(window->getLastPresentArea());
    }
    const Rect view = window->getViewport();
    state.counters["frame_copies"] =
        spent.count() / static_cast<double>(state.iterations()) / benchsupport::frameCopyNanoseconds();
    state.counters["shown_share"] = shown / static_cast<double>(state.iterations()) /
                                    (static_cast<double>(view.size.width) * view.size.height);
    state.counters["picture_w"] = view.size.width;
    state.counters["picture_h"] = view.size.height;
    window.reset();
    director.reset();
}
BENCHMARK(BM_PresentReferenceFrame)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Still sprites only: live particles would change every frame.
void BM_UnchangedFrame(benchmark::State& state) {
    setConsoleLogging(false);
    auto scene = referenceSceneWithSpriteSparks();
    auto& director = Director::getInstance();
    director.composeFrame();
    uint64_t before = director.getCanvas().getComposeCount();
    for (auto _ : state) {
        director.stepFrame(Director::kFrameInterval);
        benchmark::DoNotOptimize(director.composeFrame());
    }
    if (director.getCanvas().getComposeCount() != before)
        state.SkipWithError("an unchanged frame was recomposed");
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
        brush->setPosition(
            {static_cast<float>(40 + (i * 13) % 430), static_cast<float>(40 + (i * 29) % 430)});
        rt->drawNode(brush, mode);
        ++i;
    }
    benchmark::DoNotOptimize(rt->getImage().getData());
}

void BM_BrushStampErase(benchmark::State& state) {
    stamp(state, BlendMode::Erase);
}
BENCHMARK(BM_BrushStampErase)->Unit(benchmark::kMicrosecond);

void BM_BrushStampMask(benchmark::State& state) {
    stamp(state, BlendMode::Mask);
}
BENCHMARK(BM_BrushStampMask)->Unit(benchmark::kMicrosecond);

void BM_BrushStampNormal(benchmark::State& state) {
    stamp(state, BlendMode::Normal);
}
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
