// SPDX-License-Identifier: MIT
// A colour drawn through an alpha mask at whole pixels (how upright tinted
// particles reach the frame) must give exactly what cairo_mask gives.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine/PixelBlit.h"

namespace {

// A target of premultiplied pixels of every sort: clear, opaque, in between.
cairo_surface_t* noisyTarget(int w, int h, uint32_t seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    std::mt19937 random(seed);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t kind = random() % 4;
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
            uint32_t px = a << 24;
            for (int shift : {16, 8, 0}) px |= (a ? random() % (a + 1) : 0) << shift;
            std::memcpy(data + y * stride + x * 4, &px, 4);
        }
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
            data[y * stride + x] = static_cast<unsigned char>(kind == 0   ? 0
                                                              : kind == 1 ? 255
                                                                          : random() % 256);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

struct TintCase {
    double r, g, b, a;
    cairo_operator_t op;
    int x, y;      // where the mask's top-left lands; partly off the target too
    bool clipped;  // a whole-pixel clip through the middle
};

class TintedCopy : public ::testing::TestWithParam<TintCase> {};

TEST_P(TintedCopy, MatchesCairoMaskPixelForPixel) {
    const TintCase& c = GetParam();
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
    ASSERT_TRUE(target.usable());
    ASSERT_TRUE(engine::pixelblit::drawTinted(target, mask, c.x, c.y, c.r, c.g, c.b, c.a, c.op));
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
