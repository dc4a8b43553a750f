// SPDX-License-Identifier: MIT
// Drawing 150 tinted particles of 20 to 50 units into a 640 x 1136 frame, for
// white and coloured particle images, upright and turned, next to the copy of
// one frame-sized buffer.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <vector>

#include "engine/ParticleTexture.h"
#include "engine/Random.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 1136;

// Returns a new surface that the caller must destroy. The gradient runs from the opaque centre to
// alpha 0 at half the size, so with size 64 the radius is 32 and the corners stay clear.
cairo_surface_t* softDot(int size, bool coloured) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, coloured ? 0.8 : 1, coloured ? 0.2 : 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    return s;
}

// Seeding afresh on every call gives the same list for the same `turned`. A turned particle draws
// one more number, before its colour, so the turned and upright lists differ in more than
// rotation.
std::vector<ParticleSimulation::Particle> particles(bool turned) {
    seed(5);
    std::vector<ParticleSimulation::Particle> list(150);
    for (auto& p : list) {
        p.position = {random01() * kWidth, random01() * kHeight};
        p.size = 20 + random01() * 30;
        p.rotation = turned ? random01() * 360 : 0;
        // Alpha stays in the upper half: a draw of 0.5 gives 0.75.
        p.color = {random01(), random01(), random01(), 0.5f + random01() * 0.5f};
    }
    return list;
}

// Image, frame and particle list are made before the loop, so only drawing is timed.
void drawParticles(benchmark::State& state, bool coloured, bool additive, bool turned = false) {
    cairo_surface_t* image = softDot(64, coloured);
    ParticleTexture texture(image);
    cairo_surface_destroy(image);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(frame);
    // Puts the origin at the bottom left with y upwards: y = 0 lands on row 1136 and y = 1136 on
    // row 0. Scaling first would send the particles above the frame.
    cairo_translate(cr, 0, kHeight);
    cairo_scale(cr, 1, -1);
    auto list = particles(turned);
    for (auto _ : state) {
        texture.drawParticles(cr, list, additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        // Finishes any drawing cairo still holds back, so its cost falls inside the iteration.
        cairo_surface_flush(frame);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
}

void BM_WhiteParticles(benchmark::State& state) {
    drawParticles(state, false, false);
}
void BM_WhiteParticlesAdditive(benchmark::State& state) {
    drawParticles(state, false, true);
}
void BM_ColouredParticles(benchmark::State& state) {
    drawParticles(state, true, false);
}
void BM_TurnedWhiteParticles(benchmark::State& state) {
    drawParticles(state, false, false, true);
}
void BM_TurnedColouredParticles(benchmark::State& state) {
    drawParticles(state, true, false, true);
}

void BM_FrameCopy(benchmark::State& state) {
    // 640 x 1136 pixels of 4 bytes make 2,908,160 bytes per copy. Both buffers are filled here, so
    // their memory is already touched before timing starts.
    std::vector<uint32_t> from(kWidth * kHeight, 0x80808080u), to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_WhiteParticles);
BENCHMARK(BM_WhiteParticlesAdditive);
BENCHMARK(BM_ColouredParticles);
BENCHMARK(BM_TurnedWhiteParticles);
BENCHMARK(BM_TurnedColouredParticles);
BENCHMARK(BM_FrameCopy);
BENCHMARK_MAIN();
