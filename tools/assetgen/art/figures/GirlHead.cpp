// SPDX-License-Identifier: MIT
// The girl's head in the close-up space: skin, eyes, lids, lashes, brows, lips,
// and every makeup style painted on them.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/figures/Proportions.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures::girl {

// Cairo applies the latest transform first, so a close-up point is scaled and then shifted. The
// context stays changed: callers that go on drawing in figure space must save and restore around
// this.
void toFigure(cairo_t* cr) {
    cairo_translate(cr, kFaceX, kFaceY);
    cairo_scale(cr, kFaceScale, kFaceScale);
}

// The same mapping for a single point. It has to agree with the context version above, because
// drawWarpedInFigure mixes points mapped here with drawings made under the other.
Pt toFigure(Pt c) {
    return {kFaceX + kFaceScale * c.x, kFaceY + kFaceScale * c.y};
}

// Exact inverse of toFigure, with the two steps in reverse order. Called on top of toFigure it
// cancels it, which lets drawBody add limbs in figure coordinates to a group that is painted in
// close-up space.
void fromFigure(cairo_t* cr) {
    cairo_scale(cr, 1 / kFaceScale, 1 / kFaceScale);
    cairo_translate(cr, -kFaceX, -kFaceY);
}

// Moves the origin to the eye's centre and stretches both axes. The local eye keeps the side but
// has its centre at 0, 0, so code inside the frame must draw with eye(); using the original eye
// would add the centre a second time.
EyeFrame::EyeFrame(cairo_t* cr, const Eye& e) : m_cr(cr), m_local{0, 0, e.side} {
    cairo_save(cr);
    cairo_translate(cr, e.cx, e.cy);
    cairo_scale(cr, kEyeScaleX, kEyeScaleY);
}

// Undoes the save made in the constructor, so any save made while the frame lives has to be
// restored before the frame goes out of scope.
EyeFrame::~EyeFrame() {
    cairo_restore(m_cr);
}

const EyeShape& eyeShape(int girl) {
    // Each lower lid runs from the inner corner (-31, -2) to the outer corner (33, 3).
    static const EyeShape shapes[4] = {
        {{-16, -23}, {18, -22}},  // a soft oval
        {{-21, -29}, {23, -29}},  // big and round, the lower lid deep all along
        {{-27, -30}, {8, -25}},   // almond: deepest inside, rising straight to a lifted outer corner
        {{-8, -23}, {31, -30}},   // a doe eye: the lower lid widest towards the outer corner
    };
    if (girl < 1 || girl > 4) throw std::invalid_argument("no girl " + std::to_string(girl));
    return shapes[girl - 1];
}

int girlOf(const GirlLook& g) {
    const auto& table = girls();
    for (size_t i = 0; i < table.size(); ++i)
        if (&table[i] == &g) return static_cast<int>(i) + 1;
    throw std::invalid_argument("a look that is not one of the four girls'");
}

namespace {

// Goes from 0 at kWarpFromY to 1 at kWarpFullY with a flat slope at both ends, so the growth sets
// in without a visible crease. A quarter of the way up the weight is 0.0625 * 2.5, about 0.16.
double warpWeight(double y) {
    const double t = std::clamp((y - kWarpFromY) / (kWarpFullY - kWarpFromY), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Below kWarpFullY the distance from the pivot is stretched by a growing factor; above it the
// height goes on in a straight line with slope kWarpTopSlope. Both formulas give the same value at
// kWarpFullY. The result must keep rising with y, because craniumUnwarp searches it by bisection.
double warpY(double y) {
    if (y <= kWarpFullY) return kWarpPivotY + (y - kWarpPivotY) * (1 + (kWarpGrowY - 1) * warpWeight(y));
    return kWarpPivotY + (kWarpFullY - kWarpPivotY) * kWarpGrowY + (y - kWarpFullY) * kWarpTopSlope;
}

/// Sideways growth: widest at the temples, rounding in again towards the crown.
double warpSx(double y, double growX) {
    auto step = [](double a, double b, double v) {
        const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    // The first step brings the growth in up to kWarpWidestY, the second takes three quarters of
    // it away again towards the crown. With a growX of 1.2 the factor goes from 1 to 1.2 and ends
    // at 1.05.
    return 1 + (growX - 1) * step(kWarpFromY, kWarpWidestY, y) *
                   (1 - 0.75 * step(kWarpWidestY, kWarpFullY + 60, y));
}

/// Distances from the centre line ease into kWarpMaxHalfW instead of passing it.
double easeOut(double d) {
    // Up to the knee a distance is unchanged. Beyond it tanh takes over with the same slope, so
    // there is no kink, and the result levels off at knee + kWarpEaseW, which is kWarpMaxHalfW. A
    // point one kWarpEaseW past the knee lands about 0.76 of that width past it.
    const double a = std::fabs(d), knee = kWarpMaxHalfW - kWarpEaseW;
    if (a <= knee) return d;
    return std::copysign(knee + kWarpEaseW * std::tanh((a - knee) / kWarpEaseW), d);
}

double easeBack(double d) {
    const double a = std::fabs(d), knee = kWarpMaxHalfW - kWarpEaseW;
    if (a <= knee) return d;
    const double t = (a - knee) / kWarpEaseW;
    // Nothing of the drawing reaches out there: a point far off, where the picture is clear.
    if (t >= 0.999999) return std::copysign(1e7, d);
    return std::copysign(knee + kWarpEaseW * std::atanh(t), d);
}

}  // namespace

// Moves a point of the normal head to its place on the grown cranium. Points at or below
// kWarpFromY stay put, so the features there are not touched. The sideways growth is a parameter
// because the skull outline uses a value of its own.
Pt craniumWarp(Pt c, double growX) {
    if (c.y <= kWarpFromY) return c;
    return {kWarpPivotX + easeOut((c.x - kWarpPivotX) * warpSx(c.y, growX)), warpY(c.y)};
}

// Finds the point that craniumWarp would move to c. The source height comes first, since the
// sideways factor depends on it; then the easing and the factor are undone in reverse order. This
// inverts the warp for a growX of kWarpGrowX, not for other values.
Pt craniumUnwarp(Pt c) {
    if (c.y <= kWarpFromY) return c;
    // Images are warped row by row: remember the last row's answer.
    thread_local double lastIn = -1, lastY = 0, lastSx = 1;
    // An exact comparison is enough because points of one row carry the same y. The search then
    // runs once per row instead of once per pixel, and each thread has its own memory of the last
    // row.
    if (c.y != lastIn) {
        // warpY rises steadily: find the source height by bisection.
        double lo = kWarpFromY, hi = std::max(c.y, kWarpFromY + 1);
        while (warpY(hi) < c.y) hi += 200;
        // The source height stays between lo and hi throughout. Forty halvings shrink the bracket
        // by a factor of about 10^12, so a span of 1000 units ends near one billionth of a unit.
        for (int i = 0; i < 40; ++i) {
            const double mid = (lo + hi) / 2;
            (warpY(mid) < c.y ? lo : hi) = mid;
        }
        lastIn = c.y;
        lastY = (lo + hi) / 2;
        // The factor has to be taken at the source height just found, as craniumWarp does, not at
        // the warped height c.y.
        lastSx = warpSx(lastY, kWarpGrowX);
    }
    return {kWarpPivotX + easeBack(c.x - kWarpPivotX) / lastSx, lastY};
}

// The inverse map is passed, not craniumWarp itself: to fill a warped image one asks for each
// output point where it came from.
void drawWarped(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    paintWarped(cr, craniumUnwarp, kWarpFromY, draw);
}

void drawWarpedInFigure(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    // Takes a figure point back to the close-up, unwarps it there and maps the source to the
    // figure again. A row keeps one close-up height, so the row memory in craniumUnwarp still pays
    // off.
    auto sourceOf = [](Pt f) {
        const Pt c = craniumUnwarp({(f.x - kFaceX) / kFaceScale, (f.y - kFaceY) / kFaceScale});
        return toFigure(c);
    };
    // The height where the warp begins has to be given in figure units here, hence the same scale
    // and shift as in toFigure.
    paintWarped(cr, sourceOf, kFaceY + kFaceScale * kWarpFromY, draw);
}

namespace {

// Bezier helpers for the upper lid, which lashes and liners follow.
struct Bez {
    // A cubic curve. For the lids below p0 is the inner corner and p3 the outer one, so t runs
    // outwards on both eyes.
    Pt p0, p1, p2, p3;
    Pt at(double t) const {
        const double u = 1 - t;
        return {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
    }
    // Derivative of the curve, scaled to length 1. A curve that stands still at t would divide by
    // zero; the lid curves cannot, because their x moves steadily from the inner to the outer
    // corner.
    Pt tangent(double t) const {
        const double u = 1 - t;
        Pt d{3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x),
             3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y)};
        const double l = std::hypot(d.x, d.y);
        return {d.x / l, d.y / l};
    }
};

// The control points sit at height 29 but the curve stays lower: halfway it reaches (-2 + 6 * 29 +
// 3) / 8, about 22. The corners ignore lift and the middle rises by three quarters of it, so a
// lift of 6 gives 4.5.
Bez upperLid(const Eye& e, double lift = 0) {
    const double s = e.side;
    return {{e.cx - s * 31, e.cy - 2},
            {e.cx - s * 18, e.cy + 29 + lift},
            {e.cx + s * 20, e.cy + 29 + lift},
            {e.cx + s * 33, e.cy + 3}};
}

Bez lowerLid(const Eye& e, int girl) {
    const double s = e.side;
    const EyeShape& k = eyeShape(girl);
    return {{e.cx - s * 31, e.cy - 2},
            {e.cx + s * k.inner.x, e.cy + k.inner.y},
            {e.cx + s * k.outer.x, e.cy + k.outer.y},
            {e.cx + s * 33, e.cy + 3}};
}

/// The point at `t` of girl `girl`'s lower lid; for kEveryGirl the lowest of the four there, so
/// that what grows down from it (lower lashes and lines) lies below every girl's eye white.
Pt lowerLidAt(const Eye& e, int girl, double t) {
    if (girl != kEveryGirl) return lowerLid(e, girl).at(t);
    Pt low = lowerLid(e, 1).at(t);
    for (int g = 2; g <= 4; ++g) {
        const Pt p = lowerLid(e, g).at(t);
        if (p.y < low.y) low = p;
    }
    return low;
}

// Leaves out p0: the current point must already be there, otherwise the curve starts from wherever
// the path last ended.
void bezTo(cairo_t* cr, const Bez& b) {
    cairo_curve_to(cr, b.p1.x, b.p1.y, b.p2.x, b.p2.y, b.p3.x, b.p3.y);
}

/// A crescent on top of the upper lid: thickness grows from `t0` at the inner corner to `t1` at the outer.
void lidBandPath(cairo_t* cr, const Eye& e, double t0, double t1) {
    // The outline runs along the lid from the inner to the outer corner and comes back along the
    // raised edge, which makes one closed loop without crossing.
    const Bez b = upperLid(e);
    const int n = 24;
    std::vector<Pt> pts;
    for (int i = 0; i <= n; ++i) pts.push_back(b.at(i / double(n)));
    for (int i = n; i >= 0; --i) {
        const double t = i / double(n);
        const Pt p = b.at(t), d = b.tangent(t);
        const double th = t0 + (t1 - t0) * t;
        // Outward normal of the upper lid points up.
        Pt nrm{-d.y, d.x};
        // On the eye whose side is -1 the curve runs towards smaller x and the raw normal points
        // down. The flip makes both eyes grow their band upwards.
        if (nrm.y < 0) nrm = {-nrm.x, -nrm.y};
        pts.push_back({p.x + nrm.x * th, p.y + nrm.y * th});
    }
    polyPath(cr, pts, true);
}

/// One lash: a tapered curved hair from `base` along `dir`, bending towards `bend`.
void lash(cairo_t* cr, Pt base, Pt dir, Pt bend, double len, double width) {
    // For a length of 10, a direction of (0, 1) and a bend of (1, -0.2) the tip lands at (3.5,
    // 9.3). The middle point ignores the bend, so the hair leaves the lid straight and curves
    // towards its end.
    const Pt tip{base.x + dir.x * len + bend.x * len * 0.35, base.y + dir.y * len + bend.y * len * 0.35};
    const Pt mid{base.x + dir.x * len * 0.6, base.y + dir.y * len * 0.6};
    // Half the width at right angles to the hair. This relies on dir having a length close to 1; a
    // longer one would thicken the lash as well as lengthen it.
    const Pt side{-dir.y * width / 2, dir.x * width / 2};
    cairo_new_sub_path(cr);
    cairo_move_to(cr, base.x - side.x, base.y - side.y);
    // The second control point equals the end point, which draws both edges into a sharp tip. The
    // path is left unfilled so that callers can gather many lashes and fill them together.
    cairo_curve_to(cr, mid.x - side.x * 0.6, mid.y - side.y * 0.6, tip.x, tip.y, tip.x, tip.y);
    cairo_curve_to(cr, tip.x, tip.y, mid.x + side.x * 0.6, mid.y + side.y * 0.6, base.x + side.x,
                   base.y + side.y);
    cairo_close_path(cr);
}

/// Lashes along the upper lid between t0 and t1; `out` sweeps them towards the outer corner.
void upperLashes(cairo_t* cr, const Eye& e, int count, double t0, double t1, double len0, double len1,
                 double width, double out, double lift = 0) {
    // The lift moves the roots onto a slightly higher curve, which lets drawLashes set a second
    // row above the first.
    const Bez b = upperLid(e, lift);
    for (int i = 0; i < count; ++i) {
        // A single lash would divide by zero, so it is placed at t1. Otherwise the row is spread
        // evenly with both ends included: 4 lashes from 0.55 to 0.95 stand at 0.55, 0.68, 0.82 and
        // 0.95.
        const double t = count == 1 ? t1 : t0 + (t1 - t0) * i / double(count - 1);
        const Pt p = b.at(t), d = b.tangent(t);
        Pt nrm{-d.y, d.x};
        if (nrm.y < 0) nrm = {-nrm.x, -nrm.y};
        // The sweep grows towards the outer corner. With out at 0.6 it is 0.51 at t = 0.55 and
        // 0.75 at t = 0.95. The direction is then brought back to length 1, so that sweep does not
        // change lash length.
        const double o = out * (0.3 + t);
        Pt dir{nrm.x + e.side * o, nrm.y};
        const double l = std::hypot(dir.x, dir.y);
        dir = {dir.x / l, dir.y / l};
        const Pt bend{e.side * 1.0, -0.2};
        // The length follows the place on the whole lid, not the place in the row. With lengths 8
        // and 13, a row that starts at t = 0.55 begins at 10.75 rather than 8.
        lash(cr, p, dir, bend, len0 + (len1 - len0) * t, width);
    }
}

void lowerLashes(cairo_t* cr, const Eye& e, int girl, int count, double t0, double t1, double len,
                 double width) {
    for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? t1 : t0 + (t1 - t0) * i / double(count - 1);
        const Pt p = lowerLidAt(e, girl, t);
        Pt dir{e.side * 0.45, -1};
        const double l = std::hypot(dir.x, dir.y);
        dir = {dir.x / l, dir.y / l};
        lash(cr, p, dir, {e.side * 0.6, 0}, len * (0.6 + 0.4 * t), width);
    }
}

void clipOutEyes(cairo_t* cr, int girl) {
    cairo_rectangle(cr, -2000, -2000, 6000, 6000);
    for (const Eye& e : kEyes) eyePath(cr, e, girl, 0.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void glitter(cairo_t* cr, Random& rng, int count, double x0, double y0, double x1, double y1, Rgb c,
             double r) {
    for (int i = 0; i < count; ++i) {
        // The order and number of random draws decide the whole pattern: one more draw per speck
        // would move the specks after it. Positions are not checked against any shape, so callers
        // clip first.
        const double x = rng.range(x0, x1), y = rng.range(y0, y1);
        const double rr = r * rng.range(0.5, 1.2);
        setColor(cr, c, rng.range(0.6, 1.0));
        starPath(cr, x, y, rr * 1.6, rr * 0.5, 4, rng.range(0, 1));
        cairo_fill(cr);
    }
}

}  // namespace

namespace {

void openingPath(cairo_t* cr, const Eye& e, int girl, double grow = 0) {
    const double s = e.side, g = grow;
    const EyeShape& k = eyeShape(girl);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, e.cx - s * (31 + g), e.cy - 2);
    cairo_curve_to(cr, e.cx - s * 18, e.cy + 29 + g, e.cx + s * 20, e.cy + 29 + g, e.cx + s * (33 + g),
                   e.cy + 3);
    cairo_curve_to(cr, e.cx + s * k.outer.x, e.cy + k.outer.y - g, e.cx + s * k.inner.x, e.cy + k.inner.y - g,
                   e.cx - s * (31 + g), e.cy - 2);
    cairo_close_path(cr);
}

// An open curve along the upper lid, meant for stroking; a lift above 0 raises its middle while
// the corners stay.
void lidPath(cairo_t* cr, const Eye& e, double lift = 0) {
    const Bez b = upperLid(e, lift);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, b.p0.x, b.p0.y);
    bezTo(cr, b);
}

}  // namespace

void eyePath(cairo_t* cr, const Eye& e, int girl, double grow) {
    EyeFrame frame(cr, e);
    openingPath(cr, frame.eye(), girl, grow);
}

void upperLidPath(cairo_t* cr, const Eye& e, double lift) {
    EyeFrame frame(cr, e);
    lidPath(cr, frame.eye(), lift);
}

namespace {
constexpr double kCrownReach = 1.0;    ///< the share of a girl's crown width the skull takes on
constexpr double kFaceNarrow = 0.965;  ///< the face's width over the drawn outline
constexpr double kTemplesIn = 0.06;    ///< how much narrower again the temples are
constexpr double kTopReach = 2.0;      ///< a girl's skull height over the usual, this much stronger
}  // namespace

std::vector<Pt> faceOutline(const FaceShape& face, bool grown) {
    // A child's face: full cheeks, a small round chin; the cranium above is grown by the warp.
    std::vector<Pt> left{{383, 742}, {335, 739}, {288, 725}, {248, 696},   {222, 652},
                         {210, 600}, {207, 545}, {209, 490}, {217, 444},   {233, 404},
                         {258, 373}, {292, 350}, {336, 340}, {383, kChinY}};
    for (Pt& p : left) {
        const double f = std::clamp((540 - p.y) / 240, 0.0, 1.0);
        p.x = kCx + (p.x - kCx) * (1 + (face.jaw - 1) * f);
        // Full cheeks round out the lower face, most at the jaw's turn, not at the chin's tip
        // nor at the lobes (which stay free for the earrings).
        const double a = std::atan2(p.y - 470, std::fabs(p.x - kCx)) * 180 / M_PI;
        const double t = std::clamp(1 - std::fabs(a + 42) / 38, 0.0, 1.0), w = t * t * (3 - 2 * t);
        p = {kCx + (p.x - kCx) * (1 + face.cheek * w), 470 + (p.y - 470) * (1 + face.cheek * w)};
        // The skull: wider or narrower above the temples and at the crown, taller or lower. A
        // wide crown widens only so far that the hair, kept close to the head, still covers it.
        const double above = std::clamp((p.y - 610) / 60, 0.0, 1.0);
        p.x = kCx + (p.x - kCx) * (1 + (face.crown - 1) * kCrownReach * above);
        // A little narrower than the ears' span, and a little more at the temples, so that
        // cheeks and brows still show beside the makeup station's sidebar.
        const double temples = std::clamp((p.y - 560) / 50, 0.0, 1.0);
        p.x = kCx + (p.x - kCx) * kFaceNarrow * (1 - kTemplesIn * temples);
        // The skull's height varies the more for its smaller rise and narrower sides.
        if (p.y > 600) p.y = 600 + (p.y - 600) * (1 + (face.top - 1) * kTopReach);
        // A rounder face (jaw above 1) also sits its chin a little lower; `chin` lengthens it.
        if (p.y < 420) p.y -= ((face.jaw - 1) * 60 + face.chin) * (420 - p.y) / 82;
        if (grown) p = craniumWarp(p, kSkullGrowX);
    }
    return mirrorClose(left, kCx);
}

FaceShape sharedFace() {
    FaceShape s{1e9, 1e9, 1e9, 1e9, 1e9};
    for (const GirlLook& g : girls()) {
        s.jaw = std::min(s.jaw, g.face.jaw);
        s.chin = std::min(s.chin, g.face.chin);
        s.cheek = std::min(s.cheek, g.face.cheek);
        s.crown = std::min(s.crown, g.face.crown);
        s.top = std::min(s.top, g.face.top);
    }
    return s;
}

std::vector<Pt> faceOutlineUnderHair() {
    // The hole follows the narrowest jaw and the lowest skull of the four, so that no girl's face
    // shows a gap between it and the hair; a wider face simply lies under more hair.
    const FaceShape inner = sharedFace();
    std::vector<Pt> pts = faceOutline({inner.jaw, 0, 0, 1.0, inner.top}, true);
    // Drawn again on the small cranium, the curve comes out a pixel apart from the face's own:
    // the hair laps over the face's edge by a little instead of leaving a seam beside it.
    for (Pt& p : pts) {
        p.x -= std::copysign(std::min(2.0, std::fabs(p.x - kCx)), p.x - kCx);
        p = craniumUnwarp(p);
    }
    return pts;
}

// The corners lie at y 412 and the lower edge at 383. mouthLinePath, the gradient and glitter box
// in drawLipstick, and the spots in drawLipGloss use coordinates fitted to this shape, so move
// them together.
void lipsPath(cairo_t* cr) {
    // Small lips in a soft smile: the corners turn up.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 331, 412);
    cairo_curve_to(cr, 344, 418, 358, 423, 369, 422);
    cairo_curve_to(cr, 376, 421, 380, 417, 383, 416);
    cairo_curve_to(cr, 386, 417, 390, 421, 397, 422);
    cairo_curve_to(cr, 408, 423, 422, 418, 435, 412);
    cairo_curve_to(cr, 424, 393, 405, 383, 383, 383);
    cairo_curve_to(cr, 361, 383, 342, 393, 331, 412);
    cairo_close_path(cr);
}

// An open curve from corner to corner of lipsPath, sagging to y 400 in the middle. It is for
// stroking and must keep the same end points.
void mouthLinePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 331, 412);
    cairo_curve_to(cr, 350, 403, 368, 399, 383, 400);
    cairo_curve_to(cr, 398, 399, 416, 403, 435, 412);
}

void drawHeadSkin(cairo_t* cr, const GirlLook& g, bool creamed, bool shoulders,
                  const std::function<void(ShapeGroup&)>& extra) {
    const Rgb skin = creamed ? shade(g.skin, 0.07) : g.skin;
    const Rgb line = shade(g.skin, -0.42);
    const double ow = 2.6;
    // Ears, neck (and shoulders) as one outlined group; the face goes on top.
    ShapeGroup back;
    for (int side : {-1, 1}) {
        back.add([side](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, kCx + side * 181, 522);
            cairo_rotate(c, side * -0.12);
            ellipsePath(c, 0, 0, 21, 45);
            cairo_restore(c);
        });
    }
    back.add([shoulders](cairo_t* c) {
        if (shoulders) {
            const std::vector<Pt> left{{383, 430}, {323, 430}, {324, 268}, {312, 212}, {280, 172}, {200, 138},
                                       {122, 104}, {78, 74},   {62, 34},   {59, -4},   {383, -4}};
            smoothPath(c, mirrorClose(left, kCx), true, 0.8);
        } else {
            polyPath(c, {{kCx - kNeckHalfW + 1, 430},
                         {kCx - kNeckHalfW, 240},
                         {kCx - kNeckHalfW - 4, 160},
                         {kCx + kNeckHalfW + 4, 160},
                         {kCx + kNeckHalfW, 240},
                         {kCx + kNeckHalfW - 1, 430}});
        }
    });
    if (extra) extra(back);
    back.paintOutlined(cr, skin, line, ow);
    // Inner ears.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, kCx + side * 183, 524);
        cairo_rotate(cr, side * -0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, side * 5, 27);
        cairo_curve_to(cr, side * 14, 12, side * 12, -16, side * 2, -27);
        setColor(cr, shade(skin, -0.25), 0.8);
        lineWidthPx(cr, 2.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Shadow under the chin on the neck.
    cairo_save(cr);
    cairo_rectangle(cr, kCx - kNeckHalfW, 150, 2 * kNeckHalfW, 200);
    cairo_clip(cr);
    softBlob(cr, kCx, kChinY + 17, 90, 52, shade(skin, -0.4), 0.35);
    cairo_restore(cr);
    if (shoulders) {
        // Collarbones.
        setColor(cr, shade(skin, -0.3), 0.45);
        lineWidthPx(cr, 2.2);
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + side * 30, 150);
            cairo_curve_to(cr, kCx + side * 70, 160, kCx + side * 110, 150, kCx + side * 150, 142);
            cairo_stroke(cr);
        }
    }
    // Face.
    smoothPath(cr, faceOutline(g.face), true);
    fillOutlinedWith(cr, skin, line, ow);
    cairo_save(cr);
    smoothPath(cr, faceOutline(g.face), true);
    cairo_clip(cr);
    if (creamed) {
        // BB cream: an even glow on forehead, cheekbones and chin.
        const Rgb glow = shade(skin, 0.45);
        softBlob(cr, kCx, 650, 90, 40, glow, 0.3);
        softBlob(cr, kCx - 95, 485, 45, 28, glow, 0.35);
        softBlob(cr, kCx + 95, 485, 45, 28, glow, 0.35);
        softBlob(cr, kCx, 335, 34, 18, glow, 0.3);
        softBlob(cr, kCx - kCheekDx, kCheekY, 50, 36, hex(0xff8a9a), 0.14);
        softBlob(cr, kCx + kCheekDx, kCheekY, 50, 36, hex(0xff8a9a), 0.14);
    } else {
        // Bare skin: rosy, a little uneven.
        const Rgb red = hex(0xe05a5a), rosy = hex(0xff8a8a);
        softBlob(cr, kCx - kCheekDx, kCheekY, 52, 36, rosy, 0.16);
        softBlob(cr, kCx + kCheekDx, kCheekY, 52, 36, rosy, 0.16);
        softBlob(cr, kCx, 470, 26, 30, red, 0.16);
        softBlob(cr, kCx - 60, 640, 40, 24, shade(skin, -0.3), 0.08);
        softBlob(cr, kCx + 70, 350, 40, 24, red, 0.1);
    }
    cairo_restore(cr);
    // Nose: small, each girl her own.
    const Rgb noseLine = shade(skin, -0.38);
    setColor(cr, noseLine, 0.9);
    lineWidthPx(cr, 2.6);
    cairo_new_path(cr);
    switch (g.nose) {
        case 1:  // a button: two little nostrils under a round tip
            cairo_arc(cr, 373, 462, 3.2, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 393, 462, 3.2, 0, 2 * M_PI);
            setColor(cr, noseLine, 0.55);
            cairo_fill(cr);
            softBlob(cr, kCx, 474, 14, 11, Rgb{1, 1, 1}, 0.4);
            break;
        case 2:  // turned up: a small hook to one side
            cairo_move_to(cr, 388, 492);
            cairo_curve_to(cr, 396, 478, 398, 466, 388, 460);
            cairo_curve_to(cr, 382, 457, 375, 459, 371, 463);
            cairo_stroke(cr);
            softBlob(cr, 390, 476, 6, 8, Rgb{1, 1, 1}, 0.45);
            break;
        case 3:  // a soft wide curve
            cairo_move_to(cr, 363, 468);
            cairo_curve_to(cr, 370, 456, 396, 456, 403, 468);
            cairo_stroke(cr);
            softBlob(cr, kCx, 480, 9, 9, Rgb{1, 1, 1}, 0.4);
            break;
        default:  // a little arc with a hint of the bridge
            cairo_move_to(cr, 371, 464);
            cairo_curve_to(cr, 376, 454, 390, 454, 395, 464);
            cairo_stroke(cr);
            setColor(cr, shade(skin, -0.3), 0.2);
            lineWidthPx(cr, 3);
            cairo_new_path(cr);
            cairo_move_to(cr, 371, 520);
            cairo_curve_to(cr, 369, 500, 367, 490, 369, 476);
            cairo_stroke(cr);
            softBlob(cr, 386, 482, 6, 9, Rgb{1, 1, 1}, 0.45);
            break;
    }
    // Natural lips.
    lipsPath(cr);
    fillOutlinedWith(cr, g.lips, shade(g.lips, -0.35), 1.8);
    mouthLinePath(cr);
    setColor(cr, shade(g.lips, -0.5));
    lineWidthPx(cr, 2.2);
    cairo_stroke(cr);
    softBlob(cr, 388, 391, 14, 4, Rgb{1, 1, 1}, 0.45);
    // The smile lifts the cheeks: tiny creases at the mouth corners.
    setColor(cr, shade(skin, -0.35), 0.55);
    lineWidthPx(cr, 1.8);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + side * 56, 418);
        cairo_curve_to(cr, kCx + side * 60, 414, kCx + side * 61, 410, kCx + side * 59, 405);
        cairo_stroke(cr);
    }
}

void drawEyeWhites(cairo_t* cr, int girl) {
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        openingPath(cr, e, girl);
        setColor(cr, hex(0xfffcfc));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // Shade under the upper lid.
        cairo_pattern_t* gr = cairo_pattern_create_linear(0, e.cy + 20, 0, e.cy);
        cairo_pattern_add_color_stop_rgba(gr, 0, 0.7, 0.75, 0.88, 0.4);
        cairo_pattern_add_color_stop_rgba(gr, 1, 0.7, 0.75, 0.88, 0.0);
        cairo_set_source(cr, gr);
        cairo_paint(cr);
        cairo_pattern_destroy(gr);
        cairo_restore(cr);
        openingPath(cr, e, girl);
        setColor(cr, hex(0x9a6a6a), 0.5);
        lineWidthPx(cr, 1.4);
        cairo_stroke(cr);
    }
}

void drawPupils(cairo_t* cr, int n) {
    const Rgb c = palette::iris(n);
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        cairo_save(cr);
        // The pupil images are shared: only what every girl's opening shows.
        for (int girl = 1; girl <= 4; ++girl) {
            openingPath(cr, e, girl);
            cairo_clip(cr);
        }
        const double x = e.cx, y = e.cy + 1, r = kIrisR / kEyeScaleX;
        // The iris is a little taller than wide, less so than the eye.
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, kIrisTall * kEyeScaleX / kEyeScaleY);
        cairo_translate(cr, -x, -y);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y - 6, 2, x, y, r);
        const Rgb light = shade(c, 0.35), dark = shade(c, -0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 0.7, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_arc(cr, x, y, r - 0.8, 0, 2 * M_PI);
        setColor(cr, shade(c, -0.6));
        lineWidthPx(cr, 1.8);
        cairo_stroke(cr);
        // Iris rays.
        setColor(cr, shade(c, 0.5), 0.35);
        lineWidthPx(cr, 1.2);
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            cairo_move_to(cr, x + std::cos(a) * r * 0.44, y + std::sin(a) * r * 0.44);
            cairo_line_to(cr, x + std::cos(a) * r * 0.74, y + std::sin(a) * r * 0.74);
        }
        cairo_stroke(cr);
        const Rgb pupil = hex(0x1a1020);
        setColor(cr, pupil);
        if (n == 9) {
            heartPath(cr, x, y - 0.5, 7.5);
            setColor(cr, hex(0xffe0ee));
        } else if (n == 10) {
            starPath(cr, x, y, 9, 4, 5);
        } else if (n == 11) {
            cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        } else if (n == 12) {
            for (int i = 0; i < 5; ++i) {
                const double a = M_PI / 2 + i * 2 * M_PI / 5;
                ellipsePath(cr, x + std::cos(a) * 4, y + std::sin(a) * 4, 3.6, 3.6);
            }
            setColor(cr, hex(0xffffff));
        } else {
            cairo_arc(cr, x, y, 7.5, 0, 2 * M_PI);
        }
        cairo_fill(cr);
        if (n == 11) {
            // Galaxy eyes: tiny stars in the dark pupil.
            setColor(cr, hex(0xfff4a0));
            starPath(cr, x - 3, y + 2, 3, 1, 4);
            starPath(cr, x + 3, y - 3, 2, 0.7, 4);
            cairo_fill(cr);
        }
        // Two catch-lights: a big one high towards the outer corner, a small one low and inside.
        namespace P = proportions;
        setColor(cr, hex(0xffffff), 0.97);
        cairo_arc(cr, x - e.side * P::kCatchLightBigDx * r, y + P::kCatchLightBigDy * r,
                  P::kCatchLightBig * r, 0, 2 * M_PI);
        cairo_fill(cr);
        setColor(cr, hex(0xffffff), 0.9);
        cairo_arc(cr, x - e.side * P::kCatchLightSmallDx * r, y + P::kCatchLightSmallDy * r,
                  P::kCatchLightSmall * r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawLashes(cairo_t* cr, int style, Rgb colour, int girl) {
    setColor(cr, colour);
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        switch (style) {
            case 0:
                lidBandPath(cr, e, 1.2, 3.2);
                upperLashes(cr, e, 4, 0.55, 0.95, 8, 13, 3.2, 0.6);
                lowerLashes(cr, e, girl, 2, 0.7, 0.9, 6, 2.4);
                break;
            case 1:
                lidBandPath(cr, e, 1.8, 4.5);
                upperLashes(cr, e, 7, 0.35, 1.0, 12, 22, 4, 0.7);
                lowerLashes(cr, e, girl, 3, 0.6, 0.95, 8, 2.6);
                break;
            case 2:
                lidBandPath(cr, e, 3.5, 6.5);
                upperLashes(cr, e, 12, 0.1, 1.0, 16, 27, 5, 0.6);
                upperLashes(cr, e, 6, 0.3, 0.9, 13, 20, 4, 1.1, 2);
                lowerLashes(cr, e, girl, 4, 0.45, 0.95, 9, 3);
                break;
            case 3:
                lidBandPath(cr, e, 2.5, 4.5);
                upperLashes(cr, e, 9, 0.08, 0.95, 19, 21, 4.2, 0.15);
                lowerLashes(cr, e, girl, 7, 0.15, 0.92, 11, 3);
                break;
            default:
                lidBandPath(cr, e, 2.0, 6.0);
                upperLashes(cr, e, 6, 0.55, 1.0, 14, 30, 4.6, 1.8);
                lowerLashes(cr, e, girl, 2, 0.8, 0.95, 8, 2.6);
                break;
        }
        cairo_fill(cr);
    }
}

namespace {

// Both lists run in step: entry i of halfWidth belongs to point i of centre, so a point added to
// one needs a width in the other.
struct BrowShape {
    std::vector<Pt> centre;  ///< the viewer's left brow, inner end first
    std::vector<double> halfWidth;
};

BrowShape browShape(int shape) {
    switch (shape) {
        case 2:
            return {{{350, 595}, {325, 601}, {300, 604}, {277, 602}, {256, 596}}, {9, 8.8, 8, 6, 2.4}};
        case 3:
            return {{{348, 596}, {330, 608}, {310, 618}, {288, 613}, {261, 597}}, {5.2, 5, 4.6, 3.6, 1.4}};
        case 4:
            return {{{345, 597}, {326, 610}, {305, 614}, {286, 610}, {269, 600}}, {8.5, 8.2, 7.2, 5.6, 3}};
        default:
            return {{{350, 595}, {328, 606}, {303, 612}, {280, 608}, {257, 597}}, {7, 7, 6, 4.5, 1.8}};
    }
}

}  // namespace

void drawBrows(cairo_t* cr, int shape, Rgb colour) {
    BrowShape b = browShape(shape);
    // Brows sit a little higher over the big eyes.
    for (Pt& p : b.centre) p.y += kBrowLift;
    for (int side : {-1, 1}) {
        std::vector<Pt> c = side < 0 ? b.centre : mirrorX(b.centre, kCx);
        ShapeGroup gr;
        gr.add([&](cairo_t* x) { limbPath(x, c, b.halfWidth); });
        gr.paintOutlined(cr, colour, shade(colour, -0.3), 0.8);
        // Hairs.
        cairo_save(cr);
        gr.clipTo(cr);
        setColor(cr, shade(colour, 0.25), 0.5);
        lineWidthPx(cr, 1.3);
        // Four hairs per segment at 0, 0.25, 0.5 and 0.75. Stopping short of 1 avoids doubling the
        // hair where the next segment starts; five centre points give 16 hairs. They are stroked
        // as one path, so crossing hairs do not add up to darker spots.
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                const double t = k / 4.0;
                const Pt p{c[i].x + (c[i + 1].x - c[i].x) * t, c[i].y + (c[i + 1].y - c[i].y) * t};
                cairo_move_to(cr, p.x + side * 3, p.y - 5);
                cairo_line_to(cr, p.x - side * 4, p.y + 5);
            }
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawLids(cairo_t* cr, Rgb skin, bool half, int girl) {
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        cairo_save(cr);
        if (half) {
            cairo_rectangle(cr, e.cx - 60, e.cy - 3, 120, 60);
            cairo_clip(cr);
        }
        openingPath(cr, e, girl, 3);
        setColor(cr, shade(skin, -0.05));
        cairo_fill(cr);
        cairo_restore(cr);
        // Soft crease.
        setColor(cr, shade(skin, -0.35), 0.5);
        lineWidthPx(cr, 1.8);
        lidPath(cr, e, 6);
        cairo_stroke(cr);
        // The closed lash line.
        const double s = e.side;
        const double y0 = half ? e.cy - 2 : e.cy - 4;
        const double dip = half ? 4 : 11;
        cairo_new_path(cr);
        cairo_move_to(cr, e.cx - s * 31, e.cy - 1);
        cairo_curve_to(cr, e.cx - s * 15, y0 - dip, e.cx + s * 15, y0 - dip, e.cx + s * 34, e.cy + 2);
        setColor(cr, palette::naturalLash());
        lineWidthPx(cr, 3.4);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double t = 0.45 + 0.17 * i;
            const double x = e.cx - s * 31 + (s * 65) * t;
            const double y = y0 - dip * 0.75 * std::sin(M_PI * t) + (t > 0.8 ? 2 : 0);
            lash(cr, {x, y}, {s * 0.5, -0.86}, {s * 0.7, 0}, 9, 2.6);
        }
        cairo_fill(cr);
    }
}

void drawLiner(cairo_t* cr, int style, Rgb c, int girl) {
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        const double s = e.side;
        setColor(cr, c);
        switch (style) {
            case 1:
                lidBandPath(cr, e, 1.6, 3.0);
                cairo_fill(cr);
                break;
            case 2:
                lidBandPath(cr, e, 1.5, 5.5);
                cairo_fill(cr);
                polyPath(cr,
                         {{e.cx + s * 28, e.cy + 3}, {e.cx + s * 50, e.cy + 20}, {e.cx + s * 26, e.cy + 13}});
                cairo_fill(cr);
                break;
            case 3: {
                // Smoky: a soft halo, a bold line, a lower line on the outer half.
                cairo_save(cr);
                setColor(cr, c, 0.3);
                lineWidthPx(cr, 9);
                lidPath(cr, e, 3);
                cairo_stroke(cr);
                cairo_restore(cr);
                setColor(cr, c);
                lidBandPath(cr, e, 3.5, 6.5);
                cairo_fill(cr);
                // Under the shared image's lowest lids the line starts further out, where it stays
                // inside the liner image.
                const double t0 = girl == kEveryGirl ? 0.7 : 0.4;
                std::vector<Pt> pts;
                for (int i = 0; i <= 12; ++i) pts.push_back(lowerLidAt(e, girl, t0 + (1 - t0) * i / 12.0));
                smoothPath(cr, pts, false);
                lineWidthPx(cr, 3.2);
                cairo_stroke(cr);
                break;
            }
            default: {
                // Graphic: a thin line, a floating crease line and dots.
                lidBandPath(cr, e, 1.2, 2.6);
                cairo_fill(cr);
                cairo_new_path(cr);
                cairo_move_to(cr, e.cx - s * 6, e.cy + 30);
                cairo_curve_to(cr, e.cx + s * 14, e.cy + 33, e.cx + s * 32, e.cy + 28, e.cx + s * 46,
                               e.cy + 16);
                lineWidthPx(cr, 2.6);
                cairo_stroke(cr);
                for (int i = 0; i < 3; ++i) {
                    cairo_arc(cr, e.cx + s * (42 - i * 9), e.cy + 5 - i * 4.5, 2.4, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
                break;
            }
        }
    }
}

namespace {

// Runs from the inner corner over the lid, out past the outer corner and back under the eye. It
// covers the opening too, so a caller that must keep the eye clear has to clip it out first, as
// drawMadeUpFace does.
void shadowRegionPath(cairo_t* cr, const Eye& e) {
    const double s = e.side;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, e.cx - s * 33, e.cy - 1);
    cairo_curve_to(cr, e.cx - s * 22, e.cy + 34, e.cx + s * 12, e.cy + 42, e.cx + s * 34, e.cy + 30);
    cairo_curve_to(cr, e.cx + s * 44, e.cy + 24, e.cx + s * 50, e.cy + 16, e.cx + s * 52, e.cy + 8);
    cairo_curve_to(cr, e.cx + s * 46, e.cy - 8, e.cx + s * 30, e.cy - 20, e.cx, e.cy - 20);
    cairo_curve_to(cr, e.cx - s * 20, e.cy - 20, e.cx - s * 30, e.cy - 10, e.cx - s * 33, e.cy - 1);
    cairo_close_path(cr);
}

}  // namespace

void drawShadow(cairo_t* cr, int n) {
    const palette::Shadow sh = palette::shadow(n);
    // A seed fixed by the shadow number gives the same glitter on every run. One generator serves
    // both eyes, so the second eye gets different specks and not a mirror image.
    Random rng(700 + n);
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        const double s = e.side;
        cairo_save(cr);
        // Soft rim, then the colour running from lid to crease at the outer corner.
        shadowRegionPath(cr, e);
        setColor(cr, sh.lid, 0.35);
        // The line is centred on the edge. Its inner half disappears under the fill that follows
        // and the outer half remains as the soft rim.
        lineWidthPx(cr, 8);
        cairo_stroke(cr);
        shadowRegionPath(cr, e);
        cairo_pattern_t* g = cairo_pattern_create_linear(e.cx - s * 30, e.cy, e.cx + s * 50, e.cy + 10);
        cairo_pattern_add_color_stop_rgba(g, 0, sh.lid.r, sh.lid.g, sh.lid.b, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 0.5, sh.lid.r, sh.lid.g, sh.lid.b, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, sh.crease.r, sh.crease.g, sh.crease.b, 0.95);
        cairo_set_source(cr, g);
        // The path is kept for the clip below, which holds the corner tint and the glitter inside
        // the shadow.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_clip(cr);
        softBlob(cr, e.cx + s * 40, e.cy + 20, 30, 18, sh.crease, 0.7);
        if (sh.glitter) glitter(cr, rng, 18, e.cx - 40, e.cy - 18, e.cx + 40, e.cy + 38, Rgb{1, 1, 1}, 2.4);
        cairo_restore(cr);
    }
}

void drawShadowHighlight(cairo_t* cr) {
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        // Three lights in turn: along the top of the shadow, in the inner corner and on the middle
        // of the lid. The side factor mirrors the first two for the other eye.
        softBlob(cr, e.cx + e.side * 6, e.cy + 37, 36, 7, Rgb{1, 1, 1}, 0.85);
        softBlob(cr, e.cx - e.side * 31, e.cy + 1, 7, 7, Rgb{1, 1, 1}, 0.95);
        softBlob(cr, e.cx, e.cy + 24, 12, 5, hex(0xfff6e0), 0.8);
    }
}

void drawBlush(cairo_t* cr, int shape, Rgb c, double alpha) {
    for (int side : {-1, 1}) {
        const double cx = kCx + side * kCheekDx, cy = kCheekY;
        switch (shape) {
            case 2:
                cairo_save(cr);
                cairo_translate(cr, cx + side * 8, cy + 10);
                cairo_rotate(cr, side * -0.45);
                softBlob(cr, 0, 0, 62, 24, c, 0.85 * alpha);
                cairo_restore(cr);
                break;
            case 3:
                cairo_save(cr);
                heartPath(cr, cx, cy, 30);
                setColor(cr, c, 0.35 * alpha);
                lineWidthPx(cr, 10);
                cairo_stroke_preserve(cr);
                setColor(cr, c, 0.7 * alpha);
                cairo_fill(cr);
                cairo_restore(cr);
                break;
            case 4:
                softBlob(cr, cx - side * 20, cy + 22, 74, 22, c, 0.7 * alpha);
                break;
            default:
                softBlob(cr, cx, cy, 46, 36, c, 0.62 * alpha);
                break;
        }
    }
    if (shape == 4) softBlob(cr, kCx, kCheekY + 28, 40, 14, c, 0.6 * alpha);
}

void drawBlushHighlight(cairo_t* cr) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, kCx + side * 100, 482);
        cairo_rotate(cr, side * -0.3);
        softBlob(cr, 0, 0, 26, 8, Rgb{1, 1, 1}, 0.9);
        cairo_restore(cr);
    }
    softBlob(cr, kCx + 2, 472, 6, 6, Rgb{1, 1, 1}, 0.9);
    softBlob(cr, kCx, 352, 12, 5, Rgb{1, 1, 1}, 0.7);
}

// Range 1 has one colour for both lips and no glitter. Any other range takes a pair from
// lipstick2, and n must be a number that the chosen list knows.
void drawLipstick(cairo_t* cr, int range, int n) {
    Rgb top, bottom;
    bool sparkle = false;
    if (range == 1) {
        top = bottom = palette::lipstick1(n);
    } else {
        const palette::LipDuo d = palette::lipstick2(n);
        top = d.top, bottom = d.bottom, sparkle = d.glitter;
    }
    cairo_save(cr);
    lipsPath(cr);
    cairo_clip(cr);
    // Upper lip above the mouth line, lower lip below it, blended across for an ombre.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 423, 0, 383);
    // The gradient runs down from y 423 to 383. The upper colour holds to 0.45, which is y 405,
    // and the lower one starts at 0.55, y 401, so the blend falls near the mouth line. With equal
    // colours the lips come out plain.
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, bottom.r, bottom.g, bottom.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (sparkle) {
        Random rng(900 + n);
        glitter(cr, rng, 22, 331, 384, 435, 423, Rgb{1, 1, 1}, 2.0);
    }
    softBlob(cr, 392, 392, 16, 5, Rgb{1, 1, 1}, 0.35);
    cairo_restore(cr);
    // Built again because the clip used up the path, and stroked after the restore so the line
    // keeps its outer half.
    lipsPath(cr);
    setColor(cr, shade(bottom, -0.35));
    lineWidthPx(cr, 1.8);
    cairo_stroke(cr);
    mouthLinePath(cr);
    setColor(cr, shade(top, -0.5));
    lineWidthPx(cr, 2.0);
    cairo_stroke(cr);
}

void drawLipGloss(cairo_t* cr) {
    // Nothing clips these spots to the lips, so their places and sizes have to fit inside
    // lipsPath: two on the lower lip, two on the upper.
    softBlob(cr, 390, 392, 20, 5.5, Rgb{1, 1, 1}, 0.95);
    softBlob(cr, 364, 394, 8, 3, Rgb{1, 1, 1}, 0.8);
    softBlob(cr, 369, 415, 6, 2.5, Rgb{1, 1, 1}, 0.85);
    softBlob(cr, 398, 415, 6, 2.5, Rgb{1, 1, 1}, 0.85);
}

void drawMadeUpFace(cairo_t* cr, const GirlLook& g) {
    const int girl = girlOf(g);
    cairo_save(cr);
    clipOutEyes(cr, girl);
    drawShadow(cr, g.shadow);
    cairo_restore(cr);
    cairo_save(cr);
    // The made-up face lies above the lips' lower edge: keep the blush above it.
    cairo_rectangle(cr, 0, 374, 800, 400);
    cairo_clip(cr);
    // Her everyday blush is a light flush, not a painted circle.
    drawBlush(cr, g.blushShape, palette::blush(g.blushColour), 0.6);
    cairo_restore(cr);
    drawLipstick(cr, 1, g.lipstick);
    drawLipGloss(cr);
    drawLiner(cr, g.linerStyle, palette::liner(g.linerColour), girl);
    drawLashes(cr, g.lashStyle, palette::lash(g.lashColour), girl);
}

}  // namespace assetgen::figures::girl
