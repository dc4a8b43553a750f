// SPDX-License-Identifier: MIT
// The girl's shoes: flats, mary janes, heels, sneakers, sandals, boots and glass slippers.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures {

using namespace girl;

namespace {

constexpr double C = kFigCx;

// --- Shoes ------------------------------------------------------------------

struct Shoe {
    Rgb main, accent;
    double top;  ///< height the shoe reaches up the leg
    int kind;    ///< 0 flat, 1 mary jane, 2 heel, 3 sneaker, 4 sandal, 5 boot, 6 glass
};

const std::array<Shoe, 12>& shoes() {
    static const std::array<Shoe, 12> t{{
        {hex(0xff8ac0), hex(0xffffff), 96, 0},
        {hex(0x3a6ae0), hex(0xffe04a), 100, 1},
        {hex(0xe8203a), hex(0xffd0d8), 96, 2},
        {hex(0xffffff), hex(0xff5a9a), 102, 3},
        {hex(0xd8dcf0), hex(0xffffff), 96, 2},
        {hex(0x9a5a2a), hex(0xffd28a), 124, 5},
        {hex(0x9a4ae0), hex(0xffc0ff), 182, 5},
        {hex(0xffd23a), hex(0xffffff), 150, 5},
        {hex(0xffc83a), hex(0xfff0a0), 100, 4},
        {hex(0x2a2030), hex(0xffffff), 104, 1},
        {hex(0x6ae0c0), hex(0xffffff), 104, 3},
        {hex(0xbfe8ff), hex(0xffffff), 98, 6},
    }};
    return t;
}

/// The upper of a shoe about its foot's centre (toe below, opening at the ankle), before the
/// foot's small outward turn.
void upperPath(cairo_t* c, int kind) {
    if (kind == 4) {
        ellipsePath(c, 0, -15, 12, 5);
    } else if (kind == 2 || kind == 6) {
        smoothPath(c, {{0, -17}, {-10.5, -6}, {-9.5, 10}, {0, 15}, {9.5, 10}, {10.5, -6}}, true);
    } else if (kind == 3) {
        ellipsePath(c, 0, -1, 12.5, 18);
    } else {
        ellipsePath(c, 0, 0, 11, 17);
    }
}

/// How a kind stands: its heel's height (0: flat) and width at the ground, the sole's thickness.
struct Build {
    double heel, heelW, sole;
};
Build buildOf(int kind) {
    switch (kind) {
        case 1:
            return {9, 5, 3.2};  // mary jane: a low block heel
        case 2:
            return {15, 2.6, 2.6};  // a slim high heel
        case 3:
            return {0, 0, 5.5};  // sneaker: a thick rubber sole
        case 4:
            return {0, 0, 4.5};  // sandal: a cork sole
        case 5:
            return {11, 6.5, 3.6};  // boot: a broad block heel
        case 6:
            return {13, 2.6, 2.4};  // glass slipper: a slim heel
        default:
            return {0, 0, 3.0};  // ballet flat
    }
}

void drawShoes(cairo_t* cr, int n) {
    const Shoe& s = shoes()[static_cast<size_t>(n - 1)];
    const Build b = buildOf(s.kind);
    Random rng(n * 3);
    for (int side : {-1, 1}) {
        const double fx = C + side * (kFeetDx + 1);
        const Rgb soleColour = s.kind == 3   ? s.accent
                               : s.kind == 4 ? hex(0xc89a5a)
                               : s.kind == 6 ? shade(s.main, 0.4)
                                             : shade(s.main, -0.5);
        const double alpha = s.kind == 6 ? 0.85 : 1.0;
        // The heel stands behind the foot, at its outer side, from under the ankle down to the
        // floor a little behind the toe: it shows beside the upper and below its outer edge.
        if (b.heel > 0) {
            ShapeGroup heel;
            heel.add([fx, side, b](cairo_t* c) {
                const double footX = fx + side * (10 + b.heelW / 2), topX = footX - side * 2.5;
                const double topY = 79 + b.heel * 0.5, floorY = 79 - b.heel;
                polyPath(c, {{topX - b.heelW / 2 - 2.5, topY},
                             {topX + b.heelW / 2 + 2.5, topY},
                             {footX + b.heelW / 2, floorY + 1.5},
                             {footX + b.heelW / 2 + 0.4, floorY},
                             {footX - b.heelW / 2 - 0.4, floorY},
                             {footX - b.heelW / 2, floorY + 1.5}});
            });
            heel.paint(cr, shade(s.main, s.kind == 6 ? 0.2 : -0.3), 1.2, alpha);
            // The heel's tip, a darker cap where it meets the floor.
            roundRectPath(cr, fx + side * (10 + b.heelW / 2) - b.heelW / 2 - 0.4, 79 - b.heel, b.heelW + 0.8,
                          2, 0.8);
            setColor(cr, shade(soleColour, -0.3), alpha);
            cairo_fill(cr);
        }
        // The sole: the upper's outline a little wider, with the upper raised on it by the sole's
        // thickness, so a rim of it shows under the toe and along the sides.
        ShapeGroup sole;
        sole.add([fx, side, &s, b](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, fx, 79);
            cairo_rotate(c, side * 0.12);
            cairo_scale(c, 1.1, 1.0);
            upperPath(c, s.kind);
            cairo_restore(c);
        });
        sole.paint(cr, soleColour, 1.2, alpha);
        ShapeGroup g;
        g.add([fx, side, &s, b](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, fx, 79 + b.sole);
            cairo_rotate(c, side * 0.12);
            upperPath(c, s.kind);
            cairo_restore(c);
            if (s.kind == 5)
                limbPath(c, {{fx, 86}, {fx - side * 1.0, 130}, {fx - side * 1.5, s.top - 4}},
                         {10, 11, s.top > 150 ? 14.5 : 12});
            if (s.kind == 3) limbPath(c, {{fx, 86}, {fx, 100}}, {9.5, 9.5});
        });
        const Rgb main = s.main;
        g.paint(cr, main, 1.2, s.kind == 6 ? 0.8 : 1.0);
        auto toeGem = [&] {
            ellipsePath(cr, fx, 90, 3, 3);
            setColor(cr, s.accent);
            cairo_fill(cr);
        };
        cairo_save(cr);
        g.clipTo(cr);
        switch (s.kind) {
            case 0:  // ballet flat with a bow
                ellipsePath(cr, fx, 92, 7, 5);
                setColor(cr, shade(main, -0.5));
                cairo_fill(cr);
                polyPath(cr, {{fx, 82}, {fx - 6, 86}, {fx - 6, 78}});
                polyPath(cr, {{fx, 82}, {fx + 6, 86}, {fx + 6, 78}});
                setColor(cr, s.accent);
                cairo_fill(cr);
                break;
            case 1:  // mary jane: strap and button
                cairo_rectangle(cr, fx - 14, 84, 28, 4);
                setColor(cr, shade(main, -0.35));
                cairo_fill(cr);
                ellipsePath(cr, fx + side * 6, 86, 2.2, 2.2);
                setColor(cr, s.accent);
                cairo_fill(cr);
                if (n == 10) {
                    cairo_rectangle(cr, fx - 14, 90, 28, 20);
                    setColor(cr, Rgb{1, 1, 1});
                    cairo_fill(cr);
                }
                break;
            case 2:  // heel: glossy, a jewel on the toe
                ellipsePath(cr, fx - 3, 74, 2.5, 7);
                setColor(cr, Rgb{1, 1, 1}, 0.6);
                cairo_fill(cr);
                toeGem();
                break;
            case 3:  // sneaker: toe cap and laces over the rubber sole
                ellipsePath(cr, fx, 68, 8, 5);
                setColor(cr, shade(main, -0.12));
                cairo_fill(cr);
                setColor(cr, shade(s.accent, -0.2));
                lineWidthPx(cr, 1.2);
                for (int k = 0; k < 3; ++k) {
                    cairo_move_to(cr, fx - 4, 80 + k * 5);
                    cairo_line_to(cr, fx + 4, 82 + k * 5);
                }
                cairo_stroke(cr);
                break;
            case 4:  // sandal: its straps come after the clip
                break;
            case 5:  // boots: a cuff and buttons or dots
                cairo_rectangle(cr, fx - 18, s.top - 12, 36, 14);
                setColor(cr, s.accent, 0.9);
                cairo_fill(cr);
                if (n == 8) {
                    for (int k = 0; k < 6; ++k) {
                        ellipsePath(cr, fx + rng.range(-7, 7), rng.range(70, 130), 2.5, 2.5);
                        setColor(cr, Rgb{1, 1, 1}, 0.9);
                        cairo_fill(cr);
                    }
                }
                break;
            case 6:  // glass slipper sparkles
                for (int k = 0; k < 5; ++k) {
                    starPath(cr, fx + rng.range(-6, 6), rng.range(66, 94), 3, 1, 4);
                    setColor(cr, Rgb{1, 1, 1});
                    cairo_fill(cr);
                }
                toeGem();
                break;
        }
        cairo_restore(cr);
        if (s.kind == 4) {
            // Straps of a sandal over the bare foot.
            setColor(cr, shade(main, -0.45));
            lineWidthPx(cr, 3.4);
            for (double y : {72.0, 84.0, 96.0}) {
                cairo_move_to(cr, fx - 10, y - 2);
                cairo_line_to(cr, fx + 10, y + 2);
            }
            cairo_stroke(cr);
            setColor(cr, main);
            lineWidthPx(cr, 2.2);
            for (double y : {72.0, 84.0, 96.0}) {
                cairo_move_to(cr, fx - 10, y - 2);
                cairo_line_to(cr, fx + 10, y + 2);
            }
            cairo_stroke(cr);
        }
    }
}

}  // namespace

namespace items {
Rgb shoeColour(int n) {
    return shoes()[static_cast<size_t>(n - 1)].main;
}
void drawShoes(cairo_t* cr, int n) {
    figures::drawShoes(cr, n);
}
}  // namespace items

}  // namespace assetgen::figures
