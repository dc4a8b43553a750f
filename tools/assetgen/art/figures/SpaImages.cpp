// SPDX-License-Identifier: MIT
// What the spa puts on the girl's face or takes off it: the towel, cucumber
// pads, dark circles, freckles, dirt, acne, stray brow hairs, foam, scrub
// cream, facial masks and water drops. All follow the close-up model's face.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/figures/Random.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

using namespace girl;
namespace L = layout;

namespace {

// Clips `cr` to the face outline, scaled about (kCx, 520) by 1 - `shrink`, so 0 leaves it as it is
// and a negative value widens it. The clip stays on `cr` after the return, so a caller must wrap
// this call in its own save and restore.
void faceClip(cairo_t* cr, double shrink = 0) {
    cairo_save(cr);
    cairo_translate(cr, kCx, 520);
    cairo_scale(cr, 1 - shrink, 1 - shrink);
    cairo_translate(cr, -kCx, -520);
    smoothPath(cr, faceOutline(sharedFace()), true);
    cairo_restore(cr);
    // The path outlives the restore, because cairo keeps it apart from the saved state. Clipping
    // before the restore would lose the clip again at once.
    cairo_clip(cr);
}

/// Paints what `draw` draws through a soft face outline: the paint thins out
/// over the last few pixels of the face's edge instead of stopping at a cut,
/// and fades away towards the top of the face-mask picture, under the towel's
/// rim, instead of ending in a straight line.
void softFace(cairo_t* cr, double shrink, const std::function<void(cairo_t*)>& draw) {
    // The paint is caught in a group of its own so that the mask can be built separately and
    // applied once at the end. Colours, line widths and clips that `draw` sets end with the group,
    // but `draw` must balance its own saves and restores.
    cairo_push_group(cr);
    draw(cr);
    cairo_pattern_t* paint = cairo_pop_group(cr);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    const int rings = 8;
    for (int i = 0; i < rings; ++i) {
        // The outlines run from 0.028 outside `shrink` to 0.028 inside it. For the foam, with
        // `shrink` -0.03, s goes from -0.058 to -0.002, so the outline is scaled from 1.058 down
        // to 1.002. The outermost band is covered by one pass only, and each step inwards adds
        // another.
        const double s = shrink - 0.028 + 0.056 * i / (rings - 1);
        cairo_save(cr);
        cairo_translate(cr, kCx, 520);
        cairo_scale(cr, 1 - s, 1 - s);
        cairo_translate(cr, -kCx, -520);
        smoothPath(cr, faceOutline(sharedFace()), true);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1.0 / rings);
        cairo_fill(cr);
    }
    // Art y runs upwards, so y + h is the picture's upper edge. The fade is tied to kFaceMask, so
    // anything painted through here must be saved with that box, as the foam, the scrub and both
    // masks are.
    const double top = L::kFaceMask.y + L::kFaceMask.h;
    // The alpha is 0 at the edge, 0.15 eleven units below it and 1 from 44 units down. Further
    // down the gradient keeps its last stop, so the rest of the face is not thinned.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, top, 0, top - 44);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.25, 0, 0, 0, 0.15);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
    // DEST_IN multiplies the coverage already in the group by the fade's alpha. The operator is
    // set inside the group, so popping the group puts the caller's operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source(cr, fade);
    cairo_paint(cr);
    cairo_pattern_destroy(fade);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source(cr, paint);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(paint);
}

// Limits painting to everything but the two eyes and the mouth. The ellipses lie inside the big
// rectangle, and under the even-odd rule an area enclosed twice counts as outside. The clip
// remains until the caller restores.
void eyeAndMouthHoles(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 800, 900);
    for (const Eye& e : kEyes) ellipsePath(cr, e.cx, e.cy + 2, 54, 38);
    ellipsePath(cr, kCx, 403, 62, 30);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // The fill rule is put back by hand because later fills in the same saved state would
    // otherwise use even-odd, too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

/// An irregular blob around (cx, cy).
void blobPath(cairo_t* cr, Random& rng, double cx, double cy, double r) {
    // Nine points 40 degrees apart, each at its own distance of 0.65 to 1.2 times r, are joined by
    // a closed smooth curve and flattened to 0.8 in height. For r = 34 the distances run from 22.1
    // to 40.8 before flattening. Each call takes nine numbers from `rng`, so changing n alters
    // everything drawn after it from the same generator.
    std::vector<Pt> pts;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n, rr = r * rng.range(0.65, 1.2);
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.8});
    }
    smoothPath(cr, pts, true);
}

/// A point of the towel, drawn for the small cranium, on the grown one: the towel
/// wraps the whole head but keeps inside its image, which cannot grow to the left.
Pt onHead(double x, double y) {
    // The warp comes first and the clamp second, so the limits hold for the final position. They
    // mirror each other about kCx; y is not limited.
    const Pt p = craniumWarp({x, y}, kSkullGrowX);
    return {std::clamp(p.x, 184.0, 2 * kCx - 184.0), p.y};
}

void movePt(cairo_t* cr, double x, double y) {
    const Pt p = onHead(x, y);
    cairo_move_to(cr, p.x, p.y);
}

// Only the end and control points are moved, not the curve between them. A Bezier curve stays
// within the hull of its points, so its centre line keeps to the clamped range of x as well.
void curvePt(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    const Pt a = onHead(x1, y1), b = onHead(x2, y2), c = onHead(x3, y3);
    cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
}

// Keeps the order and number of the points, so a closed outline stays closed in the same
// direction.
std::vector<Pt> onHead(const std::vector<Pt>& pts) {
    std::vector<Pt> out;
    for (const Pt& p : pts) out.push_back(onHead(p.x, p.y));
    return out;
}

// Builds the towel from back to front: the dome with its stripes and folds, then the band, then
// the knot, each painted over what is already there. The coordinates are those of the small
// cranium and go through onHead(), so edit them in that space and not from the finished picture.
void drawTowel(cairo_t* cr) {
    const Rgb pink = hex(0xff9cc8), light = hex(0xffd2e6);
    ShapeGroup dome;
    dome.add([](cairo_t* c) {
        smoothPath(c,
                   onHead({{kCx, 868},
                           {282, 858},
                           {214, 810},
                           {184, 730},
                           {180, 640},
                           {186, 566},
                           {214, 588},
                           {262, 650},
                           {kCx, 676},
                           {504, 650},
                           {552, 588},
                           {580, 566},
                           {586, 640},
                           {582, 730},
                           {552, 810},
                           {484, 858}}),
                   true, 0.9);
    });
    dome.paint(cr, pink, 3);
    // The stripes and folds run past the dome in places, so they are clipped to it. The restore
    // after them is needed before the band and knot, which would otherwise be cut to the dome's
    // shape.
    cairo_save(cr);
    dome.clipTo(cr);
    // Terry stripes and folds.
    setColor(cr, light, 0.7);
    lineWidthPx(cr, 10);
    // Each stripe is an arch whose control points lie 60 above its ends, which lifts the middle by
    // three quarters of that, 45. Before the warp, the first stripe thus peaks at 745, the height
    // where the next one starts.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        movePt(cr, 190, 700 + i * 45);
        curvePt(cr, 280, 760 + i * 45, 486, 760 + i * 45, 576, 700 + i * 45);
        cairo_stroke(cr);
    }
    setColor(cr, shade(pink, -0.3), 0.5);
    lineWidthPx(cr, 3);
    // The folds start 70 apart at the top but end only 30 apart at y 700, so they gather towards
    // the lower right, as if pulled together there.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        movePt(cr, 250 + i * 70, 845 - i * 8);
        curvePt(cr, 300 + i * 60, 800, 330 + i * 50, 760, 380 + i * 30, 700);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The rolled band over the forehead.
    ShapeGroup band;
    // The points go along the band's lower edge from left to right and come back along its upper
    // edge, so the closed curve forms a strip and not a filled cap.
    band.add([](cairo_t* c) {
        smoothPath(c,
                   onHead({{186, 566},
                           {230, 624},
                           {300, 670},
                           {kCx, 684},
                           {466, 670},
                           {536, 624},
                           {580, 566},
                           {584, 600},
                           {540, 660},
                           {466, 710},
                           {kCx, 724},
                           {300, 710},
                           {226, 660},
                           {182, 600}}),
                   true, 0.8);
    });
    band.paint(cr, shade(pink, 0.12), 3);
    // A twist on top.
    ShapeGroup knot;
    knot.add([](cairo_t* c) {
        smoothPath(c, onHead({{420, 846}, {470, 896}, {540, 902}, {562, 862}, {520, 830}, {470, 826}}), true);
    });
    knot.paint(cr, pink, 3);
    setColor(cr, light, 0.8);
    lineWidthPx(cr, 6);
    cairo_new_path(cr);
    movePt(cr, 470, 860);
    curvePt(cr, 500, 885, 530, 880, 545, 866);
    cairo_stroke(cr);
}

// Draws one slice, from the rind inwards to the seeds and the shine. Only the rind is shifted by
// 4; the flesh stays centred on the eye. With radii 40 and 34 the rind shows 10 wide on the side
// it moves to and 2 on the other.
void drawCucumber(cairo_t* cr, const Eye& e) {
    // With its rind, inside its pad image round either eye: a little towards the outer corner,
    // as the pads' images leave no more room on the inside.
    const double r = 40, cx = e.cx + e.side * 4;
    ellipsePath(cr, cx, e.cy, r, r + 4);
    fillOutlinedWith(cr, hex(0x3a9a3a), hex(0x1e5a24), 2.6);
    ellipsePath(cr, e.cx, e.cy, r - 6, r - 7);
    setColor(cr, hex(0xbfe98a));
    cairo_fill(cr);
    ellipsePath(cr, e.cx, e.cy, r - 12, r - 13);
    setColor(cr, hex(0xd9f6a8));
    cairo_fill(cr);
    setColor(cr, hex(0xf4ffd8), 0.95);
    // Nine seeds stand 40 degrees apart, each turned so that its long axis points away from the
    // centre. They reach 18 + 5.5 = 23.5 sideways, inside the pale core's 28.
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * M_PI / 9;
        cairo_save(cr);
        cairo_translate(cr, e.cx + std::cos(a) * 18, e.cy + std::sin(a) * 17);
        cairo_rotate(cr, a);
        ellipsePath(cr, 0, 0, 5.5, 3);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // The shine is offset to the left on both eyes, not mirrored by `side`, so the light falls on
    // the pair from one direction.
    ellipsePath(cr, e.cx - 14, e.cy + 18, 10, 5);
    setColor(cr, Rgb{1, 1, 1}, 0.5);
    cairo_fill(cr);
}

void drawDarkCircle(cairo_t* cr, const Eye& e) {
    cairo_save(cr);
    // A crescent under the eye: soft colour, cut off just below the lower lid.
    cairo_new_path(cr);
    // The upper edge of the clip sags: it is 4 below the eye's centre at the ends and 20.5 below
    // it in the middle, which keeps the shadow off the eye itself.
    cairo_move_to(cr, e.cx - 62, e.cy - 4);
    cairo_curve_to(cr, e.cx - 30, e.cy - 26, e.cx + 30, e.cy - 26, e.cx + 62, e.cy - 4);
    // The lower edge is a fixed height on the face, not relative to the eye, so it has to be
    // looked at again if the eyes move.
    cairo_line_to(cr, e.cx + 62, 480);
    cairo_line_to(cr, e.cx - 62, 480);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The shadow fades out inside the image on every side.
    softBlob(cr, e.cx + e.side * 4, e.cy - 34, 48, 13, hex(0x6a3a6a), 0.6, 0.6, 0.75);
    cairo_restore(cr);
}

// The fixed seed keeps the pattern the same from run to run. Both sides draw from one generator in
// turn, so the cheeks get different freckles, and changing the count for one side also changes the
// other.
void drawFreckles(cairo_t* cr) {
    Random rng(77);
    const Rgb c = hex(0x9a5a3a);
    for (int side : {-1, 1})
        for (int i = 0; i < 16; ++i) {
            // The centres start 18 from the middle line, leaving a bare strip down the nose. The
            // slope lowers a freckle by 0.05 for each unit outwards, at most 6.75 at 135.
            const double x = kCx + side * rng.range(18, 135),
                         y = rng.range(458, 506) - std::fabs(x - kCx) * 0.05;
            ellipsePath(cr, x, y, rng.range(2.8, 4.6), rng.range(2.5, 4));
            setColor(cr, c, rng.range(0.55, 0.8));
            cairo_fill(cr);
        }
}

void drawDirt(cairo_t* cr) {
    Random rng(11);
    cairo_save(cr);
    // The clip set here is removed by the restore at the end, which pairs with the save just
    // above.
    faceClip(cr);
    const Rgb mud = hex(0x7a5a3a), soot = hex(0x5a4a48);
    struct Spot {
        double x, y, r;
    };
    // Spots and their specks stay clear of the image's edges, so no speck is cut flat.
    const Spot spots[] = {{300, 660, 34}, {470, 640, 28}, {395, 690, 22}, {278, 470, 28}, {490, 455, 30},
                          {335, 372, 22}, {440, 362, 20}, {383, 515, 16}, {262, 560, 16}, {508, 560, 18}};
    for (const Spot& s : spots) {
        blobPath(cr, rng, s.x, s.y, s.r);
        // A blob is mud or soot with even odds, while its specks are always mud.
        setColor(cr, rng.unit() < 0.5 ? mud : soot, 0.55);
        cairo_fill(cr);
        for (int k = 0; k < 7; ++k) {
            const double x = s.x + rng.range(-1.6, 1.6) * s.r, y = s.y + rng.range(-1.3, 1.3) * s.r;
            const double rx = rng.range(2, 5), ry = rng.range(2, 4);
            // A speck is dropped whole if it would cross the bounds. The spot at x 300 with r 34
            // throws specks as far left as 245.6, and one 5 wide there would reach 240.6, past
            // 242. The test comes after the speck's four random numbers are taken, so a dropped
            // speck does not shift those that follow.
            if (x - rx < 242 || x + rx > 524 || y - ry < 334 || y + ry > 716) continue;
            ellipsePath(cr, x, y, rx, ry);
            setColor(cr, mud, 0.7);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Each spot is a soft red halo of twice its radius, an outlined bump and a pale head. The places
// are fixed and only the size is random, one number per spot, so a new spot added at the end of
// the table leaves the others unchanged. Nothing clips to the face here, so each place must be
// chosen inside it.
void drawAcne(cairo_t* cr) {
    const Pt spots[] = {{345, 352}, {372, 338}, {420, 362}, {455, 440}, {478, 470}, {500, 430}, {440, 480},
                        {360, 650}, {410, 668}, {445, 640}, {395, 540}, {340, 470}, {470, 385}, {505, 500}};
    Random rng(5);
    for (const Pt& p : spots) {
        const double r = rng.range(6.5, 10);
        softBlob(cr, p.x, p.y, r * 2, r * 1.8, hex(0xe04a4a), 0.45, 0.6, 0.7);
        ellipsePath(cr, p.x, p.y, r, r * 0.9);
        fillOutlinedWith(cr, hex(0xe85a5a), hex(0xb02a3a), 1.6);
        // The head sits up and to the left of the bump's centre and reaches 0.6 r both ways, so it
        // stays within the bump.
        ellipsePath(cr, p.x - r * 0.15, p.y + r * 0.2, r * 0.45, r * 0.4);
        setColor(cr, hex(0xfff2c8), 0.95);
        cairo_fill(cr);
    }
}

// Draws loose hairs in the brow colour `c`. In the table, x and y are the root, a is the direction
// in radians and l the length; with y upwards, 1.57 points straight up, smaller values lean right
// and larger ones left.
void drawStrayHairs(cairo_t* cr, Rgb c) {
    struct Hair {
        double x, y, a, l;
    };
    // Between the brows, above them and just below.
    const Hair hairs[] = {{372, 606, 1.4, 14}, {392, 612, 1.8, 13}, {383, 598, 1.6, 11}, {365, 622, 1.2, 12},
                          {400, 626, 2.0, 12}, {270, 634, 1.3, 13}, {300, 640, 1.6, 12}, {330, 632, 1.9, 12},
                          {440, 632, 1.3, 12}, {470, 642, 1.5, 13}, {500, 634, 1.8, 12}, {262, 590, 2.4, 11},
                          {505, 590, 0.8, 11}, {318, 588, 2.3, 10}, {452, 590, 0.9, 10}, {286, 650, 1.4, 11},
                          {486, 652, 1.7, 11}, {383, 640, 1.5, 12}};
    setColor(cr, c);
    cairo_save(cr);
    cairo_translate(cr, 0, kBrowLift);  // round the brows, which sit over the grown eyes
    for (const Hair& h : hairs) {
        cairo_new_path(cr);
        cairo_move_to(cr, h.x, h.y);
        // The offsets bow the hair slightly to the right. The first hair, with root (372, 606),
        // angle 1.4 and length 14, has its second control point near (374.4, 619.8) and ends near
        // (375.9, 620.8).
        cairo_curve_to(cr, h.x + std::cos(h.a) * h.l * 0.5 + 2, h.y + std::sin(h.a) * h.l * 0.5,
                       h.x + std::cos(h.a) * h.l, h.y + std::sin(h.a) * h.l, h.x + std::cos(h.a) * h.l + 1.5,
                       h.y + std::sin(h.a) * h.l + 1);
        lineWidthPx(cr, 2.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The negative shrink carries the foam a little past the face outline. An almost opaque white
// layer goes down first, so skin between the bubbles is covered, too. The bubbles are scattered
// over a plain rectangle, and softFace() trims them to the face.
void drawFoam(cairo_t* out) {
    softFace(out, -0.03, [](cairo_t* cr) {
        Random rng(21);
        setColor(cr, hex(0xfdfcff), 0.88);
        cairo_paint(cr);
        for (int i = 0; i < 90; ++i) {
            const double x = rng.range(200, 566), y = rng.range(298, 738), r = rng.range(7, 22);
            ellipsePath(cr, x, y, r, r);
            setColor(cr, hex(0xffffff), 0.95);
            // The path is kept so that the same circle can be outlined. The stroke then clears it,
            // which lets the glint start afresh.
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x9ac8f0), 0.8);
            lineWidthPx(cr, 2);
            cairo_stroke(cr);
            ellipsePath(cr, x - r * 0.35, y + r * 0.35, r * 0.25, r * 0.18);
            setColor(cr, hex(0xc8e6ff), 0.9);
            cairo_fill(cr);
        }
    });
}

// Uses the same outline as the foam, with a cream layer, then pale swirls, then grains on top.
void drawScrub(cairo_t* out) {
    softFace(out, -0.03, [](cairo_t* cr) {
        Random rng(31);
        setColor(cr, hex(0xffc2a8), 0.92);
        cairo_paint(cr);
        setColor(cr, hex(0xfff0e6), 0.6);
        lineWidthPx(cr, 8);
        for (int i = 0; i < 14; ++i) {
            const double x = rng.range(220, 546), y = rng.range(320, 720), r = rng.range(14, 30);
            cairo_new_path(cr);
            // The start angle is below 3 and the end angle at least 3.5, so the end is always the
            // larger. The sweep lies between 0.5 and 6 radians, less than a full turn, so each
            // swirl stays open.
            cairo_arc(cr, x, y, r, rng.range(0, 3), rng.range(3.5, 6));
            cairo_stroke(cr);
        }
        for (int i = 0; i < 260; ++i) {
            ellipsePath(cr, rng.range(200, 566), rng.range(298, 738), rng.range(1.5, 3.2), rng.range(1.5, 3));
            setColor(cr, rng.unit() < 0.5 ? hex(0xd0704a) : hex(0x8a4a6a), 0.8);
            cairo_fill(cr);
        }
    });
}

// Paints a facial mask with openings for the eyes and mouth. `frost` selects both the seed and the
// flecks: white stars when set, otherwise ovals in `fleck`, which is not read for the frosty mask.
void drawMask(cairo_t* out, Rgb base, Rgb fleck, bool frost) {
    softFace(out, -0.02, [&](cairo_t* cr) {
        Random rng(frost ? 41 : 51);
        cairo_save(cr);
        eyeAndMouthHoles(cr);
        setColor(cr, base, 0.95);
        cairo_paint(cr);
        for (int i = 0; i < 150; ++i) {
            const double x = rng.range(200, 566), y = rng.range(298, 738);
            if (frost) {
                setColor(cr, Rgb{1, 1, 1}, rng.range(0.5, 0.95));
                starPath(cr, x, y, rng.range(3, 7), 1.4, 4, rng.range(0, 1));
            } else {
                ellipsePath(cr, x, y, rng.range(2, 6), rng.range(2, 5));
                setColor(cr, fleck, rng.range(0.3, 0.7));
            }
            cairo_fill(cr);
        }
        // Lifts the clip of the holes before the rim is drawn. With it still in force, the half of
        // the stroke that lies over each opening would be cut away.
        cairo_restore(cr);
        // A soft rim round the holes.
        cairo_save(cr);
        // These ellipses repeat those in eyeAndMouthHoles(); change both together, or the rim will
        // no longer follow the openings.
        for (const Eye& e : kEyes) ellipsePath(cr, e.cx, e.cy + 2, 54, 38);
        ellipsePath(cr, kCx, 403, 62, 30);
        setColor(cr, shade(base, -0.25), 0.8);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
}

void drawDrops(cairo_t* cr) {
    Random rng(61);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(260, 506), y = rng.range(330, 690), s = rng.range(6, 12);
        // Skips a drop whose centre falls inside a 52 by 36 ellipse round either eye: 26 across
        // and 18 up gives about 0.71 and is skipped. Only the centre is tested. Its three random
        // numbers are already taken, so the other drops keep their places, and fewer than 26 may
        // appear.
        if (std::hypot((x - kEyeLeftX) / 52, (y - kEyeY) / 36) < 1 ||
            std::hypot((x - kEyeRightX) / 52, (y - kEyeY) / 36) < 1)
            continue;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + s * 1.8);
        cairo_curve_to(cr, x + s * 0.3, y + s, x + s, y + s * 0.2, x + s, y - s * 0.3);
        // Going from 0 to pi in the negative direction passes through the bottom, as y points up;
        // cairo_arc would go over the top. The arc begins and ends exactly where the two side
        // curves meet it. A drop with s = 12 reaches 21.6 above y and 15.6 below.
        cairo_arc_negative(cr, x, y - s * 0.3, s, 0, M_PI);
        cairo_curve_to(cr, x - s, y + s * 0.2, x - s * 0.3, y + s, x, y + s * 1.8);
        cairo_close_path(cr);
        // The gradient is made anew for each drop because its ends are absolute positions: pale at
        // the upper left, deeper blue at the lower right.
        cairo_pattern_t* g = cairo_pattern_create_linear(x - s, y + s, x + s, y - s);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.95, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.7, 0.95, 0.75);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, hex(0x4a8ad0), 0.8);
        lineWidthPx(cr, 1.5);
        cairo_stroke(cr);
        ellipsePath(cr, x - s * 0.35, y - s * 0.1, s * 0.22, s * 0.35);
        setColor(cr, Rgb{1, 1, 1}, 0.95);
        cairo_fill(cr);
    }
}

// One image: its file name, the part of the face art it covers and the function that paints it.
// `draw` is a plain function pointer, so a lambda used here cannot capture anything.
struct SpaImage {
    const char* file;
    L::Box box;
    void (*draw)(cairo_t*);
};

}  // namespace

void addSpaJobs(JobList& jobs) {
    // Static because the jobs hold references to its entries, which must stay valid after this
    // function has returned. `jobs` is captured by reference as well, so the list has to outlive
    // its own jobs.
    static const SpaImage images[] = {
        {"spa/spa-towel.png", L::kTowel, drawTowel},
        {"spa/spa-eyemask-left.png", L::kPadLeft, [](cairo_t* cr) { drawCucumber(cr, kEyes[0]); }},
        {"spa/spa-eyemask-right.png", L::kPadRight, [](cairo_t* cr) { drawCucumber(cr, kEyes[1]); }},
        {"spa/be/lb.png", L::kCircleLeft, [](cairo_t* cr) { drawDarkCircle(cr, kEyes[0]); }},
        {"spa/be/rb.png", L::kCircleRight, [](cairo_t* cr) { drawDarkCircle(cr, kEyes[1]); }},
        {"spa/freckles.png", L::kFreckles, drawFreckles},
        {"spa/spa-dirty.png", L::kDirt, drawDirt},
        {"spa/spa-acne.png", L::kAcne, drawAcne},
        {"spa/spa-bubble.png", L::kFaceMask, drawFoam},
        {"spa/spa-frosting.png", L::kFaceMask, drawScrub},
        {"spa/spa-cleanser.png", L::kFaceMask,
         [](cairo_t* cr) { drawMask(cr, hex(0x9ad88a), hex(0x4a9a4a), false); }},
        {"spa/spa-ice-mask.png", L::kFaceMask,
         [](cairo_t* cr) { drawMask(cr, hex(0xbfe6ff), hex(0xffffff), true); }},
        {"spa/water.png", L::kWater, drawDrops},
    };
    for (const SpaImage& im : images) {
        jobs.add({im.file}, [&jobs, &im] {
            Picture p = picture(im.box);
            im.draw(p.cr());
            jobs.save(p, im.file);
        });
    }
    // The stray hairs need one image per girl, as each takes her brow colour. Ids count from 1 and
    // girls() from 0. `file` is captured by value because the string ends with each turn of the
    // loop.
    for (int id = 1; id <= 4; ++id) {
        const std::string file = name("spa/spa-brow-%d.png", id);
        jobs.add({file}, [&jobs, id, file] {
            Picture p = picture(L::kStrayHairs);
            drawStrayHairs(p.cr(), palette::brow(girls()[static_cast<size_t>(id - 1)].browColour));
            jobs.save(p, file);
        });
    }
}

}  // namespace assetgen::figures
