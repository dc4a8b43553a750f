// SPDX-License-Identifier: MIT
// What the girl wears on her head (tiaras, crowns, flowers, bows, veils) and the parts
// of it that lie behind her hair.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures {

using namespace girl;

namespace {

// Draws one numbered piece of headwear in figure space, where y grows upwards and x is measured
// from the centre line C. Callers enter through the items functions; the front and back drawings
// each pass through the same cranium warp before a branch on the item number picks the shapes.
// Coordinates in those branches therefore fit the small cranium, not the head as finally seen.
// Only some items have a back part, and where both go on one surface the back must be drawn first.
constexpr double C = kFigCx;

// --- Headwear ---------------------------------------------------------------

constexpr double kHeadTop = 878;  // top of the hair on most styles

// The band's ends lie at height cy, its underside sags between them and the middle point rises to
// cy + 24; w is half the width. Item 1 passes cy = 880 and w = 26, so it spans C - 26 to C + 26
// and peaks at 904.
void tiara(cairo_t* cr, double cy, double w, Rgb metal, Rgb gemColour) {
    ShapeGroup g;
    g.add([=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, C - w, cy);
        cairo_line_to(c, C - w * 0.7, cy + 10);
        cairo_line_to(c, C - w * 0.4, cy + 6);
        cairo_line_to(c, C - w * 0.2, cy + 16);
        cairo_line_to(c, C, cy + 24);
        cairo_line_to(c, C + w * 0.2, cy + 16);
        cairo_line_to(c, C + w * 0.4, cy + 6);
        cairo_line_to(c, C + w * 0.7, cy + 10);
        cairo_line_to(c, C + w, cy);
        cairo_curve_to(c, C + w * 0.5, cy - 6, C - w * 0.5, cy - 6, C - w, cy);
        cairo_close_path(c);
    });
    g.paint(cr, metal, 1.2);
    for (int k = -1; k <= 1; ++k) {
        // The middle gem is larger and sits higher, under the peak; the side gems move out with w,
        // to 11.7 from the centre when w is 26.
        ellipsePath(cr, C + k * w * 0.45, cy + (k == 0 ? 13 : 5), k == 0 ? 4 : 2.8, k == 0 ? 4 : 2.8);
        fillOutlined(cr, gemColour, 0.8);
    }
}

// Each petal is a circle of radius r centred r away from (x, y), so neighbours overlap at the
// middle and the flower reaches 2r, twice the radius passed in. The first petal points straight
// up.
void flowerAt(cairo_t* cr, double x, double y, double r, Rgb petal) {
    ShapeGroup f;
    f.add([=](cairo_t* c) {
        for (int k = 0; k < 5; ++k) {
            const double a = M_PI / 2 + k * 2 * M_PI / 5;
            ellipsePath(c, x + std::cos(a) * r, y + std::sin(a) * r, r, r);
        }
    });
    f.paint(cr, petal, 1.0);
    ellipsePath(cr, x, y, r * 0.6, r * 0.6);
    fillOutlined(cr, hex(0xffd23a), 0.8);
}

// Paint order is stacking order within each case. A number without a case of its own, 10 included,
// falls to the default and gets the antennae.
void drawHeadwearOnSmallHead(cairo_t* cr, int n) {
    switch (n) {
        case 1:
            tiara(cr, kHeadTop + 2, 26, hex(0xffd23a), hex(0xff4a8a));
            break;
        case 2: {
            const Rgb cs[] = {hex(0xff8ac8), hex(0xffffff), hex(0xffe04a), hex(0xb08aff)};
            for (int k = 0; k < 9; ++k) {
                // The garland arches across the head: k = 0 gives (C - 42, 868), k = 4 the top at
                // (C, 886) and k = 8 (C + 42, 868). Each leaf is filled before its flower, so the
                // petals cover its inner end.
                const double t = k / 8.0, x = C - 42 + 84 * t, y = kHeadTop - 10 + std::sin(t * M_PI) * 18;
                ellipsePath(cr, x + 4, y - 4, 6, 3);
                setColor(cr, hex(0x4ab04a));
                cairo_fill(cr);
                flowerAt(cr, x, y, 4.6, cs[k % 4]);
            }
            break;
        }
        case 3: {
            ShapeGroup brim;
            brim.add([](cairo_t* c) { ellipsePath(c, C, 872, 66, 14); });
            brim.paint(cr, hex(0xf0d08a), 1.4);
            ShapeGroup crown;
            crown.add([](cairo_t* c) {
                smoothPath(c, {{C - 36, 874}, {C - 34, 910}, {C, 922}, {C + 34, 910}, {C + 36, 874}}, true);
            });
            crown.paint(cr, hex(0xf4d898), 1.4);
            cairo_rectangle(cr, C - 36, 876, 72, 9);
            setColor(cr, hex(0xff5a8a));
            cairo_fill(cr);
            flowerAt(cr, C + 26, 882, 4, hex(0xffffff));
            setColor(cr, hex(0xc8a050), 0.5);
            lineWidthPx(cr, 1);
            for (int k = 0; k < 5; ++k) {
                // Five half-transparent rings suggest woven straw. They grow from 20 by 4 to 60 by
                // 12 and so stay within the 66 by 14 brim.
                ellipsePath(cr, C, 872, 20 + k * 10, 4 + k * 2);
                cairo_stroke(cr);
            }
            break;
        }
        case 4: {
            ShapeGroup bow;
            bow.add([](cairo_t* c) {
                smoothPath(c, {{C + 6, 880}, {C + 40, 908}, {C + 52, 878}, {C + 34, 862}}, true);
                smoothPath(c, {{C + 6, 880}, {C - 28, 906}, {C - 36, 872}, {C - 20, 858}}, true);
                ellipsePath(c, C + 6, 880, 8, 8);
            });
            bow.paint(cr, hex(0xff3a6a), 1.4);
            break;
        }
        case 5: {
            // cairo_arc joins its start to any current point with a straight line, so the path is
            // emptied first. The arc runs over the top of the circle, from about 856 at either
            // side up to 882.
            cairo_new_path(cr);
            cairo_arc(cr, C, 842, 40, 0.35, M_PI - 0.35);
            setColor(cr, hex(0x3a2a3a));
            lineWidthPx(cr, 4.5);
            cairo_stroke(cr);
            for (int s : {-1, 1}) {
                ShapeGroup ear;
                ear.add([s](cairo_t* c) {
                    // The sign s mirrors the ear about the centre line; the smaller pink triangle
                    // below uses the same s to stay inside it.
                    polyPath(c, {{C + s * 14, 874}, {C + s * 34, 912}, {C + s * 38, 866}});
                });
                ear.paint(cr, hex(0x3a2a3a), 1.2);
                polyPath(cr, {{C + s * 20, 874}, {C + s * 32, 900}, {C + s * 34, 872}});
                setColor(cr, hex(0xff9ad0));
                cairo_fill(cr);
            }
            break;
        }
        case 6: {
            ShapeGroup beret;
            beret.add([](cairo_t* c) {
                smoothPath(
                    c, {{C - 44, 872}, {C - 30, 902}, {C + 10, 912}, {C + 46, 892}, {C + 40, 868}, {C, 864}},
                    true);
            });
            beret.paint(cr, hex(0xe8203a), 1.4);
            ellipsePath(cr, C + 6, 913, 3, 4);
            fillOutlined(cr, hex(0xe8203a), 1.0);
            cairo_rectangle(cr, C - 42, 866, 84, 6);
            setColor(cr, hex(0xb01a2a));
            cairo_fill(cr);
            break;
        }
        case 7: {
            // Veil over the crown and a small tiara; the long veil is its back part.
            tiara(cr, kHeadTop + 4, 22, hex(0xe8ecf8), hex(0x8ad0ff));
            for (int s : {-1, 1}) flowerAt(cr, C + s * 26, kHeadTop - 2, 4, hex(0xffffff));
            break;
        }
        case 8: {
            // A big rose clipped at the side.
            const double x = C + 32, y = 872;
            ShapeGroup leaf;
            leaf.add([=](cairo_t* c) {
                ellipsePath(c, x - 10, y - 10, 9, 4);
                ellipsePath(c, x + 12, y - 8, 9, 4);
            });
            leaf.paint(cr, hex(0x4ab04a), 1.0);
            ShapeGroup rose;
            rose.add([=](cairo_t* c) { ellipsePath(c, x, y, 13, 12); });
            rose.paint(cr, hex(0xff3a6a), 1.2);
            setColor(cr, hex(0xb01a4a), 0.8);
            lineWidthPx(cr, 1.4);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 7, 0.5, 5.5);
            cairo_stroke(cr);
            cairo_new_path(cr);
            // The end angle may exceed a full turn: 2.5 to 8 sweeps 5.5 radians, leaving a gap so
            // that the line reads as a curled petal.
            cairo_arc(cr, x + 1, y + 1, 3.5, 2.5, 8);
            cairo_stroke(cr);
            break;
        }
        case 9: {
            ShapeGroup cone;
            cone.add([](cairo_t* c) { polyPath(c, {{C - 26, 876}, {C + 14, 966}, {C + 30, 878}}); });
            cone.paint(cr, hex(0x9a5aff), 1.4);
            cairo_save(cr);
            // Stars are laid out in three columns without regard to the slanting sides, so the
            // clip trims them. For k = 3 the centre is (C - 10, 913), almost on the left edge, and
            // about half the star shows.
            cone.clipTo(cr);
            for (int k = 0; k < 8; ++k) {
                starPath(cr, C - 10 + (k % 3) * 12, 886 + k * 9, 3, 1.2, 5);
                setColor(cr, hex(0xfff08a));
                cairo_fill(cr);
            }
            // The clip must end here, or the brim, which is wider than the cone, would be cut off
            // at its sides.
            cairo_restore(cr);
            ellipsePath(cr, C + 2, 876, 32, 6);
            fillOutlined(cr, hex(0xffd23a), 1.2);
            break;
        }
        default: {
            // Fairy antennae with stars on a pink band.
            cairo_new_path(cr);
            cairo_arc(cr, C, 842, 40, 0.35, M_PI - 0.35);
            setColor(cr, hex(0xff6ab0));
            lineWidthPx(cr, 4.5);
            cairo_stroke(cr);
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, C + s * 12, 878);
                cairo_curve_to(cr, C + s * 14, 900, C + s * 28, 920, C + s * 34, 934);
                setColor(cr, hex(0xff6ab0));
                lineWidthPx(cr, 2.2);
                cairo_stroke(cr);
                starPath(cr, C + s * 35, 938, 10, 4.2, 5, s * 0.2);
                fillOutlined(cr, hex(0xffe04a), 1.2);
            }
            break;
        }
    }
}

// Keep these numbers in step with the branches of drawHeadBackOnSmallHead. The image jobs use the
// answer to decide whether a back file is listed and drawn.
bool hasHeadBack(int n) {
    return n == 4 || n == 7 || n == 9;
}

// A number without a back part draws nothing.
void drawHeadBackOnSmallHead(cairo_t* cr, int n) {
    if (n == 7) {
        ShapeGroup veil;
        veil.add([](cairo_t* c) {
            smoothPath(c,
                       {{C - 36, 890},
                        {C - 70, 800},
                        {C - 116, 600},
                        {C - 140, 390},
                        {C, 372},
                        {C + 140, 390},
                        {C + 116, 600},
                        {C + 70, 800},
                        {C + 36, 890},
                        {C, 900}},
                       true);
        });
        veil.paint(cr, hex(0xffffff), 1.2, 0.72);
        cairo_save(cr);
        veil.clipTo(cr);
        setColor(cr, hex(0xe0e8ff), 0.8);
        for (int i = 0; i <= 28; ++i) {
            // Circles of radius 6 stand 10 apart, so they overlap into a continuous scalloped hem.
            // Their centres rise from 382 in the middle to 390.4 at both ends, following the
            // veil's lower edge, and the clip removes what hangs outside it.
            cairo_arc(cr, C - 140 + i * 10, 382 + std::fabs(i - 14) * 0.6, 6, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    } else if (n == 4) {
        // The bow's two tails fall from under it behind her hair on its side, ending in a V.
        struct Tail {
            // Holds one half width for each point of the line, so both lists need the same length.
            std::vector<Pt> line;
            std::vector<double> halfWidth;
        };
        const Tail tails[] = {
            {{{C + 14, 880}, {C + 46, 858}, {C + 68, 822}, {C + 80, 784}}, {4, 5, 6, 7}},
            {{{C + 10, 876}, {C + 34, 842}, {C + 48, 806}, {C + 52, 768}}, {4, 5, 5.5, 6.5}}};
        for (const Tail& t : tails) {
            ShapeGroup r;
            r.add([&t](cairo_t* c) { limbPath(c, t.line, t.halfWidth); });
            r.paint(cr, hex(0xff3a6a), 1.4);
            // The V cut at the end shows the background through it.
            const Pt e = t.line.back();
            cairo_save(cr);
            // Clearing erases whatever the surface already holds inside the notch, not just the
            // tail. This is why the back part goes down before anything else there; the restore
            // brings normal painting back for the sheen line.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            // The notch is 18 wide, more than the tail's 13 or 14 at its end, so it cuts through
            // both edges. For the first tail it runs from 775 up to its point at 787.
            polyPath(cr, {{e.x - 9, e.y - 9}, {e.x, e.y + 3}, {e.x + 9, e.y - 9}});
            cairo_fill(cr);
            cairo_restore(cr);
            setColor(cr, hex(0xffffff), 0.35);
            lineWidthPx(cr, 1.2);
            smoothPath(cr, t.line, false);
            cairo_stroke(cr);
        }
    } else if (n == 9) {
        ShapeGroup s;
        s.add([](cairo_t* c) {
            // The streamer starts at 918, within the height of the hat's cone, and widens as it
            // falls to 500.
            limbPath(c, {{C + 14, 918}, {C + 70, 860}, {C + 110, 740}, {C + 120, 620}, {C + 140, 500}},
                     {5, 7, 9, 10, 11});
        });
        s.paint(cr, hex(0xd0b0ff), 1.4, 0.85);
    }
}

/// Headwear is drawn for the small cranium and grown with the head (see girl::craniumWarp).
void drawHeadwear(cairo_t* cr, int n) {
    // The shapes must go to the context the warp hands over, c, and not straight to cr.
    girl::drawWarpedInFigure(cr, [n](cairo_t* c) { drawHeadwearOnSmallHead(c, n); });
}

// Uses the same warp as the front, so that the two parts still meet on the grown head.
void drawHeadBack(cairo_t* cr, int n) {
    girl::drawWarpedInFigure(cr, [n](cairo_t* c) { drawHeadBackOnSmallHead(c, n); });
}

}  // namespace

namespace items {
// Skips the cranium warp: the flower lands exactly at the figure position and size the caller
// gives.
void flowerTrim(cairo_t* cr, double x, double y, double r, Rgb petal) {
    flowerAt(cr, x, y, r, petal);
}
void drawHeadwear(cairo_t* cr, int n) {
    // The qualifier is needed: an unqualified call would find this function itself and recurse
    // without end.
    figures::drawHeadwear(cr, n);
}
bool headwearHasBack(int n) {
    return hasHeadBack(n);
}
void drawHeadBack(cairo_t* cr, int n) {
    figures::drawHeadBack(cr, n);
}
}  // namespace items

}  // namespace assetgen::figures
