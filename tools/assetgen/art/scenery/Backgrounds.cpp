// SPDX-License-Identifier: MIT
// Room backgrounds per device class: the spa room (also the makeup room), the
// dressing room, the three show stages and the man's room (also the
// carousel's backdrop). Each is written as .png and, where the preload lists
// name it so, as .jpg.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art/scenery/Jobs.h"
#include "tools/assetgen/art/scenery/Props.h"

namespace assetgen::scenery {

namespace {

// --- Spa room ---

void spaRoom(cairo_t* cr, const DeviceClass& d) {
    // Sizes are written for a picture 640 wide and multiplied by s, so on a 768 wide tablet s is
    // 1.2 and a 26-unit wall stripe becomes 31.2 pixels. Places given as shares of w and h follow
    // the screen's own proportions instead.
    const double w = d.width, h = d.height, s = w / 640.0;
    const double dado = h * 0.5;
    stripedWall(cr, 0, 0, w, dado, hex(0xd9f6f0), hex(0xc8efe8), 26 * s);
    // wave border
    cairo_move_to(cr, 0, dado - 22 * s);
    // Each curve starts where the last one ended. As the test is x <= w, a 640 wide room gets 17
    // curves, the last from 640 to 680, so the wave passes the right edge before the path turns
    // back along the dado line.
    for (double x = 0; x <= w; x += 40 * s)
        cairo_curve_to(cr, x + 10 * s, dado - 34 * s, x + 30 * s, dado - 10 * s, x + 40 * s, dado - 22 * s);
    cairo_line_to(cr, w, dado);
    cairo_line_to(cr, 0, dado);
    cairo_close_path(cr);
    setColour(cr, hex(0x7fd6c8));
    cairo_fill(cr);
    tiledWall(cr, 0, dado, w, h - dado, hex(0x9fe3dc), 64 * s);
    // The rail covers the seam between wall and tiles, from 6 units above dado to 8 below. It runs
    // 10 pixels past both sides, which keeps its rounded ends out of the picture.
    roundRect(cr, -10, dado - 6 * s, w + 20, 14 * s, 6 * s);
    fillOutlined(cr, hex(0xffffff), 2);
    // window with a plant on the left, towels and candles on the right
    window(cr, w * 0.05, h * 0.08, w * 0.25, h * 0.27, hex(0xffffff), false);
    pottedPlant(cr, w * 0.1, dado - 4 * s, 1.2 * s, hex(0xffa9c8));
    shelf(cr, w * 0.7, h * 0.2, w * 0.28, s, hex(0xe8c9a0));
    towelStack(cr, w * 0.78, h * 0.2, 0.8 * s, hex(0xffc1dc), hex(0xffffff));
    candle(cr, w * 0.91, h * 0.2, 0.9 * s);
    shelf(cr, w * 0.7, h * 0.36, w * 0.28, s, hex(0xe8c9a0));
    for (int i = 0; i < 3; ++i) {
        double bx = w * 0.75 + i * 36 * s;
        // The body's bottom edge falls on h * 0.36, the line of the lower shelf. The cap spans 68
        // to 54 units above that line and so overlaps the 56-unit body by 2, leaving no gap
        // between them.
        roundRect(cr, bx - 11 * s, h * 0.36 - 56 * s, 22 * s, 56 * s, 7 * s);
        fillOutlined(cr, i == 1 ? hex(0xbfa6ff) : hex(0x8fe0ff), 2.5);
        roundRect(cr, bx - 6 * s, h * 0.36 - 68 * s, 12 * s, 14 * s, 3 * s);
        fillOutlined(cr, hex(0xffffff), 2);
    }
    pottedPlant(cr, w * 0.88, dado - 4 * s, 0.9 * s, hex(0x9fd8ff));
    hangingLamp(cr, w * 0.5, 0, h * 0.02, 1.1 * s, hex(0xffffff));
    // bubbles floating about
    Dice dice(55);
    for (int i = 0; i < 18; ++i) {
        // The three draws happen in the written order, x, y, then r. Adding a draw or reordering
        // them changes what the later bubbles get from the same seed.
        double x = dice.range(0, w), y = dice.range(h * 0.05, h * 0.9), r = dice.range(6, 18) * s;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, {1, 1, 1}, 0.35);
        cairo_fill_preserve(cr);
        setColour(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The highlight reuses the white set for the rim. For a radius of 12 it is a dot of radius
        // 3, placed 4.2 to the left of and above the centre.
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// --- Dressing room ---

void dressingRoom(cairo_t* cr, const DeviceClass& d) {
    const double w = d.width, h = d.height, s = w / 640.0;
    const double floorY = h * 0.66;
    stripedWall(cr, 0, 0, w, floorY, hex(0xffe1ef), hex(0xffd0e6), 30 * s);
    // hearts pattern on the wallpaper
    for (double y = 60 * s; y < floorY - 40 * s; y += 120 * s)
        for (double x = 30 * s; x < w; x += 120 * s) {
            // Rows sit at 60, 180, 300 units, so y / 120 gives 0.5, 1.5, 2.5 and truncates to 0,
            // 1, 2 with room for rounding errors. Odd rows move by 60, half the column step, which
            // staggers the hearts.
            heart(cr, x + (static_cast<int>(y / (120 * s)) % 2) * 60 * s, y, 18 * s);
            setColour(cr, {1, 1, 1}, 0.6);
            cairo_fill(cr);
        }
    floorBoards(cr, 0, floorY, w, h - floorY, hex(0xe8b98a), 44 * s);
    roundRect(cr, -10, floorY - 12 * s, w + 20, 16 * s, 4 * s);
    fillOutlined(cr, hex(0xffffff), 2);
    // rug where the girl stands
    ellipse(cr, w * 0.5, floorY + (h - floorY) * 0.42, w * 0.38, (h - floorY) * 0.2);
    fillOutlined(cr, hex(0xff8fc0), 3);
    ellipse(cr, w * 0.5, floorY + (h - floorY) * 0.42, w * 0.32, (h - floorY) * 0.15);
    setColour(cr, hex(0xffb6d6));
    cairo_fill(cr);
    // big mirror behind her, racks on both sides
    mirrorStand(cr, w * 0.5, h * 0.15, w * 0.42, h * 0.46, hex(0xffd36b));
    const Rgb left[4] = {hex(0xff6fa8), hex(0x9f7bff), hex(0x5fd0ff), hex(0xffd34d)};
    const Rgb right[4] = {hex(0x7be08a), hex(0xff9a5a), hex(0xff5a8a), hex(0xc6a0ff)};
    clothesRack(cr, -20 * s, h * 0.24, w * 0.28, 0.9 * s, left, 3);
    clothesRack(cr, w * 0.74, h * 0.24, w * 0.3, 0.9 * s, right, 3);
    for (double x : {w * 0.02, w * 0.98}) {
        roundRect(cr, x - 5 * s, h * 0.24, 10 * s, floorY - h * 0.24 + 20 * s, 4 * s);
        fillOutlined(cr, hex(0xd9b04a), 2);
    }
    valance(cr, 0, 0, w, 60 * s, hex(0xff5a9c));
    // Two small chandeliers over the racks, off the girl's head in the middle.
    for (double x : {w * 0.25, w * 0.75}) chandelier(cr, x, 40 * s, 0.5 * s);
    // shoe boxes and a plant on the floor
    for (int i = 0; i < 2; ++i) {
        // Box 1 stands 44 units higher than box 0, exactly one box height, and 8 further right, so
        // it rests on the lower box. Its lid below is 98 wide against 90 and starts 4 to the left,
        // giving an overhang of 4 at both ends.
        roundRect(cr, w * 0.04 + i * 8 * s, floorY + 10 * s - i * 44 * s, 90 * s, 44 * s, 6 * s);
        fillOutlined(cr, i ? hex(0xbfa6ff) : hex(0x8fe0ff), 2.5);
        roundRect(cr, w * 0.04 + i * 8 * s - 4 * s, floorY + 10 * s - i * 44 * s, 98 * s, 12 * s, 4 * s);
        fillOutlined(cr, {1, 1, 1}, 2);
    }
    pottedPlant(cr, w * 0.9, floorY + 70 * s, 1.0 * s, hex(0xffffff));
}

// --- Show stages ---

void stageFloor(cairo_t* cr, double w, double h, double top, Rgb wood, Rgb edge) {
    // The three show stages share this floor. Its rear edge bends up in the middle: with end
    // points at top + 40 and control points at top - 10, the curve peaks at top + 2.5. These
    // offsets are plain pixels, not scaled by device width, and the path leaves the picture on the
    // other three sides.
    cairo_move_to(cr, -20, top + 40);
    cairo_curve_to(cr, w * 0.3, top - 10, w * 0.7, top - 10, w + 20, top + 40);
    cairo_line_to(cr, w + 20, h + 10);
    cairo_line_to(cr, -20, h + 10);
    cairo_close_path(cr);
    fillGradient(cr, top, h, lighter(wood, 0.15), darker(wood, 0.2), 3);
    setColour(cr, darker(wood, 0.35), 0.35);
    cairo_set_line_width(cr, 2);
    // Thirteen board lines fan out for perspective. Neighbours are w * 0.05 apart at the rear and
    // w * 0.2 at the bottom, which is 32 and 128 pixels for a width of 640; the outer ones leave
    // the picture on the way down.
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, w / 2 + i * w * 0.05, top + 10);
        cairo_line_to(cr, w / 2 + i * w * 0.2, h);
        cairo_stroke(cr);
    }
    // The strokes above emptied the path, so the rear curve is traced again. It stays open this
    // time, so the edge colour does not run down the sides.
    cairo_move_to(cr, -20, top + 40);
    cairo_curve_to(cr, w * 0.3, top - 10, w * 0.7, top - 10, w + 20, top + 40);
    setColour(cr, edge);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void stageRunway(cairo_t* cr, const DeviceClass& d) {
    const double w = d.width, h = d.height, s = w / 640.0;
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, h, hex(0x5a2a7a), hex(0xb24d9a), 0);
    // glittering backdrop wall with a heart marquee
    starField(cr, w, h * 0.7, 70, 101);
    double cy = h * 0.33;
    heart(cr, w / 2, cy, 300 * s);
    setColour(cr, hex(0xff7fc0), 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 28; ++i) {
        double t = i / 28.0 * 2 * M_PI;
        // This is the well-known parametric heart. The y term is negated because cairo's y grows
        // downwards: t = 0 gives -5, the notch at the top, and t = pi gives 17, the tip at the
        // bottom.
        double hx = 16 * std::pow(std::sin(t), 3),
               hy = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        // At i = 7, t is pi / 2 and hx is 16, so the bulb lies 152 units from the middle. The
        // marquee is thus 304 wide, close to the 300-unit heart painted behind it. The loop stops
        // before t = 2 pi, which would repeat the first bulb.
        double x = w / 2 + hx * 9.5 * s, y = cy + hy * 9.5 * s - 20 * s;
        glow(cr, x, y, 14 * s, hex(0xfff3a0), 0.8);
        cairo_arc(cr, x, y, 4.5 * s, 0, 2 * M_PI);
        setColour(cr, hex(0xfffbe0));
        cairo_fill(cr);
    }
    double floorTop = h * 0.62;
    stageFloor(cr, w, h, floorTop, hex(0xf2a6c8), hex(0xffd34d));
    // runway strip
    cairo_move_to(cr, w * 0.42, floorTop + 8);
    cairo_line_to(cr, w * 0.58, floorTop + 8);
    cairo_line_to(cr, w * 0.78, h);
    cairo_line_to(cr, w * 0.22, h);
    cairo_close_path(cr);
    fillGradient(cr, floorTop, h, hex(0xff4f8f), hex(0xd0306f), 0);
    // The order from here on matters: the curtains cover the upper ends of the beams, the valance
    // covers the curtain tops, and the lamp housings go on last, centred on the same x as the
    // beams' starting points.
    spotlightBeam(cr, w * 0.08, 40 * s, w * 0.42, floorTop + 120 * s, 90 * s, hex(0xfff6d0), 0.35);
    spotlightBeam(cr, w * 0.92, 40 * s, w * 0.58, floorTop + 120 * s, 90 * s, hex(0xfff6d0), 0.35);
    curtain(cr, -10, 0, w * 0.24, h * 0.86, hex(0xe0306a), true);
    curtain(cr, w * 0.76 + 10, 0, w * 0.24, h * 0.86, hex(0xe0306a), false);
    valance(cr, 0, 0, w, 80 * s, hex(0xd02a5f));
    for (double x : {w * 0.08, w * 0.92}) {
        roundRect(cr, x - 22 * s, 28 * s, 44 * s, 34 * s, 8 * s);
        fillOutlined(cr, hex(0x333344), 2.5);
    }
}

void stageBeach(cairo_t* cr, const DeviceClass& d) {
    const double w = d.width, h = d.height, s = w / 640.0;
    const double horizon = h * 0.48;
    cairo_rectangle(cr, 0, 0, w, horizon);
    // The sunset needs three colour stops, so it builds its own pattern. cairo keeps a reference
    // to the pattern while it is the source, and the destroy after the fill gives up this
    // function's own.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.55, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.6, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.82, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    glow(cr, w * 0.5, horizon - 10 * s, 220 * s, hex(0xffe9a0), 0.7);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, and the
    // fill closes it with a straight line.
    cairo_arc(cr, w * 0.5, horizon - 10 * s, 80 * s, M_PI, 2 * M_PI);
    setColour(cr, hex(0xffd35a));
    cairo_fill(cr);
    cloud(cr, w * 0.2, h * 0.14, 0.9 * s, 0.8);
    cloud(cr, w * 0.8, h * 0.22, 0.7 * s, 0.7);
    cairo_rectangle(cr, 0, horizon - 2, w, h * 0.12);
    fillGradient(cr, horizon, horizon + h * 0.12, hex(0x5fb8e8), hex(0x3a8fd0), 0);
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 3 * s);
    for (int i = 0; i < 7; ++i) {
        // The remainder is taken on integers before scaling, which scatters the wave dashes
        // without dice: x is 0, 97, 194, 291, 388, 485 and then 582 % 500 = 82.
        double y = horizon + 12 * s + i * 12 * s, x = (i * 97) % 500 * s;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 60 * s, y);
        cairo_stroke(cr);
    }
    // The sand starts 4 pixels above the end of the water, so no gap can show between them. Its
    // height of h runs past the bottom, where the surface cuts it off.
    cairo_rectangle(cr, 0, horizon + h * 0.12 - 4, w, h);
    fillGradient(cr, horizon + h * 0.12, h, hex(0xffe2a8), hex(0xf2c27a), 0);
    palm(cr, w * 0.06, h * 0.72, 1.0 * s, false);
    palm(cr, w * 0.94, h * 0.72, 1.1 * s, true);
    // a wooden deck stage with bunting and lights
    double deckTop = h * 0.64;
    stageFloor(cr, w, h, deckTop, hex(0xd89a62), hex(0xffffff));
    fairyLights(cr, 0, h * 0.05, w, h * 0.05, 80 * s, s);
    bunting(cr, 0, h * 0.14, w, h * 0.14, 60 * s, s);
    flowerBush(cr, w * 0.12, h * 0.98, 1.2 * s, hex(0xff6fa8));
    flowerBush(cr, w * 0.88, h * 0.98, 1.2 * s, hex(0xffd34d));
}

void stageNight(cairo_t* cr, const DeviceClass& d) {
    const double w = d.width, h = d.height, s = w / 640.0;
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, h * 0.7, hex(0x1c1f5a), hex(0x6a3fa0), 0);
    starField(cr, w, h * 0.55, 110, 303);
    glow(cr, w * 0.78, h * 0.12, 110 * s, hex(0xfff6c0), 0.5);
    cairo_arc(cr, w * 0.78, h * 0.12, 46 * s, 0, 2 * M_PI);
    setColour(cr, hex(0xfff3b0));
    cairo_fill(cr);
    // Both spots go into one path. Each arc starts and ends at angle 0, so the line joining them
    // is walked out and back along the same points and encloses no area.
    cairo_arc(cr, w * 0.76, h * 0.115, 9 * s, 0, 2 * M_PI);
    cairo_arc(cr, w * 0.8, h * 0.135, 6 * s, 0, 2 * M_PI);
    setColour(cr, hex(0xeadf90));
    cairo_fill(cr);
    skyline(cr, w, h * 0.6, 1.1 * s, hex(0x3a2f78), 404, false);
    skyline(cr, w, h * 0.62, 0.9 * s, hex(0x4e3d92), 405, true);
    double floorTop = h * 0.6;
    stageFloor(cr, w, h, floorTop, hex(0x8a6ad0), hex(0x9ff0ff));
    // dance-floor squares glowing
    for (int i = 0; i < 18; ++i) {
        // Six columns by three rows; i / 6 is an integer division and gives the row. Adding that
        // row to the colour index shifts the colours by one per row, so column 0 takes colours 0,
        // 1 and 2 rather than the same one three times.
        double x = (i % 6) * w / 6 + w / 12, y = floorTop + 60 * s + (i / 6) * (h - floorTop) / 3.4;
        const Rgb glowC[3] = {hex(0xff6fd0), hex(0x6fe0ff), hex(0xfff07a)};
        glow(cr, x, y, 40 * s, glowC[(i + i / 6) % 3], 0.35);
    }
    spotlightBeam(cr, w * 0.2, 0, w * 0.45, floorTop + 140 * s, 80 * s, hex(0xff8ff0), 0.28);
    spotlightBeam(cr, w * 0.8, 0, w * 0.55, floorTop + 140 * s, 80 * s, hex(0x8ff0ff), 0.28);
    fairyLights(cr, 0, h * 0.04, w, h * 0.06, 50 * s, s);
    for (double x : {w * 0.08, w * 0.92}) {
        // lanterns on poles
        roundRect(cr, x - 5 * s, h * 0.5, 10 * s, h * 0.5, 4 * s);
        fillOutlined(cr, hex(0x3a3060), 2);
        glow(cr, x, h * 0.5, 60 * s, hex(0xffe08a), 0.6);
        roundRect(cr, x - 20 * s, h * 0.5 - 30 * s, 40 * s, 44 * s, 10 * s);
        fillOutlined(cr, hex(0xffd36b), 2.5);
    }
}

// --- The man's room ---

void manRoom(cairo_t* cr, const DeviceClass& d) {
    const double w = d.width, h = d.height, s = w / 640.0;
    // The carousel platform lies under the men's feet: the side men's feet
    // stand 405 / 423 / 423 units above the bottom edge, the front man's a
    // little lower and the back man's a little higher.
    const double py = h - (d.tablet || d.height == 1136 ? 423.0 : 405.0);
    // The wall must end at least 50 units above the platform's centre, whatever the screen. For
    // 640 x 960 the choice is between 614.4 and 505, and 505 wins.
    const double floorY = std::min(h * 0.64, py - 50 * s);
    stripedWall(cr, 0, 0, w, floorY, hex(0xdbe9ff), hex(0xcadcf7), 28 * s);
    floorBoards(cr, 0, floorY, w, h - floorY, hex(0xb98a62), 44 * s);
    roundRect(cr, -10, floorY - 12 * s, w + 20, 16 * s, 4 * s);
    fillOutlined(cr, hex(0xffffff), 2);
    window(cr, w * 0.36, h * 0.06, w * 0.28, h * 0.26, hex(0xffffff), false);
    const Rgb left[3] = {hex(0x2f4a7a), hex(0x7a8aa0), hex(0x5a3a2a)};
    const Rgb right[3] = {hex(0x3a6a5a), hex(0x202838), hex(0x8a5a9a)};
    suitRack(cr, -10 * s, h * 0.22, w * 0.3, 0.9 * s, left, 3);
    suitRack(cr, w * 0.72, h * 0.22, w * 0.3, 0.9 * s, right, 3);
    // hat shelf over the window sides
    shelf(cr, w * 0.05, h * 0.14, w * 0.22, s, hex(0x9a7a5a));
    for (int i = 0; i < 2; ++i) {
        double hx = w * 0.1 + i * 70 * s, hy = h * 0.14;
        ellipse(cr, hx, hy - 4 * s, 30 * s, 7 * s);
        fillOutlined(cr, i ? hex(0x5a4a3a) : hex(0x2a2a3a), 2);
        roundRect(cr, hx - 18 * s, hy - 36 * s, 36 * s, 32 * s, 6 * s);
        fillOutlined(cr, i ? hex(0x5a4a3a) : hex(0x2a2a3a), 2);
        cairo_rectangle(cr, hx - 18 * s, hy - 14 * s, 36 * s, 6 * s);
        setColour(cr, hex(0xe84a5f));
        cairo_fill(cr);
    }
    shelf(cr, w * 0.73, h * 0.14, w * 0.22, s, hex(0x9a7a5a));
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, w * 0.76 + i * 34 * s, h * 0.14 - 40 * s, 26 * s, 40 * s, 4 * s);
        fillOutlined(cr, i == 1 ? hex(0xe84a5f) : hex(0x4a7ad8), 2);
    }
    // a round rug in front of the platform, filling the floor below it
    {
        // The rug grows with the floor left below py. For 640 x 960 that is 405 * 0.42 = 170.1,
        // well above the minimum of 90, and the centre lands near 717. The platform, painted
        // later, covers the rug's rear part.
        const double ry = std::max(90 * s, (h - py) * 0.42);
        const double cy = py + 60 * s + ry * 0.6;
        ellipse(cr, w / 2, cy, w * 0.5, ry);
        fillOutlined(cr, hex(0x4a6ad0), 3);
        ellipse(cr, w / 2, cy, w * 0.44, ry * 0.82);
        fillGradient(cr, cy - ry, cy + ry, hex(0x8fb0ff), hex(0x5f86e8), 0);
        setColour(cr, hex(0xffd36b), 0.9);
        cairo_set_line_width(cr, 4 * s);
        ellipse(cr, w / 2, cy, w * 0.4, ry * 0.72);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            star(cr, w / 2 + std::cos(a) * w * 0.3, cy + std::sin(a) * ry * 0.5, 12 * s, 5 * s, 5);
            setColour(cr, hex(0xffffff), 0.7);
            cairo_fill(cr);
        }
    }
    // plants in the front corners
    for (double x : {w * 0.07, w * 0.93}) pottedPlant(cr, x, h - 12 * s, 1.1 * s, hex(0xffffff));
    // the carousel platform the men stand on: a round stage with a skirt and footlights
    const double drum = 34 * s;
    ellipse(cr, w / 2, py + drum + 12 * s, w * 0.47, 84 * s);
    setColour(cr, hex(0x2a2050), 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, w / 2 - w * 0.46, py);
    cairo_line_to(cr, w / 2 - w * 0.46, py + drum);
    // The ellipse is made by scaling a unit circle. The scale is undone before painting, so that
    // it bends the path but not the line width; cairo's save and restore leave the path itself
    // untouched.
    cairo_save(cr);
    cairo_translate(cr, w / 2, py + drum);
    cairo_scale(cr, w * 0.46, 80 * s);
    // Going from pi down to 0 passes pi / 2, which points downwards here, so the skirt gets a
    // rounded lower front. cairo_arc with the same angles would run over the top instead.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, w / 2 + w * 0.46, py);
    cairo_close_path(cr);
    fillGradientH(cr, w * 0.04, w * 0.96, hex(0x8a5ad0), hex(0x5a3a9a), 3);
    for (int i = 1; i < 16; ++i) {
        const double a = M_PI * i / 16;
        // The lights follow the skirt's curve halfway up its height. The loop runs from 1 to 15
        // and leaves out 0 and 16, which would fall on the outer side edges of the drum.
        const double lx = w / 2 - std::cos(a) * w * 0.46, ly = py + drum * 0.5 + std::sin(a) * 80 * s;
        glow(cr, lx, ly, 14 * s, hex(0xfff3a0), 0.7);
        cairo_arc(cr, lx, ly, 5 * s, 0, 2 * M_PI);
        fillOutlined(cr, hex(0xfff6c8), 1.5);
    }
    // The top goes on after the skirt and hides its straight upper edge, which was closed across
    // the middle at py.
    ellipse(cr, w / 2, py, w * 0.46, 80 * s);
    fillGradient(cr, py - 80 * s, py + 80 * s, hex(0xfff3d8), hex(0xf0c878), 4);
    ellipse(cr, w / 2, py, w * 0.38, 60 * s);
    setColour(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 4 * s);
    cairo_stroke(cr);
    spotlightBeam(cr, w * 0.5, 0, w * 0.5, py, w * 0.34, hex(0xffffff), 0.18);
    // bow-tie garland along the ceiling
    for (double x = 20 * s; x < w; x += 64 * s) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, x, 14 * s);
            cairo_line_to(cr, x + side * 16 * s, 4 * s);
            cairo_line_to(cr, x + side * 16 * s, 24 * s);
            cairo_close_path(cr);
            // Bows stand at 20, 84, 148 units, so x / 64 is 0.31, 1.31, 2.31 and truncates to 0,
            // 1, 2. Both halves of a bow share x and therefore the colour.
            fillOutlined(cr, (static_cast<int>(x / (64 * s)) % 2) ? hex(0xe84a5f) : hex(0x4a7ad8), 2);
        }
    }
}

using RoomPainter = void (*)(cairo_t*, const DeviceClass&);

/// Suffix of a background by device class: "-3" iphone4, "-2" iphone5, "-1" ipad.
const char* classSuffix(const DeviceClass& d) {
    // The tablet test must come first: a 1024 high tablet would also pass the height test and get
    // the tall phone's suffix.
    return d.tablet ? "1" : (d.height > 1000 ? "2" : "3");
}

void addRoom(JobList& jobs, const std::string& stem, RoomPainter paint) {
    for (const DeviceClass& d : kDeviceClasses) {
        std::string name = "backgrounds/" + stem + "-" + classSuffix(d);
        // The lambda copies d, name and paint, because the job is kept in the list after this
        // loop's variables are gone. The room is painted once and the same image goes to both
        // formats.
        jobs.push_back({name, [d, name, paint](Output& out) {
                            Image img(d.width, d.height);
                            paint(img.cr(), d);
                            out.png(img, name + ".png");
                            out.jpg(img, name + ".jpg");
                        }});
    }
}

}  // namespace

void addBackgroundJobs(JobList& jobs) {
    addRoom(jobs, "background-5", spaRoom);
    addRoom(jobs, "background-4", dressingRoom);
    addRoom(jobs, "background-1", stageRunway);
    addRoom(jobs, "background-2", stageBeach);
    addRoom(jobs, "background-3", stageNight);
    // The man's room: "man-3" iphone4, "man-2" iphone5, "man-1" ipad; the
    // tablet's preload entry is "man-4-1.jpg".
    for (const DeviceClass& d : kDeviceClasses) {
        // addRoom is not used here because the tablet needs a third file: the same picture saved
        // again under the other name.
        std::string name = std::string("backgrounds/man-") + classSuffix(d);
        jobs.push_back({name, [d, name](Output& out) {
                            Image img(d.width, d.height);
                            manRoom(img.cr(), d);
                            out.png(img, name + ".png");
                            out.jpg(img, name + ".jpg");
                            if (d.tablet) out.jpg(img, "backgrounds/man-4-1.jpg");
                        }});
    }
}

}  // namespace assetgen::scenery
