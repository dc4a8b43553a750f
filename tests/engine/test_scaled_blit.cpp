// SPDX-License-Identifier: MIT
// A picture scaled in motion is sampled straight from its pixels: the
// opaque middle copied row by row must show exactly the pixels pixman's
// nearest filter shows, and the soft edges must blend as OVER does.
#include <cairo.h>
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/PixelBlit.h"

namespace {

// A figure-like picture: an opaque disc and block with a half-transparent
// rim, inside transparent margins.
cairo_surface_t* figure(int w, int h) {
    // A new image surface starts fully transparent, so whatever is not drawn on stays margin.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.9, 0.2, 0.5);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.1, 0.6, 0.8);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.6);
    cairo_fill(cr);
    // At 300 x 340 the block spans y 102 to 306 and the disc y 14 to 122, so they overlap and form
    // one outline of varying width.
    cairo_arc(cr, w / 2.0, h * 0.2, w * 0.18, 0, 6.2832);
    cairo_fill(cr);
    // The 7 pixel line is centred on the block's edge: its outer half falls mostly on empty ground
    // and makes the soft rim, while its inner half lies on opaque colour and stays opaque.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 7);
    cairo_rectangle(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(shade);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    // No two neighbouring opaque pixels alike: a column or row off by one shows.
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    // The XOR touches only the low six bits of red and blue, so alpha stays 255. Columns 1 and 2,
    // for instance, get 37 and 74 % 64 = 10. Soft pixels are left out because their premultiplied
    // colours must not exceed their alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((px[y * stride + x] >> 24) == 255)
                px[y * stride + x] ^= uint32_t(x * 37 % 64) << 16 | (y * 23 % 64);
    cairo_surface_mark_dirty(s);
    return s;
}

// Opaque, with green varying by column and blue by row, so a rim blended over the wrong background
// pixel shows as well.
cairo_surface_t* backgroundTarget(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * stride + x] = 0xff000000u | uint32_t(x * 7 % 256) << 8 | (y * 3 % 256);
    cairo_surface_mark_dirty(s);
    return s;
}

// Copies row by row without the stride's padding, so comparing two results compares visible pixels
// only.
std::vector<uint32_t> pixels(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * w],
                    cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s),
                    static_cast<size_t>(w) * 4);
    return out;
}

TEST(ScaledBlit, ShowsWhatPixmansNearestFilterShows) {
    struct Case {
        double sx, sy, tx, ty;
    };
    // Covers a plain shift, scales close to 1, shrinking, enlarging and unequal axes. Negative
    // offsets start the picture off the target; the one at -150.3, -90.8 with scale 2 spans 600 x
    // 680 and covers the whole target.
    const Case cases[] = {
        {1.0, 1.0, 20, 10},         {1.013, 1.013, 20.4, 9.6}, {1.03, 1.03, -35.5, 12.25},
        {0.97, 0.985, 33.7, -41.2}, {1.5, 1.25, 5.1, 3.9},     {0.6, 0.55, 100.5, 80.5},
        {2.0, 2.0, -150.3, -90.8},  {2.0, 1.0, 20.5, 7.5},
    };
    constexpr int kW = 420, kH = 380;
    cairo_surface_t* source = figure(300, 340);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.sx << " x " << c.sy << " at " << c.tx << ", " << c.ty);
        cairo_surface_t* drawn = backgroundTarget(kW, kH);
        cairo_t* cr = cairo_create(drawn);
        ASSERT_TRUE(engine::pixelblit::drawScaled(cr, source, source, c.sx, c.sy, c.tx, c.ty));
        cairo_destroy(cr);

        // The same through pixman alone, every pixel OVER.
        cairo_surface_t* expected = backgroundTarget(kW, kH);
        pixman_image_t* src = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, cairo_image_surface_get_width(source), cairo_image_surface_get_height(source),
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(source)),
            cairo_image_surface_get_stride(source));
        // Both pixman images work directly on the cairo surfaces' memory and do not own it, so the
        // surfaces must outlive them and are destroyed separately.
        pixman_image_t* dst = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(expected)),
            cairo_image_surface_get_stride(expected));
        pixman_transform_t t;
        pixman_transform_init_identity(&t);
        // Pixman's transform leads from target to source, hence the inverse: source x = (x - tx) /
        // sx. With scale 2 and offset 20.5, target column 31 has its centre at 31.5 and samples
        // 5.5, which is source column 5.
        t.matrix[0][0] = pixman_double_to_fixed(1 / c.sx);
        t.matrix[0][2] = pixman_double_to_fixed(-c.tx / c.sx);
        t.matrix[1][1] = pixman_double_to_fixed(1 / c.sy);
        t.matrix[1][2] = pixman_double_to_fixed(-c.ty / c.sy);
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
        // No repeat is set, so samples outside the picture are transparent and leave the
        // background as it was; the whole target can be composited in every case.
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(src);
        pixman_image_unref(dst);
        cairo_surface_mark_dirty(expected);

        // Equality is exact: one colour level of difference in a blended rim pixel fails the case.
        EXPECT_TRUE(pixels(drawn) == pixels(expected));
        cairo_surface_destroy(drawn);
        cairo_surface_destroy(expected);
    }
    cairo_surface_destroy(source);
}

}  // namespace
