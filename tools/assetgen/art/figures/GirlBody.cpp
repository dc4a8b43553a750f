// SPDX-License-Identifier: MIT
// The girl's full-length body in figure space. Its head is the close-up head
// drawn through the close-up to figure mapping.
#include <cmath>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Palette.h"

namespace assetgen::figures::girl {

namespace {

constexpr double C = kFigCx;

/// A child's torso: a soft waist only a little narrower than the chest and hips.
std::vector<Pt> torsoOutline() {
    const std::vector<Pt> left{{C, 762},      {C - 15, 756}, {C - 20, 748}, {C - 34, 743},
                               {C - 45, 735}, {C - 45, 716}, {C - 39, 696}, {C - 38, 676},
                               {C - 34, 650}, {C - 30, 614}, {C - 33, 586}, {C - 41, 556},
                               {C - 43, 530}, {C - 39, 502}, {C - 26, 482}, {C, 476}};
    return mirrorClose(left, C);
}

void leg(cairo_t* cr, int side) {
    const double s = side;
    limbPath(cr,
             {{C + s * 22, 535}, {C + s * 21, 420}, {C + s * 19, 300}, {C + s * 19, 210}, {C + s * 20, 100}},
             {25, 20, 14.5, 14, 8});
}

void foot(cairo_t* cr, int side) {
    cairo_save(cr);
    cairo_translate(cr, C + side * (kFeetDx + 1), 80);
    cairo_rotate(cr, side * 0.12);
    ellipsePath(cr, 0, 0, 9.5, 16);
    cairo_restore(cr);
}

// The right arm always hangs the same way: the bracelet's wrist is fixed. The left arm is
// each girl's own gesture; its upper arm stays in the sleeves' place.
void arm(cairo_t* cr, int side, int pose) {
    if (side > 0) {
        limbPath(cr, {{C + 38, 728}, {C + 57, 680}, {C + 75, 626}, {C + 97, 566}, {C + 119, 511}},
                 {12, 10.7, 8.8, 8, 6.8});
        return;
    }
    switch (pose) {
        case 1:  // elbow bent, the hand out at her side as if about to skip
            limbPath(
                cr,
                {{C - 38, 728}, {C - 55, 680}, {C - 70, 636}, {C - 86, 598}, {C - 96, 560}, {C - 98, 534}},
                {12, 10.7, 9, 8.4, 7.8, 6.8});
            break;
        case 2:  // waving hello
            limbPath(
                cr,
                {{C - 38, 728}, {C - 55, 684}, {C - 70, 652}, {C - 86, 672}, {C - 95, 708}, {C - 98, 738}},
                {12, 10.7, 9, 8.2, 7.4, 6.8});
            break;
        case 3:  // a hand on her waist, the elbow out
            limbPath(
                cr,
                {{C - 38, 728}, {C - 58, 684}, {C - 80, 650}, {C - 94, 628}, {C - 78, 606}, {C - 52, 596}},
                {12, 10.7, 9.2, 8.8, 8, 7.4});
            break;
        default:  // relaxed at her side
            limbPath(cr, {{C - 38, 728}, {C - 55, 680}, {C - 67, 628}, {C - 77, 575}, {C - 86, 524}},
                     {12, 10.7, 8.8, 8, 6.8});
            break;
    }
}

void hand(cairo_t* cr, int side, int pose) {
    cairo_save(cr);
    double thumbX = side * -5.5, thumbY = 5;
    if (side > 0) {
        cairo_translate(cr, C + 125, 495);
        cairo_rotate(cr, -0.38);
    } else if (pose == 1) {
        cairo_translate(cr, C - 99, 520);
        cairo_rotate(cr, 0.05);
    } else if (pose == 2) {
        // Fingers up, the thumb to the inside.
        cairo_translate(cr, C - 99, 752);
        cairo_rotate(cr, 0.15);
        thumbX = 6.5, thumbY = -3;
    } else if (pose == 3) {
        cairo_translate(cr, C - 46, 596);
        cairo_rotate(cr, 1.45);
    } else {
        cairo_translate(cr, C - 89, 507);
        cairo_rotate(cr, 0.15);
    }
    // A child's hand: a round palm, a thumb and four short fingers that read at phone size.
    const double tips = pose == 2 && side < 0 ? 1 : -1;  // the waving hand's fingers point up
    ellipsePath(cr, 0, -tips * 1.5, 7.5, 9.5);
    ellipsePath(cr, thumbX, thumbY, 3.2, 5.5);
    for (int k = 0; k < 4; ++k) {
        const double fx = -4.8 + k * 3.2, len = k == 0 || k == 3 ? 4.2 : 5.2;
        ellipsePath(cr, fx, tips * (7.5 + len * 0.6), 1.9, len);
    }
    cairo_restore(cr);
}

}  // namespace

void drawBody(cairo_t* cr, const GirlLook& g) {
    cairo_save(cr);
    toFigure(cr);
    drawHeadSkin(cr, g, false, false, [&g](ShapeGroup& grp) {
        auto inFigure = [](std::function<void(cairo_t*)> f) {
            return [f](cairo_t* c) {
                cairo_save(c);
                fromFigure(c);
                f(c);
                cairo_restore(c);
            };
        };
        for (int side : {-1, 1}) {
            grp.add(inFigure([side](cairo_t* c) { leg(c, side); }));
            grp.add(inFigure([side](cairo_t* c) { foot(c, side); }));
            grp.add(inFigure([side, &g](cairo_t* c) { arm(c, side, g.pose); }));
            grp.add(inFigure([side, &g](cairo_t* c) { hand(c, side, g.pose); }));
        }
        grp.add(inFigure([](cairo_t* c) { smoothPath(c, torsoOutline(), true, 0.9); }));
    });
    drawEyeWhites(cr, girlOf(g));
    drawPupils(cr, g.pupil);
    cairo_restore(cr);

    // Knees and a soft shade down the legs.
    const Rgb line = shade(g.skin, -0.42);
    setColor(cr, line, 0.35);
    lineWidthPx(cr, 1.0);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, C + side * 14, 292);
        cairo_curve_to(cr, C + side * 17, 286, C + side * 22, 286, C + side * 25, 292);
        cairo_stroke(cr);
    }
    // A simple slip under every dress: a bandeau and shorts.
    const Rgb slip = hex(0xf4e6ff);
    ShapeGroup top;
    top.add([](cairo_t* c) {
        polyPath(c, {{C - 40, 697}, {C - 32, 646}, {C + 32, 646}, {C + 40, 697}, {C, 690}});
    });
    top.paintOutlined(cr, slip, shade(slip, -0.4), 1.0);
    ShapeGroup shorts;
    shorts.add([](cairo_t* c) {
        smoothPath(c,
                   {{C - 30, 588},
                    {C - 42, 540},
                    {C - 42, 500},
                    {C - 6, 494},
                    {C, 500},
                    {C + 6, 494},
                    {C + 42, 500},
                    {C + 42, 540},
                    {C + 30, 588}},
                   true, 0.5);
    });
    shorts.paintOutlined(cr, slip, shade(slip, -0.4), 1.0);
}

}  // namespace assetgen::figures::girl
