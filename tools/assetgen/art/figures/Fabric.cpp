// SPDX-License-Identifier: MIT
// The shared fabric patterns. Scattered marks are laid at a density set by the repeat, so
// that a small garment and a large one carry the same look.
#include "tools/assetgen/art/figures/Fabric.h"

#include <cmath>

#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures::fabric {

namespace {

/// How many scattered marks cover the box at one per `cells` repeats squared.
int marksFor(const Weave& w, double cells) {
    // A box of 100 by 120 with a repeat of 10 and 12 cells gets 12000 / 1200 = 10 marks. The
    // fraction is dropped, so a box smaller than one share gets none.
    return static_cast<int>((w.x1 - w.x0) * (w.y1 - w.y0) / (cells * w.repeat * w.repeat));
}

// Five round petals sit at distance r from the centre, so the flower reaches 1.9 r, well past the
// size it is given. The petals share one fill, which keeps their overlaps from showing through the
// slight transparency.
void flowerMark(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        ellipsePath(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.9, r * 0.9);
    }
    setColor(cr, petal, 0.95);
    cairo_fill(cr);
    ellipsePath(cr, x, y, r * 0.55, r * 0.55);
    setColor(cr, hex(0xffd03a));
    cairo_fill(cr);
}

}  // namespace

void paint(cairo_t* cr, Pattern p, Rgb a, const Weave& w, int seed) {
    Random rng(seed);
    // The repeat must be above zero: the loops below step by it and would never end otherwise, and
    // marksFor divides by its square.
    const double r = w.repeat;
    switch (p) {
        case Pattern::Dots: {
            setColor(cr, a, 0.9);
            int row = 0;
            // Odd rows shift by half a repeat, which staggers the dots. Both loops run up to one
            // repeat past the box so that its far edges are covered too; the garment's clip
            // removes the excess.
            for (double y = w.y0; y < w.y1 + r; y += r * 0.95, ++row)
                for (double x = w.x0 + (row % 2) * r / 2; x < w.x1 + r; x += r) {
                    // Without a new sub-path cairo would join each circle to the end of the one
                    // before with a straight line.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y, w.mark, 0, 2 * M_PI);
                }
            cairo_fill(cr);
            break;
        }
        case Pattern::Stripes:
            setColor(cr, a, 0.85);
            // t walks along x for stripes that run down and along y for stripes that run across.
            // With a repeat of 10 each stripe is 4 wide with 6 of plain cloth after it.
            for (double t = w.stripesDown ? w.x0 : w.y0; t < (w.stripesDown ? w.x1 : w.y1); t += r) {
                if (w.stripesDown)
                    cairo_rectangle(cr, t, w.y0, r * 0.4, w.y1 - w.y0);
                else
                    cairo_rectangle(cr, w.x0, t, w.x1 - w.x0, r * 0.4);
            }
            cairo_fill(cr);
            break;
        case Pattern::Check:
            setColor(cr, a, 0.4);
            // Both directions go into one path with a single fill, so the crossings come out no
            // darker than the bands.
            for (double x = w.x0; x < w.x1; x += r) cairo_rectangle(cr, x, w.y0, r * 0.45, w.y1 - w.y0);
            for (double y = w.y0; y < w.y1; y += r) cairo_rectangle(cr, w.x0, y, w.x1 - w.x0, r * 0.45);
            cairo_fill(cr);
            break;
        case Pattern::Flowers:
            for (int i = 0, n = marksFor(w, 12); i < n; ++i)
                flowerMark(cr, rng.range(w.x0, w.x1), rng.range(w.y0, w.y1), w.mark, a);
            break;
        case Pattern::Stars:
            for (int i = 0, n = marksFor(w, 14); i < n; ++i) {
                starPath(cr, rng.range(w.x0, w.x1), rng.range(w.y0, w.y1), rng.range(1.25, 2) * w.mark,
                         0.6 * w.mark, 5, rng.range(0, 1));
                setColor(cr, a, 0.95);
                cairo_fill(cr);
            }
            break;
        case Pattern::Hearts:
            for (int i = 0, n = marksFor(w, 14); i < n; ++i) {
                heartPath(cr, rng.range(w.x0, w.x1), rng.range(w.y0, w.y1), rng.range(1.1, 1.6) * w.mark);
                setColor(cr, a, 0.9);
                cairo_fill(cr);
            }
            break;
        case Pattern::Glitter:
            // 3.3 cells against the 14 of the stars gives about four times as many marks, each of
            // them smaller.
            for (int i = 0, n = marksFor(w, 3.3); i < n; ++i) {
                starPath(cr, rng.range(w.x0, w.x1), rng.range(w.y0, w.y1), rng.range(0.4, 0.9) * w.mark,
                         0.2 * w.mark, 4, rng.range(0, 1));
                setColor(cr, a, rng.range(0.5, 1.0));
                cairo_fill(cr);
            }
            break;
        case Pattern::Ombre: {
            // The accent is clear at the waist and strongest at the hem; beyond either end the
            // gradient holds its end value. cairo_paint covers the whole clip and not just the
            // box, so the caller's clip alone bounds it.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, w.waistY, 0, w.hemY);
            cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0.0);
            cairo_pattern_add_color_stop_rgba(g, 1, a.r, a.g, a.b, 0.9);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case Pattern::Rainbow: {
            const Rgb cs[] = {hex(0xff5a5a), hex(0xffa03a), hex(0xffe04a),
                              hex(0x5ad07a), hex(0x4aa0ff), hex(0xb06aff)};
            // The accent is not used here. y points up, so the bands stack downwards from the
            // waist, and the extra 20 carries the last one below the hem: a waist of 500 and a hem
            // of 220 give 300 / 6 = 50 each, ending at 200.
            const double band = (w.waistY - w.hemY + 20) / 6.0;
            for (int k = 0; k < 6; ++k) {
                cairo_rectangle(cr, w.x0, w.waistY - (k + 1) * band, w.x1 - w.x0, band);
                setColor(cr, cs[k], 0.9);
                cairo_fill(cr);
            }
            break;
        }
        case Pattern::Argyle: {
            int row = 0;
            // Diamonds are 2 r wide and 3 r high. Rows half a height apart with odd rows shifted
            // by r make them meet edge to edge without gaps.
            for (double y = w.y0; y < w.y1 + r; y += r * 1.5, ++row) {
                int col = 0;
                for (double x = w.x0 + (row % 2) * r; x < w.x1 + r; x += 2 * r, ++col) {
                    polyPath(cr, {{x, y - 1.5 * r}, {x + r, y}, {x, y + 1.5 * r}, {x - r, y}});
                    setColor(cr, (row + col) % 2 ? a : shade(a, 0.4), 0.7);
                    cairo_fill(cr);
                }
            }
            break;
        }
        case Pattern::Pinstripe:
            setColor(cr, shade(a, -0.2), 0.45);
            for (double x = w.x0; x < w.x1; x += r / 2) cairo_rectangle(cr, x, w.y0, r * 0.15, w.y1 - w.y0);
            cairo_fill(cr);
            break;
        case Pattern::Plain:
            break;
    }
}

}  // namespace assetgen::figures::fabric
