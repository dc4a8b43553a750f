// SPDX-License-Identifier: MIT
// The man's clothes: shirts, vests, ties, coats, trousers and shoes, each from a table of cuts
// and cloths, drawn round his body lines.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/Fabric.h"
#include "tools/assetgen/art/figures/ManLines.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures::man {

using namespace lines;

namespace {

using Motif = fabric::Pattern;

// One row of a garment table. `kind` has no meaning of its own: each draw function reads it its
// own way, so 1 is an open collar on a shirt, a banded hem on a vest and a lighter belt on
// trousers. `accent` colours the motif and, on some garments, trims such as buttons, laces or a
// badge.
struct Cloth {
    Rgb main, accent;
    Motif motif;
    int kind;
};

/// His cloth's pattern over his whole figure (each garment clips it to its own outline): one
/// repeat of 12 figure pixels, finer than a dress's, as a shirt's or a suit's cloth is.
void motif(cairo_t* cr, Motif m, Rgb a, int seed) {
    // Nothing here limits the pattern to a garment, so the caller must have its clip set first and
    // restored afterwards. Callers offset the seed by garment: n for the shirt, n + 40 for the
    // vest, n + 80 and n + 90 for a coat's sleeves and panels, n + 120 for trousers.
    fabric::paint(cr, m, a, {250, 90, 520, 860, 12, 3.5, true, 0, 0}, seed);
}

// Row n - 1 is shirt n, so the order of the rows is part of the interface: moving one changes what
// a number draws, and its pattern seed too. Kind 0 has a collar and placket, 1 an open collar with
// two buttons, 2 a round neck with a star.
const std::array<Cloth, 12>& shirts() {
    static const std::array<Cloth, 12> t{{
        {hex(0xffffff), hex(0xd8e0f0), Motif::Plain, 0},
        {hex(0xa8d4ff), hex(0xffffff), Motif::Plain, 0},
        {hex(0xffb8d4), hex(0xffffff), Motif::Plain, 0},
        {hex(0xffffff), hex(0x4a7ae0), Motif::Stripes, 0},
        {hex(0xff6a5a), hex(0x8a1a2a), Motif::Check, 0},
        {hex(0xffd84a), hex(0xffffff), Motif::Plain, 1},
        {hex(0x7ee0c8), hex(0xffffff), Motif::Plain, 2},
        {hex(0xc8b0ff), hex(0xffffff), Motif::Plain, 0},
        {hex(0x3ac0c8), hex(0xff8ac8), Motif::Flowers, 1},
        {hex(0x2a2a34), hex(0xffffff), Motif::Plain, 0},
        {hex(0xff9a3a), hex(0xffffff), Motif::Dots, 2},
        {hex(0x5a86c8), hex(0xa8c8f0), Motif::Pinstripe, 0},
    }};
    return t;
}

// Kind 0 gets four buttons in the accent colour and two pocket slits; kind 1 gets neither, but a
// darker band low on the hem.
const std::array<Cloth, 12>& vests() {
    static const std::array<Cloth, 12> t{{
        {hex(0x8a90a0), hex(0xd8dce8), Motif::Plain, 0},
        {hex(0x2a3a6a), hex(0xffd23a), Motif::Plain, 0},
        {hex(0xd0203a), hex(0xffd23a), Motif::Plain, 0},
        {hex(0xa07a5a), hex(0xfff0d0), Motif::Argyle, 1},
        {hex(0x4aa05a), hex(0xffffff), Motif::Pinstripe, 1},
        {hex(0x1a1a22), hex(0xc0c0d0), Motif::Plain, 0},
        {hex(0xb04a3a), hex(0x2a2a2a), Motif::Check, 0},
        {hex(0xe0b030), hex(0xffffff), Motif::Plain, 0},
        {hex(0xf6f6f0), hex(0xb0b0c0), Motif::Plain, 0},
        {hex(0x7a3ab0), hex(0xffd23a), Motif::Plain, 0},
        {hex(0x4a76b8), hex(0xffffff), Motif::Pinstripe, 1},
        {hex(0xff8ac0), hex(0xffffff), Motif::Dots, 0},
    }};
    return t;
}

// Coat kinds: 0 blazer, 1 tuxedo, 2 leather, 3 denim, 4 varsity, 5 hoodie, 6 velvet.
const std::array<Cloth, 12>& coats() {
    // The kind settles the length, the front's shape and the trimmings in drawCoat. For kind 4 the
    // accent is also the sleeve colour, and for kind 3 the colour of the stitching.
    static const std::array<Cloth, 12> t{{
        {hex(0x2a3a7a), hex(0x3a4a8a), Motif::Plain, 0},
        {hex(0x1a1a22), hex(0x3a3a48), Motif::Plain, 1},
        {hex(0x8a8e9a), hex(0x7a7e8a), Motif::Plain, 0},
        {hex(0x7a4a2a), hex(0xc08050), Motif::Plain, 2},
        {hex(0x4a7ac0), hex(0xffd28a), Motif::Plain, 3},
        {hex(0xd8203a), hex(0xffffff), Motif::Plain, 4},
        {hex(0x4ab05a), hex(0xffffff), Motif::Plain, 5},
        {hex(0xc09a6a), hex(0x8a6a40), Motif::Pinstripe, 0},
        {hex(0x3a6a4a), hex(0xe0c040), Motif::Check, 0},
        {hex(0xf4f2ea), hex(0x1a1a22), Motif::Plain, 1},
        {hex(0x7a2aa0), hex(0x9a4ac0), Motif::Plain, 6},
        {hex(0xff7a2a), hex(0x3a3a48), Motif::Plain, 5},
    }};
    return t;
}

// The position of a row matters twice here: drawPant takes the cut from (n - 1) % 4, so inserting
// a row shifts the cut of those after it. Kind 1 has a lighter brown belt and kind 2 patch pockets
// on the thighs. The accent is used just for the motif.
const std::array<Cloth, 12>& pants() {
    static const std::array<Cloth, 12> t{{
        {hex(0x2a3a6a), hex(0), Motif::Plain, 0},
        {hex(0x7a7e8a), hex(0), Motif::Plain, 0},
        {hex(0x1e1e26), hex(0), Motif::Plain, 0},
        {hex(0x3a6aba), hex(0xa8c8f0), Motif::Pinstripe, 1},
        {hex(0xc8b080), hex(0), Motif::Plain, 0},
        {hex(0xf6f4ee), hex(0), Motif::Plain, 0},
        {hex(0x7a4a2a), hex(0xb07a4a), Motif::Pinstripe, 0},
        {hex(0x7a808e), hex(0x3a3e4a), Motif::Check, 0},
        {hex(0x5a7a3a), hex(0), Motif::Plain, 2},
        {hex(0xc8303a), hex(0), Motif::Plain, 0},
        {hex(0xf0e4c8), hex(0), Motif::Plain, 0},
        {hex(0x6a3a9a), hex(0), Motif::Plain, 0},
    }};
    return t;
}

// Shoe kinds: 0 oxford, 1 brogue, 2 sneaker, 3 boot, 4 loafer, 5 high-top.
const std::array<Cloth, 10>& manShoes() {
    // The kind picks the outline, the heel, the sole's colour and the fastening. Of the motifs
    // drawShoes looks for Dots alone, which it draws as a short row of punched holes.
    static const std::array<Cloth, 10> t{{
        {hex(0x1e1a22), hex(0x3a3440), Motif::Plain, 0},
        {hex(0x8a4a22), hex(0xc08050), Motif::Dots, 1},
        {hex(0xffffff), hex(0x4a8aff), Motif::Plain, 2},
        {hex(0xe8303a), hex(0xffffff), Motif::Plain, 2},
        {hex(0x6a3e22), hex(0x3a2214), Motif::Plain, 3},
        {hex(0xc8965a), hex(0x8a5a2a), Motif::Plain, 4},
        {hex(0x3a6ad0), hex(0xffffff), Motif::Plain, 2},
        {hex(0x1e1e26), hex(0xffffff), Motif::Plain, 5},
        {hex(0xf8f8f8), hex(0x9aa0b0), Motif::Plain, 0},
        {hex(0x4ac07a), hex(0xffffff), Motif::Plain, 2},
    }};
    return t;
}

// Ties: kind 0 long tie, 1 bow tie, 2 skinny tie with a square end, 3 puffed cravat.
const std::array<Cloth, 10>& ties() {
    // Ties do not go through motif(): drawTie draws Stripes and Dots itself at a scale that suits
    // so narrow a shape, and a row with another motif would come out in its plain main colour.
    static const std::array<Cloth, 10> t{{
        {hex(0xd8203a), hex(0xff8a8a), Motif::Plain, 0},
        {hex(0x1a1a22), hex(0x4a4a5a), Motif::Plain, 1},
        {hex(0x2a5ad0), hex(0xffffff), Motif::Stripes, 0},
        {hex(0x3aa05a), hex(0xffffff), Motif::Plain, 2},
        {hex(0xff6ab0), hex(0xffffff), Motif::Dots, 1},
        {hex(0xffd23a), hex(0xd0302a), Motif::Dots, 0},
        {hex(0x8a3ad0), hex(0xffffff), Motif::Plain, 3},
        {hex(0xe8203a), hex(0xffffff), Motif::Dots, 1},
        {hex(0x1a2a5a), hex(0xffffff), Motif::Stripes, 2},
        {hex(0xf0c030), hex(0xffffff), Motif::Plain, 1},
    }};
    return t;
}

// Spaces n buttons evenly from y0 to y1, both ends included: 765 to 610 with n = 5 gives steps of
// 38.75, so 765, 726.25, 687.5, 648.75 and 610. The max keeps n = 1 from dividing by zero and puts
// that button at y0.
void buttons(cairo_t* cr, double x, double y0, double y1, int n, Rgb c) {
    for (int k = 0; k < n; ++k) {
        ellipsePath(cr, x, y0 + (y1 - y0) * k / std::max(1, n - 1), 2.6, 2.6);
        fillOutlined(cr, c, 0.8);
    }
}

/// A sleeve's cuff round the wrist of his free arm and of his raised arm.
void cuffs(cairo_t* cr, Rgb c, double grow) {
    // `grow` widens the cuff equally on both sides, so it stays centred on the wrist at C - 65.
    // The shirt passes 0 and the coat 2, which makes the coat's cuff 28 wide against the shirt's
    // 24.
    ShapeGroup g;
    g.add([grow](cairo_t* p) { roundRectPath(p, C - 65 - 12 - grow, 598, 24 + 2 * grow, 9, 3); });
    g.add([grow](cairo_t* p) {
        // Cairo's save and restore cover the transform but not the current path, so the rectangle
        // keeps its turned position after the restore and still belongs to the group.
        cairo_save(p);
        // Round the raised arm's wrist, across its forearm.
        const ArmPose& pose = armPose();
        const Pt w = wristOf(pose), d = forearmDirection(pose);
        // Centres the cuff 4 units from the wrist, against the forearm's direction d.
        cairo_translate(p, w.x - d.x * 4, w.y - d.y * 4);
        // Taking a quarter turn off the angle lays the local y axis along the forearm, so the
        // rectangle's 24 runs across the arm and its 9 along it. With d = (0, 1) the turn is zero
        // and the cuff lies level.
        cairo_rotate(p, std::atan2(d.y, d.x) - M_PI / 2);
        roundRectPath(p, -12 - grow, -4.5, 24 + 2 * grow, 9, 3);
        cairo_restore(p);
    });
    g.paintOutlined(cr, c, outlineOf(c), kLine * 0.8);
}

}  // namespace

// n counts from 1 and must lie within the table, as nothing checks it. Body and both arms form one
// group, so a single clip carries the cloth across all of them; collar, buttons and cuffs follow
// once that clip is gone.
void drawShirt(cairo_t* cr, int n) {
    const Cloth& s = shirts()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    g.add([](cairo_t* c) {
        const std::vector<Pt> t = torsoOutline(3);
        std::vector<Pt> cut;
        // y grows upwards, so the max cuts the torso off at a level hem: a point at y 540 is
        // lifted to 566, one at 700 stays. The trousers reach up to 648, well above this hem.
        for (const Pt& p : t) cut.push_back({p.x, std::max(p.y, 566.0)});
        smoothPath(c, cut, true, 0.7);
    });
    g.add([](cairo_t* c) { leftArm(c, 3, 606); });
    g.add([](cairo_t* c) { rightUpperArm(c, 3); });
    g.add([](cairo_t* c) { rightForearm(c, 3); });
    g.paintOutlined(cr, s.main, outlineOf(s.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, s.motif, s.accent, n);
    // Folds at the elbows.
    setColor(cr, shade(s.main, -0.3), 0.5);
    // The creases are stroked inside the clip, so they cannot run past the edge of the sleeves.
    lineWidthPx(cr, kInner * 0.8);
    cairo_move_to(cr, C - 74, 676);
    cairo_curve_to(cr, C - 68, 672, C - 62, 672, C - 56, 676);
    // The raised arm's crease hangs on the last point of the pose's upper arm and so moves with
    // the pose. The free arm's crease above has fixed coordinates centred on C - 65, the same line
    // as its cuff.
    const Pt elbow = armPose().upper.back();
    cairo_move_to(cr, elbow.x - 10, elbow.y + 10);
    cairo_curve_to(cr, elbow.x - 4, elbow.y + 4, elbow.x + 4, elbow.y + 4, elbow.x + 10, elbow.y + 10);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (s.kind == 0) {
        // A collar and a button placket.
        ShapeGroup collar;
        // Both collar wings meet at (C, 780), which is also where the placket line below begins.
        collar.add([](cairo_t* c) {
            polyPath(c, {{C - 17, 808}, {C - 23, 788}, {C, 780}, {C - 8, 801}});
            polyPath(c, {{C + 17, 808}, {C + 23, 788}, {C, 780}, {C + 8, 801}});
        });
        collar.paintOutlined(cr, shade(s.main, 0.2), outlineOf(s.main), kLine * 0.8);
        setColor(cr, shade(s.main, -0.35), 0.7);
        lineWidthPx(cr, 1);
        cairo_move_to(cr, C, 780);
        // The placket stops at 568, just above the hem at 566. A change to the hem in the body
        // outline needs the same change here.
        cairo_line_to(cr, C, 568);
        cairo_stroke(cr);
        buttons(cr, C + 3, 765, 610, 5, shade(s.main, 0.3));
    } else if (s.kind == 1) {
        // The two wings stop 4 units short of the centre line on either side, which leaves the
        // neck open above the two buttons.
        ShapeGroup collar;
        collar.add([](cairo_t* c) {
            polyPath(c, {{C - 18, 807}, {C - 25, 790}, {C - 4, 786}});
            polyPath(c, {{C + 18, 807}, {C + 25, 790}, {C + 4, 786}});
        });
        collar.paintOutlined(cr, shade(s.main, 0.35), outlineOf(s.main), kLine * 0.8);
        buttons(cr, C, 778, 758, 2, shade(s.main, 0.4));
    } else {
        // Kind 2, and whatever is neither 0 nor 1, gets a curved neckband drawn as a thick line
        // and a star on the chest in the accent colour.
        cairo_new_path(cr);
        cairo_move_to(cr, C - 16, 801);
        cairo_curve_to(cr, C - 9, 790, C + 9, 790, C + 16, 801);
        setColor(cr, shade(s.main, -0.3));
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
        starPath(cr, C, 690, 22, 9, 5);
        fillOutlined(cr, s.accent, kLine);
    }
    cuffs(cr, shade(s.main, 0.15), 0);
}

// The vest is body only, with no sleeves or cuffs. Its cloth and hem band are painted under the
// clip; the front seam, buttons and pockets come after it on top.
void drawVest(cairo_t* cr, int n) {
    const Cloth& v = vests()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    g.add([](cairo_t* c) {
        // Half of the outline, from the point of the neckline at 706 up to the shoulder, down the
        // armhole and side, and in to the notch at 584; mirrorClose adds the other half about C.
        // The front seam below runs between the same two heights, so keep them in step.
        smoothPath(c,
                   mirrorClose({{C, 706},
                                {C - 19, 796},
                                {C - 36, 791},
                                {C - 48, 776},
                                {C - 50, 730},
                                {C - 46, 680},
                                {C - 43, 640},
                                {C - 46, 600},
                                {C - 40, 578},
                                {C - 20, 572},
                                {C, 584}},
                               C),
                   true, 0.5);
    });
    g.paintOutlined(cr, v.main, outlineOf(v.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, v.motif, v.accent, n + 40);
    if (v.kind == 1) {
        setColor(cr, shade(v.main, -0.3), 0.7);
        // The band's top is at 576, while the hem's points lie between 572 and 584, so the clip
        // leaves it visible just where the hem dips lowest. Its x range is written as plain
        // numbers and does not follow C.
        cairo_rectangle(cr, 300, 560, 160, 16);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    setColor(cr, shade(v.main, -0.4), 0.8);
    lineWidthPx(cr, 1.2);
    cairo_move_to(cr, C, 706);
    cairo_line_to(cr, C, 584);
    cairo_stroke(cr);
    if (v.kind == 0) {
        // Buttons at 690, 660, 630 and 600, which fits them between the neckline's point at 706
        // and the notch at 584.
        buttons(cr, C, 690, 600, 4, v.accent);
        for (int s : {-1, 1}) {
            roundRectPath(cr, C + s * 28 - 9, 640, 18, 4, 1.5);
            setColor(cr, shade(v.main, -0.35));
            cairo_fill(cr);
        }
    }
}

// The kind chooses the silhouette, then pattern and sheen are painted inside its clip. Details
// that must lie on top, the cravat's folds and pin and the bow's knot, wait until the clip is
// lifted.
void drawTie(cairo_t* cr, int n) {
    const Cloth& t = ties()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    if (t.kind == 1) {
        // A bow: it keeps clear of the left edge of its image, which lies 20 left of his centre line.
        g.add([](cairo_t* c) {
            // The outermost points at 17.5 leave 2.5 units of the 20 for the curve and its
            // outline. Both wings start from the same point at (C, 795), a join that the knot
            // drawn at the end covers.
            smoothPath(c, {{C, 795}, {C - 15, 806}, {C - 17.5, 794}, {C - 16, 782}}, true, 0.5);
            smoothPath(c, {{C, 795}, {C + 15, 806}, {C + 17.5, 794}, {C + 16, 782}}, true, 0.5);
        });
    } else if (t.kind == 2) {
        g.add([](cairo_t* c) { polyPath(c, {{C - 6, 802}, {C + 6, 802}, {C + 4, 790}, {C - 4, 790}}); });
        // The blade starts on the knot's lower edge, at the same height and width, so no gap opens
        // between them. It widens from 8 to 12 and ends square at 680.
        g.add([](cairo_t* c) { polyPath(c, {{C - 4, 790}, {C + 4, 790}, {C + 6, 680}, {C - 6, 680}}); });
    } else if (t.kind == 3) {
        // A cravat: a puffed knot under the chin and two soft ends tucked into the shirt.
        g.add([](cairo_t* c) {
            smoothPath(
                c, {{C - 14, 800}, {C + 14, 800}, {C + 16, 770}, {C + 6, 738}, {C - 6, 738}, {C - 16, 770}},
                true, 0.8);
        });
        g.add([](cairo_t* c) { ellipsePath(c, C, 792, 9, 8); });
    } else {
        g.add([](cairo_t* c) { polyPath(c, {{C - 7, 802}, {C + 7, 802}, {C + 5, 789}, {C - 5, 789}}); });
        g.add([](cairo_t* c) {
            polyPath(c, {{C - 5, 789}, {C + 5, 789}, {C + 11, 696}, {C, 670}, {C - 11, 696}});
        });
    }
    g.paintOutlined(cr, t.main, outlineOf(t.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    if (t.motif == Motif::Stripes) {
        setColor(cr, t.accent, 0.85);
        // Twenty slanted bars, 10 apart from 650 to 840, overshoot the tie at both ends so that
        // the tilt leaves no bare corner. The path outlives each restore, so the bars gather into
        // one path and a single fill paints them.
        for (int k = 0; k < 20; ++k) {
            cairo_save(cr);
            cairo_translate(cr, C, 650 + k * 10);
            cairo_rotate(cr, -0.6);
            cairo_rectangle(cr, -30, 0, 60, 3);
            cairo_restore(cr);
        }
        cairo_fill(cr);
    } else if (t.motif == Motif::Dots) {
        setColor(cr, t.accent, 0.9);
        // Odd rows move by 3, half the spacing of 6, which staggers the dots. Each dot is filled
        // before the next begins, because cairo_arc would otherwise draw a line to it from the
        // previous one.
        for (int r = 0; r < 17; ++r)
            for (int k = -2; k <= 2; ++k) {
                cairo_arc(cr, C + k * 6 + (r % 2) * 3, 660 + r * 9, 1.4, 0, 2 * M_PI);
                cairo_fill(cr);
            }
    }
    setColor(cr, shade(t.main, 0.4), 0.5);
    lineWidthPx(cr, 2);
    // A soft sheen down the left of the blade. It lies below the points of a bow, so there the
    // clip hides it.
    cairo_move_to(cr, C - 3, 778);
    cairo_line_to(cr, C - 6, 702);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (t.kind == 3) {
        // The cravat's folds and its pin.
        setColor(cr, shade(t.main, -0.4), 0.8);
        lineWidthPx(cr, 1.4);
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, C + side * 4, 784);
            cairo_curve_to(cr, C + side * 10, 770, C + side * 8, 756, C + side * 3, 744);
            cairo_stroke(cr);
        }
        ellipsePath(cr, C, 768, 3, 3);
        fillOutlinedWith(cr, hex(0xffd23a), shade(hex(0xffd23a), -0.5), kLine * 0.6);
    }
    if (t.kind == 1) {
        // The knot spans 788 to 801 and so hides the point at 795 where the two wings meet; it has
        // to come after them.
        roundRectPath(cr, C - 4.5, 788, 9, 13, 3);
        fillOutlinedWith(cr, shade(t.main, -0.1), outlineOf(t.main), kLine * 0.8);
    }
}

/// How long a coat is and how its front falls: a jacket of leather, denim or a varsity's ends
/// at the waist, a tuxedo's front sweeps back to the sides, the rest reach the hips.
enum class CoatCut { Hip, Cropped, Cutaway };
// Kinds 0, 5 and 6 fall through to Hip. The cut bends the hem points of the front panels and
// decides whether there is room for pocket flaps.
CoatCut coatCut(int kind) {
    if (kind == 2 || kind == 3 || kind == 4) return CoatCut::Cropped;
    return kind == 1 ? CoatCut::Cutaway : CoatCut::Hip;
}

// Paints from back to front: the hood or collar behind the neck, the sleeves, the two front panels
// with their details, and the cuffs last. The panels must follow the sleeves, as they cover the
// sleeves' inner edges at the shoulder.
void drawCoat(cairo_t* cr, int n) {
    const Cloth& k = coats()[static_cast<size_t>(n - 1)];
    const CoatCut cut = coatCut(k.kind);
    // A varsity coat has its sleeves in the accent colour and its cuffs in the main one; the other
    // kinds use the main colour for the sleeves.
    const Rgb sleeve = k.kind == 4 ? k.accent : k.main;
    ShapeGroup sleeves;
    sleeves.add([](cairo_t* c) { leftArm(c, 5, 610); });
    sleeves.add([](cairo_t* c) { rightUpperArm(c, 5); });
    sleeves.add([](cairo_t* c) { rightForearm(c, 5); });
    {
        // Behind his neck: the hood lying on his shoulders, or the collar standing round the back of
        // his neck. Either shows beside the neck below the jaw of whichever man wears it, and is
        // cleared where any of the four heads lies.
        const bool hooded = k.kind == 5;
        ShapeGroup back;
        for (int s : {-1, 1})
            back.add([s, hooded](cairo_t* c) {
                const std::vector<Pt> hood{{C - 53, 780}, {C - 49, 800}, {C - 38, 811}, {C - 24, 812},
                                           {C - 13, 806}, {C - 12, 792}, {C - 24, 786}, {C - 40, 781}};
                const std::vector<Pt> collar{{C - 47, 784}, {C - 43, 806}, {C - 34, 818}, {C - 24, 815},
                                             {C - 14, 811}, {C - 12, 797}, {C - 26, 790}};
                const std::vector<Pt>& lobe = hooded ? hood : collar;
                // Both shapes are written for the left side, and the right one is their mirror
                // image about C.
                smoothPath(c, s < 0 ? lobe : mirrorX(lobe, C), true, 0.8);
            });
        // The inside of the cloth is darker than its face: by 0.15 for a hood, by 0.25 for a
        // collar, which on a varsity coat starts from the accent colour.
        const Rgb inside = hooded ? shade(k.main, -0.15) : shade(k.kind == 4 ? k.accent : k.main, -0.25);
        // A layer of its own is needed because the CLEAR operator below erases whatever lies under
        // the heads. Drawn straight onto `cr`, it would cut a hole in the figure painted so far;
        // here it removes just parts of the hood or collar.
        cairo_push_group(cr);
        back.paintOutlined(cr, inside, outlineOf(k.main), kLine);
        // Drops any path left over, so that nothing but the heads is erased.
        cairo_new_path(cr);
        allHeadsPath(cr);
        normalizeCurrentPath(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    sleeves.paintOutlined(cr, sleeve, outlineOf(sleeve), kLine);
    cairo_save(cr);
    sleeves.clipTo(cr);
    motif(cr, k.motif, k.accent, n + 80);
    cairo_restore(cr);
    for (int s : {-1, 1}) {
        ShapeGroup panel;
        // The left outline crosses the centre to C + 4, and its mirror image reaches C - 4, so the
        // closed front overlaps by 8 with the right panel on top. Higher up the edge draws back,
        // crossing C at about 707, and above that the coat stands open.
        panel.add([s, cut](cairo_t* c) {
            std::vector<Pt> left{{C - 19, 803}, {C - 36, 795}, {C - 55, 786}, {C - 62, 764}, {C - 61, 720},
                                 {C - 56, 680}, {C - 51, 640}, {C - 53, 590}, {C - 56, 548}, {C - 40, 542},
                                 {C + 4, 545},  {C + 4, 610},  {C + 2, 690},  {C - 6, 760}};
            for (Pt& p : left) {
                // Squeezes what lies below 612 to a fifth of its depth rather than cutting it
                // flat, so the hem keeps its slight curve: 542 becomes 598 and 590 becomes 607.6.
                if (cut == CoatCut::Cropped && p.y < 612) p.y = 612 - (612 - p.y) * 0.2;
                // Pulls the front edge back more the lower it lies. The divisor 34 is the distance
                // from C - 30 to C + 4, so the shift is full at the edge and fades to nothing at C
                // - 30. At (C + 4, 545) it is 95 * 0.3 = 28.5, giving C - 24.5; at (C + 4, 610) it
                // is 9.
                if (cut == CoatCut::Cutaway && p.y < 640 && p.x > C - 30)
                    p.x -= (640 - p.y) * 0.3 * (p.x - (C - 30)) / 34;
            }
            // Mirroring comes after the hem has been reshaped, so the rules above need to handle
            // the left side alone.
            smoothPath(c, s < 0 ? left : mirrorX(left, C), true, 0.5);
        });
        panel.paintOutlined(cr, k.main, outlineOf(k.main), kLine);
        cairo_save(cr);
        panel.clipTo(cr);
        motif(cr, k.motif, k.accent, n + 90);
        if (k.kind == 4) {
            cairo_rectangle(cr, 280, 538, 200, 12);
            setColor(cr, k.accent);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        const double sx = s;
        auto X = [sx](double x) { return C + sx * (x - C); };
        // Trimmings by kind. A varsity coat takes the default branch and gets its badge after the
        // loop instead.
        switch (k.kind) {
            case 0:
            case 1:
            case 6: {
                // Lapels.
                ShapeGroup lapel;
                lapel.add([X](cairo_t* c) {
                    polyPath(c, {{X(C - 19), 803},
                                 {X(C - 30), 776},
                                 {X(C - 22), 762},
                                 {X(C - 34), 752},
                                 {X(C - 8), 690},
                                 {X(C - 14), 762}});
                });
                // A tuxedo's lapels are near black whatever the coat's colour, so they stand out
                // on the white one too. Velvet lapels are lighter than the coat, a blazer's
                // darker.
                lapel.paintOutlined(cr,
                                    k.kind == 1 ? hex(0x0e0e12) : shade(k.main, k.kind == 6 ? 0.25 : -0.15),
                                    outlineOf(k.main), kLine * 0.8);
                if (k.kind == 1) {
                    ellipsePath(cr, X(C - 26), 735, 4, 1.5);
                    setColor(cr, hex(0x8a8aa0), 0.6);
                    cairo_fill(cr);
                }
                if (cut == CoatCut::Hip) {  // a pocket flap where the coat reaches it
                    roundRectPath(cr, X(C - 34) - 12, 590, 24, 5, 2);
                    setColor(cr, shade(k.main, -0.35));
                    cairo_fill(cr);
                }
                break;
            }
            case 2:
                setColor(cr, hex(0xd8d8e0));
                lineWidthPx(cr, 1.6);
                cairo_move_to(cr, X(C - 10), 600);
                cairo_line_to(cr, X(C - 12), 740);
                cairo_stroke(cr);
                break;
            case 3:
                roundRectPath(cr, X(C - 46), 680, 24, 20, 3);
                setColor(cr, shade(k.main, -0.25));
                cairo_fill(cr);
                setColor(cr, k.accent, 0.9);
                lineWidthPx(cr, 1.2);
                cairo_move_to(cr, X(C - 56), 640);
                cairo_line_to(cr, X(C - 14), 640);
                cairo_stroke(cr);
                break;
            case 5:
                cairo_new_path(cr);
                cairo_move_to(cr, X(C - 12), 790);
                cairo_line_to(cr, X(C - 14), 740);
                setColor(cr, hex(0xffffff));
                lineWidthPx(cr, 2);
                cairo_stroke(cr);
                break;
            default:
                break;
        }
    }
    if (k.kind == 4) {
        // Outside the loop, so there is one badge, on the left breast only: a disc in the accent
        // colour with a star in the main colour.
        ellipsePath(cr, C - 32, 700, 11, 11);
        fillOutlined(cr, k.accent, kLine);
        starPath(cr, C - 32, 700, 7, 3, 5);
        setColor(cr, k.main);
        cairo_fill(cr);
    }
    // Growing by 2 makes these cuffs wider than the shirt's at the same wrists, so they cover them
    // when the coat is painted over the shirt.
    cuffs(cr, k.kind == 4 ? k.main : shade(sleeve, -0.2), 2);
}

/// The cut of a pair of trousers: straight, wide, slim, or straight with turn-ups.
enum class PantCut { Straight, Wide, Slim, Cuffed };

/// The trousers' outline of `cut`: the legs widen or narrow towards the hem below the knee.
std::vector<Pt> pantOutline(PantCut cut, double hem) {
    // Runs from the middle of the waist down the left leg's outer side, along its hem, up to the
    // crotch at (C, 505), and back the same way on the right. `hem` must be below 440, or the
    // division in the loop loses its meaning.
    std::vector<Pt> pts{{C, 648},      {C - 45, 648},     {C - 49, 605},     {C - 51, 545}, {C - 47, 440},
                        {C - 43, hem}, {C - 21, hem - 3}, {C - 4, hem},      {C - 3, 430},  {C, 505},
                        {C + 3, 430},  {C + 4, hem},      {C + 21, hem - 3}, {C + 43, hem}, {C + 47, 440},
                        {C + 51, 545}, {C + 49, 605},     {C + 45, 648}};
    const double flare = cut == PantCut::Wide ? 9 : cut == PantCut::Slim ? -8 : 0;
    // t grows from 0 at y 440 to 1 at the hem, so the leg changes width gradually. Outer points
    // move by the full flare and inner ones by 0.3 of it the opposite way: Wide takes C - 43 to C
    // - 52 and C - 4 to C - 1.3, Slim takes them to C - 35 and C - 6.4. The legs therefore never
    // cross the centre.
    for (Pt& q : pts) {
        if (q.y >= 440) continue;
        const double t = (440 - q.y) / (440 - hem), side = q.x < C ? -1 : 1;
        const bool outer = std::fabs(q.x - C) > 30;
        q.x += side * t * (outer ? flare : -flare * 0.3);
    }
    return pts;
}

void drawPant(cairo_t* cr, int n) {
    const Cloth& p = pants()[static_cast<size_t>(n - 1)];
    constexpr double hem = kSoleY + 34;
    // The cut follows from the number, not from the table: 1, 5 and 9 are Straight, 2, 6 and 10
    // Wide, 3, 7 and 11 Slim, 4, 8 and 12 Cuffed. The cast relies on the order of the enumerators
    // and on there being four of them.
    const PantCut cut = static_cast<PantCut>((n - 1) % 4);
    ShapeGroup g;
    g.add([cut](cairo_t* c) { smoothPath(c, pantOutline(cut, hem), true, 0.4); });
    g.paintOutlined(cr, p.main, outlineOf(p.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, p.motif, p.accent, n + 120);
    setColor(cr, shade(p.main, -0.35), 0.55);
    lineWidthPx(cr, 1.2);
    // A pressed crease down each leg and a curved pocket edge at each hip, gathered into one path
    // and stroked together.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, C + s * 23, 480);
        cairo_line_to(cr, C + s * 23, hem);
        cairo_move_to(cr, C + s * 34, 630);
        cairo_curve_to(cr, C + s * 33, 612, C + s * 40, 602, C + s * 47, 598);
    }
    cairo_stroke(cr);
    if (p.kind == 2) {
        for (int s : {-1, 1}) {
            roundRectPath(cr, C + s * 34 - 11, 420, 22, 28, 3);
            setColor(cr, shade(p.main, -0.2));
            cairo_fill(cr);
        }
    }
    if (cut == PantCut::Cuffed) {
        // Turn-ups at the hems.
        for (int side : {-1, 1}) {
            // The two rectangles meet at C and are wider than the legs; the clip trims them to
            // each leg and keeps the gap between. The line at hem + 10 marks their top edge in the
            // same way.
            cairo_rectangle(cr, C + side * 24 - 24, hem - 4, 48, 14);
            setColor(cr, shade(p.main, -0.22));
            cairo_fill(cr);
        }
        setColor(cr, shade(p.main, -0.45), 0.8);
        lineWidthPx(cr, 1.2);
        cairo_move_to(cr, C - 50, hem + 10);
        cairo_line_to(cr, C + 50, hem + 10);
        cairo_stroke(cr);
    }
    // Waistband and belt.
    cairo_rectangle(cr, 320, 634, 120, 14);
    setColor(cr, p.kind == 1 ? hex(0x6a3a1a) : hex(0x2a1e1a));
    cairo_fill(cr);
    cairo_restore(cr);
    // The buckle waits for the clip to be lifted, so its outline is drawn whole.
    roundRectPath(cr, C - 8, 634, 16, 13, 2);
    fillOutlined(cr, hex(0xd8b040), kLine);
}

/// The shoe's front seen from above the toe, by kind: a slim pointed oxford or brogue, a broad
/// round sneaker or high-top, a low loafer, a boot on the usual last.
std::vector<Pt> shoeOutline(int kind) {
    // Points about the shoe's own origin, symmetric left to right, so one outline serves both
    // feet. All the outlines have their lowest point at -14.5, which lets the kinds share one
    // ground height.
    switch (kind) {
        case 0:
        case 1:
            return {{-16, -12}, {-17, 6}, {-9, 28}, {0, 36}, {9, 28}, {17, 6}, {16, -12}, {0, -14.5}};
        case 2:
        case 5:
            return {{-20, -12}, {-22, 8}, {-15, 25}, {0, 30}, {15, 25}, {22, 8}, {20, -12}, {0, -14.5}};
        case 4:
            return {{-18, -12}, {-19, 4}, {-12, 18}, {0, 22}, {12, 18}, {19, 4}, {18, -12}, {0, -14.5}};
        default:
            return {{-18, -12}, {-19, 6}, {-12, 26}, {0, 32}, {12, 26}, {19, 6}, {18, -12}, {0, -14.5}};
    }
}

// Each foot is built from the ground up: heel, sole, upper, shading under the upper's clip, then
// strap or laces on top. The later layers hide the parts of the earlier ones that run beneath
// them.
void drawShoes(cairo_t* cr, int n) {
    const Cloth& s = manShoes()[static_cast<size_t>(n - 1)];
    // Seen from the front: the toe cap below, the opening at the ankle; the soles' lowest pixel is kSoleY.
    const double base = kSoleY + kLine + 0.5;
    for (int side : {-1, 1}) {
        const double x = C + side * 24;
        // Leather shoes and boots stand on a heel, behind the foot at its outer side; trainers
        // (kinds 2 and 5) and loafers (4) on a flat sole.
        const bool heeled = s.kind == 0 || s.kind == 1 || s.kind == 3;
        const Rgb soleColour = s.kind == 2 || s.kind == 5 ? hex(0xffffff) : shade(s.main, -0.55);
        if (heeled) {
            ShapeGroup heel;
            heel.add([x, side, base](cairo_t* c) {
                // `side` points away from the centre line, so the heel sits 17 units towards the
                // outer edge of either foot. Its top at base + 22 runs up behind the upper, which
                // is painted later.
                const double hx = x + side * 17;
                polyPath(
                    c,
                    {{hx - 6, base + 22}, {hx + 6, base + 22}, {hx + 5.5, base + 3}, {hx - 5.5, base + 3}});
            });
            heel.paintOutlined(cr, shade(s.main, -0.4), outlineOf(s.main), kLine);
        }
        // The sole: the upper's outline a little wider and lower, so its rim shows under the toe.
        ShapeGroup sole;
        sole.add([x, side, base, &s](cairo_t* c) {
            cairo_save(c);
            // Cairo applies these to a point in reverse: widened first, then tilted, then moved
            // into place. At base + 13 the sole lies 4 below the upper, and a trainer's half width
            // of 22 becomes 24.2.
            cairo_translate(c, x + side * 2, base + 13);
            cairo_rotate(c, side * 0.08);
            cairo_scale(c, 1.1, 1.0);
            smoothPath(c, shoeOutline(s.kind), true);
            cairo_restore(c);
        });
        sole.paintOutlined(cr, soleColour, outlineOf(s.main), kLine);
        ShapeGroup g;
        g.add([x, side, base, &s](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, x + side * 2, base + 17);
            cairo_rotate(c, side * 0.08);
            smoothPath(c, shoeOutline(s.kind), true);
            cairo_restore(c);
            // The shaft of a boot or high-top is added after the restore, so it stands upright
            // while the foot below is tilted. It reaches base + 56, higher than the trousers' hem
            // at kSoleY + 34.
            if (s.kind == 3 || s.kind == 5) roundRectPath(c, x - 14, base + 14, 28, 42, 8);
        });
        g.paintOutlined(cr, s.main, outlineOf(s.main), kLine);
        cairo_save(cr);
        g.clipTo(cr);
        // Trainers get a coloured band along the bottom and a toe patch, the other kinds a thinner
        // dark band and a small highlight. The rectangles are wider than the shoe and rely on the
        // clip.
        if (s.kind == 2 || s.kind == 5) {
            cairo_rectangle(cr, x - 30, base - 4, 60, 10);
            setColor(cr, s.kind == 5 ? hex(0xffffff) : s.accent);
            cairo_fill(cr);
            ellipsePath(cr, x + side * 2, base + 12, 13, 7);
            setColor(cr, shade(s.main, -0.1));
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, x - 30, base - 4, 60, 7);
            setColor(cr, shade(s.main, -0.5));
            cairo_fill(cr);
            ellipsePath(cr, x + side * 1, base + 18, 6, 3.5);
            setColor(cr, Rgb{1, 1, 1}, 0.4);
            cairo_fill(cr);
        }
        if (s.motif == Motif::Dots) {
            for (int k = 0; k < 7; ++k) {
                // Seven holes 4 apart, centred on x; the sine moves each up or down by at most 2,
                // so the row is not quite straight.
                cairo_arc(cr, x - 12 + k * 4, base + 10 + std::sin(k) * 2, 1.2, 0, 2 * M_PI);
                setColor(cr, s.accent);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
        // Loafers get a strap and boots nothing; the rest get three slanting laces, taken from the
        // accent on trainers and from a lighter main colour on leather shoes.
        if (s.kind == 4) {
            roundRectPath(cr, x - 8, base + 22, 16, 6, 2);
            setColor(cr, s.accent);
            cairo_fill(cr);
        } else if (s.kind != 3) {
            setColor(cr, s.kind == 2 || s.kind == 5 ? shade(s.accent, -0.1) : shade(s.main, 0.5));
            lineWidthPx(cr, 1.4);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, x - 6, base + 22 + k * 6);
                cairo_line_to(cr, x + 6, base + 24 + k * 6);
            }
            cairo_stroke(cr);
        }
    }
}

}  // namespace assetgen::figures::man
