// SPDX-License-Identifier: MIT
// The dresses on the girl's figure: thirty cuts from one table, their fabrics and
// the back parts (tulle, capes, wings, trains, bows) that lie behind her.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/Fabric.h"
#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures {

using namespace girl;

namespace {

// Draws the numbered dresses of the girl's figure, in figure coordinates where y grows upward and
// C is her vertical axis. A dress number from 1 to 30 picks a row of one constant table, and that
// row decides the outline, shoulder pieces, fabric, waist trim and back part. The front is built
// as a single shape group, painted, then used as the clip for pattern, shading and hem trim, with
// the waist pieces added after the clip is lifted. The back part is a separate drawing, chosen
// through a function table indexed by the row's back kind, and has to be painted before the girl
// and the front of the dress. The items functions at the end are the way in from outside, and they
// pass the number on without checking it.
constexpr double C = kFigCx;

// --- Dresses ----------------------------------------------------------------

enum class Neck { Strapless, Straps, Tank, Halter, OffShoulder, Sleeves, OneShoulder };
// The skirt kind sets the side curve in skirtLeft; Tiered and Tutu also get lines of their own in
// drawDress.
enum class Skirt { ALine, Ball, Mermaid, Sheath, Tutu, Tiered, Bubble, Skater, Maxi };
// Plain and Ruffle share the same smooth outline, and Ruffle differs only by the row of trim
// circles. Scallop changes the outline and gets the trim as well, while Zigzag changes the outline
// alone.
enum class Hem { Plain, Scallop, Zigzag, Ruffle };
using fabric::Pattern;
// All the trims sit at fixed coordinates near y 614, where every skirt begins, so they need
// nothing from the skirt's shape.
enum class Waist { None, Sash, Belt, Bow, Flower };
// The order matters: each value is used as an index into kBacks, so a new kind needs its drawing
// function at the same position there.
enum class Back { None, Tulle, Cape, Wings, Train, BigBow };

// One row of the table. hemY is the height of the hem's corners, so a larger value means a shorter
// skirt: 440 is a short bubble, 110 nearly reaches the feet. hemHalfW is measured from C and gives
// the skirt's widest reach; Ball, Tutu and Bubble draw in a little below it, so their hem corners
// lie closer to the centre. Rows are filled by position, so the field order must match the table.
struct Dress {
    Neck neck;
    Skirt skirt;
    double hemY, hemHalfW;
    Hem hem;
    Rgb main, accent;
    Pattern pattern;
    Waist waist;
    Back back;
    Rgb backColour;
};

// Dress n is the entry at n - 1, so inserting or reordering rows renumbers the dresses. The table
// is built on the first call and lives until the program ends, which lets the drawing lambdas hold
// references to its rows. Rows with Back::None leave backColour empty because no back part reads
// it.
const std::array<Dress, 30>& dresses() {
    static const std::array<Dress, 30> t{{
        {Neck::Straps,
         Skirt::ALine,
         300,
         92,
         Hem::Plain,
         hex(0xff7ab4),
         hex(0xffffff),
         Pattern::Dots,
         Waist::Sash,
         Back::None,
         {}},
        {Neck::Sleeves,
         Skirt::Skater,
         360,
         96,
         Hem::Plain,
         hex(0x2ec4c4),
         hex(0xfff4a0),
         Pattern::Flowers,
         Waist::Belt,
         Back::None,
         {}},
        {Neck::Strapless, Skirt::Ball, 120, 178, Hem::Ruffle, hex(0xb68cf0), hex(0xffffff), Pattern::Glitter,
         Waist::Bow, Back::Tulle, hex(0xd8c0ff)},
        {Neck::Straps,
         Skirt::Tiered,
         250,
         104,
         Hem::Ruffle,
         hex(0xffd84a),
         hex(0xff8a3a),
         Pattern::Check,
         Waist::None,
         Back::None,
         {}},
        {Neck::Halter,
         Skirt::Mermaid,
         110,
         104,
         Hem::Plain,
         hex(0xe8203a),
         hex(0xffd0d8),
         Pattern::Glitter,
         Waist::None,
         Back::None,
         {}},
        {Neck::OffShoulder, Skirt::Ball, 120, 170, Hem::Scallop, hex(0x4a8aff), hex(0xfff08a), Pattern::Stars,
         Waist::Sash, Back::Cape, hex(0x2a3a9a)},
        {Neck::Strapless,
         Skirt::Tutu,
         420,
         118,
         Hem::Zigzag,
         hex(0x7ee8c4),
         hex(0xff8ac8),
         Pattern::Flowers,
         Waist::Flower,
         Back::None,
         {}},
        {Neck::OneShoulder,
         Skirt::Sheath,
         330,
         44,
         Hem::Plain,
         hex(0xff8a2a),
         hex(0xffffff),
         Pattern::Stripes,
         Waist::Belt,
         Back::None,
         {}},
        {Neck::Tank,
         Skirt::Bubble,
         440,
         70,
         Hem::Plain,
         hex(0xffb8d8),
         hex(0xff3a7a),
         Pattern::Hearts,
         Waist::Bow,
         Back::None,
         {}},
        {Neck::Halter, Skirt::Tutu, 380, 110, Hem::Zigzag, hex(0x6ad06a), hex(0xfff06a), Pattern::Glitter,
         Waist::Flower, Back::Wings, hex(0xb8f0ff)},
        {Neck::Straps,
         Skirt::Maxi,
         110,
         96,
         Hem::Plain,
         hex(0xff7a6a),
         hex(0xffe0a0),
         Pattern::Flowers,
         Waist::None,
         Back::None,
         {}},
        {Neck::Sleeves,
         Skirt::ALine,
         270,
         100,
         Hem::Scallop,
         hex(0x8ad0ff),
         hex(0xffffff),
         Pattern::Plain,
         Waist::Bow,
         Back::None,
         {}},
        {Neck::Tank,
         Skirt::Skater,
         380,
         100,
         Hem::Zigzag,
         hex(0x3a2a4a),
         hex(0xff5ab0),
         Pattern::Stars,
         Waist::Belt,
         Back::None,
         {}},
        {Neck::Strapless, Skirt::Mermaid, 100, 118, Hem::Ruffle, hex(0xf0a890), hex(0xfff0e8),
         Pattern::Glitter, Waist::None, Back::Train, hex(0xffd8c8)},
        {Neck::Straps,
         Skirt::Tiered,
         280,
         108,
         Hem::Plain,
         hex(0xff5a5a),
         hex(0xffffff),
         Pattern::Rainbow,
         Waist::None,
         Back::None,
         {}},
        {Neck::Sleeves,
         Skirt::ALine,
         220,
         104,
         Hem::Plain,
         hex(0x8a3ac0),
         hex(0xffd23a),
         Pattern::Plain,
         Waist::Belt,
         Back::None,
         {}},
        {Neck::OffShoulder,
         Skirt::ALine,
         260,
         96,
         Hem::Scallop,
         hex(0xffb88a),
         hex(0xffffff),
         Pattern::Dots,
         Waist::Sash,
         Back::None,
         {}},
        {Neck::Tank, Skirt::Skater, 340, 98, Hem::Plain, hex(0x2a4a9a), hex(0xffffff), Pattern::Stripes,
         Waist::Bow, Back::BigBow, hex(0xff3a5a)},
        {Neck::Halter,
         Skirt::Tutu,
         410,
         112,
         Hem::Zigzag,
         hex(0xfff07a),
         hex(0xff5a9a),
         Pattern::Hearts,
         Waist::Sash,
         Back::None,
         {}},
        {Neck::OffShoulder,
         Skirt::Ball,
         120,
         174,
         Hem::Plain,
         hex(0xe0208a),
         hex(0xffd23a),
         Pattern::Stars,
         Waist::Belt,
         Back::None,
         {}},
        {Neck::OneShoulder,
         Skirt::Mermaid,
         110,
         108,
         Hem::Plain,
         hex(0x1a9a9a),
         hex(0x9af0e0),
         Pattern::Ombre,
         Waist::None,
         Back::None,
         {}},
        {Neck::Straps, Skirt::Ball, 150, 150, Hem::Scallop, hex(0xff9ad0), hex(0xffffff), Pattern::Glitter,
         Waist::Flower, Back::Wings, hex(0xffc0f0)},
        {Neck::Tank,
         Skirt::Skater,
         360,
         96,
         Hem::Plain,
         hex(0x4a7ac0),
         hex(0xffffff),
         Pattern::Flowers,
         Waist::Belt,
         Back::None,
         {}},
        {Neck::Strapless,
         Skirt::Ball,
         130,
         160,
         Hem::Ruffle,
         hex(0xd8b0ff),
         hex(0xffffff),
         Pattern::Ombre,
         Waist::Bow,
         Back::None,
         {}},
        {Neck::Sleeves,
         Skirt::ALine,
         300,
         94,
         Hem::Plain,
         hex(0xff4a4a),
         hex(0xffffff),
         Pattern::Check,
         Waist::Sash,
         Back::None,
         {}},
        {Neck::Strapless, Skirt::Ball, 110, 150, Hem::Scallop, hex(0xfffaf2), hex(0xffd0e0), Pattern::Flowers,
         Waist::Sash, Back::Train, hex(0xffffff)},
        {Neck::Straps,
         Skirt::Tiered,
         160,
         110,
         Hem::Ruffle,
         hex(0x5ab05a),
         hex(0xfff0c0),
         Pattern::Dots,
         Waist::None,
         Back::None,
         {}},
        {Neck::Halter,
         Skirt::Maxi,
         110,
         100,
         Hem::Plain,
         hex(0xff8a3a),
         hex(0xff4aa0),
         Pattern::Ombre,
         Waist::None,
         Back::None,
         {}},
        {Neck::OffShoulder, Skirt::Ball, 120, 168, Hem::Scallop, hex(0xc8d0e8), hex(0xffffff), Pattern::Stars,
         Waist::Bow, Back::Cape, hex(0x8a6ae0)},
        {Neck::Tank,
         Skirt::Bubble,
         430,
         76,
         Hem::Plain,
         hex(0xff6aa0),
         hex(0xffffff),
         Pattern::Stripes,
         Waist::Bow,
         Back::None,
         {}},
    }};
    return t;
}

/// The left half of the skirt outline, from the waist down to the hem's middle.
std::vector<Pt> skirtLeft(const Dress& d) {
    // The last point of each list must be the hem's left corner at height y, since dressOutline
    // takes the hem's ends from it. The first point, at the waist, is left out there in favour of
    // the bodice's own waist point.
    const double y = d.hemY, w = d.hemHalfW;
    switch (d.skirt) {
        // With hemY 120 and hemHalfW 178 the side passes C - 124.6 at y 320, is widest at C - 178
        // at y 130, and tucks in to C - 172 at the hem.
        case Skirt::Ball:
            return {{C - 34, 614},   {C - 52, 580}, {C - 78, 520}, {C - w * 0.7, (520 + y) / 2},
                    {C - w, y + 10}, {C - w + 6, y}};
        // Hugs the legs down to C - 34 at y 320 and flares only below that. For hemY 110 and
        // half-width 104 it goes through C - 62.4 at y 180 to C - 104 at the hem, so the hem must
        // stay well under 250 to keep the points in descending order.
        case Skirt::Mermaid:
            return {{C - 34, 614}, {C - 47, 548},         {C - 40, 420},
                    {C - 34, 320}, {C - w * 0.6, y + 70}, {C - w, y}};
        case Skirt::Sheath:
            return {{C - 34, 614}, {C - 47, 548}, {C - 46, 450}, {C - w, y}};
        // Nearly the full width is reached at y 500 already, so the skirt stands out from the
        // hips. The hem has to lie below 488 for the points to keep descending.
        case Skirt::Tutu:
            return {{C - 34, 614}, {C - 50, 580}, {C - w * 0.9, 500}, {C - w, y + 12}, {C - w + 4, y}};
        case Skirt::Tiered:
            return {{C - 34, 614}, {C - 50, 550}, {C - w * 0.75, (550 + y) / 2}, {C - w, y}};
        // Widest at y 480, then gathered in by 18 at the hem: half-width 70 gives a hem corner at
        // C - 52. This needs a hemY below 474.
        case Skirt::Bubble:
            return {{C - 34, 614}, {C - 56, 560}, {C - w, 480}, {C - w + 12, y + 6}, {C - w + 18, y}};
        case Skirt::Skater:
            return {{C - 34, 614}, {C - 52, 560}, {C - w * 0.85, 450}, {C - w, y}};
        case Skirt::Maxi:
            return {{C - 34, 614}, {C - 48, 548}, {C - w * 0.75, 320}, {C - w, y}};
        // The A-line is also the fallback, so the function returns an outline for any value.
        case Skirt::ALine:
        default:
            return {{C - 34, 614}, {C - 49, 548}, {C - w * 0.8, (548 + y) / 2}, {C - w, y}};
    }
}

// Appends the hem between two x positions, both ends included. dressOutline passes the right
// corner as xFrom, so the points run right to left and continue its way round the dress; the steps
// take their sign from xTo - xFrom, so either direction works.
void hemPoints(std::vector<Pt>& pts, const Dress& d, double xFrom, double xTo) {
    // From the left hem corner to the right one.
    const double y = d.hemY;
    // An even count keeps both corners, i = 0 and i = 12, at the undisturbed height, so the zigzag
    // hem meets the sides exactly.
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        const double t = i / double(n), x = xFrom + (xTo - xFrom) * t;
        // Zero at both corners and 8 at the centre, so the hem still joins the skirt's sides. The
        // lace trim in drawDress repeats this curve and must change with it.
        const double bow = -std::sin(t * M_PI) * 8;  // hems curve down a little in the middle
        double dy = 0;
        // Odd points drop by 10. With hemY 420 the middle point, i = 6, lies at 412 and its
        // neighbour i = 5 at about 402.3.
        if (d.hem == Hem::Zigzag) dy = (i % 2) ? -10 : 0;
        pts.push_back({x, y + bow + dy});
        // An extra low point halfway to the next one, left out after the last so that the list
        // still ends on the corner. With hemY 120 the middle point is at 112 and the low point
        // beside it at 103.
        if (d.hem == Hem::Scallop && i < n) pts.push_back({x + (xTo - xFrom) / n / 2, y + bow - 9});
    }
}

// Traces the dress as one closed path: the top edge from left to right, down the right side, along
// the hem to the left, and back up the left side. The pieces must be added in that order or the
// outline crosses itself.
void dressOutline(cairo_t* cr, const Dress& d) {
    std::vector<Pt> left = skirtLeft(d);
    std::vector<Pt> pts;
    // Bodice top edge and the skirt, left side then right side.
    const bool covered = d.neck == Neck::Tank || d.neck == Neck::Sleeves;
    // These two necks go up over the shoulders to y 746. The others stop at about 700 to 710,
    // except OneShoulder, which climbs on the left side only, and leave the rest to
    // sleevesAndStraps.
    if (covered) {
        pts = {{C - 47, 736}, {C - 30, 746}, {C - 16, 722}, {C, 714},
               {C + 16, 722}, {C + 30, 746}, {C + 47, 736}};
    } else if (d.neck == Neck::OneShoulder) {
        pts = {{C - 47, 736}, {C - 32, 745}, {C - 6, 720}, {C + 20, 706}, {C + 43, 700}};
    } else {
        pts = {{C - 43, 700}, {C - 22, 710}, {C, 699}, {C + 22, 710}, {C + 43, 700}};
    }
    // Right side down: bodice then skirt.
    pts.push_back({C + 41, 680});
    pts.push_back({C + 37, 650});
    pts.push_back({C + 32, 616});
    std::vector<Pt> right = mirrorX(left, C);
    // Starts at 1 because the bodice point at C + 32, 616 already stands for the waist; the left
    // side below skips its first point for the same reason.
    for (size_t i = 1; i < right.size(); ++i) pts.push_back(right[i]);
    std::vector<Pt> hem;
    hemPoints(hem, d, right.back().x, left.back().x);
    // The first and last hem points are the skirt corners, which the two sides supply themselves.
    // Leaving them out avoids doubled points in the path.
    pts.insert(pts.end(), hem.begin() + 1, hem.end() - 1);
    for (size_t i = left.size() - 1; i >= 1; --i) pts.push_back(left[i]);
    pts.push_back({C - 32, 616});
    pts.push_back({C - 37, 650});
    pts.push_back({C - 41, 680});
    // Zigzag and scalloped hems are drawn as a polygon because smoothing would round off their
    // points.
    if (d.hem == Hem::Zigzag || d.hem == Hem::Scallop)
        polyPath(cr, pts, true);
    else
        smoothPath(cr, pts, true, 0.55);
}

// Adds the shoulder pieces to the dress's own group, so they are painted in the main colour with
// it and the later clip carries the pattern onto them. Strapless and Tank need nothing here, since
// the outline already gives their whole top.
void sleevesAndStraps(ShapeGroup& g, const Dress& d) {
    switch (d.neck) {
        case Neck::Straps:
            // The straps start at y 704, slightly inside the bodice's top edge, so that no gap
            // shows between them. The side is captured by value because the group runs the lambda
            // after the loop has ended.
            for (int s : {-1, 1})
                g.add([s](cairo_t* c) { limbPath(c, {{C + s * 30, 704}, {C + s * 33, 742}}, {2.2, 2.2}); });
            break;
        case Neck::Halter:
            g.add([](cairo_t* c) {
                polyPath(c, {{C - 34, 704},
                             {C - 9, 760},
                             {C + 9, 760},
                             {C + 34, 704},
                             {C + 12, 704},
                             {C, 740},
                             {C - 12, 704}});
            });
            break;
        case Neck::OffShoulder:
            for (int s : {-1, 1}) g.add([s](cairo_t* c) { ellipsePath(c, C + s * 49, 714, 14, 12); });
            break;
        case Neck::Sleeves:
            for (int s : {-1, 1})
                g.add([s](cairo_t* c) {
                    // The two sides differ because they follow the upper arms of the body, which
                    // pass C - 55 and C + 57 at y 680. The widths of 13 and 11.5 are a little more
                    // than the arm's 12 and 10.7, so the sleeve covers it in every pose.
                    if (s < 0)
                        limbPath(c, {{C - 40, 730}, {C - 54, 690}}, {13, 11.5});
                    else
                        limbPath(c, {{C + 40, 730}, {C + 56, 690}}, {13, 11.5});
                });
            break;
        case Neck::OneShoulder:
            // Caps the left shoulder, the side on which dressOutline raises the bodice for this
            // neck.
            g.add([](cairo_t* c) { ellipsePath(c, C - 40, 732, 12, 9); });
            break;
        default:
            break;
    }
}

/// The dress's fabric over the skirt and bodice: one repeat of 18 figure pixels.
void patternFill(cairo_t* cr, const Dress& d, int seed) {
    fabric::paint(cr, d.pattern, d.accent, {130, 60, 600, 790, 18, 4, false, 620, d.hemY}, seed);
}

// Works from the bottom layer up: the flat shape, then everything clipped to it, then the waist
// piece. n must be 1 to 30.
void drawDress(cairo_t* cr, int n) {
    const Dress& d = dresses()[static_cast<size_t>(n - 1)];
    ShapeGroup body;
    body.add([&d](cairo_t* c) { dressOutline(c, d); });
    sleevesAndStraps(body, d);
    body.paint(cr, d.main, 1.6);
    cairo_save(cr);
    // From here to the matching restore all painting is confined to the dress, so the pattern,
    // shading, folds and trims can run past its edges.
    body.clipTo(cr);
    // The seed depends only on the dress number, so a dress passes the same one on every call
    // while different dresses get different ones.
    patternFill(cr, d, n * 13);
    // Soft shading at the sides and folds in the skirt.
    cairo_pattern_t* g = cairo_pattern_create_linear(C - 180, 0, C + 180, 0);
    // The gradient spans 360 across, so the stops at 0.38 and 0.62 fall about 43 from the centre.
    // The bodice is therefore hardly darkened, and only a wide skirt reaches into the dark ends;
    // halfway out, near C - 112, the shade's opacity is 0.14.
    cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.05, 0.25, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 0.38, 0.2, 0.05, 0.25, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0.62, 0.2, 0.05, 0.25, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.05, 0.25, 0.28);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(d.main, -0.4), 0.35);
    lineWidthPx(cr, 1.3);
    // Two folds on each side, with the centre left free. For a half-width of 100 they end 42 and
    // 84 from the centre, and the clip trims whatever passes the hem.
    for (int k = -2; k <= 2; ++k) {
        if (k == 0) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, C + k * 9, 600);
        cairo_curve_to(cr, C + k * 14, 520, C + k * d.hemHalfW * 0.3, (600 + d.hemY) / 2,
                       C + k * d.hemHalfW * 0.42, d.hemY - 4);
        cairo_stroke(cr);
    }
    if (d.skirt == Skirt::Tiered) {
        setColor(cr, shade(d.main, -0.4), 0.6);
        lineWidthPx(cr, 1.6);
        for (int t = 1; t <= 2; ++t) {
            // Divides the height from 612 to the hem into three equal tiers. For hemY 250 the two
            // seams lie at about 491 and 371.
            const double y = 612 - (612 - d.hemY) * t / 3.0;
            cairo_new_path(cr);
            for (int i = 0; i <= 20; ++i) {
                // The seam runs from C - 140 to C + 140 in twenty shallow dips of 14 each, which
                // is wider than the tiered skirts in the table; the clip cuts it to the skirt. A
                // skirt with a half-width above 140 would need more steps.
                const double x = C - 140 + i * 14;
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_curve_to(cr, x - 10, y - 6, x - 4, y - 6, x, y);
            }
            cairo_stroke(cr);
        }
    }
    if (d.skirt == Skirt::Tutu) {
        setColor(cr, Rgb{1, 1, 1}, 0.35);
        lineWidthPx(cr, 1.2);
        // Nineteen pleats fan out from 36 either side of the centre at the waist to 117 at the
        // hem, about the tutus' half-widths of 110 to 118. They are collected in one path and
        // stroked together.
        for (int k = -9; k <= 9; ++k) {
            cairo_move_to(cr, C + k * 4, 606);
            cairo_line_to(cr, C + k * 13, d.hemY);
        }
        cairo_stroke(cr);
    }
    if (d.hem == Hem::Ruffle || d.hem == Hem::Scallop) {
        // A lace trim along the hem.
        setColor(cr, d.accent == hex(0xffffff) ? Rgb{1, 1, 1} : shade(d.main, 0.55), 0.85);
        // The 41 circles are hemHalfW / 20 apart, at most 8.9 for the widest dress, so with a
        // radius of 5 they overlap into an unbroken band. A half-width above 200 would open gaps.
        for (int i = 0; i <= 40; ++i) {
            const double x = C - d.hemHalfW + i * d.hemHalfW / 20;
            // Follows the hem's curve from hemPoints, raised by 3. On a ruffled hem the middle
            // circle is centred 3 above the edge, so the clip cuts off its lowest 2.
            cairo_arc(cr, x, d.hemY - std::sin((x - C + d.hemHalfW) / (2 * d.hemHalfW) * M_PI) * 8 + 3, 5, 0,
                      2 * M_PI);
            // Filling each circle separately empties the path; otherwise cairo_arc would join the
            // next circle to it with a straight line.
            cairo_fill(cr);
        }
    }
    // Lifts the clip before the waist pieces, so their outlines and loose ends are not cut off at
    // the dress's edge.
    cairo_restore(cr);
    // Waist.
    switch (d.waist) {
        case Waist::Sash: {
            ShapeGroup s;
            s.add([](cairo_t* c) {
                polyPath(c, {{C - 34, 606}, {C - 33, 622}, {C + 33, 622}, {C + 34, 606}});
            });
            s.paint(cr, d.accent, 1.2);
            // The bow is a group of its own, painted after the band, so that its outline stays
            // whole on top of it. Its knot sits off centre, at C + 18.
            ShapeGroup b;
            b.add([](cairo_t* c) {
                polyPath(c, {{C + 18, 614}, {C + 4, 628}, {C + 4, 600}});
                polyPath(c, {{C + 18, 614}, {C + 34, 630}, {C + 34, 598}});
                polyPath(c, {{C + 16, 612}, {C + 10, 580}, {C + 16, 584}});
                polyPath(c, {{C + 20, 612}, {C + 28, 582}, {C + 22, 580}});
            });
            b.paint(cr, d.accent, 1.2);
            break;
        }
        case Waist::Belt: {
            ShapeGroup s;
            s.add([](cairo_t* c) {
                polyPath(c, {{C - 34, 608}, {C - 33, 618}, {C + 33, 618}, {C + 34, 608}});
            });
            // The belt is a dark shade of the main colour, not the accent, and the buckle's colour
            // is the same on every dress. The buckle spans y 607 to 619, one beyond the strap
            // above and below.
            s.paint(cr, shade(d.main, -0.5), 1.0);
            roundRectPath(cr, C - 6, 607, 12, 12, 2);
            fillOutlined(cr, hex(0xffd23a), 1.0);
            break;
        }
        case Waist::Bow: {
            ShapeGroup b;
            b.add([](cairo_t* c) {
                polyPath(c, {{C, 614}, {C - 18, 626}, {C - 18, 602}});
                polyPath(c, {{C, 614}, {C + 18, 626}, {C + 18, 602}});
                ellipsePath(c, C, 614, 4, 4);
            });
            b.paint(cr, d.accent, 1.2);
            break;
        }
        case Waist::Flower: {
            ShapeGroup f;
            f.add([](cairo_t* c) {
                for (int k = 0; k < 5; ++k) {
                    // Five petals 72 degrees apart, the first pointing straight up. Each has
                    // radius 6 and is centred 6 from the flower's middle, so they meet there, and
                    // the small centre drawn afterwards covers the join.
                    const double ang = M_PI / 2 + k * 2 * M_PI / 5;
                    ellipsePath(c, C - 20 + std::cos(ang) * 6, 614 + std::sin(ang) * 6, 6, 6);
                }
            });
            f.paint(cr, d.accent, 1.0);
            ellipsePath(cr, C - 20, 614, 3.5, 3.5);
            fillOutlined(cr, hex(0xffd23a), 0.8);
            break;
        }
        default:
            break;
    }
}

// Declared ahead because its definition reads kBacks, which can only follow the drawing functions
// it lists.
void drawDressBackShapes(cairo_t* cr, int n, const Dress& d, Rgb c);

void drawDressBack(cairo_t* cr, int n) {
    const Dress& d = dresses()[static_cast<size_t>(n - 1)];
    const Rgb c = d.backColour;
    // Drawn a little narrower than the widest shapes, so that with their
    // outline they stay inside the back image on both sides.
    cairo_save(cr);
    // Moves the axis to x = 0, scales and moves back, so that the shape narrows evenly towards her
    // centre line while heights stay the same. A point 134 from the centre ends up 124.6 from it.
    cairo_translate(cr, C, 0);
    cairo_scale(cr, 0.93, 1);
    cairo_translate(cr, -C, 0);
    drawDressBackShapes(cr, n, d, c);
    cairo_restore(cr);
}

/// A cloud of tulle behind the hips.
void tulleBack(cairo_t* cr, int n, const Dress& d, Rgb c) {
    ShapeGroup g;
    g.add([&d](cairo_t* x) {
        // A cloud of tulle behind the hips, its lower edge hidden behind the skirt. Above her
        // hands it keeps inside her arms, so that no sheer band follows them; it billows out
        // only below her fingertips.
        const double low = d.hemY + 40;
        // The upper points are fixed and only the lowest three follow the hem. With hemY 120 the
        // bottom edge lies at 160 and 180; the hem must stay below 240, or those points would rise
        // past the fixed ones at 300.
        smoothPath(x,
                   {{C - 30, 612},
                    {C - 60, 566},
                    {C - 80, 500},
                    {C - 112, 448},
                    {C - 132, 390},
                    {C - 128, 300},
                    {C - 90, low + 20},
                    {C, low},
                    {C + 90, low + 20},
                    {C + 128, 300},
                    {C + 132, 390},
                    {C + 112, 448},
                    {C + 80, 500},
                    {C + 60, 566},
                    {C + 30, 612}},
                   true);
    });
    g.paint(cr, c, 1.4, 0.75);
    cairo_save(cr);
    g.clipTo(cr);
    // Seeded with the dress number, so the generator starts alike each time the same dress is
    // drawn. The sparkles are scattered over a box, and the clip drops those outside the tulle.
    Random rng(n);
    for (int i = 0; i < 80; ++i) {
        starPath(cr, rng.range(220, 490), rng.range(d.hemY + 40, 600), 2.5, 0.8, 4, 0);
        setColor(cr, Rgb{1, 1, 1}, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

/// A cape from the shoulders.
void capeBack(cairo_t* cr, int n, const Dress& d, Rgb c) {
    ShapeGroup g;
    g.add([](cairo_t* x) {
        // The cape's shape is fixed and takes nothing from the dress. Both dresses that wear one
        // have hemY 120 and a half-width of 168 or more, so the cape's lower end, 134 wide, stays
        // behind the skirt.
        smoothPath(x,
                   {{C - 40, 748},
                    {C - 74, 640},
                    {C - 112, 420},
                    {C - 134, 140},
                    {C - 60, 120},
                    {C, 128},
                    {C + 60, 120},
                    {C + 134, 140},
                    {C + 112, 420},
                    {C + 74, 640},
                    {C + 40, 748},
                    {C, 752}},
                   true);
    });
    g.paint(cr, c, 1.6);
    cairo_save(cr);
    g.clipTo(cr);
    Random rng(n);
    for (int i = 0; i < 50; ++i) {
        starPath(cr, rng.range(220, 490), rng.range(120, 740), rng.range(3, 6), 1.4, 5, 0);
        setColor(cr, hex(0xfff08a), 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

/// Fairy wings.
void wingsBack(cairo_t* cr, int n, const Dress& d, Rgb c) {
    for (int s : {-1, 1}) {
        // The wings are written once, for her left-hand side of the picture, and mirrored about C
        // for the other, so an edit to the points changes both.
        auto side = [s](std::vector<Pt> pts) { return s < 0 ? pts : mirrorX(pts, C); };
        ShapeGroup g;
        g.add([side](cairo_t* x) {
            smoothPath(x,
                       side({{C - 10, 700},
                             {C - 60, 766},
                             {C - 128, 760},
                             {C - 134, 700},
                             {C - 90, 660},
                             {C - 20, 680}}),
                       true);
            smoothPath(x, side({{C - 12, 670}, {C - 100, 640}, {C - 118, 570}, {C - 80, 548}, {C - 30, 610}}),
                       true);
        });
        // Opaque, in the wings' pale colours: a sheer wing would lay a ghostly band of the
        // background round the arms in front of it.
        g.paint(cr, shade(c, 0.2), 1.6);
        cairo_save(cr);
        g.clipTo(cr);
        setColor(cr, Rgb{1, 1, 1}, 0.6);
        lineWidthPx(cr, 1.4);
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            // The veins start on the centre line, outside the wing itself, and rely on the clip to
            // begin at its edge. Their outer ends run from 120 out at y 760 down to 90 out at y
            // 610.
            cairo_move_to(cr, C, 680);
            cairo_line_to(cr, C + s * (120 - k * 10), 760 - k * 50);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

/// A train behind the skirt.
void trainBack(cairo_t* cr, int n, const Dress& d, Rgb c) {
    // A soft fall of fabric from the back of the waist, widening as it falls and
    // folding as it goes; it ends behind the skirt, above the feet, so that from the
    // front it shows beside the skirt and never lies under her.
    const double low = d.hemY + 24;
    // One outline serves both as the clip for the fabric and as the final stroke, so the two
    // always coincide. Its lower points follow the hem while those at 300 and above are fixed,
    // which needs low + 110 to stay under 300, that is a hemY below 166.
    auto outline = [low](cairo_t* x) {
        smoothPath(x,
                   {{C - 34, 612},
                    {C - 66, 540},
                    {C - 104, 420},
                    {C - 128, 300},
                    {C - 134, low + 110},
                    {C - 118, low + 46},
                    {C - 96, low + 30},
                    {C - 70, low + 12},
                    {C - 40, low + 6},
                    {C, low},
                    {C + 40, low + 6},
                    {C + 70, low + 12},
                    {C + 96, low + 30},
                    {C + 118, low + 46},
                    {C + 134, low + 110},
                    {C + 128, 300},
                    {C + 104, 420},
                    {C + 66, 540},
                    {C + 34, 612}},
                   true, 0.9);
    };
    ShapeGroup g;
    // The group is never painted, only used as a clip, because the fill is a gradient.
    g.add(outline);
    cairo_save(cr);
    g.clipTo(cr);
    // Fabric lighter and sheerer towards its end.
    cairo_pattern_t* fall = cairo_pattern_create_linear(0, 612, 0, low);
    // Solid down past her fingertips (a sheer fall beside her hands would ghost round them).
    cairo_pattern_add_color_stop_rgba(fall, 0, c.r, c.g, c.b, 1);
    // Full opacity holds down to y 430. With hemY 110, low is 134 and the stop falls at 182 / 478,
    // about 0.38; the clamp keeps the offset valid for hems so high that low passes 430.
    cairo_pattern_add_color_stop_rgba(fall, std::clamp((612 - 430) / (612 - low), 0.0, 1.0), c.r, c.g, c.b,
                                      1);
    const Rgb soft = shade(c, 0.4);
    cairo_pattern_add_color_stop_rgba(fall, 1, soft.r, soft.g, soft.b, 0.7);
    cairo_set_source(cr, fall);
    cairo_paint(cr);
    cairo_pattern_destroy(fall);
    // Folds: soft shaded valleys between lit ridges, fanning out from the waist.
    for (int k = -3; k <= 3; ++k) {
        const double x0 = C + k * 9, x1 = C + k * 38;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 606);
        cairo_curve_to(cr, x0 + k * 6, 460, x1 - k * 4, 300, x1, low);
        setColor(cr, shade(c, -0.25), 0.28);
        lineWidthPx(cr, 7);
        // Keeps the path so that the thin dark crease below runs exactly along the middle of the
        // wide soft shadow.
        cairo_stroke_preserve(cr);
        setColor(cr, shade(c, -0.35), 0.35);
        lineWidthPx(cr, 1.2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + 5, 606);
        // The lit ridge starts 5 to the right of its valley and ends 17 to the right, spreading
        // with the folds. The outermost ones pass the fabric's lower corners, where the clip ends
        // them.
        cairo_curve_to(cr, x0 + k * 6 + 6, 460, x1 - k * 4 + 14, 300, x1 + 17, low + 4);
        setColor(cr, Rgb{1, 1, 1}, 0.3);
        lineWidthPx(cr, 4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The outline last, soft.
    cairo_new_path(cr);
    // Drawn after the restore, because the clip would cut away the outer half of the line.
    outline(cr);
    setColor(cr, shade(c, -0.4), 0.7);
    lineWidthPx(cr, 1.4);
    cairo_stroke(cr);
}

/// A big bow at the back of the waist.
void bigBowBack(cairo_t* cr, int n, const Dress& d, Rgb c) {
    ShapeGroup g;
    // A sash bow tied at the back of the waist: two loops pinched at the knot and round
    // at their ends, with the folds of the ribbon running into the knot, and tails
    // falling behind the skirt.
    g.add([](cairo_t* x) {
        for (int side : {-1, 1}) {
            smoothPath(x,
                       {{C + side * 20, 606},
                        {C + side * 62, 646},
                        {C + side * 98, 640},
                        {C + side * 106, 606},
                        {C + side * 90, 578},
                        {C + side * 58, 580},
                        {C + side * 20, 600}},
                       true, 0.7);
            polyPath(x,
                     {{C + side * 14, 600}, {C + side * 84, 430}, {C + side * 56, 418}, {C + side * 2, 596}});
        }
        // The knot reaches 22 to each side, so it covers the inner ends of the loops at 20 and of
        // the tails at 14 and 2.
        ellipsePath(x, C, 604, 22, 14);
    });
    g.paint(cr, c, 1.8);
    setColor(cr, shade(c, -0.45));
    lineWidthPx(cr, 2.4);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Two folds in each loop, both starting 30 out, just clear of the knot. The second move
        // begins a new piece of the same path, so one stroke draws both.
        cairo_move_to(cr, C + side * 30, 606);
        cairo_curve_to(cr, C + side * 54, 626, C + side * 78, 630, C + side * 94, 622);
        cairo_move_to(cr, C + side * 30, 601);
        cairo_curve_to(cr, C + side * 52, 594, C + side * 72, 590, C + side * 88, 594);
        cairo_stroke(cr);
    }
    // Light along the top of each loop.
    setColor(cr, shade(c, 0.45), 0.8);
    lineWidthPx(cr, 3);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, C + side * 56, 638);
        cairo_curve_to(cr, C + side * 72, 644, C + side * 88, 640, C + side * 96, 628);
        cairo_stroke(cr);
    }
}

/// The back part of each kind, by Back (none draws nothing).
using BackDrawing = void (*)(cairo_t* cr, int n, const Dress& d, Rgb c);
// Indexed by the value of Back, so the entries must stand in the enum's order. All the functions
// share one signature, which is why some take a number or a dress they do not use.
const std::array<BackDrawing, 6> kBacks{{nullptr, tulleBack, capeBack, wingsBack, trainBack, bigBowBack}};

// None has a null entry, so a dress without a back part leaves the picture untouched.
void drawDressBackShapes(cairo_t* cr, int n, const Dress& d, Rgb c) {
    if (const BackDrawing draw = kBacks[static_cast<size_t>(d.back)]) draw(cr, n, d, c);
}

}  // namespace

namespace items {
Rgb dressColour(int n) {
    return dresses()[static_cast<size_t>(n - 1)].main;
}
// True exactly when drawDressBack would draw something for this dress.
bool dressHasBack(int n) {
    return dresses()[static_cast<size_t>(n - 1)].back != Back::None;
}
void drawDress(cairo_t* cr, int n) {
    // The qualified name is needed: a plain drawDress here would find this function itself and
    // recurse without end. The same holds for drawDressBack below.
    figures::drawDress(cr, n);
}
void drawDressBack(cairo_t* cr, int n) {
    figures::drawDressBack(cr, n);
}
}  // namespace items

}  // namespace assetgen::figures
