// The dress-up room's items on the full figure: dresses and their back parts,
// shoes, headwear and its back parts, bags and the strap they hang from, each
// with its sidebar icon. Every item is drawn round the figure's body lines.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Random.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

using namespace girl;
namespace L = layout;

namespace {
constexpr double C = kFigCx;
}  // namespace

namespace {

// --- Dresses ----------------------------------------------------------------

enum class Neck { Strapless, Straps, Tank, Halter, OffShoulder, Sleeves, OneShoulder };
enum class Skirt { ALine, Ball, Mermaid, Sheath, Tutu, Tiered, Bubble, Skater, Maxi };
enum class Hem { Plain, Scallop, Zigzag, Ruffle };
enum class Pattern { Plain, Dots, Stripes, Flowers, Stars, Hearts, Check, Glitter, Ombre, Rainbow };
enum class Waist { None, Sash, Belt, Bow, Flower };
enum class Back { None, Tulle, Cape, Wings, Train, BigBow };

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
    const double y = d.hemY, w = d.hemHalfW;
    switch (d.skirt) {
        case Skirt::Ball:
            return {{C - 30, 614},   {C - 52, 580}, {C - 78, 520}, {C - w * 0.7, (520 + y) / 2},
                    {C - w, y + 10}, {C - w + 6, y}};
        case Skirt::Mermaid:
            return {{C - 30, 614}, {C - 47, 548},         {C - 40, 420},
                    {C - 34, 320}, {C - w * 0.6, y + 70}, {C - w, y}};
        case Skirt::Sheath:
            return {{C - 30, 614}, {C - 47, 548}, {C - 46, 450}, {C - w, y}};
        case Skirt::Tutu:
            return {{C - 30, 614}, {C - 50, 580}, {C - w * 0.9, 500}, {C - w, y + 12}, {C - w + 4, y}};
        case Skirt::Tiered:
            return {{C - 30, 614}, {C - 50, 550}, {C - w * 0.75, (550 + y) / 2}, {C - w, y}};
        case Skirt::Bubble:
            return {{C - 30, 614}, {C - 56, 560}, {C - w, 480}, {C - w + 12, y + 6}, {C - w + 18, y}};
        case Skirt::Skater:
            return {{C - 30, 614}, {C - 52, 560}, {C - w * 0.85, 450}, {C - w, y}};
        case Skirt::Maxi:
            return {{C - 30, 614}, {C - 48, 548}, {C - w * 0.75, 320}, {C - w, y}};
        case Skirt::ALine:
        default:
            return {{C - 30, 614}, {C - 49, 548}, {C - w * 0.8, (548 + y) / 2}, {C - w, y}};
    }
}

void hemPoints(std::vector<Pt>& pts, const Dress& d, double xFrom, double xTo) {
    // From the left hem corner to the right one.
    const double y = d.hemY;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        const double t = i / double(n), x = xFrom + (xTo - xFrom) * t;
        const double bow = -std::sin(t * M_PI) * 8;  // hems curve down a little in the middle
        double dy = 0;
        if (d.hem == Hem::Zigzag) dy = (i % 2) ? -10 : 0;
        pts.push_back({x, y + bow + dy});
        if (d.hem == Hem::Scallop && i < n) pts.push_back({x + (xTo - xFrom) / n / 2, y + bow - 9});
    }
}

void dressOutline(cairo_t* cr, const Dress& d) {
    std::vector<Pt> left = skirtLeft(d);
    std::vector<Pt> pts;
    // Bodice top edge and the skirt, left side then right side.
    const bool covered = d.neck == Neck::Tank || d.neck == Neck::Sleeves;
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
    pts.push_back({C + 34, 650});
    pts.push_back({C + 28, 616});
    std::vector<Pt> right = mirrorX(left, C);
    for (size_t i = 1; i < right.size(); ++i) pts.push_back(right[i]);
    std::vector<Pt> hem;
    hemPoints(hem, d, right.back().x, left.back().x);
    pts.insert(pts.end(), hem.begin() + 1, hem.end() - 1);
    for (size_t i = left.size() - 1; i >= 1; --i) pts.push_back(left[i]);
    pts.push_back({C - 28, 616});
    pts.push_back({C - 34, 650});
    pts.push_back({C - 41, 680});
    if (d.hem == Hem::Zigzag || d.hem == Hem::Scallop)
        polyPath(cr, pts, true);
    else
        smoothPath(cr, pts, true, 0.55);
}

void sleevesAndStraps(ShapeGroup& g, const Dress& d) {
    switch (d.neck) {
        case Neck::Straps:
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
                    if (s < 0)
                        limbPath(c, {{C - 40, 730}, {C - 54, 690}}, {13, 11.5});
                    else
                        limbPath(c, {{C + 40, 730}, {C + 56, 690}}, {13, 11.5});
                });
            break;
        case Neck::OneShoulder:
            g.add([](cairo_t* c) { ellipsePath(c, C - 40, 732, 12, 9); });
            break;
        default:
            break;
    }
}

void patternFill(cairo_t* cr, const Dress& d, int seed) {
    Random rng(seed);
    const Rgb a = d.accent;
    switch (d.pattern) {
        case Pattern::Dots:
            setColor(cr, a, 0.9);
            for (int r = 0; r < 40; ++r)
                for (int k = 0; k < 24; ++k) {
                    cairo_arc(cr, 150 + k * 18 + (r % 2) * 9, 100 + r * 17, 4, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            break;
        case Pattern::Stripes:
            setColor(cr, a, 0.85);
            for (int r = 0; r < 30; ++r) {
                cairo_rectangle(cr, 100, 90 + r * 24, 520, 10);
                cairo_fill(cr);
            }
            break;
        case Pattern::Check:
            setColor(cr, a, 0.45);
            for (int r = 0; r < 40; ++r) {
                cairo_rectangle(cr, 100, 90 + r * 20, 520, 10);
                cairo_rectangle(cr, 100 + r * 20, 0, 10, 800);
            }
            cairo_fill(cr);
            break;
        case Pattern::Flowers:
            for (int i = 0; i < 70; ++i) {
                const double x = rng.range(150, 560), y = rng.range(90, 760);
                for (int k = 0; k < 5; ++k) {
                    const double ang = k * 2 * M_PI / 5;
                    ellipsePath(cr, x + std::cos(ang) * 4, y + std::sin(ang) * 4, 3.6, 3.6);
                }
                setColor(cr, a, 0.95);
                cairo_fill(cr);
                ellipsePath(cr, x, y, 2.2, 2.2);
                setColor(cr, hex(0xffc83a));
                cairo_fill(cr);
            }
            break;
        case Pattern::Stars:
            for (int i = 0; i < 60; ++i) {
                starPath(cr, rng.range(150, 560), rng.range(90, 760), rng.range(5, 8), 2.4, 5,
                         rng.range(0, 1));
                setColor(cr, a, 0.95);
                cairo_fill(cr);
            }
            break;
        case Pattern::Hearts:
            for (int i = 0; i < 60; ++i) {
                heartPath(cr, rng.range(150, 560), rng.range(90, 760), rng.range(4.5, 6.5));
                setColor(cr, a, 0.9);
                cairo_fill(cr);
            }
            break;
        case Pattern::Glitter:
            for (int i = 0; i < 260; ++i) {
                starPath(cr, rng.range(150, 560), rng.range(60, 760), rng.range(1.5, 3.6), 0.8, 4,
                         rng.range(0, 1));
                setColor(cr, a, rng.range(0.5, 1.0));
                cairo_fill(cr);
            }
            break;
        case Pattern::Ombre: {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 640, 0, d.hemY);
            cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0.0);
            cairo_pattern_add_color_stop_rgba(g, 1, a.r, a.g, a.b, 0.9);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case Pattern::Rainbow: {
            const Rgb cs[] = {hex(0xff5a5a), hex(0xffa03a), hex(0xffe04a),
                              hex(0x5ad07a), hex(0x4aa0ff), hex(0xb06aff)};
            for (int r = 0; r < 6; ++r) {
                cairo_rectangle(cr, 100, 600 - (r + 1) * (600 - d.hemY + 20) / 6.0, 520,
                                (600 - d.hemY + 20) / 6.0);
                setColor(cr, cs[r], 0.9);
                cairo_fill(cr);
            }
            break;
        }
        default:
            break;
    }
}

void drawDress(cairo_t* cr, int n) {
    const Dress& d = dresses()[static_cast<size_t>(n - 1)];
    ShapeGroup body;
    body.add([&d](cairo_t* c) { dressOutline(c, d); });
    sleevesAndStraps(body, d);
    body.paint(cr, d.main, 1.6);
    cairo_save(cr);
    body.clipTo(cr);
    patternFill(cr, d, n * 13);
    // Soft shading at the sides and folds in the skirt.
    cairo_pattern_t* g = cairo_pattern_create_linear(C - 180, 0, C + 180, 0);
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
            const double y = 612 - (612 - d.hemY) * t / 3.0;
            cairo_new_path(cr);
            for (int i = 0; i <= 20; ++i) {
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
        for (int k = -9; k <= 9; ++k) {
            cairo_move_to(cr, C + k * 4, 606);
            cairo_line_to(cr, C + k * 13, d.hemY);
        }
        cairo_stroke(cr);
    }
    if (d.hem == Hem::Ruffle || d.hem == Hem::Scallop) {
        // A lace trim along the hem.
        setColor(cr, d.accent == hex(0xffffff) ? Rgb{1, 1, 1} : shade(d.main, 0.55), 0.85);
        for (int i = 0; i <= 40; ++i) {
            const double x = C - d.hemHalfW + i * d.hemHalfW / 20;
            cairo_arc(cr, x, d.hemY - std::sin((x - C + d.hemHalfW) / (2 * d.hemHalfW) * M_PI) * 8 + 3, 5, 0,
                      2 * M_PI);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Waist.
    switch (d.waist) {
        case Waist::Sash: {
            ShapeGroup s;
            s.add([](cairo_t* c) {
                polyPath(c, {{C - 30, 606}, {C - 29, 622}, {C + 29, 622}, {C + 30, 606}});
            });
            s.paint(cr, d.accent, 1.2);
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
                polyPath(c, {{C - 30, 608}, {C - 29, 618}, {C + 29, 618}, {C + 30, 608}});
            });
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

void drawDressBackShapes(cairo_t* cr, int n, const Dress& d, Rgb c);

void drawDressBack(cairo_t* cr, int n) {
    const Dress& d = dresses()[static_cast<size_t>(n - 1)];
    const Rgb c = d.backColour;
    // Drawn a little narrower than the widest shapes, so that with their
    // outline they stay inside the back image on both sides.
    cairo_save(cr);
    cairo_translate(cr, C, 0);
    cairo_scale(cr, 0.93, 1);
    cairo_translate(cr, -C, 0);
    drawDressBackShapes(cr, n, d, c);
    cairo_restore(cr);
}

void drawDressBackShapes(cairo_t* cr, int n, const Dress& d, Rgb c) {
    switch (d.back) {
        case Back::Tulle: {
            ShapeGroup g;
            g.add([&d](cairo_t* x) {
                // A cloud of tulle behind the hips, its lower edge hidden behind the skirt.
                const double low = d.hemY + 40;
                smoothPath(x,
                           {{C - 30, 620},
                            {C - 104, 560},
                            {C - 134, 430},
                            {C - 128, 300},
                            {C - 90, low + 20},
                            {C, low},
                            {C + 90, low + 20},
                            {C + 128, 300},
                            {C + 134, 430},
                            {C + 104, 560},
                            {C + 30, 620}},
                           true);
            });
            g.paint(cr, c, 1.4, 0.75);
            cairo_save(cr);
            g.clipTo(cr);
            Random rng(n);
            for (int i = 0; i < 80; ++i) {
                starPath(cr, rng.range(220, 490), rng.range(d.hemY + 40, 600), 2.5, 0.8, 4, 0);
                setColor(cr, Rgb{1, 1, 1}, 0.8);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            break;
        }
        case Back::Cape: {
            ShapeGroup g;
            g.add([](cairo_t* x) {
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
            break;
        }
        case Back::Wings:
            for (int s : {-1, 1}) {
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
                    smoothPath(
                        x,
                        side({{C - 12, 670}, {C - 100, 640}, {C - 118, 570}, {C - 80, 548}, {C - 30, 610}}),
                        true);
                });
                g.paint(cr, c, 1.6, 0.85);
                cairo_save(cr);
                g.clipTo(cr);
                setColor(cr, Rgb{1, 1, 1}, 0.6);
                lineWidthPx(cr, 1.4);
                for (int k = 0; k < 4; ++k) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, C, 680);
                    cairo_line_to(cr, C + s * (120 - k * 10), 760 - k * 50);
                    cairo_stroke(cr);
                }
                cairo_restore(cr);
            }
            break;
        case Back::Train: {
            // A soft fall of fabric from the back of the waist, widening as it falls and
            // folding as it goes; it ends behind the skirt, above the feet, so that from the
            // front it shows beside the skirt and never lies under her.
            const double low = d.hemY + 24;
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
            g.add(outline);
            cairo_save(cr);
            g.clipTo(cr);
            // Fabric lighter and sheerer towards its end.
            cairo_pattern_t* fall = cairo_pattern_create_linear(0, 612, 0, low);
            cairo_pattern_add_color_stop_rgba(fall, 0, c.r, c.g, c.b, 0.95);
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
                cairo_stroke_preserve(cr);
                setColor(cr, shade(c, -0.35), 0.35);
                lineWidthPx(cr, 1.2);
                cairo_stroke(cr);
                cairo_new_path(cr);
                cairo_move_to(cr, x0 + 5, 606);
                cairo_curve_to(cr, x0 + k * 6 + 6, 460, x1 - k * 4 + 14, 300, x1 + 17, low + 4);
                setColor(cr, Rgb{1, 1, 1}, 0.3);
                lineWidthPx(cr, 4);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
            // The outline last, soft.
            cairo_new_path(cr);
            outline(cr);
            setColor(cr, shade(c, -0.4), 0.7);
            lineWidthPx(cr, 1.4);
            cairo_stroke(cr);
            break;
        }
        case Back::BigBow: {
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
                    polyPath(x, {{C + side * 14, 600},
                                 {C + side * 84, 430},
                                 {C + side * 56, 418},
                                 {C + side * 2, 596}});
                }
                ellipsePath(x, C, 604, 22, 14);
            });
            g.paint(cr, c, 1.8);
            setColor(cr, shade(c, -0.45));
            lineWidthPx(cr, 2.4);
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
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
            break;
        }
        default:
            break;
    }
}

// --- Shoes ------------------------------------------------------------------

struct Shoe {
    Rgb main, accent;
    double top;  ///< height the shoe reaches up the leg
    int kind;    ///< 0 flat, 1 mary jane, 2 heel, 3 sneaker, 4 sandal, 5 boot, 6 glass
};

const std::array<Shoe, 12>& shoes() {
    static const std::array<Shoe, 12> t{{
        {hex(0xff8ac0), hex(0xffffff), 96, 0},
        {hex(0x3a6ae0), hex(0xffe04a), 100, 1},
        {hex(0xe8203a), hex(0xffd0d8), 96, 2},
        {hex(0xffffff), hex(0xff5a9a), 102, 3},
        {hex(0xd8dcf0), hex(0xffffff), 96, 2},
        {hex(0x9a5a2a), hex(0xffd28a), 124, 5},
        {hex(0x9a4ae0), hex(0xffc0ff), 182, 5},
        {hex(0xffd23a), hex(0xffffff), 150, 5},
        {hex(0xffc83a), hex(0xfff0a0), 100, 4},
        {hex(0x2a2030), hex(0xffffff), 104, 1},
        {hex(0x6ae0c0), hex(0xffffff), 104, 3},
        {hex(0xbfe8ff), hex(0xffffff), 98, 6},
    }};
    return t;
}

void drawShoes(cairo_t* cr, int n) {
    const Shoe& s = shoes()[static_cast<size_t>(n - 1)];
    Random rng(n * 3);
    for (int side : {-1, 1}) {
        const double fx = C + side * (kFeetDx + 1);
        ShapeGroup g;
        g.add([fx, side, &s](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, fx, 79);
            cairo_rotate(c, side * 0.12);
            if (s.kind == 4) {
                ellipsePath(c, 0, -15, 12, 5);
            } else if (s.kind == 2 || s.kind == 6) {
                smoothPath(c, {{0, -17}, {-10.5, -6}, {-9.5, 10}, {0, 15}, {9.5, 10}, {10.5, -6}}, true);
            } else if (s.kind == 3) {
                ellipsePath(c, 0, -1, 12.5, 18);
            } else {
                ellipsePath(c, 0, 0, 11, 17);
            }
            cairo_restore(c);
            if (s.kind == 5)
                limbPath(c, {{fx, 86}, {fx - side * 1.0, 130}, {fx - side * 1.5, s.top - 4}},
                         {10, 11, s.top > 150 ? 14.5 : 12});
            if (s.kind == 3) limbPath(c, {{fx, 86}, {fx, 100}}, {9.5, 9.5});
        });
        const Rgb main = s.main;
        g.paint(cr, main, 1.2, s.kind == 6 ? 0.8 : 1.0);
        auto toeGem = [&] {
            ellipsePath(cr, fx, 90, 3, 3);
            setColor(cr, s.accent);
            cairo_fill(cr);
        };
        cairo_save(cr);
        g.clipTo(cr);
        switch (s.kind) {
            case 0:  // ballet flat with a bow
                ellipsePath(cr, fx, 92, 7, 5);
                setColor(cr, shade(main, -0.5));
                cairo_fill(cr);
                polyPath(cr, {{fx, 82}, {fx - 6, 86}, {fx - 6, 78}});
                polyPath(cr, {{fx, 82}, {fx + 6, 86}, {fx + 6, 78}});
                setColor(cr, s.accent);
                cairo_fill(cr);
                break;
            case 1:  // mary jane: strap and button
                cairo_rectangle(cr, fx - 14, 84, 28, 4);
                setColor(cr, shade(main, -0.35));
                cairo_fill(cr);
                ellipsePath(cr, fx + side * 6, 86, 2.2, 2.2);
                setColor(cr, s.accent);
                cairo_fill(cr);
                if (n == 10) {
                    cairo_rectangle(cr, fx - 14, 90, 28, 20);
                    setColor(cr, Rgb{1, 1, 1});
                    cairo_fill(cr);
                }
                break;
            case 2:  // heel: glossy, a jewel on the toe
                ellipsePath(cr, fx - 3, 74, 2.5, 7);
                setColor(cr, Rgb{1, 1, 1}, 0.6);
                cairo_fill(cr);
                toeGem();
                break;
            case 3:  // sneaker: sole, toe cap, laces
                cairo_rectangle(cr, fx - 14, 56, 28, 9);
                setColor(cr, s.accent);
                cairo_fill(cr);
                ellipsePath(cr, fx, 68, 8, 5);
                setColor(cr, shade(main, -0.12));
                cairo_fill(cr);
                setColor(cr, shade(s.accent, -0.2));
                lineWidthPx(cr, 1.2);
                for (int k = 0; k < 3; ++k) {
                    cairo_move_to(cr, fx - 4, 80 + k * 5);
                    cairo_line_to(cr, fx + 4, 82 + k * 5);
                }
                cairo_stroke(cr);
                break;
            case 4:  // sandal: its straps come after the clip
                break;
            case 5:  // boots: a cuff and buttons or dots
                cairo_rectangle(cr, fx - 18, s.top - 12, 36, 14);
                setColor(cr, s.accent, 0.9);
                cairo_fill(cr);
                if (n == 8) {
                    for (int k = 0; k < 6; ++k) {
                        ellipsePath(cr, fx + rng.range(-7, 7), rng.range(70, 130), 2.5, 2.5);
                        setColor(cr, Rgb{1, 1, 1}, 0.9);
                        cairo_fill(cr);
                    }
                }
                break;
            case 6:  // glass slipper sparkles
                for (int k = 0; k < 5; ++k) {
                    starPath(cr, fx + rng.range(-6, 6), rng.range(66, 94), 3, 1, 4);
                    setColor(cr, Rgb{1, 1, 1});
                    cairo_fill(cr);
                }
                toeGem();
                break;
        }
        cairo_restore(cr);
        if (s.kind == 4) {
            // Straps of a sandal over the bare foot.
            setColor(cr, shade(main, -0.45));
            lineWidthPx(cr, 3.4);
            for (double y : {72.0, 84.0, 96.0}) {
                cairo_move_to(cr, fx - 10, y - 2);
                cairo_line_to(cr, fx + 10, y + 2);
            }
            cairo_stroke(cr);
            setColor(cr, main);
            lineWidthPx(cr, 2.2);
            for (double y : {72.0, 84.0, 96.0}) {
                cairo_move_to(cr, fx - 10, y - 2);
                cairo_line_to(cr, fx + 10, y + 2);
            }
            cairo_stroke(cr);
        }
    }
}

// --- Headwear ---------------------------------------------------------------

constexpr double kHeadTop = 878;  // top of the hair on most styles

void tiara(cairo_t* cr, double cy, double w, Rgb metal, Rgb gemColour) {
    ShapeGroup g;
    g.add([=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, C - w, cy);
        cairo_line_to(c, C - w * 0.7, cy + 10);
        cairo_line_to(c, C - w * 0.4, cy + 6);
        cairo_line_to(c, C - w * 0.2, cy + 16);
        cairo_line_to(c, C, cy + 24);
        cairo_line_to(c, C + w * 0.2, cy + 16);
        cairo_line_to(c, C + w * 0.4, cy + 6);
        cairo_line_to(c, C + w * 0.7, cy + 10);
        cairo_line_to(c, C + w, cy);
        cairo_curve_to(c, C + w * 0.5, cy - 6, C - w * 0.5, cy - 6, C - w, cy);
        cairo_close_path(c);
    });
    g.paint(cr, metal, 1.2);
    for (int k = -1; k <= 1; ++k) {
        ellipsePath(cr, C + k * w * 0.45, cy + (k == 0 ? 13 : 5), k == 0 ? 4 : 2.8, k == 0 ? 4 : 2.8);
        fillOutlined(cr, gemColour, 0.8);
    }
}

void flowerAt(cairo_t* cr, double x, double y, double r, Rgb petal) {
    ShapeGroup f;
    f.add([=](cairo_t* c) {
        for (int k = 0; k < 5; ++k) {
            const double a = M_PI / 2 + k * 2 * M_PI / 5;
            ellipsePath(c, x + std::cos(a) * r, y + std::sin(a) * r, r, r);
        }
    });
    f.paint(cr, petal, 1.0);
    ellipsePath(cr, x, y, r * 0.6, r * 0.6);
    fillOutlined(cr, hex(0xffd23a), 0.8);
}

void drawHeadwearOnSmallHead(cairo_t* cr, int n) {
    switch (n) {
        case 1:
            tiara(cr, kHeadTop + 2, 26, hex(0xffd23a), hex(0xff4a8a));
            break;
        case 2: {
            const Rgb cs[] = {hex(0xff8ac8), hex(0xffffff), hex(0xffe04a), hex(0xb08aff)};
            for (int k = 0; k < 9; ++k) {
                const double t = k / 8.0, x = C - 42 + 84 * t, y = kHeadTop - 10 + std::sin(t * M_PI) * 18;
                ellipsePath(cr, x + 4, y - 4, 6, 3);
                setColor(cr, hex(0x4ab04a));
                cairo_fill(cr);
                flowerAt(cr, x, y, 4.6, cs[k % 4]);
            }
            break;
        }
        case 3: {
            ShapeGroup brim;
            brim.add([](cairo_t* c) { ellipsePath(c, C, 872, 66, 14); });
            brim.paint(cr, hex(0xf0d08a), 1.4);
            ShapeGroup crown;
            crown.add([](cairo_t* c) {
                smoothPath(c, {{C - 36, 874}, {C - 34, 910}, {C, 922}, {C + 34, 910}, {C + 36, 874}}, true);
            });
            crown.paint(cr, hex(0xf4d898), 1.4);
            cairo_rectangle(cr, C - 36, 876, 72, 9);
            setColor(cr, hex(0xff5a8a));
            cairo_fill(cr);
            flowerAt(cr, C + 26, 882, 4, hex(0xffffff));
            setColor(cr, hex(0xc8a050), 0.5);
            lineWidthPx(cr, 1);
            for (int k = 0; k < 5; ++k) {
                ellipsePath(cr, C, 872, 20 + k * 10, 4 + k * 2);
                cairo_stroke(cr);
            }
            break;
        }
        case 4: {
            ShapeGroup bow;
            bow.add([](cairo_t* c) {
                smoothPath(c, {{C + 6, 880}, {C + 40, 908}, {C + 52, 878}, {C + 34, 862}}, true);
                smoothPath(c, {{C + 6, 880}, {C - 28, 906}, {C - 36, 872}, {C - 20, 858}}, true);
                ellipsePath(c, C + 6, 880, 8, 8);
            });
            bow.paint(cr, hex(0xff3a6a), 1.4);
            break;
        }
        case 5: {
            cairo_new_path(cr);
            cairo_arc(cr, C, 842, 40, 0.35, M_PI - 0.35);
            setColor(cr, hex(0x3a2a3a));
            lineWidthPx(cr, 4.5);
            cairo_stroke(cr);
            for (int s : {-1, 1}) {
                ShapeGroup ear;
                ear.add([s](cairo_t* c) {
                    polyPath(c, {{C + s * 14, 874}, {C + s * 34, 912}, {C + s * 38, 866}});
                });
                ear.paint(cr, hex(0x3a2a3a), 1.2);
                polyPath(cr, {{C + s * 20, 874}, {C + s * 32, 900}, {C + s * 34, 872}});
                setColor(cr, hex(0xff9ad0));
                cairo_fill(cr);
            }
            break;
        }
        case 6: {
            ShapeGroup beret;
            beret.add([](cairo_t* c) {
                smoothPath(
                    c, {{C - 44, 872}, {C - 30, 902}, {C + 10, 912}, {C + 46, 892}, {C + 40, 868}, {C, 864}},
                    true);
            });
            beret.paint(cr, hex(0xe8203a), 1.4);
            ellipsePath(cr, C + 6, 913, 3, 4);
            fillOutlined(cr, hex(0xe8203a), 1.0);
            cairo_rectangle(cr, C - 42, 866, 84, 6);
            setColor(cr, hex(0xb01a2a));
            cairo_fill(cr);
            break;
        }
        case 7: {
            // Veil over the crown and a small tiara; the long veil is its back part.
            tiara(cr, kHeadTop + 4, 22, hex(0xe8ecf8), hex(0x8ad0ff));
            for (int s : {-1, 1}) flowerAt(cr, C + s * 26, kHeadTop - 2, 4, hex(0xffffff));
            break;
        }
        case 8: {
            // A big rose clipped at the side.
            const double x = C + 32, y = 872;
            ShapeGroup leaf;
            leaf.add([=](cairo_t* c) {
                ellipsePath(c, x - 10, y - 10, 9, 4);
                ellipsePath(c, x + 12, y - 8, 9, 4);
            });
            leaf.paint(cr, hex(0x4ab04a), 1.0);
            ShapeGroup rose;
            rose.add([=](cairo_t* c) { ellipsePath(c, x, y, 13, 12); });
            rose.paint(cr, hex(0xff3a6a), 1.2);
            setColor(cr, hex(0xb01a4a), 0.8);
            lineWidthPx(cr, 1.4);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 7, 0.5, 5.5);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x + 1, y + 1, 3.5, 2.5, 8);
            cairo_stroke(cr);
            break;
        }
        case 9: {
            ShapeGroup cone;
            cone.add([](cairo_t* c) { polyPath(c, {{C - 26, 876}, {C + 14, 966}, {C + 30, 878}}); });
            cone.paint(cr, hex(0x9a5aff), 1.4);
            cairo_save(cr);
            cone.clipTo(cr);
            for (int k = 0; k < 8; ++k) {
                starPath(cr, C - 10 + (k % 3) * 12, 886 + k * 9, 3, 1.2, 5);
                setColor(cr, hex(0xfff08a));
                cairo_fill(cr);
            }
            cairo_restore(cr);
            ellipsePath(cr, C + 2, 876, 32, 6);
            fillOutlined(cr, hex(0xffd23a), 1.2);
            break;
        }
        default: {
            // Fairy antennae with stars on a pink band.
            cairo_new_path(cr);
            cairo_arc(cr, C, 842, 40, 0.35, M_PI - 0.35);
            setColor(cr, hex(0xff6ab0));
            lineWidthPx(cr, 4.5);
            cairo_stroke(cr);
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, C + s * 12, 878);
                cairo_curve_to(cr, C + s * 14, 900, C + s * 28, 920, C + s * 34, 934);
                setColor(cr, hex(0xff6ab0));
                lineWidthPx(cr, 2.2);
                cairo_stroke(cr);
                starPath(cr, C + s * 35, 938, 10, 4.2, 5, s * 0.2);
                fillOutlined(cr, hex(0xffe04a), 1.2);
            }
            break;
        }
    }
}

bool hasHeadBack(int n) {
    return n == 4 || n == 7 || n == 9;
}

void drawHeadBackOnSmallHead(cairo_t* cr, int n) {
    if (n == 7) {
        ShapeGroup veil;
        veil.add([](cairo_t* c) {
            smoothPath(c,
                       {{C - 36, 890},
                        {C - 70, 800},
                        {C - 116, 600},
                        {C - 140, 390},
                        {C, 372},
                        {C + 140, 390},
                        {C + 116, 600},
                        {C + 70, 800},
                        {C + 36, 890},
                        {C, 900}},
                       true);
        });
        veil.paint(cr, hex(0xffffff), 1.2, 0.72);
        cairo_save(cr);
        veil.clipTo(cr);
        setColor(cr, hex(0xe0e8ff), 0.8);
        for (int i = 0; i <= 28; ++i) {
            cairo_arc(cr, C - 140 + i * 10, 382 + std::fabs(i - 14) * 0.6, 6, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    } else if (n == 4) {
        // The bow's two tails fall from under it behind her hair on its side, ending in a V.
        struct Tail {
            std::vector<Pt> line;
            std::vector<double> halfWidth;
        };
        const Tail tails[] = {
            {{{C + 14, 880}, {C + 46, 858}, {C + 68, 822}, {C + 80, 784}}, {4, 5, 6, 7}},
            {{{C + 10, 876}, {C + 34, 842}, {C + 48, 806}, {C + 52, 768}}, {4, 5, 5.5, 6.5}}};
        for (const Tail& t : tails) {
            ShapeGroup r;
            r.add([&t](cairo_t* c) { limbPath(c, t.line, t.halfWidth); });
            r.paint(cr, hex(0xff3a6a), 1.4);
            // The V cut at the end shows the background through it.
            const Pt e = t.line.back();
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            polyPath(cr, {{e.x - 9, e.y - 9}, {e.x, e.y + 3}, {e.x + 9, e.y - 9}});
            cairo_fill(cr);
            cairo_restore(cr);
            setColor(cr, hex(0xffffff), 0.35);
            lineWidthPx(cr, 1.2);
            smoothPath(cr, t.line, false);
            cairo_stroke(cr);
        }
    } else if (n == 9) {
        ShapeGroup s;
        s.add([](cairo_t* c) {
            limbPath(c, {{C + 14, 918}, {C + 70, 860}, {C + 110, 740}, {C + 120, 620}, {C + 140, 500}},
                     {5, 7, 9, 10, 11});
        });
        s.paint(cr, hex(0xd0b0ff), 1.4, 0.85);
    }
}

/// Headwear is drawn for the small cranium and grown with the head (see girl::craniumWarp).
void drawHeadwear(cairo_t* cr, int n) {
    girl::drawWarpedInFigure(cr, [n](cairo_t* c) { drawHeadwearOnSmallHead(c, n); });
}

void drawHeadBack(cairo_t* cr, int n) {
    girl::drawWarpedInFigure(cr, [n](cairo_t* c) { drawHeadBackOnSmallHead(c, n); });
}

// --- Bags -------------------------------------------------------------------

const Pt kBagTop{331, 566};

void drawStrap(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kBagTop.x, kBagTop.y);
    cairo_curve_to(cr, kBagTop.x - 2, 640, kLeftShoulderTop.x - 2, 700, kLeftShoulderTop.x,
                   kLeftShoulderTop.y);
    // A band a finger's width on the figure, not a thread: dark edges round a light middle.
    setColor(cr, hex(0x6a3a2a));
    lineWidthPx(cr, 6.5);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xd8a050));
    lineWidthPx(cr, 3.6);
    cairo_stroke(cr);
}

void drawBag(cairo_t* cr, int n) {
    const double x = kBagTop.x, top = 558;
    // The ring the strap hooks into.
    cairo_new_path(cr);
    cairo_arc(cr, x, top + 6, 3.2, 0, 2 * M_PI);
    setColor(cr, hex(0xd8a050));
    lineWidthPx(cr, 1.6);
    cairo_stroke(cr);
    ShapeGroup g;
    Rgb c;
    switch (n) {
        case 1:
            c = hex(0xff6aa8);
            g.add([=](cairo_t* p) {
                polyPath(p, {{x - 22, top}, {x + 22, top}, {x + 28, top - 44}, {x - 28, top - 44}});
            });
            break;
        case 2:
            c = hex(0xffd23a);
            g.add([=](cairo_t* p) { ellipsePath(p, x, top - 24, 25, 25); });
            break;
        case 3:
            c = hex(0x4a9aff);
            g.add([=](cairo_t* p) { heartPath(p, x, top - 26, 26); });
            break;
        case 4:
            c = hex(0xfff6ee);
            g.add([=](cairo_t* p) { roundRectPath(p, x - 30, top - 30, 60, 30, 10); });
            break;
        case 5:
            c = hex(0xe8203a);
            g.add([=](cairo_t* p) { starPath(p, x, top - 26, 30, 14, 5); });
            break;
        case 6:
            c = hex(0xd8a050);
            g.add([=](cairo_t* p) {
                polyPath(p, {{x - 26, top}, {x + 26, top}, {x + 20, top - 40}, {x - 20, top - 40}});
            });
            break;
        case 7:
            c = hex(0x9a5ae0);
            g.add([=](cairo_t* p) { roundRectPath(p, x - 24, top - 40, 48, 40, 6); });
            break;
        case 8:
            c = hex(0xff9a3a);
            g.add([=](cairo_t* p) {
                ellipsePath(p, x, top - 24, 26, 23);
                polyPath(p, {{x - 24, top - 14}, {x - 20, top + 6}, {x - 8, top - 4}});
                polyPath(p, {{x + 24, top - 14}, {x + 20, top + 6}, {x + 8, top - 4}});
            });
            break;
        case 9:
            c = hex(0x5ad8b8);
            g.add([=](cairo_t* p) {
                smoothPath(
                    p, {{x - 22, top}, {x + 22, top}, {x + 26, top - 30}, {x, top - 46}, {x - 26, top - 30}},
                    true, 0.8);
            });
            break;
        case 10:
            c = hex(0xffffff);
            g.add([=](cairo_t* p) {
                polyPath(p, {{x - 26, top}, {x + 26, top}, {x + 30, top - 46}, {x - 30, top - 46}});
            });
            break;
        case 11:
            c = hex(0xffc83a);
            g.add([=](cairo_t* p) {
                cairo_new_sub_path(p);
                cairo_arc(p, x, top - 34, 30, 0, M_PI);
                cairo_close_path(p);
            });
            break;
        default:
            c = hex(0xe8203a);
            g.add([=](cairo_t* p) {
                smoothPath(p,
                           {{x, top - 52},
                            {x - 26, top - 20},
                            {x - 20, top},
                            {x, top + 2},
                            {x + 20, top},
                            {x + 26, top - 20}},
                           true);
            });
            break;
    }
    g.paint(cr, c, 1.4);
    cairo_save(cr);
    g.clipTo(cr);
    Random rng(n);
    switch (n) {
        case 1:
            polyPath(cr, {{x - 24, top}, {x + 24, top}, {x + 20, top - 18}, {x - 20, top - 18}});
            setColor(cr, shade(c, -0.2));
            cairo_fill(cr);
            heartPath(cr, x, top - 18, 5);
            setColor(cr, hex(0xffd23a));
            cairo_fill(cr);
            break;
        case 2:
            flowerAt(cr, x, top - 24, 7, hex(0xffffff));
            break;
        case 3:
            setColor(cr, Rgb{1, 1, 1}, 0.6);
            ellipsePath(cr, x - 10, top - 14, 6, 4);
            cairo_fill(cr);
            break;
        case 4:
            for (int k = 0; k < 8; ++k) {
                ellipsePath(cr, x - 24 + k * 7, top - 4, 3, 3);
                setColor(cr, hex(0xe8dcd0));
                cairo_fill(cr);
            }
            ellipsePath(cr, x, top - 16, 5, 5);
            setColor(cr, hex(0x8ad0ff));
            cairo_fill(cr);
            break;
        case 5:
            starPath(cr, x, top - 26, 12, 5, 5);
            setColor(cr, hex(0xffd23a));
            cairo_fill(cr);
            break;
        case 6:
            setColor(cr, shade(c, -0.3), 0.6);
            lineWidthPx(cr, 1.2);
            for (int k = 0; k < 6; ++k) {
                cairo_move_to(cr, x - 30, top - 6 - k * 7);
                cairo_line_to(cr, x + 30, top - 6 - k * 7);
            }
            cairo_stroke(cr);
            flowerAt(cr, x - 8, top - 6, 4, hex(0xff8ac8));
            flowerAt(cr, x + 10, top - 8, 4, hex(0xffffff));
            break;
        case 7: {
            ShapeGroup b;
            b.add([=](cairo_t* p) {
                polyPath(p, {{x, top - 18}, {x - 14, top - 8}, {x - 14, top - 28}});
                polyPath(p, {{x, top - 18}, {x + 14, top - 8}, {x + 14, top - 28}});
            });
            b.paint(cr, hex(0xff8ad0), 1.0);
            break;
        }
        case 8:
            for (int s : {-1, 1}) {
                ellipsePath(cr, x + s * 9, top - 22, 3, 4);
                setColor(cr, hex(0x2a1a1a));
                cairo_fill(cr);
            }
            polyPath(cr, {{x - 3, top - 30}, {x + 3, top - 30}, {x, top - 34}});
            setColor(cr, hex(0xff5a8a));
            cairo_fill(cr);
            break;
        case 9:
            cairo_rectangle(cr, x - 30, top - 14, 60, 6);
            setColor(cr, hex(0xffffff), 0.8);
            cairo_fill(cr);
            break;
        case 10: {
            const Rgb cs[] = {hex(0xff5a5a), hex(0xffa03a), hex(0xffe04a),
                              hex(0x5ad07a), hex(0x4aa0ff), hex(0xb06aff)};
            for (int k = 0; k < 6; ++k) {
                cairo_rectangle(cr, x - 32, top - 8 - k * 8, 64, 8);
                setColor(cr, cs[k]);
                cairo_fill(cr);
            }
            break;
        }
        case 11:
            for (int k = 0; k < 40; ++k) {
                ellipsePath(cr, rng.range(x - 30, x + 30), rng.range(top - 34, top), 2, 2);
                setColor(cr, Rgb{1, 1, 1}, rng.range(0.4, 0.9));
                cairo_fill(cr);
            }
            break;
        case 12:
            for (int k = 0; k < 12; ++k) {
                ellipsePath(cr, rng.range(x - 18, x + 18), rng.range(top - 40, top - 4), 1.5, 2.2);
                setColor(cr, hex(0xfff08a));
                cairo_fill(cr);
            }
            break;
        default:
            break;
    }
    cairo_restore(cr);
    if (n == 12) {
        ShapeGroup leaf;
        leaf.add([=](cairo_t* p) {
            ellipsePath(p, x - 8, top - 50, 9, 4);
            ellipsePath(p, x + 8, top - 50, 9, 4);
        });
        leaf.paint(cr, hex(0x4ab04a), 1.0);
    }
}

}  // namespace

namespace items {
bool dressHasBack(int n) {
    return dresses()[static_cast<size_t>(n - 1)].back != Back::None;
}
void drawDress(cairo_t* cr, int n) {
    figures::drawDress(cr, n);
}
void drawDressBack(cairo_t* cr, int n) {
    figures::drawDressBack(cr, n);
}
void drawShoes(cairo_t* cr, int n) {
    figures::drawShoes(cr, n);
}
void drawHeadwear(cairo_t* cr, int n) {
    figures::drawHeadwear(cr, n);
}
bool headwearHasBack(int n) {
    return hasHeadBack(n);
}
void drawHeadBack(cairo_t* cr, int n) {
    figures::drawHeadBack(cr, n);
}
void drawBagStrap(cairo_t* cr) {
    drawStrap(cr);
}
void drawBag(cairo_t* cr, int n) {
    figures::drawBag(cr, n);
}
}  // namespace items

using items::dressHasBack;

void addGirlItemJobs(JobList& jobs) {
    for (int n = 1; n <= 30; ++n) {
        const std::string file = name("dress/dress/%d.png", n), icon = name("dress/icons/dress/%d.png", n);
        std::vector<std::string> files{file, icon};
        const bool back = dressHasBack(n);
        const std::string backFile = name("dress/dress_back/%d.png", n);
        if (back) files.push_back(backFile);
        jobs.add(files, [&jobs, n, file, icon, back, backFile] {
            Picture p = picture(L::kDress);
            drawDress(p.cr(), n);
            jobs.save(shortenLegs(p, L::kDress.x, L::kDress.y), file);
            if (back) {
                Picture b = picture(L::kDressBack);
                drawDressBack(b.cr(), n);
                jobs.save(shortenLegs(b, L::kDressBack.x, L::kDressBack.y), backFile);
                // The icon shows the dress with its back part behind it.
                Picture both = picture(L::kDress);
                drawDressBack(both.cr(), n);
                drawDress(both.cr(), n);
                writeIcon(jobs, both.surface(), icon, dresses()[static_cast<size_t>(n - 1)].main);
            } else {
                writeIcon(jobs, p.surface(), icon, dresses()[static_cast<size_t>(n - 1)].main);
            }
        });
    }
    for (int n = 1; n <= 12; ++n) {
        const std::string file = name("dress/shoes/%d.png", n), icon = name("dress/icons/shoe/%d.png", n);
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p = picture(L::kShoes);
            drawShoes(p.cr(), n);
            jobs.save(shortenLegs(p, L::kShoes.x, L::kShoes.y), file);
            writeIcon(jobs, p.surface(), icon, shoes()[static_cast<size_t>(n - 1)].main);
        });
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string file = name("dress/headwear/%d.png", n), icon = name("dress/icons/head/%d.png", n);
        std::vector<std::string> files{file, icon};
        const std::string backFile = name("dress/headwear/%d-1.png", n);
        if (hasHeadBack(n)) files.push_back(backFile);
        jobs.add(files, [&jobs, n, file, icon, backFile] {
            Picture p = picture(L::kHeadwear);
            drawHeadwear(p.cr(), n);
            jobs.save(p, file);
            Picture both = picture(L::kHeadBack);
            if (hasHeadBack(n)) {
                Picture b = picture(L::kHeadBack);
                drawHeadBack(b.cr(), n);
                jobs.save(shortenLegs(b, L::kHeadBack.x, L::kHeadBack.y), backFile);
                drawHeadBack(both.cr(), n);
            }
            drawHeadwear(both.cr(), n);
            // The veil is the point of headwear 7; the others show their front part.
            writeIcon(jobs, (n == 7 ? both : p).surface(), icon, hex(0xffd0e8));
        });
    }
    jobs.add({"dress/bag/0.png"}, [&jobs] {
        Picture p = picture(L::kBag);
        drawStrap(p.cr());
        jobs.save(p, "dress/bag/0.png");
    });
    for (int n = 1; n <= 12; ++n) {
        const std::string file = name("dress/bag/%d.png", n), icon = name("dress/icons/bag/%d.png", n);
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p = picture(L::kBag);
            drawBag(p.cr(), n);
            jobs.save(p, file);
            // The icon shows the bag with the top of its strap.
            Picture withStrap(297, 495, 80, 120);
            cairo_save(withStrap.cr());
            cairo_rectangle(withStrap.cr(), 297, 495, 80, 110);
            cairo_clip(withStrap.cr());
            drawStrap(withStrap.cr());
            cairo_restore(withStrap.cr());
            drawBag(withStrap.cr(), n);
            writeIcon(jobs, withStrap.surface(), icon, hex(0xffe0f0));
        });
    }
}

}  // namespace assetgen::figures
