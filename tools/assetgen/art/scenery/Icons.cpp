// SPDX-License-Identifier: MIT
// Coloured item pictograms shared by the category buttons and the map signs.
#include "tools/assetgen/art/scenery/Icons.h"

#include <cmath>

namespace assetgen::scenery {

namespace {

// Gives every icon the same drawing space: origin at (cx, cy) and 100 units across a side of
// length s. With s = 50 the scale is 0.5, so a point at x = -44 lands 22 units left of cx, and
// line widths shrink equally. The cairo_save here has no partner inside, so each caller must end
// with cairo_restore. s must not be zero, because cairo rejects a matrix it can't invert and the
// context stays in an error state.
void enterBox(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s / 100.0, s / 100.0);
}

}  // namespace

// Layers run back to front: gown, then sash, then dots. The outline is mirrored by hand about x =
// 0, so a change to a point on one side needs the same change with the sign of x flipped on the
// other.
void iconDress(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -14, -44);
    cairo_line_to(cr, -6, -36);
    cairo_line_to(cr, 6, -36);
    cairo_line_to(cr, 14, -44);
    cairo_line_to(cr, 20, -40);
    cairo_line_to(cr, 14, -8);
    cairo_curve_to(cr, 30, 10, 40, 30, 44, 44);
    // Control points at y = 50 pull the hem down to 48.5 at its middle, so the skirt reaches a
    // little below its corners at 44.
    cairo_curve_to(cr, 14, 50, -14, 50, -44, 44);
    cairo_curve_to(cr, -40, 30, -30, 10, -14, -8);
    cairo_line_to(cr, -20, -40);
    cairo_close_path(cr);
    fillGradient(cr, -44, 48, hex(0xff8fc4), hex(0xe0408a), 3);
    roundRect(cr, -15, -12, 30, 8, 3);
    fillOutlined(cr, hex(0xffd34d), 2);
    setColour(cr, {1, 1, 1}, 0.7);
    // Puts dots at x = -28, -14, 0, 14 and 28. cairo_fill empties the path each time, so the next
    // arc starts afresh with no line joining it to the last dot.
    for (int i = -2; i <= 2; ++i) {
        cairo_arc(cr, i * 14, 30, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void iconShoe(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    // a high-heeled shoe
    cairo_move_to(cr, -44, -6);
    cairo_curve_to(cr, -40, -30, -20, -30, -14, -10);
    cairo_curve_to(cr, -4, 10, 20, 14, 40, 14);
    cairo_curve_to(cr, 50, 14, 50, 30, 40, 30);
    cairo_line_to(cr, -30, 30);
    cairo_line_to(cr, -34, 10);
    cairo_close_path(cr);
    fillGradient(cr, -30, 30, hex(0xff6f9f), hex(0xc02a5f), 3);
    // The heel starts from the same point as the back of the shoe body and runs down to y = 44,
    // below the sole at 30. Being painted second, it covers the body where the two overlap.
    cairo_move_to(cr, -44, -6);
    cairo_line_to(cr, -36, 44);
    cairo_line_to(cr, -28, 44);
    cairo_line_to(cr, -30, 12);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xa0204a), 2.5);
    cairo_arc(cr, 14, 8, 7, 0, 2 * M_PI);
    fillOutlined(cr, hex(0xffd34d), 2);
    cairo_restore(cr);
}

void iconNecklace(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    setColour(cr, hex(0xd9a82a));
    cairo_set_line_width(cr, 4);
    // y grows downwards here, so angles between 0 and pi trace the lower half of the circle. The
    // chain hangs from near both sides and is lowest at (0, 20).
    cairo_arc(cr, 0, -18, 38, M_PI * 0.05, M_PI * 0.95);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        // Beads run from 0.12 pi to 0.88 pi, evenly about the bottom: i = 4 gives 0.5 pi, which is
        // (0, 20). Centre and radius repeat those of the chain arc and must change with it.
        double a = M_PI * (0.12 + i * 0.095);
        cairo_arc(cr, 38 * std::cos(a), -18 + 38 * std::sin(a), 5.5, 0, 2 * M_PI);
        fillOutlined(cr, {1, 1, 1}, 1.8);
    }
    // heart pendant
    heart(cr, 0, 30, 30);
    fillGradient(cr, 16, 44, hex(0xff7fb8), hex(0xd93a7a), 2.5);
    cairo_restore(cr);
}

void iconEarrings(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    // Runs exactly twice, with side = -1 and 1, giving centres at x = -22 and 22. The drops reach
    // 15 units each way, which leaves a gap of 14 between them.
    for (int side = -1; side <= 1; side += 2) {
        double x = side * 22;
        // Set inside the loop because the drop and its glint change the source colour, and the
        // second earring needs gold again for its hook.
        setColour(cr, hex(0xd9a82a));
        cairo_set_line_width(cr, 4);
        // Sweeps over the top of the circle, from 0.8 pi through 1.5 pi to 2.2 pi, leaving the
        // hook open at the bottom.
        cairo_arc(cr, x, -30, 8, M_PI * 0.8, M_PI * 2.2);
        cairo_stroke(cr);
        cairo_move_to(cr, x, -22);
        cairo_line_to(cr, x, -6);
        cairo_stroke(cr);
        cairo_move_to(cr, x, -6);
        cairo_line_to(cr, x + 15, 18);
        cairo_line_to(cr, x, 42);
        cairo_line_to(cr, x - 15, 18);
        cairo_close_path(cr);
        fillGradient(cr, -6, 42, hex(0x9ff0ff), hex(0x3a9ad8), 2.5);
        setColour(cr, {1, 1, 1}, 0.7);
        // These offsets are not multiplied by side, so the glint sits on the left of both drops,
        // as if lit from one direction.
        cairo_move_to(cr, x - 6, 12);
        cairo_line_to(cr, x, 0);
        cairo_line_to(cr, x + 2, 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void iconBracelet(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    ellipse(cr, 0, 4, 40, 26);
    setColour(cr, hex(0xd9a82a));
    cairo_set_line_width(cr, 10);
    // Keeps the ellipse path so that the lighter stroke can reuse it. The 6 wide stroke over the
    // 10 wide one leaves a darker rim of 2 units along each edge.
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xffd86b));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    const Rgb gems[5] = {hex(0xff5a8a), hex(0x5fd0ff), hex(0x8be07a), hex(0xb58cff), hex(0xff9a3a)};
    for (int i = 0; i < 5; ++i) {
        // Spreads the gems from 0.15 pi to 0.85 pi, the lower and so nearer half of the band, with
        // the third at the bottom, (0, 30). The numbers 40, 26 and 4 match the ellipse call and
        // must stay in step with it.
        double a = M_PI * (0.15 + i * 0.175);
        cairo_arc(cr, 40 * std::cos(a), 4 + 26 * std::sin(a), 7, 0, 2 * M_PI);
        fillOutlined(cr, gems[i], 2);
    }
    cairo_restore(cr);
}

void iconCrown(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -40, 30);
    cairo_line_to(cr, -44, -24);
    cairo_line_to(cr, -20, 0);
    cairo_line_to(cr, 0, -38);
    cairo_line_to(cr, 20, 0);
    cairo_line_to(cr, 44, -24);
    cairo_line_to(cr, 40, 30);
    cairo_close_path(cr);
    fillGradient(cr, -38, 30, hex(0xfff08a), hex(0xe8a82a), 3);
    // Painted over the foot of the crown, hiding its lower edge at y = 30.
    roundRect(cr, -42, 24, 84, 14, 5);
    fillOutlined(cr, hex(0xe8a82a), 2.5);
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, i * 24, 12, 6, 0, 2 * M_PI);
        fillOutlined(cr, i == 0 ? hex(0xff4f7a) : hex(0x5fd0ff), 2);
    }
    for (double x : {-44.0, 0.0, 44.0}) {
        // Each ball is centred 2 units above its spike: the middle tip is at y = -38 and the outer
        // ones at -24. Comparing x with 0 is exact, since the values are literals from the list.
        cairo_arc(cr, x, x == 0 ? -40 : -26, 5, 0, 2 * M_PI);
        fillOutlined(cr, {1, 1, 1}, 2);
    }
    cairo_restore(cr);
}

void iconBag(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    setColour(cr, hex(0xa0306a));
    cairo_set_line_width(cr, 6);
    // From pi to 2 pi is the upper half circle, so the handle arches from (-22, -12) up to y = -34
    // and back down.
    cairo_arc(cr, 0, -12, 22, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, -40, -10);
    cairo_line_to(cr, 40, -10);
    cairo_line_to(cr, 46, 40);
    cairo_line_to(cr, -46, 40);
    cairo_close_path(cr);
    fillGradient(cr, -10, 40, hex(0xff8fc4), hex(0xd0407f), 3);
    // The flap reuses the top edge of the body and comes to a point at (0, 14), where the clasp is
    // centred. Move those three together.
    cairo_move_to(cr, -40, -10);
    cairo_line_to(cr, 40, -10);
    cairo_line_to(cr, 0, 14);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xe8609a), 2.5);
    cairo_arc(cr, 0, 14, 6, 0, 2 * M_PI);
    fillOutlined(cr, hex(0xffd34d), 2);
    cairo_restore(cr);
}

void iconShirt(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -14, -40);
    cairo_line_to(cr, -44, -26);
    cairo_line_to(cr, -34, 0);
    cairo_line_to(cr, -26, -6);
    cairo_line_to(cr, -26, 42);
    cairo_line_to(cr, 26, 42);
    cairo_line_to(cr, 26, -6);
    cairo_line_to(cr, 34, 0);
    cairo_line_to(cr, 44, -26);
    cairo_line_to(cr, 14, -40);
    cairo_line_to(cr, 0, -30);
    cairo_close_path(cr);
    fillGradient(cr, -40, 42, hex(0xbfe4ff), hex(0x6aaef0), 3);
    // Left open and stroked, so the collar is a V with no line across the neck. Its point at y =
    // -22 lies below the neckline notch at -30, on the shirt itself.
    cairo_move_to(cr, -14, -40);
    cairo_line_to(cr, 0, -22);
    cairo_line_to(cr, 14, -40);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 0, -10 + i * 14, 3, 0, 2 * M_PI);
        setColour(cr, hex(0x2a5aa0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void iconVest(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -14, -42);
    cairo_line_to(cr, -34, -30);
    cairo_curve_to(cr, -26, -10, -36, 10, -34, 42);
    cairo_line_to(cr, -4, 42);
    // The front edges rise to a notch at (0, 10), while the neckline comes down to (0, 4), so only
    // 6 units join the two halves at the centre.
    cairo_line_to(cr, 0, 10);
    cairo_line_to(cr, 4, 42);
    cairo_line_to(cr, 34, 42);
    cairo_curve_to(cr, 36, 10, 26, -10, 34, -30);
    cairo_line_to(cr, 14, -42);
    cairo_line_to(cr, 0, 4);
    cairo_close_path(cr);
    fillGradient(cr, -42, 42, hex(0x8a7ad8), hex(0x4a3a9a), 3);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, -8, 12 + i * 10, 3, 0, 2 * M_PI);
        // Both buttons share one path, and cairo links the first arc to the second with a straight
        // line. That line encloses no area, so a fill hides it, but a stroke would show it.
        cairo_arc(cr, 8, 12 + i * 10, 3, 0, 2 * M_PI);
        setColour(cr, hex(0xffd34d));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Order matters: the white shirt front goes over the coat, then the lapels, then the tie on top of
// both, and the buttons last.
void iconCoat(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -12, -44);
    cairo_line_to(cr, -40, -32);
    cairo_line_to(cr, -46, 44);
    cairo_line_to(cr, 46, 44);
    cairo_line_to(cr, 40, -32);
    cairo_line_to(cr, 12, -44);
    cairo_close_path(cr);
    fillGradient(cr, -44, 44, hex(0x5a6a8a), hex(0x2a3450), 3);
    cairo_move_to(cr, -12, -44);
    cairo_line_to(cr, 0, -8);
    cairo_line_to(cr, 12, -44);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_move_to(cr, -12, -44);
    cairo_line_to(cr, -22, -4);
    cairo_line_to(cr, 0, 10);
    // The second move_to starts a separate subpath, so one stroke draws both lapels without
    // linking the end of the left one to the right collar point.
    cairo_move_to(cr, 12, -44);
    cairo_line_to(cr, 22, -4);
    cairo_line_to(cr, 0, 10);
    setColour(cr, hex(0x8a9ac0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, -4, -40);
    cairo_line_to(cr, 4, -40);
    cairo_line_to(cr, 5, -16);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, -5, -16);
    cairo_close_path(cr);
    setColour(cr, hex(0xe84a5f));
    cairo_fill(cr);
    cairo_arc(cr, 0, 22, 3.5, 0, 2 * M_PI);
    cairo_arc(cr, 0, 34, 3.5, 0, 2 * M_PI);
    setColour(cr, hex(0xd0d8ea));
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconTrousers(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -30, -44);
    cairo_line_to(cr, 30, -44);
    cairo_line_to(cr, 34, 46);
    cairo_line_to(cr, 8, 46);
    cairo_line_to(cr, 0, -14);
    cairo_line_to(cr, -8, 46);
    cairo_line_to(cr, -34, 46);
    cairo_close_path(cr);
    fillGradient(cr, -44, 46, hex(0x7a8aa8), hex(0x3a4a6a), 3);
    // The belt spans y = -46 to -36 and covers the waist edge at -44. The buckle shares its top
    // and height, so the two must move together.
    roundRect(cr, -31, -46, 62, 10, 3);
    fillOutlined(cr, hex(0x2a2a3a), 2);
    roundRect(cr, -6, -46, 12, 10, 2);
    fillOutlined(cr, hex(0xd9b04a), 1.5);
    cairo_restore(cr);
}

void iconMenShoe(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -44, 22);
    cairo_line_to(cr, -42, -18);
    cairo_curve_to(cr, -30, -22, -18, -20, -10, -10);
    cairo_curve_to(cr, 6, 2, 30, 0, 42, 10);
    cairo_curve_to(cr, 48, 16, 46, 22, 40, 22);
    cairo_close_path(cr);
    fillGradient(cr, -22, 22, hex(0x8a5a3a), hex(0x4a2a1a), 3);
    // Starts at y = 20, 2 units above the bottom of the upper, so no gap shows between shoe and
    // sole.
    roundRect(cr, -46, 20, 92, 9, 4);
    fillOutlined(cr, hex(0x2a1a10), 2);
    setColour(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 3; ++i) {
        // Each lace moves 6 right and 2 down from the last, following the slope of the instep: the
        // first starts at (-14, -8) and the third at (-2, -4).
        cairo_move_to(cr, -14 + i * 6, -8 + i * 2);
        cairo_line_to(cr, -4 + i * 6, -12 + i * 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void iconTie(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -14, -44);
    cairo_line_to(cr, 14, -44);
    cairo_line_to(cr, 8, -28);
    cairo_line_to(cr, -8, -28);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xc02a4a), 2.5);
    // The blade begins on the lower edge of the knot, from x = -8 to 8, so both shapes must keep
    // that edge in common.
    cairo_move_to(cr, -8, -28);
    cairo_line_to(cr, 8, -28);
    cairo_line_to(cr, 18, 30);
    cairo_line_to(cr, 0, 46);
    cairo_line_to(cr, -18, 30);
    cairo_close_path(cr);
    fillGradient(cr, -28, 46, hex(0xff6a7a), hex(0xc02a4a), 2.5);
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 4; ++i) {
        // Stripes climb 8 units from left to right, the first from y = -14 to -22 and the last
        // from 28 to 20. No clip is set, so longer ones would spill past the narrow top of the
        // blade.
        cairo_move_to(cr, -10, -14 + i * 14);
        cairo_line_to(cr, 10, -22 + i * 14);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void iconBouquet(cairo_t* cr, double cx, double cy, double s) {
    enterBox(cr, cx, cy, s);
    cairo_move_to(cr, -18, 0);
    cairo_line_to(cr, 18, 0);
    cairo_line_to(cr, 4, 46);
    cairo_line_to(cr, -4, 46);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x5ac46a), 2.5);
    const double fx[4] = {-18, 18, 0, 0}, fy[4] = {-14, -14, -32, -6};
    const Rgb fc[4] = {hex(0xff5a8a), hex(0xffd34d), hex(0xff8fc4), hex(0xe8405a)};
    for (int i = 0; i < 4; ++i) {
        for (int p = 0; p < 5; ++p) {
            // Five petals sit 72 degrees apart, 9 units from the flower's centre. With a radius of
            // 8 they overlap their neighbours, and the centre disc must come after them to cover
            // the middle.
            double a = p * 2 * M_PI / 5;
            cairo_arc(cr, fx[i] + 9 * std::cos(a), fy[i] + 9 * std::sin(a), 8, 0, 2 * M_PI);
            fillOutlined(cr, fc[i], 1.5);
        }
        cairo_arc(cr, fx[i], fy[i], 6, 0, 2 * M_PI);
        fillOutlined(cr, hex(0xfff0a0), 1.5);
    }
    // ribbon
    cairo_move_to(cr, -10, 22);
    cairo_line_to(cr, 10, 22);
    cairo_line_to(cr, 14, 34);
    cairo_line_to(cr, -14, 34);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xa66cff), 2);
    cairo_restore(cr);
}

}  // namespace assetgen::scenery
