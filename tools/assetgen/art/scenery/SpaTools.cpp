// SPDX-License-Identifier: MIT
// The spa bench's tools ("spa/tools/..."). Where a tool has a tool point, the
// image is drawn so that the working end (shower head, bristles, tips, puff)
// lies on it.
#include <cmath>

#include "tools/assetgen/art/scenery/Jobs.h"
#include "tools/assetgen/art/scenery/ToolShapes.h"

namespace assetgen::scenery {

namespace {

// Draws the spa tool pictures and offers them as jobs for the scenery generator to run later. Each
// drawing function makes its own Image, paints it from back to front and hands it to Output under
// a fixed or given name, so the jobs share no drawing state. Tools with two looks come from one
// function with a flag or number, which keeps the pair aligned when one picture replaces the
// other. Scattered details such as the bubbles here, which basin and sponge both use, take literal
// seeds, so the pictures come out the same on each run.
void bubbles(cairo_t* cr, double cx, double cy, double spread, int count, std::uint32_t seed, double size) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        // The centres spread about a third as far up and down as sideways, giving a flat bank of
        // foam. The order of the draws, x, y, then radius, decides the pattern for a seed.
        double x = cx + dice.range(-spread, spread), y = cy + dice.range(-spread * 0.35, spread * 0.35);
        double r = dice.range(size * 0.5, size);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, {1, 1, 1}, 0.95);
        // Keeps the circle so the same path can be outlined below.
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xa8c8e8), 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The highlight is offset up and to the left in proportion to the radius, so it stays
        // inside bubbles of any size.
        cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.25, 0, 2 * M_PI);
        setColour(cr, hex(0xcfe8ff));
        cairo_fill(cr);
    }
}

// --- Foam: basin and sponge ---

void foamBasin(Output& out) {
    Image img(190, 120);
    cairo_t* cr = img.cr();
    softShadow(cr, 95, 110, 85, 10, 0.3);
    cairo_move_to(cr, 10, 44);
    cairo_curve_to(cr, 16, 110, 174, 110, 180, 44);
    cairo_close_path(cr);
    fillGradientH(cr, 10, 180, hex(0x9fe0ff), hex(0x3a9ad8), 3);
    // Laid over the flat top edge of the bowl, which runs from 10 to 180 around the same centre,
    // so the opening hides that straight line.
    ellipse(cr, 95, 44, 86, 16);
    fillOutlined(cr, hex(0xc8efff), 3);
    // The centres stay within 24.5 of y 38 and the radius is at most 13, so the highest bubble
    // reaches 0.5 and still fits in the picture.
    bubbles(cr, 95, 38, 70, 22, 7, 13);
    setColour(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 34, 66);
    cairo_curve_to(cr, 40, 86, 56, 94, 70, 96);
    cairo_stroke(cr);
    out.png(img, "spa/tools/2.png");
}

void sponge(Output& out, const std::string& name, Rgb colour, bool soapy) {
    Image img(130, 96);
    cairo_t* cr = img.cr();
    roundRect(cr, 8, 18, 114, 70, 24);
    fillGradient(cr, 18, 88, lighter(colour, 0.25), darker(colour, 0.12), 3);
    // The two seeds give the dry and the soapy sponge different pores; the outline is the same for
    // both.
    Dice dice(soapy ? 31 : 13);
    for (int i = 0; i < 16; ++i) {
        // The ranges leave room for the radius: the widest pore reaches from 15 to 115, inside a
        // body that runs from 8 to 122.
        double x = dice.range(22, 108), y = dice.range(34, 78), r = dice.range(3, 7);
        ellipse(cr, x, y, r, r * 0.8);
        setColour(cr, darker(colour, 0.3), 0.55);
        cairo_fill(cr);
    }
    gloss(cr, 8, 18, 114, 70, 24, 0.35);
    // Suds on top, low enough that the picture holds every bubble whole.
    if (soapy) bubbles(cr, 65, 32, 50, 12, 5, 10);
    out.png(img, name);
}

// --- Shower: head on a long hose ---

void shower(Output& out, const std::string& name, bool spraying) {
    const int W = 140, H = 1000;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // Heights given to flipY count from the bottom edge up, and are turned into cairo's y-down
    // coordinates. The rest of the shower hangs off these two points, so moving one takes its
    // parts along.
    const double headX = 61, headY = flipY(H, 961);
    const double gripX = 80, gripY = flipY(H, 788);  // where the finger holds it
    // hose: ribbed silver tube wiggling down from the handle to the bottom
    cairo_new_path(cr);
    cairo_move_to(cr, gripX + 4, gripY + 90);
    cairo_curve_to(cr, 120, gripY + 260, 30, gripY + 420, 78, gripY + 560);
    // Ends 10 below the picture, so the hose leaves through the bottom edge and its cut end is not
    // seen.
    cairo_curve_to(cr, 118, gripY + 680, 40, gripY + 760, 70, H + 10);
    // One path is stroked again and again, widest first: 20 for the dark edge, then 14 for the
    // silver, which leaves a rim of 3 on both sides. The preserving strokes are what keep the path
    // for the next pass.
    setColour(cr, hex(0x7a8aa0));
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xe2e8f0));
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    // Dashes of 3 with gaps of 6 across the full 14 width read as ribs.
    double dash[2] = {3, 6};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, hex(0xa8b4c8));
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    // Back to solid lines, as the dash setting would otherwise carry over to later strokes on this
    // context.
    cairo_set_dash(cr, nullptr, 0, 0);
    // a shine along the hose
    cairo_save(cr);
    cairo_translate(cr, -3, 0);
    setColour(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // handle from the head down to below the grip
    capsule(cr, headX + 4, headY + 30, gripX + 4, gripY + 92, 15);
    fillGradientH(cr, headX - 14, gripX + 22, hex(0xffffff), hex(0xb8c4d8), 3);
    // The coloured grip is centred on the holding point and reaches 40 above and below it.
    capsule(cr, gripX - 2, gripY - 40, gripX + 6, gripY + 40, 10);
    setColour(cr, hex(0x5fc8ff), 0.7);
    cairo_fill(cr);
    roundRect(cr, gripX - 12, gripY + 84, 34, 18, 6);
    fillOutlined(cr, hex(0xc8d2e2), 2.5);
    // round head facing the viewer, spray holes in rings
    ellipse(cr, headX, headY, 42, 36);
    fillGradient(cr, headY - 36, headY + 36, hex(0xffffff), hex(0xa8b8d0), 3.5);
    ellipse(cr, headX, headY + 2, 30, 25);
    fillOutlined(cr, hex(0xd8e8f8), 2);
    for (int ring = 0; ring < 3; ++ring) {
        // Rings of 1, 7 and 14 holes, 22 in total. Ring 0 needs its own case because ring * 7
        // would be 0 there and the centre hole would be missing.
        int n = ring == 0 ? 1 : ring * 7;
        for (int i = 0; i < n; ++i) {
            double a = i * 2 * M_PI / n;
            // Ring spacing is 10 across but 8.5 down, to follow the slightly flattened face.
            cairo_arc(cr, headX + std::cos(a) * ring * 10, headY + 2 + std::sin(a) * ring * 8.5, 2.6, 0,
                      2 * M_PI);
            setColour(cr, hex(0x4a7ab0));
            cairo_fill(cr);
        }
    }
    if (spraying) {
        // The drops are added after the head is finished, so the wet picture is the dry one plus
        // 14 drops in fixed places.
        Dice dice(9);
        for (int i = 0; i < 14; ++i) {
            double x = headX + dice.range(-30, 30), y = headY + dice.range(-30, 30);
            ellipse(cr, x, y, 3, 4.5);
            setColour(cr, hex(0x6fd0ff), 0.9);
            cairo_fill(cr);
        }
    }
    out.png(img, name);
}

// --- Scrub: jar and brush ---

void creamJar(Output& out, const std::string& name, Rgb cream, Rgb jar, int w, int h) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    // Left of centre to make room for the lid: at w 150 the jar spans 6 to 126, and the lid turns
    // around x 126. Most sizes are fractions of w and h, so the same code serves both jars at 150
    // by 130 and 120 by 110.
    double cx = w * 0.44;
    softShadow(cr, w / 2.0, h - 8, w * 0.45, 8, 0.3);
    roundRect(cr, cx - w * 0.4, h * 0.36, w * 0.8, h * 0.58, 16);
    fillGradientH(cr, cx - w * 0.4, cx + w * 0.4, lighter(jar, 0.3), darker(jar, 0.15), 3);
    roundRect(cr, cx - w * 0.3, h * 0.52, w * 0.6, h * 0.26, 8);
    fillOutlined(cr, {1, 1, 1}, 2);
    heart(cr, cx, h * 0.66, 22);
    setColour(cr, jar);
    cairo_fill(cr);
    // cream swirl peeking over the rim
    ellipse(cr, cx, h * 0.36, w * 0.4, h * 0.09);
    fillOutlined(cr, darker(jar, 0.1), 2.5);
    // The swirl starts and ends on the middle line of the rim and peaks at a tenth of the height.
    // It is painted after the rim, so the cream appears to rise out of it.
    cairo_move_to(cr, cx - w * 0.32, h * 0.36);
    cairo_curve_to(cr, cx - w * 0.3, h * 0.12, cx - w * 0.05, h * 0.22, cx, h * 0.1);
    cairo_curve_to(cr, cx + w * 0.08, h * 0.22, cx + w * 0.3, h * 0.14, cx + w * 0.32, h * 0.36);
    cairo_close_path(cr);
    fillGradient(cr, h * 0.1, h * 0.36, lighter(cream, 0.4), cream, 2.5);
    // the lid leaning against the jar
    cairo_save(cr);
    cairo_translate(cr, w - 24, h * 0.68);  // leaning, and whole inside the picture
    // Turns the lid about 12.6 degrees clockwise around its own origin; the save and restore keep
    // the tilt from reaching anything else.
    cairo_rotate(cr, 0.22);
    roundRect(cr, -9, -h * 0.3, 18, h * 0.56, 8);
    fillGradientH(cr, -10, 10, lighter(jar, 0.3), darker(jar, 0.2), 2.5);
    cairo_restore(cr);
    out.png(img, name);
}

void scrubBrush(Output& out) {
    const int W = 52, H = 96;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // tool point (26, 46): the centre of the bristle face
    const double cx = 26, cy = flipY(H, 46);
    // short wooden grip below
    roundRect(cr, cx - 9, cy + 18, 18, H - cy - 20, 8);
    // The grip starts 18 below the centre, under where the head will be, and ends 2 above the
    // bottom edge. Head and bristles are drawn later and cover its top.
    fillGradientH(cr, cx - 9, cx + 9, hex(0xe8b880), hex(0xa8703a), 2.5);
    // bristles around the oval head
    for (int i = 0; i < 28; ++i) {
        double a = i * 2 * M_PI / 28;
        // Each bristle starts on an ellipse of 16 by 24, inside the 19 by 27 head that is painted
        // afterwards, so the roots are hidden and only the outer ends show.
        cairo_move_to(cr, cx + std::cos(a) * 16, cy + std::sin(a) * 24);
        cairo_line_to(cr, cx + std::cos(a) * 24.5, cy + std::sin(a) * 33);
    }
    setColour(cr, hex(0xff9ac8));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, 19, 27);
    fillGradient(cr, cy - 27, cy + 27, hex(0xf0c890), hex(0xb07a40), 2.5);
    // Five rows of three tufts, 9 apart, with the middle one exactly on the tool point.
    for (int row = -2; row <= 2; ++row)
        for (int col = -1; col <= 1; ++col) {
            cairo_arc(cr, cx + col * 9, cy + row * 9, 2.6, 0, 2 * M_PI);
            setColour(cr, hex(0xffc2dc));
            cairo_fill(cr);
        }
    out.png(img, "spa/tools/5.png");
}

// --- Steam ---

void steamer(Output& out, const std::string& name, Rgb body, bool puffing) {
    const int W = 180, H = 260;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // The bowl, its rim and the puffs are placed from this point, while the base is placed from
    // the bottom edge. The neck joins the two, so it stretches if either one moves.
    const double nx = 90, ny = flipY(H, 240);  // the nozzle's mouth
    softShadow(cr, 90, H - 8, 70, 9, 0.3);
    // base with a water tank
    roundRect(cr, 28, H - 96, 124, 88, 26);
    fillGradientH(cr, 28, 152, lighter(body, 0.35), darker(body, 0.1), 3);
    roundRect(cr, 50, H - 80, 80, 46, 14);
    fillGradient(cr, H - 80, H - 34, hex(0xd8f4ff), hex(0x7fc8f0), 2.5);
    setColour(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 56, H - 56);
    cairo_curve_to(cr, 70, H - 62, 90, H - 50, 124, H - 58);
    cairo_stroke(cr);
    cairo_arc(cr, 138, H - 86, 6, 0, 2 * M_PI);
    fillOutlined(cr, hex(0x6fe07a), 2);
    // neck up to the bowl-shaped nozzle
    capsule(cr, 90, H - 96, 90, ny + 70, 11);
    fillGradientH(cr, 79, 101, hex(0xffffff), hex(0xb8c4d8), 2.5);
    cairo_move_to(cr, nx - 48, ny);
    cairo_line_to(cr, nx + 48, ny);
    // The two curves mirror each other and meet at ny + 70, which is also where the neck ends.
    cairo_curve_to(cr, nx + 40, ny + 50, nx + 16, ny + 66, nx, ny + 70);
    cairo_curve_to(cr, nx - 16, ny + 66, nx - 40, ny + 50, nx - 48, ny);
    cairo_close_path(cr);
    fillGradientH(cr, nx - 48, nx + 48, lighter(body, 0.35), darker(body, 0.1), 3);
    ellipse(cr, nx, ny, 46, 10);
    fillOutlined(cr, hex(0xeaf6ff), 2.5);
    if (puffing) {
        for (int i = 0; i < 3; ++i) {
            // Puffs just over the mouth, whole inside the picture.
            double px = nx - 22 + i * 22, py = ny - 2 - (i % 2) * 4;
            cairo_arc(cr, px, py, 8 + (i % 2) * 2, 0, 2 * M_PI);
            setColour(cr, {1, 1, 1}, 0.85);
            cairo_fill(cr);
        }
    }
    out.png(img, name);
}

// --- Acne and brows ---

void pimpleTool(Output& out, const std::string& name, Rgb grip) {
    // The tip keeps its place about the picture's centre, where a finger lifts it.
    const int W = 84, H = 92;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // Below, the drawing uses the frame's own coordinates: the tip is at the origin and y runs
    // along the tool towards the grip, up to L. The slant of the tool therefore comes from these
    // two points alone.
    TipFrame f(cr, 29, flipY(H, 83), 64, H - 16);
    double L = f.length();
    // the little loop at the tip, then the thin shaft and a grip
    cairo_new_path(cr);
    cairo_arc(cr, 0, 2, 4.5, 0, 2 * M_PI);
    setColour(cr, hex(0x8a98b0));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    // A chunky grip a child's fingers close round.
    roundRect(cr, -2, 6, 4, L * 0.3, 2);
    fillGradientH(cr, -2, 2, hex(0xffffff), hex(0x9aa8c0), 1.2);
    // Shaft and grip are fractions of L, so moving either end point stretches the tool without
    // opening a gap between them.
    band(cr, L * 0.3, L, 19, grip, 12, 2.4);
    // Four ridges 7 apart are collected in one path and stroked together.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -14, L * 0.48 + i * 7);
        cairo_line_to(cr, 14, L * 0.48 + i * 7);
    }
    setColour(cr, darker(grip, 0.3), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    out.png(img, name);
}

/// Chunky tweezers with their tips at (22, 45) bottom-up, arms rising to the right and widening
/// into a grip as broad as a child's finger.
void tweezers(Output& out, const std::string& name, double openness) {
    const int W = 88, H = 170;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // As in pimpleTool, the tips are at the origin and y runs up the arms to L, so the tips stay
    // on the tool point however far the tweezers open.
    TipFrame f(cr, 22, flipY(H, 45), 66, 14);
    double L = f.length();
    const double arm = 20;  // each arm's outer edge at the grip
    // Draws the left arm with side -1 and the right with 1; multiplying x by side mirrors the
    // shape.
    for (int side = -1; side <= 1; side += 2) {
        // Half the opening between the tips: openness 0 gives 1, 0.3 gives 2.05 and 1 gives 4.5.
        double tipGap = 1.0 + openness * 3.5;
        cairo_move_to(cr, side * (tipGap + 2.5), 0);
        // Openness bows the middle of the arm outwards through the control points, but the arm
        // comes back to the same place at L, so the cap below fits all three pictures.
        cairo_curve_to(cr, side * (tipGap + 8), L * 0.3, side * (arm + openness * 8), L * 0.55, side * arm,
                       L);
        cairo_line_to(cr, side * 1, L);
        cairo_curve_to(cr, side * (1 + openness * 4), L * 0.6, side * (tipGap - 0.5), L * 0.3, side * tipGap,
                       0);
        cairo_close_path(cr);
        // Both arms use the gradient from -arm to arm, so the shading runs once across the pair
        // instead of repeating on each arm.
        fillGradientH(cr, -arm, arm, hex(0xffb8dc), hex(0xd0508a), 1.8);
    }
    roundRect(cr, -arm - 1, L - 16, 2 * arm + 2, 18, 7);
    fillOutlined(cr, hex(0xe8609a), 2);
    // grip ridges
    setColour(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < 4; ++i) {
        double y = L * 0.5 + i * 7;
        // The outer ends of the ridges move out by 3 times openness to follow the bowed arms.
        cairo_move_to(cr, -arm * 0.75 - openness * 3, y);
        cairo_line_to(cr, -5, y);
        cairo_move_to(cr, 5, y);
        cairo_line_to(cr, arm * 0.75 + openness * 3, y);
    }
    cairo_stroke(cr);
    out.png(img, name);
}

// --- Mask: bowl, brush, plate and cucumber ---

void maskBowl(Output& out) {
    Image img(170, 110);
    cairo_t* cr = img.cr();
    softShadow(cr, 85, 102, 76, 8, 0.3);
    cairo_move_to(cr, 8, 40);
    cairo_curve_to(cr, 14, 104, 156, 104, 162, 40);
    cairo_close_path(cr);
    fillGradientH(cr, 8, 162, hex(0xfff4e8), hex(0xd8c0a8), 3);
    // Five dots 22 apart from x 40 to 128, the odd ones 4 lower.
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, 40 + i * 22, 72 + (i % 2) * 4, 5, 0, 2 * M_PI);
        setColour(cr, hex(0x8ad88a), 0.8);
        cairo_fill(cr);
    }
    // The rim is 77 to either side of 85, matching the bowl's corners at 8 and 162, and covers its
    // flat top. The green mask is then painted smaller inside it.
    ellipse(cr, 85, 40, 77, 15);
    fillOutlined(cr, hex(0xe8d8c8), 3);
    ellipse(cr, 85, 42, 66, 10);
    fillGradient(cr, 32, 52, hex(0xb8f0a0), hex(0x6ac860), 2);
    ellipse(cr, 70, 39, 16, 3);
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    out.png(img, "spa/tools/10.png");
}

/// A flat mask brush hanging bristles-down; the bristle tips at (24, 61) bottom-up.
void maskBrush(Output& out) {
    const int W = 48, H = 200;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // Both points have x 24, so the brush stands upright, bristle tips at the origin and the
    // handle running up to 2 below the top edge.
    TipFrame f(cr, 24, flipY(H, 61), 24, 2);
    double L = f.length();
    // broad flat bristles with green mask on them
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, 22, 0);
    cairo_line_to(cr, 17, 40);
    cairo_line_to(cr, -17, 40);
    cairo_close_path(cr);
    fillGradientH(cr, -22, 22, hex(0xfff0d8), hex(0xd8b890), 2);
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, 22, 0);
    // Follows the slope of the bristles: they narrow from 22 to 17 over a length of 40, so at 12
    // the half width is 22 - 5 * 12 / 40 = 20.5. Changing the bristle shape means working this out
    // again.
    cairo_line_to(cr, 20.5, 12);
    cairo_line_to(cr, -20.5, 12);
    cairo_close_path(cr);
    setColour(cr, hex(0x7ad070));
    cairo_fill(cr);
    // The metal collar runs from 38 to 56, overlapping the bristles that end at 40 and the handle
    // that starts at 54, so no gap shows.
    band(cr, 38, 56, 17, hex(0xd8dce8), 3, 2);
    // a chunky handle a child's fist holds
    band(cr, 54, L, 12, hex(0xff8fc4), 11, 2.4);
    cairo_arc(cr, 0, L - 10, 3, 0, 2 * M_PI);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    out.png(img, "spa/tools/11.png");
}

void plate(Output& out) {
    Image img(210, 80);
    cairo_t* cr = img.cr();
    softShadow(cr, 105, 66, 96, 10, 0.3);
    ellipse(cr, 105, 42, 100, 30);
    fillGradient(cr, 12, 72, hex(0xffffff), hex(0xd8e0ec), 3);
    ellipse(cr, 105, 40, 72, 19);
    setColour(cr, hex(0xc8d0e0), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10;
        // Ten dots 36 degrees apart on an ellipse of 86 by 25, which lies on the rim between the
        // inner line at 72 by 19 and the edge at 100 by 30.
        cairo_arc(cr, 105 + std::cos(a) * 86, 42 + std::sin(a) * 25, 3, 0, 2 * M_PI);
        setColour(cr, hex(0x8fd0ff));
        cairo_fill(cr);
    }
    out.png(img, "spa/tools/12.png");
}

void cucumber(Output& out) {
    Image img(72, 72);
    cairo_t* cr = img.cr();
    cairo_arc(cr, 36, 36, 33, 0, 2 * M_PI);
    fillOutlined(cr, hex(0x3a9a3a), 2.5);
    // Skin, flesh and seed bed are circles of radius 33, 28 and 18 on one centre, painted from the
    // largest in so that each leaves a ring of the one before.
    cairo_arc(cr, 36, 36, 28, 0, 2 * M_PI);
    fillOutlined(cr, hex(0xc8f0a0), 0);
    cairo_arc(cr, 36, 36, 18, 0, 2 * M_PI);
    setColour(cr, hex(0xa8e080));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * 2 * M_PI / 8;
        // Eight seeds 45 degrees apart, 11 from the centre, which keeps them within the inner
        // circle.
        ellipse(cr, 36 + std::cos(a) * 11, 36 + std::sin(a) * 11, 2.5, 4);
        setColour(cr, hex(0xf4ffd8));
        cairo_fill(cr);
    }
    cairo_arc(cr, 26, 24, 6, 0, 2 * M_PI);
    setColour(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    out.png(img, "spa/tools/12b.png");
}

// --- Cream ---

void creamTube(Output& out) {
    const int W = 84, H = 190;
    Image img(W, H);
    cairo_t* cr = img.cr();
    softShadow(cr, 42, H - 6, 34, 6, 0.3);
    // cap at the bottom, tube widening to a crimped top
    roundRect(cr, 24, H - 40, 36, 36, 8);
    fillGradientH(cr, 24, 60, hex(0xffffff), hex(0xc8b8d8), 2.5);
    cairo_move_to(cr, 28, H - 40);
    cairo_line_to(cr, 8, 26);
    cairo_line_to(cr, 76, 26);
    cairo_line_to(cr, 56, H - 40);
    cairo_close_path(cr);
    fillGradientH(cr, 8, 76, hex(0xffe8d0), hex(0xe8b890), 3);
    // The crimp runs from 10 to 28 and so covers the tube's top edge at 26.
    roundRect(cr, 4, 10, 76, 18, 4);
    fillOutlined(cr, hex(0xf0d0b0), 2.5);
    setColour(cr, darker(hex(0xf0d0b0), 0.3), 0.6);
    cairo_set_line_width(cr, 1.5);
    // Eleven lines, from x 10 to 70, marking the pinched end; they are stroked in one go after the
    // loop.
    for (int x = 10; x < 76; x += 6) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x, 26);
    }
    cairo_stroke(cr);
    TextStyle t;
    t.size = 26;
    t.fill = hex(0xff6fa8);
    t.outline = {1, 1, 1};
    t.outlineWidth = 4;
    text(cr, "BB", 42, 80, t);
    heart(cr, 42, 112, 20);
    setColour(cr, hex(0xff9ac8));
    cairo_fill(cr);
    out.png(img, "spa/tools/14a.png");
}

void pumpBottle(Output& out, const std::string& name, bool pressed) {
    const int W = 110, H = 200;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // Moves the pump head down by 14 in the pressed picture. Bottle, label and collar do not use
    // it and stay put between the two pictures.
    double press = pressed ? 14 : 0;
    softShadow(cr, 55, H - 6, 44, 7, 0.3);
    roundRect(cr, 15, 70, 80, H - 78, 22);
    fillGradientH(cr, 15, 95, hex(0xfff0f7), hex(0xf0a8cc), 3);
    roundRect(cr, 27, 104, 56, 56, 12);
    fillOutlined(cr, {1, 1, 1}, 2);
    heart(cr, 55, 134, 30);
    setColour(cr, hex(0xff7fb5));
    cairo_fill(cr);
    // pump: collar, stem, head with a nozzle to the left
    roundRect(cr, 36, 52, 38, 20, 5);
    fillOutlined(cr, hex(0xe8609a), 2.5);
    // The stem's top sinks with the head while its height shrinks by the same amount, so its foot
    // stays at 54, just inside the collar: 30 high at rest and 16 when pressed.
    roundRect(cr, 49, 24 + press, 12, 30 - press, 3);
    fillOutlined(cr, hex(0xf0f0f8), 2);
    roundRect(cr, 34, 10 + press, 42, 18, 7);
    fillOutlined(cr, hex(0xe8609a), 2.5);
    roundRect(cr, 6, 14 + press, 32, 9, 4);
    fillOutlined(cr, hex(0xe8609a), 2);
    if (pressed) {
        // a drop of cream coming out
        cairo_move_to(cr, 8, 30 + press);
        // The drop starts at 30 + 14 = 44, just under the nozzle, whose lower edge is then at 37.
        // The two curves swell to 68 and return to the same point.
        cairo_curve_to(cr, 0, 44 + press, 2, 54 + press, 9, 54 + press);
        cairo_curve_to(cr, 16, 54 + press, 18, 44 + press, 8, 30 + press);
        fillOutlined(cr, hex(0xffe8d6), 2);
    }
    out.png(img, name);
}

void creamSpot(Output& out) {
    Image img(90, 56);
    cairo_t* cr = img.cr();
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 0, 20, 22, 6, 40, 14);
    cairo_curve_to(cr, 52, 2, 82, 6, 84, 26);
    cairo_curve_to(cr, 90, 44, 70, 54, 48, 50);
    // Ends where the blob began, at (10, 40), so closing the path adds no straight edge.
    cairo_curve_to(cr, 30, 56, 14, 54, 10, 40);
    cairo_close_path(cr);
    fillGradient(cr, 4, 54, hex(0xfff4ea), hex(0xf0d0b8), 2.5);
    ellipse(cr, 34, 22, 12, 5);
    setColour(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    out.png(img, "spa/tools/14d.png");
}

/// A pointing hand that shows where to rub the cream in.
void fingerHint(Output& out) {
    Image img(100, 130);
    cairo_t* cr = img.cr();
    const Rgb skin = hex(0xffd8bc);
    // index finger pointing up-left, fist below
    capsule(cr, 30, 14, 44, 70, 12);
    fillGradientH(cr, 18, 56, lighter(skin, 0.3), darker(skin, 0.1), 2.5);
    // The fist starts at 58 while the finger runs on to 70, so the fist covers the finger's lower
    // end.
    roundRect(cr, 30, 58, 58, 58, 22);
    fillGradientH(cr, 30, 88, lighter(skin, 0.3), darker(skin, 0.1), 2.5);
    // Three folded fingers, each 16 high but only 15 apart, so that they overlap slightly and no
    // gap shows between them.
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 58 + i * 0, 66 + i * 15, 34, 16, 8);
        fillOutlined(cr, skin, 2);
    }
    capsule(cr, 34, 86, 22, 100, 9);
    fillOutlined(cr, skin, 2);
    ellipse(cr, 27, 17, 6, 5);
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    // cuff
    roundRect(cr, 34, 108, 54, 18, 6);
    fillOutlined(cr, hex(0xff8fc4), 2.5);
    out.png(img, "spa/tools/14e.png");
}

// --- Powder ---

void powderBox(Output& out) {
    Image img(170, 130);
    cairo_t* cr = img.cr();
    softShadow(cr, 85, 122, 76, 8, 0.3);
    // open lid with a mirror behind, pan in front
    ellipse(cr, 85, 42, 66, 38);
    fillGradient(cr, 4, 80, hex(0xffb8dc), hex(0xe0609f), 3);
    ellipse(cr, 85, 42, 52, 28);
    fillGradient(cr, 14, 70, hex(0xf0fbff), hex(0xb0dcf0), 2);
    setColour(cr, {1, 1, 1}, 0.7);
    cairo_move_to(cr, 58, 46);
    cairo_line_to(cr, 78, 24);
    cairo_line_to(cr, 86, 28);
    cairo_line_to(cr, 66, 50);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The pan's top edge at 70 comes above the lid's lower edge at 80. Since the pan is painted
    // later, that overlap makes it stand in front.
    ellipse(cr, 85, 96, 76, 26);
    fillGradient(cr, 70, 122, hex(0xffc8e4), hex(0xd8508f), 3);
    ellipse(cr, 85, 92, 60, 17);
    fillGradient(cr, 75, 109, hex(0xfff0e0), hex(0xf0c8a8), 2);
    ellipse(cr, 70, 88, 14, 4);
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    out.png(img, "spa/tools/15.png");
}

void powderPuff(Output& out, const std::string& name, bool dusted) {
    Image img(110, 90);
    cairo_t* cr = img.cr();
    ellipse(cr, 55, 52, 48, 30);
    fillGradient(cr, 22, 82, hex(0xffe0ef), hex(0xffa8d0), 3);
    // A different seed for each picture, so the speckles differ between the plain and the dusted
    // puff.
    Dice dice(dusted ? 3 : 4);
    for (int i = 0; i < 24; ++i) {
        // Angle and distance are drawn separately, so the speckles gather towards the middle, and
        // the 40 by 24 reach keeps them inside the 48 by 30 puff.
        double a = dice.range(0, 2 * M_PI), r = dice.range(0, 1);
        cairo_arc(cr, 55 + std::cos(a) * 40 * r, 54 + std::sin(a) * 24 * r, 1.6, 0, 2 * M_PI);
        setColour(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    }
    // satin ribbon loop on top
    cairo_move_to(cr, 34, 36);
    cairo_curve_to(cr, 30, 6, 80, 6, 76, 36);
    setColour(cr, hex(0xe0407f));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The band covers y 30 to 42 and so hides both ends of the ribbon loop at 36.
    roundRect(cr, 28, 30, 54, 12, 6);
    fillOutlined(cr, hex(0xff6fa8), 2);
    if (dusted) {
        for (int i = 0; i < 10; ++i) {
            // Ten grains, 8 apart, step through heights 78, 81 and 84 in turn along the puff's
            // lower edge.
            cairo_arc(cr, 20 + i * 8, 78 + (i % 3) * 3, 3, 0, 2 * M_PI);
            setColour(cr, hex(0xfff0e0), 0.95);
            cairo_fill(cr);
        }
    }
    out.png(img, name);
}

// --- Extra spa items the spa preloads ---

void rolledTowel(Output& out, const std::string& name, Rgb colour) {
    Image img(130, 90);
    cairo_t* cr = img.cr();
    softShadow(cr, 65, 82, 58, 7, 0.3);
    roundRect(cr, 10, 20, 110, 60, 26);
    fillGradient(cr, 20, 80, lighter(colour, 0.3), darker(colour, 0.1), 3);
    ellipse(cr, 100, 50, 20, 30);
    fillOutlined(cr, lighter(colour, 0.2), 2.5);
    cairo_new_path(cr);
    // Radii 6, 11 and 16, each four fifths of a turn. No new subpath is started, so cairo links
    // the end of one arc to the start of the next, and the result reads as one rolled spiral. The
    // cairo_new_path above keeps the first arc from being linked to anything earlier.
    for (double r = 6; r < 20; r += 5) cairo_arc(cr, 100, 50, r, 0, 2 * M_PI * 0.8);
    setColour(cr, darker(colour, 0.25), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.png(img, name);
}

void cottonPads(Output& out) {
    Image img(130, 90);
    cairo_t* cr = img.cr();
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 40 + i * 25, 55 - i * 8, 32, 24);
        // The gradient moves up 8 with each pad, so all three are shaded alike. Later pads are
        // further right and lie over the earlier ones.
        fillGradient(cr, 30 - i * 8, 80 - i * 8, hex(0xffffff), hex(0xe8e8f4), 2.5);
    }
    out.png(img, "spa/tools/18b.png");
}

void scrubTube(Output& out) {
    Image img(70, 170);
    cairo_t* cr = img.cr();
    roundRect(cr, 20, 132, 30, 32, 7);
    fillOutlined(cr, hex(0xffffff), 2.5);
    cairo_move_to(cr, 24, 132);
    cairo_line_to(cr, 6, 22);
    cairo_line_to(cr, 64, 22);
    cairo_line_to(cr, 46, 132);
    cairo_close_path(cr);
    fillGradientH(cr, 6, 64, hex(0xffc8e0), hex(0xe0609f), 3);
    roundRect(cr, 3, 8, 64, 16, 4);
    fillOutlined(cr, hex(0xff8fc4), 2.5);
    for (int i = 0; i < 9; ++i) {
        // The index gives the column by remainder and the row by division, for a 3 by 3 grid: i =
        // 5 is column 2, row 1, at (48, 66).
        cairo_arc(cr, 22 + (i % 3) * 13, 50 + (i / 3) * 16, 3, 0, 2 * M_PI);
        setColour(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
    out.png(img, "spa/tools/6.png");
}

}  // namespace

// Appends five jobs without drawing anything yet. The lambdas capture nothing, so they can safely
// outlive this call and run on whichever worker thread picks them up. Pictures in one job are
// drawn in order, and an exception in one of them skips the rest of that job, with the label
// naming the job in the error.
void addSpaToolJobs(JobList& jobs) {
    jobs.push_back({"shower", [](Output& out) {
                        shower(out, "spa/tools/1b.png", false);
                        shower(out, "spa/tools/1.png", true);
                    }});
    jobs.push_back({"foam and scrub", [](Output& out) {
                        foamBasin(out);
                        sponge(out, "spa/tools/3a.png", hex(0xffd84a), false);
                        sponge(out, "spa/tools/3b.png", hex(0xffd84a), true);
                        creamJar(out, "spa/tools/4.png", hex(0xffb0d0), hex(0xff7fb5), 150, 130);
                        scrubBrush(out);
                        scrubTube(out);
                    }});
    jobs.push_back({"steam, acne and brows", [](Output& out) {
                        steamer(out, "spa/tools/7.png", hex(0x8fd8ff), false);
                        steamer(out, "spa/tools/7a.png", hex(0xb8a0ff), false);
                        steamer(out, "spa/tools/7b.png", hex(0x8fd8ff), true);
                        pimpleTool(out, "spa/tools/9a.png", hex(0x5fc8ff));
                        pimpleTool(out, "spa/tools/9b.png", hex(0xff8fc4));
                        tweezers(out, "spa/tools/8a.png", 0.3);
                        tweezers(out, "spa/tools/8b.png", 1.0);
                        tweezers(out, "spa/tools/8c.png", 0.0);
                    }});
    jobs.push_back({"mask and cucumber", [](Output& out) {
                        maskBowl(out);
                        maskBrush(out);
                        plate(out);
                        cucumber(out);
                    }});
    jobs.push_back({"cream and powder", [](Output& out) {
                        creamTube(out);
                        pumpBottle(out, "spa/tools/14b.png", false);
                        pumpBottle(out, "spa/tools/14c.png", true);
                        creamSpot(out);
                        fingerHint(out);
                        powderBox(out);
                        powderPuff(out, "spa/tools/16a.png", false);
                        powderPuff(out, "spa/tools/16b.png", true);
                        creamJar(out, "spa/tools/17.png", hex(0xfff0e0), hex(0x8fd8ff), 120, 110);
                        rolledTowel(out, "spa/tools/18a.png", hex(0xffb0d4));
                        cottonPads(out);
                    }});
}

}  // namespace assetgen::scenery
