// The man: four bodies (head, hair, face) and his clothes, all drawn round one
// set of body lines so that any shirt, vest, tie, coat, trousers, shoes and
// hand item fit any of the four men, with the sidebar icons.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/Man.h"
#include "tools/assetgen/art/figures/Random.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures::man {

namespace {

constexpr double C = kCx;
constexpr double kHeadScale = 0.86;

// --- Body lines -------------------------------------------------------------

std::vector<Pt> faceOutline() {
    return mirrorClose({{C, 946},
                        {345, 942},
                        {322, 926},
                        {311, 898},
                        {309, 866},
                        {313, 842},
                        {324, 826},
                        {346, 815},
                        {C, 811}},
                       C);
}

std::vector<Pt> torsoOutline(double grow) {
    const double g = grow;
    return mirrorClose({{C, 804 + g},
                        {362 - g * 0.3, 800 + g},
                        {338, 788 + g},
                        {316 - g, 778 + g},
                        {308 - g, 756},
                        {311 - g, 700},
                        {318 - g, 640},
                        {327 - g, 590},
                        {325 - g, 560},
                        {330 - g, 505},
                        {352, 495},
                        {C, 496}},
                       C);
}

void leftArm(cairo_t* cr, double grow, double endY = 0) {
    std::vector<Pt> c{{318, 770}, {304, 700}, {300, 650}, {310, 600}, {323, 572}};
    if (endY > 0) c.back().y = std::max(c.back().y, endY);
    limbPath(cr, c, {15 + grow, 14 + grow, 13 + grow, 12 + grow, 11 + grow});
}

void rightUpperArm(cairo_t* cr, double grow) {
    limbPath(cr, {{436, 772}, {458, 720}, {478, 668}}, {15 + grow, 14 + grow, 13 + grow});
}

void rightForearm(cairo_t* cr, double grow) {
    limbPath(cr, {{478, 668}, {480, 708}, {475, 742}}, {13 + grow, 12 + grow, 11 + grow});
}

void leg(cairo_t* cr, int side, double grow) {
    const double s = side;
    limbPath(cr,
             {{C + s * 25, 540}, {C + s * 26, 420}, {C + s * 26, 330}, {C + s * 26, 220}, {C + s * 26, 140}},
             {25 + grow, 21 + grow, 17 + grow, 15 + grow, 11 + grow});
}

// --- Body -------------------------------------------------------------------

void drawHair(cairo_t* cr, const ManLook& m) {
    const Rgb h = m.hair;
    ShapeGroup g;
    switch (m.hairStyle) {
        case 1:  // quiff
            g.add([](cairo_t* c) {
                smoothPath(c,
                           {{309, 880},
                            {312, 918},
                            {330, 942},
                            {360, 956},
                            {400, 958},
                            {432, 944},
                            {446, 916},
                            {445, 882},
                            {432, 902},
                            {410, 912},
                            {378, 914},
                            {346, 910},
                            {322, 900}},
                           true, 0.9);
            });
            break;
        case 2:  // spiky
            g.add([](cairo_t* c) {
                polyPath(c, {{309, 884}, {306, 916}, {318, 930}, {314, 948}, {336, 944}, {344, 958},
                             {362, 948}, {377, 958}, {392, 948}, {410, 958}, {418, 944}, {440, 948},
                             {436, 930}, {448, 916}, {445, 884}, {430, 906}, {410, 898}, {396, 912},
                             {377, 902}, {358, 912}, {344, 898}, {324, 906}});
            });
            break;
        case 3: {  // short curls
            std::vector<Pt> ring;
            for (int i = 0; i <= 14; ++i) {
                const double a = M_PI * i / 14;
                ring.push_back({C - std::cos(a) * 70, 884 + std::sin(a) * 66});
            }
            ring.push_back({C + 62, 896});
            ring.push_back({C, 912});
            ring.push_back({C - 62, 896});
            g.add([ring](cairo_t* c) { smoothPath(c, ring, true, 0.9); });
            break;
        }
        default:  // side sweep
            g.add([](cairo_t* c) {
                smoothPath(c,
                           {{309, 878},
                            {310, 920},
                            {330, 944},
                            {370, 956},
                            {414, 950},
                            {440, 930},
                            {447, 900},
                            {446, 872},
                            {436, 884},
                            {424, 890},
                            {400, 898},
                            {360, 906},
                            {334, 902},
                            {318, 894}},
                           true, 0.9);
            });
            break;
    }
    g.paint(cr, h, 1.6);
    cairo_save(cr);
    g.clipTo(cr);
    setColor(cr, shade(h, -0.45), 0.5);
    lineWidthPx(cr, 1.4);
    for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 330 + k * 20, 905 - (k % 2) * 4);
        cairo_curve_to(cr, 340 + k * 20, 930, 350 + k * 18, 945, 372 + k * 14, 955);
        cairo_stroke(cr);
    }
    if (m.hairStyle == 3) {
        Random rng(3);
        for (int k = 0; k < 40; ++k) {
            const double a = rng.range(0.1, M_PI - 0.1), r = rng.range(20, 62);
            cairo_new_path(cr);
            cairo_arc(cr, C - std::cos(a) * r, 884 + std::sin(a) * r, 4, 0, 5);
            cairo_stroke(cr);
        }
    }
    setColor(cr, shade(h, 0.45), 0.5);
    lineWidthPx(cr, 6);
    cairo_new_path(cr);
    cairo_arc(cr, C, 880, 60, 1.9, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void drawBody(cairo_t* cr, const ManLook& m) {
    const Rgb skin = m.skin, line = shade(skin, -0.42);
    ShapeGroup body;
    for (int s : {-1, 1}) {
        body.add([s](cairo_t* c) { leg(c, s, 0); });
        body.add([s](cairo_t* c) { ellipsePath(c, C + s * 27, 115, 15, 14); });
    }
    body.add([](cairo_t* c) { smoothPath(c, torsoOutline(0), true, 0.8); });
    body.add([](cairo_t* c) { leftArm(c, 0); });
    body.add([](cairo_t* c) { ellipsePath(c, 326, 560, 11, 10); });
    body.add([](cairo_t* c) { rightUpperArm(c, 0); });
    body.add([](cairo_t* c) { rightForearm(c, 0); });
    body.add([](cairo_t* c) { polyPath(c, {{359, 840}, {358, 786}, {396, 786}, {395, 840}}); });
    body.paintOutlined(cr, skin, line, 1.5);
    // His raised fist.
    ShapeGroup fist;
    fist.add([](cairo_t* c) {
        ellipsePath(c, kFistX, kFistY, 11, 12);
        ellipsePath(c, kFistX - 9, kFistY + 4, 4.5, 6);
    });
    fist.paintOutlined(cr, skin, line, 1.3);
    setColor(cr, line, 0.5);
    lineWidthPx(cr, 1.0);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, kFistX + 2, kFistY + 6 - k * 5);
        cairo_line_to(cr, kFistX + 10, kFistY + 6 - k * 5);
    }
    cairo_stroke(cr);
    // Head, a little smaller than the body lines would give, scaled about the chin.
    cairo_save(cr);
    cairo_translate(cr, C, 812);
    cairo_scale(cr, kHeadScale, kHeadScale);
    cairo_translate(cr, -C, -812);
    for (int s : {-1, 1}) {
        ellipsePath(cr, C + s * 69, 872, 8, 14);
        fillOutlinedWith(cr, skin, line, 1.5);
    }
    smoothPath(cr, faceOutline(), true);
    fillOutlinedWith(cr, skin, line, 1.6);
    for (int s : {-1, 1}) {
        softBlob(cr, C + s * 26, 858, 12, 8, Rgb{1, 0.45, 0.45}, 0.22, -1);
        // Eyes.
        const double ex = C + s * 18, ey = 880;
        ellipsePath(cr, ex, ey, 7.5, 6);
        fillOutlinedWith(cr, hex(0xffffff), shade(skin, -0.5), 1.0);
        ellipsePath(cr, ex, ey - 0.5, 4.6, 4.6);
        setColor(cr, m.eyes);
        cairo_fill(cr);
        ellipsePath(cr, ex, ey - 0.5, 2.2, 2.2);
        setColor(cr, hex(0x1a1020));
        cairo_fill(cr);
        ellipsePath(cr, ex - 1.6, ey + 1.2, 1.4, 1.4);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        // Brows.
        cairo_new_path(cr);
        cairo_move_to(cr, ex - s * 9, 893);
        cairo_curve_to(cr, ex - s * 3, 897, ex + s * 4, 897, ex + s * 9, 894);
        setColor(cr, shade(m.hair, -0.2));
        lineWidthPx(cr, 3.2);
        cairo_stroke(cr);
    }
    setColor(cr, line);
    lineWidthPx(cr, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 373, 868);
    cairo_curve_to(cr, 371, 860, 374, 857, 380, 859);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 364, 847);
    cairo_curve_to(cr, 370, 839, 384, 839, 390, 847);
    setColor(cr, shade(skin, -0.55));
    lineWidthPx(cr, 1.8);
    cairo_stroke(cr);
    if (m.beard) {
        cairo_save(cr);
        smoothPath(cr, faceOutline(), true);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 300, 870);
        cairo_curve_to(cr, 320, 862, 330, 840, 350, 836);
        cairo_curve_to(cr, 362, 852, 392, 852, 404, 836);
        cairo_curve_to(cr, 424, 840, 434, 862, 454, 870);
        cairo_line_to(cr, 454, 800);
        cairo_line_to(cr, 300, 800);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        ellipsePath(cr, C, 843, 11, 5);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, m.hair, 0.9);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    drawHair(cr, m);
    if (m.glasses) {
        for (int s : {-1, 1}) {
            ellipsePath(cr, C + s * 18, 880, 11, 10);
            setColor(cr, hex(0xbfe0ff), 0.25);
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x2a2a3a));
            lineWidthPx(cr, 2.2);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, C - 7, 882);
        cairo_curve_to(cr, C - 3, 886, C + 3, 886, C + 7, 882);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// --- Clothes ----------------------------------------------------------------

namespace {

enum class Motif { Plain, Stripes, Checks, Flowers, Dots, Argyle, Lines };

struct Cloth {
    Rgb main, accent;
    Motif motif;
    int kind;
};

void motif(cairo_t* cr, Motif m, Rgb a, int seed) {
    Random rng(seed);
    switch (m) {
        case Motif::Stripes:
            setColor(cr, a, 0.8);
            for (int k = 0; k < 40; ++k) cairo_rectangle(cr, 250 + k * 8, 0, 3, 960);
            cairo_fill(cr);
            break;
        case Motif::Checks:
            setColor(cr, a, 0.35);
            for (int k = 0; k < 80; ++k) {
                cairo_rectangle(cr, 240 + k * 12, 0, 5, 960);
                cairo_rectangle(cr, 0, 80 + k * 12, 700, 5);
            }
            cairo_fill(cr);
            break;
        case Motif::Flowers:
            for (int k = 0; k < 60; ++k) {
                const double x = rng.range(250, 510), y = rng.range(520, 840);
                for (int p = 0; p < 5; ++p) {
                    const double ang = p * 2 * M_PI / 5;
                    ellipsePath(cr, x + std::cos(ang) * 5, y + std::sin(ang) * 5, 4, 4);
                }
                setColor(cr, a, 0.9);
                cairo_fill(cr);
                ellipsePath(cr, x, y, 2.5, 2.5);
                setColor(cr, hex(0xffe04a));
                cairo_fill(cr);
            }
            break;
        case Motif::Dots:
            setColor(cr, a, 0.9);
            for (int r = 0; r < 90; ++r)
                for (int k = 0; k < 30; ++k) {
                    cairo_arc(cr, 250 + k * 10 + (r % 2) * 5, 80 + r * 10, 2, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            break;
        case Motif::Argyle:
            for (int r = 0; r < 16; ++r)
                for (int k = 0; k < 8; ++k) {
                    const double x = 306 + k * 20 + (r % 2) * 10, y = 560 + r * 15;
                    polyPath(cr, {{x, y - 15}, {x + 10, y}, {x, y + 15}, {x - 10, y}});
                    setColor(cr, (r + k) % 2 ? a : shade(a, 0.4), 0.7);
                    cairo_fill(cr);
                }
            break;
        case Motif::Lines:
            setColor(cr, shade(a, -0.2), 0.45);
            for (int k = 0; k < 60; ++k) cairo_rectangle(cr, 250 + k * 5, 0, 1.5, 960);
            cairo_fill(cr);
            break;
        default:
            break;
    }
}

const std::array<Cloth, 12>& shirts() {
    static const std::array<Cloth, 12> t{{
        {hex(0xffffff), hex(0xd8e0f0), Motif::Plain, 0},
        {hex(0xa8d4ff), hex(0xffffff), Motif::Plain, 0},
        {hex(0xffb8d4), hex(0xffffff), Motif::Plain, 0},
        {hex(0xffffff), hex(0x4a7ae0), Motif::Stripes, 0},
        {hex(0xff6a5a), hex(0x8a1a2a), Motif::Checks, 0},
        {hex(0xffd84a), hex(0xffffff), Motif::Plain, 1},
        {hex(0x7ee0c8), hex(0xffffff), Motif::Plain, 2},
        {hex(0xc8b0ff), hex(0xffffff), Motif::Plain, 0},
        {hex(0x3ac0c8), hex(0xff8ac8), Motif::Flowers, 1},
        {hex(0x2a2a34), hex(0xffffff), Motif::Plain, 0},
        {hex(0xff9a3a), hex(0xffffff), Motif::Dots, 2},
        {hex(0x5a86c8), hex(0xa8c8f0), Motif::Lines, 0},
    }};
    return t;
}

const std::array<Cloth, 12>& vests() {
    static const std::array<Cloth, 12> t{{
        {hex(0x8a90a0), hex(0xd8dce8), Motif::Plain, 0},
        {hex(0x2a3a6a), hex(0xffd23a), Motif::Plain, 0},
        {hex(0xd0203a), hex(0xffd23a), Motif::Plain, 0},
        {hex(0xa07a5a), hex(0xfff0d0), Motif::Argyle, 1},
        {hex(0x4aa05a), hex(0xffffff), Motif::Lines, 1},
        {hex(0x1a1a22), hex(0xc0c0d0), Motif::Plain, 0},
        {hex(0xb04a3a), hex(0x2a2a2a), Motif::Checks, 0},
        {hex(0xe0b030), hex(0xffffff), Motif::Plain, 0},
        {hex(0xf6f6f0), hex(0xb0b0c0), Motif::Plain, 0},
        {hex(0x7a3ab0), hex(0xffd23a), Motif::Plain, 0},
        {hex(0x4a76b8), hex(0xffffff), Motif::Lines, 1},
        {hex(0xff8ac0), hex(0xffffff), Motif::Dots, 0},
    }};
    return t;
}

// Coat kinds: 0 blazer, 1 tuxedo, 2 leather, 3 denim, 4 varsity, 5 hoodie, 6 velvet.
const std::array<Cloth, 12>& coats() {
    static const std::array<Cloth, 12> t{{
        {hex(0x2a3a7a), hex(0x3a4a8a), Motif::Plain, 0},
        {hex(0x1a1a22), hex(0x3a3a48), Motif::Plain, 1},
        {hex(0x8a8e9a), hex(0x7a7e8a), Motif::Plain, 0},
        {hex(0x7a4a2a), hex(0xc08050), Motif::Plain, 2},
        {hex(0x4a7ac0), hex(0xffd28a), Motif::Plain, 3},
        {hex(0xd8203a), hex(0xffffff), Motif::Plain, 4},
        {hex(0x4ab05a), hex(0xffffff), Motif::Plain, 5},
        {hex(0xc09a6a), hex(0x8a6a40), Motif::Lines, 0},
        {hex(0x3a6a4a), hex(0xe0c040), Motif::Checks, 0},
        {hex(0xf4f2ea), hex(0x1a1a22), Motif::Plain, 1},
        {hex(0x7a2aa0), hex(0x9a4ac0), Motif::Plain, 6},
        {hex(0xff7a2a), hex(0x3a3a48), Motif::Plain, 5},
    }};
    return t;
}

const std::array<Cloth, 12>& pants() {
    static const std::array<Cloth, 12> t{{
        {hex(0x2a3a6a), hex(0), Motif::Plain, 0},
        {hex(0x7a7e8a), hex(0), Motif::Plain, 0},
        {hex(0x1e1e26), hex(0), Motif::Plain, 0},
        {hex(0x3a6aba), hex(0xa8c8f0), Motif::Lines, 1},
        {hex(0xc8b080), hex(0), Motif::Plain, 0},
        {hex(0xf6f4ee), hex(0), Motif::Plain, 0},
        {hex(0x7a4a2a), hex(0xb07a4a), Motif::Lines, 0},
        {hex(0x7a808e), hex(0x3a3e4a), Motif::Checks, 0},
        {hex(0x5a7a3a), hex(0), Motif::Plain, 2},
        {hex(0xc8303a), hex(0), Motif::Plain, 0},
        {hex(0xf0e4c8), hex(0), Motif::Plain, 0},
        {hex(0x6a3a9a), hex(0), Motif::Plain, 0},
    }};
    return t;
}

// Shoe kinds: 0 oxford, 1 brogue, 2 sneaker, 3 boot, 4 loafer, 5 high-top.
const std::array<Cloth, 10>& manShoes() {
    static const std::array<Cloth, 10> t{{
        {hex(0x1e1a22), hex(0x3a3440), Motif::Plain, 0},
        {hex(0x8a4a22), hex(0xc08050), Motif::Dots, 1},
        {hex(0xffffff), hex(0x4a8aff), Motif::Plain, 2},
        {hex(0xe8303a), hex(0xffffff), Motif::Plain, 2},
        {hex(0x6a3e22), hex(0x3a2214), Motif::Plain, 3},
        {hex(0xc8965a), hex(0x8a5a2a), Motif::Plain, 4},
        {hex(0x3a6ad0), hex(0xffffff), Motif::Plain, 2},
        {hex(0x1e1e26), hex(0xffffff), Motif::Plain, 5},
        {hex(0xf8f8f8), hex(0x9aa0b0), Motif::Plain, 0},
        {hex(0x4ac07a), hex(0xffffff), Motif::Plain, 2},
    }};
    return t;
}

// Ties: kind 0 long tie, 1 bow tie.
const std::array<Cloth, 10>& ties() {
    static const std::array<Cloth, 10> t{{
        {hex(0xd8203a), hex(0xff8a8a), Motif::Plain, 0},
        {hex(0x1a1a22), hex(0x4a4a5a), Motif::Plain, 1},
        {hex(0x2a5ad0), hex(0xffffff), Motif::Stripes, 0},
        {hex(0x3aa05a), hex(0xffffff), Motif::Plain, 0},
        {hex(0xff6ab0), hex(0xffffff), Motif::Dots, 1},
        {hex(0xffd23a), hex(0xd0302a), Motif::Dots, 0},
        {hex(0x8a3ad0), hex(0xffffff), Motif::Plain, 0},
        {hex(0xe8203a), hex(0xffffff), Motif::Dots, 1},
        {hex(0x1a2a5a), hex(0xffffff), Motif::Stripes, 0},
        {hex(0xf0c030), hex(0xffffff), Motif::Plain, 1},
    }};
    return t;
}

void buttons(cairo_t* cr, double x, double y0, double y1, int n, Rgb c) {
    for (int k = 0; k < n; ++k) {
        ellipsePath(cr, x, y0 + (y1 - y0) * k / std::max(1, n - 1), 2.6, 2.6);
        fillOutlined(cr, c, 0.8);
    }
}

}  // namespace

void drawShirt(cairo_t* cr, int n) {
    const Cloth& s = shirts()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    g.add([](cairo_t* c) {
        const std::vector<Pt> t = torsoOutline(3);
        std::vector<Pt> cut;
        for (const Pt& p : t) cut.push_back({p.x, std::max(p.y, 563.0)});
        smoothPath(c, cut, true, 0.7);
    });
    g.add([](cairo_t* c) { leftArm(c, 3, 572); });
    g.add([](cairo_t* c) { rightUpperArm(c, 3); });
    g.add([](cairo_t* c) { rightForearm(c, 3); });
    g.paint(cr, s.main, 1.4);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, s.motif, s.accent, n);
    cairo_restore(cr);
    if (s.kind == 0) {
        // A collar and a button placket.
        ShapeGroup collar;
        collar.add([](cairo_t* c) {
            polyPath(c, {{356, 826}, {352, 800}, {376, 792}, {366, 816}});
            polyPath(c, {{398, 826}, {402, 800}, {378, 792}, {388, 816}});
        });
        collar.paint(cr, shade(s.main, 0.2), 1.2);
        setColor(cr, shade(s.main, -0.35), 0.7);
        lineWidthPx(cr, 1);
        cairo_move_to(cr, C, 790);
        cairo_line_to(cr, C, 560);
        cairo_stroke(cr);
        buttons(cr, C + 3, 775, 575, 6, shade(s.main, 0.3));
    } else if (s.kind == 1) {
        ShapeGroup collar;
        collar.add([](cairo_t* c) {
            polyPath(c, {{354, 824}, {350, 802}, {374, 798}});
            polyPath(c, {{400, 824}, {404, 802}, {380, 798}});
        });
        collar.paint(cr, shade(s.main, 0.35), 1.2);
        buttons(cr, C, 790, 770, 2, shade(s.main, 0.4));
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 359, 806);
        cairo_curve_to(cr, 366, 794, 388, 794, 395, 806);
        setColor(cr, shade(s.main, -0.3));
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
        starPath(cr, C, 700, 22, 9, 5);
        fillOutlined(cr, s.accent, 1.2);
    }
    // Cuffs.
    ShapeGroup cuffs;
    cuffs.add([](cairo_t* c) { roundRectPath(c, 311, 566, 26, 10, 3); });
    cuffs.add([](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 475, 742);
        cairo_rotate(c, 0.14);
        roundRectPath(c, -14, -5, 28, 10, 3);
        cairo_restore(c);
    });
    cuffs.paint(cr, shade(s.main, 0.15), 1.0);
}

void drawVest(cairo_t* cr, int n) {
    const Cloth& v = vests()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    g.add([](cairo_t* c) {
        smoothPath(c,
                   {{C, 712},
                    {358, 792},
                    {336, 788},
                    {324, 764},
                    {322, 700},
                    {328, 630},
                    {328, 572},
                    {350, 566},
                    {C, 575},
                    {404, 566},
                    {426, 572},
                    {426, 630},
                    {432, 700},
                    {430, 764},
                    {418, 788},
                    {396, 792}},
                   true, 0.5);
    });
    g.paint(cr, v.main, 1.4);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, v.motif, v.accent, n + 40);
    if (v.kind == 1) {
        setColor(cr, shade(v.main, -0.3), 0.7);
        cairo_rectangle(cr, 300, 560, 160, 14);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    setColor(cr, shade(v.main, -0.4), 0.8);
    lineWidthPx(cr, 1.2);
    cairo_move_to(cr, C, 712);
    cairo_line_to(cr, C, 572);
    cairo_stroke(cr);
    if (v.kind == 0) {
        buttons(cr, C, 695, 590, 4, v.accent);
        for (int s : {-1, 1}) {
            roundRectPath(cr, C + s * 30 - 9, 640, 18, 4, 1.5);
            setColor(cr, shade(v.main, -0.35));
            cairo_fill(cr);
        }
    }
}

void drawTie(cairo_t* cr, int n) {
    const Cloth& t = ties()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    if (t.kind == 1) {
        g.add([](cairo_t* c) {
            smoothPath(c, {{C, 798}, {C - 18, 808}, {C - 20, 790}, {C - 16, 786}}, true, 0.5);
            smoothPath(c, {{C, 798}, {C + 18, 808}, {C + 20, 790}, {C + 16, 786}}, true, 0.5);
        });
    } else {
        g.add([](cairo_t* c) { polyPath(c, {{C - 8, 805}, {C + 8, 805}, {C + 5, 791}, {C - 5, 791}}); });
        g.add([](cairo_t* c) {
            polyPath(c, {{C - 5, 791}, {C + 5, 791}, {C + 12, 690}, {C, 660}, {C - 12, 690}});
        });
    }
    g.paint(cr, t.main, 1.2);
    cairo_save(cr);
    g.clipTo(cr);
    if (t.motif == Motif::Stripes) {
        setColor(cr, t.accent, 0.85);
        for (int k = 0; k < 20; ++k) {
            cairo_save(cr);
            cairo_translate(cr, C, 650 + k * 10);
            cairo_rotate(cr, -0.6);
            cairo_rectangle(cr, -30, 0, 60, 3);
            cairo_restore(cr);
        }
        cairo_fill(cr);
    } else if (t.motif == Motif::Dots) {
        setColor(cr, t.accent, 0.9);
        for (int r = 0; r < 16; ++r)
            for (int k = -2; k <= 2; ++k) {
                cairo_arc(cr, C + k * 6 + (r % 2) * 3, 660 + r * 9, 1.4, 0, 2 * M_PI);
                cairo_fill(cr);
            }
    }
    setColor(cr, shade(t.main, 0.4), 0.5);
    lineWidthPx(cr, 2);
    cairo_move_to(cr, C - 3, 780);
    cairo_line_to(cr, C - 6, 700);
    cairo_stroke(cr);
    cairo_restore(cr);
    ellipsePath(cr, C, 798, t.kind == 1 ? 4.5 : 0.01, t.kind == 1 ? 5 : 0.01);
    fillOutlined(cr, shade(t.main, -0.15), 1.0);
}

void drawCoat(cairo_t* cr, int n) {
    const Cloth& k = coats()[static_cast<size_t>(n - 1)];
    const Rgb sleeve = k.kind == 4 ? k.accent : k.main;
    ShapeGroup sleeves;
    sleeves.add([](cairo_t* c) { leftArm(c, 5, 575); });
    sleeves.add([](cairo_t* c) { rightUpperArm(c, 5); });
    sleeves.add([](cairo_t* c) { rightForearm(c, 5); });
    if (k.kind == 5) {
        // The hood lies behind the neck.
        ShapeGroup hood;
        hood.add([](cairo_t* c) {
            smoothPath(c, {{330, 790}, {342, 832}, {C, 842}, {412, 832}, {424, 790}, {C, 800}}, true);
        });
        hood.paint(cr, shade(k.main, -0.15), 1.4);
    }
    sleeves.paint(cr, sleeve, 1.4);
    cairo_save(cr);
    sleeves.clipTo(cr);
    motif(cr, k.motif, k.accent, n + 80);
    cairo_restore(cr);
    for (int s : {-1, 1}) {
        ShapeGroup panel;
        panel.add([s](cairo_t* c) {
            std::vector<Pt> left{{358, 822}, {338, 806}, {314, 794}, {304, 764}, {307, 700},
                                 {315, 640}, {320, 590}, {316, 540}, {332, 535}, {368, 537},
                                 {368, 600}, {366, 690}, {360, 760}};
            smoothPath(c, s < 0 ? left : mirrorX(left, C), true, 0.5);
        });
        panel.paint(cr, k.main, 1.4);
        cairo_save(cr);
        panel.clipTo(cr);
        motif(cr, k.motif, k.accent, n + 90);
        if (k.kind == 4) {
            cairo_rectangle(cr, 280, 528, 200, 12);
            setColor(cr, k.accent);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        const double sx = s;
        auto X = [sx](double x) { return C + sx * (x - C); };
        switch (k.kind) {
            case 0:
            case 1:
            case 6: {
                // Lapels.
                ShapeGroup lapel;
                lapel.add([X](cairo_t* c) {
                    polyPath(c, {{X(358), 822},
                                 {X(346), 790},
                                 {X(356), 772},
                                 {X(342), 760},
                                 {X(366), 690},
                                 {X(361), 765}});
                });
                lapel.paint(cr, k.kind == 1 ? hex(0x0e0e12) : shade(k.main, k.kind == 6 ? 0.25 : -0.15), 1.2);
                if (k.kind == 1) {
                    ellipsePath(cr, X(350), 740, 4, 1.5);
                    setColor(cr, hex(0x8a8aa0), 0.6);
                    cairo_fill(cr);
                }
                roundRectPath(cr, X(320) - 12, 580, 24, 5, 2);
                setColor(cr, shade(k.main, -0.35));
                cairo_fill(cr);
                break;
            }
            case 2:
                setColor(cr, hex(0xd8d8e0));
                lineWidthPx(cr, 1.6);
                cairo_move_to(cr, X(364), 600);
                cairo_line_to(cr, X(362), 740);
                cairo_stroke(cr);
                break;
            case 3:
                roundRectPath(cr, X(326), 680, 26, 22, 3);
                setColor(cr, shade(k.main, -0.25));
                cairo_fill(cr);
                setColor(cr, k.accent, 0.9);
                lineWidthPx(cr, 1.2);
                cairo_move_to(cr, X(316), 640);
                cairo_line_to(cr, X(360), 640);
                cairo_stroke(cr);
                break;
            case 5:
                cairo_new_path(cr);
                cairo_move_to(cr, X(364), 790);
                cairo_line_to(cr, X(362), 740);
                setColor(cr, hex(0xffffff));
                lineWidthPx(cr, 2);
                cairo_stroke(cr);
                break;
            default:
                break;
        }
    }
    if (k.kind == 4) {
        ellipsePath(cr, 330, 700, 11, 11);
        fillOutlined(cr, k.accent, 1.2);
        starPath(cr, 330, 700, 7, 3, 5);
        setColor(cr, k.main);
        cairo_fill(cr);
    }
    // Sleeve cuffs.
    ShapeGroup cuffs;
    cuffs.add([](cairo_t* c) { roundRectPath(c, 307, 572, 32, 9, 3); });
    cuffs.add([](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 475, 736);
        cairo_rotate(c, 0.14);
        roundRectPath(c, -17, -5, 34, 9, 3);
        cairo_restore(c);
    });
    cuffs.paint(cr, k.kind == 4 ? k.main : shade(sleeve, -0.2), 1.0);
}

void drawPant(cairo_t* cr, int n) {
    const Cloth& p = pants()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    g.add([](cairo_t* c) {
        smoothPath(c,
                   {{C, 600},
                    {330, 600},
                    {325, 560},
                    {324, 500},
                    {325, 330},
                    {322, 158},
                    {352, 154},
                    {376, 158},
                    {C, 480},
                    {378, 158},
                    {402, 154},
                    {432, 158},
                    {429, 330},
                    {430, 500},
                    {429, 560},
                    {424, 600}},
                   true, 0.4);
    });
    g.paint(cr, p.main, 1.4);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, p.motif, p.accent, n + 120);
    setColor(cr, shade(p.main, -0.35), 0.55);
    lineWidthPx(cr, 1.2);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, C + s * 26, 470);
        cairo_line_to(cr, C + s * 26, 152);
        cairo_move_to(cr, C + s * 38, 590);
        cairo_curve_to(cr, C + s * 36, 570, C + s * 44, 560, C + s * 50, 556);
    }
    cairo_stroke(cr);
    if (p.kind == 2) {
        for (int s : {-1, 1}) {
            roundRectPath(cr, C + s * 40 - 12, 360, 24, 30, 3);
            setColor(cr, shade(p.main, -0.2));
            cairo_fill(cr);
        }
    }
    // Waistband and belt.
    cairo_rectangle(cr, 320, 587, 120, 13);
    setColor(cr, p.kind == 1 ? hex(0x6a3a1a) : hex(0x2a1e1a));
    cairo_fill(cr);
    cairo_restore(cr);
    roundRectPath(cr, C - 8, 587, 16, 12, 2);
    fillOutlined(cr, hex(0xd8b040), 1.0);
}

void drawShoes(cairo_t* cr, int n) {
    const Cloth& s = manShoes()[static_cast<size_t>(n - 1)];
    for (int side : {-1, 1}) {
        const double x = C + side * 27;
        ShapeGroup g;
        g.add([x, side, &s](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, x + side * 3, 108);
            cairo_rotate(c, side * 0.1);
            smoothPath(c, {{-21, -14}, {-22, 8}, {-14, 32}, {0, 40}, {14, 32}, {22, 8}, {21, -14}, {0, -17}},
                       true);
            cairo_restore(c);
            if (s.kind == 3 || s.kind == 5) roundRectPath(c, x - 16, 110, 32, 46, 8);
        });
        g.paint(cr, s.main, 1.3);
        cairo_save(cr);
        g.clipTo(cr);
        if (s.kind == 2 || s.kind == 5) {
            cairo_rectangle(cr, x - 30, 89, 60, 8);
            setColor(cr, s.kind == 5 ? hex(0xffffff) : s.accent);
            cairo_fill(cr);
            ellipsePath(cr, x + side * 3, 106, 15, 8);
            setColor(cr, shade(s.main, -0.1));
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, x - 30, 89, 60, 5);
            setColor(cr, shade(s.main, -0.5));
            cairo_fill(cr);
            ellipsePath(cr, x + side * 1, 114, 7, 4);
            setColor(cr, Rgb{1, 1, 1}, 0.35);
            cairo_fill(cr);
        }
        if (s.motif == Motif::Dots) {
            for (int k = 0; k < 8; ++k) {
                cairo_arc(cr, x - 14 + k * 4, 104 + std::sin(k) * 2, 1.2, 0, 2 * M_PI);
                setColor(cr, s.accent);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
        if (s.kind == 4) {
            roundRectPath(cr, x - 9, 118, 18, 6, 2);
            setColor(cr, s.accent);
            cairo_fill(cr);
        } else if (s.kind != 3) {
            setColor(cr, s.kind == 2 || s.kind == 5 ? shade(s.accent, -0.1) : shade(s.main, 0.5));
            lineWidthPx(cr, 1.4);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, x - 7, 120 + k * 7);
                cairo_line_to(cr, x + 7, 122 + k * 7);
            }
            cairo_stroke(cr);
        }
    }
}

void drawHandItem(cairo_t* cr, int n) {
    const double x = kFistX, y = kFistY;
    auto stick = [&](double x1, double y1, Rgb c, double w) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 8);
        cairo_line_to(cr, x1, y1);
        setColor(cr, shade(c, -0.4));
        lineWidthPx(cr, w + 1.6);
        cairo_stroke_preserve(cr);
        setColor(cr, c);
        lineWidthPx(cr, w);
        cairo_stroke(cr);
    };
    auto flower = [&](double fx, double fy, double r, Rgb c) {
        ShapeGroup f;
        f.add([=](cairo_t* p) {
            for (int k = 0; k < 5; ++k) {
                const double a = M_PI / 2 + k * 2 * M_PI / 5;
                ellipsePath(p, fx + std::cos(a) * r, fy + std::sin(a) * r, r, r);
            }
        });
        f.paint(cr, c, 1.0);
        ellipsePath(cr, fx, fy, r * 0.6, r * 0.6);
        fillOutlined(cr, hex(0xffd23a), 0.8);
    };
    switch (n) {
        case 1: {
            for (double dx : {-14.0, -4.0, 6.0, 14.0}) stick(x + dx, y + 48, hex(0x4aa04a), 2);
            const Rgb cs[] = {hex(0xff5a8a), hex(0xffffff), hex(0xffd23a),
                              hex(0xb06aff), hex(0xff8a3a), hex(0xff5a8a)};
            const Pt at[] = {{x - 20, y + 56}, {x, y + 62},      {x + 18, y + 54},
                             {x - 10, y + 76}, {x + 10, y + 78}, {x - 26, y + 72}};
            for (int k = 0; k < 6; ++k) flower(at[k].x, at[k].y, 6.5, cs[k]);
            ShapeGroup paper;
            paper.add([=](cairo_t* p) {
                polyPath(p, {{x - 4, y - 4}, {x + 4, y - 4}, {x + 26, y + 46}, {x - 26, y + 46}});
            });
            paper.paint(cr, hex(0xffc8e0), 1.2, 0.95);
            ellipsePath(cr, x, y + 18, 6, 4);
            fillOutlined(cr, hex(0xff3a6a), 1.0);
            break;
        }
        case 2:
            stick(x - 4, y + 80, hex(0x3a9a3a), 2.4);
            ellipsePath(cr, x + 6, y + 40, 8, 3.5);
            fillOutlined(cr, hex(0x4ab04a), 1.0);
            ellipsePath(cr, x - 4, y + 92, 15, 15);
            fillOutlined(cr, hex(0xe8203a), 1.4);
            setColor(cr, hex(0x9a1020));
            lineWidthPx(cr, 1.4);
            cairo_new_path(cr);
            cairo_arc(cr, x - 4, y + 92, 8, 0.4, 5.4);
            cairo_stroke(cr);
            break;
        case 3:
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + 8);
            cairo_curve_to(cr, x - 10, y + 60, x + 10, y + 100, x - 6, y + 124);
            setColor(cr, hex(0x6a6a7a));
            lineWidthPx(cr, 1.4);
            cairo_stroke(cr);
            heartPath(cr, x - 8, y + 148, 30);
            fillOutlined(cr, hex(0xff3a6a), 1.6);
            ellipsePath(cr, x - 20, y + 160, 6, 9);
            setColor(cr, Rgb{1, 1, 1}, 0.6);
            cairo_fill(cr);
            break;
        case 4: {
            ShapeGroup cone;
            cone.add([=](cairo_t* p) { polyPath(p, {{x, y - 8}, {x - 15, y + 40}, {x + 15, y + 40}}); });
            cone.paint(cr, hex(0xe0a850), 1.2);
            ellipsePath(cr, x, y + 50, 16, 14);
            fillOutlined(cr, hex(0xff9ac8), 1.2);
            ellipsePath(cr, x, y + 72, 14, 13);
            fillOutlined(cr, hex(0x8ae8c0), 1.2);
            ellipsePath(cr, x + 2, y + 90, 5, 5);
            fillOutlined(cr, hex(0xe8203a), 1.0);
            break;
        }
        case 5: {
            roundRectPath(cr, x - 26, y + 10, 52, 44, 4);
            fillOutlined(cr, hex(0x4aa0ff), 1.4);
            cairo_rectangle(cr, x - 4, y + 10, 8, 44);
            cairo_rectangle(cr, x - 26, y + 28, 52, 8);
            setColor(cr, hex(0xffd23a));
            cairo_fill(cr);
            ShapeGroup bow;
            bow.add([=](cairo_t* p) {
                polyPath(p, {{x, y + 56}, {x - 16, y + 68}, {x - 14, y + 52}});
                polyPath(p, {{x, y + 56}, {x + 16, y + 68}, {x + 14, y + 52}});
            });
            bow.paint(cr, hex(0xffd23a), 1.2);
            break;
        }
        case 6:
            stick(x, y + 38, hex(0x2a2a34), 6);
            ellipsePath(cr, x, y + 48, 13, 13);
            fillOutlined(cr, hex(0xb8bcc8), 1.4);
            setColor(cr, hex(0x7a7e8a));
            lineWidthPx(cr, 0.8);
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, x - 12, y + 48 + k * 4);
                cairo_line_to(cr, x + 12, y + 48 + k * 4);
            }
            cairo_stroke(cr);
            break;
        case 7:
            stick(x, y + 60, hex(0xffffff), 3);
            ellipsePath(cr, x, y + 84, 26, 26);
            fillOutlined(cr, hex(0xff5ab0), 1.4);
            setColor(cr, hex(0xffffff));
            lineWidthPx(cr, 4);
            cairo_new_path(cr);
            for (int k = 0; k < 60; ++k) {
                const double a = k * 0.3, r = k * 0.38;
                const double px2 = x + std::cos(a) * r, py = y + 84 + std::sin(a) * r;
                if (k == 0)
                    cairo_move_to(cr, px2, py);
                else
                    cairo_line_to(cr, px2, py);
            }
            cairo_stroke(cr);
            break;
        case 8:
            polyPath(cr, {{x - 14, y - 6}, {x + 14, y - 6}, {x + 17, y + 36}, {x - 17, y + 36}});
            fillOutlined(cr, hex(0xffffff), 1.4);
            cairo_rectangle(cr, x - 15, y + 8, 30, 12);
            setColor(cr, hex(0x9a5a2a));
            cairo_fill(cr);
            roundRectPath(cr, x - 19, y + 36, 38, 7, 3);
            fillOutlined(cr, hex(0xe0a060), 1.2);
            setColor(cr, hex(0xc8c8d8), 0.9);
            lineWidthPx(cr, 2);
            for (int k = -1; k <= 1; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + k * 8, y + 48);
                cairo_curve_to(cr, x + k * 8 + 6, y + 58, x + k * 8 - 6, y + 66, x + k * 8, y + 76);
                cairo_stroke(cr);
            }
            break;
        case 9:
            stick(x - 4, y + 70, hex(0xb06aff), 3);
            starPath(cr, x - 6, y + 92, 28, 12, 5);
            fillOutlined(cr, hex(0xffe04a), 1.6);
            for (int k = 0; k < 4; ++k) {
                starPath(cr, x - 40 + k * 22, y + 130 - (k % 2) * 14, 5, 2, 4);
                setColor(cr, hex(0xfff08a));
                cairo_fill(cr);
            }
            break;
        default: {
            const Rgb fur = hex(0xc0844a);
            ShapeGroup bear;
            bear.add([=](cairo_t* p) {
                ellipsePath(p, x - 4, y + 28, 20, 24);
                ellipsePath(p, x - 4, y + 66, 19, 17);
                ellipsePath(p, x - 18, y + 80, 7, 7);
                ellipsePath(p, x + 10, y + 80, 7, 7);
            });
            bear.paint(cr, fur, 1.4);
            ellipsePath(cr, x - 4, y + 60, 8, 6);
            setColor(cr, hex(0xf0d0a0));
            cairo_fill(cr);
            for (int s : {-1, 1}) {
                ellipsePath(cr, x - 4 + s * 7, y + 70, 2, 2);
                setColor(cr, hex(0x2a1a1a));
                cairo_fill(cr);
            }
            ellipsePath(cr, x - 4, y + 62, 2.5, 2);
            cairo_fill(cr);
            ellipsePath(cr, x - 4, y + 48, 7, 4);
            fillOutlined(cr, hex(0xff3a6a), 1.0);
            break;
        }
    }
}

void drawDressed(cairo_t* cr, const ManLook& m, const Outfit& o) {
    // z-order of his figure: body 2, shirt 4, shoes 4, trousers 5, tie 5, vest 6, coat 10, hand item 11.
    drawBody(cr, m);
    if (o.shirt) drawShirt(cr, o.shirt);
    if (o.shoes) drawShoes(cr, o.shoes);
    if (o.pant) drawPant(cr, o.pant);
    if (o.tie) drawTie(cr, o.tie);
    if (o.vest) drawVest(cr, o.vest);
    if (o.coat) drawCoat(cr, o.coat);
    if (o.hand) drawHandItem(cr, o.hand);
}

}  // namespace assetgen::figures::man

namespace assetgen::figures {

namespace L = layout;

void addManJobs(JobList& jobs) {
    for (int id = 1; id <= 4; ++id) {
        const std::string file = name("man/man-%d.png", id);
        jobs.add({file}, [&jobs, id, file] {
            Picture p = picture(L::kManBody);
            man::drawBody(p.cr(), men()[static_cast<size_t>(id - 1)]);
            jobs.save(p, file);
        });
    }
    struct Category {
        const char* pattern;
        const char* icon;
        int count;
        L::Box box;
        void (*draw)(cairo_t*, int);
        std::uint32_t tint;
    };
    static const Category categories[] = {
        {"man/shirt/%d.png", "man/icons/shirt/%d.png", 12, L::kShirt, man::drawShirt, 0xd8ecff},
        {"man/pant/%d.png", "man/icons/pant/%d.png", 12, L::kPant, man::drawPant, 0xd8e0ff},
        {"man/coat/%d.png", "man/icons/coat/%d.png", 12, L::kCoat, man::drawCoat, 0xc8d8ff},
        {"man/vest/%d.png", "man/icons/vest/%d.png", 12, L::kVest, man::drawVest, 0xe0e8f0},
        {"man/shoes/%d.png", "man/icons/shoe/%d.png", 10, L::kManShoes, man::drawShoes, 0xe8e0d8},
        {"man/tie/%d.png", "man/icons/tie/%d.png", 10, L::kTie, man::drawTie, 0xffd8e0},
        {"man/hand/%d.png", "man/icons/hand/%d.png", 10, L::kHandItem, man::drawHandItem, 0xfff0c8},
    };
    for (const Category& c : categories)
        for (int n = 1; n <= c.count; ++n) {
            const std::string file = name(c.pattern, n), icon = name(c.icon, n);
            jobs.add({file, icon}, [&jobs, &c, n, file, icon] {
                Picture p = picture(c.box);
                c.draw(p.cr(), n);
                jobs.save(p, file);
                writeIcon(jobs, p.surface(), icon, hex(c.tint));
            });
        }
}

}  // namespace assetgen::figures
