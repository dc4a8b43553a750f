// SPDX-License-Identifier: MIT
// What the man holds in his raised hand: flowers, balloons, a cane and the rest, drawn about
// his fist and grown as large as their place allows.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/JobList.h"
#include "tools/assetgen/art/figures/ManLines.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures::man {

using namespace lines;

namespace {

/// A stick from his fist to (x1, y1), outlined.
void stick(cairo_t* cr, double x1, double y1, Rgb c, double w) {
    // One path is stroked twice, the darker colour first and 1.6 wider, which leaves a rim of 0.8
    // on each side. The first stroke must preserve the path or the second would have nothing to
    // draw. The stick starts 8 above the fist's centre.
    const double x = kFistX, y = kFistY;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + 8);
    cairo_line_to(cr, x1, y1);
    setColor(cr, shade(c, -0.4));
    lineWidthPx(cr, w + 1.6);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    lineWidthPx(cr, w);
    cairo_stroke(cr);
}

/// A five-petal flower with a yellow heart.
void flower(cairo_t* cr, double fx, double fy, double r, Rgb c) {
    ShapeGroup f;
    f.add([=](cairo_t* p) {
        // Petal centres lie r from the middle, 72 degrees apart with the first straight up, and
        // each petal has radius r. Neighbours overlap, and the whole flower reaches 2r: 13 units
        // for the bouquet's 6.5.
        for (int k = 0; k < 5; ++k) {
            const double a = M_PI / 2 + k * 2 * M_PI / 5;
            ellipsePath(p, fx + std::cos(a) * r, fy + std::sin(a) * r, r, r);
        }
    });
    f.paint(cr, c, 1.0);
    ellipsePath(cr, fx, fy, r * 0.6, r * 0.6);
    fillOutlined(cr, hex(0xffd23a), 0.8);
}

// Each item is drawn about his fist at (kFistX, kFistY).

/// A bouquet of six flowers in pink paper.
void bouquet(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    // Stems first, then flowers, then paper. The paper's top edge at y + 46 covers the foot of the
    // lowest flowers, which reach down to about y + 41, so they seem to stand in it.
    for (double dx : {-14.0, -4.0, 6.0, 14.0}) stick(cr, x + dx, y + 48, hex(0x4aa04a), 2);
    const Rgb cs[] = {hex(0xff5a8a), hex(0xffffff), hex(0xffd23a),
                      hex(0xb06aff), hex(0xff8a3a), hex(0xff5a8a)};
    const Pt at[] = {{x - 20, y + 56}, {x, y + 62},      {x + 18, y + 54},
                     {x - 10, y + 76}, {x + 10, y + 78}, {x - 26, y + 72}};
    // The count must match both arrays above, colours and places, which are paired by index.
    for (int k = 0; k < 6; ++k) flower(cr, at[k].x, at[k].y, 6.5, cs[k]);
    ShapeGroup paper;
    paper.add([=](cairo_t* p) {
        polyPath(p, {{x - 4, y - 4}, {x + 4, y - 4}, {x + 26, y + 46}, {x - 26, y + 46}});
    });
    paper.paint(cr, hex(0xffc8e0), 1.2, 0.95);
    ellipsePath(cr, x, y + 18, 6, 4);
    fillOutlined(cr, hex(0xff3a6a), 1.0);
}

/// One red rose.
void rose(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    stick(cr, x - 4, y + 80, hex(0x3a9a3a), 2.4);
    ellipsePath(cr, x + 6, y + 40, 8, 3.5);
    fillOutlined(cr, hex(0x4ab04a), 1.0);
    // The bloom's lower edge is at y + 77, so it hides the end of the stem at y + 80. Both lean 4
    // to the left.
    ellipsePath(cr, x - 4, y + 92, 15, 15);
    fillOutlined(cr, hex(0xe8203a), 1.4);
    setColor(cr, hex(0x9a1020));
    lineWidthPx(cr, 1.4);
    // Clears the current point, as cairo_arc would otherwise draw a line to the start of the curl.
    // The arc stops short of a full turn and stays open.
    cairo_new_path(cr);
    cairo_arc(cr, x - 4, y + 92, 8, 0.4, 5.4);
    cairo_stroke(cr);
}

/// A heart balloon on its string.
void heartBalloon(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + 8);
    // The control points lie on opposite sides of the fist, which gives the string its S shape.
    cairo_curve_to(cr, x - 10, y + 60, x + 10, y + 100, x - 6, y + 124);
    setColor(cr, hex(0x6a6a7a));
    lineWidthPx(cr, 1.4);
    cairo_stroke(cr);
    heartPath(cr, x - 8, y + 148, 30);
    fillOutlined(cr, hex(0xff3a6a), 1.6);
    ellipsePath(cr, x - 20, y + 160, 6, 9);
    setColor(cr, Rgb{1, 1, 1}, 0.6);
    cairo_fill(cr);
}

/// An ice cream with two scoops and a cherry.
void iceCream(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    ShapeGroup cone;
    // The cone's tip is 8 below the fist's centre, so he grips it near the point. Scoops and
    // cherry follow from the bottom up, each one lapping over the piece beneath.
    cone.add([=](cairo_t* p) { polyPath(p, {{x, y - 8}, {x - 15, y + 40}, {x + 15, y + 40}}); });
    cone.paint(cr, hex(0xe0a850), 1.2);
    ellipsePath(cr, x, y + 50, 16, 14);
    fillOutlined(cr, hex(0xff9ac8), 1.2);
    ellipsePath(cr, x, y + 72, 14, 13);
    fillOutlined(cr, hex(0x8ae8c0), 1.2);
    ellipsePath(cr, x + 2, y + 90, 5, 5);
    fillOutlined(cr, hex(0xe8203a), 1.0);
}

/// A present with a golden ribbon.
void present(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    roundRectPath(cr, x - 26, y + 10, 52, 44, 4);
    fillOutlined(cr, hex(0x4aa0ff), 1.4);
    // Both ribbon bands go into one path and one fill. The level one, y + 28 to y + 36, sits at
    // mid-height of the box, which runs from y + 10 to y + 54.
    cairo_rectangle(cr, x - 4, y + 10, 8, 44);
    cairo_rectangle(cr, x - 26, y + 28, 52, 8);
    setColor(cr, hex(0xffd23a));
    cairo_fill(cr);
    ShapeGroup bow;
    bow.add([=](cairo_t* p) {
        polyPath(p, {{x, y + 56}, {x - 16, y + 68}, {x - 14, y + 52}});
        polyPath(p, {{x, y + 56}, {x + 16, y + 68}, {x + 14, y + 52}});
    });
    bow.paint(cr, hex(0xffd23a), 1.2);
}

/// A microphone.
void microphone(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    stick(cr, x, y + 38, hex(0x2a2a34), 6);
    // The head reaches down to y + 35 and so covers the end of the handle at y + 38.
    ellipsePath(cr, x, y + 48, 13, 13);
    fillOutlined(cr, hex(0xb8bcc8), 1.4);
    setColor(cr, hex(0x7a7e8a));
    lineWidthPx(cr, 0.8);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, x - 12, y + 48 + k * 4);
        cairo_line_to(cr, x + 12, y + 48 + k * 4);
    }
    cairo_stroke(cr);
}

/// A swirly lollipop.
void lollipop(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    stick(cr, x, y + 60, hex(0xffffff), 3);
    ellipsePath(cr, x, y + 84, 26, 26);
    fillOutlined(cr, hex(0xff5ab0), 1.4);
    setColor(cr, hex(0xffffff));
    lineWidthPx(cr, 4);
    cairo_new_path(cr);
    // The radius grows evenly with the angle, which makes a spiral of nearly three turns. The last
    // step has radius 59 * 0.38 = 22.4; with half the line's width of 4 added it still lies within
    // the sweet's 26. More steps would soon run over the rim.
    for (int k = 0; k < 60; ++k) {
        const double a = k * 0.3, r = k * 0.38;
        const double px2 = x + std::cos(a) * r, py = y + 84 + std::sin(a) * r;
        if (k == 0)
            cairo_move_to(cr, px2, py);
        else
            cairo_line_to(cr, px2, py);
    }
    cairo_stroke(cr);
}

/// A cup of hot cocoa, steaming.
void hotCocoa(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    polyPath(cr, {{x - 14, y - 6}, {x + 14, y - 6}, {x + 17, y + 36}, {x - 17, y + 36}});
    fillOutlined(cr, hex(0xffffff), 1.4);
    cairo_rectangle(cr, x - 15, y + 8, 30, 12);
    setColor(cr, hex(0x9a5a2a));
    cairo_fill(cr);
    roundRectPath(cr, x - 19, y + 36, 38, 7, 3);
    fillOutlined(cr, hex(0xe0a060), 1.2);
    setColor(cr, hex(0xc8c8d8), 0.9);
    lineWidthPx(cr, 2);
    // Three wisps 8 apart, starting at y + 48, clear of the lid's top at y + 43.
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + k * 8, y + 48);
        cairo_curve_to(cr, x + k * 8 + 6, y + 58, x + k * 8 - 6, y + 66, x + k * 8, y + 76);
        cairo_stroke(cr);
    }
}

/// A star wand with sparkles.
void starWand(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    stick(cr, x - 4, y + 70, hex(0xb06aff), 3);
    starPath(cr, x - 6, y + 92, 28, 12, 5);
    fillOutlined(cr, hex(0xffe04a), 1.6);
    // Sparkles 22 apart, every second one 14 lower, so they zigzag above the star.
    for (int k = 0; k < 4; ++k) {
        starPath(cr, x - 40 + k * 22, y + 130 - (k % 2) * 14, 5, 2, 4);
        setColor(cr, hex(0xfff08a));
        cairo_fill(cr);
    }
}

/// A teddy bear with a bow.
void teddyBear(cairo_t* cr) {
    const double x = kFistX, y = kFistY;
    const Rgb fur = hex(0xc0844a);
    ShapeGroup bear;
    // Body, head and ears share one group and one fur colour; the face is painted over them.
    bear.add([=](cairo_t* p) {
        ellipsePath(p, x - 4, y + 28, 20, 24);
        ellipsePath(p, x - 4, y + 66, 19, 17);
        ellipsePath(p, x - 18, y + 80, 7, 7);
        ellipsePath(p, x + 10, y + 80, 7, 7);
    });
    bear.paint(cr, fur, 1.4);
    ellipsePath(cr, x - 4, y + 60, 8, 6);
    setColor(cr, hex(0xf0d0a0));
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        ellipsePath(cr, x - 4 + s * 7, y + 70, 2, 2);
        setColor(cr, hex(0x2a1a1a));
        cairo_fill(cr);
    }
    // The nose sets no colour of its own: it takes the dark one left by the eyes, so it has to
    // stay right after them.
    ellipsePath(cr, x - 4, y + 62, 2.5, 2);
    cairo_fill(cr);
    // The bow goes last, over the neck, where the head's lower edge meets the body.
    ellipsePath(cr, x - 4, y + 48, 7, 4);
    fillOutlined(cr, hex(0xff3a6a), 1.0);
}

/// The hand items in the game's order.
const std::array<void (*)(cairo_t*), 10> kHandItems{
    {bouquet, rose, heartBalloon, iceCream, present, microphone, lollipop, hotCocoa, starWand, teddyBear}};

void handItem(cairo_t* cr, int n) {
    // n counts from 1 and is not checked, so it must be between 1 and 10.
    kHandItems[static_cast<size_t>(n - 1)](cr);
}

}  // namespace

void drawHandItem(cairo_t* cr, int n) {
    // As large as his hand's place allows, up to twice the first drawing, grown about the fist.
    const auto draw = [n](cairo_t* c, double s) {
        cairo_save(c);
        // Moving the fist to the origin, scaling and moving back keeps the fist in place: at s = 2
        // a point 40 above it ends up 80 above it. The item grows out of the hand without sliding
        // off it.
        cairo_translate(c, kFistX, kFistY);
        cairo_scale(c, s, s);
        cairo_translate(c, -kFistX, -kFistY);
        handItem(c, n);
        cairo_restore(c);
    };
    draw(cr, largestFittingScale(layout::kHandItem, draw));
}

}  // namespace assetgen::figures::man
