// SPDX-License-Identifier: MIT
// A turned or scaled picture drawn straight from its pixels shows what cairo
// draws from it with the same filter (bilinearly on the pixels whose middles
// fall inside the picture's box): turns, scales, mirrors, tiny and huge
// sizes, a box of a sheet, tints, opacities, erasing and clips, with the
// wide vector loops and with the narrow ones.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/PixelBlit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 420, kH = 380;

// An opaque block and disc with a half-transparent rim inside transparent
// margins, no two neighbouring opaque pixels alike.
cairo_surface_t* figure(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.9, 0.2, 0.5);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.1, 0.6, 0.8);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.6);
    cairo_fill(cr);
    cairo_arc(cr, w / 2.0, h * 0.2, w * 0.18, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 7);
    cairo_rectangle(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(shade);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((px[y * stride + x] >> 24) == 255)
                px[y * stride + x] ^= uint32_t(x * 37 % 64) << 16 | (y * 23 % 64);
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* background() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[y * stride + x] = 0xff000000u | uint32_t(x * 7 % 256) << 8 | (y * 3 % 256);
    cairo_surface_mark_dirty(s);
    return s;
}

uint32_t at(cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             static_cast<size_t>(y) * cairo_image_surface_get_stride(s))[x];
}

// Each colour byte times its tint byte / 255, rounded.
uint32_t tinted(uint32_t p, uint8_t r, uint8_t g, uint8_t b) {
    auto times = [](uint32_t c, uint32_t t) { return (c * t + 127) / 255; };
    return (p & 0xff000000u) | times(p >> 16 & 0xff, r) << 16 | times(p >> 8 & 0xff, g) << 8 |
           times(p & 0xff, b);
}

struct Case {
    const char* what;
    double degrees, sx, sy, tx, ty;
    bool nearest;
    uint8_t r = 255, g = 255, b = 255, alpha = 255;
    engine::pixelblit::Box rect{0, 0, 300, 340};
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    bool clipped = false;  // a whole-pixel clip inside the target
};

// The picture's box placed by the case: turned about its origin, scaled,
// then moved (image pixels to target pixels).
cairo_matrix_t placement(const Case& c) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, c.tx, c.ty);
    cairo_matrix_rotate(&m, c.degrees * kPi / 180);
    cairo_matrix_scale(&m, c.sx, c.sy);
    return m;
}

// What cairo draws: the box alone (a copy of it, nothing around) painted
// with the filter onto a clear layer, tinted there, then put onto the target
// with the opacity and operator.
void drawWithCairo(cairo_surface_t* target, cairo_surface_t* image, const Case& c) {
    const auto& r = c.rect;
    cairo_surface_t* box = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.x1 - r.x0, r.y1 - r.y0);
    cairo_t* copy = cairo_create(box);
    cairo_set_source_surface(copy, image, -r.x0, -r.y0);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(layer);
    cairo_matrix_t m = placement(c);
    cairo_matrix_translate(&m, r.x0, r.y0);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, box, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), c.nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(layer);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            auto* p =
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(layer) +
                                            static_cast<size_t>(y) * cairo_image_surface_get_stride(layer)) +
                x;
            *p = tinted(*p, c.r, c.g, c.b);
        }
    cairo_surface_mark_dirty(layer);
    cr = cairo_create(target);
    if (c.clipped) {
        cairo_rectangle(cr, 37, 41, 250, 230);
        cairo_clip(cr);
    }
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_set_operator(cr, c.op);
    cairo_paint_with_alpha(cr, c.alpha / 255.0);
    cairo_destroy(cr);
    cairo_surface_destroy(layer);
    cairo_surface_destroy(box);
}

}  // namespace

TEST(AffineBlit, DrawsWhatCairoDrawsWithTheSameFilter) {
    const Case cases[] = {
        {"upright, bilinear", 0, 1, 1, 50.3, 20.6, false},
        {"turned 10 degrees, nearest", 10, 1, 1, 90.4, 10.2, true},
        {"turned 10 degrees, bilinear", 10, 1, 1, 90.4, 10.2, false},
        {"turned -4 degrees at 2, nearest", -4, 2, 2, -180.5, -260.3, true},
        {"turned 33 degrees at 1.37, bilinear", 33, 1.37, 1.37, 200, -60, false},
        {"turned 33 degrees at 1.37, nearest", 33, 1.37, 1.37, 200, -60, true},
        {"scaled by 2, bilinear", 0, 2, 2, -100.25, -150.75, false},
        {"scaled by 1.37 and 0.8, nearest", 0, 1.37, 0.8, 10, 30, true},
        {"a quarter turn, bilinear", 90, 1, 1, 380, 10, false},
        {"half a turn, nearest", 180, 1, 1, 360.5, 350.5, true},
        {"mirrored, bilinear", 0, -1, 1, 350.2, 20, false},
        {"mirrored and turned, nearest", 20, -1.1, 1.1, 380, 10, true},
        {"upside down, bilinear", 5, 1, -1, 40, 360, false},
        {"tiny, bilinear", 25, 0.05, 0.05, 200, 200, false},
        {"tiny, nearest", 25, 0.05, 0.05, 200, 200, true},
        {"huge, past every edge, nearest", 15, 9, 9, -1200, -1500, true},
        {"huge, past every edge, bilinear", 15, 9, 9, -1200, -1500, false},
        {"over the right and bottom edges, bilinear", 12, 1.2, 1.2, 300, 250, false},
        {"tinted, bilinear", 10, 1, 1, 90, 10, false, 255, 120, 40},
        {"tinted, nearest", 10, 1.37, 1.37, 90, 10, true, 90, 200, 255},
        {"half opacity, bilinear", 10, 1, 1, 90, 10, false, 255, 255, 255, 128},
        {"tinted at a quarter, nearest", -7, 2, 2, -50, -80, true, 200, 100, 50, 64},
        {"a box of a sheet, bilinear",
         17,
         1.37,
         1.37,
         120,
         20,
         false,
         255,
         255,
         255,
         255,
         {40, 60, 230, 250}},
        {"a box of a sheet, nearest", 17, 2, 2, 60, -40, true, 255, 255, 255, 255, {40, 60, 230, 250}},
        {"erasing, bilinear",
         10,
         1,
         1,
         90,
         10,
         false,
         255,
         255,
         255,
         255,
         {0, 0, 300, 340},
         CAIRO_OPERATOR_DEST_OUT},
        {"erasing at half, nearest",
         10,
         1,
         1,
         90,
         10,
         true,
         255,
         255,
         255,
         128,
         {0, 0, 300, 340},
         CAIRO_OPERATOR_DEST_OUT},
        {"clipped, bilinear",
         10,
         1.37,
         1.37,
         40,
         10,
         false,
         255,
         255,
         255,
         255,
         {0, 0, 300, 340},
         CAIRO_OPERATOR_OVER,
         true},
        {"clipped, nearest",
         -10,
         2,
         2,
         -100,
         -100,
         true,
         255,
         255,
         255,
         255,
         {0, 0, 300, 340},
         CAIRO_OPERATOR_OVER,
         true},
    };
    cairo_surface_t* image = figure(300, 340);
    for (const bool wide : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (wide ? "" : ", narrow"));
            engine::pixelblit::setWidePaths(wide);
            cairo_surface_t* drawn = background();
            cairo_t* cr = cairo_create(drawn);
            if (c.clipped) {
                cairo_rectangle(cr, 37, 41, 250, 230);
                cairo_clip(cr);
            }
            const engine::pixelblit::Target target(cr);
            ASSERT_TRUE(engine::pixelblit::drawAffine(target, image, c.rect, placement(c), c.r, c.g, c.b,
                                                      c.alpha, c.nearest, c.op));
            cairo_destroy(cr);
            cairo_surface_flush(drawn);
            cairo_surface_t* expected = background();
            drawWithCairo(expected, image, c);
            cairo_surface_t* untouched = background();
            // Bilinearly only the pixels whose middles fall inside the box
            // are drawn; those within the 16.16 steps' drift (a hundredth of
            // a pixel across the target) of its outline are not compared.
            cairo_matrix_t toImage = placement(c);
            cairo_matrix_invert(&toImage);
            auto inside = [&](int x, int y, double margin) {
                double u = x + 0.5, v = y + 0.5;
                cairo_matrix_transform_point(&toImage, &u, &v);
                return u >= c.rect.x0 + margin && u < c.rect.x1 - margin && v >= c.rect.y0 + margin &&
                       v < c.rect.y1 - margin;
            };
            int worst = 0, differ = 0, changed = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    uint32_t b = at(expected, x, y);
                    if (!c.nearest) {
                        if (inside(x, y, -0.01) && !inside(x, y, 0.01)) continue;
                        if (!inside(x, y, 0)) b = at(untouched, x, y);
                    }
                    const uint32_t a = at(drawn, x, y);
                    for (int shift : {24, 16, 8, 0})
                        worst = std::max(worst, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
                    differ += a != b;
                    changed += b != at(untouched, x, y);
                }
            EXPECT_GT(changed, 20);
            // Bilinear: within a few steps of rounding. Nearest: cairo moves
            // its 16.16 transform to agree with the exact one in the middle of
            // what it draws, so where a pixel's middle lies within a rounding of
            // two source pixels' border it may show the other one.
            if (c.nearest)
                EXPECT_LE(differ, changed / 50) << worst << " at worst";
            else
                EXPECT_LE(worst, 3) << differ << " pixels differ";
            cairo_surface_destroy(drawn);
            cairo_surface_destroy(expected);
            cairo_surface_destroy(untouched);
        }
    engine::pixelblit::setWidePaths(true);
    cairo_surface_destroy(image);
}
