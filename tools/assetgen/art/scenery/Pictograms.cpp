// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/scenery/Pictograms.h"

#include <cmath>

namespace assetgen::scenery {

namespace {

/// Enters the unit box [-1, 1] around (cx, cy).
void enter(cairo_t* cr, double cx, double cy, double s) {
    // The saved state is what leave() restores, so each enter() needs one matching leave().
    // Translating before scaling keeps cx and cy in the caller's units. With s = 48 one unit
    // becomes 24 pixels, and line widths set afterwards scale the same way.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s / 2, s / 2);
}

// Brings back the caller's transform, colour, line width and line cap. Cairo does not keep the
// current path in the saved state, so shapes must be filled or stroked before this call or they
// would leak into the caller's next drawing.
void leave(cairo_t* cr) {
    cairo_restore(cr);
}

// Paints the path already built by the caller and leaves it empty for the next shape. The fill
// must keep the path because the stroke needs it again. The stroke is centred on the outline, so
// half of `edge` lies outside the shape; the default 0.09 is about 2.2 pixels at s = 48.
void inked(cairo_t* cr, const Glyph& g, double edge = 0.09) {
    setColour(cr, g.ink);
    cairo_fill_preserve(cr);
    setColour(cr, g.edge, 0.9);
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
}

// Adds one closed polygon to the current path without painting it, so a fill or inked() has to
// follow. The first point is a move, which keeps the polygon from being joined to an earlier
// subpath.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (auto [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

/// A thick stroked line with an edge: the edge colour drawn wider first.
void thickLine(cairo_t* cr, const Glyph& g, double width) {
    // The round cap stays set until leave(), so later plain strokes in the same pictogram get
    // round ends too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, g.edge, 0.9);
    // The extra 0.18 leaves a rim of 0.09 on both sides of the ink, matching the default edge of
    // inked(). Since the path is stroked as a whole, lines crossing within one call merge with no
    // edge colour between them.
    cairo_set_line_width(cr, width + 0.18);
    cairo_stroke_preserve(cr);
    setColour(cr, g.ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

// The chimney goes first so that the roof, which passes y = -0.47 at the chimney's left side,
// hides its foot. The door comes last and ends at y = 0.8, level with the bottom of the walls.
void pictoHome(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    roundRect(cr, 0.38, -0.78, 0.22, 0.5, 0.04);
    inked(cr, g);
    poly(cr, {{-0.9, 0.02}, {0, -0.82}, {0.9, 0.02}, {0.64, 0.02}, {0.64, 0.8}, {-0.64, 0.8}, {-0.64, 0.02}});
    inked(cr, g);
    roundRect(cr, -0.2, 0.3, 0.4, 0.5, 0.12);
    setColour(cr, g.edge);
    cairo_fill(cr);
    leave(cr);
}

void pictoMap(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    poly(cr, {{-0.9, -0.55},
              {-0.3, -0.75},
              {0.3, -0.55},
              {0.9, -0.75},
              {0.9, 0.62},
              {0.3, 0.82},
              {-0.3, 0.62},
              {-0.9, 0.82}});
    inked(cr, g);
    // The two creases join opposite corners of the outline at x = -0.3 and x = 0.3, so they must
    // move together with the polygon's points.
    setColour(cr, g.edge, 0.6);
    cairo_set_line_width(cr, 0.07);
    cairo_move_to(cr, -0.3, -0.75);
    cairo_line_to(cr, -0.3, 0.62);
    cairo_move_to(cr, 0.3, -0.55);
    cairo_line_to(cr, 0.3, 0.82);
    cairo_stroke(cr);
    // dotted path and a pin
    setColour(cr, hex(0x5ab0ff));
    for (int i = 0; i < 4; ++i) {
        // The dots climb from (-0.65, 0.45) to (-0.05, 0.21), towards the pin. Filling inside the
        // loop empties the path, otherwise the next arc would be linked to the previous dot by a
        // line.
        cairo_arc(cr, -0.65 + i * 0.2, 0.45 - i * 0.08, 0.05, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0.25, 0.45);
    cairo_curve_to(cr, -0.05, 0.05, -0.12, -0.1, -0.12, -0.25);
    // Cairo raises the end angle above the start angle, so pi to 0 runs from pi to 2 pi, over the
    // top in y-down space. It starts at (-0.12, -0.25), where the first curve ends, and stops at
    // (0.62, -0.25), where the second begins, so the pin's outline has no breaks.
    cairo_arc(cr, 0.25, -0.25, 0.37, M_PI, 0);
    cairo_curve_to(cr, 0.62, -0.1, 0.55, 0.05, 0.25, 0.45);
    cairo_close_path(cr);
    setColour(cr, hex(0xff4f7a));
    cairo_fill_preserve(cr);
    setColour(cr, g.edge);
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    cairo_arc(cr, 0.25, -0.25, 0.14, 0, 2 * M_PI);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    leave(cr);
}

void pictoSpeaker(cairo_t* cr, double cx, double cy, double s, Glyph g, bool on) {
    enter(cr, cx, cy, s);
    // The whole horn hangs on dx. It sits a little further left when off, with its right side at
    // -0.07 instead of 0, to leave room for the cross.
    double dx = on ? -0.18 : -0.25;
    poly(cr, {{dx - 0.62, -0.28},
              {dx - 0.25, -0.28},
              {dx + 0.18, -0.7},
              {dx + 0.18, 0.7},
              {dx - 0.25, 0.28},
              {dx - 0.62, 0.28}});
    inked(cr, g);
    if (on) {
        for (double r : {0.42, 0.72}) {
            // cairo_arc draws a line from any current point to its start, so an empty path keeps
            // the waves as bare arcs. They open about 49 degrees above and below the axis.
            cairo_new_path(cr);
            cairo_arc(cr, dx + 0.2, 0, r, -0.85, 0.85);
            thickLine(cr, g, 0.15);
        }
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.28, -0.32);
        cairo_line_to(cr, 0.84, 0.32);
        cairo_move_to(cr, 0.84, -0.32);
        cairo_line_to(cr, 0.28, 0.32);
        // A copy changes the ink alone, so the cross keeps the same edge colour as the horn.
        Glyph red = g;
        red.ink = hex(0xff4a4a);
        thickLine(cr, red, 0.2);
    }
    leave(cr);
}

void pictoReset(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    // The arc runs from -54 to 225 degrees, clockwise on screen because y points down, which
    // leaves the gap at the top.
    const double r = 0.58, a0 = -M_PI * 0.3, a1 = M_PI * 1.25;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.05, r, a0, a1);
    thickLine(cr, g, 0.22);
    // arrow head at the end of the arc, pointing along it
    double ex = r * std::cos(a1), ey = 0.05 + r * std::sin(a1);
    double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
    double nx = std::cos(a1), ny = std::sin(a1);   // outwards
    // The tip lies 0.42 ahead along the tangent and the base reaches 0.32 to either side of the
    // arc's end. Here the end is (-0.41, -0.36) and the tip (-0.11, -0.66), pointing up and right
    // into the gap. Changing a1 or r moves the head along with the arc.
    poly(cr, {{ex + tx * 0.42, ey + ty * 0.42},
              {ex + nx * 0.32, ey + ny * 0.32},
              {ex - nx * 0.32, ey - ny * 0.32}});
    inked(cr, g);
    leave(cr);
}

void pictoCamera(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    // The hump reaches down to y = -0.32 while the body starts at -0.45, so drawing the body
    // second hides the overlap and its edge.
    roundRect(cr, -0.38, -0.72, 0.76, 0.4, 0.12);
    inked(cr, g);
    roundRect(cr, -0.9, -0.45, 1.8, 1.15, 0.24);
    inked(cr, g);
    // The lens is built from discs painted largest first; in another order the dark ring would
    // cover the glass and its highlight.
    cairo_arc(cr, 0, 0.12, 0.42, 0, 2 * M_PI);
    setColour(cr, g.edge);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0.12, 0.27, 0, 2 * M_PI);
    setColour(cr, hex(0x8fd3ff));
    cairo_fill(cr);
    cairo_arc(cr, -0.08, 0.03, 0.09, 0, 2 * M_PI);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, 0.62, -0.22, 0.09, 0, 2 * M_PI);
    setColour(cr, hex(0xffcf3f));
    cairo_fill(cr);
    leave(cr);
}

void pictoStar(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    star(cr, 0, 0.06, 0.92, 0.42, 5);
    // The star is always gold: the caller's ink is replaced and just the edge colour of `g` is
    // used.
    Glyph gold = g;
    gold.ink = hex(0xffd63f);
    inked(cr, gold, 0.1);
    star(cr, -0.1, -0.05, 0.38, 0.17, 5);
    setColour(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
    leave(cr);
}

void pictoMenuBars(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    for (int i = -1; i <= 1; ++i) {
        // Subtracting half the height, 0.13, centres the bars on y = -0.5, 0 and 0.5, with gaps of
        // 0.24 between them.
        roundRect(cr, -0.72, i * 0.5 - 0.13, 1.44, 0.26, 0.13);
        inked(cr, g, 0.08);
    }
    leave(cr);
}

void pictoCross(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.55, -0.55);
    cairo_line_to(cr, 0.55, 0.55);
    cairo_move_to(cr, 0.55, -0.55);
    cairo_line_to(cr, -0.55, 0.55);
    // Both diagonals go through one call, so the ink runs clean through the crossing. Two calls
    // would lay the second line's edge over the first.
    thickLine(cr, g, 0.3);
    leave(cr);
}

void pictoNext(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    poly(
        cr,
        {{-0.78, -0.28}, {0.05, -0.28}, {0.05, -0.72}, {0.85, 0}, {0.05, 0.72}, {0.05, 0.28}, {-0.78, 0.28}});
    inked(cr, g, 0.1);
    leave(cr);
}

void pictoMan(cairo_t* cr, double cx, double cy, double s, Glyph g, int badge) {
    enter(cr, cx, cy, s);
    // shoulders with a suit collar
    cairo_move_to(cr, -0.8, 0.85);
    cairo_curve_to(cr, -0.8, 0.2, -0.5, 0.05, 0, 0.05);
    cairo_curve_to(cr, 0.5, 0.05, 0.8, 0.2, 0.8, 0.85);
    cairo_close_path(cr);
    inked(cr, g);
    poly(cr, {{-0.14, 0.08}, {0.14, 0.08}, {0.07, 0.3}, {0.12, 0.7}, {0, 0.82}, {-0.12, 0.7}, {-0.07, 0.3}});
    setColour(cr, hex(0xff5a7a));
    cairo_fill(cr);
    // head with short hair
    cairo_arc(cr, 0, -0.42, 0.36, 0, 2 * M_PI);
    inked(cr, g);
    // Closing the arc with a straight chord leaves a cap from y = -0.81 to about -0.64. Its radius
    // is slightly larger than the head's, so it covers the head's top edge.
    cairo_arc(cr, 0, -0.44, 0.37, M_PI * 1.18, M_PI * 1.82);
    cairo_close_path(cr);
    setColour(cr, g.edge, 0.85);
    cairo_fill(cr);
    // Just the sign counts: 2 draws the same plus as 1. The badge is painted last, over the
    // shoulder.
    if (badge != 0) {
        cairo_arc(cr, 0.55, 0.5, 0.36, 0, 2 * M_PI);
        setColour(cr, badge > 0 ? hex(0x4cd964) : hex(0xff4a4a));
        cairo_fill_preserve(cr);
        setColour(cr, {1, 1, 1});
        cairo_set_line_width(cr, 0.08);
        cairo_stroke(cr);
        // The sign reuses the white set for the rim. Both bars extend 0.18 from the badge centre
        // (0.55, 0.5), and the minus is the plus without its upright.
        cairo_set_line_width(cr, 0.13);
        cairo_move_to(cr, 0.37, 0.5);
        cairo_line_to(cr, 0.73, 0.5);
        if (badge > 0) {
            cairo_move_to(cr, 0.55, 0.32);
            cairo_line_to(cr, 0.55, 0.68);
        }
        cairo_stroke(cr);
    }
    leave(cr);
}

void pictoHangerSuit(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    // hook
    cairo_new_path(cr);
    // The arc starts at the left, passes over the top and turns 252 degrees before the line drops
    // to y = -0.45. That end lies below the jacket's neckline at -0.5, so the jacket painted next
    // hides it.
    cairo_arc(cr, 0, -0.72, 0.14, M_PI, M_PI * 2.4);
    cairo_line_to(cr, 0, -0.45);
    thickLine(cr, g, 0.09);
    // jacket
    cairo_move_to(cr, -0.15, -0.5);
    cairo_line_to(cr, -0.8, -0.28);
    cairo_line_to(cr, -0.78, 0.85);
    cairo_line_to(cr, 0.78, 0.85);
    cairo_line_to(cr, 0.8, -0.28);
    cairo_line_to(cr, 0.15, -0.5);
    cairo_close_path(cr);
    inked(cr, g);
    // the hanger's wooden bar across the shoulders
    cairo_new_path(cr);
    cairo_move_to(cr, -0.82, -0.26);
    cairo_line_to(cr, 0, -0.52);
    cairo_line_to(cr, 0.82, -0.26);
    Glyph wood = g;
    wood.ink = hex(0xd9a86a);
    thickLine(cr, wood, 0.1);
    // lapels and tie
    poly(cr, {{-0.15, -0.48}, {0, 0.2}, {0.15, -0.48}});
    // The white shirt and then the tie go over the bar, which is why they are drawn after it.
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    poly(
        cr,
        {{-0.08, -0.45}, {0.08, -0.45}, {0.05, -0.28}, {0.1, 0.12}, {0, 0.22}, {-0.1, 0.12}, {-0.05, -0.28}});
    setColour(cr, hex(0xff5a7a));
    cairo_fill(cr);
    setColour(cr, g.edge, 0.8);
    cairo_set_line_width(cr, 0.06);
    cairo_move_to(cr, -0.15, -0.48);
    cairo_line_to(cr, -0.35, 0.2);
    cairo_move_to(cr, 0.15, -0.48);
    cairo_line_to(cr, 0.35, 0.2);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_arc(cr, 0, 0.45 + i * 0.22, 0.05, 0, 2 * M_PI);
        setColour(cr, g.edge);
        cairo_fill(cr);
    }
    leave(cr);
}

void pictoPicture(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    roundRect(cr, -0.9, -0.7, 1.8, 1.4, 0.15);
    inked(cr, g);
    // A clip can only shrink, so it gets its own save and restore. The sky, sun and hills may then
    // overshoot the window, as the hills do down to y = 0.6, while the round badge afterwards can
    // reach past the picture to x = 0.9.
    cairo_save(cr);
    roundRect(cr, -0.72, -0.52, 1.44, 1.04, 0.08);
    cairo_clip(cr);
    cairo_rectangle(cr, -1, -1, 2, 2);
    setColour(cr, hex(0x9fdcff));
    cairo_fill(cr);
    cairo_arc(cr, 0.38, -0.2, 0.17, 0, 2 * M_PI);
    setColour(cr, hex(0xffd23f));
    cairo_fill(cr);
    poly(cr, {{-0.8, 0.6}, {-0.3, -0.1}, {0.05, 0.3}, {0.3, 0.05}, {0.8, 0.6}});
    setColour(cr, hex(0x5ccf72));
    cairo_fill(cr);
    cairo_restore(cr);
    // two turning arrows, the background changes
    cairo_new_path(cr);
    cairo_arc(cr, 0.62, 0.55, 0.28, 0, 2 * M_PI);
    setColour(cr, hex(0xffa53f));
    cairo_fill_preserve(cr);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    // One arc of 270 degrees forms the arrow, in the white and line width left from the rim. The
    // triangle sits at the arc's start, near (0.74, 0.46).
    cairo_arc(cr, 0.62, 0.55, 0.15, -M_PI * 0.2, M_PI * 1.3);
    cairo_stroke(cr);
    poly(cr, {{0.79, 0.38}, {0.8, 0.55}, {0.66, 0.5}});
    cairo_fill(cr);
    leave(cr);
}

void pictoUp(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.55, 0.3);
    cairo_line_to(cr, 0, -0.3);
    cairo_line_to(cr, 0.55, 0.3);
    thickLine(cr, g, 0.3);
    leave(cr);
}

void pictoSave(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    poly(cr,
         {{-0.2, -0.85}, {0.2, -0.85}, {0.2, -0.15}, {0.5, -0.15}, {0, 0.38}, {-0.5, -0.15}, {-0.2, -0.15}});
    inked(cr, g);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.75, 0.25);
    cairo_line_to(cr, -0.75, 0.72);
    cairo_line_to(cr, 0.75, 0.72);
    cairo_line_to(cr, 0.75, 0.25);
    // The tray's edge starts at y = 0.55, half of 0.34 above its centre line at 0.72, so it stays
    // below the arrow's tip at 0.38.
    thickLine(cr, g, 0.16);
    leave(cr);
}

void pictoGamepad(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    // The right half is traced first and the left half mirrors it point by point, so a change to
    // one side needs the same change with x negated on the other.
    cairo_move_to(cr, -0.5, -0.42);
    cairo_line_to(cr, 0.5, -0.42);
    cairo_curve_to(cr, 0.85, -0.42, 0.98, 0.1, 0.95, 0.4);
    cairo_curve_to(cr, 0.92, 0.62, 0.7, 0.7, 0.52, 0.5);
    cairo_line_to(cr, 0.35, 0.3);
    cairo_line_to(cr, -0.35, 0.3);
    cairo_line_to(cr, -0.52, 0.5);
    cairo_curve_to(cr, -0.7, 0.7, -0.92, 0.62, -0.95, 0.4);
    cairo_curve_to(cr, -0.98, 0.1, -0.85, -0.42, -0.5, -0.42);
    cairo_close_path(cr);
    inked(cr, g);
    setColour(cr, g.edge);
    cairo_rectangle(cr, -0.62, -0.1, 0.36, 0.12);
    // Both bars are centred on (-0.44, -0.04) and filled together. They run in the same direction,
    // so under the winding rule their overlap stays filled.
    cairo_rectangle(cr, -0.5, -0.22, 0.12, 0.36);
    cairo_fill(cr);
    const Rgb dots[4] = {hex(0xff4f7a), hex(0x4cd964), hex(0x4aa8ff), hex(0xffc93f)};
    // The arrays pair up by index with `dots`: top, right, left, bottom, all 0.18 away from (0.5,
    // -0.04).
    const double px[4] = {0.5, 0.68, 0.32, 0.5}, py[4] = {-0.22, -0.04, -0.04, 0.14};
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, px[i], py[i], 0.085, 0, 2 * M_PI);
        setColour(cr, dots[i]);
        cairo_fill(cr);
    }
    leave(cr);
}

void pictoNoEntry(cairo_t* cr, double cx, double cy, double s, Glyph g) {
    enter(cr, cx, cy, s);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.7, 0, 2 * M_PI);
    thickLine(cr, g, 0.2);
    cairo_new_path(cr);
    // The slash ends 0.68 from the centre, just short of the ring's middle line at 0.7, so its
    // round caps sink into the ring.
    cairo_move_to(cr, -0.48, 0.48);
    cairo_line_to(cr, 0.48, -0.48);
    thickLine(cr, g, 0.2);
    leave(cr);
}

}  // namespace assetgen::scenery
