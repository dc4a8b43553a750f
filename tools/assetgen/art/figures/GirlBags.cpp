// SPDX-License-Identifier: MIT
// The girl's bags and the strap they hang from her left shoulder by.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures {

using namespace girl;

namespace {

constexpr double C = kFigCx;

// --- Bags -------------------------------------------------------------------

const Pt kBagTop{331, 566};

// The curve rises from the bag's top to the shoulder, as y points up in figure space. Starting a
// new path drops whatever an earlier drawing left open.
void drawStrap(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kBagTop.x, kBagTop.y);
    cairo_curve_to(cr, kBagTop.x - 2, 640, kLeftShoulderTop.x - 2, 700, kLeftShoulderTop.x,
                   kLeftShoulderTop.y);
    // A band a finger's width on the figure, not a thread: dark edges round a light middle.
    setColor(cr, hex(0x6a3a2a));
    lineWidthPx(cr, 6.5);
    // The path is kept so that the narrower light stroke follows exactly the same curve; it must
    // come second, leaving (6.5 - 3.6) / 2 = 1.45 of the dark colour on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xd8a050));
    lineWidthPx(cr, 3.6);
    cairo_stroke(cr);
}

// Each bag: its outline and colour, what is drawn on it, and what stands over it.

/// A tote with a flap and a heart clasp.
Rgb tote(ShapeGroup& g, double x, double top) {
    // The outline is drawn later, from the group, after this function has returned, so x and top
    // are captured by value. Heights are taken downwards from top: top - 44 is the tote's bottom
    // edge.
    g.add([=](cairo_t* p) {
        polyPath(p, {{x - 22, top}, {x + 22, top}, {x + 28, top - 44}, {x - 28, top - 44}});
    });
    return hex(0xff6aa8);
}

void toteTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // The flap is wider than the tote's upper edge (24 against 22 each side); the clip set in
    // drawBag trims it to the outline. The clasp sits on the flap's lower edge, so the two heights
    // of top - 18 belong together.
    polyPath(cr, {{x - 24, top}, {x + 24, top}, {x + 20, top - 18}, {x - 20, top - 18}});
    setColor(cr, shade(c, -0.2));
    cairo_fill(cr);
    heartPath(cr, x, top - 18, 5);
    setColor(cr, hex(0xffd23a));
    cairo_fill(cr);
}

/// A round purse with a flower.
Rgb roundPurse(ShapeGroup& g, double x, double top) {
    // The circle reaches from top - 49 to top + 1, so it just meets the ring above.
    g.add([=](cairo_t* p) { ellipsePath(p, x, top - 24, 25, 25); });
    return hex(0xffd23a);
}

void roundPurseTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // Centred on the purse; its top - 24 has to follow the circle's centre if that moves.
    items::flowerTrim(cr, x, top - 24, 7, hex(0xffffff));
}

/// A heart-shaped bag.
Rgb heartBag(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) { heartPath(p, x, top - 26, 26); });
    return hex(0x4a9aff);
}

void heartBagTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // A translucent white spot on the upper left lobe serves as a highlight.
    setColor(cr, Rgb{1, 1, 1}, 0.6);
    ellipsePath(cr, x - 10, top - 14, 6, 4);
    cairo_fill(cr);
}

/// A pearl clutch with a blue stone.
Rgb pearlClutch(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) { roundRectPath(p, x - 30, top - 30, 60, 30, 10); });
    return hex(0xfff6ee);
}

void pearlClutchTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // The pearls are 7 apart with a radius of 3, so they nearly touch; they run from x - 24 to x +
    // 25 and stay within the clutch's half width of 30.
    for (int k = 0; k < 8; ++k) {
        ellipsePath(cr, x - 24 + k * 7, top - 4, 3, 3);
        setColor(cr, hex(0xe8dcd0));
        cairo_fill(cr);
    }
    ellipsePath(cr, x, top - 16, 5, 5);
    setColor(cr, hex(0x8ad0ff));
    cairo_fill(cr);
}

/// A star with a golden star on it.
Rgb starBag(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) { starPath(p, x, top - 26, 30, 14, 5); });
    return hex(0xe8203a);
}

void starBagTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // Shares the bag's centre and five points at less than half its size, which leaves a red
    // border all round.
    starPath(cr, x, top - 26, 12, 5, 5);
    setColor(cr, hex(0xffd23a));
    cairo_fill(cr);
}

/// A woven basket with two flowers.
Rgb basket(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) {
        polyPath(p, {{x - 26, top}, {x + 26, top}, {x + 20, top - 40}, {x - 20, top - 40}});
    });
    return hex(0xd8a050);
}

void basketTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    setColor(cr, shade(c, -0.3), 0.6);
    lineWidthPx(cr, 1.2);
    // The weave lines extend to x - 30 and x + 30, past the tapering sides, and rely on the clip
    // to end at the outline. One stroke for all of them keeps the tone even.
    for (int k = 0; k < 6; ++k) {
        cairo_move_to(cr, x - 30, top - 6 - k * 7);
        cairo_line_to(cr, x + 30, top - 6 - k * 7);
    }
    cairo_stroke(cr);
    items::flowerTrim(cr, x - 8, top - 6, 4, hex(0xff8ac8));
    items::flowerTrim(cr, x + 10, top - 8, 4, hex(0xffffff));
}

/// A box bag with a bow.
Rgb bowBox(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) { roundRectPath(p, x - 24, top - 40, 48, 40, 6); });
    return hex(0x9a5ae0);
}

void bowBoxTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // The bow is a group of its own, painted like a small bag; its two triangles meet in the knot
    // at (x, top - 18).
    ShapeGroup b;
    b.add([=](cairo_t* p) {
        polyPath(p, {{x, top - 18}, {x - 14, top - 8}, {x - 14, top - 28}});
        polyPath(p, {{x, top - 18}, {x + 14, top - 8}, {x + 14, top - 28}});
    });
    b.paint(cr, hex(0xff8ad0), 1.0);
}

/// A kitten bag: eyes and a nose.
Rgb kittyBag(ShapeGroup& g, double x, double top) {
    // The ears join the round body in one group, so they count as part of the outline and of the
    // clip. Their tips rise to top + 6, the height of the ring's centre.
    g.add([=](cairo_t* p) {
        ellipsePath(p, x, top - 24, 26, 23);
        polyPath(p, {{x - 24, top - 14}, {x - 20, top + 6}, {x - 8, top - 4}});
        polyPath(p, {{x + 24, top - 14}, {x + 20, top + 6}, {x + 8, top - 4}});
    });
    return hex(0xff9a3a);
}

void kittyBagTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // s mirrors the eye about the bag's middle.
    for (int s : {-1, 1}) {
        ellipsePath(cr, x + s * 9, top - 22, 3, 4);
        setColor(cr, hex(0x2a1a1a));
        cairo_fill(cr);
    }
    polyPath(cr, {{x - 3, top - 30}, {x + 3, top - 30}, {x, top - 34}});
    setColor(cr, hex(0xff5a8a));
    cairo_fill(cr);
}

/// A bucket bag with a white band.
Rgb bucketBag(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) {
        smoothPath(p, {{x - 22, top}, {x + 22, top}, {x + 26, top - 30}, {x, top - 46}, {x - 26, top - 30}},
                   true, 0.8);
    });
    return hex(0x5ad8b8);
}

void bucketBagTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // The band is 60 wide and the bucket at most about 52, so the clip shapes its ends to the
    // curved sides.
    cairo_rectangle(cr, x - 30, top - 14, 60, 6);
    setColor(cr, hex(0xffffff), 0.8);
    cairo_fill(cr);
}

/// A rainbow-striped tote.
Rgb rainbowTote(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) {
        polyPath(p, {{x - 26, top}, {x + 26, top}, {x + 30, top - 46}, {x - 30, top - 46}});
    });
    return hex(0xffffff);
}

void rainbowToteTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    const Rgb cs[] = {hex(0xff5a5a), hex(0xffa03a), hex(0xffe04a),
                      hex(0x5ad07a), hex(0x4aa0ff), hex(0xb06aff)};
    // Six bands of 8 cover 48 downwards from top, 2 more than the tote's height of 46, so no white
    // is left at the bottom; the clip cuts off the surplus there and at the sides.
    for (int k = 0; k < 6; ++k) {
        cairo_rectangle(cr, x - 32, top - 8 - k * 8, 64, 8);
        setColor(cr, cs[k]);
        cairo_fill(cr);
    }
}

/// A half-moon bag full of sparkles.
Rgb halfMoonBag(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) {
        cairo_new_sub_path(p);
        // With y up, the arc from 0 to pi passes over the top: the dome peaks at top - 4 and
        // closing the path draws the flat base at top - 34.
        cairo_arc(p, x, top - 34, 30, 0, M_PI);
        cairo_close_path(p);
    });
    return hex(0xffc83a);
}

void halfMoonBagTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    for (int k = 0; k < 40; ++k) {
        // Positions are drawn from the box round the dome; sparkles that land in its upper corners
        // are clipped away. The generator is seeded with the bag's number, so the pattern repeats
        // from run to run.
        ellipsePath(cr, rng.range(x - 30, x + 30), rng.range(top - 34, top), 2, 2);
        setColor(cr, Rgb{1, 1, 1}, rng.range(0.4, 0.9));
        cairo_fill(cr);
    }
}

/// A strawberry with its seeds and leaves.
Rgb strawberryBag(ShapeGroup& g, double x, double top) {
    g.add([=](cairo_t* p) {
        smoothPath(p,
                   {{x, top - 52},
                    {x - 26, top - 20},
                    {x - 20, top},
                    {x, top + 2},
                    {x + 20, top},
                    {x + 26, top - 20}},
                   true);
    });
    return hex(0xe8203a);
}

void strawberryBagTrim(cairo_t* cr, Rgb c, double x, double top, Random& rng) {
    // The seeds are kept to a narrower box than the berry, and the clip catches those that fall
    // beside its tapering part.
    for (int k = 0; k < 12; ++k) {
        ellipsePath(cr, rng.range(x - 18, x + 18), rng.range(top - 40, top - 4), 1.5, 2.2);
        setColor(cr, hex(0xfff08a));
        cairo_fill(cr);
    }
}

void strawberryLeaves(cairo_t* cr, double x, double top) {
    ShapeGroup leaf;
    leaf.add([=](cairo_t* p) {
        ellipsePath(p, x - 8, top - 50, 9, 4);
        ellipsePath(p, x + 8, top - 50, 9, 4);
    });
    leaf.paint(cr, hex(0x4ab04a), 1.0);
}

// drawBag calls these in the order shape, trim, over. The first two are called without a check and
// must be set; only over may be null.
struct BagStyle {
    /// Adds the bag's outline to `g` and gives its colour.
    Rgb (*shape)(ShapeGroup& g, double x, double top);
    /// What is drawn on the bag, inside its outline.
    void (*trim)(cairo_t* cr, Rgb c, double x, double top, Random& rng);
    /// What stands over its outline, if anything.
    void (*over)(cairo_t* cr, double x, double top);
};

// The position is the bag's number less one, so moving an entry changes which bag a number draws.
// A new bag goes at the end, with the array's size raised.
const std::array<BagStyle, 12> kBags{{
    {tote, toteTrim, nullptr},
    {roundPurse, roundPurseTrim, nullptr},
    {heartBag, heartBagTrim, nullptr},
    {pearlClutch, pearlClutchTrim, nullptr},
    {starBag, starBagTrim, nullptr},
    {basket, basketTrim, nullptr},
    {bowBox, bowBoxTrim, nullptr},
    {kittyBag, kittyBagTrim, nullptr},
    {bucketBag, bucketBagTrim, nullptr},
    {rainbowTote, rainbowToteTrim, nullptr},
    {halfMoonBag, halfMoonBagTrim, nullptr},
    {strawberryBag, strawberryBagTrim, strawberryLeaves},
}};

// n must be 1 to 12 and is not checked here: 0 would turn into a huge index.
void drawBag(cairo_t* cr, int n) {
    const double x = kBagTop.x, top = 558;
    // The ring the strap hooks into.
    cairo_new_path(cr);
    // The ring's centre is at 564 and its radius 3.2, so the strap's end at 566 falls inside it.
    // Changing top or kBagTop alone would pull the two apart.
    cairo_arc(cr, x, top + 6, 3.2, 0, 2 * M_PI);
    setColor(cr, hex(0xd8a050));
    lineWidthPx(cr, 1.6);
    cairo_stroke(cr);
    const BagStyle& bag = kBags[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    // This fills the group, so it has to come before g is painted or used as a clip.
    const Rgb c = bag.shape(g, x, top);
    g.paint(cr, c, 1.4);
    // A cairo clip can only be narrowed, so the restore after the trim is what lets the last step
    // draw beyond the outline.
    cairo_save(cr);
    g.clipTo(cr);
    Random rng(n);
    bag.trim(cr, c, x, top, rng);
    cairo_restore(cr);
    if (bag.over) bag.over(cr, x, top);
}

}  // namespace

namespace items {
void drawBagStrap(cairo_t* cr) {
    drawStrap(cr);
}
void drawBag(cairo_t* cr, int n) {
    // The qualifier is needed: a plain drawBag would find this function itself and recurse without
    // end.
    figures::drawBag(cr, n);
}
}  // namespace items

}  // namespace assetgen::figures
