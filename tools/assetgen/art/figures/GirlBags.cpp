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

void drawStrap(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kBagTop.x, kBagTop.y);
    cairo_curve_to(cr, kBagTop.x - 2, 640, kLeftShoulderTop.x - 2, 700, kLeftShoulderTop.x,
                   kLeftShoulderTop.y);
    // A band a finger's width on the figure, not a thread: dark edges round a light middle.
    setColor(cr, hex(0x6a3a2a));
    lineWidthPx(cr, 6.5);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xd8a050));
    lineWidthPx(cr, 3.6);
    cairo_stroke(cr);
}

void drawBag(cairo_t* cr, int n) {
    const double x = kBagTop.x, top = 558;
    // The ring the strap hooks into.
    cairo_new_path(cr);
    cairo_arc(cr, x, top + 6, 3.2, 0, 2 * M_PI);
    setColor(cr, hex(0xd8a050));
    lineWidthPx(cr, 1.6);
    cairo_stroke(cr);
    ShapeGroup g;
    Rgb c;
    switch (n) {
        case 1:
            c = hex(0xff6aa8);
            g.add([=](cairo_t* p) {
                polyPath(p, {{x - 22, top}, {x + 22, top}, {x + 28, top - 44}, {x - 28, top - 44}});
            });
            break;
        case 2:
            c = hex(0xffd23a);
            g.add([=](cairo_t* p) { ellipsePath(p, x, top - 24, 25, 25); });
            break;
        case 3:
            c = hex(0x4a9aff);
            g.add([=](cairo_t* p) { heartPath(p, x, top - 26, 26); });
            break;
        case 4:
            c = hex(0xfff6ee);
            g.add([=](cairo_t* p) { roundRectPath(p, x - 30, top - 30, 60, 30, 10); });
            break;
        case 5:
            c = hex(0xe8203a);
            g.add([=](cairo_t* p) { starPath(p, x, top - 26, 30, 14, 5); });
            break;
        case 6:
            c = hex(0xd8a050);
            g.add([=](cairo_t* p) {
                polyPath(p, {{x - 26, top}, {x + 26, top}, {x + 20, top - 40}, {x - 20, top - 40}});
            });
            break;
        case 7:
            c = hex(0x9a5ae0);
            g.add([=](cairo_t* p) { roundRectPath(p, x - 24, top - 40, 48, 40, 6); });
            break;
        case 8:
            c = hex(0xff9a3a);
            g.add([=](cairo_t* p) {
                ellipsePath(p, x, top - 24, 26, 23);
                polyPath(p, {{x - 24, top - 14}, {x - 20, top + 6}, {x - 8, top - 4}});
                polyPath(p, {{x + 24, top - 14}, {x + 20, top + 6}, {x + 8, top - 4}});
            });
            break;
        case 9:
            c = hex(0x5ad8b8);
            g.add([=](cairo_t* p) {
                smoothPath(
                    p, {{x - 22, top}, {x + 22, top}, {x + 26, top - 30}, {x, top - 46}, {x - 26, top - 30}},
                    true, 0.8);
            });
            break;
        case 10:
            c = hex(0xffffff);
            g.add([=](cairo_t* p) {
                polyPath(p, {{x - 26, top}, {x + 26, top}, {x + 30, top - 46}, {x - 30, top - 46}});
            });
            break;
        case 11:
            c = hex(0xffc83a);
            g.add([=](cairo_t* p) {
                cairo_new_sub_path(p);
                cairo_arc(p, x, top - 34, 30, 0, M_PI);
                cairo_close_path(p);
            });
            break;
        default:
            c = hex(0xe8203a);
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
            break;
    }
    g.paint(cr, c, 1.4);
    cairo_save(cr);
    g.clipTo(cr);
    Random rng(n);
    switch (n) {
        case 1:
            polyPath(cr, {{x - 24, top}, {x + 24, top}, {x + 20, top - 18}, {x - 20, top - 18}});
            setColor(cr, shade(c, -0.2));
            cairo_fill(cr);
            heartPath(cr, x, top - 18, 5);
            setColor(cr, hex(0xffd23a));
            cairo_fill(cr);
            break;
        case 2:
            items::flowerTrim(cr, x, top - 24, 7, hex(0xffffff));
            break;
        case 3:
            setColor(cr, Rgb{1, 1, 1}, 0.6);
            ellipsePath(cr, x - 10, top - 14, 6, 4);
            cairo_fill(cr);
            break;
        case 4:
            for (int k = 0; k < 8; ++k) {
                ellipsePath(cr, x - 24 + k * 7, top - 4, 3, 3);
                setColor(cr, hex(0xe8dcd0));
                cairo_fill(cr);
            }
            ellipsePath(cr, x, top - 16, 5, 5);
            setColor(cr, hex(0x8ad0ff));
            cairo_fill(cr);
            break;
        case 5:
            starPath(cr, x, top - 26, 12, 5, 5);
            setColor(cr, hex(0xffd23a));
            cairo_fill(cr);
            break;
        case 6:
            setColor(cr, shade(c, -0.3), 0.6);
            lineWidthPx(cr, 1.2);
            for (int k = 0; k < 6; ++k) {
                cairo_move_to(cr, x - 30, top - 6 - k * 7);
                cairo_line_to(cr, x + 30, top - 6 - k * 7);
            }
            cairo_stroke(cr);
            items::flowerTrim(cr, x - 8, top - 6, 4, hex(0xff8ac8));
            items::flowerTrim(cr, x + 10, top - 8, 4, hex(0xffffff));
            break;
        case 7: {
            ShapeGroup b;
            b.add([=](cairo_t* p) {
                polyPath(p, {{x, top - 18}, {x - 14, top - 8}, {x - 14, top - 28}});
                polyPath(p, {{x, top - 18}, {x + 14, top - 8}, {x + 14, top - 28}});
            });
            b.paint(cr, hex(0xff8ad0), 1.0);
            break;
        }
        case 8:
            for (int s : {-1, 1}) {
                ellipsePath(cr, x + s * 9, top - 22, 3, 4);
                setColor(cr, hex(0x2a1a1a));
                cairo_fill(cr);
            }
            polyPath(cr, {{x - 3, top - 30}, {x + 3, top - 30}, {x, top - 34}});
            setColor(cr, hex(0xff5a8a));
            cairo_fill(cr);
            break;
        case 9:
            cairo_rectangle(cr, x - 30, top - 14, 60, 6);
            setColor(cr, hex(0xffffff), 0.8);
            cairo_fill(cr);
            break;
        case 10: {
            const Rgb cs[] = {hex(0xff5a5a), hex(0xffa03a), hex(0xffe04a),
                              hex(0x5ad07a), hex(0x4aa0ff), hex(0xb06aff)};
            for (int k = 0; k < 6; ++k) {
                cairo_rectangle(cr, x - 32, top - 8 - k * 8, 64, 8);
                setColor(cr, cs[k]);
                cairo_fill(cr);
            }
            break;
        }
        case 11:
            for (int k = 0; k < 40; ++k) {
                ellipsePath(cr, rng.range(x - 30, x + 30), rng.range(top - 34, top), 2, 2);
                setColor(cr, Rgb{1, 1, 1}, rng.range(0.4, 0.9));
                cairo_fill(cr);
            }
            break;
        case 12:
            for (int k = 0; k < 12; ++k) {
                ellipsePath(cr, rng.range(x - 18, x + 18), rng.range(top - 40, top - 4), 1.5, 2.2);
                setColor(cr, hex(0xfff08a));
                cairo_fill(cr);
            }
            break;
        default:
            break;
    }
    cairo_restore(cr);
    if (n == 12) {
        ShapeGroup leaf;
        leaf.add([=](cairo_t* p) {
            ellipsePath(p, x - 8, top - 50, 9, 4);
            ellipsePath(p, x + 8, top - 50, 9, 4);
        });
        leaf.paint(cr, hex(0x4ab04a), 1.0);
    }
}

}  // namespace

namespace items {
void drawBagStrap(cairo_t* cr) {
    drawStrap(cr);
}
void drawBag(cairo_t* cr, int n) {
    figures::drawBag(cr, n);
}
}  // namespace items

}  // namespace assetgen::figures
