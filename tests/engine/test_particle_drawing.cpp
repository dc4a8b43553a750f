#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ParticleTexture.h"

using namespace engine;

namespace {

using Particle = ParticleSimulation::Particle;

struct Pixel {
    int r, g, b, a;
};

// A 64 x 64 target whose cairo context has y pointing up, as the particles' space does.
class Target {
public:
    Target()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64)), m_cr(cairo_create(m_surface)) {
        cairo_translate(m_cr, 0, 64);
        cairo_scale(m_cr, 1, -1);
    }
    ~Target() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    cairo_t* cr() { return m_cr; }
    /// The premultiplied pixel at (x, y) of the y-up space.
    Pixel at(int x, int y) {
        cairo_surface_flush(m_surface);
        const unsigned char* row = cairo_image_surface_get_data(m_surface) +
                                   static_cast<ptrdiff_t>(63 - y) * cairo_image_surface_get_stride(m_surface);
        uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
        return {int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff), int(px >> 24)};
    }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// An image whose upper half is `top` and lower half `bottom` (premultiplied ARGB).
cairo_surface_t* halves(int size, uint32_t top, uint32_t bottom) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] =
                y < size / 2 ? top : bottom;
    cairo_surface_mark_dirty(s);
    return s;
}

Particle particleAt(float x, float y, float size, ParticleEmitterConfig::Color colour, float rotation = 0) {
    Particle p;
    p.position = {x, y};
    p.size = size;
    p.color = colour;
    p.rotation = rotation;
    return p;
}

void expectPixel(Pixel got, Pixel want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
    EXPECT_NEAR(got.a, want.a, 2) << what;
}

}  // namespace

TEST(ParticleTexture, WhiteImageTakesTheTintColour) {
    cairo_surface_t* white = halves(16, 0xffffffff, 0x80808080);  // opaque and half-transparent white
    ParticleTexture texture(white);
    cairo_surface_destroy(white);
    EXPECT_TRUE(texture.isWhite());
    Target target;
    texture.drawParticles(target.cr(), {particleAt(32, 32, 16, {0, 0, 1, 1})});
    expectPixel(target.at(32, 36), {0, 0, 255, 255}, "opaque upper half");
    expectPixel(target.at(32, 28), {0, 0, 128, 128}, "half-transparent lower half");
    expectPixel(target.at(32, 45), {0, 0, 0, 0}, "outside the particle");
}

TEST(ParticleTexture, ColouredImageIsMultipliedByTheTintAndKeepsItsOrientation) {
    cairo_surface_t* image = halves(16, 0xffff0000, 0xff0000ff);  // red above blue
    ParticleTexture texture(image);
    cairo_surface_destroy(image);
    EXPECT_FALSE(texture.isWhite());
    struct Case {
        const char* what;
        float rotation;
        ParticleEmitterConfig::Color tint;
        Pixel above, below, right;
    };
    const Case cases[] = {
        {"untinted", 0, {1, 1, 1, 1}, {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"half red", 0, {0.5f, 1, 1, 1}, {128, 0, 0, 255}, {0, 0, 255, 255}, {128, 0, 0, 255}},
        {"half alpha", 0, {1, 1, 1, 0.5f}, {128, 0, 0, 128}, {0, 0, 128, 128}, {128, 0, 0, 128}},
        {"turned over", 180, {1, 1, 1, 1}, {0, 0, 255, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"quarter clockwise", 90, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {255, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        Target target;
        // A 16-unit particle: above and below sample 4 units from its centre,
        // "right" samples the upper right quarter.
        texture.drawParticles(target.cr(), {particleAt(32, 32, 16, c.tint, c.rotation)});
        if (c.rotation == 90) {
            expectPixel(target.at(36, 34), {255, 0, 0, 255}, c.what);
            expectPixel(target.at(28, 34), {0, 0, 255, 255}, c.what);
            continue;
        }
        expectPixel(target.at(32, 36), c.above, c.what);
        expectPixel(target.at(32, 28), c.below, c.what);
        expectPixel(target.at(36, 36), c.right, c.what);
    }
}

TEST(ParticleTexture, AdditiveBlendingAddsLightWhereNormalCovers) {
    cairo_surface_t* white = halves(8, 0xffffffff, 0xffffffff);
    ParticleTexture texture(white);
    cairo_surface_destroy(white);
    const std::vector<Particle> two = {particleAt(20, 20, 8, {1, 1, 1, 0.4f}),
                                       particleAt(20, 20, 8, {1, 1, 1, 0.4f})};
    Target normal, additive;
    texture.drawParticles(normal.cr(), two);
    texture.drawParticles(additive.cr(), two, CAIRO_OPERATOR_ADD);
    EXPECT_NEAR(normal.at(20, 20).a, 163, 2);    // 0.4 over 0.4
    EXPECT_NEAR(additive.at(20, 20).a, 204, 2);  // 0.4 + 0.4
}

TEST(ParticleTexture, SmallParticleDrawnFromAHalvedCopyKeepsItsColour) {
    cairo_surface_t* image = halves(64, 0xff00ff00, 0xff00ff00);
    ParticleTexture texture(image);
    cairo_surface_destroy(image);
    Target target;
    texture.drawParticles(target.cr(), {particleAt(10, 10, 6, {1, 1, 1, 1})});
    expectPixel(target.at(10, 10), {0, 255, 0, 255}, "centre");
    expectPixel(target.at(10, 16), {0, 0, 0, 0}, "beyond its size");
}

TEST(ParticleTexture, BirthFrameScalesAndTurnsTheImage) {
    cairo_surface_t* image = halves(16, 0xffff0000, 0xff0000ff);
    ParticleTexture texture(image);
    cairo_surface_destroy(image);
    Particle p = particleAt(32, 32, 8, {1, 1, 1, 1});
    p.frame = {0, -2, 2, 0, 0, 0};  // twice the size, a quarter turn clockwise
    Target target;
    texture.drawParticles(target.cr(), {p});
    expectPixel(target.at(36, 32), {255, 0, 0, 255}, "top of the image now on the right");
    expectPixel(target.at(28, 32), {0, 0, 255, 255}, "bottom now on the left");
    expectPixel(target.at(32, 43), {0, 0, 0, 0}, "half its width above stays empty");
}
