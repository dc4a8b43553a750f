// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/scenery/Props.h"

#include <algorithm>
#include <cmath>

namespace assetgen::scenery {

// Paints stage scenery onto a cairo context that the caller owns, building each prop from
// overlapping shapes, so the order of the calls decides what hides what. The functions mostly
// stand alone, but window borrows cloud and starField, and both racks hang their garments on
// hanger. What they share is the context itself: code that scales, translates or clips is wrapped
// in cairo_save and cairo_restore, while many others leave their last colour and line width
// behind, so a caller must set its own. Paths are used up by the fill or stroke that follows them.
// Random placement in starField and skyline comes from a caller's seed.
void stripedWall(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double stripe) {
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, a);
    cairo_fill(cr);
    setColour(cr, b);
    // The step is two stripes wide, so colour a, already laid down, shows through in the gaps.
    // With x 0, w 100 and stripe 20, the b stripes start at 0, 40 and 80. The stripe width must be
    // positive, or sx would never reach the right edge.
    for (double sx = x; sx < x + w; sx += stripe * 2) {
        cairo_rectangle(cr, sx, y, stripe, h);
        cairo_fill(cr);
    }
    // soft light from above
    cairo_rectangle(cr, x, y, w, h);
    // The gradient line runs straight down, so only y matters and the x values can be 0. The
    // overlay is translucent, going from a quarter-strength white to a faint dark tint, and so
    // keeps the stripes visible.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.1, 0.3, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so dropping ours here leaves the context's source
    // valid and frees nothing too early.
    cairo_pattern_destroy(p);
}

void tiledWall(cairo_t* cr, double x, double y, double w, double h, Rgb tile, double size) {
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, darker(tile, 0.12));
    cairo_fill(cr);
    for (double ty = y; ty < y + h; ty += size)
        for (double tx = x; tx < x + w; tx += size) {
            roundRect(cr, tx + 2, ty + 2, size - 4, size - 4, size * 0.12);
            // Varies the highlight a little from tile to tile. From origin 0 with size 40, one
            // column to the right adds 7 to the quotient, which moves the remainder by 1, so
            // columns cycle through 0, 0.03 and 0.06. One row down adds 3, which fmod drops, so a
            // column keeps its shade.
            double shade = std::fmod((tx * 7 + ty * 3) / size, 3.0) * 0.03;
            fillGradient(cr, ty, ty + size, lighter(tile, 0.25 - shade), tile, 0);
        }
}

void floorBoards(cairo_t* cr, double x, double y, double w, double h, Rgb wood, double board) {
    cairo_rectangle(cr, x, y, w, h);
    fillGradient(cr, y, y + h, lighter(wood, 0.1), darker(wood, 0.15), 0);
    setColour(cr, darker(wood, 0.35), 0.5);
    cairo_set_line_width(cr, 2);
    int row = 0;
    for (double by = y; by < y + h; by += board, ++row) {
        cairo_move_to(cr, x, by);
        cairo_line_to(cr, x + w, by);
        cairo_stroke(cr);
        // Odd rows shift their joints by half of the 3.2-board spacing, so that joints never line
        // up between neighbouring rows. With board 50, even rows have joints at x, x + 160 and so
        // on, odd rows at x + 80 and x + 240.
        double off = (row % 2) * board * 1.6;
        for (double bx = x - off; bx < x + w; bx += board * 3.2) {
            cairo_move_to(cr, bx, by);
            // Stops the joints of a cut-off last row at the floor's edge: with h 120 and board 50,
            // the third row starts at 100 and its joints end at 120 rather than 150.
            cairo_line_to(cr, bx, std::min(by + board, y + h));
            cairo_stroke(cr);
        }
    }
}

void checkerFloor(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double horizonW) {
    // perspective checker: rows get taller towards the viewer
    cairo_save(cr);
    // The clip is needed because the squares are drawn larger than the floor: the rows widen to
    // 1.8 times w and the last row runs past the bottom.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColour(cr, a);
    // Paints the whole clipped area in colour a, so the loop below has to draw just the b squares.
    cairo_paint(cr);
    const int cols = 10;
    double cx = x + w / 2;
    double rowY = y;
    double rowH = h / 14;
    // Rows start at h / 14 and grow by 18 percent. Seven rows reach about 0.87 of h and the eighth
    // ends near 1.09 of h, so eight are drawn and the clip trims the last.
    for (int r = 0; rowY < y + h; ++r) {
        double t0 = (rowY - y) / h, t1 = (rowY + rowH - y) / h;
        // The width of the board at the row's top and bottom edges, going linearly from horizonW
        // at the horizon to 1.8 w at the front. A row's t1 is the next row's t0, so the slanted
        // edges meet without gaps.
        double w0 = horizonW + (w * 1.8 - horizonW) * t0, w1 = horizonW + (w * 1.8 - horizonW) * t1;
        for (int c = 0; c < cols; ++c) {
            if ((r + c) % 2) continue;
            // Column edges as fractions of the row width, measured from the centre line: column 0
            // spans -0.5 to -0.4 and column 9 spans 0.4 to 0.5. This makes the columns converge on
            // cx.
            double u0 = static_cast<double>(c) / cols - 0.5, u1 = static_cast<double>(c + 1) / cols - 0.5;
            cairo_move_to(cr, cx + u0 * w0, rowY);
            cairo_line_to(cr, cx + u1 * w0, rowY);
            cairo_line_to(cr, cx + u1 * w1, rowY + rowH);
            cairo_line_to(cr, cx + u0 * w1, rowY + rowH);
            cairo_close_path(cr);
        }
        // The row's five squares have been gathered into one path and are filled together.
        setColour(cr, b);
        cairo_fill(cr);
        rowY += rowH;
        rowH *= 1.18;
    }
    cairo_restore(cr);
}

void curtain(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool leftSide) {
    // a drape gathered towards the outer edge, with folds as a horizontal gradient
    cairo_save(cr);
    // Everything below is written as a distance from outer towards inner, and inner - outer turns
    // negative for a right-hand curtain, so one set of formulas draws both sides as mirror images.
    double inner = leftSide ? x + w : x;
    double outer = leftSide ? x : x + w;
    cairo_move_to(cr, outer, y);
    cairo_line_to(cr, inner, y);
    // The free edge sweeps from the top inner corner to 30 percent of the width at 62 percent of
    // the height, then flares to 55 percent at the hem. For a left curtain at 0, 0 with w 200 and
    // h 400, it passes through (60, 248) and ends at (110, 400).
    cairo_curve_to(cr, inner - (inner - outer) * 0.1, y + h * 0.35, outer + (inner - outer) * 0.15,
                   y + h * 0.55, outer + (inner - outer) * 0.3, y + h * 0.62);
    cairo_curve_to(cr, outer + (inner - outer) * 0.42, y + h * 0.8, outer + (inner - outer) * 0.5,
                   y + h * 0.95, outer + (inner - outer) * 0.55, y + h);
    cairo_line_to(cr, outer, y + h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    const int folds = 5;
    // Eleven stops at steps of 0.1 alternate dark and light, starting and ending dark, which gives
    // five bright folds. The gradient spans the full width, so the drape's outline cuts across the
    // folds instead of bending them.
    for (int i = 0; i <= folds * 2; ++i) {
        double t = static_cast<double>(i) / (folds * 2);
        Rgb c = (i % 2 == 0) ? darker(colour, 0.25) : lighter(colour, 0.18);
        cairo_pattern_add_color_stop_rgb(p, t, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    // Keeps the path for the dark outline stroked just below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, darker(colour, 0.5), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // tie-back
    double tx = outer + (inner - outer) * 0.3, ty = y + h * 0.62;
    // Centred on the point where the two edge curves meet, and drawn last so that it covers the
    // join. Changing the 0.3 or 0.62 here means changing the curve as well.
    ellipse(cr, tx, ty, w * 0.12 + 6, 9);
    fillOutlined(cr, hex(0xffd34d), 2.5);
    cairo_restore(cr);
}

void valance(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h * 0.6);
    // About one scallop per 90 units but at least three, and then sw stretches them to fill the
    // width exactly: w 640 gives 7 scallops of about 91.4.
    int scallops = std::max(3, static_cast<int>(w / 90));
    double sw = w / scallops;
    // Runs from right to left because the path is standing at the right-hand edge. Each curve ends
    // at its scallop's left side, where the next one begins.
    for (int i = scallops - 1; i >= 0; --i) {
        double sx = x + i * sw;
        // The control points lie at 1.1 h, but a cubic does not reach them: the lowest point is
        // 0.25 * 0.6 h + 0.75 * 1.1 h = 0.975 h, so the hem stays inside the stated height.
        cairo_curve_to(cr, sx + sw * 0.8, y + h * 1.1, sx + sw * 0.2, y + h * 1.1, sx, y + h * 0.6);
    }
    cairo_close_path(cr);
    fillGradient(cr, y, y + h, lighter(colour, 0.1), darker(colour, 0.2), 3);
    // gold fringe line
    setColour(cr, hex(0xffcf4a));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x, y + h * 0.35);
    cairo_line_to(cr, x + w, y + h * 0.35);
    cairo_stroke(cr);
}

void pottedPlant(cairo_t* cr, double cx, double baseY, double s, Rgb pot) {
    cairo_save(cr);
    // From here the origin is the middle of the pot's base and up is negative y. The scale applies
    // to the sizes below, so they are written for s = 1.
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, s, s);
    const Rgb leaf = hex(0x4cbf6a);
    for (int i = -3; i <= 3; ++i) {
        double a = i * 0.32;
        cairo_save(cr);
        // The leaves fan out around a point inside the pot, 6 below the top of its body, and the
        // pot is drawn afterwards to hide where they meet. Seven leaves, 0.32 radians apart,
        // spread to 0.96 on either side.
        cairo_translate(cr, 0, -60);
        cairo_rotate(cr, a);
        ellipse(cr, 0, -48, 15, 50);
        // For negative odd i the remainder is -1, which still counts as true, so the two shades
        // alternate evenly across the centre.
        fillOutlined(cr, (i % 2) ? leaf : lighter(leaf, 0.15), 2.5);
        setColour(cr, darker(leaf, 0.3), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, -5);
        cairo_line_to(cr, 0, -85);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_move_to(cr, -38, -66);
    cairo_line_to(cr, 38, -66);
    cairo_line_to(cr, 28, 0);
    cairo_line_to(cr, -28, 0);
    cairo_close_path(cr);
    fillGradientH(cr, -38, 38, lighter(pot, 0.2), darker(pot, 0.15), 3);
    roundRect(cr, -43, -74, 86, 16, 6);
    fillOutlined(cr, lighter(pot, 0.1), 3);
    cairo_restore(cr);
}

void window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, bool night) {
    // arched window with sky and a cloud or the moon
    auto arch = [&](double inset) {
        // The radius is half the inset width, so the arc meets both sides and its top sits at y +
        // inset. With w 200 and inset 10, r is 90, the centre is at y + 100 and the top at y + 10.
        // The window has to be taller than about half its width for the sides to run downwards.
        double r = (w - inset * 2) / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x + inset, y + h - inset);
        cairo_line_to(cr, x + inset, y + r + inset);
        cairo_arc(cr, x + w / 2, y + r + inset, r, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + w - inset, y + h - inset);
        cairo_close_path(cr);
    };
    arch(0);
    fillOutlined(cr, frame, 3);
    arch(10);
    cairo_save(cr);
    // Clips to the pane but keeps its path, which the sky gradient then fills. The clip also trims
    // the stars, moon, sun and cloud at the frame.
    cairo_clip_preserve(cr);
    if (night)
        fillGradient(cr, y, y + h, hex(0x2b2f77), hex(0x6a4fb0), 0);
    else
        fillGradient(cr, y, y + h, hex(0x7fd0ff), hex(0xd7f3ff), 0);
    if (night) {
        cairo_arc(cr, x + w * 0.68, y + h * 0.28, w * 0.12, 0, 2 * M_PI);
        setColour(cr, hex(0xfff3b0));
        cairo_fill(cr);
        // starField scatters from the origin, not from the window's corner, so it is given the
        // window's far corner as its extent. Stars that land outside the pane are clipped, so
        // fewer than 10 may show. The seed comes from the position, so windows in different places
        // can get different skies.
        starField(cr, x + w, y + h, 10, static_cast<std::uint32_t>(x + y));
    } else {
        // The cloud is at its natural size in a window 260 wide. The sun is painted after it and
        // so lies in front where they overlap.
        cloud(cr, x + w * 0.4, y + h * 0.4, w / 260.0);
        cairo_arc(cr, x + w * 0.72, y + h * 0.25, w * 0.1, 0, 2 * M_PI);
        setColour(cr, hex(0xfff08a));
        cairo_fill(cr);
    }
    // Drops the clip before the bars and the sill, which is 12 wider than the window on either
    // side.
    cairo_restore(cr);
    setColour(cr, frame);
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, x + w / 2, y + 10);
    cairo_line_to(cr, x + w / 2, y + h - 10);
    cairo_move_to(cr, x + 10, y + h * 0.55);
    cairo_line_to(cr, x + w - 10, y + h * 0.55);
    cairo_stroke(cr);
    roundRect(cr, x - 12, y + h - 6, w + 24, 16, 6);
    fillOutlined(cr, lighter(frame, 0.1), 3);
}

void spotlightBeam(cairo_t* cr, double x0, double y0, double x1, double y1, double spread, Rgb c,
                   double alpha) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::hypot(dx, dy);
    // A unit vector at right angles to the beam, used to give it width. For a beam from (0, 0) to
    // (0, 300) it is (-1, 0). The two end points must differ, since len is a divisor.
    double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, x0 + nx * 8, y0 + ny * 8);
    cairo_line_to(cr, x1 + nx * spread, y1 + ny * spread);
    cairo_line_to(cr, x1 - nx * spread, y1 - ny * spread);
    cairo_line_to(cr, x0 - nx * 8, y0 - ny * 8);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    // Fades along the beam from alpha at the lamp to 15 percent of it at the far end. The edges go
    // from 8 either side of the axis to spread.
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha * 0.15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The pool of light where the beam lands, flattened to a quarter of its width as if seen on a
    // floor.
    ellipse(cr, x1, y1, spread, spread * 0.25);
    setColour(cr, c, alpha * 0.6);
    cairo_fill(cr);
}

void chandelier(cairo_t* cr, double cx, double y, double s) {
    cairo_save(cr);
    // Puts the origin at the hanging point with y running down, so the sizes below are for s = 1.
    cairo_translate(cr, cx, y);
    cairo_scale(cr, s, s);
    setColour(cr, hex(0xc9a23a));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 60);
    cairo_stroke(cr);
    glow(cr, 0, 90, 120, hex(0xfff3c0), 0.45);
    ellipse(cr, 0, 92, 90, 22);
    fillOutlined(cr, hex(0xffd55a), 3);
    // Seven candles 26 apart reach from -78 to 78, which keeps them on a ring that is 90 to either
    // side.
    for (int i = -3; i <= 3; ++i) {
        double x = i * 26;
        capsule(cr, x, 78, x, 58, 5);
        fillOutlined(cr, {1, 1, 1}, 2);
        ellipse(cr, x, 50, 5, 9);
        fillOutlined(cr, hex(0xffb03a), 1.5);
        cairo_move_to(cr, x, 108);
        cairo_line_to(cr, x - 7, 122);
        // The crystals get shorter towards the ends: the tip is at 138 under the middle candle and
        // at 126 under the outermost.
        cairo_line_to(cr, x, 138 - std::abs(i) * 4);
        cairo_line_to(cr, x + 7, 122);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xdff6ff), 1.5);
    }
    cairo_restore(cr);
}

void hangingLamp(cairo_t* cr, double cx, double y, double drop, double s, Rgb shade) {
    setColour(cr, hex(0x8a6d5a));
    cairo_set_line_width(cr, 3 * s);
    cairo_move_to(cr, cx, y);
    // drop is not multiplied by s, so the cord's length is in the caller's units while the lamp
    // itself scales.
    cairo_line_to(cr, cx, y + drop);
    cairo_stroke(cr);
    // Painted before the shade, so the glow lies behind it.
    glow(cr, cx, y + drop + 40 * s, 130 * s, hex(0xfff4c8), 0.5);
    cairo_move_to(cr, cx - 20 * s, y + drop);
    cairo_line_to(cr, cx + 20 * s, y + drop);
    cairo_line_to(cr, cx + 55 * s, y + drop + 48 * s);
    cairo_line_to(cr, cx - 55 * s, y + drop + 48 * s);
    cairo_close_path(cr);
    fillGradient(cr, y + drop, y + drop + 48 * s, lighter(shade, 0.2), shade, 3);
    ellipse(cr, cx, y + drop + 50 * s, 18 * s, 9 * s);
    setColour(cr, hex(0xfffbe0));
    cairo_fill(cr);
}

void candle(cairo_t* cr, double cx, double baseY, double s) {
    // Heights count up from baseY in units of s: wax from 0 to 40, flame from 43 to 62, with the
    // glow centred on the flame at 52.
    glow(cr, cx, baseY - 52 * s, 34 * s, hex(0xfff0a0), 0.6);
    roundRect(cr, cx - 12 * s, baseY - 40 * s, 24 * s, 40 * s, 5 * s);
    fillGradientH(cr, cx - 12 * s, cx + 12 * s, hex(0xfffaf0), hex(0xf0d8c8), 2);
    cairo_move_to(cr, cx, baseY - 62 * s);
    // Two mirrored curves go down the right side and back up the left to the starting tip, so the
    // outline is closed without cairo_close_path.
    cairo_curve_to(cr, cx + 8 * s, baseY - 52 * s, cx + 6 * s, baseY - 44 * s, cx, baseY - 43 * s);
    cairo_curve_to(cr, cx - 6 * s, baseY - 44 * s, cx - 8 * s, baseY - 52 * s, cx, baseY - 62 * s);
    setColour(cr, hex(0xffb13a));
    cairo_fill(cr);
}

void towelStack(cairo_t* cr, double cx, double baseY, double s, Rgb a, Rgb b) {
    for (int i = 0; i < 3; ++i) {
        // Stacks from the bottom up. Each towel is 22 s high and 3 s shorter at both ends than the
        // one below, so the widths are 96, 90 and 84 times s, in colours a, b, a.
        double y = baseY - (i + 1) * 22 * s;
        roundRect(cr, cx - 48 * s + i * 3 * s, y, 96 * s - i * 6 * s, 22 * s, 10 * s);
        fillOutlined(cr, i % 2 ? b : a, 2.5);
        setColour(cr, {1, 1, 1}, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, cx - 36 * s, y + 15 * s);
        cairo_line_to(cr, cx + 36 * s, y + 15 * s);
        cairo_stroke(cr);
    }
}

void shelf(cairo_t* cr, double x, double y, double w, double s, Rgb wood) {
    roundRect(cr, x, y, w, 14 * s, 4 * s);
    fillGradient(cr, y, y + 14 * s, lighter(wood, 0.15), darker(wood, 0.1), 2.5);
    // The brackets are 12 s wide, so starting the second one 30 s from the right end leaves the
    // same 18 s margin as on the left.
    for (double bx : {x + 18 * s, x + w - 30 * s}) {
        cairo_move_to(cr, bx, y + 14 * s);
        cairo_line_to(cr, bx + 12 * s, y + 14 * s);
        cairo_line_to(cr, bx + 12 * s, y + 34 * s);
        cairo_close_path(cr);
        fillOutlined(cr, darker(wood, 0.1), 2);
    }
}

namespace {

void hanger(cairo_t* cr, double x, double y, double s) {
    setColour(cr, hex(0x9a7a5a));
    cairo_set_line_width(cr, 3 * s);
    // Goes from the left over the top to a little past the right side, leaving the hook open. Its
    // top is at y, and both racks pass y - 6 s, which puts the hook's centre on the rail.
    cairo_arc(cr, x, y + 6 * s, 6 * s, M_PI, 2.2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y + 12 * s);
    cairo_line_to(cr, x - 26 * s, y + 28 * s);
    cairo_line_to(cr, x + 26 * s, y + 28 * s);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

}  // namespace

void clothesRack(cairo_t* cr, double x, double y, double w, double s, const Rgb* colours, int count) {
    // rail and stand
    setColour(cr, hex(0xd9b04a));
    cairo_set_line_width(cr, 7 * s);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_stroke(cr);
    // One more gap than there are garments, so the ends of the rail stay free: w 300 with 4
    // dresses gives 60, and they hang at 60, 120, 180 and 240. With count 0 just the rail is
    // drawn.
    double gap = w / (count + 1);
    for (int i = 0; i < count; ++i) {
        double dx = x + gap * (i + 1);
        // Read by index, so colours must hold at least count entries.
        Rgb c = colours[i];
        hanger(cr, dx, y - 6 * s, s);
        // a little dress: bodice, waist, flared skirt
        cairo_move_to(cr, dx - 14 * s, y + 22 * s);
        // The neckline is at y + 22 s, level with the bar of the hanger: its own offset of 28 s
        // less the 6 s taken off by the call.
        cairo_line_to(cr, dx + 14 * s, y + 22 * s);
        cairo_line_to(cr, dx + 11 * s, y + 58 * s);
        cairo_curve_to(cr, dx + 30 * s, y + 90 * s, dx + 40 * s, y + 118 * s, dx + 42 * s, y + 132 * s);
        cairo_curve_to(cr, dx + 10 * s, y + 140 * s, dx - 10 * s, y + 140 * s, dx - 42 * s, y + 132 * s);
        cairo_curve_to(cr, dx - 40 * s, y + 118 * s, dx - 30 * s, y + 90 * s, dx - 11 * s, y + 58 * s);
        cairo_close_path(cr);
        fillGradientH(cr, dx - 42 * s, dx + 42 * s, lighter(c, 0.2), darker(c, 0.1), 2.5);
        // The belt runs from 54 s to 61 s and so covers the waist at 58 s, where bodice and skirt
        // meet.
        roundRect(cr, dx - 13 * s, y + 54 * s, 26 * s, 7 * s, 3 * s);
        fillOutlined(cr, lighter(c, 0.5), 1.5);
    }
}

void suitRack(cairo_t* cr, double x, double y, double w, double s, const Rgb* colours, int count) {
    setColour(cr, hex(0xb8c4d6));
    cairo_set_line_width(cr, 7 * s);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_stroke(cr);
    double gap = w / (count + 1);
    for (int i = 0; i < count; ++i) {
        // The same spacing rule as in clothesRack, with the same need for count entries in
        // colours.
        double dx = x + gap * (i + 1);
        Rgb c = colours[i];
        hanger(cr, dx, y - 6 * s, s);
        cairo_move_to(cr, dx - 8 * s, y + 20 * s);
        cairo_line_to(cr, dx - 32 * s, y + 30 * s);
        cairo_line_to(cr, dx - 34 * s, y + 120 * s);
        cairo_line_to(cr, dx + 34 * s, y + 120 * s);
        cairo_line_to(cr, dx + 32 * s, y + 30 * s);
        cairo_line_to(cr, dx + 8 * s, y + 20 * s);
        cairo_close_path(cr);
        fillGradientH(cr, dx - 34 * s, dx + 34 * s, lighter(c, 0.15), darker(c, 0.15), 2.5);
        // The shirt is a white triangle laid over the jacket, starting from the jacket's own two
        // neck points, so the V and the collar line up.
        cairo_move_to(cr, dx - 8 * s, y + 20 * s);
        cairo_line_to(cr, dx, y + 62 * s);
        cairo_line_to(cr, dx + 8 * s, y + 20 * s);
        cairo_close_path(cr);
        setColour(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_move_to(cr, dx - 3 * s, y + 24 * s);
        cairo_line_to(cr, dx + 3 * s, y + 24 * s);
        cairo_line_to(cr, dx + 4 * s, y + 52 * s);
        cairo_line_to(cr, dx, y + 58 * s);
        cairo_line_to(cr, dx - 4 * s, y + 52 * s);
        cairo_close_path(cr);
        // The tie goes by position, blue for even and red for odd garments, whatever the jacket's
        // colour.
        setColour(cr, i % 2 ? hex(0xe84a5f) : hex(0x3a6fd8));
        cairo_fill(cr);
    }
}

void mirrorStand(cairo_t* cr, double cx, double topY, double w, double h, Rgb frame) {
    ellipse(cr, cx, topY + h / 2, w / 2, h / 2);
    fillGradient(cr, topY, topY + h, lighter(frame, 0.25), darker(frame, 0.1), 4);
    // The glass is 14 smaller than the frame all round, so w and h must both be more than 28.
    ellipse(cr, cx, topY + h / 2, w / 2 - 14, h / 2 - 14);
    fillGradient(cr, topY, topY + h, hex(0xf2fbff), hex(0xb9e2f5), 3);
    cairo_save(cr);
    // The ellipse has to be built again, as the fill above used up the path. As a clip it keeps
    // the slanted shine inside the glass.
    ellipse(cr, cx, topY + h / 2, w / 2 - 14, h / 2 - 14);
    cairo_clip(cr);
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_move_to(cr, cx - w * 0.3, topY + h * 0.45);
    cairo_line_to(cr, cx - w * 0.05, topY + h * 0.15);
    cairo_line_to(cr, cx + w * 0.05, topY + h * 0.2);
    cairo_line_to(cr, cx - w * 0.22, topY + h * 0.52);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // little crown on top
    star(cr, cx, topY - 6, 22, 10, 5);
    fillOutlined(cr, hex(0xffd34d), 2.5);
}

void cloud(cairo_t* cr, double cx, double cy, double s, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_arc(cr, -50, 10, 34, 0, 2 * M_PI);
    // Without a new subpath, cairo_arc would draw a straight line from the previous circle to this
    // one. Collecting the circles in one path also means that overlaps are painted once and do not
    // stand out when alpha is below 1.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -10, -12, 44, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 38, 2, 36, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    roundRect(cr, -80, 4, 150, 40, 20);
    setColour(cr, {1, 1, 1}, alpha);
    cairo_fill(cr);
    ellipse(cr, -4, 38, 74, 8);
    // Multiplied by alpha so that the underside shadow fades along with the cloud.
    setColour(cr, hex(0xc9def5), 0.6 * alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void tree(cairo_t* cr, double cx, double baseY, double s, Rgb leaves) {
    softShadow(cr, cx, baseY, 46 * s, 12 * s, 0.25);
    roundRect(cr, cx - 9 * s, baseY - 60 * s, 18 * s, 62 * s, 6 * s);
    fillOutlined(cr, hex(0xa0704a), 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, baseY - 92 * s, 42 * s, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - 30 * s, baseY - 70 * s, 30 * s, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 30 * s, baseY - 70 * s, 30 * s, 0, 2 * M_PI);
    // The gradient spans the crown exactly: the top circle reaches 92 + 42 = 134 s above the base
    // and the side circles come down to 70 - 30 = 40 s.
    fillGradient(cr, baseY - 134 * s, baseY - 40 * s, lighter(leaves, 0.2), darker(leaves, 0.1), 2.5);
    cairo_arc(cr, cx - 14 * s, baseY - 106 * s, 12 * s, 0, 2 * M_PI);
    setColour(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
}

void palm(cairo_t* cr, double baseX, double baseY, double s, bool mirrored) {
    cairo_save(cr);
    cairo_translate(cr, baseX, baseY);
    // A negative x scale flips the whole palm about baseX, so the trunk leans left instead of
    // right.
    cairo_scale(cr, mirrored ? -s : s, s);
    cairo_move_to(cr, -14, 0);
    cairo_curve_to(cr, -10, -120, 20, -220, 60, -300);
    cairo_line_to(cr, 76, -292);
    cairo_curve_to(cr, 40, -210, 14, -120, 14, 0);
    cairo_close_path(cr);
    fillGradientH(cr, -14, 76, hex(0xc8905a), hex(0x8a5a34), 3);
    const Rgb leaf = hex(0x3fbf5f);
    for (int i = 0; i < 6; ++i) {
        // Six fronds 0.36 pi apart, from -0.95 pi to 0.85 pi, go nearly all the way round the
        // crown. Their pivot at x 68 is midway between the trunk's top corners at 60 and 76.
        double a = -M_PI * 0.95 + i * M_PI * 0.36;
        cairo_save(cr);
        cairo_translate(cr, 68, -298);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 40, -30, 100, -20, 130, 20);
        cairo_curve_to(cr, 90, 0, 40, 10, 0, 0);
        cairo_close_path(cr);
        fillOutlined(cr, i % 2 ? leaf : lighter(leaf, 0.15), 2.5);
        cairo_restore(cr);
    }
    // The coconuts come after the fronds so that they sit in front of the crown.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 60 + i * 10, -288 + (i % 2) * 8, 9, 0, 2 * M_PI);
        fillOutlined(cr, hex(0x8a5a34), 2);
    }
    cairo_restore(cr);
}

void flowerBush(cairo_t* cr, double cx, double baseY, double s, Rgb flower) {
    cairo_new_path(cr);
    cairo_arc(cr, cx - 26 * s, baseY - 22 * s, 26 * s, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 26 * s, baseY - 22 * s, 26 * s, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, baseY - 38 * s, 30 * s, 0, 2 * M_PI);
    fillOutlined(cr, hex(0x52c46c), 2.5);
    // Flower centres relative to the middle of the base, before scaling; negative y is up into the
    // bush. The two arrays are read in pairs.
    const double fx[5] = {-30, -8, 16, 34, 2}, fy[5] = {-28, -50, -44, -22, -18};
    for (int i = 0; i < 5; ++i) {
        double x = cx + fx[i] * s, y = baseY + fy[i] * s;
        for (int p = 0; p < 5; ++p) {
            // Five petals 72 degrees apart. They are 5 s in radius and only 6 s from the centre,
            // so they overlap, and the yellow middle painted afterwards covers the join.
            double a = p * 2 * M_PI / 5;
            cairo_arc(cr, x + std::cos(a) * 6 * s, y + std::sin(a) * 6 * s, 5 * s, 0, 2 * M_PI);
            setColour(cr, flower);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 4 * s, 0, 2 * M_PI);
        setColour(cr, hex(0xffe066));
        cairo_fill(cr);
    }
}

void starField(cairo_t* cr, double w, double h, int count, std::uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        // The draws happen in this order, x, y, then r, and reordering them would move the stars
        // for a given seed. Raising count adds stars after the existing ones.
        double x = dice.range(0, w), y = dice.range(0, h), r = dice.range(1.5, 4.5);
        // Every fifth star, from the first on, is a larger sparkle: with count 10 these are stars
        // 0 and 5.
        if (i % 5 == 0) {
            sparkle(cr, x, y, r * 2.5);
            setColour(cr, hex(0xfff6c0));
        } else {
            cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
            setColour(cr, {1, 1, 1}, 0.85);
        }
        cairo_fill(cr);
    }
}

void skyline(cairo_t* cr, double w, double baseY, double s, Rgb colour, std::uint32_t seed, bool lit) {
    Dice dice(seed);
    // Starts left of the picture so that the first building runs off the edge, and goes on until
    // the row has passed w. The scale must be positive, or x would not advance.
    double x = -10;
    while (x < w) {
        double bw = dice.range(50, 110) * s, bh = dice.range(90, 260) * s;
        roundRect(cr, x, baseY - bh, bw, bh + 4, 5 * s);
        setColour(cr, colour);
        cairo_fill(cr);
        if (lit) {
            for (double wy = baseY - bh + 14 * s; wy < baseY - 16 * s; wy += 24 * s)
                for (double wx = x + 10 * s; wx < x + bw - 16 * s; wx += 20 * s) {
                    // A value is drawn for dark windows too. As these draws share the Dice with
                    // the building sizes, lit and unlit skylines with the same seed agree on the
                    // first building and then go their own ways.
                    if (dice.next() < 0.45) continue;
                    cairo_rectangle(cr, wx, wy, 9 * s, 12 * s);
                    setColour(cr, hex(0xffe48a), 0.9);
                    cairo_fill(cr);
                }
        }
        x += bw + dice.range(4, 16) * s;
    }
}

void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, double s) {
    const Rgb flags[5] = {hex(0xff6fa8), hex(0xffd34d), hex(0x5fd0ff), hex(0x8be07a), hex(0xb58cff)};
    setColour(cr, hex(0x9a7a6a));
    cairo_set_line_width(cr, 2.5 * s);
    cairo_move_to(cr, x0, y0);
    // The control points sit at thirds of the span, lowered by sag. The flag positions below
    // repeat this same cubic, so both must be changed together.
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    cairo_stroke(cr);
    // About one interval per 36 s, at least four. Flags go on the inner points only: a span of 360
    // at s = 1 gives n = 10 and nine flags, leaving the ends bare.
    int n = std::max(4, static_cast<int>(std::abs(x1 - x0) / (36 * s)));
    for (int i = 1; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        double mt = 1 - t;
        // point on the cubic
        double px = mt * mt * mt * x0 + 3 * mt * mt * t * (x0 + (x1 - x0) / 3) +
                    3 * mt * t * t * (x0 + 2 * (x1 - x0) / 3) + t * t * t * x1;
        // With both ends at 100 and sag 40, the middle at t = 0.5 comes to 130, so the string
        // drops by three quarters of sag. With the control points at thirds, px moves evenly with
        // t, which spaces the flags evenly across.
        double py =
            mt * mt * mt * y0 + 3 * mt * mt * t * (y0 + sag) + 3 * mt * t * t * (y1 + sag) + t * t * t * y1;
        cairo_move_to(cr, px - 13 * s, py);
        cairo_line_to(cr, px + 13 * s, py);
        cairo_line_to(cr, px, py + 30 * s);
        cairo_close_path(cr);
        fillOutlined(cr, flags[i % 5], 2);
    }
}

void fairyLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, double s) {
    setColour(cr, hex(0x4a5a3a), 0.8);
    cairo_set_line_width(cr, 2 * s);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    cairo_stroke(cr);
    const Rgb bulbs[4] = {hex(0xfff07a), hex(0xff9ad0), hex(0x9ae8ff), hex(0xffc46a)};
    // Works as in bunting, but with an interval of 30 s and at least five of them, so there are
    // always four bulbs or more.
    int n = std::max(5, static_cast<int>(std::abs(x1 - x0) / (30 * s)));
    for (int i = 1; i < n; ++i) {
        double t = static_cast<double>(i) / n, mt = 1 - t;
        double px = mt * mt * mt * x0 + 3 * mt * mt * t * (x0 + (x1 - x0) / 3) +
                    3 * mt * t * t * (x0 + 2 * (x1 - x0) / 3) + t * t * t * x1;
        double py =
            mt * mt * mt * y0 + 3 * mt * mt * t * (y0 + sag) + 3 * mt * t * t * (y1 + sag) + t * t * t * y1;
        // The bulb hangs 6 s below the wire, and its glow goes down first so that the bulb stays
        // crisp on top.
        glow(cr, px, py + 6 * s, 16 * s, bulbs[i % 4], 0.6);
        ellipse(cr, px, py + 6 * s, 5 * s, 7 * s);
        setColour(cr, bulbs[i % 4]);
        cairo_fill(cr);
    }
}

void vignette(cairo_t* cr, double w, double h, double alpha) {
    // Clear out to 0.35 of the shorter side, then darkening to 0.6 of the diagonal. The corners
    // are at 0.5 of the diagonal, so they stop short of full alpha: at 640 by 960 they get about
    // three quarters of it.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2, h / 2,
                                                     std::hypot(w, h) * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0, 0.15, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0, 0.15, alpha);
    cairo_set_source(cr, p);
    // Paints everything within the current clip, not just w by h, so the context should cover only
    // the picture.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace assetgen::scenery
