// SPDX-License-Identifier: MIT
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/ParticleTexture.h"
#include "engine/PixelBlit.h"

using namespace engine;

namespace {

using Particle = ParticleSimulation::Particle;

// Signed ints, so that a difference between two channels can go below zero without wrapping.
struct Pixel {
    int r, g, b, a;
};

// A 64 x 64 target whose cairo context has y pointing up, as the particles' space does.
class Target {
public:
    // Together the two calls map a y of this space to 64 - y on the surface: y = 0 is the bottom
    // edge and y = 64 the top. The translation has to come first, since the later scale would
    // otherwise flip its direction.
    Target()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64)), m_cr(cairo_create(m_surface)) {
        cairo_translate(m_cr, 0, 64);
        cairo_scale(m_cr, 1, -1);
    }
    // Gives back the one context and the one surface reference taken by the constructor.
    ~Target() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    cairo_t* cr() { return m_cr; }
    /// The premultiplied pixel at (x, y) of the y-up space.
    Pixel at(int x, int y) {
        // Drawing that cairo still holds back must reach memory before the pixels are read
        // directly.
        cairo_surface_flush(m_surface);
        // Pixel y covers the band from y to y + 1, which is surface row 63 - y: y = 0 reads row
        // 63, the last one. The stride is in bytes, so the step is made on a byte pointer and the
        // cast to 32-bit pixels comes after it.
        const unsigned char* row = cairo_image_surface_get_data(m_surface) +
                                   static_cast<ptrdiff_t>(63 - y) * cairo_image_surface_get_stride(m_surface);
        uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
        // ARGB32 pixels are native 32-bit words with alpha in the top byte, so shifting gives the
        // right channels on either byte order.
        return {int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff), int(px >> 24)};
    }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// An image whose upper half is `top` and lower half `bottom` (premultiplied ARGB).
cairo_surface_t* halves(int size, uint32_t top, uint32_t bottom) {
    // The caller owns the returned surface. The tests release it right after building a
    // ParticleTexture from it and then go on drawing, so the texture must not depend on the
    // caller's reference.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] =
                y < size / 2 ? top : bottom;
    // Tells cairo that the pixels were written behind its back, so it does not go on using
    // something it had cached about the surface.
    cairo_surface_mark_dirty(s);
    return s;
}

// Sets what the drawing tests vary and leaves the remaining fields at their defaults. A test that
// needs a birth frame fills in frame afterwards.
Particle particleAt(float x, float y, float size, ParticleEmitterConfig::Color colour, float rotation = 0) {
    Particle p;
    p.position = {x, y};
    p.size = size;
    p.color = colour;
    p.rotation = rotation;
    return p;
}

// Each channel may be off by 2 out of 255, which allows for rounding: half of 255 is 127.5 and may
// come out as 127 or 128. The text in what tells the samples of one test apart in a failure.
void expectPixel(Pixel got, Pixel want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
    EXPECT_NEAR(got.a, want.a, 2) << what;
}

}  // namespace

TEST(ParticleTexture, WhiteImageTakesTheTintColour) {
    // In premultiplied form, half-transparent white is 0x80 in all four bytes. The image must
    // still count as white, so the check has to look at colour relative to alpha and not for 0xff.
    cairo_surface_t* white = halves(16, 0xffffffff, 0x80808080);  // opaque and half-transparent white
    ParticleTexture texture(white);
    cairo_surface_destroy(white);
    EXPECT_TRUE(texture.isWhite());
    Target target;
    texture.drawParticles(target.cr(), {particleAt(32, 32, 16, {0, 0, 1, 1})});
    // A 16-unit particle centred on 32 covers 24 to 40. Thus y = 36 is in its upper half, 28 in
    // its lower half, and 45 is 5 units above its top edge.
    expectPixel(target.at(32, 36), {0, 0, 255, 255}, "opaque upper half");
    expectPixel(target.at(32, 28), {0, 0, 128, 128}, "half-transparent lower half");
    expectPixel(target.at(32, 45), {0, 0, 0, 0}, "outside the particle");
}

TEST(ParticleTexture, ColouredImageIsMultipliedByTheTintAndKeepsItsOrientation) {
    cairo_surface_t* image = halves(16, 0xffff0000, 0xff0000ff);  // red above blue
    ParticleTexture texture(image);
    cairo_surface_destroy(image);
    EXPECT_FALSE(texture.isWhite());
    // The expected pixels are premultiplied. The rows differ only in tint and rotation, as the
    // image, size and place are the same for each.
    struct Case {
        const char* what;
        float rotation;
        ParticleEmitterConfig::Color tint;
        Pixel above, below, right;
    };
    // Red is 255 in the upper half, so a red tint of 0.5 gives 128 there and leaves the blue half
    // as it was. An alpha of 0.5 scales the premultiplied colour and the alpha alike: (255, 0, 0,
    // 255) becomes (128, 0, 0, 128).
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
        // After a quarter turn the seam between the colours stands upright at x = 32, right where
        // the usual above and below samples are taken. This case therefore samples 4 units to
        // either side of the seam, and its three expected pixels in the table are not read.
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
    // Two identical particles on one spot, so that only the operator decides how they combine.
    // Normal blending gives 0.4 + 0.4 * (1 - 0.4) = 0.64, or 163 of 255; adding gives 0.8, or 204.
    const std::vector<Particle> two = {particleAt(20, 20, 8, {1, 1, 1, 0.4f}),
                                       particleAt(20, 20, 8, {1, 1, 1, 0.4f})};
    Target normal, additive;
    texture.drawParticles(normal.cr(), two);
    texture.drawParticles(additive.cr(), two, CAIRO_OPERATOR_ADD);
    EXPECT_NEAR(normal.at(20, 20).a, 163, 2);    // 0.4 over 0.4
    EXPECT_NEAR(additive.at(20, 20).a, 204, 2);  // 0.4 + 0.4
}

TEST(ParticleTexture, SmallParticleDrawnFromAHalvedCopyKeepsItsColour) {
    // One colour throughout, so averaging neighbouring pixels while shrinking cannot change it. At
    // 6 units the 64-pixel image is drawn at less than a tenth of its size.
    cairo_surface_t* image = halves(64, 0xff00ff00, 0xff00ff00);
    ParticleTexture texture(image);
    cairo_surface_destroy(image);
    Target target;
    texture.drawParticles(target.cr(), {particleAt(10, 10, 6, {1, 1, 1, 1})});
    expectPixel(target.at(10, 10), {0, 255, 0, 255}, "centre");
    // The particle covers 7 to 13, so y = 16 is 3 units clear of its edge and leaves room for a
    // filter that spreads a little.
    expectPixel(target.at(10, 16), {0, 0, 0, 0}, "beyond its size");
}

TEST(ParticleTexture, BirthFrameScalesAndTurnsTheImage) {
    cairo_surface_t* image = halves(16, 0xffff0000, 0xff0000ff);
    ParticleTexture texture(image);
    cairo_surface_destroy(image);
    Particle p = particleAt(32, 32, 8, {1, 1, 1, 1});
    // The third and fourth numbers say where the up direction goes: (0, 1) becomes (2, 0). The
    // middle of the image's top edge, 4 units above the centre, lands 8 units to its right, so the
    // drawn square covers 24 to 40.
    p.frame = {0, -2, 2, 0, 0, 0};  // twice the size, a quarter turn clockwise
    Target target;
    texture.drawParticles(target.cr(), {p});
    expectPixel(target.at(36, 32), {255, 0, 0, 255}, "top of the image now on the right");
    expectPixel(target.at(28, 32), {0, 0, 255, 255}, "bottom now on the left");
    expectPixel(target.at(32, 43), {0, 0, 0, 0}, "half its width above stays empty");
}

namespace {

// A drop-like image: a colour gradient from left to right at alpha rising
// from 0.5 to 0.95, a clear margin around it and an opaque white spot.
cairo_surface_t* gradientDrop(int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint32_t px = 0;
            // Leaves two clear pixels on each side; at size 32 the drop fills columns and rows 2
            // to 29.
            if (x > 1 && y > 1 && x < size - 2 && y < size - 2) {
                const double t = double(x) / (size - 1);
                const double a = 0.5 + 0.45 * double(y) / (size - 1);
                // A spot of 3 x 3 pixels. At size 32 the integer divisions give 10 and 16, so it
                // covers columns 9 to 11 and rows 15 to 17.
                const bool spot = std::abs(x - size / 3) < 2 && std::abs(y - size / 2) < 2;
                const double r = spot ? 1 : 0.85 + 0.15 * t, g = spot ? 1 : 0.6 + 0.3 * t, b = 1;
                const double alpha = spot ? 1 : a;
                // Colour is multiplied by alpha before it is rounded, as premultiplied pixels
                // need. No factor exceeds 1, so a channel cannot come out above alpha; adding 0.5
                // makes the cast round to the nearest value.
                px = uint32_t(alpha * 255 + 0.5) << 24 | uint32_t(r * alpha * 255 + 0.5) << 16 |
                     uint32_t(g * alpha * 255 + 0.5) << 8 | uint32_t(b * alpha * 255 + 0.5);
            }
            reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] = px;
        }
    cairo_surface_mark_dirty(s);
    return s;
}

// White at alpha falling off from the centre.
cairo_surface_t* whiteDot(int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the image's centre, as a fraction of the radius.
            // At size 32, pixel (16, 16) is 0.71 pixels away, so d is 0.044 and alpha 244; the
            // corners have d above 1 and stay clear.
            const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            const uint32_t a = d >= 1 ? 0 : uint32_t((1 - d) * 255 + 0.5);
            // White premultiplied by a is a in each colour channel, hence the same byte four
            // times.
            reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] =
                a << 24 | a << 16 | a << 8 | a;
        }
    cairo_surface_mark_dirty(s);
    return s;
}

// A 64 x 64 frame (y up) already holding a pattern of colours and opacities,
// so that what a particle is blended with shows too.
struct Frame {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = nullptr;
    explicit Frame(double clipInset) {
        unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The pattern changes every 8 pixels. Blocks whose column and row numbers add up
                // to a multiple of 3 are clear; of the others, odd columns are opaque and even
                // ones have alpha 120. Along the top row that reads 0, 255, 120, 0, 255, 120 and
                // so on.
                const uint32_t a = (x / 8 + y / 8) % 3 == 0 ? 0 : (x / 8) % 2 ? 255 : 120;
                // x / 64 and y / 64 stay below 1, which keeps red and green under alpha, so the
                // background is valid premultiplied data.
                reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x] =
                    a << 24 | (a * uint32_t(x) / 64) << 16 | (a * uint32_t(y) / 64) << 8 | a / 2;
            }
        cairo_surface_mark_dirty(surface);
        cr = cairo_create(surface);
        // The clip is set before the axis is flipped, so its numbers are surface pixels. An inset
        // of 21 leaves a window of 22 x 22, while 4.5 puts the edges in the middle of pixels.
        if (clipInset > 0) {
            cairo_rectangle(cr, clipInset, clipInset, 64 - 2 * clipInset, 64 - 2 * clipInset);
            cairo_clip(cr);
        }
        cairo_translate(cr, 0, 64);
        cairo_scale(cr, 1, -1);
    }
    ~Frame() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Here y is the surface row counted from the top, unlike Target::at. The comparison reads the
    // same place in each frame, so the direction does not matter to it.
    uint32_t at(int x, int y) {
        cairo_surface_flush(surface);
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                 y * cairo_image_surface_get_stride(surface))[x];
    }
};

}  // namespace

// Draws one list of particles twice from the same texture, with and without setCairoOnly, onto
// equal backgrounds, and takes the cairo result as the reference for the other.
TEST(ParticleTexture, ShortcutsDrawWhatCairoDraws) {
    using Color = ParticleEmitterConfig::Color;
    // The rows vary one thing or a few at a time, so a failing what points at the combination at
    // fault. frameScale becomes an even scale in each particle's birth frame.
    struct Case {
        const char* what;
        bool white;
        Color tint;
        float size, rotation, frameScale;
        cairo_operator_t op;
        double clipInset;  // a clip at half pixels stops the pixman path
    };
    const Color none{1, 1, 1, 1}, sky{0.7f, 0.88f, 1, 0.9f}, halfAlpha{1, 1, 1, 0.5f},
        rose{1, 0.3f, 0.55f, 0.5f};
    const Case cases[] = {
        {"white image, white tint", true, none, 18, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"white image, coloured tint", true, sky, 18, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"white image, half alpha", true, halfAlpha, 18, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, white tint", false, none, 18, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, coloured tint", false, sky, 18, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, half alpha", false, halfAlpha, 18, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, tint at half alpha", false, rose, 18, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, small", false, sky, 7, 0, 1, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, scaled", false, sky, 18, 0, 1.7f, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, turned", false, rose, 18, 33, 1, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, additive", false, rose, 18, 0, 1, CAIRO_OPERATOR_ADD, 0},
        {"white image, additive", true, sky, 18, 0, 1, CAIRO_OPERATOR_ADD, 0},
        {"coloured image, clip at half pixels", false, sky, 18, 0, 1, CAIRO_OPERATOR_OVER, 4.5},
        {"coloured image, clipped", false, rose, 18, 0, 1, CAIRO_OPERATOR_OVER, 21},
        {"coloured image, turned and scaled", false, sky, 18, 33, 1.7f, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, turned and shrunk", false, halfAlpha, 18, 47, 0.4f, CAIRO_OPERATOR_OVER, 0},
        {"coloured image, turned, additive", false, rose, 18, 33, 1, CAIRO_OPERATOR_ADD, 0},
        {"coloured image, turned, clipped", false, sky, 18, 33, 1, CAIRO_OPERATOR_OVER, 21},
        {"white image, turned", true, sky, 18, 33, 1, CAIRO_OPERATOR_OVER, 0},
        {"white image, turned at half alpha", true, rose, 18, 71, 1, CAIRO_OPERATOR_OVER, 0},
        {"white image, turned and scaled", true, sky, 18, 33, 1.7f, CAIRO_OPERATOR_OVER, 0},
        {"white image, turned and shrunk", true, rose, 18, 47, 0.4f, CAIRO_OPERATOR_OVER, 0},
        {"white image, turned, additive", true, rose, 18, 33, 1, CAIRO_OPERATOR_ADD, 0},
        {"white image, turned, clipped", true, sky, 18, 33, 1, CAIRO_OPERATOR_OVER, 21},
    };
    // Two textures serve all the cases, one that counts as white and one that does not. The
    // assertions below make sure the rows marked white really test different input from the
    // others.
    cairo_surface_t* white = whiteDot(32);
    cairo_surface_t* coloured = gradientDrop(32);
    ParticleTexture whiteTexture(white), colouredTexture(coloured);
    cairo_surface_destroy(white);
    cairo_surface_destroy(coloured);
    ASSERT_TRUE(whiteTexture.isWhite());
    ASSERT_FALSE(colouredTexture.isWhite());
    // Every case with each width of vector loops this processor has, the narrow ones too.
    for (const int bits : {512, 256, 128})
        for (const auto& c : cases) {
            pixelblit::setVectorBits(bits);
            ParticleTexture& texture = c.white ? whiteTexture : colouredTexture;
            // Overlapping particles at fractional places; the tint changes from
            // one to the next and comes back, then stays for two.
            const Color other{c.tint.r * 0.6f, c.tint.g, c.tint.b * 0.8f, c.tint.a};
            std::vector<Particle> list;
            const float places[][2] = {
                {20.3f, 22.6f}, {30.5f, 30.5f}, {38.8f, 41.2f}, {44.1f, 25.7f}, {22, 44}};
            for (int i = 0; i < 5; ++i) {
                // The rotation grows with the index, so a case at 33 degrees draws its particles
                // at 0, 33, 66, 99 and 132. The first particle is upright even in the turned
                // cases.
                Particle p = particleAt(places[i][0], places[i][1], c.size, i % 2 && i < 4 ? other : c.tint,
                                        c.rotation * float(i));
                // A plain scale without turn or offset, which multiplies the size: 18 units at 1.7
                // draw 30.6 wide, and at 0.4 only 7.2.
                p.frame = {c.frameScale, 0, 0, c.frameScale, 0, 0};
                list.push_back(p);
            }
            // All three start with the same pattern and clip. The third is not drawn on and shows
            // what the other two looked like before.
            Frame fast(c.clipInset), reference(c.clipInset), untouched(c.clipInset);
            // The switch belongs to the texture, which later cases use again, so it is set before
            // each drawing and put back to false at the end.
            texture.setCairoOnly(false);
            texture.drawParticles(fast.cr, list, c.op);
            texture.setCairoOnly(true);
            texture.drawParticles(reference.cr, list, c.op);
            texture.setCairoOnly(false);
            // worst is the largest difference in a single channel and decides the test; changed
            // only adds detail to the message. drawn counts pixels the reference altered, so two
            // frames on which nothing was drawn cannot pass as equal.
            int worst = 0, changed = 0, drawn = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const uint32_t a = fast.at(x, y), b = reference.at(x, y);
                    for (int shift : {24, 16, 8, 0})
                        worst = std::max(worst, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
                    changed += a != b;
                    drawn += b != untouched.at(x, y);
                }
            // The inset of 21 leaves just 22 * 22 = 484 pixels to draw on, so that case needs a
            // lower bound than the others.
            EXPECT_GT(drawn, c.clipInset > 10 ? 60 : 200) << c.what;
            EXPECT_LE(worst, 2) << c.what << ", " << bits << " bits (" << changed << " pixels differ)";
        }
    // The width chosen in the loop is held by pixelblit and not by the textures, so it would
    // outlast this test.
    pixelblit::setWidePaths(true);
}
