// SPDX-License-Identifier: MIT
// The nail station's pictures of the girl: her hand for each girl, the nails
// in their four shapes (bare, polished in each colour, gloss, stripes, the
// sponge's gradient), the decorations (dots, glitter, stickers, gems) with
// their sidebar icons, and the polished fingertips of the full figure.
#include <cmath>

#include "tools/assetgen/art/figures/Cast.h"
#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Sections.h"
#include "tools/assetgen/art/nails/Polish.h"

namespace assetgen::figures {

namespace {

using nails::kGemCount;
using nails::kPolishCount;
using nails::kShapeCount;
using nails::kStickerCount;

// The hand picture is 500 x 560, y up. Its fingers, from the thumb: the
// base, the tip and the half width. The nail station places its nails on
// these tips.
struct Finger {
    Pt base, tip;
    double halfWidth;
};
// Index 0 must stay the thumb: drawHand starts its knuckle creases at index 1 and so passes it by.
// The base and the tip of a finger must differ, because the crease code divides by the distance
// between them.
constexpr Finger kFingers[5] = {
    {{130, 180}, {62, 318}, 36},  {{180, 260}, {150, 480}, 32}, {{250, 270}, {250, 520}, 33},
    {{320, 260}, {345, 480}, 31}, {{385, 230}, {430, 400}, 27},
};
constexpr int kHandW = 500, kHandH = 560;
// The nail box: 64 x 96, y up, the cuticle at the bottom.
constexpr int kNailW = 64, kNailH = 96;

// The lookup wraps round the table, so 13 gives the first colour and 0 the twelfth. The loops in
// addNailJobs stay within 1 to kPolishCount.
Rgb polish(int c) {
    return hex(nails::polishHex(c));
}

/// The nail's outline in its box for shape 1-4.
void nailPath(cairo_t* cr, int shape) {
    // Starts a fresh path at the left end of the cuticle and leaves it current, so the caller
    // decides whether to fill, stroke or clip it. The cuticle's curve dips to y = 7 at its middle.
    // The outline then climbs the right side, crosses the tip and comes down the left.
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 16);
    cairo_curve_to(cr, 16, 4, 48, 4, 55, 16);  // the cuticle's curve
    switch (shape) {
        case 2:  // square, its corners softened
            cairo_line_to(cr, 55, 84);
            cairo_curve_to(cr, 55, 90, 52, 92, 47, 92);
            cairo_line_to(cr, 17, 92);
            cairo_curve_to(cr, 12, 92, 9, 90, 9, 84);
            break;
        case 3:  // almond
            cairo_line_to(cr, 55, 52);
            cairo_curve_to(cr, 55, 72, 42, 88, 32, 93);
            cairo_curve_to(cr, 22, 88, 9, 72, 9, 52);
            break;
        case 4:  // pointed
            cairo_line_to(cr, 55, 48);
            cairo_curve_to(cr, 54, 62, 40, 82, 32, 94);
            cairo_curve_to(cr, 24, 82, 10, 62, 9, 48);
            break;
        // Shape 1 lands here, and so would a number outside 2 to 4. As in the other cases, the
        // last curve ends at x = 9, so closing the path draws the straight left side down to the
        // cuticle.
        default:  // round
            cairo_line_to(cr, 55, 66);
            cairo_curve_to(cr, 55, 82, 45, 90, 32, 90);
            cairo_curve_to(cr, 19, 90, 9, 82, 9, 66);
            break;
    }
    cairo_close_path(cr);
}

Picture nailPicture() {
    return Picture(0, 0, kNailW, kNailH);
}

void drawHand(cairo_t* cr, const GirlLook& g) {
    // The palm, the wrist and all five fingers go into one group and are painted by a single call,
    // in one skin and one outline colour. The creases and the palm's shade must come after it, or
    // the skin would cover them.
    ShapeGroup hand;
    hand.add([](cairo_t* c) {
        ellipsePath(c, 262, 170, 150, 125);
        roundRectPath(c, 170, 8, 190, 160, 60);  // the wrist, resting on the cushion
    });
    // Each finger is captured by value, so the stored path function does not depend on the loop's
    // reference.
    for (const Finger& f : kFingers)
        hand.add([f](cairo_t* c) {
            // The limb runs through three points and narrows towards the tip. For the thumb the
            // middle point is (96, 249), and the half widths go 38.88, 36 and 33.12.
            const Pt mid{(f.base.x + f.tip.x) / 2, (f.base.y + f.tip.y) / 2};
            limbPath(c, {f.base, mid, f.tip}, {f.halfWidth * 1.08, f.halfWidth, f.halfWidth * 0.92});
        });
    hand.paintOutlined(cr, g.skin, shade(g.skin, -0.45), 3.0);
    // Knuckle creases and a soft shade in the palm.
    setColor(cr, shade(g.skin, -0.4), 0.45);
    lineWidthPx(cr, 2.2);
    for (int i = 1; i < 5; ++i) {
        const Finger& f = kFingers[i];
        // The unit vector (ux, uy) points from base to tip, and (-uy, ux) is its perpendicular,
        // along which the crease is laid. It sits 45% of the way up and is as long as one half
        // width. For the middle finger, 250 long and upright, it lies at y = 382.5 from x = 233.5
        // to 266.5.
        const double dx = f.tip.x - f.base.x, dy = f.tip.y - f.base.y, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        const Pt k{f.base.x + ux * len * 0.45, f.base.y + uy * len * 0.45};
        cairo_new_path(cr);
        cairo_move_to(cr, k.x - uy * f.halfWidth * 0.5, k.y + ux * f.halfWidth * 0.5);
        cairo_line_to(cr, k.x + uy * f.halfWidth * 0.5, k.y - ux * f.halfWidth * 0.5);
        cairo_stroke(cr);
    }
    softBlob(cr, 262, 150, 90, 60, shade(g.skin, -0.2), 0.18);
}

// Draws sticker n centred on the origin, with s as its scale. n must be 1 to 6, since it indexes
// the colour table directly. The switch only builds a path; the fill, outline and highlight after
// it are shared by all the stickers.
void drawSticker(cairo_t* cr, int n, double s) {
    const Rgb colours[kStickerCount] = {hex(0xff4f8f), hex(0xffd23a), hex(0xff8fc8),
                                        hex(0x7ad0ff), hex(0xb07aff), hex(0xffffff)};
    const Rgb c = colours[n - 1];
    switch (n) {
        case 1:
            heartPath(cr, 0, 0, s * 0.45);
            break;
        case 2:
            starPath(cr, 0, 0, s * 0.55, s * 0.24, 5);
            break;
        case 3:  // a flower
            // Five petals stand 72 degrees apart and gather in one path, so the single fill below
            // paints them together. Each centre is 0.28 s out with a radius of 0.22 s, so
            // neighbours overlap and the flower reaches 0.5 s from its middle.
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                ellipsePath(cr, std::cos(a) * s * 0.28, std::sin(a) * s * 0.28, s * 0.22, s * 0.22);
            }
            break;
        case 4:  // a butterfly
            ellipsePath(cr, -s * 0.24, s * 0.12, s * 0.24, s * 0.2);
            ellipsePath(cr, s * 0.24, s * 0.12, s * 0.24, s * 0.2);
            ellipsePath(cr, -s * 0.18, -s * 0.18, s * 0.16, s * 0.14);
            ellipsePath(cr, s * 0.18, -s * 0.18, s * 0.16, s * 0.14);
            break;
        case 5:  // a crescent moon
            // With the even-odd rule the area that both circles share counts twice and stays
            // unfilled, which carves the hollow of the moon. The rule has to be in force when the
            // shared fill below runs.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            ellipsePath(cr, 0, 0, s * 0.42, s * 0.42);
            ellipsePath(cr, s * 0.18, s * 0.1, s * 0.34, s * 0.34);
            break;
        default:  // a bow
            polyPath(cr, {{0, 0}, {-s * 0.45, s * 0.25}, {-s * 0.45, -s * 0.25}});
            polyPath(cr, {{0, 0}, {s * 0.45, s * 0.25}, {s * 0.45, -s * 0.25}});
            ellipsePath(cr, 0, 0, s * 0.1, s * 0.1);
            break;
    }
    fillOutlinedWith(cr, c, shade(c, -0.55), 1.6);
    // The fill rule stays set in the cairo context, so it goes back to winding here for the
    // highlight and for whatever is drawn next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, Rgb{1, 1, 1}, 0.6);
    ellipsePath(cr, -s * 0.12, s * 0.14, s * 0.08, s * 0.05);
    cairo_fill(cr);
}

// Draws gem n centred on the origin: an outlined body, a lighter facet in the middle, lines
// joining the two and a small glint on top. n must be 1 to 6, as it indexes the colour table.
void drawGem(cairo_t* cr, int n, double s) {
    const Rgb colours[kGemCount] = {hex(0xff3f8f), hex(0x5ad0ff), hex(0xa8ffb0),
                                    hex(0xc87aff), hex(0xffe07a), hex(0xffffff)};
    const Rgb c = colours[n - 1];
    // Odd gems have six corners and even ones eight. The first corner is at the top, because the
    // angles start from a quarter turn.
    const int sides = n % 2 ? 6 : 8;
    std::vector<Pt> outer, inner;
    for (int i = 0; i < sides; ++i) {
        const double a = i * 2 * M_PI / sides + M_PI / 2;
        // The condition reads as "gem 3 or 6, and an odd corner". Those corners are pulled in, so
        // the two gems get a star-like edge while the others stay regular. At s = 28 the radii are
        // 10.08 and 12.88. The inner facet follows the same corners at half the radius.
        const double r = (n == 3 || n == 6) && i % 2 ? s * 0.36 : s * 0.46;
        outer.push_back({std::cos(a) * r, std::sin(a) * r});
        inner.push_back({std::cos(a) * r * 0.5, std::sin(a) * r * 0.5});
    }
    polyPath(cr, outer);
    fillOutlinedWith(cr, c, shade(c, -0.55), 1.4);
    polyPath(cr, inner);
    setColor(cr, shade(c, 0.45));
    cairo_fill(cr);
    // Both lists have the same length and order, so corner i of the facet joins corner i of the
    // rim. All the lines collect in one path for one stroke.
    for (size_t i = 0; i < outer.size(); ++i) {
        cairo_move_to(cr, inner[i].x, inner[i].y);
        cairo_line_to(cr, outer[i].x, outer[i].y);
    }
    setColor(cr, shade(c, -0.3), 0.6);
    lineWidthPx(cr, 1);
    cairo_stroke(cr);
    setColor(cr, Rgb{1, 1, 1}, 0.9);
    starPath(cr, -s * 0.14, s * 0.16, s * 0.12, s * 0.03, 4);
    cairo_fill(cr);
}

// The full figure's hands (figure space, as the body draws them): the centre
// of each hand, its turn, and the direction its fingers point.
struct FigureHand {
    Pt centre;
    double turn;
    // This is a point, not a direction: drawFigureNails takes the fingers' direction as centre
    // minus wrist. The two points must differ, or its division by their distance breaks down.
    Pt wrist;
};

// Only the hand on the negative side follows the pose; the other returns the same place for every
// pose. Pose 2 is the one whose fingers point towards larger y, from a wrist at 738 to a centre at
// 752. Any pose outside 1 to 3 takes the default. These numbers must follow the body's drawing if
// its hands move.
FigureHand figureHand(int side, int pose) {
    constexpr double C = girl::kFigCx;
    if (side > 0) return {{C + 125, 495}, -0.38, {C + 119, 511}};
    switch (pose) {
        case 1:
            return {{C - 99, 520}, 0.05, {C - 98, 534}};
        case 2:
            return {{C - 99, 752}, 0.15, {C - 98, 738}};
        case 3:
            return {{C - 46, 596}, 1.45, {C - 52, 596}};
        default:
            return {{C - 89, 507}, 0.15, {C - 86, 524}};
    }
}

/// Four tiny polished nails at the fingertips of both hands, clipped to each hand.
void drawFigureNails(cairo_t* cr, const GirlLook& g, Rgb colour) {
    for (int side : {-1, 1}) {
        const FigureHand h = figureHand(side, g.pose);
        const double dx = h.centre.x - h.wrist.x, dy = h.centre.y - h.wrist.y, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        // The hand's ellipse is built in a turned frame, and then the frame is dropped. Cairo does
        // not keep the path in its saved state, so the ellipse survives the restore and becomes
        // the clip below. The second save lets the clip be lifted before the next hand.
        cairo_save(cr);
        cairo_translate(cr, h.centre.x, h.centre.y);
        cairo_rotate(cr, h.turn);
        ellipsePath(cr, 0, 0, 7, 12.5);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_clip(cr);
        for (int k = 0; k < 4; ++k) {
            // The four nails lie at -5.1, -1.7, 1.7 and 5.1 across the hand, evenly about its
            // middle, and 9 units from the centre towards the fingertips.
            const double across = (k - 1.5) * 3.4;
            const Pt p{h.centre.x + ux * 9.0 - uy * across, h.centre.y + uy * 9.0 + ux * across};
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            // Turned this way, the nail's longer radius of 2.8 runs along the fingers and 1.8
            // across them. Each nail is thus 3.6 wide at a spacing of 3.4, so neighbours just
            // meet.
            cairo_rotate(cr, std::atan2(uy, ux));
            ellipsePath(cr, 0, 0, 2.8, 1.8);
            cairo_restore(cr);
            fillOutlinedWith(cr, colour, shade(colour, -0.55), 0.7);
        }
        cairo_restore(cr);
    }
}

}  // namespace

// Each job names its output files first and then gives the function that draws and saves them, so
// both must use the same paths. The functions hold the job list by reference, so it must outlive
// them. Ids and names are copied, because the loop variables are gone once the loops end.
void addNailJobs(JobList& jobs) {
    for (int id = 1; id <= 4; ++id) {
        const std::string file = name("nails/hand/%d.png", id);
        jobs.add({file}, [&jobs, id, file] {
            Picture p(0, 0, kHandW, kHandH);
            // Girl ids count from 1 and the list from 0. The same step is made for the fingertips
            // below.
            drawHand(p.cr(), girls()[static_cast<size_t>(id - 1)]);
            jobs.save(p, file);
        });
        for (int c = 1; c <= kPolishCount; ++c) {
            const std::string tips = name("nails/figure/%d/%d.png", id, c);
            jobs.add({tips}, [&jobs, id, c, tips] {
                // The nails are placed in figure space, so the picture takes the kGirlBody frame.
                // It then goes through shortenLegs with that frame's origin, and the result of
                // that call is what gets saved.
                Picture p = picture(layout::kGirlBody);
                drawFigureNails(p.cr(), girls()[static_cast<size_t>(id - 1)], polish(c));
                jobs.save(shortenLegs(p, layout::kGirlBody.x, layout::kGirlBody.y), tips);
            });
        }
    }
    for (int s = 1; s <= kShapeCount; ++s) {
        // The order of this list matters, as the job saves by index: 0 to 3 are the bare nail,
        // gloss, stripe and gradient, and polish c follows at 3 + c. With twelve colours that
        // makes sixteen files for each shape.
        std::vector<std::string> files{name("nails/nail/%d.png", s), name("nails/gloss/%d.png", s),
                                       name("nails/stripe/%d.png", s), name("nails/gradient/%d.png", s)};
        for (int c = 1; c <= kPolishCount; ++c) files.push_back(name("nails/polish/%d/%d.png", s, c));
        jobs.add(files, [&jobs, s, files] {
            {  // the bare nail: pale pink with a whiter free edge
                Picture p = nailPicture();
                nailPath(p.cr(), s);
                fillOutlinedWith(p.cr(), hex(0xffd6dc), hex(0xd89aa4), 1.6);
                cairo_save(p.cr());
                // The outline is built again as a clip, so the whiter band keeps to the nail. The
                // band runs from y = 70 to 100, past the top of the box, and the clip gives it the
                // shape of each tip.
                nailPath(p.cr(), s);
                cairo_clip(p.cr());
                setColor(p.cr(), hex(0xfff4f2), 0.9);
                cairo_rectangle(p.cr(), 0, 70, kNailW, 30);
                cairo_fill(p.cr());
                cairo_restore(p.cr());
                jobs.save(p, files[0]);
            }
            {  // the gloss: a white streak down one side
                Picture p = nailPicture();
                cairo_save(p.cr());
                // Only the shine is painted, and the rest of the picture stays transparent. The
                // clip matters on narrow tips: the pointed nail's left edge is already at about x
                // = 18 near y = 72, while the streak starts at x = 16.
                nailPath(p.cr(), s);
                cairo_clip(p.cr());
                setColor(p.cr(), Rgb{1, 1, 1}, 0.55);
                roundRectPath(p.cr(), 16, 24, 9, 52, 4.5);
                cairo_fill(p.cr());
                setColor(p.cr(), Rgb{1, 1, 1}, 0.8);
                ellipsePath(p.cr(), 38, 74, 4, 6);
                cairo_fill(p.cr());
                cairo_restore(p.cr());
                jobs.save(p, files[1]);
            }
            {  // the striping pen's ink: white with a touch of gold
                Picture p = nailPicture();
                // The whole nail is filled with ink, with no stripe and no outline drawn here.
                nailPath(p.cr(), s);
                setColor(p.cr(), hex(0xfffaf0));
                cairo_fill(p.cr());
                jobs.save(p, files[2]);
            }
            {  // the sponge's gradient: clear at the cuticle, white and pink at the tip
                Picture p = nailPicture();
                nailPath(p.cr(), s);
                // The middle stop falls at y = 56. Cairo extends the end colours past a linear
                // gradient's ends, so the nail is fully clear below y = 20 and keeps the tip's
                // colour above 92, where the pointed nail still goes on to 94.
                cairo_pattern_t* g = cairo_pattern_create_linear(0, 20, 0, 92);
                cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.7, 0.85, 0);
                cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.75, 0.9, 0.55);
                cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.95);
                cairo_set_source(p.cr(), g);
                cairo_fill(p.cr());
                // The context holds its own reference to the pattern, so this releases only the
                // one made here.
                cairo_pattern_destroy(g);
                jobs.save(p, files[3]);
            }
            for (int c = 1; c <= kPolishCount; ++c) {
                Picture p = nailPicture();
                nailPath(p.cr(), s);
                const Rgb col = polish(c);
                // The gradient runs across the nail, darker at both sides and lightest at x =
                // 29.6, a little left of the middle at 32, which makes the surface look rounded.
                cairo_pattern_t* g = cairo_pattern_create_linear(8, 0, 56, 0);
                const Rgb edge = shade(col, -0.18), mid = shade(col, 0.08);
                cairo_pattern_add_color_stop_rgb(g, 0, edge.r, edge.g, edge.b);
                cairo_pattern_add_color_stop_rgb(g, 0.45, mid.r, mid.g, mid.b);
                cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
                cairo_set_source(p.cr(), g);
                // The path is kept after the fill, because the stroke below draws the outline
                // along it.
                cairo_fill_preserve(p.cr());
                cairo_pattern_destroy(g);
                setColor(p.cr(), shade(col, -0.45));
                lineWidthPx(p.cr(), 1.6);
                cairo_stroke(p.cr());
                jobs.save(p, files[static_cast<size_t>(3 + c)]);
            }
        });
    }
    jobs.add({"nails/dot.png", "nails/glitter.png"}, [&jobs] {
        // The origin is in the middle of this picture and of the glitter's, so both are drawn
        // around (0, 0). The dot's radius of 6 leaves room for its outline within the 8 units on
        // each side.
        Picture dot(-8, -8, 16, 16);
        ellipsePath(dot.cr(), 0, 0, 6, 6);
        fillOutlinedWith(dot.cr(), hex(0xffffff), hex(0xc0b0c8), 1.2);
        jobs.save(dot, "nails/dot.png");
        Picture glitter(-6, -6, 12, 12);
        setColor(glitter.cr(), hex(0xfff0a0));
        starPath(glitter.cr(), 0, 0, 5.5, 1.6, 4);
        cairo_fill(glitter.cr());
        setColor(glitter.cr(), Rgb{1, 1, 1});
        ellipsePath(glitter.cr(), 0, 0, 1.3, 1.3);
        cairo_fill(glitter.cr());
        jobs.save(glitter, "nails/glitter.png");
    });
    for (int n = 1; n <= kStickerCount; ++n) {
        const std::string file = name("nails/sticker/%d.png", n),
                          icon = name("nails/icons/sticker/%d.png", n);
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p(-20, -20, 40, 40);
            // At size 34 the star's points reach 0.55 x 34 = 18.7 of the 20 units on each side, so
            // a larger size needs a larger picture.
            drawSticker(p.cr(), n, 34);
            jobs.save(p, file);
            // The icon is made from the surface just drawn, so this call has to follow the
            // drawing.
            writeIcon(jobs, p.surface(), icon, hex(0xff8fc8));
        });
    }
    for (int n = 1; n <= kGemCount; ++n) {
        const std::string file = name("nails/gem/%d.png", n), icon = name("nails/icons/gem/%d.png", n);
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p(-16, -16, 32, 32);
            // At size 28 the corners reach 12.88 of the 16 units on each side, which leaves space
            // for the outline.
            drawGem(p.cr(), n, 28);
            jobs.save(p, file);
            writeIcon(jobs, p.surface(), icon, hex(0x8ac8ff));
        });
    }
}

}  // namespace assetgen::figures
