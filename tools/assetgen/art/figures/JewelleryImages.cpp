// SPDX-License-Identifier: MIT
// Earrings and necklaces (one close-up drawing each, also mapped onto the
// figure) and the bracelets on the figure's right wrist, with their icons.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/art/ArtScale.h"
#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

using namespace girl;
namespace L = layout;

namespace {

const Rgb kGold = hex(0xffc83a), kSilver = hex(0xdfe4f0), kPearl = hex(0xfff6ee);

void gem(cairo_t* cr, double x, double y, double r, Rgb c) {
    ellipsePath(cr, x, y, r, r);
    fillOutlined(cr, c, 1.6);
    ellipsePath(cr, x - r * 0.35, y + r * 0.35, r * 0.35, r * 0.3);
    setColor(cr, Rgb{1, 1, 1}, 0.85);
    cairo_fill(cr);
}

// The same line is stroked twice: first 3.2 wide in a darker shade, then 1.8 wide in the real
// colour, which leaves a dark rim of 0.7 on each side. The first stroke has to preserve the path,
// or the second would have nothing to draw.
void chain(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, shade(c, -0.35));
    lineWidthPx(cr, 3.2);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    lineWidthPx(cr, 1.8);
    cairo_stroke(cr);
}

/// One earring hanging from the lobe at (0, 0), downwards; close-up units.
void earring(cairo_t* cr, int n) {
    // Everything hangs towards negative y, so a part further down the earring has a smaller y.
    // Chains and stems are mostly drawn before the parts they carry, so that those parts cover the
    // loose ends.
    switch (n) {
        case 1:
            // A pearl on a little gold hook through the lobe.
            gem(cr, 0, 2, 4, kGold);
            gem(cr, 0, -9, 14, kPearl);
            break;
        case 2:
            cairo_new_path(cr);
            // The hoop's centre is one radius below the lobe, so its top passes through (0, 0) and
            // its bottom lies at -60.
            cairo_arc(cr, 0, -30, 30, 0, 2 * M_PI);
            setColor(cr, shade(kGold, -0.4));
            lineWidthPx(cr, 7);
            cairo_stroke_preserve(cr);
            setColor(cr, kGold);
            lineWidthPx(cr, 4.5);
            cairo_stroke(cr);
            break;
        case 3:
            chain(cr, 0, 0, 0, -40, kGold);
            heartPath(cr, 0, -58, 20);
            fillOutlined(cr, hex(0xff3a6a), 2);
            break;
        case 4:
            gem(cr, 0, -2, 6, kGold);
            chain(cr, 0, -4, -8, -60, kGold);
            chain(cr, 0, -4, 10, -90, kGold);
            starPath(cr, -8, -66, 15, 6.5, 5);
            fillOutlined(cr, kGold, 1.8);
            starPath(cr, 10, -98, 12, 5, 5);
            fillOutlined(cr, hex(0xfff08a), 1.8);
            break;
        case 5:
            for (int i = 0; i < 5; ++i) {
                // Starting at a quarter turn puts the first petal straight above the flower's
                // centre, at (0, -1), and the others follow 72 degrees apart. All five go into the
                // path before the one fill.
                const double a = M_PI / 2 + i * 2 * M_PI / 5;
                ellipsePath(cr, std::cos(a) * 9, -10 + std::sin(a) * 9, 8, 8);
            }
            fillOutlined(cr, hex(0xff8ac8), 1.6);
            gem(cr, 0, -10, 5, hex(0xffe04a));
            // The chain ends at -40, exactly where the lower gem begins: its centre is at -48 and
            // its radius is 8.
            chain(cr, 0, -14, 0, -40, kSilver);
            gem(cr, 0, -48, 8, hex(0xff5aa8));
            break;
        case 6:
            gem(cr, 0, -3, 6, kSilver);
            chain(cr, 0, -6, 0, -36, kSilver);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -36);
            cairo_curve_to(cr, 30, -56, 32, -90, 0, -102);
            // This curve runs back up with the control points of the previous one mirrored in x
            // and taken in reverse order, which keeps the drop symmetrical.
            cairo_curve_to(cr, -32, -90, -30, -56, 0, -36);
            cairo_close_path(cr);
            fillOutlined(cr, hex(0x4ab0ff), 2);
            ellipsePath(cr, -8, -76, 5, 10);
            setColor(cr, Rgb{1, 1, 1}, 0.8);
            cairo_fill(cr);
            break;
        case 7:
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -4, -20, -14, -34, -18, -50);
            // A second move_to starts the other stem at the lobe without a joining line, so one
            // stroke draws both. Each stem ends 3 inside its cherry: the left one stops at -50,
            // while the cherry around -60 with radius 13 reaches up to -47.
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 6, -20, 14, -34, 16, -46);
            setColor(cr, hex(0x3a8a3a));
            lineWidthPx(cr, 3);
            cairo_stroke(cr);
            gem(cr, -18, -60, 13, hex(0xe8203a));
            gem(cr, 16, -56, 13, hex(0xe8203a));
            ellipsePath(cr, 6, -6, 10, 5);
            fillOutlined(cr, hex(0x5ac05a), 1.4);
            break;
        case 8: {
            gem(cr, 0, -4, 8, kGold);
            ShapeGroup t;
            t.add([](cairo_t* c) { polyPath(c, {{-8, -14}, {8, -14}, {16, -92}, {-16, -92}}); });
            t.paint(cr, hex(0xa04ae0), 2);
            setColor(cr, hex(0xd8a8ff), 0.7);
            lineWidthPx(cr, 2);
            // Seven threads fan out with the tassel: the outermost run from x = 6 to 13.5, staying
            // within the body, whose half-width grows from 8 to 16. They are gathered into one
            // path and stroked once.
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, i * 2.0, -18);
                cairo_line_to(cr, i * 4.5, -90);
            }
            cairo_stroke(cr);
            break;
        }
        case 9: {
            ShapeGroup top;
            top.add([](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, -28, -22);
                cairo_curve_to(c, -20, -6, 20, -6, 28, -22);
                cairo_curve_to(c, 12, -32, -12, -32, -28, -22);
                cairo_close_path(c);
            });
            top.paint(cr, kGold, 1.8);
            gem(cr, 0, -2, 6, kGold);
            for (int i = -1; i <= 1; ++i) {
                // The middle of the three drops hangs 20 lower than its neighbours: its chain ends
                // at -80 instead of -60. Each gem's centre is 6 below its chain's end with a
                // radius of 8, so the gem covers the last 2 units of the chain.
                chain(cr, i * 22.0, -24, i * 24.0, -60 - (i == 0 ? 20 : 0), kGold);
                gem(cr, i * 24.0, -66 - (i == 0 ? 20 : 0), 8, i == 0 ? hex(0xff3a8a) : hex(0x3ad0b0));
            }
            break;
        }
        case 10:
            chain(cr, 0, 0, 0, -30, kSilver);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -56, 22, 0, 2 * M_PI);
            // Without a new sub-path, cairo would join the end of the first circle to the start of
            // the second with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 9, -50, 19, 0, 2 * M_PI);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillOutlined(cr, hex(0xfff08a), 1.8);
            // The fill rule belongs to the cairo context and stays until it is changed, so it is
            // put back before the star and anything drawn later.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            starPath(cr, 12, -84, 10, 4, 5);
            fillOutlined(cr, kSilver, 1.6);
            break;
        case 11:
            gem(cr, 0, -4, 7, kGold);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -8);
            cairo_curve_to(cr, 20, -20, 18, -44, 0, -52);
            cairo_curve_to(cr, -18, -44, -20, -20, 0, -8);
            cairo_close_path(cr);
            fillOutlined(cr, hex(0x4ac07a), 1.8);
            gem(cr, 0, -70, 16, kPearl);
            break;
        // Number 12 is drawn here, and so is any number outside 1 to 11.
        default: {
            // A butterfly.
            ShapeGroup w;
            w.add([](cairo_t* c) {
                ellipsePath(c, -16, -22, 16, 20);
                ellipsePath(c, 16, -22, 16, 20);
                ellipsePath(c, -12, -48, 11, 13);
                ellipsePath(c, 12, -48, 11, 13);
            });
            w.paint(cr, hex(0x5ac8ff), 2);
            ellipsePath(cr, -16, -22, 7, 9);
            ellipsePath(cr, 16, -22, 7, 9);
            setColor(cr, hex(0xff8ad8));
            cairo_fill(cr);
            // The body goes on after the wings and their spots, so it covers the line where the
            // left and right wings meet.
            ellipsePath(cr, 0, -32, 4, 24);
            fillOutlined(cr, hex(0x6a3aa0), 1.4);
            break;
        }
    }
}

// Hangs the same earring at both lobes. Moving to the lobe before scaling makes the earring grow
// from its hook, which stays in place at any scale. The second one is a plain copy, not a mirror
// image, so a lopsided design leans the same way on both sides.
void earrings(cairo_t* cr, int n, double scale = 1) {
    for (double x : {kLobeLeftX, kLobeRightX}) {
        cairo_save(cr);
        cairo_translate(cr, x, kLobeY);
        cairo_scale(cr, scale, scale);
        earring(cr, n);
        cairo_restore(cr);
    }
}

/// The smallest side, in figure pixels, of one earring hung from the left lobe at scale `s`.
double smallestSideOnFigure(int n, double s) {
    // This object lives until the function returns, so the picture is created, drawn and measured
    // within its lifetime. Keep it declared ahead of the picture.
    const MeasureAtOneX measure;
    Picture p = picture(L::kEarrings);
    cairo_save(p.cr());
    toFigure(p.cr());
    cairo_translate(p.cr(), kLobeLeftX, kLobeY);
    cairo_scale(p.cr(), s, s);
    earring(p.cr(), n);
    cairo_restore(p.cr());
    const PixelBox b = opaqueBox(p.surface(), 128);
    // Where no pixel passes the threshold the answer is 1, which spares the caller a division by
    // zero: 17 / 1 is then clamped to 2.6.
    return b.empty() ? 1 : std::min(b.w, b.h);
}

/// Earrings on the figure, grown about the lobes so that they read at phone size: by 1.8, or
/// more where a small stud needs it to be 17 px across (up to 2.6), and never past their place
/// beside the face, so that big hoops still end above the jaw.
void earringsOnFigure(cairo_t* cr, int n) {
    // One function serves both the search for the largest fitting scale and the final drawing, so
    // what is tested is what gets drawn. It maps to figure space itself, so callers must hand over
    // a context that is not yet mapped.
    const auto draw = [n](cairo_t* c, double s) {
        cairo_save(c);
        toFigure(c);
        earrings(c, n, s);
        cairo_restore(c);
    };
    // A stud 8 px across asks for 17 / 8 = 2.125, one of 5 px asks for 3.4 and gets 2.6, and one
    // of 12 px asks for about 1.4 and gets 1.8. The fitting scale has the last word, so the result
    // can still fall below 1.8.
    const double wanted = std::clamp(17 / smallestSideOnFigure(n, 1), 1.8, 2.6);
    draw(cr, std::min(wanted, largestFittingScale(L::kEarrings, draw, 2.6)));
}

constexpr double kNeckTop = 214;  ///< where a necklace's ends meet the neck (close-up units)

/// The chain's curve round the neck: `drop` deep, its ends `widen` wider than the neck.
void neckArc(cairo_t* cr, double drop, double widen) {
    // Only sets the path; the caller strokes it, here through goldLine. Both halves have their
    // last control point level with the middle, so the curve passes flat through its lowest point
    // at exactly top - drop: a drop of 92 gives y = 214 - 92 = 122.
    const double top = kNeckTop, cx = kCx;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 60 - widen, top);
    cairo_curve_to(cr, cx - 56 - widen, top - drop * 0.8, cx - 30, top - drop, cx, top - drop);
    cairo_curve_to(cr, cx + 30, top - drop, cx + 56 + widen, top - drop * 0.8, cx + 60 + widen, top);
}

/// A point along the same curve, t from 0 (left end) to 1 (right end).
Pt neckArcPoint(double t, double drop, double widen) {
    const double top = kNeckTop, cx = kCx;
    // Folds t so that u is 0 at both ends and 1 in the middle: t = 0.25 and t = 0.75 both give
    // 0.5. The two halves therefore mirror each other about the centre line.
    const double u = t < 0.5 ? t * 2 : (1 - t) * 2;
    const double x = t < 0.5 ? cx - (60 + widen) * (1 - std::sin(u * M_PI / 2))
                             : cx + (60 + widen) * (1 - std::sin(u * M_PI / 2));
    const double y = top - drop * std::sin(u * M_PI / 2);
    return Pt{x, y};
}

/// Strokes the current path as an outlined chain of colour `c`.
void goldLine(cairo_t* cr, Rgb c) {
    // The wide dark stroke keeps the path for the narrower one on top, and the second stroke then
    // clears it. Every chain therefore needs a fresh neckArc call before this one.
    setColor(cr, shade(c, -0.4));
    lineWidthPx(cr, 4.5);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    lineWidthPx(cr, 2.6);
    cairo_stroke(cr);
}

// Each necklace round the base of the neck, close-up units.

/// A string of pearls.
void pearlString(cairo_t* cr) {
    // Nineteen pearls, both ends included. An even number of steps puts pearl 9 at t = 0.5, the
    // middle of the neck, at y = 214 - 88 = 126.
    for (int i = 0; i <= 18; ++i) {
        const Pt p = neckArcPoint(i / 18.0, 88, 6);
        gem(cr, p.x, p.y, 7, kPearl);
    }
}

/// A heart on a chain.
void heartPendant(cairo_t* cr) {
    const double top = kNeckTop, cx = kCx;
    neckArc(cr, 92, 0);
    goldLine(cr, kGold);
    heartPath(cr, cx, top - 118, 20);
    fillOutlined(cr, hex(0xff3a6a), 2);
}

/// A choker with a gem.
void gemChoker(cairo_t* cr) {
    const double cx = kCx;
    // Choker with a gem.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 60, 222);
    // The band sags to y = 210 in the middle, where the gem sits over it. That gem reaches down to
    // 207 - 11 = 196, the height at which the short chain to the lower gem starts.
    cairo_curve_to(cr, cx - 40, 206, cx + 40, 206, cx + 60, 222);
    setColor(cr, hex(0x2a1a3a));
    lineWidthPx(cr, 13);
    cairo_stroke(cr);
    gem(cr, cx, 207, 11, hex(0xd03aa0));
    chain(cr, cx, 196, cx, 170, kSilver);
    gem(cr, cx, 160, 9, hex(0xd03aa0));
}

/// A star on a chain.
void starPendant(cairo_t* cr) {
    const double top = kNeckTop, cx = kCx;
    neckArc(cr, 96, 0);
    goldLine(cr, kSilver);
    starPath(cr, cx, top - 122, 24, 10, 5);
    fillOutlined(cr, hex(0xfff08a), 2);
}

/// Beads of five candy colours.
void candyBeads(cairo_t* cr) {
    const Rgb beads[] = {hex(0xff5a8a), hex(0xffc83a), hex(0x5ad07a), hex(0x4aa0ff), hex(0xb06aff)};
    for (int i = 0; i <= 14; ++i) {
        const Pt p = neckArcPoint(i / 14.0, 84, 4);
        // Fifteen beads take the five colours in three full rounds, so the colours run from left
        // to right and are not mirrored about the middle.
        gem(cr, p.x, p.y, 9, beads[i % 5]);
    }
}

/// A fringe of jewels, the middle one largest.
void jewelFringe(cairo_t* cr) {
    neckArc(cr, 70, 0);
    goldLine(cr, kGold);
    const Rgb c[] = {hex(0x3ad0ff), hex(0xff3a8a), hex(0x3ad0ff)};
    for (int i = 0; i < 7; ++i) {
        // The seven jewels hang at t = 0.2, 0.3 and so on up to 0.8, which leaves the ends of the
        // chain bare. Number 3 falls at t = 0.5 and is the one given the longer chain and larger
        // gem.
        const Pt p = neckArcPoint(0.2 + 0.6 * i / 6.0, 70, 0);
        chain(cr, p.x, p.y, p.x, p.y - 14 - (i == 3 ? 12 : 0), kGold);
        // The gem overlaps the end of its chain: an ordinary one starts 20 - 7 = 13 below the
        // point while its chain is 14 long, and the middle one starts 34 - 11 = 23 below with a
        // chain of 26.
        gem(cr, p.x, p.y - 20 - (i == 3 ? 14 : 0), i == 3 ? 11 : 7, c[i % 3]);
    }
}

/// A golden locket with a heart.
void goldLocket(cairo_t* cr) {
    const double top = kNeckTop, cx = kCx;
    neckArc(cr, 90, 0);
    goldLine(cr, kGold);
    ellipsePath(cr, cx, top - 120, 20, 26);
    fillOutlined(cr, kGold, 2.2);
    heartPath(cr, cx, top - 120, 8);
    setColor(cr, hex(0xd08a1a));
    cairo_fill(cr);
}

/// A chain of little flowers.
void daisyChain(cairo_t* cr) {
    for (int i = 0; i <= 10; ++i) {
        const Pt p = neckArcPoint(i / 10.0, 80, 4);
        // Even flowers are pink and odd ones white, so with eleven flowers both ends are pink and
        // the middle one, number 5, is white.
        const Rgb c = i % 2 ? hex(0xffffff) : hex(0xff8ac8);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            ellipsePath(cr, p.x + std::cos(a) * 6, p.y + std::sin(a) * 6, 6, 6);
        }
        fillOutlined(cr, c, 1.4);
        gem(cr, p.x, p.y, 3.5, hex(0xffe04a));
    }
}

/// Two chains, each with its gem.
void doubleChain(cairo_t* cr) {
    const double top = kNeckTop, cx = kCx;
    neckArc(cr, 60, 0);
    goldLine(cr, kGold);
    // The second chain is deeper and starts 10 further out on each side, so the two stay apart at
    // the neck as well. Each needs its own goldLine call, as stroking uses up the path.
    neckArc(cr, 100, 10);
    goldLine(cr, kGold);
    // The white gem is centred on the lowest point of the upper chain. The larger one is centred 8
    // below the lower chain's lowest point and, with a radius of 10, still overlaps it by 2.
    gem(cr, cx, top - 60, 7, hex(0xffffff));
    gem(cr, cx, top - 108, 10, hex(0x3ad0b0));
}

/// A blue drop on a silver chain.
void dropPendant(cairo_t* cr) {
    const double top = kNeckTop, cx = kCx;
    neckArc(cr, 92, 0);
    goldLine(cr, kSilver);
    cairo_new_path(cr);
    // The drop's tip lies 2 below the chain's lowest point, which is at top - 92. Its left side
    // repeats the right side's control points mirrored and in reverse order.
    cairo_move_to(cr, cx, top - 94);
    cairo_curve_to(cr, cx + 22, top - 110, cx + 20, top - 150, cx, top - 170);
    cairo_curve_to(cr, cx - 20, top - 150, cx - 22, top - 110, cx, top - 94);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x3a8aff), 2);
    ellipsePath(cr, cx - 6, top - 126, 5, 11);
    setColor(cr, Rgb{1, 1, 1}, 0.8);
    cairo_fill(cr);
}

/// A butterfly on a chain.
void butterflyPendant(cairo_t* cr) {
    const double top = kNeckTop, cx = kCx;
    neckArc(cr, 90, 0);
    goldLine(cr, kGold);
    ShapeGroup w;
    w.add([&](cairo_t* c) {
        ellipsePath(c, cx - 18, top - 110, 17, 14);
        ellipsePath(c, cx + 18, top - 110, 17, 14);
        ellipsePath(c, cx - 14, top - 132, 12, 11);
        ellipsePath(c, cx + 14, top - 132, 12, 11);
    });
    w.paint(cr, hex(0xff9a3a), 2);
    // The upper wings stop 1 short of the centre line and the lower ones 2 short. The body, 4 wide
    // to each side, is drawn last and closes that gap.
    ellipsePath(cr, cx, top - 118, 4, 20);
    fillOutlined(cr, hex(0x5a2a1a), 1.4);
}

/// A ribbon with a bow and a little bell.
void ribbonBell(cairo_t* cr) {
    const double cx = kCx;
    // A ribbon with a bow and a little bell.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 60, 220);
    cairo_curve_to(cr, cx - 40, 200, cx + 40, 200, cx + 60, 220);
    setColor(cr, hex(0xff5a9a));
    lineWidthPx(cr, 10);
    cairo_stroke(cr);
    ShapeGroup b;
    b.add([&](cairo_t* c) {
        // The two triangles share the corner (cx, 204), which makes the bow's knot. The ribbon's
        // curve passes its middle at y = 205, so the knot sits on it.
        polyPath(c, {{cx, 204}, {cx - 26, 222}, {cx - 26, 188}});
        polyPath(c, {{cx, 204}, {cx + 26, 222}, {cx + 26, 188}});
    });
    b.paint(cr, hex(0xff5a9a), 2);
    gem(cr, cx, 176, 13, kGold);
}

/// The necklaces in the game's order.
const std::array<void (*)(cairo_t*), 12> kNecklaces{{pearlString, heartPendant, gemChoker, starPendant,
                                                     candyBeads, jewelFringe, goldLocket, daisyChain,
                                                     doubleChain, dropPendant, butterflyPendant, ribbonBell}};

/// A necklace round the base of the neck, close-up units.
void necklace(cairo_t* cr, int n) {
    // Necklaces are numbered from 1 and the array from 0, so n must be 1 to 12; the index is not
    // checked.
    kNecklaces[static_cast<size_t>(n - 1)](cr);
}

/// A bracelet round a wrist at (0, 0) whose forearm runs along -y; figure units.
void bracelet(cairo_t* cr, int n) {
    auto band = [&](Rgb c, double w) {
        ellipsePath(cr, 0, 0, 8.2, 3.4);
        setColor(cr, shade(c, -0.45));
        lineWidthPx(cr, w + 1.4);
        cairo_stroke_preserve(cr);
        setColor(cr, c);
        lineWidthPx(cr, w);
        cairo_stroke(cr);
    };
    auto beads = [&](const std::vector<Rgb>& cs, double r) {
        const int k = 9;
        for (int i = 0; i < k; ++i) {
            // Nine beads cover only the half of the ellipse with negative y, the side where the
            // other bracelets carry their charms. They run from (8.2, 0) through (0, -3.4) at i =
            // 4 to (-8.2, 0); dividing by k - 1 gives both ends a bead. The colour list must not
            // be empty, since its size is the divisor below.
            const double a = -M_PI * i / (k - 1);
            const double x = std::cos(a) * 8.2, y = std::sin(a) * 3.4;
            ellipsePath(cr, x, y, r, r);
            fillOutlined(cr, cs[static_cast<size_t>(i) % cs.size()], 0.8);
        }
    };
    switch (n) {
        case 1:
            band(kGold, 2.6);
            break;
        case 2:
            beads({kPearl}, 2.1);
            break;
        case 3:
            band(kSilver, 1.4);
            heartPath(cr, 2, -6.5, 3.2);
            fillOutlined(cr, hex(0xff3a6a), 0.8);
            break;
        case 4:
            beads({hex(0xff7ab8), hex(0xffd0e8)}, 2.2);
            break;
        case 5:
            band(kSilver, 2);
            starPath(cr, 0, -3.5, 4.2, 1.8, 5);
            fillOutlined(cr, hex(0xfff08a), 0.8);
            break;
        case 6: {
            const Rgb cs[] = {hex(0xff5a5a), hex(0xffd23a), hex(0x4ac07a), hex(0x4a8aff)};
            for (int i = 0; i < 4; ++i) {
                cairo_save(cr);
                // The four rings are centred at y = 1.5, 0.4, -0.7 and -1.8. Saving and restoring
                // around each one keeps the shifts from adding up.
                cairo_translate(cr, 0, 1.5 - i * 1.1);
                ellipsePath(cr, 0, 0, 8.2, 3.4);
                setColor(cr, cs[i]);
                lineWidthPx(cr, 1.2);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            break;
        }
        case 7:
            band(kGold, 1.6);
            gem(cr, 0, -3.5, 3, hex(0x3a8aff));
            break;
        case 8: {
            band(hex(0x5ac05a), 1.2);
            for (int i = 0; i < 3; ++i) {
                const double x = -5 + i * 5;
                for (int k = 0; k < 5; ++k) {
                    const double a = k * 2 * M_PI / 5;
                    ellipsePath(cr, x + std::cos(a) * 1.6, -3.2 + std::sin(a) * 1.6, 1.5, 1.5);
                }
                setColor(cr, i == 1 ? hex(0xffffff) : hex(0xff8ac8));
                cairo_fill(cr);
            }
            break;
        }
        case 9:
            beads({hex(0xff5a5a), hex(0xffa03a), hex(0xffe04a), hex(0x5ad07a), hex(0x4aa0ff), hex(0xb06aff)},
                  2.1);
            break;
        case 10:
            cairo_save(cr);
            cairo_translate(cr, 0, 2);
            band(hex(0xb06aff), 1.8);
            // This shift adds to the one before it, so the second band lies at 2 - 4 = -2, as far
            // below the centre as the first lies above it.
            cairo_translate(cr, 0, -4);
            band(hex(0xff7ad8), 1.8);
            cairo_restore(cr);
            break;
        case 11:
            band(hex(0xff7ab8), 2.2);
            ellipsePath(cr, 0, -3.5, 4.4, 4.4);
            fillOutlined(cr, kSilver, 1);
            ellipsePath(cr, 0, -3.5, 3.2, 3.2);
            setColor(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -3.5);
            // The hands run from the middle of the dial, one 2.1 long straight up and one 1.6 long
            // to the right, so the watch shows three o'clock in the bracelet's own space.
            cairo_line_to(cr, 0, -1.4);
            cairo_move_to(cr, 0, -3.5);
            cairo_line_to(cr, 1.6, -3.5);
            setColor(cr, hex(0x3a3a4a));
            lineWidthPx(cr, 0.8);
            cairo_stroke(cr);
            break;
        // Number 12 is drawn here, as is any number not listed above.
        default: {
            band(hex(0x4ad0e0), 1.8);
            ShapeGroup b;
            b.add([](cairo_t* c) {
                polyPath(c, {{0, -3.5}, {-5, -0.5}, {-5, -6.5}});
                polyPath(c, {{0, -3.5}, {5, -0.5}, {5, -6.5}});
            });
            b.paint(cr, hex(0x4ad0e0), 0.8);
            break;
        }
    }
}

void braceletAt(cairo_t* cr, int n, double scale) {
    cairo_save(cr);
    cairo_translate(cr, kRightWrist.x - 0.5, kRightWrist.y + 3);
    // Across the forearm, which runs up and to the left from the wrist.
    cairo_rotate(cr, std::atan2(55, -22) - M_PI / 2);
    cairo_scale(cr, scale, scale);
    bracelet(cr, n);
    cairo_restore(cr);
}

/// The bracelet as large as its place on the wrist allows, up to twice its first size.
void braceletOnWrist(cairo_t* cr, int n) {
    const auto draw = [n](cairo_t* c, double s) { braceletAt(c, n, s); };
    draw(cr, largestFittingScale(L::kBracelet, draw));
}

// Indexed by item number from 1 to 12; entry 0 only fills the unused place. An earring, a necklace
// and a bracelet with the same number share one tint.
const Rgb kTints[13] = {hex(0),        hex(0xfff0e0), hex(0xffd870), hex(0xff7aa0), hex(0xfff08a),
                        hex(0xff9ad8), hex(0x8ad0ff), hex(0xff6a6a), hex(0xc09aff), hex(0xffd870),
                        hex(0xfff4b0), hex(0x8ae0a8), hex(0x9ad8ff)};

}  // namespace

namespace items {
void drawEarrings(cairo_t* cr, int n) {
    earringsOnFigure(cr, n);
}
// Unlike drawEarrings, this does no mapping: it draws in close-up units, so for the figure the
// caller applies toFigure first, as the necklace job below does.
void drawNecklace(cairo_t* cr, int n) {
    necklace(cr, n);
}
void drawBraceletOnWrist(cairo_t* cr, int n) {
    braceletOnWrist(cr, n);
}
}  // namespace items

void addJewelleryJobs(JobList& jobs) {
    // The count must agree with the twelve entries of kNecklaces and the thirteen of kTints. A
    // higher number would run past both arrays, while earrings and bracelets would repeat their
    // default design.
    for (int n = 1; n <= 12; ++n) {
        const Rgb tint = kTints[n];
        const std::string closeUp = name("makeup/earrings/%d.png", n),
                          onFigure = name("dress/earring/%d.png", n),
                          icon = name("dress/icons/earring/%d.png", n);
        // The number, the file names and the tint are copied into the job, so it does not depend
        // on the loop's variables. The job list is held by reference and must outlive its jobs.
        jobs.add({closeUp, onFigure, icon}, [&jobs, n, closeUp, onFigure, icon, tint] {
            Picture p = picture(L::kEarringsCloseUp);
            earrings(p.cr(), n);
            jobs.save(p, closeUp);
            Picture f = picture(L::kEarrings);
            earringsOnFigure(f.cr(), n);
            jobs.save(f, onFigure);
            // The icon's picture spans x from -60 to 60 and y from -130 to 10 around a lobe at (0,
            // 0). That leaves room for the longest design, whose lower star is centred at -98, and
            // a little space above the hook.
            Picture one(-60, -130, 120, 140);
            earring(one.cr(), n);
            writeIcon(jobs, one.surface(), icon, tint);
        });
        const std::string neckCloseUp = name("makeup/necklace/%d.png", n),
                          neckFigure = name("dress/necklace/%d.png", n),
                          neckIcon = name("dress/icons/necklace/%d.png", n);
        jobs.add({neckCloseUp, neckFigure, neckIcon}, [&jobs, n, neckCloseUp, neckFigure, neckIcon, tint] {
            Picture p = picture(L::kNecklaceCloseUp);
            necklace(p.cr(), n);
            jobs.save(p, neckCloseUp);
            Picture f = picture(L::kNecklace);
            toFigure(f.cr());
            necklace(f.cr(), n);
            jobs.save(f, neckFigure);
            // The icon is made from the close-up picture drawn at the start of the job, so the
            // necklace is not drawn a third time.
            writeIcon(jobs, p.surface(), neckIcon, tint);
        });
        const std::string wrist = name("dress/bracelet/%d.png", n),
                          wristIcon = name("dress/icons/bracelet/%d.png", n);
        jobs.add({wrist, wristIcon}, [&jobs, n, wrist, wristIcon, tint] {
            Picture f = picture(L::kBracelet);
            braceletOnWrist(f.cr(), n);
            jobs.save(f, wrist);
            Picture big(-14, -14, 112, 112);
            cairo_scale(big.cr(), 4, 4);
            cairo_translate(big.cr(), 0, 0);
            cairo_save(big.cr());
            // At four times the size this puts the bracelet's centre at (42, 48). The picture runs
            // from -14 to 98, so its middle is at 42: the bracelet is centred sideways and sits 6
            // high, which leaves more room for charms below.
            cairo_translate(big.cr(), 10.5, 12);
            bracelet(big.cr(), n);
            cairo_restore(big.cr());
            writeIcon(jobs, big.surface(), wristIcon, tint);
        });
    }
}

}  // namespace assetgen::figures
