// SPDX-License-Identifier: MIT
// A colour drawn through an alpha mask at whole pixels (how upright tinted
// particles reach the frame) must give exactly what cairo_mask gives; a
// coloured image tinted while drawn exactly what a tinted copy drawn by
// cairo gives; a mask turned or scaled what cairo's bilinear mask gives.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/PixelBlit.h"

namespace {

// A target of premultiplied pixels of every sort: clear, opaque, in between.
cairo_surface_t* noisyTarget(int w, int h, uint32_t seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // The same seed gives the same pixels, which is how the test gets two equal targets from two
    // calls.
    std::mt19937 random(seed);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t kind = random() % 4;
            // About a quarter of the pixels are clear and a quarter opaque. Plain random alphas
            // would hit these two special values too seldom.
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
            uint32_t px = a << 24;
            // Premultiplied colour may not exceed its alpha, so each channel is drawn from 0 to a.
            // With a = 100 the remainder by 101 gives 0 to 100, and a clear pixel gets zero
            // colour.
            for (int shift : {16, 8, 0}) px |= (a ? random() % (a + 1) : 0) << shift;
            std::memcpy(data + y * stride + x * 4, &px, 4);
        }
    // Cairo has to be told when pixels are written past it, or it may go on using what it knew
    // before.
    cairo_surface_mark_dirty(s);
    return s;
}

// A mask with empty, full and partial values, wider than eight pixels and
// not a multiple of eight.
cairo_surface_t* noisyMask(int w, int h, uint32_t seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    std::mt19937 random(seed);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t kind = random() % 4;
            // A mask pixel is one byte, but a row may be padded, so rows are found by the stride
            // and not by the width.
            data[y * stride + x] = static_cast<unsigned char>(kind == 0   ? 0
                                                              : kind == 1 ? 255
                                                                          : random() % 256);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

// A mask falling off smoothly from its middle, clear at its edges, as a
// particle's alpha does.
cairo_surface_t* smoothMask(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot((x + 0.5 - w / 2.0) / (w / 2.0), (y + 0.5 - h / 2.0) / (h / 2.0));
            data[y * stride + x] = static_cast<unsigned char>(d >= 1 ? 0 : std::lround(255 * (1 - d * d)));
        }
    cairo_surface_mark_dirty(s);
    return s;
}

// The colour is given unpremultiplied, as cairo_set_source_rgba takes it, and goes unchanged to
// both routes.
struct TintCase {
    double r, g, b, a;
    cairo_operator_t op;
    int x, y;      // where the mask's top-left lands; partly off the target too
    bool clipped;  // a whole-pixel clip through the middle
};

class TintedCopy : public ::testing::TestWithParam<TintCase> {};

void drawAndCompare(const TintCase& c);

// The rows of `w` pixels in which two targets differ, and the largest difference of a channel.
struct Difference {
    int rows = 0, most = 0;
};
Difference compare(cairo_surface_t* a, cairo_surface_t* b, int w, int h) {
    Difference d;
    const int stride = cairo_image_surface_get_stride(a);
    for (int y = 0; y < h; ++y) {
        const unsigned char* ra = cairo_image_surface_get_data(a) + y * stride;
        const unsigned char* rb = cairo_image_surface_get_data(b) + y * stride;
        d.rows += std::memcmp(ra, rb, static_cast<size_t>(w) * 4) != 0;
        for (int i = 0; i < w * 4; ++i) d.most = std::max(d.most, std::abs(int(ra[i]) - int(rb[i])));
    }
    return d;
}

// Every case runs with each width of vector loops the processor has, the narrow ones too.
class WideAndNarrow {
public:
    ~WideAndNarrow() { engine::pixelblit::setWidePaths(true); }
};

}  // namespace

TEST_P(TintedCopy, MatchesCairoMaskPixelForPixel) {
    WideAndNarrow restore;
    for (const int bits : {512, 256, 128}) {
        engine::pixelblit::setVectorBits(bits);
        SCOPED_TRACE(std::to_string(bits) + " bits");
        drawAndCompare(GetParam());
    }
}

namespace {

void drawAndCompare(const TintCase& c) {
    const int w = 64, h = 48;
    cairo_surface_t* fast = noisyTarget(w, h, 11);
    cairo_surface_t* reference = noisyTarget(w, h, 11);
    cairo_surface_t* mask = noisyMask(37, 29, 5);

    cairo_t* cr = cairo_create(reference);
    if (c.clipped) {
        cairo_rectangle(cr, 10, 7, 30, 20);
        cairo_clip(cr);
    }
    cairo_set_operator(cr, c.op);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_mask_surface(cr, mask, c.x, c.y);
    cairo_destroy(cr);
    cairo_surface_flush(reference);

    cr = cairo_create(fast);
    if (c.clipped) {
        cairo_rectangle(cr, 10, 7, 30, 20);
        cairo_clip(cr);
    }
    const engine::pixelblit::Target target(cr);
    EXPECT_TRUE(target.usable());
    EXPECT_TRUE(engine::pixelblit::drawTinted(target, mask, c.x, c.y, c.r, c.g, c.b, c.a, c.op));
    cairo_destroy(cr);
    cairo_surface_flush(fast);

    const int stride = cairo_image_surface_get_stride(fast);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        differing += std::memcmp(cairo_image_surface_get_data(fast) + y * stride,
                                 cairo_image_surface_get_data(reference) + y * stride, w * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ from cairo";
    cairo_surface_destroy(mask);
    cairo_surface_destroy(reference);
    cairo_surface_destroy(fast);
}

// The image times the tint, channel by channel, rounded to the nearest: the
// copy a coloured particle was tinted into before it was drawn.
cairo_surface_t* tintedCopy(cairo_surface_t* image, double r, double g, double b) {
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const int stride = cairo_image_surface_get_stride(image);
    auto channel = [](double v) { return uint32_t(std::lround(v * 65535.0)) >> 8; };
    const uint32_t tint[3] = {channel(b), channel(g), channel(r)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            std::memcpy(&px, cairo_image_surface_get_data(image) + y * stride + x * 4, 4);
            uint32_t out = px & 0xff000000u;
            for (int i = 0; i < 3; ++i) {
                const uint32_t v = (px >> (8 * i) & 0xff) * tint[i] + 128;
                out |= ((v + (v >> 8)) >> 8) << (8 * i);
            }
            std::memcpy(cairo_image_surface_get_data(copy) + y * stride + x * 4, &out, 4);
        }
    cairo_surface_mark_dirty(copy);
    return copy;
}

// A coloured image with a clear margin (what a particle image looks like)
// and noise of every sort inside.
cairo_surface_t* colouredImage(int w, int h, uint32_t seed) {
    cairo_surface_t* s = noisyTarget(w, h, seed);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 3 || y < 2 || x >= w - 4 || y >= h - 3) std::memset(data + y * stride + x * 4, 0, 4);
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_t* clippedContext(cairo_surface_t* s, bool clipped) {
    cairo_t* cr = cairo_create(s);
    if (clipped) {
        cairo_rectangle(cr, 10, 7, 30, 20);
        cairo_clip(cr);
    }
    return cr;
}

}  // namespace

TEST_P(TintedCopy, ColouredImageTintedWhileDrawnMatchesCairoDrawingATintedCopy) {
    const TintCase& c = GetParam();
    const int w = 64, h = 48;
    WideAndNarrow restore;
    for (const int size : {37, 70})
        for (const int bits : {512, 256, 128}) {
            engine::pixelblit::setVectorBits(bits);
            SCOPED_TRACE(std::to_string(bits) + " bits, image " + std::to_string(size));
            cairo_surface_t* fast = noisyTarget(w, h, 11);
            cairo_surface_t* reference = noisyTarget(w, h, 11);
            cairo_surface_t* image = colouredImage(size, size * 3 / 4, 7);
            cairo_surface_t* copy = tintedCopy(image, c.r, c.g, c.b);

            cairo_t* cr = clippedContext(reference, c.clipped);
            cairo_set_operator(cr, c.op);
            cairo_set_source_surface(cr, copy, c.x, c.y);
            cairo_paint_with_alpha(cr, c.a);
            cairo_destroy(cr);
            cairo_surface_flush(reference);

            cr = clippedContext(fast, c.clipped);
            const engine::pixelblit::Target target(cr);
            const bool drawn =
                engine::pixelblit::drawTintedImage(target, image, c.x, c.y, c.r, c.g, c.b, c.a, c.op);
            cairo_destroy(cr);
            cairo_surface_flush(fast);
            if (c.op != CAIRO_OPERATOR_OVER && c.op != CAIRO_OPERATOR_ADD) {
                EXPECT_FALSE(drawn) << "only OVER and ADD are drawn this way";
            } else {
                EXPECT_TRUE(drawn);
                EXPECT_EQ(compare(fast, reference, w, h).rows, 0) << "rows that differ from cairo";
            }
            for (cairo_surface_t* s : {copy, image, reference, fast}) cairo_surface_destroy(s);
        }
}

TEST_P(TintedCopy, TurnedOrScaledMaskMatchesCairosBilinearMask) {
    const TintCase& c = GetParam();
    if (c.op != CAIRO_OPERATOR_OVER && c.op != CAIRO_OPERATOR_ADD) return;
    const int w = 64, h = 48;
    struct Placing {
        double degrees, scale;
    };
    WideAndNarrow restore;
    for (const Placing placing : {Placing{33, 1}, Placing{-71, 0.6}, Placing{150, 1.45}, Placing{0, 1.3}})
        for (const int bits : {512, 256, 128}) {
            engine::pixelblit::setVectorBits(bits);
            SCOPED_TRACE(std::to_string(bits) + " bits, turned " + std::to_string(placing.degrees));
            cairo_surface_t* fast = noisyTarget(w, h, 11);
            cairo_surface_t* reference = noisyTarget(w, h, 11);
            cairo_surface_t* mask = smoothMask(37, 29);
            // Turned about the mask's middle, which lands at (x + 18.3, y + 14.6).
            cairo_matrix_t m;
            cairo_matrix_init_translate(&m, c.x + 18.3, c.y + 14.6);
            cairo_matrix_rotate(&m, placing.degrees * 3.14159265358979323846 / 180);
            cairo_matrix_scale(&m, placing.scale, placing.scale);
            cairo_matrix_translate(&m, -18.5, -14.5);

            cairo_t* cr = clippedContext(reference, c.clipped);
            cairo_set_operator(cr, c.op);
            cairo_set_matrix(cr, &m);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
            cairo_mask(cr, pattern);
            cairo_pattern_destroy(pattern);
            cairo_destroy(cr);
            cairo_surface_flush(reference);

            cr = clippedContext(fast, c.clipped);
            const engine::pixelblit::Target target(cr);
            EXPECT_TRUE(engine::pixelblit::drawTintedTransformed(target, mask, m, c.r, c.g, c.b, c.a, c.op));
            cairo_destroy(cr);
            cairo_surface_flush(fast);
            // Within what the particle drawing allows: pixman rounds the
            // transform its own way, which moves a sample's weights a step.
            EXPECT_LE(compare(fast, reference, w, h).most, 2);
            for (cairo_surface_t* s : {mask, reference, fast}) cairo_surface_destroy(s);
        }
}

namespace {

// At (40, 30) the mask would reach to (77, 59) and runs off the right and bottom of the 64 x 48
// target; at (-9, -4) it starts off the left and top. An alpha of 0.01 puts nearly all the result
// down to rounding.
INSTANTIATE_TEST_SUITE_P(
    Colours, TintedCopy,
    ::testing::Values(TintCase{1.0, 0.75, 0.4, 0.9, CAIRO_OPERATOR_OVER, 5, 6, false},
                      TintCase{0.3, 0.6, 0.9, 1.0, CAIRO_OPERATOR_OVER, 13, 9, false},
                      TintCase{1.0, 0.5, 0.8, 0.5, CAIRO_OPERATOR_OVER, 40, 30, false},
                      TintCase{0.123, 0.456, 0.789, 0.333, CAIRO_OPERATOR_OVER, -9, -4, false},
                      TintCase{1.0, 1.0, 1.0, 0.01, CAIRO_OPERATOR_OVER, 3, 3, true},
                      TintCase{0.9, 0.2, 0.1, 0.7, CAIRO_OPERATOR_OVER, 1, 2, true},
                      TintCase{0.9, 0.2, 0.1, 0.7, CAIRO_OPERATOR_ADD, 6, 4, false},
                      TintCase{0.5, 0.5, 0.5, 0.6, CAIRO_OPERATOR_DEST_OUT, 6, 4, true}));

}  // namespace
