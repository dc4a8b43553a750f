// SPDX-License-Identifier: MIT
// The makeup bench's tools ("makeup/tools/..."): hair and eye tools, cleaner
// bottle and cotton pad, eyebrow pencils, eyeliner boxes and pen, eye-shadow
// palette and brushes, lash boxes and wands per lash colour, blusher palette
// and brushes, lipsticks per colour, gloss, earring and necklace tools.
#include <cmath>

#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/scenery/Jobs.h"
#include "tools/assetgen/art/scenery/ToolShapes.h"

namespace assetgen::scenery {

namespace {

// The colours the face is painted in come from the figures' palette, so that
// a tool always shows the colour it paints.
Rgb fromPalette(figures::Rgb c) {
    return {c.r, c.g, c.b};
}

// The two shades of a style 2 lipstick: lipstick() runs the stick's gradient from top to bottom,
// colours the heart with top and adds sparkles when glitter is set.
struct LipDuo {
    Rgb top, bottom;
    bool glitter;
};

Rgb lipColour(int c) {
    return fromPalette(figures::palette::lipstick1(c));
}
LipDuo lipDuo(int c) {
    const auto duo = figures::palette::lipstick2(c);
    return {fromPalette(duo.top), fromPalette(duo.bottom), duo.glitter};
}
Rgb lashColour(int c) {
    return fromPalette(figures::palette::lash(c));
}
Rgb browColour(int c) {
    return fromPalette(figures::palette::brow(c));
}

// The pans of the shadow palette (shadows 1-8) and of the blusher palette.
struct Pans {
    // blushPans fills just the first four entries, so code that reads its result has to stop at
    // index 3; shadowPans fills all eight.
    Rgb colours[8];
};
Pans shadowPans() {
    Pans p;
    // The palette counts its shadows from 1 and the array from 0, so pan 0 shows shadow 1. The lid
    // colour stands for the whole shadow.
    for (int i = 0; i < 8; ++i) p.colours[i] = fromPalette(figures::palette::shadow(i + 1).lid);
    return p;
}
Pans blushPans() {
    Pans p;
    for (int i = 0; i < 4; ++i) p.colours[i] = fromPalette(figures::palette::blush(i + 1));
    return p;
}
const Rgb kGold = hex(0xf2c24a);

std::string num(int n) {
    return std::to_string(n);
}

// --- Hair and eye tools ---

void hairTool(Output& out) {
    Image img(150, 150);
    cairo_t* cr = img.cr();
    softShadow(cr, 75, 140, 62, 8, 0.3);
    // a hair dryer with warm air, and a comb beside it
    {
        // The comb is drawn along its own axis, from (90, 104) towards (146, 122). The braces end
        // that frame before the dryer, whose coordinates are plain image pixels.
        TipFrame comb(cr, 90, 104, 146, 122);
        roundRect(cr, -8, 0, 16, comb.length(), 5);
        fillGradientH(cr, -8, 8, hex(0xb8e8ff), hex(0x5ab0e8), 2);
        setColour(cr, hex(0x3a80c0));
        cairo_set_line_width(cr, 2);
        // The teeth stand on one side of the spine, from x = -8 out to -15, and stop short of both
        // ends. They gather in one path, so a single stroke draws them.
        for (double y = 8; y < comb.length() - 6; y += 6) {
            cairo_move_to(cr, -8, y);
            cairo_line_to(cr, -15, y);
        }
        cairo_stroke(cr);
    }
    roundRect(cr, 44, 66, 30, 72, 12);
    fillGradientH(cr, 44, 74, hex(0xffa8d0), hex(0xe0508f), 3);
    roundRect(cr, 48, 96, 22, 6, 3);
    setColour(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
    // The round body reaches down to y = 92 and covers the top of the handle, which starts at 66.
    // The white band on the handle, at 96, is placed just below that edge.
    cairo_arc(cr, 60, 52, 40, 0, 2 * M_PI);
    fillGradient(cr, 12, 92, hex(0xffc8e4), hex(0xe0609f), 3);
    roundRect(cr, 84, 32, 30, 40, 8);
    fillGradientH(cr, 84, 114, hex(0xffb8dc), hex(0xe0609f), 3);
    ellipse(cr, 112, 52, 8, 20);
    fillOutlined(cr, hex(0x8a4a7a), 2.5);
    cairo_arc(cr, 60, 52, 22, 0, 2 * M_PI);
    fillOutlined(cr, hex(0xfff0f7), 2.5);
    // Six spokes at steps of 60 degrees, 18 long, stay inside the fan opening of radius 22. Each
    // begins with its own move, so one stroke after the loop draws them all.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(cr, 60, 52);
        cairo_line_to(cr, 60 + std::cos(a) * 18, 52 + std::sin(a) * 18);
    }
    setColour(cr, hex(0xe0609f));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // warm air
    setColour(cr, hex(0xffb04a), 0.9);
    cairo_set_line_width(cr, 3.5);
    // The three waves start at x = 124, just right of the nozzle's mouth, at heights 38, 52 and
    // 66.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 124, 52 + i * 14);
        cairo_curve_to(cr, 132, 46 + i * 14, 138, 58 + i * 14, 146, 52 + i * 14);
        cairo_stroke(cr);
    }
    out.png(img, "makeup/tools/hair/1.png");
}

void eyeTool(Output& out) {
    Image img(150, 110);
    cairo_t* cr = img.cr();
    softShadow(cr, 75, 100, 66, 8, 0.3);
    // a lens case: two cups with coloured lenses
    roundRect(cr, 44, 50, 62, 22, 8);
    fillOutlined(cr, hex(0xa8e0ff), 2.5);
    const Rgb lens[2] = {hex(0x4aa8ff), hex(0x6ad07a)};
    for (int i = 0; i < 2; ++i) {
        double cx = 38 + i * 74;
        cairo_arc(cr, cx, 58, 34, 0, 2 * M_PI);
        fillGradient(cr, 24, 92, hex(0xffffff), hex(0xb8e4ff), 3);
        cairo_arc(cr, cx, 58, 22, 0, 2 * M_PI);
        fillGradient(cr, 36, 80, lighter(lens[i], 0.3), lens[i], 2);
        cairo_arc(cr, cx, 58, 9, 0, 2 * M_PI);
        setColour(cr, hex(0x203040), 0.85);
        cairo_fill(cr);
        cairo_arc(cr, cx - 7, 50, 5, 0, 2 * M_PI);
        setColour(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
    TextStyle t;
    t.size = 14;
    t.fill = {1, 1, 1};
    t.outline = hex(0x3a8ad0);
    t.outlineWidth = 3;
    // The letters are passed as they are and not through say(), which fits the jobs below: none of
    // them is marked as worded, so this picture is not redrawn for another language.
    text(cr, "L", 38, 14, t);
    text(cr, "R", 112, 14, t);
    out.png(img, "makeup/tools/eye/1.png");
}

// --- Cleaning ---

void cleanerBottle(Output& out) {
    Image img(80, 170);
    cairo_t* cr = img.cr();
    softShadow(cr, 40, 164, 32, 6, 0.3);
    roundRect(cr, 10, 50, 60, 114, 18);
    fillGradientH(cr, 10, 70, hex(0xd8f4ff), hex(0x7fc8f0), 3);
    // The liquid is a plain rectangle that runs past the bottle's bottom at y = 164. The bottle's
    // outline, traced again as a clip, gives it the rounded corners, and the restore frees the
    // label and cap from that clip.
    cairo_save(cr);
    roundRect(cr, 10, 50, 60, 114, 18);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 100, 80, 80);
    setColour(cr, hex(0x9fd0ff), 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, 18, 86, 44, 40, 8);
    fillOutlined(cr, {1, 1, 1}, 2);
    sparkle(cr, 40, 106, 13);
    setColour(cr, hex(0x5fb8ff));
    cairo_fill(cr);
    roundRect(cr, 26, 30, 28, 22, 5);
    fillOutlined(cr, hex(0xff8fc4), 2.5);
    roundRect(cr, 30, 10, 20, 22, 6);
    fillOutlined(cr, hex(0xff6fa8), 2.5);
    out.png(img, "makeup/tools/bottle.png");
}

void cottonPad(Output& out) {
    Image img(82, 82);
    cairo_t* cr = img.cr();
    cairo_arc(cr, 41, 41, 37, 0, 2 * M_PI);
    fillGradient(cr, 4, 78, hex(0xffffff), hex(0xe0e4f0), 3);
    setColour(cr, hex(0xd0d4e4), 0.8);
    cairo_set_line_width(cr, 1.4);
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            // The 7 by 7 grid is cut to a disc: (3, 0) gives 9 and stays, (3, 1) gives 10 and is
            // dropped. The outermost dimples reach 27 + 2 = 29 pixels from the centre, just inside
            // the stitched ring of radius 30.
            if (i * i + j * j > 9) continue;
            cairo_arc(cr, 41 + i * 9, 41 + j * 9, 2, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
    cairo_arc(cr, 41, 41, 30, 0, 2 * M_PI);
    double dash[2] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern is part of the context's state, so it is cleared once the ring is stroked;
    // later strokes would come out dashed otherwise.
    cairo_set_dash(cr, nullptr, 0, 0);
    out.png(img, "makeup/tools/clean.png");
}

// --- Eyebrows ---

/// Pencil leaning left so that its point is at (4, 101) bottom-up.
/// A chunky brow crayon lying aslant, its lead at (24, 108) bottom-up.
void eyebrowPencil(Output& out, int k, Rgb body, Rgb lead) {
    // The lead keeps its place about the picture's centre, where a finger lifts it.
    const int W = 84, H = 124;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // From here on the origin is the lead and y runs down the crayon, so the parts can be drawn as
    // if it stood upright: lead from 0 to 10, bare wood widening to 30, then the body and the gold
    // cap. The lead is 16 pixels below the top edge.
    TipFrame f(cr, 24, flipY(H, 108), 60, H - 10);
    double L = f.length();
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 3, 2, 5, 6, 5.5, 10);
    cairo_line_to(cr, -5.5, 10);
    cairo_curve_to(cr, -5, 6, -3, 2, 0, 0);
    cairo_close_path(cr);
    setColour(cr, lead);
    cairo_fill(cr);
    cairo_move_to(cr, -5.5, 10);
    cairo_line_to(cr, 5.5, 10);
    cairo_line_to(cr, 18.5, 30);
    cairo_line_to(cr, -18.5, 30);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xf4d0a0), 2);
    // The body ends at L - 14 and the cap starts at L - 15, so they overlap by one pixel and no
    // gap shows. The highlight below ends at L - 18, short of the cap.
    band(cr, 30, L - 14, 18.5, body, 4, 2.5);
    band(cr, L - 15, L, 18.5, kGold, 6, 2);
    setColour(cr, {1, 1, 1}, 0.45);
    roundRect(cr, -13, 36, 5, L - 54, 2.5);
    cairo_fill(cr);
    out.png(img, "makeup/tools/eyebrow/" + num(k) + ".png");
}

// --- Eyeliner ---

/// A little pot with its style drawn on the lid: thin, winged, double, bold.
void eyelinerBox(Output& out, int k, Rgb colour) {
    // k chooses the line drawn on the label and also names the file. A value other than 1, 2 or 3
    // gets the bold line.
    Image img(100, 80);
    cairo_t* cr = img.cr();
    softShadow(cr, 50, 74, 44, 6, 0.3);
    roundRect(cr, 10, 30, 80, 42, 12);
    fillGradient(cr, 30, 72, lighter(colour, 0.35), colour, 3);
    // The dark lid is centred on the pot's top edge at y = 30, so it must be painted after the pot
    // to hide that edge.
    ellipse(cr, 50, 30, 40, 12);
    fillOutlined(cr, hex(0x2a2030), 2.5);
    ellipse(cr, 46, 28, 14, 3);
    setColour(cr, {1, 1, 1}, 0.4);
    cairo_fill(cr);
    // label with the line style of this box
    roundRect(cr, 20, 42, 60, 24, 8);
    fillOutlined(cr, {1, 1, 1}, 2);
    setColour(cr, hex(0x2a2030));
    // The round cap set here holds for each of the styles below; what differs is the width and the
    // path.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (k) {
        case 1:
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, 28, 56);
            cairo_curve_to(cr, 40, 48, 58, 48, 72, 54);
            cairo_stroke(cr);
            break;
        case 2:
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, 28, 58);
            cairo_curve_to(cr, 40, 50, 56, 50, 66, 54);
            cairo_line_to(cr, 74, 46);
            cairo_stroke(cr);
            break;
        case 3:
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, 28, 54);
            cairo_curve_to(cr, 40, 46, 58, 46, 72, 52);
            // A second move inside the same path lets one stroke draw both lines, 6 pixels apart.
            cairo_move_to(cr, 28, 60);
            cairo_curve_to(cr, 40, 52, 58, 52, 72, 58);
            cairo_stroke(cr);
            break;
        default:
            cairo_set_line_width(cr, 5);
            cairo_move_to(cr, 28, 57);
            cairo_curve_to(cr, 40, 48, 58, 48, 72, 54);
            cairo_stroke(cr);
            break;
    }
    out.png(img, "makeup/tools/eyeline/" + num(k) + ".png");
}

/// The width of every pen, brush and wand a child picks up from the bench: chunky enough for
/// a small finger, as toy make-up is made.
constexpr int kFingerTool = 44;

/// A chunky liquid-liner marker with its felt tip at (22, 176) bottom-up.
void eyelinerPen(Output& out) {
    const int W = kFingerTool, H = 186;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // Both ends of the frame share the same x, so the pen stands upright in the middle of the
    // image, with its tip 10 pixels below the top edge.
    TipFrame f(cr, W / 2.0, flipY(H, 176), W / 2.0, H - 3);
    double L = f.length();
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 3, 4, 6, 10, 6, 18);
    cairo_line_to(cr, -6, 18);
    cairo_curve_to(cr, -6, 10, -3, 4, 0, 0);
    setColour(cr, hex(0x1a1020));
    cairo_fill(cr);
    // Neighbouring parts overlap by 2: the felt tip ends at 18 and the collar starts at 16, then
    // the barrel starts at 32 and the collar ends at 34. Painted in this order, each joint is
    // covered by the next part.
    band(cr, 16, 34, 11, hex(0xd8dce8), 3, 2);
    // A half width of 19.5 takes 39 of the 44 pixels and leaves 2.5 on either side for the
    // outline. A wider barrel would be cut at the image's edge.
    band(cr, 32, L, 19.5, hex(0x2a2030), 10, 2.5);
    band(cr, L * 0.55, L * 0.61, 19.5, kGold, 1, 1.5);
    setColour(cr, {1, 1, 1}, 0.35);
    roundRect(cr, -14, 42, 5, L - 56, 2.5);
    cairo_fill(cr);
    out.png(img, "makeup/tools/eyeline/11.png");
}

// --- Eye shadow ---

/// The shadow palette: its two brushes stand over it at a quarter and three quarters of its
/// width, so the pans lie in the columns between and beside their handles, where they stay seen.
void shadowPalette(Output& out) {
    Image img(212, 130);
    cairo_t* cr = img.cr();
    softShadow(cr, 106, 122, 96, 8, 0.3);
    roundRect(cr, 6, 10, 200, 110, 18);
    fillGradient(cr, 10, 120, hex(0x5a4a6a), hex(0x2a2036), 3);
    const Pans shadow = shadowPans();
    const Rgb* pans = shadow.colours;
    const double columns[4] = {25, 85, 127, 187};
    for (int i = 0; i < 8; ++i) {
        // i % 4 picks the column and i / 4, a whole number division, the row: pan 5 lies at x =
        // 85, y = 88. The outer pans are smaller because their rims must stay on the case: 25 - 15
        // - 4 = 6 is exactly its left edge, while a radius of 18 would reach 3.
        const double x = columns[i % 4], y = 38 + (i / 4) * 50, r = (i % 4 == 0 || i % 4 == 3) ? 15 : 18;
        cairo_arc(cr, x, y, r + 4, 0, 2 * M_PI);
        fillOutlined(cr, hex(0xd8dce8), 2);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        fillGradient(cr, y - r, y + r, lighter(pans[i], 0.3), pans[i], 0);
        sparkle(cr, x - 5, y - 5, 4);
        setColour(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    }
    out.png(img, "makeup/tools/eyeshadow/1.png");
}

/// A shadow brush (tip (22, 102)) or a fluffy highlight brush (tip (22, 88)), each as wide as a
/// finger.
void shadowBrush(Output& out, const std::string& name, int W, int H, double tipX, double tipY, double head,
                 Rgb hair, Rgb handle) {
    // Shared by the shadow and the blusher brushes. tipY counts from the bottom of the image, and
    // head is the length of the bristles measured from the tip.
    Image img(W, H);
    cairo_t* cr = img.cr();
    TipFrame f(cr, tipX, flipY(H, tipY), tipX, H - 2);
    double L = f.length();
    // The dome is widest at 0.85 of its half width: the head fills the image's width.
    double hw = (W - 3) / 1.7;
    bristleDome(cr, head, hw, hair);
    band(cr, head - 2, head + 16, hw * 0.7, hex(0xd8dce8), 2, 1.5);
    // The handle takes what is left after the head and the metal ring, so the image has to be
    // taller than both. The shortest brush, H = 66 with its tip at 56 and a head of 26, has 54 -
    // 26 - 14 = 14 pixels of handle.
    roundRect(cr, -hw * 0.5, head + 14, hw, L - head - 14, hw * 0.4);
    fillGradientH(cr, -hw * 0.5, hw * 0.5, lighter(handle, 0.3), darker(handle, 0.15), 2);
    out.png(img, name);
}

// --- Lashes ---

/// The lash box holds its four wands side by side: it is as wide as the four of them.
void lashBox(Output& out, int c) {
    Image img(4 * kFingerTool + 8, 86);
    cairo_t* cr = img.cr();
    Rgb colour = lashColour(c);
    // The eye is laid out for a box 110 wide and then shifted to the middle of the real one. The
    // width is 4 * 44 + 8 = 184, so dx is 37 and the pupil at x = 55 lands on 92.
    const double dx = (4 * kFingerTool + 8 - 110) / 2.0;
    softShadow(cr, 55 + dx, 80, 48 + dx, 6, 0.3);
    // This outline is added before the translate. Cairo fixes path points as they are added, so
    // the box stays at x = 8 while the eye drawn after the translate moves by dx; the vertical
    // gradient is not changed by a sideways shift.
    roundRect(cr, 8, 18, 94 + 2 * dx, 62, 14);
    cairo_save(cr);
    cairo_translate(cr, dx, 0);
    fillGradient(cr, 18, 80, hex(0xfff0f7), hex(0xf0b8d8), 3);
    // an eye with long lashes in this colour on the front
    cairo_move_to(cr, 26, 52);
    cairo_curve_to(cr, 40, 34, 70, 34, 84, 52);
    cairo_curve_to(cr, 70, 64, 40, 64, 26, 52);
    cairo_close_path(cr);
    fillOutlined(cr, {1, 1, 1}, 2);
    cairo_arc(cr, 55, 52, 9, 0, 2 * M_PI);
    setColour(cr, hex(0x5a8ad0));
    cairo_fill(cr);
    cairo_arc(cr, 55, 52, 4, 0, 2 * M_PI);
    setColour(cr, hex(0x1a1020));
    cairo_fill(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, 3);
    // The upper lid is traced once more and stroked in the lash colour, over the outline of the
    // white.
    cairo_move_to(cr, 26, 52);
    cairo_curve_to(cr, 40, 34, 70, 34, 84, 52);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.4);
    for (int i = 0; i < 7; ++i) {
        // Each lash grows from the middle of one of seven equal slots. The sine follows the lid
        // closely: at t = 0.5 the root is at y = 39 and the curve at 38.5. The slant (t - 0.5) *
        // 14 fans the lashes out, from -6 at the left through 0 to 6 at the right.
        double t = (i + 0.5) / 7.0;
        double x = 26 + 58 * t, y = 52 - std::sin(t * M_PI) * 13;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (t - 0.5) * 14, y - 12);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // lid band in the lash colour
    roundRect(cr, 8, 12, 94 + 2 * dx, 14, 6);
    fillOutlined(cr, colour, 2.5);
    out.png(img, "makeup/tools/eyelash/" + num(c) + "/1.png");
}

/// A mascara wand with its tip at (22, 187) bottom-up; j picks the wand's shape.
void lashWand(Output& out, int c, int j) {
    const int W = kFingerTool, H = 197;
    Image img(W, H);
    cairo_t* cr = img.cr();
    Rgb colour = lashColour(c);
    TipFrame f(cr, W / 2.0, flipY(H, 187), W / 2.0, H - 2);
    double L = f.length();
    // bristle head
    double headLen = (j == 3) ? 44 : 36;
    double headW = (j == 3) ? 13 : (j == 4 ? 8 : 11);
    setColour(cr, hex(0x9aa0b0));
    cairo_set_line_width(cr, 2.4);
    cairo_move_to(cr, 0, 0);
    // The wire runs 2 units under the metal ring, which starts at headLen + 14, so no gap opens
    // between head and handle.
    cairo_line_to(cr, 0, headLen + 16);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        double y = 2 + i * headLen / 12;
        double t = y / headLen;
        // Wand 2 bulges in the middle, from half width at the ends to full width at t = 0.5. The
        // others widen from the tip towards the handle; on wand 1 the rows grow from about 7.4 to
        // 10.9 units to each side.
        double wdt = headW * (j == 2 ? (0.5 + 0.5 * std::sin(t * M_PI)) : (0.65 + 0.35 * t));
        // Wand 4 is a one-sided comb: its teeth leave the wire to the right and rise slightly
        // towards the tip.
        if (j == 4) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, wdt, y - 1);
        } else {
            cairo_move_to(cr, -wdt, y);
            cairo_line_to(cr, wdt, y);
        }
    }
    setColour(cr, colour);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    // cap-handle in the lash colour
    band(cr, headLen + 14, headLen + 24, 8, hex(0xd8dce8), 2, 1.5);
    band(cr, headLen + 22, L, 19.5, colour, 12, 2.5);
    band(cr, L - 30, L - 24, 19.5, kGold, 1, 1.5);
    setColour(cr, {1, 1, 1}, 0.35);
    // The highlight ends at L - 34, just before the gold ring at L - 30. Its length depends on
    // headLen, so the longer head of wand 3 shortens it.
    roundRect(cr, -14, headLen + 32, 5, L - headLen - 66, 2.5);
    cairo_fill(cr);
    // The wands are saved one number up, as 2 to 5, because lashBox writes 1.png in the same
    // folder.
    out.png(img, "makeup/tools/eyelash/" + num(c) + "/" + num(j + 1) + ".png");
}

// --- Blusher ---

/// The blusher compact: five brushes stand side by side over it from 0.3 of its height up, so
/// its four pans lie in a row along its lower part, below the brushes' handles.
void blushPalette(Output& out) {
    const double W = 212, H = 150;
    Image img(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = img.cr();
    softShadow(cr, W / 2, H - 6, W / 2 - 10, 7, 0.3);
    roundRect(cr, 5, 48, W - 10, H - 56, 30);
    fillGradient(cr, 48, H - 8, hex(0xffd8ea), hex(0xe87aab), 3);
    const Pans blush = blushPans();
    const Rgb* pans = blush.colours;
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x = 34, 82, 130 and 178. They are 48 apart and the rims are 44
        // across, so 4 pixels stay free between neighbours.
        const double x = 34 + i * (W - 68) / 3, y = H - 36;
        cairo_arc(cr, x, y, 22, 0, 2 * M_PI);
        fillOutlined(cr, hex(0xfff0f6), 2);
        cairo_arc(cr, x, y, 18, 0, 2 * M_PI);
        fillGradient(cr, y - 18, y + 18, lighter(pans[i], 0.25), pans[i], 0);
        heart(cr, x, y, 12);
        setColour(cr, {1, 1, 1}, 0.45);
        cairo_fill(cr);
    }
    out.png(img, "makeup/tools/blusher/1.png");
}

// --- Lips ---

/// Classic lipstick (style 1) or an angled one (style 2), tip (22, 157).
void lipstick(Output& out, int style, int c) {
    const int W = kFingerTool, H = 167;
    Image img(W, H);
    cairo_t* cr = img.cr();
    const Rgb colour = lipColour(c);
    TipFrame f(cr, W / 2.0, flipY(H, 157), W / 2.0, H - 2);
    double L = f.length();
    // Style 1 is a single shade in a case that varies with c; any other style takes the duo
    // branch. Both branches draw in the same frame, with the tip at y = 0, and share the shine at
    // the end.
    if (style == 1) {
        cairo_move_to(cr, -11, 44);
        cairo_line_to(cr, -11, 14);
        cairo_curve_to(cr, -11, 4, -3, 0, 4, 0);
        cairo_line_to(cr, 11, 6);
        cairo_line_to(cr, 11, 44);
        cairo_close_path(cr);
        fillGradientH(cr, -11, 11, lighter(colour, 0.3), darker(colour, 0.15), 2);
        // Each colour has a case of its own: its own shade and its own mark.
        static const Rgb cases[12] = {hex(0x2a2030), hex(0xffffff), hex(0xffd0e4), hex(0x3a7ad8),
                                      hex(0xb58cff), hex(0x1f8a7a), hex(0xffe08a), hex(0xe8203a),
                                      hex(0xff9ac8), hex(0x6a3a9a), hex(0xc8e8ff), hex(0xffb07a)};
        // c counts from 1, so shade 1 takes entry 0, and shades past 12 would start the row again.
        // A c of 0 would index before the array.
        const Rgb body = cases[(c - 1) % 12];
        const Rgb trim = (c % 2) ? kGold : hex(0xdfe4f0);
        band(cr, 40, 70, 15, trim, 3, 2);
        band(cr, 68, L, 19.5, body, 8, 2.5);
        band(cr, L - 26, L - 20, 19.5, trim, 1, 1.5);
        // The mark must stand out from its case, so the case's brightness decides. The dark case
        // of shade 1 comes to about 0.14 and gets a white mark; the white case of shade 2 comes to
        // 1 and gets the lip colour.
        const Rgb mark = 0.3 * body.r + 0.59 * body.g + 0.11 * body.b > 0.5 ? colour : hex(0xffffff);
        // The cases only build a path; the setColour and fill after the switch paint whichever
        // mark was chosen. Shade 4 gets a heart, 5 a star, 6 stripes and 7 dots.
        switch (c % 4) {
            case 0:
                heart(cr, 0, (68 + L - 26) / 2, 16);
                break;
            case 1:
                star(cr, 0, (68 + L - 26) / 2, 11, 4.5, 5);
                break;
            case 2:
                // The stripes span the full barrel and start at 84, 102 and 120. The last ends at
                // 126, before the trim ring at L - 26 = 129.
                for (int i = 0; i < 3; ++i) cairo_rectangle(cr, -19.5, 84 + i * 18, 39, 6);
                break;
            default:
                for (int i = 0; i < 3; ++i) {
                    // The three dots share one path, and cairo_arc would join each to the one
                    // before with a line if no new sub-path were begun.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 0, 86 + i * 16, 4.5, 0, 2 * M_PI);
                }
                break;
        }
        setColour(cr, mark, 0.85);
        cairo_fill(cr);
    } else {
        const LipDuo duo = lipDuo(c);
        cairo_move_to(cr, -10, 40);
        cairo_line_to(cr, -10, 20);
        cairo_line_to(cr, 10, 0);
        cairo_line_to(cr, 10, 40);
        cairo_close_path(cr);
        fillGradient(cr, 0, 40, duo.top, duo.bottom, 2);
        band(cr, 36, 62, 14, hex(0xd8dce8), 3, 2);
        band(cr, 60, L, 19.5, duo.bottom, 9, 2.5);
        // The second band lies over the first, 2 units lower and without an outline, so the handle
        // looks pale while the first band supplies its edge.
        band(cr, 62, L, 19.5, lighter(duo.top, 0.45), 9, 0);
        heart(cr, 0, L * 0.62, 18);
        setColour(cr, duo.top);
        cairo_fill(cr);
        if (duo.glitter) {
            // The shade's number is the seed, which ties the scatter of the sparkles to the shade.
            Dice dice(static_cast<std::uint32_t>(c));
            for (int i = 0; i < 6; ++i) {
                sparkle(cr, dice.range(-5, 5), dice.range(6, 36), 2.5);
                setColour(cr, {1, 1, 1}, 0.95);
                cairo_fill(cr);
            }
        }
    }
    setColour(cr, {1, 1, 1}, 0.4);
    cairo_rectangle(cr, -6, 8, 2, 30);
    cairo_fill(cr);
    out.png(img, "makeup/tools/lipstick/" + num(style) + "/" + num(c) + ".png");
}

/// Lip gloss: a clear tube of pink gloss with its doe-foot wand, tip (22, 151).
void lipGloss(Output& out) {
    const int W = kFingerTool, H = 161;
    Image img(W, H);
    cairo_t* cr = img.cr();
    TipFrame f(cr, W / 2.0, flipY(H, 151), W / 2.0, H - 2);
    double L = f.length();
    // The wand's soft tip and stem are painted first, then the collar and the tube, each over the
    // end of the part before.
    ellipse(cr, 0, 10, 7, 11);
    fillGradientH(cr, -7, 7, hex(0xffc8e0), hex(0xff7ab0), 2);
    roundRect(cr, -2, 18, 4, 28, 2);
    setColour(cr, hex(0xd8dce8));
    cairo_fill(cr);
    band(cr, 44, 72, 13, hex(0xff6fa8), 4, 2);
    roundRect(cr, -19.5, 70, 41, L - 70, 12);
    fillGradientH(cr, -19.5, 19.5, hex(0xfff0f7), hex(0xffc8e0), 2.5);
    // The gloss is narrower than the tube, 14 against 19.5 to each side, so a pale wall of 5.5
    // shows around it like clear plastic.
    roundRect(cr, -14, 84, 28, L - 96, 9);
    fillGradientH(cr, -14, 14, hex(0xff9ac8), hex(0xff5a9a), 0);
    sparkle(cr, -3, 100, 5);
    sparkle(cr, 3, 124, 4);
    setColour(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    out.png(img, "makeup/tools/lipstick/3.png");
}

// --- Jewellery tools ---

void earringTool(Output& out) {
    Image img(150, 120);
    cairo_t* cr = img.cr();
    softShadow(cr, 75, 112, 66, 7, 0.3);
    // an open jewellery box with a pair of earrings on its cushion
    cairo_move_to(cr, 20, 50);
    cairo_line_to(cr, 40, 8);
    cairo_line_to(cr, 110, 8);
    cairo_line_to(cr, 130, 50);
    cairo_close_path(cr);
    fillGradient(cr, 8, 50, hex(0xffb8dc), hex(0xe0609f), 3);
    roundRect(cr, 12, 48, 126, 62, 10);
    fillGradient(cr, 48, 110, hex(0xff8fc4), hex(0xc8407f), 3);
    roundRect(cr, 22, 52, 106, 26, 10);
    fillOutlined(cr, hex(0xfff0f6), 2);
    for (int side = -1; side <= 1; side += 2) {
        double x = 75 + side * 24;
        setColour(cr, kGold);
        cairo_set_line_width(cr, 3);
        // With y pointing down, this arc of 252 degrees runs over the top and leaves the hook open
        // below, towards the stone.
        cairo_arc(cr, x, 46, 6, M_PI * 0.8, M_PI * 2.2);
        cairo_stroke(cr);
        cairo_arc(cr, x, 64, 10, 0, 2 * M_PI);
        fillGradient(cr, 54, 74, hex(0x9ff0ff), hex(0x3a9ad8), 2);
        cairo_arc(cr, x - 3, 61, 3, 0, 2 * M_PI);
        setColour(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
    roundRect(cr, 66, 88, 18, 12, 4);
    fillOutlined(cr, kGold, 2);
    out.png(img, "makeup/tools/earring.png");
}

void necklaceTool(Output& out) {
    Image img(150, 130);
    cairo_t* cr = img.cr();
    softShadow(cr, 75, 122, 60, 7, 0.3);
    // a velvet bust with a pearl necklace
    roundRect(cr, 50, 110, 50, 14, 5);
    fillOutlined(cr, hex(0xd8b04a), 2.5);
    // The bust is symmetrical about x = 75, so each point on the left has a partner whose x adds
    // up to 150, such as 62 and 88 or 16 and 134. A change on one side needs the same on the
    // other.
    cairo_move_to(cr, 58, 112);
    cairo_line_to(cr, 62, 82);
    cairo_curve_to(cr, 30, 78, 14, 60, 16, 40);
    cairo_line_to(cr, 52, 30);
    cairo_line_to(cr, 56, 6);
    cairo_line_to(cr, 94, 6);
    cairo_line_to(cr, 98, 30);
    cairo_line_to(cr, 134, 40);
    cairo_curve_to(cr, 136, 60, 120, 78, 88, 82);
    cairo_line_to(cr, 92, 112);
    cairo_close_path(cr);
    fillGradientH(cr, 14, 136, hex(0x8a6ad0), hex(0x4a3a8a), 3);
    for (int i = 0; i < 13; ++i) {
        double t = i / 12.0;
        // The angle runs from 0.1 to 0.9 of a half turn. As y points down, the sine makes the
        // string sag: the end pearls sit at about y = 36 and the middle one, i = 6, at 58, where
        // the heart drawn afterwards covers it.
        double a = M_PI * (0.1 + 0.8 * t);
        double x = 75 + std::cos(a) * 44, y = 26 + std::sin(a) * 32;
        cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        fillGradient(cr, y - 5, y + 5, hex(0xffffff), hex(0xe0d8f0), 1.2);
    }
    heart(cr, 75, 66, 20);
    fillGradient(cr, 56, 76, hex(0xff7fb8), hex(0xd93a7a), 2);
    out.png(img, "makeup/tools/neck.png");
}

}  // namespace

// Three jobs split the bench so that the pool can run them side by side. The drawing functions
// share constants and palette lookups, while images and contexts are local to each call.
void addMakeupToolJobs(JobList& jobs) {
    jobs.push_back({"makeup bench: hair, eye, cleaning, brows, liner", [](Output& out) {
                        hairTool(out);
                        eyeTool(out);
                        cleanerBottle(out);
                        cottonPad(out);
                        // The lead shows the exact brow colour and the body a lighter tint of it,
                        // so the four pencils can be told apart by what they paint.
                        for (int k = 1; k <= 4; ++k)
                            eyebrowPencil(out, k, lighter(browColour(k), 0.2), browColour(k));
                        const Rgb boxes[4] = {hex(0x5a4a6a), hex(0x4a7ad8), hex(0x9a5ad0), hex(0x3ab08a)};
                        for (int k = 1; k <= 4; ++k) eyelinerBox(out, k, boxes[k - 1]);
                        eyelinerPen(out);
                    }});
    jobs.push_back({"makeup bench: shadow, lashes, blusher", [](Output& out) {
                        shadowPalette(out);
                        shadowBrush(out, "makeup/tools/eyeshadow/2.png", kFingerTool, 112, 22, 102, 22,
                                    hex(0x8a6a50), hex(0xb58cff));
                        shadowBrush(out, "makeup/tools/eyeshadow/3.png", kFingerTool, 98, 22, 88, 28,
                                    hex(0xfff0d0), hex(0xffd34d));
                        // Each of the four lash colours gets a folder with one box and four wands,
                        // 20 images in all.
                        for (int c = 1; c <= 4; ++c) {
                            lashBox(out, c);
                            for (int j = 1; j <= 4; ++j) lashWand(out, c, j);
                        }
                        blushPalette(out);
                        const Rgb handles[4] = {hex(0xff6fa8), hex(0xb58cff), hex(0x5fb8ff), hex(0xffa03a)};
                        // The compact is 1.png, so these four brushes become 2 to 5, and the short
                        // one after them is 6.
                        for (int j = 1; j <= 4; ++j)
                            shadowBrush(out, "makeup/tools/blusher/" + num(j + 1) + ".png", 42, 104, 21, 94,
                                        34, hex(0xf8d8c0), handles[j - 1]);
                        shadowBrush(out, "makeup/tools/blusher/6.png", 42, 66, 21, 56, 26, hex(0xfff4e0),
                                    hex(0xffd34d));
                    }});
    jobs.push_back({"makeup bench: lips and jewellery", [](Output& out) {
                        // Both styles come in shades 1 to 12, which makes 24 images; the shade
                        // must start at 1 because lipstick() subtracts 1 to find its case.
                        for (int style = 1; style <= 2; ++style)
                            for (int c = 1; c <= 12; ++c) lipstick(out, style, c);
                        lipGloss(out);
                        earringTool(out);
                        necklaceTool(out);
                    }});
}

}  // namespace assetgen::scenery
