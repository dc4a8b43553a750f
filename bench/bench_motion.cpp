// SPDX-License-Identifier: MIT
// Frames in motion: four 688 x 900 figures swaying by plus or minus 4
// degrees, and four figures breathing (scale 1.0 to 1.03) for 12 seconds,
// over a full-screen background. Each frame is stepped and composed; its
// time is given in frame copies of the same run (`frame_copies`), and the
// breathing also gives the resident memory before the first frame and after
// the first breath and after 12 seconds.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640;
constexpr int kFrameH = 1136;
constexpr double kPi = 3.14159265358979323846;

// A dressed figure as the game's art is: a head, a body and a skirt with soft
// edges inside wide transparent margins, shaded so no two rows are alike.
ImagePtr figure(double hue) {
    constexpr int w = 688, h = 900;
    auto image = Image::create(w, h);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.9, 0.6 * hue, 0.5);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.4 * hue, 0.3, 0.8);
    cairo_set_source(cr, shade);
    cairo_arc(cr, w / 2.0, 150, 110, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, w / 2.0 - 120, 270);
    cairo_line_to(cr, w / 2.0 + 120, 270);
    cairo_line_to(cr, w / 2.0 + 300, 880);
    cairo_line_to(cr, w / 2.0 - 300, 880);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_arc(cr, w / 2.0, 150, 116, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_pattern_destroy(shade);
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

struct Figures {
    ScenePtr scene;
    std::vector<SpritePtr> figures;
};

// Composed at `scale` times the frame size each way.
Figures figuresScene(int scale = 1) {
    auto& director = Director::getInstance();
    director.reset();
    director.setFrameSize({static_cast<float>(kFrameW * scale), static_cast<float>(kFrameH * scale)});
    director.setDesignResolutionSize({kFrameW, kFrameH});
    Figures out;
    out.scene = Scene::create();
    auto background = Sprite::createWithImage(Image::createFilled(kFrameW, kFrameH, {230, 210, 220, 255}));
    background->setAnchorPoint({0, 0});
    out.scene->addChild(background, -1);
    for (int i = 0; i < 4; ++i) {
        auto sprite = Sprite::createWithImage(figure(0.4 + 0.2 * i));
        sprite->setPosition(
            {static_cast<float>(160 + (i % 2) * 320), static_cast<float>(300 + (i / 2) * 540)});
        out.scene->addChild(sprite);
        out.figures.push_back(sprite);
    }
    director.runWithScene(out.scene);
    director.stepFrame(Director::kFrameInterval);
    director.composeFrame();
    return out;
}

// Sways each figure by up to 4 degrees (a two-second swing, each its own phase).
void sway(Figures& f, int frame) {
    const double t = frame / 60.0;
    for (size_t i = 0; i < f.figures.size(); ++i)
        f.figures[i]->setRotation(static_cast<float>(4.0 * std::sin(2 * kPi * t / 2.0 + i * 0.9)));
}

// Breathes each figure between scale 1.0 and 1.03 (a three-second breath, each its own phase).
void breathe(Figures& f, int frame) {
    const double t = frame / 60.0;
    for (size_t i = 0; i < f.figures.size(); ++i)
        f.figures[i]->setScale(static_cast<float>(1.015 + 0.015 * std::sin(2 * kPi * t / 3.0 + i * 1.3)));
}

void frame() {
    auto& director = Director::getInstance();
    director.stepFrame(Director::kFrameInterval);
    director.composeFrame();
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

// 12 s of breathing at 60 frames a second. The copies one breath needs are
// made during the first (3 s); fails when the resident memory after 12 s is
// more than 10 % above that after the first breath. It runs first, so that
// no earlier bench has filled the caches.
void BM_FourFiguresBreathing12s(benchmark::State& state) {
    setConsoleLogging(false);
    for (auto _ : state) {
        Figures f = figuresScene();
        const double before = benchsupport::residentMiB();
        double afterFirstSecond = 0, afterFirstBreath = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 720; ++i) {
            breathe(f, i);
            frame();
            if (i == 59) afterFirstSecond = benchsupport::residentMiB();
            if (i == 179) afterFirstBreath = benchsupport::residentMiB();
        }
        std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - t0;
        const double end = benchsupport::residentMiB();
        state.counters["frame_copies"] = spent.count() / 720 / benchsupport::frameCopyNanoseconds();
        state.counters["rss_first_frame_MiB"] = before;
        state.counters["rss_1s_MiB"] = afterFirstSecond;
        state.counters["rss_3s_MiB"] = afterFirstBreath;
        state.counters["rss_12s_MiB"] = end;
        state.counters["growth_percent"] = 100.0 * (end - afterFirstBreath) / afterFirstBreath;
        std::printf(
            "breathing: %.1f frame copies a frame; resident %.1f MiB before the first frame, %.1f MiB after "
            "1 s, %.1f MiB after 3 s, %.1f MiB after 12 s\n",
            state.counters["frame_copies"].value, before, afterFirstSecond, afterFirstBreath, end);
        if (end > afterFirstBreath * 1.10) state.SkipWithError("resident memory grew by more than 10 %");
        Director::getInstance().reset();
    }
}
BENCHMARK(BM_FourFiguresBreathing12s)->Iterations(1)->Unit(benchmark::kMillisecond);

// One swaying frame, after a full swing has been made once; the argument is
// the copy budget in MiB (0: the engine's default); the second the pixel
// scale (at 2 `frame_copies` counts copies of the twice as wide, high frame).
void BM_FourFiguresSwaying(benchmark::State& state) {
    setConsoleLogging(false);
    const int scale = static_cast<int>(state.range(1));
    Figures f = figuresScene(scale);
    if (state.range(0) > 0) Image::setCopyBudget(static_cast<size_t>(state.range(0)) << 20);
    int i = 0;
    for (; i < 120; ++i) {
        sway(f, i);
        frame();
    }
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        sway(f, i++);
        frame();
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - t0;
    state.counters["frame_copies"] =
        spent.count() / static_cast<double>(state.iterations()) / benchsupport::frameCopyNanoseconds(scale);
    state.counters["rss_MiB"] = benchsupport::residentMiB();
    state.counters["copies_MiB"] = static_cast<double>(Image::getCopyBytes()) / (1 << 20);
    Director::getInstance().reset();
}
BENCHMARK(BM_FourFiguresSwaying)
    ->ArgNames({"budget", "scale"})
    ->Args({0, 1})
    ->Args({512, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
