// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/figures/Hair.h"

#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/GirlModel.h"

namespace assetgen::figures::hair {

namespace {

using girl::kCx;

// The order is a contract with colour(), which uses each name's position as an index: Copper is 7
// and picks the eighth swatch. A new name needs its swatch at the same place in that array.
enum Colour {
    Blonde,
    Platinum,
    Honey,
    LightBrown,
    Chestnut,
    DarkBrown,
    Black,
    Copper,
    Strawberry,
    Pink,
    Lavender,
    Blue,
    Mint,
    Silver
};

Rgb colour(Colour c) {
    // Built on the first call and kept. The lookup is unchecked, so the array's size of 14 has to
    // keep pace with the names in Colour.
    static const std::array<Rgb, 14> t{hex(0xf7c95c), hex(0xf3e6c0), hex(0xdb9f48), hex(0xa8713e),
                                       hex(0x7e4527), hex(0x4a2b1f), hex(0x2c2433), hex(0xd05a28),
                                       hex(0xf08a78), hex(0xff86c0), hex(0xb496f2), hex(0x62a4f2),
                                       hex(0x5cd6bc), hex(0xc4c8d6)};
    return t[static_cast<size_t>(c)];
}

using L = Length;
using T = Texture;
using F = Fringe;
using U = Updo;
using A = Accessory;

// A row's position is its style number less one, so moving a row renumbers styles. The last
// column, the accent, colours the accessory and also the ties of braids, ponytails and pigtails;
// that is why the fourth row has a green accent but no accessory.
const std::array<Style, kCount>& table() {
    const Rgb red = hex(0xff3a6a), white = hex(0xffffff), gold = hex(0xffd23a), violet = hex(0x9a4ae0),
              sky = hex(0x4ab0ff), pink = hex(0xff6ab0), green = hex(0x3ac07a), yellow = hex(0xffe24a);
    // The static lifetime lets style() hand out references into the table that stay valid for the
    // rest of the run.
    static const std::array<Style, kCount> t{{
        {colour(Blonde), L::Long, T::Wavy, F::Parted, U::Loose, A::None, white},
        {colour(Black), L::Long, T::Straight, F::Bangs, U::Loose, A::None, white},
        {colour(DarkBrown), L::Shoulder, T::Curly, F::Parted, U::Puffs, A::None, white},
        {colour(Copper), L::Long, T::Straight, F::Swept, U::Ponytail, A::None, hex(0x5ad07a)},
        {colour(Pink), L::Shoulder, T::Straight, F::Curtain, U::Loose, A::Bow, white},
        {colour(Chestnut), L::Long, T::Straight, F::Parted, U::TopBun, A::None, white},
        {colour(Platinum), L::Bob, T::Straight, F::Bangs, U::Loose, A::Headband, pink},
        {colour(Lavender), L::Long, T::Curly, F::Parted, U::Loose, A::None, white},
        {colour(Honey), L::Long, T::Straight, F::Bangs, U::TwoBraids, A::None, sky},
        {colour(Blue), L::Long, T::Straight, F::Parted, U::SpaceBuns, A::None, white},
        {colour(Black), L::Shoulder, T::Wavy, F::Swept, U::Loose, A::Flower, red},
        {colour(Strawberry), L::Long, T::Straight, F::Bangs, U::Pigtails, A::Bow, sky},
        {colour(Mint), L::Long, T::Straight, F::Parted, U::Loose, A::Clips, gold},
        {colour(LightBrown), L::Bob, T::Wavy, F::Swept, U::Loose, A::None, white},
        {colour(DarkBrown), L::Long, T::Straight, F::Curtain, U::SideBraid, A::Flower, yellow},
        {colour(Silver), L::Long, T::Wavy, F::Bangs, U::Loose, A::Headband, violet},
        {colour(Blonde), L::Shoulder, T::Curly, F::Parted, U::Afro, A::None, white},
        {colour(Chestnut), L::Long, T::Straight, F::Swept, U::Loose, A::Bow, red},
        {colour(Pink), L::Long, T::Straight, F::Bangs, U::Ponytail, A::None, violet},
        {colour(Black), L::Bob, T::Straight, F::Parted, U::Loose, A::Clips, gold},
        {colour(Copper), L::Long, T::Curly, F::Bangs, U::Loose, A::None, white},
        {colour(Lavender), L::Long, T::Straight, F::Curtain, U::TopBun, A::Flower, pink},
        {colour(Honey), L::Shoulder, T::Curly, F::Parted, U::Loose, A::Headband, green},
        {colour(Blue), L::Long, T::Straight, F::Bangs, U::Loose, A::Bow, yellow},
        {colour(Platinum), L::Long, T::Wavy, F::Parted, U::Pigtails, A::Clips, sky},
        {colour(DarkBrown), L::Long, T::Wavy, F::Swept, U::Loose, A::Flower, pink},
        {colour(Mint), L::Bob, T::Curly, F::Bangs, U::Loose, A::None, white},
        {colour(Strawberry), L::Long, T::Straight, F::Parted, U::SideBraid, A::Bow, white},
        {colour(LightBrown), L::Long, T::Straight, F::Bangs, U::SpaceBuns, A::None, white},
        {colour(Blonde), L::Shoulder, T::Straight, F::Parted, U::Loose, A::Flower, violet},
        {colour(Black), L::Shoulder, T::Curly, F::Parted, U::Puffs, A::Bow, pink},
        {colour(Silver), L::Long, T::Straight, F::Curtain, U::Ponytail, A::None, sky},
        {colour(Chestnut), L::Long, T::Straight, F::Parted, U::TwoBraids, A::Bow, red},
        {colour(Pink), L::Long, T::Curly, F::Swept, U::Loose, A::Headband, white},
        {colour(Copper), L::Bob, T::Straight, F::Bangs, U::Loose, A::Clips, gold},
        {colour(Lavender), L::Long, T::Straight, F::Parted, U::Loose, A::Flower, yellow},
    }};
    return t;
}

// --- Outline helpers --------------------------------------------------------

/// Dense points along the smooth curve through `pts`.
std::vector<Pt> sample(const std::vector<Pt>& pts, bool closed, int perSegment = 10) {
    const size_t n = pts.size();
    // Supplies neighbours beyond the ends. A closed curve wraps, with the double modulo keeping
    // negative indices in range: i = -1 with 5 points gives (-1 + 5) % 5 = 4. An open curve
    // repeats its first or last point instead.
    auto at = [&](long i) -> const Pt& {
        const long m = static_cast<long>(n);
        if (closed) return pts[static_cast<size_t>((i % m + m) % m)];
        return pts[static_cast<size_t>(std::clamp(i, 0L, m - 1))];
    };
    std::vector<Pt> out;
    // A closed curve has one more segment than an open one, the one leading from the last point
    // back to the first.
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        for (int k = 0; k < perSegment; ++k) {
            const double t = k / double(perSegment), t2 = t * t, t3 = t2 * t;
            // This is the Catmull-Rom cubic, which passes through its control points: at t = 0 it
            // gives exactly p1. The end of the segment, t = 1, is not emitted because the next
            // segment starts there.
            out.push_back(
                {0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                        (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
                 0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                        (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)});
        }
    }
    // An open curve has no next segment to supply its end, so it is added here; this needs at
    // least one point. Four points at 8 per segment thus give 3 * 8 + 1 = 25 points.
    if (!closed) out.push_back(pts.back());
    return out;
}

/// Pushes the points of a closed outline outward along its normals by `f(point, arc length)`.
template <class Fn>
std::vector<Pt> displace(const std::vector<Pt>& pts, Fn f) {
    std::vector<Pt> out;
    double s = 0;
    const size_t n = pts.size();
    // Orientation: positive area means counter-clockwise in a y-up world.
    double area = 0;
    // The shoelace sum, twice the signed area. Its sign alone is used, so that outlines listed in
    // either direction are pushed outward.
    for (size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    const double sign = area > 0 ? 1 : -1;
    for (size_t i = 0; i < n; ++i) {
        const Pt a = pts[(i + n - 1) % n], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double l = std::hypot(dx, dy);
        // When both neighbours coincide there is no direction to follow: dx and dy stay zero, the
        // normal is zero and the point is left where it is.
        if (l > 0) dx /= l, dy /= l;
        // The tangent turned by a quarter. At the rightmost point of a counter-clockwise circle
        // the tangent is (0, 1), which gives (1, 0), away from the centre; the sign flips this for
        // a clockwise outline.
        const Pt nrm{dy * sign, -dx * sign};
        const double d = f(pts[i], s);
        out.push_back({pts[i].x + nrm.x * d, pts[i].y + nrm.y * d});
        // The arc length is measured on the original points, not the displaced ones, so the depth
        // of the waves does not change their spacing.
        if (i + 1 < n) s += std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
    }
    return out;
}

// Turns a few control points into a dense closed outline and roughens it by texture. The sampling
// has to come first: displacing the sparse control points alone could not show waves or curls.
// Straight hair gets the smooth samples unchanged.
std::vector<Pt> textured(const std::vector<Pt>& control, Texture t, double phase = 0) {
    std::vector<Pt> pts = sample(control, true, 12);
    if (t == Texture::Wavy)
        return displace(pts, [phase](Pt p, double s) {
            // Fades the waves in down the head: none at y 640 and above, full at 520 and below. At
            // y 580 the weight is 0.5, so the swing is at most 4.5 of the full 9, and the crown
            // stays smooth.
            const double w = std::clamp((640 - p.y) / 120, 0.0, 1.0);
            return w * 9 * std::sin(s / 34 + phase);
        });
    // The absolute sine makes a row of round lobes with sharp creases between them, one about
    // every 82 units (26 times pi). The offset runs from -4 in a crease to 9 at the top of a lobe,
    // so creases cut slightly into the outline.
    if (t == Texture::Curly)
        return displace(pts, [phase](Pt, double s) { return 13 * std::fabs(std::sin(s / 26 + phase)) - 4; });
    return pts;
}

// The height of the hem. The y axis points up, so longer hair has a smaller value, and long hair
// ends below zero.
double lengthY(Length l) {
    switch (l) {
        case Length::Bob:
            return 352;
        case Length::Shoulder:
            return 128;
        default:
            return -185;
    }
}

// How far the hair rises above the base crown height of 742: straight hair tops out at 742 + 44 =
// 786. The fringe, shine, bow and headband use the same value to stay in step with the crown.
double volume(Texture t) {
    switch (t) {
        case Texture::Straight:
            return 44;
        case Texture::Wavy:
            return 50;
        default:
            return 54;
    }
}

/// The whole silhouette of loose hair, left half mirrored.
std::vector<Pt> looseOutline(const Style& st) {
    // L is the hem's height here and hides the file's short name for Length, which is why the
    // cases below spell the type out. For curly hair w moves the side points outward, by 13 at y
    // 560, where x goes from 182 to 169.
    const double v = volume(st.texture), L = lengthY(st.length), w = st.texture == Texture::Curly ? 26 : 0;
    // Close round the head at the sides: the volume goes on top, and long hair falls near
    // the neck rather than out over the shoulders.
    std::vector<Pt> left{{kCx, 742 + v},       {318, 738 + v * 0.95},          {262, 718 + v * 0.85},
                         {224, 684 + v * 0.6}, {200 - w * 0.3, 630 + v * 0.3}, {182 - w * 0.5, 560}};
    // Each case carries the left side on from y 560 to the hem and ends on kCx. The outline also
    // starts on kCx, so the mirrored half meets it at both crown and hem; a point inserted here
    // must keep the order from top to bottom.
    switch (st.length) {
        case Length::Bob:
            left.insert(left.end(), {{178 - w * 0.5, 480},
                                     {184 - w * 0.5, 410},
                                     {200 - w * 0.5, L + 6},
                                     {228, L - 6},
                                     {300, L},
                                     {kCx, L}});
            break;
        case Length::Shoulder:
            left.insert(left.end(), {{178 - w * 0.5, 470},
                                     {180 - w * 0.5, 370},
                                     {174 - w * 0.5, 270},
                                     {168 - w * 0.5, 190},
                                     {170 - w * 0.5, L + 18},
                                     {192, L},
                                     {250, L - 4},
                                     {kCx, L - 4}});
            break;
        case Length::Long:
            left.insert(left.end(), {{178 - w * 0.5, 470},
                                     {176 - w * 0.5, 360},
                                     {172 - w * 0.5, 240},
                                     {166 - w * 0.5, 100},
                                     {164 - w * 0.5, -40},
                                     {172 - w * 0.5, L + 22},
                                     {196, L},
                                     {260, L - 2},
                                     {kCx, L - 2}});
            break;
    }
    return mirrorClose(left, kCx);
}

// The mass for tied-back hair. It stops at a flat edge at y 532, so nothing hangs below the ears
// except what the updo adds. The caller passes 38 or 44 for v, a little flatter than the loose
// hair's volume.
std::vector<Pt> capOutline(double v) {
    // Down the temples into the ears (which are cleared), so that no gap shows above them.
    const std::vector<Pt> left{{kCx, 742 + v},       {318, 738 + v}, {262, 718 + v * 0.9},
                               {220, 684 + v * 0.6}, {197, 632},     {190, 590},
                               {196, 550},           {206, 532},     {kCx, 532}};
    return mirrorClose(left, kCx);
}

/// Face and neck, where no hair may lie; `hairlineTop` is the hairline's height at the centre.
void clearWindow(cairo_t* cr, double hairlineTop) {
    cairo_save(cr);
    // Clearing erases whatever the current target holds, so this must run inside a pushed group
    // that contains hair alone. The operator is set before the inner save and therefore still
    // applies to the neck after the clip is dropped.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_save(cr);
    // Below the hairline only.
    const double h = hairlineTop;
    cairo_new_path(cr);
    cairo_move_to(cr, 100, 590);
    // The upper edge of the clip is the hairline: it climbs from 590 at the sides to h at the
    // centre. The fixed x values are mirrored about 383, as in 225 + 541 = 766, and do not follow
    // kCx.
    cairo_curve_to(cr, 200, 600, 205, 640, 225, h - 40);
    cairo_curve_to(cr, 260, h - 8, 330, h, kCx, h);
    cairo_curve_to(cr, 436, h, 506, h - 8, 541, h - 40);
    cairo_curve_to(cr, 561, 640, 566, 600, 666, 590);
    cairo_line_to(cr, 666, -400);
    cairo_line_to(cr, 100, -400);
    cairo_close_path(cr);
    cairo_clip(cr);
    smoothPath(cr, girl::faceOutlineUnderHair(), true);
    cairo_fill(cr);
    cairo_restore(cr);
    // Neck and the middle of the chest.
    polyPath(cr, {{kCx - 60, 440},
                  {kCx - 62, 230},
                  {kCx - 70, 170},
                  {kCx - 100, 80},
                  {kCx - 118, -40},
                  {kCx - 112, -260},
                  {kCx + 112, -260},
                  {kCx + 118, -40},
                  {kCx + 100, 80},
                  {kCx + 70, 170},
                  {kCx + 62, 230},
                  {kCx + 60, 440}});
    // The window widens downward, from 60 either side of the centre at y 440 to 118 at y -40, so
    // long hair is left as two falls beside the neck.
    cairo_fill(cr);
    cairo_restore(cr);
}

// Carries the target and the tones shared by all parts of one hairstyle: base fills, dark draws
// outlines and strands, light draws the shine. The style is held by reference and must outlive the
// painter, which the static table ensures.
struct Painter {
    cairo_t* cr;
    const Style& st;
    Rgb base, dark, light;

    void fill(const std::function<void(cairo_t*)>& path, double outline = 2.6) const {
        ShapeGroup g;
        g.add(path);
        g.paintOutlined(cr, base, dark, outline);
    }
    // Draws hair lines inside a shape. Callers pass the same path builder they filled with, so
    // lines may run past the edge and are cut off exactly there.
    void strands(const std::function<void(cairo_t*)>& clip, const std::vector<std::vector<Pt>>& lines) const {
        cairo_save(cr);
        // Saving the cairo state does not save the path, so any leftover path is dropped first;
        // otherwise it would become part of the clip.
        cairo_new_path(cr);
        clip(cr);
        cairo_clip(cr);
        setColor(cr, dark, 0.45);
        lineWidthPx(cr, 2.2);
        for (const auto& l : lines) {
            smoothPath(cr, l, false);
            // Each line is stroked by itself. As the colour is translucent, strands that cross
            // darken one another, which a single stroke of all of them would not do.
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    void shine(const std::function<void(cairo_t*)>& clip, double cy, double r) const {
        cairo_save(cr);
        cairo_new_path(cr);
        clip(cr);
        cairo_clip(cr);
        setColor(cr, light, 0.55);
        lineWidthPx(cr, 16);
        cairo_new_path(cr);
        // With y up, the angles 1.95 to 2.55 lie on the upper left, about 112 to 146 degrees, and
        // the second arc's 0.75 to 1.05 on the upper right. The crown between them gets no shine.
        cairo_arc(cr, kCx, cy, r, 1.95, 2.55);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, kCx, cy, r, 0.75, 1.05);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
};

// Three strands for each side, running from near the parting over the crown and down. A larger
// spread fans them further apart towards the bottom.
std::vector<std::vector<Pt>> sideStrands(double top, double bottom, double spread) {
    std::vector<std::vector<Pt>> out;
    for (int side : {-1, 1})
        for (int j = 1; j <= 3; ++j) {
            const double s = side;
            std::vector<Pt> l{{kCx + s * (22 + 30 * j), top - 6 * j},
                              {kCx + s * (118 + 16 * j), top - 30 - 8 * j},
                              {kCx + s * (170 + 6 * j), 620},
                              {kCx + s * (182 + spread * j), 460}};
            // Adds a lower point only if the hair reaches that far. The floor of 200 keeps it on
            // the way down: a bob with its hem at 352 gets y 382, while shoulder and long hair get
            // 200.
            if (bottom < 420) l.push_back({kCx + s * (180 + spread * 1.6 * j), std::max(bottom + 30, 200.0)});
            // The last point, 40 above the hem, is for shoulder and long hair: y 168 and -145. A
            // bob, or an afro with its bottom of 300, ends at the point before.
            if (bottom < 150) l.push_back({kCx + s * (190 + spread * 1.2 * j), bottom + 40});
            out.push_back(l);
        }
    return out;
}

void drawBraid(const Painter& p, const std::vector<Pt>& line) {
    // The number of plaits follows from the sampling: the four-point lines used here give 25. They
    // are spaced by curve parameter, so control points set further apart would spread the plaits.
    const std::vector<Pt> pts = sample(line, false, 8);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Pt c = pts[i];
        // The plaits shrink from a radius of 26 at the top to about 17.4 at the last of 25. They
        // are painted from the top down, each overlapping the one above.
        const double r = 26 - 9.0 * i / pts.size();
        cairo_save(p.cr);
        cairo_translate(p.cr, c.x, c.y);
        // Neighbouring plaits lean opposite ways, which gives the woven look. The translation
        // comes first so that each turns about its own centre.
        cairo_rotate(p.cr, i % 2 ? 0.55 : -0.55);
        p.fill([r](cairo_t* c2) { ellipsePath(c2, 0, 0, r, r * 0.75); }, 2.2);
        cairo_restore(p.cr);
    }
    // The loose tuft hangs 40 below the last plait, so lines are expected to run downward. The tie
    // is painted after it and hides the joint.
    const Pt end = pts.back();
    p.fill(
        [end](cairo_t* c) {
            smoothPath(c, {{end.x - 12, end.y}, {end.x, end.y - 40}, {end.x + 12, end.y}}, true);
        },
        2.2);
    ShapeGroup tie;
    tie.add([end](cairo_t* c) { ellipsePath(c, end.x, end.y + 2, 12, 7); });
    tie.paint(p.cr, p.st.accent, 2);
}

// Also used for pairs of buns: every measure scales with r and is placed from the given centre.
// Curly hair roughens the ring before it is smoothed.
void drawBun(const Painter& p, double cx, double cy, double r) {
    p.fill([&](cairo_t* c) {
        std::vector<Pt> ring;
        for (int i = 0; i < 16; ++i)
            ring.push_back({cx + std::cos(i * M_PI / 8) * r, cy + std::sin(i * M_PI / 8) * r});
        if (p.st.texture == Texture::Curly) ring = textured(ring, Texture::Curly);
        smoothPath(c, ring, true);
    });
    cairo_save(p.cr);
    setColor(p.cr, p.dark, 0.5);
    lineWidthPx(p.cr, 2.4);
    cairo_new_path(p.cr);
    // Two open arcs suggest a coil: a wide one over the upper part of the bun and a small one, at
    // half its radius, under the middle.
    cairo_arc(p.cr, cx, cy, r * 0.6, 0.3, 2.6);
    cairo_stroke(p.cr);
    cairo_new_path(p.cr);
    cairo_arc(p.cr, cx, cy, r * 0.3, 3.5, 5.9);
    cairo_stroke(p.cr);
    setColor(p.cr, p.light, 0.5);
    lineWidthPx(p.cr, 8);
    cairo_new_path(p.cr);
    cairo_arc(p.cr, cx, cy, r * 0.72, 2.0, 2.7);
    cairo_stroke(p.cr);
    cairo_restore(p.cr);
}

void drawAccessory(cairo_t* cr, const Style& st, double v) {
    const Rgb a = st.accent;
    switch (st.accessory) {
        case Accessory::Bow: {
            ShapeGroup g;
            g.add([](cairo_t* c) {
                smoothPath(c, {{275, 752}, {228, 786}, {222, 740}, {238, 722}}, true, 0.8);
                smoothPath(c, {{275, 752}, {322, 786}, {330, 740}, {312, 722}}, true, 0.8);
                polyPath(c, {{268, 746}, {250, 700}, {262, 696}, {276, 742}});
                polyPath(c, {{282, 746}, {300, 700}, {288, 696}, {274, 742}});
                ellipsePath(c, 275, 752, 13, 12);
            });
            cairo_save(cr);
            // The bow is drawn about y 752 and then moved with the crown: by 6.8 for straight hair
            // (44 * 0.7 - 24) and by 13.8 for curly.
            cairo_translate(cr, 0, v * 0.7 - 24);
            // A white accent is replaced by pink for the bow alone. A side braid with a white
            // accent therefore has a white tie and a pink bow.
            g.paint(cr, a == hex(0xffffff) ? hex(0xff5a9a) : a, 2.2);
            cairo_restore(cr);
            break;
        }
        case Accessory::Flower: {
            ShapeGroup g;
            g.add([](cairo_t* c) {
                for (int i = 0; i < 5; ++i) {
                    const double ang = M_PI / 2 + i * 2 * M_PI / 5;
                    // The petals sit 20 from the centre with a radius of 16, so neighbours overlap
                    // and leave a small gap in the middle, which the yellow disc of radius 11
                    // covers.
                    ellipsePath(c, 232 + std::cos(ang) * 20, 680 + std::sin(ang) * 20, 16, 16);
                }
            });
            g.paint(cr, a, 2);
            ellipsePath(cr, 232, 680, 11, 11);
            fillOutlined(cr, hex(0xffe04a), 1.6);
            break;
        }
        case Accessory::Headband: {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 202, 618);
            // The control points lie above the band itself. A cubic's middle takes three quarters
            // of their height, so with v = 44 the band peaks at about 757, below the crown's 786.
            cairo_curve_to(cr, 215, 760 + v, 551, 760 + v, 564, 618);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColor(cr, shade(a, -0.45));
            lineWidthPx(cr, 24);
            // The path is kept for three strokes of falling width: the dark one at 24 shows as a
            // rim of 2.5 on each side of the 19 wide band, and the thin light one runs along the
            // middle.
            cairo_stroke_preserve(cr);
            setColor(cr, a);
            lineWidthPx(cr, 19);
            cairo_stroke_preserve(cr);
            setColor(cr, shade(a, 0.4), 0.8);
            lineWidthPx(cr, 5);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case Accessory::Clips:
            for (int i = 0; i < 2; ++i) {
                starPath(cr, 248 + i * 30, 672 + i * 26, 17, 7.5, 5, 0.2 * i);
                fillOutlined(cr, a, 2);
            }
            break;
        case Accessory::None:
            break;
    }
}

}  // namespace

// Numbers start at 1, so style 1 is the first row. The index is unchecked: callers must pass 1 to
// kCount, since 0 would wrap to a huge index.
const Style& style(int n) {
    return table()[static_cast<size_t>(n - 1)];
}

namespace {

/// One style on the small cranium; `draw` grows it with the head.
void drawOnSmallCranium(cairo_t* cr, int n) {
    const Style& st = style(n);
    const Painter p{cr, st, st.colour, shade(st.colour, -0.45), shade(st.colour, 0.45)};
    const double v = volume(st.texture);
    // The hair is collected on a transparent layer of its own, so that clearing the face below
    // removes hair and not the picture already on the target.
    cairo_push_group(cr);

    const bool loose = st.updo == Updo::Loose || st.updo == Updo::Afro;
    // Behind the head: puffs (ponytail and pigtails are drawn on the grown head, see draw).
    if (st.updo == Updo::Puffs) {
        for (int side : {-1, 1}) {
            auto puff = [side](cairo_t* c) {
                std::vector<Pt> ring;
                for (int i = 0; i < 18; ++i)
                    ring.push_back(
                        {kCx + side * 138 + std::cos(i * M_PI / 9) * 64, 730 + std::sin(i * M_PI / 9) * 62});
                // The side, -1 or 1, also serves as the phase, which gives the two puffs different
                // curls.
                smoothPath(c, textured(ring, Texture::Curly, side), true);
            };
            p.fill(puff);
        }
    }

    // The main mass: the whole silhouette for loose hair, a cap for tied-back hair.
    std::function<void(cairo_t*)> mass;
    // The afro must be tested before the general loose case, because it counts as loose too. Its
    // shape is a fixed oval, and the style's length plays no part in it.
    if (st.updo == Updo::Afro) {
        mass = [](cairo_t* c) {
            std::vector<Pt> ring;
            for (int i = 0; i < 24; ++i)
                ring.push_back({kCx + std::cos(i * M_PI / 12) * 222, 578 + std::sin(i * M_PI / 12) * 218});
            smoothPath(c, textured(ring, Texture::Curly), true);
        };
    } else if (loose) {
        const std::vector<Pt> outline = textured(looseOutline(st), st.texture);
        // The outline is captured by value because mass outlives this block: the fill, the strands
        // and the shine all call it later to get the same shape.
        mass = [outline](cairo_t* c) { polyPath(c, outline, true); };
    } else {
        // Wavy hair gets the smooth straight cap when tied back, and curly hair alone keeps a
        // textured edge. This differs from loose hair, where the waves show.
        const std::vector<Pt> cap =
            textured(capOutline(st.texture == Texture::Curly ? 44 : 38),
                     st.texture == Texture::Curly ? Texture::Curly : Texture::Straight);
        mass = [cap](cairo_t* c) { polyPath(c, cap, true); };
    }
    p.fill(mass);
    if (loose) {
        p.strands(mass, sideStrands(742 + v, st.updo == Updo::Afro ? 300 : lengthY(st.length),
                                    st.texture == Texture::Wavy ? 8 : 4));
    } else {
        std::vector<std::vector<Pt>> lines;
        // Five lines start 55 apart at y 600 and draw together to 20 apart at 752, as hair does
        // when pulled up to a tie.
        for (int j = -2; j <= 2; ++j)
            lines.push_back({{kCx + j * 55, 600}, {kCx + j * 48, 700}, {kCx + j * 20, 752}});
        p.strands(mass, lines);
    }
    p.shine(mass, 560, 175 + v);

    // Hairline outline, then clear the face and neck.
    const double hairline = st.fringe == Fringe::Parted || st.fringe == Fringe::Curtain ? 678 : 670;
    // The order matters: clearing after the mass opens the face, and everything drawn from here on
    // may lie over it. A fringe painted earlier would be erased.
    clearWindow(cr, hairline);

    // Front: side locks, the fringe, buns and braids, the accessory.
    if (loose && st.updo != Updo::Afro) {
        // The locks beside the face stop at 330 even on longer hair, while a bob uses its own hem
        // at 352. The tip ends 10 above that, at 340 or 362.
        const double bottom = std::max(lengthY(st.length), 330.0);
        for (int side : {-1, 1}) {
            auto lock = [side, bottom](cairo_t* c) {
                std::vector<Pt> left{{232, 700},         {204, 680}, {190, 560}, {192, 440},
                                     {204, bottom + 10}, {214, 440}, {214, 560}, {226, 660}};
                smoothPath(c, side < 0 ? left : mirrorX(left, kCx), true, 0.9);
            };
            p.fill(lock, 2.2);
        }
    }
    switch (st.fringe) {
        case Fringe::Bangs: {
            auto bangs = [v](cairo_t* c) {
                // The points run left to right along the jagged lower edge, between 630 and 655,
                // then back over the crown. The lower edge lies beneath the hairline's 670 at the
                // centre, so no bare strip shows above the bangs.
                std::vector<Pt> pts{{208, 655},           {236, 634}, {262, 646},           {292, 632},
                                    {322, 644},           {352, 630}, {383, 642},           {414, 630},
                                    {444, 644},           {474, 632}, {504, 646},           {530, 634},
                                    {558, 655},           {560, 700}, {520, 736 + v * 0.7}, {kCx, 746 + v},
                                    {246, 736 + v * 0.7}, {206, 700}};
                smoothPath(c, pts, true, 0.7);
            };
            p.fill(bangs);
            p.strands(bangs, {{{300, 720}, {292, 650}},
                              {{350, 725}, {352, 645}},
                              {{416, 725}, {414, 645}},
                              {{466, 720}, {474, 650}}});
            break;
        }
        case Fringe::Swept: {
            auto swoop = [v](cairo_t* c) {
                // The sweep is one-sided: from right of the centre it goes over the crown to the
                // left temple, then back along the lower edge to the right, so it is not mirrored
                // like the curtain.
                smoothPath(c,
                           {{430, 748 + v},
                            {320, 742 + v * 0.8},
                            {240, 705},
                            {204, 630},
                            {218, 612},
                            {262, 650},
                            {330, 675},
                            {420, 694},
                            {500, 706},
                            {556, 684},
                            {552, 728}},
                           true, 0.9);
            };
            p.fill(swoop);
            p.strands(swoop, {{{430, 735}, {330, 715}, {250, 670}}, {{480, 722}, {380, 700}, {290, 668}}});
            break;
        }
        case Fringe::Curtain:
            for (int side : {-1, 1}) {
                auto curtain = [side, v](cairo_t* c) {
                    std::vector<Pt> left{{kCx, 740 + v * 0.8}, {326, 730}, {262, 694}, {220, 622}, {206, 540},
                                         {234, 600},           {272, 656}, {330, 694}, {kCx, 712}};
                    smoothPath(c, side < 0 ? left : mirrorX(left, kCx), true, 0.9);
                };
                p.fill(curtain);
            }
            break;
        case Fringe::Parted:
            // A parting line on the crown.
            cairo_save(cr);
            setColor(cr, p.dark, 0.6);
            lineWidthPx(cr, 2.4);
            cairo_new_path(cr);
            cairo_move_to(cr, kCx, 712);
            cairo_curve_to(cr, kCx - 2, 730, kCx - 4, 740, kCx - 6, 742 + v * 0.8);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
    }
    switch (st.updo) {
        case Updo::TopBun:
            drawBun(p, kCx, 770, 44);
            break;
        case Updo::SpaceBuns:
            drawBun(p, 272, 756, 44);
            drawBun(p, 494, 756, 44);
            break;
        case Updo::SideBraid:
            drawBraid(p, {{212, 610}, {186, 470}, {200, 290}, {222, 70}});
            break;
        case Updo::TwoBraids:
            drawBraid(p, {{212, 600}, {192, 470}, {202, 300}, {216, 100}});
            drawBraid(p, {{554, 600}, {574, 470}, {564, 300}, {550, 100}});
            break;
        case Updo::Ponytail: {
            // This is the tie alone. The tail is painted by drawBehindGrownHead, while the tie is
            // drawn here so that it grows with the head and lies in front of the hair.
            ShapeGroup tie;
            tie.add([](cairo_t* c) { ellipsePath(c, 2 * kCx - 458, 786, 16, 11); });
            tie.paint(cr, st.accent, 2);
            break;
        }
        case Updo::Pigtails:
            for (int side : {-1, 1}) {
                ShapeGroup tie;
                tie.add([side](cairo_t* c) { ellipsePath(c, kCx + side * 160, 658, 14, 12); });
                tie.paint(cr, st.accent, 2);
            }
            break;
        default:
            break;
    }
    // The accessory comes last, so that it lies over the fringe and any buns or braids.
    drawAccessory(cr, st, v);

    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace

namespace {

/// Clears the ear on `side` as the head draws it (the cranium's growth does not move it), with
/// a hair's breadth round it: the ear stays in front of the hair behind it.
void clearEar(cairo_t* cr, int side) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The origin is moved to the ear's centre before turning, so the ear tilts in place;
    // multiplying by side makes the two ears mirror images. The cleared oval is 44 wide and 92
    // high.
    cairo_translate(cr, kCx + side * 181, 522);
    cairo_rotate(cr, side * -0.12);
    ellipsePath(cr, 0, 0, 22, 46);
    cairo_fill(cr);
    cairo_restore(cr);
}

/// Ponytail and pigtails, drawn on the grown head behind the rest of the hair: they hang
/// wider than the grown head's sides may reach. The ponytail swings out on the viewer's left,
/// where the makeup station leaves room beside the head.
void drawBehindGrownHead(cairo_t* cr, const Style& st) {
    const Painter p{cr, st, st.colour, shade(st.colour, -0.45), shade(st.colour, 0.45)};
    cairo_push_group(cr);
    // Whatever is not a ponytail is drawn as two bunches, so the caller has to limit this to
    // ponytails and pigtails.
    if (st.updo == Updo::Ponytail) {
        auto tail = [](cairo_t* c) {
            smoothPath(c,
                       {{330, 830},
                        {256, 852},
                        {178, 830},
                        {128, 730},
                        {118, 590},
                        {134, 450},
                        {166, 322},
                        {184, 440},
                        {196, 570},
                        {220, 700},
                        {280, 800}},
                       true);
        };
        p.fill(tail);
        p.strands(tail, {{{268, 840}, {176, 780}, {148, 590}, {160, 380}},
                         {{300, 818}, {210, 748}, {176, 590}, {176, 430}}});
    } else {
        // Two bunches from ties above the ears, falling behind them to the shoulders.
        for (int side : {-1, 1}) {
            const std::vector<Pt> left{{226, 704}, {178, 706}, {134, 646}, {116, 530}, {126, 400},
                                       {150, 296}, {166, 410}, {180, 530}, {196, 640}};
            // The reference to left is enough, because the fill and the strands both use this
            // shape before the current turn of the loop ends.
            auto bunch = [side, &left](cairo_t* c) {
                smoothPath(c, side < 0 ? left : mirrorX(left, kCx), true);
            };
            p.fill(bunch);
            const std::vector<Pt> strand{{200, 690}, {146, 600}, {140, 420}};
            p.strands(bunch, {side < 0 ? strand : mirrorX(strand, kCx)});
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace

void draw(cairo_t* cr, int n) {
    const Style& st = style(n);
    // This outer layer holds the tails as well as the warped hair, so clearing the ears cuts
    // through both and reveals the head underneath once the layer is painted.
    cairo_push_group(cr);
    // Painted before the warped hair so that it ends up behind it, and outside the warp because
    // its coordinates are already those of the grown head.
    if (st.updo == Updo::Ponytail || st.updo == Updo::Pigtails) drawBehindGrownHead(cr, st);
    girl::drawWarped(cr, [n](cairo_t* c) { drawOnSmallCranium(c, n); });
    // Tied-back hair leaves the ears free.
    if (st.updo != Updo::Loose && st.updo != Updo::Afro)
        for (int side : {-1, 1}) clearEar(cr, side);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace assetgen::figures::hair
