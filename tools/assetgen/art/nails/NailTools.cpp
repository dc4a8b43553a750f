// SPDX-License-Identifier: MIT
// The nail station's bench tools ("nails/tools/..."), the cushion under the
// hand and the map sign's icon. Tools are drawn upright; the bench turns
// them when they are lifted.
#include "tools/assetgen/art/nails/NailTools.h"

#include <cmath>
#include <string>

#include "tools/assetgen/art/nails/Polish.h"

namespace assetgen::scenery {

// Stands outside the unnamed namespace because the header offers it to other files. Numbers just
// past the range wrap round, so 13 gives colour 1.
Rgb polishColour(int c) {
    return hex(nails::polishHex(c));
}

namespace {

// Every tool is drawn at the top of a picture this tall: the bench's foot,
// where the banner lies, holds only the transparent rest of it.
constexpr int kToolHeight = 200;

const Rgb kGold = hex(0xf2c24a);
const Rgb kSilver = hex(0xd8dce8);

// Takes the centre line and the top edge, with y growing downwards. The cap fills the upper 36% of
// the height and the glass the rest. For the bench bottle, from y = 4 and 106 high, they meet at
// about y = 42 and the glass ends at 110. The map sign's icon uses this shape too, so a change
// here shows in both.
void bottleShape(cairo_t* cr, double cx, double top, double w, double h, Rgb c) {
    // cap
    roundRect(cr, cx - w * 0.22, top, w * 0.44, h * 0.36, 6);
    fillGradientH(cr, cx - w * 0.22, cx + w * 0.22, hex(0x5a4a6a), hex(0x2a2236), 2);
    // glass with the polish inside
    roundRect(cr, cx - w / 2, top + h * 0.36, w, h * 0.64, w * 0.28);
    fillGradientH(cr, cx - w / 2, cx + w / 2, lighter(c, 0.25), darker(c, 0.25), 2.5);
    gloss(cr, cx - w / 2 + 4, top + h * 0.4, w * 0.4, h * 0.5, 8, 0.4);
}

// A bottle and its brush share one picture size, so that the lifted bottle's
// brush sits where the bottle stood; the bottle stands in its upper part,
// which the bench shows above its lower edge.
void bottle(Output& out, int c) {
    Image img(64, kToolHeight);
    cairo_t* cr = img.cr();
    // The shadow is painted first so that the bottle covers its upper part. Its centre at y = 114
    // lies just under the bottle's foot at 110.
    softShadow(cr, 32, 114, 26, 5, 0.3);
    bottleShape(cr, 32, 4, 52, 106, polishColour(c));
    out.png(img, "nails/tools/bottle/" + std::to_string(c) + ".png");
}

/// The bottle's brush as it is carried: the cap as a handle, the coloured bristles at the top.
void brush(Output& out, int c) {
    Image img(64, kToolHeight);
    cairo_t* cr = img.cr();
    // Moves the origin to (12, 160) and turns y upwards, so a local point (x, y) lands at (12 + x,
    // 160 - y). The bristles' tip at (20, 156) comes out at (32, 4), on the picture's middle line
    // and level with the top of the bottle's cap.
    cairo_translate(cr, 12, 160);
    cairo_scale(cr, 1, -1);
    roundRect(cr, 8, 4, 24, 92, 8);
    fillGradientH(cr, 8, 32, hex(0x5a4a6a), hex(0x2a2236), 2);
    // The metal neck runs from 92 to 126. It overlaps the handle, which ends at 96, and the
    // bristles, which start at 124, so no gap shows at either join.
    roundRect(cr, 17, 92, 6, 34, 3);
    fillOutlined(cr, kSilver, 1.5);
    const Rgb col = polishColour(c);
    cairo_move_to(cr, 12, 124);
    cairo_curve_to(cr, 12, 140, 16, 154, 20, 156);
    cairo_curve_to(cr, 24, 154, 28, 140, 28, 124);
    cairo_close_path(cr);
    fillOutlined(cr, col, 2);
    out.png(img, "nails/tools/brush/" + std::to_string(c) + ".png");
}

void nailFile(Output& out) {
    // As wide as a child's fingertip, so it can be picked up without aiming.
    Image img(56, kToolHeight);
    cairo_t* cr = img.cr();
    roundRect(cr, 6, 4, 44, 172, 18);
    fillGradient(cr, 4, 176, hex(0xff9ac8), hex(0xd8508f), 2.5);
    cairo_save(cr);
    // The outline is built a second time to serve as a clip. The specks are scattered over nearly
    // the whole rectangle, and without it some would fall outside the rounded corners.
    roundRect(cr, 6, 4, 44, 172, 18);
    cairo_clip(cr);
    Dice dice(7);
    setColour(cr, hex(0xffffff), 0.35);
    for (int i = 0; i < 160; ++i) {
        cairo_arc(cr, dice.range(7, 49), dice.range(6, 174), 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The white band comes after the clip is lifted and covers the grit beneath it.
    roundRect(cr, 6, 84, 44, 14, 5);
    fillOutlined(cr, hex(0xffffff), 1.5);
    out.png(img, "nails/tools/file.png");
}

void soakBowl(Output& out) {
    Image img(160, kToolHeight);
    cairo_t* cr = img.cr();
    softShadow(cr, 80, 94, 66, 6, 0.3);
    cairo_move_to(cr, 8, 30);
    cairo_curve_to(cr, 12, 80, 40, 92, 80, 92);
    cairo_curve_to(cr, 120, 92, 148, 80, 152, 30);
    cairo_close_path(cr);
    fillGradient(cr, 30, 92, hex(0xc8f0ff), hex(0x5ab8e8), 3);
    // The rim is as wide as the bowl's open top: a centre of 80 and a radius of 72 give x = 8 to
    // 152, the two ends of the body's curve. It is painted over the body and hides its straight
    // upper edge.
    ellipse(cr, 80, 30, 72, 14);
    fillOutlined(cr, hex(0xffc8e4), 2.5);
    for (int i = 0; i < 7; ++i) {
        // The bubbles step 16 to the right, their heights cycle through 26, 29 and 32, and their
        // radii alternate between 6 and 9. The first is at (30, 26) with radius 6, the second at
        // (46, 29) with radius 9.
        ellipse(cr, 30 + i * 16, 26 + (i % 3) * 3, 6 + (i % 2) * 3, 6 + (i % 2) * 3);
        setColour(cr, hex(0xffffff), 0.75);
        // Keeps the bubble's path so that the stroke below can outline it.
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x8ac8e8), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    out.png(img, "nails/tools/bowl.png");
}

/// A pen or dotting tool, its tip at the top.
void stick(Output& out, const std::string& name, Rgb body, bool ball) {
    // A chunky handle a child's fingers close round, with the fine tip above it.
    Image img(52, kToolHeight);
    cairo_t* cr = img.cr();
    // Turns y upwards from a base line at y = 160, as the brush does. The pen's tip at 156 comes
    // out at y = 4, and the top of the dotting tool's ball at 154 comes out at y = 6.
    cairo_translate(cr, 0, 160);
    cairo_scale(cr, 1, -1);
    roundRect(cr, 6, 4, 40, 110, 14);
    fillGradientH(cr, 6, 46, lighter(body, 0.3), darker(body, 0.2), 2);
    // Both tips start at 112, inside the handle that ends at 114, so they join without a gap. The
    // ball is painted after its rod and covers the rod's end.
    if (ball) {
        roundRect(cr, 24, 112, 4, 34, 2);
        fillOutlined(cr, kSilver, 1.2);
        ellipse(cr, 26, 148, 6, 6);
        fillOutlined(cr, kSilver, 1.5);
    } else {
        // The cone narrows from 28 wide at the handle to a blunt end 2 wide.
        cairo_move_to(cr, 12, 112);
        cairo_line_to(cr, 40, 112);
        cairo_line_to(cr, 27, 156);
        cairo_line_to(cr, 25, 156);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xfffaf0), 1.5);
    }
    out.png(img, name);
}

void sponge(Output& out) {
    Image img(90, kToolHeight);
    cairo_t* cr = img.cr();
    softShadow(cr, 45, 74, 38, 5, 0.3);
    cairo_move_to(cr, 10, 70);
    cairo_line_to(cr, 80, 70);
    cairo_line_to(cr, 70, 12);
    cairo_line_to(cr, 20, 12);
    cairo_close_path(cr);
    fillGradient(cr, 12, 70, hex(0xffffff), hex(0xff8fc0), 2.5);
    Dice dice(11);
    setColour(cr, hex(0xd86a9a), 0.35);
    for (int i = 0; i < 26; ++i) {
        // No clip is needed here, unlike on the nail file: with the largest radius of 2.4 the
        // holes stay within x = 21.6 to 68.4 and y = 15.6 to 66.4, inside the sponge's slanted
        // sides. Wider ranges would let holes spill over the edge.
        cairo_arc(cr, dice.range(24, 66), dice.range(18, 64), dice.range(1, 2.4), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    out.png(img, "nails/tools/sponge.png");
}

void shaker(Output& out) {
    Image img(64, kToolHeight);
    cairo_t* cr = img.cr();
    softShadow(cr, 32, 114, 26, 5, 0.3);
    roundRect(cr, 10, 6, 44, 26, 8);
    fillOutlined(cr, kGold, 2);
    setColour(cr, darker(kGold, 0.4));
    for (int i = 0; i < 4; ++i) {
        // Four holes sit at x = 19, 28, 37 and 46, across the lid.
        cairo_arc(cr, 19 + i * 9, 18, 2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // The glass starts at y = 30 and the lid ends at 32, so the glass must be painted second to
    // cover the lid's lower edge.
    roundRect(cr, 8, 30, 48, 82, 14);
    fillGradientH(cr, 8, 56, hex(0xf4e8ff), hex(0xc8b0e8), 2.5);
    Dice dice(3);
    const Rgb flecks[4] = {hex(0xffd23a), hex(0xff6fb0), hex(0x7ad0ff), hex(0xffffff)};
    for (int i = 0; i < 46; ++i) {
        setColour(cr, flecks[i % 4]);
        // The flecks take the four colours in turn. They start at y = 52 while the glass starts at
        // 30, which leaves the upper part of the shaker looking empty.
        sparkle(cr, dice.range(14, 50), dice.range(52, 106), dice.range(2, 4));
        cairo_fill(cr);
    }
    gloss(cr, 10, 32, 18, 70, 8, 0.35);
    out.png(img, "nails/tools/shaker.png");
}

void stickerSheet(Output& out) {
    Image img(120, kToolHeight);
    cairo_t* cr = img.cr();
    softShadow(cr, 60, 94, 50, 5, 0.3);
    cairo_save(cr);
    // The origin moves to the middle of the sheet, so the sheet and its stickers are placed around
    // (0, 0) and tilt together, by about 4.6 degrees anticlockwise.
    cairo_translate(cr, 60, 50);
    cairo_rotate(cr, -0.08);
    roundRect(cr, -50, -40, 100, 80, 10);
    fillOutlined(cr, hex(0xffffff), 2.5);
    // The four small pictures are drawn here on their own, not with drawSticker from
    // NailFigures.cpp. Their colours repeat the first four in its table, so a change to those must
    // be made in both places.
    heart(cr, -24, -16, 22);
    setColour(cr, hex(0xff4f8f));
    cairo_fill(cr);
    star(cr, 18, -14, 15, 7, 5);
    setColour(cr, hex(0xffd23a));
    cairo_fill(cr);
    // The five petals collect in one path and are filled together after the loop.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        ellipse(cr, -20 + std::cos(a) * 8, 18 + std::sin(a) * 8, 6, 6);
    }
    setColour(cr, hex(0xff8fc8));
    cairo_fill(cr);
    ellipse(cr, 20, 18, 13, 9);
    setColour(cr, hex(0x7ad0ff));
    cairo_fill(cr);
    cairo_restore(cr);
    out.png(img, "nails/tools/stickers.png");
}

void gemBox(Output& out) {
    Image img(120, kToolHeight);
    cairo_t* cr = img.cr();
    softShadow(cr, 60, 84, 52, 5, 0.3);
    roundRect(cr, 8, 18, 104, 64, 12);
    fillGradient(cr, 18, 82, hex(0xd0e8ff), hex(0x7aa8e8), 2.5);
    // These are the same six colours, in the same order, as the table in drawGem, written out
    // again. Keep the two alike so that the box shows the gems it offers.
    const Rgb gems[6] = {hex(0xff3f8f), hex(0x5ad0ff), hex(0xa8ffb0),
                         hex(0xc87aff), hex(0xffe07a), hex(0xffffff)};
    for (int i = 0; i < 6; ++i) {
        // Three columns at x = 28, 60 and 92 and two rows at y = 36 and 64. The whole-number
        // division i / 3 picks the row, so gem 4, counted from 0, lands at (60, 64).
        const double x = 28 + (i % 3) * 32, y = 36 + (i / 3) * 28;
        star(cr, x, y, 11, 8, 6, 0.3);
        fillOutlined(cr, gems[i], 1.5);
        sparkle(cr, x - 3, y - 3, 3);
        setColour(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    out.png(img, "nails/tools/gems.png");
}

void dryer(Output& out) {
    Image img(130, kToolHeight);
    cairo_t* cr = img.cr();
    softShadow(cr, 65, 114, 54, 6, 0.3);
    roundRect(cr, 20, 86, 90, 26, 10);
    fillGradient(cr, 86, 112, hex(0xffb8dc), hex(0xe0609f), 2.5);
    // The head reaches down to y = 92 and the stand starts at 86, so the head is painted later and
    // hides the join.
    ellipse(cr, 65, 50, 46, 42);
    fillGradient(cr, 8, 92, hex(0xfff0f8), hex(0xffb8dc), 3);
    ellipse(cr, 65, 50, 34, 30);
    fillOutlined(cr, hex(0xffffff), 2);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 65, 50);
        // Each blade starts from a fresh frame, so the turns do not add up: they are 0.4 radians
        // plus 0, 1, 2 and 3 quarter turns. A blade reaches 29 from the middle, just inside the
        // ring's smaller radius of 30, and the hub painted last covers the inner ends.
        cairo_rotate(cr, i * M_PI / 2 + 0.4);
        ellipse(cr, 0, -15, 8, 14);
        fillOutlined(cr, hex(0x8ad0f0), 1.5);
        cairo_restore(cr);
    }
    ellipse(cr, 65, 50, 6, 6);
    fillOutlined(cr, kGold, 1.5);
    out.png(img, "nails/tools/dryer.png");
}

void cushion(Output& out) {
    Image img(600, 220);
    cairo_t* cr = img.cr();
    softShadow(cr, 300, 200, 280, 18, 0.35);
    roundRect(cr, 14, 30, 572, 170, 80);
    fillGradient(cr, 30, 200, hex(0xffc8e4), hex(0xe27ab2), 4);
    // tufting buttons and seams
    setColour(cr, hex(0xc85a94), 0.55);
    cairo_set_line_width(cr, 2.5);
    for (int i = 1; i < 4; ++i) {
        // The seams start at x = 157, 300 and 443, which split the cushion's width of 572 into
        // quarters of 143. All three are gathered into one path and stroked once.
        cairo_move_to(cr, 14 + i * 143, 40);
        cairo_curve_to(cr, 8 + i * 143, 100, 8 + i * 143, 140, 14 + i * 143, 190);
    }
    cairo_stroke(cr);
    for (int i = 1; i < 4; ++i) {
        // The buttons sit halfway down the cushion, at y = 115, and are painted over the seams.
        ellipse(cr, 14 + i * 143, 115, 8, 7);
        fillOutlined(cr, hex(0xffe0f0), 1.5);
    }
    gloss(cr, 40, 36, 520, 60, 40, 0.3);
    out.png(img, "nails/cushion.png");
}

}  // namespace

void iconNailPolish(cairo_t* cr, double cx, double cy, double s) {
    // All measures scale with s, so the icon keeps its proportions at any size. The red equals the
    // first entry of the polish table but is written out here and on the nail below, so a change
    // to the table does not reach the icon.
    bottleShape(cr, cx - s * 0.14, cy - s * 0.42, s * 0.4, s * 0.8, hex(0xff3f6e));
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.26, cy + s * 0.08);
    // The finger and its nail share this tilt of 0.3 radians, about 17 degrees. Both start at the
    // same top edge, and the nail is narrower, so skin shows on either side of it.
    cairo_rotate(cr, 0.3);
    roundRect(cr, -s * 0.11, -s * 0.2, s * 0.22, s * 0.36, s * 0.1);
    fillOutlined(cr, hex(0xffd0c0), 2);
    roundRect(cr, -s * 0.08, -s * 0.2, s * 0.16, s * 0.18, s * 0.08);
    fillOutlined(cr, hex(0xff3f6e), 1.5);
    cairo_restore(cr);
}

void addNailToolJobs(JobList& jobs) {
    // All the bench pictures belong to one job and are drawn one after another when it is run.
    // Each function makes its own image and saves it under its own name, so their order does not
    // matter. The loop makes a bottle and a brush for each colour, 24 pictures in all.
    jobs.push_back({"nail tools", [](Output& out) {
                        nailFile(out);
                        soakBowl(out);
                        for (int c = 1; c <= nails::kPolishCount; ++c) {
                            bottle(out, c);
                            brush(out, c);
                        }
                        // The last argument picks the tip: false gives the pen's cone, true the
                        // dotting tool's ball.
                        stick(out, "nails/tools/pen.png", hex(0xb07aff), false);
                        stick(out, "nails/tools/dotting.png", hex(0x5ad0c8), true);
                        sponge(out);
                        shaker(out);
                        stickerSheet(out);
                        gemBox(out);
                        dryer(out);
                        cushion(out);
                    }});
}

}  // namespace assetgen::scenery
