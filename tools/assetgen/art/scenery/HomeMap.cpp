// SPDX-License-Identifier: MIT
// The home screen (backgrounds, title, name signs), the map (backgrounds
// with paths and plazas under the station signs, the seven signs, the map
// decorations) and the carousel's parts (platforms and the men's name plates).
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art/nails/NailTools.h"
#include "tools/assetgen/art/scenery/Cast.h"
#include "tools/assetgen/art/scenery/Icons.h"
#include "tools/assetgen/art/scenery/Jobs.h"
#include "tools/assetgen/art/scenery/Props.h"

namespace assetgen::scenery {

namespace {

/// The widest a title line may be inside the title's 720-wide picture,
/// with room for its outline.
constexpr double kTitleRoom = 600;

/// Big bubbly text: white rim, coloured edge, gradient fill.
void titleText(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgb top, Rgb bottom) {
    // Lays the word out once to measure it and a second time if it is too wide, then paints the
    // glyph outlines as a path in three layers.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string("Quicksand Bold");
    // An absolute size is in device units times PANGO_SCALE, so the text does not depend on a font
    // resolution setting.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    // The layout keeps its own copy of the description, so this one can be freed at once. The
    // second pass below builds a new one for the same reason.
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // A longer word of another language shrinks to the width the English
    // one has room for.
    const double room = kTitleRoom;
    if (logical.width > room) {
        // size itself is changed, not just the font, because the outline widths and the gradient
        // below are shares of it. A word 750 wide at size 104 goes down to 104 * 600 / 750 = 83.2.
        // It is then measured again, since the centring needs the new extents.
        size *= room / logical.width;
        desc = pango_font_description_from_string("Quicksand Bold");
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
    }
    cairo_save(cr);
    // The path starts at the layout's upper left corner, so half the extents and the extents' own
    // offset are taken off to centre the word on (cx, cy).
    cairo_move_to(cr, cx - logical.width / 2.0 - logical.x, cy - logical.height / 2.0 - logical.y);
    pango_cairo_layout_path(cr, layout);
    setColour(cr, darker(bottom, 0.55));
    // The strokes are centred on the glyph edge and painted widest first. At size 100 the dark one
    // reaches 17 pixels outwards and the white one 10, which leaves a dark rim of 7. The gradient
    // fill comes last and covers the inner halves of both.
    cairo_set_line_width(cr, size * 0.34);
    cairo_stroke_preserve(cr);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - size * 0.5, 0, cy + size * 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    g_object_unref(layout);
}

/// A ribbon banner with a word, filling w x h.
void ribbon(cairo_t* cr, double w, double h, Rgb colour, const std::string& word) {
    // For a ribbon 90 high the tail is 40.5. Each tail's tip stays 6 inside the picture, and its
    // inner end reaches 6 under the body, which is painted afterwards and hides the joint.
    double tail = h * 0.45;
    for (int side = -1; side <= 1; side += 2) {
        double ex = side < 0 ? tail + 6 : w - tail - 6;
        cairo_move_to(cr, ex, h * 0.3);
        cairo_line_to(cr, ex + side * tail, h * 0.3);
        // The notch in the tail's end lies at h * 0.62, halfway between its upper edge at 0.3 and
        // its lower edge at 0.94.
        cairo_line_to(cr, ex + side * tail * 0.65, h * 0.62);
        cairo_line_to(cr, ex + side * tail, h * 0.94);
        cairo_line_to(cr, ex, h * 0.94);
        cairo_close_path(cr);
        fillOutlined(cr, darker(colour, 0.25), 3);
    }
    roundRect(cr, tail, 4, w - tail * 2, h * 0.8, h * 0.2);
    fillGradient(cr, 4, h * 0.8, lighter(colour, 0.25), colour, 3);
    gloss(cr, tail, 4, w - tail * 2, h * 0.8, h * 0.2, 0.4);
    TextStyle t;
    // The wanted size has to be set before fitTextSize is called, as the style is passed to it.
    // The room is the body less 16: for 230 x 90 that is 230 - 81 - 16 = 133.
    t.size = h * 0.46;
    t.fill = {1, 1, 1};
    t.outline = darker(colour, 0.5);
    t.outlineWidth = 5;
    t.size = fitTextSize(cr, word, t, w - tail * 2 - 16);
    text(cr, word, w / 2, 4 + h * 0.4, t);
}

// --- Home ---

/// The round step at the back of the stage the fourth girl stands on: its top lies where her feet
/// rest on each device class (the girls' group sits at (-30, -90) x 0.9, (-30, 35) x 0.9 and
/// (0, -105) x 1, her feet at (371, 480) in it), its front runs down to the floor behind girl 1.
void backStep(cairo_t* cr, const DeviceClass& d, double floorY) {
    const double gx = d.tablet ? 0 : -30, gy = d.tablet ? -105 : (d.height > 1000 ? 35 : -90);
    const double gs = d.tablet ? 1.0 : 0.9, s = d.width / 640.0;
    // Turns the feet's bottom-up place into a picture y. On 640 x 960, cx is -30 + 0.9 * 371 =
    // 303.9, the feet are 0.9 * 480 - 90 = 342 above the bottom edge, and the top is 960 - 342 - 6
    // = 612. If the game moves the girls' group, these numbers must change with it.
    const double cx = gx + gs * 371, top = d.height - (gy + gs * 480) - 6 * s;
    const double rx = 120 * s, ry = 24 * s, bottom = floorY + 26 * s;
    // shadow on the floor, then the front, then the top with its bulbs
    ellipse(cr, cx, bottom + 4 * s, rx * 1.04, ry);
    setColour(cr, hex(0x8a4a9a), 0.22);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, top);
    cairo_line_to(cr, cx - rx, bottom);
    // A single curve stands in for the lower half of an ellipse. Control points 1.33 * ry down
    // bring its lowest point to 0.75 * 1.33, which is very nearly ry below bottom.
    cairo_curve_to(cr, cx - rx, bottom + ry * 1.33, cx + rx, bottom + ry * 1.33, cx + rx, bottom);
    cairo_line_to(cr, cx + rx, top);
    cairo_close_path(cr);
    fillGradient(cr, top, bottom + ry, hex(0xf59ad0), hex(0xc860a8), 3 * s);
    // The top is painted over the front and hides its straight upper edge, so the two read as one
    // solid step.
    ellipse(cr, cx, top, rx, ry);
    fillGradient(cr, top - ry, top + ry, hex(0xffe4f4), hex(0xffb8e0), 3 * s);
    ellipse(cr, cx, top, rx * 0.78, ry * 0.7);
    setColour(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
    for (int i = 0; i <= 8; ++i) {
        // Nine bulbs in a straight row: 8 steps of 0.215 make 1.72, so they run from -0.86 to
        // +0.86 of the radius.
        const double x = cx - rx * 0.86 + i * rx * 0.215, y = top + ry + 14 * s;
        glow(cr, x, y, 8 * s, hex(0xfff3a0), 0.7);
        cairo_arc(cr, x, y, 3.5 * s, 0, 2 * M_PI);
        setColour(cr, hex(0xfffbe0));
        cairo_fill(cr);
    }
}

void homeBackground(cairo_t* cr, const DeviceClass& d) {
    const double w = d.width, h = d.height, s = w / 640.0;
    const double floorY = h * 0.72;
    cairo_rectangle(cr, 0, 0, w, floorY);
    fillGradient(cr, 0, floorY, hex(0xffd6ec), hex(0xe4c8ff), 0);
    // a big arched window onto a sunny sky behind the girls
    double ax = w * 0.14, aw = w * 0.72, ay = h * 0.16, ah = floorY - ay;
    cairo_new_path(cr);
    cairo_move_to(cr, ax, floorY);
    cairo_line_to(cr, ax, ay + aw / 2);
    // The arch is a half circle as wide as the window, centred aw / 2 below ay, so its highest
    // point is exactly ay. On 640 x 960 that is a radius of 230.4 around y = 384.
    cairo_arc(cr, ax + aw / 2, ay + aw / 2, aw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, ax + aw, floorY);
    cairo_close_path(cr);
    fillGradient(cr, ay, floorY, hex(0x8fd8ff), hex(0xfff0f8), 6);
    // The arch is traced a second time to serve as a clip. The glow, the clouds and the rainbow
    // are held inside the window until the restore below; anything meant to lie over the frame
    // must come after it.
    cairo_save(cr);
    cairo_move_to(cr, ax, floorY);
    cairo_line_to(cr, ax, ay + aw / 2);
    cairo_arc(cr, ax + aw / 2, ay + aw / 2, aw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, ax + aw, floorY);
    cairo_close_path(cr);
    cairo_clip(cr);
    glow(cr, w * 0.5, ay + ah * 0.3, aw * 0.5, hex(0xfffbe0), 0.8);
    cloud(cr, w * 0.3, ay + ah * 0.28, 0.9 * s, 0.9);
    cloud(cr, w * 0.72, ay + ah * 0.42, 0.7 * s, 0.8);
    // rainbow
    const Rgb bands[5] = {hex(0xff8fa8), hex(0xffc46a), hex(0xfff07a), hex(0x9ae88a), hex(0x8fc8ff)};
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        // Each band's radius is 14 units less than the one before, and the lines are 14 wide, so
        // the bands touch without gaps. The centre lies on the floor line, and the arc covers the
        // half above it.
        cairo_arc(cr, w * 0.5, floorY, aw * 0.42 - i * 14 * s, M_PI, 2 * M_PI);
        setColour(cr, bands[i], 0.55);
        cairo_set_line_width(cr, 14 * s);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    curtain(cr, -10, 0, w * 0.26, floorY + 20, hex(0xff6fae), true);
    curtain(cr, w * 0.74 + 10, 0, w * 0.26, floorY + 20, hex(0xff6fae), false);
    valance(cr, 0, 0, w, 70 * s, hex(0xff5aa0));
    // The curtains hang 20 pixels below floorY. The floor is painted after them, so that they end
    // cleanly on its line.
    checkerFloor(cr, 0, floorY, w, h - floorY, hex(0xffe8f4), hex(0xffc8e2), w * 0.9);
    cairo_move_to(cr, 0, floorY);
    cairo_line_to(cr, w, floorY);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
    // a soft stage glow where the girls stand
    ellipse(cr, w * 0.5, floorY + (h - floorY) * 0.45, w * 0.45, (h - floorY) * 0.3);
    setColour(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
    // The step has to follow the floor and the stage glow, as it stands on both, and its shadow is
    // laid over them.
    backStep(cr, d, floorY);
    Dice dice(77);
    for (int i = 0; i < 30; ++i) {
        // The sparkles keep between the valance, 70 units deep, and the floor line. The calls draw
        // x, y and then the size from one seed, so a change to the count or the order alters the
        // pattern.
        double x = dice.range(0, w), y = dice.range(70 * s, floorY);
        sparkle(cr, x, y, dice.range(5, 12) * s);
        setColour(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

void homeTitle(Output& out) {
    const int W = 720, H = 300;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // The title picture has one fixed size for the three device classes, so the coordinates in
    // this function are plain pixels. The glow lies at the bottom of the stack, and the words are
    // painted later than the tiara and may overlap its base.
    glow(cr, W / 2.0, H / 2.0, 300, {1, 1, 1}, 0.55);
    // tiara over the words: three points with jewels
    cairo_move_to(cr, 296, 72);
    cairo_line_to(cr, 302, 34);
    cairo_line_to(cr, 328, 52);
    cairo_line_to(cr, 360, 8);
    cairo_line_to(cr, 392, 52);
    cairo_line_to(cr, 418, 34);
    cairo_line_to(cr, 424, 72);
    cairo_curve_to(cr, 390, 62, 330, 62, 296, 72);
    cairo_close_path(cr);
    fillGradient(cr, 8, 72, hex(0xfff08a), hex(0xe8a82a), 3);
    const double jx[3] = {302, 360, 418}, jy[3] = {32, 8, 32};
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, jx[i], jy[i], i == 1 ? 8 : 6, 0, 2 * M_PI);
        fillOutlined(cr, i == 1 ? hex(0xff4f8a) : hex(0x5fd0ff), 2);
    }
    cairo_arc(cr, 360, 52, 7, 0, 2 * M_PI);
    fillOutlined(cr, hex(0xb58cff), 2);
    // The two words are fitted one by one, so a long translation shrinks its own line and leaves
    // the other at full size.
    titleText(cr, say("Beauty"), W / 2.0, 118, 104, hex(0xff9ad0), hex(0xff3f8f));
    titleText(cr, say("Salon"), W / 2.0, 212, 92, hex(0xd0a8ff), hex(0x8a4ae8));
    const double sx[5] = {60, 660, 110, 610, 360};
    const double sy[5] = {80, 90, 230, 220, 270};
    for (int i = 0; i < 5; ++i) {
        // Even stars get size 18, odd ones 12.
        sparkle(cr, sx[i], sy[i], 18 - (i % 2) * 6);
        setColour(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xffb0d8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    heart(cr, 90, 160, 34);
    fillOutlined(cr, hex(0xff6fa8), 2.5);
    heart(cr, 640, 150, 30);
    fillOutlined(cr, hex(0xb58cff), 2.5);
    out.png(img, "home/1.png");
}

void homePodium(Output& out) {
    // a round pink podium under the girls, with bulbs on its rim
    const int W = 768, H = 200;
    Image img(W, H);
    cairo_t* cr = img.cr();
    ellipse(cr, W / 2.0, 120, 370, 70);
    fillGradient(cr, 50, 190, hex(0xff8fc4), hex(0xc8407f), 4);
    // Two equal ellipses 24 pixels apart make the podium: the lower, darker one shows as its side
    // wherever the upper one does not cover it.
    ellipse(cr, W / 2.0, 96, 370, 70);
    fillGradient(cr, 26, 166, hex(0xfff0f7), hex(0xffc8e2), 4);
    for (int i = 0; i < 22; ++i) {
        // The angle runs from 0.05 to 0.95 of pi, that is from 9 to 171 degrees. The sine is
        // positive there and y points down, so the bulbs sit along the front rim and leave the
        // rear one bare.
        double a = M_PI * (0.05 + 0.9 * i / 21.0);
        double x = W / 2.0 + std::cos(a) * 360, y = 126 + std::sin(a) * 60;
        glow(cr, x, y, 12, hex(0xfff3a0), 0.8);
        cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
        setColour(cr, hex(0xfffbe0));
        cairo_fill(cr);
    }
    out.png(img, "home/2.png");
}

/// Name signs always come from Cast.h, so that they say what the voices say. The game centres
/// each sign on a fixed point; the ribbon is drawn (dx, dy) from the picture's centre (dy down),
/// so that it lies inside every screen and clear of the title and of the other girls.
void nameSign(Output& out, const std::string& name, const std::string& word, Rgb colour, int w, int h,
              double dx = 0, double dy = 0) {
    // The picture grows by twice the shift, rounded up, so that its centre can stay where the game
    // puts it while the ribbon moves. With dx = -26 a 230 wide sign becomes 282 wide and the
    // ribbon spans 0 to 230; with dx = 175 the picture is 580 wide and the ribbon spans 350 to
    // 580.
    const int pw = w + 2 * static_cast<int>(std::ceil(std::fabs(dx))),
              ph = h + 2 * static_cast<int>(std::ceil(std::fabs(dy)));
    Image img(pw, ph);
    cairo_save(img.cr());
    cairo_translate(img.cr(), (pw - w) / 2.0 + dx, (ph - h) / 2.0 + dy);
    ribbon(img.cr(), w, h, colour, word);
    cairo_restore(img.cr());
    out.png(img, name);
}

// --- Map ---

struct Station {
    const char* sign;
    // The three values are picked by device class with of(). Triples elsewhere in this file name
    // i4, i5, ipad in that order.
    Triple<double> x, y;  // lower-left corner of the touch area, bottom-up
};

// In table order: stage 1, 2, 3, another man, makeup, dress-up, spa.
const Station kStations[8] = {
    {"map/s1.png", {464, 464, 558}, {665, 788, 711}},
    {"map/s2.png", {292, 292, 351}, {707, 837, 755}},
    {"map/s3.png", {84, 84, 102}, {692, 819, 739}},
    {"map/man.png", {473, 473, 568}, {270, 320, 289}},
    {"map/mkup.png", {41, 41, 50}, {473, 560, 505}},
    {"map/dress.png", {253, 253, 304}, {353, 418, 377}},
    {"map/spa.png", {261, 216, 314}, {69, 82, 74}},
    // The nail station in the meadow's lower-left corner, on a road from the spa.
    {"map/nails.png", {15, 15, 20}, {215, 250, 200}},
};

struct Plaza {
    double x, y;  // cairo coordinates of the sign's base centre
};

std::vector<Plaza> plazas(const DeviceClass& d) {
    const double areaW = d.tablet ? 171 : 145;
    const Triple<double> areaH{169, 199, 178};
    std::vector<Plaza> out;
    for (const Station& st : kStations) {
        // The result keeps the order of kStations, and mapBackground relies on that when it uses
        // fixed indices. For stage 1 on 640 x 960, cx is 464 + 72.5 = 536.5 and the base is 665 +
        // 20.28 up, so the plaza's y is 274.72.
        double cx = st.x.of(d) + areaW / 2;
        double baseUp = st.y.of(d) + areaH.of(d) * 0.12;
        out.push_back({cx, d.height - baseUp});
    }
    return out;
}

void road(cairo_t* cr, Plaza a, Plaza b, double s) {
    // The control point is the midpoint moved sideways by 0.15 of the road's length. Between (0,
    // 0) and (100, 0) it is (50, -15), and the curve bows out to -11.25. Swapping a and b bends
    // the road to the other side.
    double mx = (a.x + b.x) / 2 + (b.y - a.y) * 0.15, my = (a.y + b.y) / 2 - (b.x - a.x) * 0.15;
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, mx, my, mx, my, b.x, b.y);
    setColour(cr, hex(0xd8b880));
    cairo_set_line_width(cr, 40 * s);
    // One path is stroked three times, from wide to narrow: a 40-unit border, a 30-unit surface
    // and a dashed middle line. The first two strokes must preserve the path for the next.
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xfff0c8));
    cairo_set_line_width(cr, 30 * s);
    cairo_stroke_preserve(cr);
    double dash[2] = {10 * s, 14 * s};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, hex(0xe8d0a0));
    cairo_set_line_width(cr, 4 * s);
    cairo_stroke(cr);
    // The dash pattern stays set on the context, so without this reset the strokes that follow
    // would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

bool nearAny(const std::vector<Plaza>& ps, double x, double y, double r) {
    // A point is too close in two cases: inside an oval around the plaza, flattened because y
    // distances count 1.2 times, or in the column above it where the sign stands. For r = 120 that
    // column reaches 84 to either side and 200 pixels up; the 200 is not scaled.
    for (const Plaza& p : ps)
        if (std::hypot(p.x - x, (p.y - y) * 1.2) < r ||
            (std::abs(p.x - x) < r * 0.7 && y < p.y && y > p.y - 200))
            return true;
    return false;
}

void mapBackground(cairo_t* cr, const DeviceClass& d) {
    const double w = d.width, h = d.height, s = w / 640.0;
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, h, hex(0xa8e88a), hex(0x7ad070), 0);
    // sky with clouds across the top
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, 70 * s);
    // The lower edge of the sky is drawn from right to left in lobes 80 wide, eight for a width of
    // 640. With end points at 70 and control points at 100 they hang down to 92.5 units, and the
    // grass tufts start at 100.
    for (double x = w; x > 0; x -= 80 * s)
        cairo_curve_to(cr, x - 20 * s, 100 * s, x - 60 * s, 100 * s, x - 80 * s, 70 * s);
    cairo_close_path(cr);
    fillGradient(cr, 0, 100 * s, hex(0x8fd8ff), hex(0xd8f4ff), 0);
    cloud(cr, w * 0.5, 30 * s, 0.6 * s, 0.9);
    cloud(cr, w * 0.85, 40 * s, 0.5 * s, 0.9);
    // grass texture
    Dice dice(1234);
    // The same dice later place the trees and flowers. Changing the number of tufts, or of draws
    // per tuft, moves those as well.
    for (int i = 0; i < 160; ++i) {
        double x = dice.range(0, w), y = dice.range(100 * s, h);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 3 * s, y - 9 * s);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 3 * s, y - 9 * s);
        setColour(cr, hex(0x5ab85a), 0.6);
        cairo_set_line_width(cr, 2 * s);
        cairo_stroke(cr);
    }
    std::vector<Plaza> ps = plazas(d);
    // a winding river between the makeup and the dress-up plazas; the roads
    // cross it like bridges
    const double riverY = (ps[4].y + ps[5].y) / 2;
    cairo_move_to(cr, -20, riverY + 10 * s);
    cairo_curve_to(cr, w * 0.3, riverY - 25 * s, w * 0.6, riverY + 25 * s, w + 20, riverY - 10 * s);
    setColour(cr, hex(0x5ab0e8));
    cairo_set_line_width(cr, 46 * s);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0x8fd4ff));
    cairo_set_line_width(cr, 34 * s);
    cairo_stroke(cr);
    // roads: spa - dress - makeup - stage 3 - stage 2 - stage 1 - man - dress,
    // and spa - nails
    const int links[8][2] = {{6, 5}, {5, 4}, {4, 2}, {2, 1}, {1, 0}, {0, 3}, {3, 5}, {6, 7}};
    for (const auto& l : links) road(cr, ps[l[0]], ps[l[1]], s);
    // plazas under the signs
    for (const Plaza& p : ps) {
        // The plazas are painted after the roads and hide the road ends that meet in their
        // centres.
        ellipse(cr, p.x, p.y, 86 * s, 30 * s);
        fillGradient(cr, p.y - 30 * s, p.y + 30 * s, hex(0xfff4d8), hex(0xe8cc98), 3);
        ellipse(cr, p.x, p.y, 70 * s, 22 * s);
        setColour(cr, {1, 1, 1}, 0.5);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // trees and flowers where nothing stands, drawn from the back to the front
    struct Prop {
        double x, y;
        int kind;
    };
    std::vector<Prop> props;
    for (int i = 0; i < 40; ++i) {
        // Both coordinates are drawn before the tests, so a rejected spot uses up as many draws as
        // an accepted one. Rejected tries are not repeated, which makes 40 an upper limit and not
        // the number of props.
        double x = dice.range(20, w - 20), y = dice.range(140 * s, h - 10);
        if (nearAny(ps, x, y, 120 * s)) continue;
        // Keeps props 60 units away from riverY, which clears the 46-unit wide river and its
        // gentle bends.
        if (std::abs(y - riverY) < 60 * s) continue;
        props.push_back({x, y, i});
    }
    // Sorted by the base's y, so that a prop lower in the picture, which looks nearer, is painted
    // over those behind it.
    std::sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.y < b.y; });
    const Rgb flowers[4] = {hex(0xff6fa8), hex(0xffd34d), hex(0xb58cff), hex(0xff8a5a)};
    for (const Prop& p : props) {
        // The index of the try decides the look: multiples of 3 become trees, green by parity, and
        // the rest are bushes with one of four flower colours. Index 9 is a tree in the first
        // green, index 10 a bush with flowers[2].
        if (p.kind % 3 == 0)
            tree(cr, p.x, p.y, 0.6 * s, p.kind % 2 ? hex(0x4cbf6a) : hex(0x6ad07a));
        else
            flowerBush(cr, p.x, p.y, 0.6 * s, flowers[p.kind % 4]);
    }
}

/// A little booth: a striped awning roof, an icon in the window, a name plate.
void stationSign(Output& out, const std::string& name, int w, int h, Rgb roof, const std::string& word,
                 const std::function<void(cairo_t*, double, double, double)>& icon) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    // The booth is designed 160 wide; the 150 wide spa sign gets s = 0.9375. Roof and window are
    // measured from the top and the name plate from the bottom, so a change of h stretches the
    // walls between them.
    const double s = w / 160.0;
    softShadow(cr, w / 2.0, h - 8 * s, w * 0.42, 8 * s, 0.3);
    // walls
    roundRect(cr, 18 * s, 58 * s, w - 36 * s, h - 108 * s, 10 * s);
    fillGradient(cr, 58 * s, h - 50 * s, hex(0xfffaf2), hex(0xf0e0d0), 3);
    // window with the icon
    cairo_arc(cr, w / 2.0, 96 * s, 32 * s, 0, 2 * M_PI);
    fillGradient(cr, 64 * s, 128 * s, hex(0xffffff), lighter(roof, 0.7), 3);
    // The icon gets its centre and a full size of 50 units, which fits the round window of radius
    // 32.
    icon(cr, w / 2.0, 96 * s, 50 * s);
    // scalloped striped awning
    cairo_move_to(cr, 6 * s, 60 * s);
    cairo_line_to(cr, 26 * s, 14 * s);
    cairo_line_to(cr, w - 26 * s, 14 * s);
    cairo_line_to(cr, w - 6 * s, 60 * s);
    int scallops = 6;
    double sw = (w - 12 * s) / scallops;
    // The path has reached the roof's right corner, so the scallops are added from right to left
    // and end at the point where it began. Each is 148 / 6 = 24.67 units wide and hangs down to
    // about 72.
    for (int i = scallops - 1; i >= 0; --i) {
        double x = 6 * s + i * sw;
        cairo_curve_to(cr, x + sw * 0.8, 76 * s, x + sw * 0.2, 76 * s, x, 60 * s);
    }
    cairo_close_path(cr);
    cairo_save(cr);
    // The awning's shape becomes the clip and is also kept as the path for the colour fill. The
    // white rectangles over scallops 0, 2 and 4 can then be plain, as the clip cuts them to the
    // slanted sides and the curved edge.
    cairo_clip_preserve(cr);
    setColour(cr, roof);
    cairo_fill(cr);
    for (int i = 0; i < scallops; i += 2) {
        cairo_rectangle(cr, 6 * s + i * sw, 0, sw, 80 * s);
        setColour(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // After the restore lifts the clip, the sides and the top are outlined at full line width. The
    // path is left open, so no line is drawn across the scallops.
    cairo_move_to(cr, 6 * s, 60 * s);
    cairo_line_to(cr, 26 * s, 14 * s);
    cairo_line_to(cr, w - 26 * s, 14 * s);
    cairo_line_to(cr, w - 6 * s, 60 * s);
    setColour(cr, darker(roof, 0.45), 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    star(cr, w / 2.0, 12 * s, 12 * s, 5 * s, 5);
    fillOutlined(cr, hex(0xffd34d), 2);
    // name plate
    roundRect(cr, 4 * s, h - 60 * s, w - 8 * s, 44 * s, 14 * s);
    fillGradient(cr, h - 60 * s, h - 16 * s, lighter(roof, 0.2), darker(roof, 0.1), 3);
    TextStyle t;
    t.size = 26 * s;
    t.fill = {1, 1, 1};
    t.outline = darker(roof, 0.55);
    t.outlineWidth = 5 * s;
    t.size = fitTextSize(cr, word, t, w - 22 * s);
    text(cr, word, w / 2.0, h - 38 * s, t);
    out.png(img, name);
}

void iconStar(cairo_t* cr, double cx, double cy, double s) {
    star(cr, cx, cy, s * 0.48, s * 0.22, 5);
    fillGradient(cr, cy - s / 2, cy + s / 2, hex(0xfff08a), hex(0xf2a82a), 2.5);
}

void iconSunset(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy + s * 0.05, s * 0.3, M_PI, 2 * M_PI);
    setColour(cr, hex(0xffb03a));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.45, cy + s * 0.05, s * 0.9, s * 0.25);
    setColour(cr, hex(0x4aa8e8));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // The angles run from 1.1 to 1.9 pi in steps of 0.2, so the five rays spread over the
        // upper half, above the water. They collect in one path and are stroked together after the
        // loop.
        double a = M_PI * (1.1 + i * 0.2);
        cairo_move_to(cr, cx + std::cos(a) * s * 0.36, cy + s * 0.05 + std::sin(a) * s * 0.36);
        cairo_line_to(cr, cx + std::cos(a) * s * 0.46, cy + s * 0.05 + std::sin(a) * s * 0.46);
    }
    setColour(cr, hex(0xffb03a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void iconMoon(cairo_t* cr, double cx, double cy, double s) {
    // Under the even-odd rule the area shared by the two circles is left unpainted, which hollows
    // out the moon. The new sub-path avoids a line between the circles. The rule is set back
    // afterwards because it stays on the context that the rest of the sign uses.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, cy, s * 0.4, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.18, cy - s * 0.1, s * 0.34, 0, 2 * M_PI);
    setColour(cr, hex(0xffd84a));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    sparkle(cr, cx + s * 0.25, cy + s * 0.2, s * 0.12);
    setColour(cr, hex(0x8a6ad0));
    cairo_fill(cr);
}

void iconLipstick(cairo_t* cr, double cx, double cy, double s) {
    roundRect(cr, cx - s * 0.14, cy + s * 0.05, s * 0.28, s * 0.4, 3);
    fillOutlined(cr, hex(0xf2c24a), 2);
    cairo_move_to(cr, cx - s * 0.1, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.1, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.06);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xff3f7f), 2);
}

void iconLotus(cairo_t* cr, double cx, double cy, double s) {
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        // The origin moves to the foot of the flower before the rotation. Each petal's lower tip
        // touches that point, so the five fan out from it, from -0.9 to +0.9 radians. The leaf is
        // painted last and covers the spot where they meet.
        cairo_translate(cr, cx, cy + s * 0.3);
        cairo_rotate(cr, i * 0.45);
        ellipse(cr, 0, -s * 0.3, s * 0.13, s * 0.3);
        fillOutlined(cr, i % 2 ? hex(0xffb8dc) : hex(0xff8fc4), 2);
        cairo_restore(cr);
    }
    ellipse(cr, cx, cy + s * 0.34, s * 0.4, s * 0.08);
    fillOutlined(cr, hex(0x5ac46a), 2);
}

void iconBowTie(cairo_t* cr, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + side * s * 0.45, cy - s * 0.25);
        cairo_line_to(cr, cx + side * s * 0.45, cy + s * 0.25);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0x3a6fd8), 2.5);
    }
    // The knot comes after the wings and covers the point where they touch.
    roundRect(cr, cx - s * 0.09, cy - s * 0.12, s * 0.18, s * 0.24, 3);
    fillOutlined(cr, hex(0x2a4aa0), 2);
}

// --- Map decorations "map/1.png" to "map/8.png" ---

void mapDecorations(Output& out) {
    // Gives each decoration a canvas of its own, so the drawings below use coordinates local to
    // it, and saves it as "map/<n>.png". The drawing function is run at once, before the helper
    // returns.
    auto save = [&](int n, int w, int h, const std::function<void(cairo_t*)>& draw) {
        Image img(w, h);
        draw(img.cr());
        out.png(img, "map/" + std::to_string(n) + ".png");
    };
    save(1, 160, 100, [](cairo_t* cr) { cloud(cr, 84, 58, 0.85); });
    save(2, 120, 150, [](cairo_t* cr) { tree(cr, 60, 144, 0.9, hex(0x4cbf6a)); });  // crown inside the frame
    save(3, 120, 80, [](cairo_t* cr) { flowerBush(cr, 60, 76, 1.0, hex(0xff6fa8)); });
    save(4, 140, 130, [](cairo_t* cr) {
        // fountain
        ellipse(cr, 70, 100, 62, 22);
        fillOutlined(cr, hex(0xd8dce8), 3);
        ellipse(cr, 70, 96, 50, 15);
        fillGradient(cr, 81, 111, hex(0x8fd4ff), hex(0x4aa8e8), 0);
        roundRect(cr, 62, 46, 16, 52, 5);
        fillOutlined(cr, hex(0xe8ecf4), 2.5);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 70, 40);
            cairo_curve_to(cr, 70 + side * 30, 10, 70 + side * 44, 40, 70 + side * 46, 90);
            setColour(cr, hex(0x8fd4ff));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        cairo_arc(cr, 70, 38, 8, 0, 2 * M_PI);
        fillOutlined(cr, hex(0xbfe8ff), 2);
    });
    save(5, 80, 150, [](cairo_t* cr) {
        // balloon
        setColour(cr, hex(0x9a8a8a));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 40, 92);
        cairo_curve_to(cr, 30, 110, 50, 130, 40, 148);
        cairo_stroke(cr);
        ellipse(cr, 40, 50, 32, 40);
        fillGradient(cr, 10, 90, hex(0xff9ac8), hex(0xe0407f), 3);
        cairo_move_to(cr, 34, 96);
        cairo_line_to(cr, 46, 96);
        cairo_line_to(cr, 40, 88);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xe0407f), 2);
        ellipse(cr, 28, 34, 7, 12);
        setColour(cr, {1, 1, 1}, 0.5);
        cairo_fill(cr);
    });
    save(6, 100, 80, [](cairo_t* cr) {
        // butterfly
        const Rgb c = hex(0xb58cff);
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, 50 + side * 22, 28, 22, 20);
            fillOutlined(cr, c, 2.5);
            ellipse(cr, 50 + side * 16, 56, 15, 13);
            fillOutlined(cr, lighter(c, 0.3), 2.5);
            cairo_arc(cr, 50 + side * 24, 26, 6, 0, 2 * M_PI);
            setColour(cr, {1, 1, 1}, 0.8);
            cairo_fill(cr);
        }
        // The upper wings touch x = 50 and the lower ones nearly reach it; the body, 8 wide and
        // painted last, covers the seam.
        roundRect(cr, 46, 18, 8, 50, 4);
        fillOutlined(cr, hex(0x5a3a6a), 2);
    });
    save(7, 200, 60, [](cairo_t* cr) {
        // picket fence
        for (int i = 0; i < 7; ++i) {
            // Pickets are 18 wide and 28 apart, so the seventh ends at 178 + 18 = 196, level with
            // the right end of the rail, which is laid across them.
            double x = 10 + i * 28;
            cairo_move_to(cr, x, 18);
            cairo_line_to(cr, x + 9, 6);
            cairo_line_to(cr, x + 18, 18);
            cairo_line_to(cr, x + 18, 56);
            cairo_line_to(cr, x, 56);
            cairo_close_path(cr);
            fillOutlined(cr, {1, 1, 1}, 2.5);
        }
        roundRect(cr, 4, 28, 192, 8, 3);
        fillOutlined(cr, hex(0xf4ecf8), 2);
    });
    save(8, 110, 90, [](cairo_t* cr) {
        // little bird
        ellipse(cr, 50, 50, 34, 26);
        fillGradient(cr, 24, 76, hex(0x9fd8ff), hex(0x4aa8e8), 3);
        cairo_arc(cr, 76, 34, 16, 0, 2 * M_PI);
        fillOutlined(cr, hex(0x8fd0ff), 3);
        cairo_move_to(cr, 90, 32);
        cairo_line_to(cr, 104, 37);
        cairo_line_to(cr, 90, 42);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xffb03a), 2);
        cairo_arc(cr, 80, 30, 3.5, 0, 2 * M_PI);
        setColour(cr, hex(0x2a2a3a));
        cairo_fill(cr);
        ellipse(cr, 40, 46, 18, 12);
        fillOutlined(cr, hex(0xcfeaff), 2.5);
    });
}

// --- Carousel parts ---

void carouselPlatform(Output& out, const std::string& name, int w) {
    // The height is fixed at 220 while the vertical radii scale with the width. At 768 wide the
    // top's radius is 96 around y = 110, so it spans 14 to 206 and still fits.
    const int H = 220;
    Image img(w, H);
    cairo_t* cr = img.cr();
    double s = w / 640.0;
    ellipse(cr, w / 2.0, 124, w * 0.47, 84 * s);
    setColour(cr, hex(0x6a4a8a), 0.35);
    cairo_fill(cr);
    ellipse(cr, w / 2.0, 110, w * 0.47, 80 * s);
    fillGradient(cr, 30, 190, hex(0xfff3d8), hex(0xf0c878), 4);
    ellipse(cr, w / 2.0, 110, w * 0.38, 60 * s);
    setColour(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 4 * s);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        // Twenty-four bulbs, 15 degrees apart, go right round the plate. Their oval is slightly
        // smaller than the plate, 0.44 of the width against 0.47, which sets them just inside the
        // rim.
        double a = i * 2 * M_PI / 24;
        double x = w / 2.0 + std::cos(a) * w * 0.44, y = 110 + std::sin(a) * 74 * s;
        glow(cr, x, y, 10, hex(0xfff3a0), 0.8);
        cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
        setColour(cr, hex(0xfffbe0));
        cairo_fill(cr);
    }
    out.png(img, name);
}

}  // namespace

void addHomeJobs(JobList& jobs) {
    const Triple<const char*> names{"home/i4.png", "home/i5.png", "home/ipad.png"};
    for (const DeviceClass& d : kDeviceClasses) {
        std::string name = names.of(d);
        // d and name are copied into the job, since both belong to the loop and the job is kept
        // beyond it.
        jobs.push_back({name, [d, name](Output& out) {
                            Image img(d.width, d.height);
                            homeBackground(img.cr(), d);
                            out.png(img, name);
                        }});
    }
    jobs.push_back({"home title and signs", [](Output& out) {
                        homeTitle(out);
                        homePodium(out);
                        const Rgb colours[4] = {hex(0xff5fa2), hex(0xa66cff), hex(0xff8a3a), hex(0x2fb8c8)};
                        // Girl 1's sign just over her head, not on girl 4's skirt; girl 2's and
                        // girl 3's inside the phones' screen edges; girl 4's beside her head,
                        // below the title.
                        const double shift[4][2] = {{0, 70}, {-26, 0}, {38, 0}, {175, 80}};
                        for (int g = 0; g < 4; ++g)
                            nameSign(out, "home/n" + std::to_string(g + 1) + ".png", kGirlNames[g],
                                     colours[g], 230, 90, shift[g][0], shift[g][1]);
                    }});
    // back() means the job just added, so this line has to follow its push_back directly. The job
    // is marked because the title's words go through say().
    jobs.back().worded = true;
}

void addMapJobs(JobList& jobs) {
    const Triple<const char*> names{"map/i4.png", "map/i5.png", "map/ipad.png"};
    for (const DeviceClass& d : kDeviceClasses) {
        std::string name = names.of(d);
        jobs.push_back({name, [d, name](Output& out) {
                            Image img(d.width, d.height);
                            mapBackground(img.cr(), d);
                            out.png(img, name);
                        }});
    }
    jobs.push_back(
        {"map signs", [](Output& out) {
             // The seven signs with English words passed to say() and the icon functions share one
             // size, except for the spa sign; the file names must match those in kStations.
             stationSign(out, "map/s1.png", 160, 186, hex(0xff5fa2), say("Stage 1"), iconStar);
             stationSign(out, "map/s2.png", 160, 186, hex(0xff9a3a), say("Stage 2"), iconSunset);
             stationSign(out, "map/s3.png", 160, 186, hex(0x8a6ad0), say("Stage 3"), iconMoon);
             stationSign(out, "map/man.png", 160, 186, hex(0x4a8ae8), say("Dress Him"), iconBowTie);
             stationSign(out, "map/mkup.png", 160, 186, hex(0xe8508f), say("Makeup"), iconLipstick);
             stationSign(out, "map/dress.png", 160, 186, hex(0xb058d8), say("Dress Up"),
                         [](cairo_t* cr, double x, double y, double s) { iconDress(cr, x, y, s); });
             stationSign(out, "map/spa.png", 150, 172, hex(0x2fb8a8), say("Spa"), iconLotus);
             stationSign(out, "map/nails.png", 160, 186, hex(0xff6f9f), say("Nails"), iconNailPolish);
             mapDecorations(out);
         }});
    // Marks the job with the signs, whose words go through say(), and not the map backgrounds
    // added above, which hold no text.
    jobs.back().worded = true;
}

void addCharacterJobs(JobList& jobs) {
    jobs.push_back({"carousel parts", [](Output& out) {
                        // by device class: "3.png" iphone4, "2.png" iphone5, "1.png" ipad
                        carouselPlatform(out, "characters/3.png", 640);
                        carouselPlatform(out, "characters/2.png", 640);
                        carouselPlatform(out, "characters/1.png", 768);
                        // Plates are numbered from 1 while the names are indexed from 0, so
                        // "characters/1b.png" shows kManNames[0]. The names are used as they
                        // stand, without say(), and the job is not marked as worded.
                        for (int m = 0; m < 4; ++m)
                            nameSign(out, "characters/" + std::to_string(m + 1) + "b.png", kManNames[m],
                                     hex(0x4a8ae8), 220, 80);
                    }});
}

}  // namespace assetgen::scenery
