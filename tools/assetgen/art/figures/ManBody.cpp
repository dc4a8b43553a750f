// SPDX-License-Identifier: MIT
// The man: his body lines and four bodies of their own (head, face, hair and the pose of his
// free hand). He is a child's figure like the girls: a big head with large eyes and two
// catch-lights, a soft smile and the girls' outline weight.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/ManLines.h"
#include "tools/assetgen/art/figures/Random.h"

namespace assetgen::figures::man {

using namespace lines;

namespace lines {

// Lists only the -x half, from the neck down the side to the hem, for mirrorClose to complete
// about C. A positive g lifts the shoulders and pushes the sides out but leaves the last two
// points alone: with g = 4 the waist at 625 moves from C - 42 to C - 46 and the neck from 800 to
// 804, while the hem stays at 518.
std::vector<Pt> torsoOutline(double g) {
    return mirrorClose({{C, 800 + g},
                        {C - 16 - g * 0.3, 799 + g},
                        {C - 32, 790 + g},
                        {C - 48 - g, 781 + g},
                        {C - 55 - g, 764},
                        {C - 54 - g, 730},
                        {C - 49 - g, 690},
                        {C - 43 - g, 650},
                        {C - 42 - g, 625},
                        {C - 45 - g, 590},
                        {C - 47 - g, 560},
                        {C - 43 - g, 535},
                        {C - 22, 520},
                        {C, 518}},
                       C);
}

// A positive endY cuts the arm short by raising its last point: 610 ends it at 610, while 580
// changes nothing, because the arm already ends higher, at 596. Keep endY below 628, the height of
// the point before, or the path doubles back on itself.
void leftArm(cairo_t* cr, double grow, double endY) {
    std::vector<Pt> c{{C - 46, 772}, {C - 58, 722}, {C - 65, 672}, {C - 66, 628}, {C - 65, 596}};
    if (endY > 0) c.back().y = std::max(c.back().y, endY);
    limbPath(cr, c, {13 + grow, 12 + grow, 11 + grow, 10 + grow, 9 + grow});
}

namespace {
// The upper arm's last point repeats as the forearm's first, so the two limbs meet at the elbow;
// move both together. The wrist at 742 sits just under the fist drawn round (kFistX, kFistY), so
// this pose and those constants belong together.
const ArmPose kRaisedFist{
    {{C + 46, 772}, {C + 72, 724}, {470, 680}}, {{470, 680}, {476, 712}, {476, 742}}, RightHand::RaisedFist};
/// Each man's own pose on the revolver: waving beside his head, the arm hanging easy, a thumb
/// up in front of him, a victory sign held high.
const ArmPose kOwnPoses[4] = {
    {{{C + 46, 772}, {C + 76, 728}, {C + 98, 690}},
     {{C + 98, 690}, {C + 110, 728}, {C + 114, 772}},
     RightHand::Waving},
    {{{C + 46, 772}, {C + 58, 722}, {C + 65, 672}},
     {{C + 65, 672}, {C + 67, 628}, {C + 66, 596}},
     RightHand::Hanging},
    {{{C + 46, 772}, {C + 68, 722}, {C + 82, 676}},
     {{C + 82, 676}, {C + 100, 694}, {C + 114, 712}},
     RightHand::ThumbUp},
    {{{C + 46, 772}, {C + 70, 800}, {C + 86, 832}},
     {{C + 86, 832}, {C + 92, 866}, {C + 94, 896}},
     RightHand::VSign},
};
// The pose is ambient state read through armPose(), so the arm functions need no pose argument. It
// is held per thread, so drawing one man on one thread does not change the arm on another. It
// points only at the constant poses above, which outlive any scope.
thread_local const ArmPose* tCurrentPose = &kRaisedFist;

// Runs the width evenly from w0 at the first point to w1 at the last, then adds grow throughout:
// 13 to 11 over three points with grow 2 gives 15, 14, 13. It needs at least two points, since the
// step divides by the count less one.
void armLine(cairo_t* cr, const std::vector<Pt>& pts, double w0, double w1, double grow) {
    std::vector<double> w;
    for (size_t k = 0; k < pts.size(); ++k)
        w.push_back(w0 + (w1 - w0) * static_cast<double>(k) / static_cast<double>(pts.size() - 1) + grow);
    limbPath(cr, pts, w);
}
}  // namespace

// Outside any PoseScope this is the raised fist. The reference names one fixed pose, so it does
// not follow a later change of scope; ask again after entering or leaving one.
const ArmPose& armPose() {
    return *tCurrentPose;
}

// The old pose is saved in the initialiser, before the body replaces it. Ids count from 1 and wrap
// after 4, so 5 takes the first pose again; an id below 1 would give a negative index.
PoseScope::PoseScope(int id) : m_previous(tCurrentPose) {
    tCurrentPose = &kOwnPoses[(id - 1) % 4];
}

// Puts back what was current on entry and not simply the raised fist, so scopes can nest. They
// must end in reverse order and on the thread that opened them.
PoseScope::~PoseScope() {
    tCurrentPose = m_previous;
}

// The forearm is listed from elbow to wrist, so its last point is the wrist; a pose given the
// other way round would put the hand at the elbow.
Pt wristOf(const ArmPose& p) {
    return p.fore.back();
}

// A unit vector taken from the last two forearm points only, so a bent forearm turns the hand by
// its final stretch. For the raised fist, (476, 712) to (476, 742) gives (0, 1), straight up.
// Those two points must differ, or the length is zero.
Pt forearmDirection(const ArmPose& p) {
    const Pt a = p.fore[p.fore.size() - 2], b = p.fore.back();
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return {(b.x - a.x) / len, (b.y - a.y) / len};
}

// Ends at width 11, where rightForearm starts, so the elbow shows no step. A grow value has to be
// the same in both calls to keep it that way.
void rightUpperArm(cairo_t* cr, double grow) {
    armLine(cr, armPose().upper, 13, 11, grow);
}

// Kept apart from the upper arm so that a caller can draw something between the two, or draw only
// one of them.
void rightForearm(cairo_t* cr, double grow) {
    armLine(cr, armPose().fore, 11, 9.5, grow);
}

// side is -1 or 1 and mirrors the leg about C. The top at 545 lies inside the torso, which reaches
// down to 518, so the hip joint is hidden when the two are painted as one shape.
void leg(cairo_t* cr, int side, double grow) {
    const double s = side;
    limbPath(
        cr,
        {{C + s * 22, 545}, {C + s * 23, 460}, {C + s * 23, 400}, {C + s * 23, 340}, {C + s * 23, kAnkleY}},
        {22 + grow, 18 + grow, 15 + grow, 13 + grow, 11 + grow});
}

}  // namespace lines

namespace {

// --- Head -------------------------------------------------------------------
// Head points are given in skull heights from his chin: (u, v) lies at
// (C + u H, kChinY + v H); the hair reaches about 1.1 H, the top of his head.
// The eyes follow the shared proportions, which count the head to the top of the hair.

/// The eye line and the eyes' centres off the middle, in skull heights; an eye's half sizes in pixels.
constexpr double kEyeV = proportions::kEyeLine * kHeadPx / H;
// The shared eye height is a fraction of the head's height, so it is multiplied by kHeadPx and
// halved to give a radius.
constexpr double kEyeRy = proportions::kEyeHeight * kHeadPx / 2;
// The eye width is a fraction of the head's width, hence the extra factor that first turns the
// head's height into its width.
constexpr double kEyeRx = proportions::kEyeWidth * proportions::kHeadWidthToHeight * kHeadPx / 2;
// With the centre 2 rx off the middle and the eye reaching rx inwards, each inner corner lies rx
// from the middle, which leaves a gap of 2 rx, one eye wide.
constexpr double kEyeU = 2 * kEyeRx / H;  // the gap between the eyes is about one eye
/// Features placed for an eye line at 0.43 and eyes 0.148 off the middle move with the eyes.
Pt fp(double u, double v) {
    // Scales u by how far the eyes have moved out and shifts v by how far the eye line has moved.
    // Were kEyeV 0.40, a brow given at 0.60 would land at 0.57. Only the brows go through this;
    // the nose and mouth use hp and stay where they are.
    return {C + u * (kEyeU / 0.148) * H, kChinY + (v + kEyeV - 0.43) * H};
}
std::vector<Pt> fps(const std::vector<Pt>& uv) {
    std::vector<Pt> out;
    out.reserve(uv.size());
    for (const Pt& p : uv) out.push_back(fp(p.x, p.y));
    return out;
}

// v is 0 at the chin and 1 at the top of the skull, and grows upwards like every y here. u is also
// counted in skull heights, not widths, so one step is the same length both ways.
Pt hp(double u, double v) {
    return {C + u * H, kChinY + v * H};
}
std::vector<Pt> hps(const std::vector<Pt>& uv) {
    std::vector<Pt> out;
    out.reserve(uv.size());
    for (const Pt& p : uv) out.push_back(hp(p.x, p.y));
    return out;
}

/// The head's outline, ears and hair are drawn for a head 0.85 of its height wide and widen with
/// the shared head width; the features keep their own spacing.
constexpr double kWide = proportions::kHeadWidthToHeight / 0.85;
// Only u is stretched. Things that must meet the head's edge, such as hair, ears and beard, need
// this mapping, or a change of head width would leave them floating or cut off.
Pt wp(double u, double v) {
    return hp(u * kWide, v);
}
std::vector<Pt> wps(const std::vector<Pt>& uv) {
    std::vector<Pt> out;
    out.reserve(uv.size());
    for (const Pt& p : uv) out.push_back(wp(p.x, p.y));
    return out;
}

// Ids start at 1 and the table at 0. An id of 0 would turn into a huge index once cast to size_t,
// so callers must pass a real man's id.
const ManFeatures& featuresOf(int id) {
    return manFeatures()[static_cast<size_t>(id - 1)];
}
const ManLook& lookOf(int id) {
    return men()[static_cast<size_t>(id - 1)];
}

// The upper points are the same for every man so that each hair shape fits each skull; only cheek,
// jaw and chin vary. The point at 0.33 blends cheek and jaw to keep the side smooth: a cheek of
// 0.42 and a jaw of 0.30 give 0.231 + 0.135 = 0.366.
std::vector<Pt> faceOutline(const ManFeatures& f) {
    return mirrorClose(wps({{0, 1.0},
                            {-0.21, 0.985},
                            {-0.34, 0.93},
                            {-0.405, 0.82},
                            {-0.415, 0.67},
                            {-f.cheek, 0.50},
                            {-(f.cheek * 0.55 + f.jaw * 0.45), 0.33},
                            {-f.jaw, 0.18},
                            {-(f.chin + 0.07), 0.06},
                            {-f.chin, 0.012},
                            {0, 0}}),
                       C);
}

/// The head's own turn: tilted about his neck.
void tiltHead(cairo_t* cr, const ManFeatures& f) {
    // The pivot lies a little below the chin, inside the neck, so the head leans without sliding
    // off it. With y upwards, a positive tilt leans the crown towards +x. The turn stays in the
    // context, so callers wrap it in save and restore.
    const Pt pivot = hp(0, -0.08);
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_rotate(cr, -f.tilt * M_PI / 180);
    cairo_translate(cr, -pivot.x, -pivot.y);
}

void earPath(cairo_t* cr, const ManFeatures& f, int s) {
    // The centre sits just outside the cheek, so the face, painted after the ears, covers their
    // inner halves. The radii follow H and the man's own ear size, not kWide, so a wider head
    // moves the ears but does not fatten them.
    const Pt e = wp(s * (f.cheek + 0.01), 0.47);
    ellipsePath(cr, e.x, e.y, 0.062 * H * f.ears, 0.098 * H * f.ears);
}

void drawEyes(cairo_t* cr, const ManLook& m, Rgb skin) {
    using namespace proportions;
    const double ry = kEyeRy, rx = kEyeRx;
    // The iris is sized from the eye's height, and its width is derived from that, so a wider eye
    // shows more white and not a bigger iris.
    const double irisY = kIrisToEyeHeight * kEyeRy, irisX = irisY / kIrisTallness;
    const Rgb lash = hex(0x2a1a22);
    for (int s : {-1, 1}) {
        const Pt e = hp(s * kEyeU, kEyeV);
        // The white, a little fuller at the top.
        auto white = [&](cairo_t* c) {
            cairo_new_path(c);
            cairo_move_to(c, e.x - rx, e.y);
            // A curve with both handles at the same height rises to three quarters of it, so 1.35
            // ry tops out at about 1.01 ry and the lower 1.3 ry at about 0.98 ry. The eye
            // therefore keeps its intended height although the factors look too large.
            cairo_curve_to(c, e.x - rx, e.y + ry * 1.35, e.x + rx, e.y + ry * 1.35, e.x + rx, e.y);
            cairo_curve_to(c, e.x + rx, e.y - ry * 1.3, e.x - rx, e.y - ry * 1.3, e.x - rx, e.y);
            cairo_close_path(c);
        };
        white(cr);
        fillOutlinedWith(cr, hex(0xffffff), shade(skin, -0.5), kInner * 0.6);
        // The clip keeps iris, pupil and catch-lights inside the white, so a large iris is cut by
        // the lids. The outline is built a second time because the first one went into the fill.
        cairo_save(cr);
        white(cr);
        cairo_clip(cr);
        // Each iris is nudged 0.4 px outwards, mirrored by s, and 0.4 px down.
        const Pt ic{e.x + s * 0.4, e.y - 0.4};
        const double iris = irisY;
        ellipsePath(cr, ic.x, ic.y, irisX, irisY);
        // The gradient's bright start lies 0.4 of the iris below its centre, as y grows upwards,
        // so the iris is dark under the upper lid and glows near the bottom.
        cairo_pattern_t* g = cairo_pattern_create_radial(ic.x, ic.y - iris * 0.4, 0, ic.x, ic.y, iris);
        const Rgb deep = shade(m.eyes, -0.45), light = shade(m.eyes, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
        cairo_set_source(cr, g);
        // Keeps the path so that the dark ring below is stroked on exactly the same ellipse.
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern, so ours can go at once; left out, it
        // would leak one pattern for each eye.
        cairo_pattern_destroy(g);
        setColor(cr, shade(m.eyes, -0.7));
        lineWidthPx(cr, 0.8);
        cairo_stroke(cr);
        ellipsePath(cr, ic.x, ic.y, irisX * 0.5, irisY * 0.5);
        setColor(cr, hex(0x140c18));
        cairo_fill(cr);
        // Two catch-lights, the big one towards the outer corner.
        ellipsePath(cr, ic.x - s * kCatchLightBigDx * iris, ic.y + kCatchLightBigDy * iris,
                    kCatchLightBig * iris, kCatchLightBig * iris);
        ellipsePath(cr, ic.x - s * kCatchLightSmallDx * iris, ic.y + kCatchLightSmallDy * iris,
                    kCatchLightSmall * iris, kCatchLightSmall * iris);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        // The clip must be gone before the lid line, which runs past the white to 1.22 rx and
        // would otherwise lose its flick.
        cairo_restore(cr);
        // The upper lid line with a short flick at the outer corner.
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - s * rx * 1.02, e.y + ry * 0.1);
        cairo_curve_to(cr, e.x - s * rx * 0.7, e.y + ry * 1.05, e.x + s * rx * 0.6, e.y + ry * 1.1,
                       e.x + s * rx * 1.05, e.y + ry * 0.3);
        cairo_line_to(cr, e.x + s * rx * 1.22, e.y + ry * 0.55);
        setColor(cr, lash);
        lineWidthPx(cr, kLine * 1.1);
        cairo_stroke(cr);
    }
}

// The brows are given for the +x side and mirrored by s. Styles 1 and the default are stroked in
// the colour set before the switch; 2 and 3 are filled shapes with their own outline. A brow
// number without a case falls to the thin, high one.
void drawBrows(cairo_t* cr, const ManLook& m, const ManFeatures& f) {
    const Rgb c = shade(m.hair, m.hairStyle == 4 ? -0.35 : -0.15);
    for (int s : {-1, 1}) {
        auto P = [s](double u, double v) { return fp(s * u, v); };
        setColor(cr, c);
        cairo_new_path(cr);
        switch (f.brows) {
            case 1: {  // a soft arch
                const Pt a = P(0.075, 0.565), b = P(0.12, 0.60), d = P(0.2, 0.60), e = P(0.235, 0.57);
                cairo_move_to(cr, a.x, a.y);
                cairo_curve_to(cr, b.x, b.y, d.x, d.y, e.x, e.y);
                lineWidthPx(cr, 3.0);
                cairo_stroke(cr);
                break;
            }
            case 2: {  // short and bold, raised
                smoothPath(cr,
                           fps({{s * 0.08, 0.575},
                                {s * 0.12, 0.615},
                                {s * 0.21, 0.615},
                                {s * 0.225, 0.595},
                                {s * 0.15, 0.592}}),
                           true, 0.8);
                fillOutlinedWith(cr, c, shade(c, -0.3), 0.6);
                break;
            }
            case 3: {  // thick and bushy
                smoothPath(cr,
                           fps({{s * 0.065, 0.56},
                                {s * 0.09, 0.595},
                                {s * 0.17, 0.615},
                                {s * 0.25, 0.59},
                                {s * 0.245, 0.57},
                                {s * 0.16, 0.585},
                                {s * 0.09, 0.565}}),
                           true, 0.8);
                fillOutlinedWith(cr, c, shade(c, -0.3), 0.6);
                break;
            }
            default: {  // thin and high
                const Pt a = P(0.08, 0.585), b = P(0.11, 0.635), d = P(0.2, 0.64), e = P(0.24, 0.6);
                cairo_move_to(cr, a.x, a.y);
                cairo_curve_to(cr, b.x, b.y, d.x, d.y, e.x, e.y);
                lineWidthPx(cr, 2.0);
                cairo_stroke(cr);
                break;
            }
        }
    }
}

void drawNose(cairo_t* cr, Rgb skin, const ManFeatures& f) {
    const Rgb c = shade(skin, -0.4);
    setColor(cr, c);
    lineWidthPx(cr, kInner);
    cairo_new_path(cr);
    auto curve = [cr](Pt a, Pt b, Pt d, Pt e) {
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, b.x, b.y, d.x, d.y, e.x, e.y);
    };
    switch (f.nose) {
        case 1:  // a button
            curve(hp(0.02, 0.31), hp(0.06, 0.27), hp(0.04, 0.235), hp(-0.01, 0.245));
            break;
        case 2:  // straight
            curve(hp(0.035, 0.37), hp(0.04, 0.31), hp(0.05, 0.265), hp(0.0, 0.25));
            break;
        case 3:  // broad, with nostrils
            curve(hp(-0.06, 0.27), hp(-0.05, 0.235), hp(0.05, 0.235), hp(0.06, 0.27));
            // The curve is stroked before the nostrils are added; in one path, the fill below
            // would also fill the hollow of the curve.
            cairo_stroke(cr);
            for (int s : {-1, 1}) {
                const Pt n = hp(s * 0.03, 0.255);
                ellipsePath(cr, n.x, n.y, 1.4, 1.0);
            }
            setColor(cr, c, 0.8);
            cairo_fill(cr);
            break;
        default:  // small and pointed
            curve(hp(0.03, 0.3), hp(0.035, 0.27), hp(0.03, 0.25), hp(-0.015, 0.255));
            break;
    }
    // Draws the curve of the other styles. The broad nose has already used up its path, so nothing
    // is left for it here.
    cairo_stroke(cr);
    // A touch of light on the tip.
    const Pt t = hp(0.0, 0.275);
    softBlob(cr, t.x, t.y, 4, 3, Rgb{1, 1, 1}, 0.35, -1);
}

void drawMouth(cairo_t* cr, Rgb skin, const ManFeatures& f) {
    // hp measures in units of H, so w is a fraction of the skull's height, and w * H turns it into
    // pixels further down.
    const double w = f.mouth == 2 ? 0.2 : 0.17;  // mouth width in head heights
    const double lift = proportions::kSmileLift * w;
    // The corners lie at 0.15 plus the lift and the middle is pulled towards 0.115, which is what
    // bends the line into a smile.
    const Pt l = hp(-w / 2, 0.15 + lift), r = hp(w / 2, 0.15 + lift), mid = hp(0, 0.115);
    const Rgb line = hex(0x7a2a36);
    if (f.mouth == 2) {
        // An open grin: teeth at the top, a tongue at the bottom.
        auto grin = [&](cairo_t* c) {
            cairo_new_path(c);
            const Pt tl = hp(-w / 4, 0.16 + lift * 0.6), tr = hp(w / 4, 0.16 + lift * 0.6);
            cairo_move_to(c, l.x, l.y);
            cairo_curve_to(c, tl.x, tl.y, tr.x, tr.y, r.x, r.y);
            // This curve runs back from the right corner to the left, so its first control point
            // is the one on the +x side. Swapped, the lower lip would cross over itself.
            const Pt bl = hp(w * 0.32, 0.07), br = hp(-w * 0.32, 0.07);
            cairo_curve_to(c, bl.x, bl.y, br.x, br.y, l.x, l.y);
            cairo_close_path(c);
        };
        grin(cr);
        fillOutlinedWith(cr, hex(0x8a2232), line, kInner);
        cairo_save(cr);
        grin(cr);
        cairo_clip(cr);
        const Pt t = hp(0, 0.155);
        // As wide as the whole mouth, so the teeth reach both corners and the clip trims them to
        // the grin's shape.
        ellipsePath(cr, t.x, t.y, w * H * 0.5, 3.2);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        const Pt tg = hp(0.01, 0.075);
        ellipsePath(cr, tg.x, tg.y, w * H * 0.24, 4);
        setColor(cr, hex(0xf07a8a));
        cairo_fill(cr);
        cairo_restore(cr);
        // The grin is complete here: the closed smile, the lip shade and the freckles below apply
        // to the other mouths only.
        return;
    }
    // A soft closed smile, with rounded corners.
    cairo_new_path(cr);
    cairo_move_to(cr, l.x, l.y);
    // The line dips three quarters of the way to the height of its handles. Without any lift,
    // corners at 0.15 and handles at 0.115 would put its lowest point at about 0.124.
    cairo_curve_to(cr, l.x + w * H * 0.2, mid.y, r.x - w * H * 0.2, mid.y, r.x, r.y);
    setColor(cr, line);
    lineWidthPx(cr, kInner * 1.25);
    cairo_stroke(cr);
    // A tiny slanted tick at each end softens the corner; the side is read from the point's place
    // relative to C, so the tick slants outwards and up on both.
    for (const Pt& p : {l, r}) {
        const double s = p.x < C ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, p.x - s * 1.5, p.y + 1.2);
        cairo_line_to(cr, p.x + s * 0.8, p.y - 0.4);
        lineWidthPx(cr, kInner);
        cairo_stroke(cr);
    }
    // The lower lip's soft shade (a beard takes its place).
    const Pt lip = hp(0, 0.085);
    if (f.mouth != 3) softBlob(cr, lip.x, lip.y, w * H * 0.28, 2.6, shade(skin, -0.25), 0.45, -1);
    if (f.mouth == 4) {
        // Freckles across the nose.
        setColor(cr, shade(skin, -0.35), 0.7);
        for (int s : {-1, 1})
            for (const Pt& d : {Pt{0.11, 0.32}, Pt{0.15, 0.29}, Pt{0.19, 0.325}, Pt{0.155, 0.35}}) {
                const Pt q = hp(s * d.x, d.y);
                ellipsePath(cr, q.x, q.y, 1.0, 1.0);
            }
        cairo_fill(cr);
    }
}

/// The trimmed beard of man 3: along the jaw and under the mouth, with a moustache.
void drawBeard(cairo_t* cr, const ManLook& m, const ManFeatures& f) {
    // Only the upper edge is the real beard line, dipping from the cheeks to 0.07 under the mouth.
    // The rest deliberately overshoots the head, down to -0.2, and the face clip cuts it, so the
    // beard follows any jaw exactly.
    const auto beard = [](cairo_t* c) {
        smoothPath(c,
                   wps({{-0.5, 0.52},
                        {-0.395, 0.52},
                        {-0.36, 0.36},
                        {-0.29, 0.23},
                        {-0.19, 0.14},
                        {-0.1, 0.085},
                        {0, 0.07},
                        {0.1, 0.085},
                        {0.19, 0.14},
                        {0.29, 0.23},
                        {0.36, 0.36},
                        {0.395, 0.52},
                        {0.5, 0.52},
                        {0.5, -0.2},
                        {-0.5, -0.2}}),
                   true, 0.7);
    };
    cairo_save(cr);
    smoothPath(cr, faceOutline(f), true);
    cairo_clip(cr);
    cairo_new_path(cr);
    beard(cr);
    // Narrows the clip from the face to the part the beard covers, and keeps the path for the
    // fill. The curls are then scattered over a wider area, and those above the beard line are cut
    // away.
    cairo_clip_preserve(cr);
    setColor(cr, m.hair, 0.92);
    cairo_fill(cr);
    // Curly texture.
    Random rng(17);
    setColor(cr, shade(m.hair, 0.3), 0.5);
    lineWidthPx(cr, 0.9);
    for (int k = 0; k < 40; ++k) {
        const Pt p = wp(rng.range(-0.38, 0.38), rng.range(0.0, 0.4));
        cairo_new_path(cr);
        // An arc of 4.5 radians, about 258 degrees, leaves the ring open so that it reads as a
        // curl.
        cairo_arc(cr, p.x, p.y, 1.8, 0, 4.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The moustache over the smile.
    ShapeGroup tash;
    // Placed with hps and not wps because the mouth is placed with hp too: the moustache stays
    // over the smile whatever the head's width. The beard's clip has been dropped by now, so its
    // outline is whole.
    tash.add([](cairo_t* c) {
        smoothPath(c,
                   hps({{0, 0.19},
                        {-0.07, 0.215},
                        {-0.14, 0.17},
                        {-0.12, 0.195},
                        {-0.06, 0.235},
                        {0, 0.225},
                        {0.06, 0.235},
                        {0.12, 0.195},
                        {0.14, 0.17},
                        {0.07, 0.215}}),
                   true, 0.7);
    });
    tash.paintOutlined(cr, m.hair, outlineOf(m.hair), kLine * 0.7);
}

void drawGlasses(cairo_t* cr) {
    const double r = 0.1 * H;
    setColor(cr, hex(0x2a2a4a));
    for (int s : {-1, 1}) {
        const Pt e = hp(s * kEyeU, kEyeV);
        ellipsePath(cr, e.x, e.y, r, r * 0.9);
        // The tint is thin enough for the eyes, already drawn, to show through.
        setColor(cr, hex(0xcfe8ff), 0.22);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2a2a4a));
        lineWidthPx(cr, 2.2);
        cairo_stroke(cr);
        // A glint on the glass.
        cairo_new_path(cr);
        // From 1.9 to 2.5 radians, about 109 to 143 degrees, is the upper -x part of the lens. It
        // is not mirrored by s, so both glasses catch the light from the same side.
        cairo_arc(cr, e.x, e.y, r * 0.7, 1.9, 2.5);
        setColor(cr, Rgb{1, 1, 1}, 0.8);
        lineWidthPx(cr, 1.2);
        cairo_stroke(cr);
        // The arm to the ear.
        const Pt a = hp(s * (kEyeU + 0.1), kEyeV + 0.02), b = wp(s * 0.4, kEyeV + 0.04);
        cairo_new_path(cr);
        // Starts on the outer rim, 0.1 beyond the eye's centre just as the lens radius is 0.1 H,
        // and runs to the side of the head, whose place depends on the shared width.
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        setColor(cr, hex(0x2a2a4a));
        lineWidthPx(cr, 1.8);
        cairo_stroke(cr);
    }
    // The bridge joins the inner rims, 0.1 in from each eye's centre and drawn slightly towards
    // the middle. With kEyeU at 0.148 its ends would lie at 0.043 either side. kEyeU must stay
    // above 0.1, or the lenses overlap and the ends change places.
    const Pt l = hp(-(kEyeU - 0.1) * 0.9, kEyeV + 0.01), m = hp(0, kEyeV + 0.03),
             r2 = hp((kEyeU - 0.1) * 0.9, kEyeV + 0.01);
    cairo_new_path(cr);
    cairo_move_to(cr, l.x, l.y);
    cairo_curve_to(cr, m.x - 2, m.y, m.x + 2, m.y, r2.x, r2.y);
    lineWidthPx(cr, 1.8);
    cairo_stroke(cr);
}

// Each outline climbs from one temple over the crown and comes back along the hairline, so the
// forehead stays open. The shape rises above v = 1 to give the hair thickness over the skull. Any
// style number but 1 to 3 gets the side sweep.
void drawHair(cairo_t* cr, const ManLook& m) {
    const Rgb h = m.hair;
    ShapeGroup g;
    switch (m.hairStyle) {
        case 1:  // a quiff swept up over the forehead
            g.add([](cairo_t* c) {
                smoothPath(c,
                           wps({{-0.425, 0.60},
                                {-0.45, 0.78},
                                {-0.39, 0.93},
                                {-0.24, 1.04},
                                {-0.05, 1.08},
                                {0.1, 1.105},
                                {0.26, 1.095},
                                {0.4, 1.02},
                                {0.455, 0.84},
                                {0.43, 0.61},
                                {0.395, 0.70},
                                {0.33, 0.80},
                                {0.2, 0.855},
                                {0.07, 0.87},
                                {-0.02, 0.84},
                                {-0.16, 0.815},
                                {-0.3, 0.785},
                                {-0.385, 0.70}}),
                           true, 0.9);
            });
            break;
        case 2:  // spiky
            // Uses straight edges where the other styles are smoothed, since smoothing would round
            // off the spikes.
            g.add([](cairo_t* c) {
                polyPath(c, wps({{-0.425, 0.60}, {-0.47, 0.80}, {-0.43, 0.88}, {-0.52, 0.96},  {-0.36, 0.99},
                                 {-0.37, 1.07},  {-0.21, 1.03}, {-0.13, 1.11}, {-0.01, 1.05},  {0.11, 1.12},
                                 {0.19, 1.04},   {0.33, 1.09},  {0.35, 0.99},  {0.51, 0.97},   {0.43, 0.875},
                                 {0.47, 0.78},   {0.425, 0.60}, {0.385, 0.70}, {0.31, 0.78},   {0.25, 0.72},
                                 {0.17, 0.80},   {0.07, 0.735}, {-0.01, 0.81}, {-0.11, 0.745}, {-0.18, 0.81},
                                 {-0.28, 0.75},  {-0.33, 0.80}, {-0.385, 0.70}}));
            });
            break;
        case 3: {  // short curls
            g.add([](cairo_t* c) {
                smoothPath(c,
                           wps({{-0.425, 0.60},
                                {-0.44, 0.82},
                                {-0.3, 1.0},
                                {0, 1.06},
                                {0.3, 1.0},
                                {0.44, 0.82},
                                {0.425, 0.60},
                                {0.38, 0.72},
                                {0.2, 0.80},
                                {0, 0.82},
                                {-0.2, 0.80},
                                {-0.38, 0.72}}),
                           true, 0.9);
            });
            // Thirteen circles follow the crown from temple to temple: k = 0 lies at about (-0.41,
            // 0.68) and k = 6 at (0, 1.04), its edge reaching 1.12. Seven smaller ones follow the
            // hairline, highest in the middle at 0.80 and falling to 0.725 at the ends. Together
            // they give the plain cap a bumpy edge.
            g.add([](cairo_t* c) {
                for (int k = 0; k <= 12; ++k) {
                    const double a = 0.1 + (M_PI - 0.2) * k / 12;
                    const Pt p = wp(-std::cos(a) * 0.41, 0.64 + std::sin(a) * 0.4);
                    ellipsePath(c, p.x, p.y, 0.08 * H, 0.08 * H);
                }
                for (int k = 0; k <= 6; ++k) {
                    const Pt p = wp(-0.3 + 0.1 * k, 0.80 - 0.05 * std::abs(k - 3) * 0.5);
                    ellipsePath(c, p.x, p.y, 0.06 * H, 0.06 * H);
                }
            });
            break;
        }
        default:  // a side sweep from a parting at the viewer's left
            g.add([](cairo_t* c) {
                smoothPath(c,
                           wps({{-0.425, 0.62},
                                {-0.46, 0.80},
                                {-0.40, 0.95},
                                {-0.24, 1.06},
                                {0.0, 1.10},
                                {0.22, 1.07},
                                {0.38, 0.98},
                                {0.46, 0.82},
                                {0.45, 0.62},
                                {0.415, 0.66},
                                {0.35, 0.70},
                                {0.22, 0.745},
                                {0.07, 0.80},
                                {-0.07, 0.86},
                                {-0.18, 0.895},
                                {-0.24, 0.86},
                                {-0.32, 0.80},
                                {-0.395, 0.70}}),
                           true, 0.9);
            });
            break;
    }
    g.paintOutlined(cr, h, outlineOf(h), kLine);
    cairo_save(cr);
    // Strands, curls and shine are laid out roughly and rely on this clip; without it they would
    // run onto the forehead or past the hair.
    g.clipTo(cr);
    // Strands and a soft shine.
    setColor(cr, shade(h, -0.4), 0.55);
    lineWidthPx(cr, kInner * 0.8);
    for (int k = 0; k < 6; ++k) {
        const double u = -0.3 + k * 0.12;
        const Pt a = wp(u, 0.82), b = wp(u + 0.05, 0.95), d = wp(u + 0.1, 1.02);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, b.x, b.y, b.x + 2, b.y + 3, d.x, d.y);
        cairo_stroke(cr);
    }
    if (m.hairStyle == 3) {
        Random rng(3);
        setColor(cr, shade(h, 0.35), 0.55);
        for (int k = 0; k < 36; ++k) {
            // Picks a direction over the upper half circle and a distance from its centre, which
            // spreads the curls over the crown. Those that land on the face are clipped.
            const double a = rng.range(0.1, M_PI - 0.1), r = rng.range(0.08, 0.4);
            const Pt p = wp(-std::cos(a) * r, 0.66 + std::sin(a) * r);
            cairo_new_path(cr);
            cairo_arc(cr, p.x, p.y, 2.4, 0, 4.6);
            cairo_stroke(cr);
        }
    }
    setColor(cr, shade(h, 0.5), 0.55);
    lineWidthPx(cr, 4);
    const Pt shine = wp(-0.05, 0.62);
    cairo_new_path(cr);
    // From 1.75 to 2.35 radians, about 100 to 135 degrees, puts the shine on the upper -x side,
    // between v of about 0.99 and 0.89, within the hair.
    cairo_arc(cr, shine.x, shine.y, 0.38 * H, 1.75, 2.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawHead(cairo_t* cr, int id) {
    const ManLook& m = lookOf(id);
    const ManFeatures& f = featuresOf(id);
    const Rgb skin = m.skin, line = outlineOf(skin);
    cairo_save(cr);
    // Set before anything is drawn, so the whole head, glasses included, leans as one piece. The
    // order from here on is back to front: ears under the face, mouth over the beard, hair over
    // the brows, glasses last.
    tiltHead(cr, f);
    for (int s : {-1, 1}) {
        earPath(cr, f, s);
        fillOutlinedWith(cr, skin, line, kLine);
        const Pt e = wp(s * (f.cheek + 0.015), 0.47);
        cairo_new_path(cr);
        // The angles make the fold bulge outwards on each side: 1.8 to 4.4 passes through pi,
        // towards -x, and -1.3 to 1.3 passes through 0, towards +x. cairo_arc runs through growing
        // angles, so the smaller one must come first.
        cairo_arc(cr, e.x, e.y, 0.045 * H * f.ears, s < 0 ? 1.8 : -1.3, s < 0 ? 4.4 : 1.3);
        setColor(cr, shade(skin, -0.3));
        lineWidthPx(cr, kInner * 0.8);
        cairo_stroke(cr);
    }
    smoothPath(cr, faceOutline(f), true);
    fillOutlinedWith(cr, skin, line, kLine);
    for (int s : {-1, 1}) {
        const Pt b = wp(s * 0.25, 0.27);
        softBlob(cr, b.x, b.y, 0.085 * H, 0.05 * H, Rgb{1, 0.42, 0.45}, 0.3, -1);
    }
    if (m.beard) drawBeard(cr, m, f);
    drawEyes(cr, m, skin);
    drawBrows(cr, m, f);
    drawNose(cr, skin, f);
    drawMouth(cr, skin, f);
    drawHair(cr, m);
    if (m.glasses) drawGlasses(cr);
    cairo_restore(cr);
}

/// His free hand below the left cuff, in the man's own gesture.
void freeHandPath(cairo_t* cr, int hand) {
    // Just under the end of the left arm at (C - 65, 596), close enough for hand and arm to
    // overlap and merge when the body is painted.
    const double x = C - 65, y = 582;
    // Restoring brings back the transform but not the path, which cairo does not save. The shapes
    // built in the hand's own frame thus stay in place for the caller to paint.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    switch (hand) {
        case 1:  // hanging open, the thumb forward
            ellipsePath(cr, 0, -3, 8, 10);
            ellipsePath(cr, 7, -1, 3.2, 6.5);
            for (int k = 0; k < 4; ++k)  // four short fingers hanging down
                ellipsePath(cr, -5 + k * 3.2, -13 - (k == 1 || k == 2 ? 1.2 : 0), 1.9, 4.8);
            break;
        case 2:  // waving low, fingers spread
            cairo_rotate(cr, -0.5);
            ellipsePath(cr, 0, -2, 8.5, 9);
            for (int k = 0; k < 4; ++k) {
                // Fans the fingers about straight down: offsets of -0.6, -0.2, 0.2 and 0.6
                // radians, before the whole hand's turn.
                const double a = -M_PI / 2 - 0.6 + k * 0.4;
                limbPath(cr,
                         {{std::cos(a) * 5, -2 + std::sin(a) * 5}, {std::cos(a) * 15, -2 + std::sin(a) * 15}},
                         {2.8, 2.5});
            }
            limbPath(cr, {{6, 0}, {15, 6}}, {3.2, 2.6});
            break;
        case 3:  // a loose fist, the thumb over the fingers
            ellipsePath(cr, 0, -3, 10, 9);
            ellipsePath(cr, 4, -2, 7, 3);
            for (int k = 0; k < 4; ++k)  // the knuckles of the curled fingers
                ellipsePath(cr, -6 + k * 4, -11, 2.4, 2.2);
            break;
        default:  // a thumb up, turned out
            ellipsePath(cr, 0, -3, 9, 9);
            limbPath(cr, {{-5, -1}, {-12, 6}, {-15, 13}}, {3.6, 3.2, 2.8});
            break;
    }
    cairo_restore(cr);
}

/// His right hand at the wrist of the current pose.
void drawRightHand(cairo_t* cr, Rgb skin, Rgb line) {
    // The raised fist is drawn at fixed figure coordinates, because hand items are held there. The
    // other gestures follow the wrist, so changing a pose moves its hand along.
    const ArmPose& pose = armPose();
    if (pose.hand == RightHand::RaisedFist) {
        ShapeGroup fist;
        fist.add([](cairo_t* c) {
            ellipsePath(c, kFistX, kFistY, 11, 12);
            ellipsePath(c, kFistX - 9, kFistY + 4, 4.5, 6);
        });
        fist.paintOutlined(cr, skin, line, kLine);
        setColor(cr, line, 0.5);
        lineWidthPx(cr, kInner * 0.7);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, kFistX + 2, kFistY + 6 - k * 5);
            cairo_line_to(cr, kFistX + 10, kFistY + 6 - k * 5);
        }
        cairo_stroke(cr);
        return;
    }
    // The other hands are drawn in the wrist's frame: x along the forearm, y across it.
    // The hand starts just past the sleeve's rounded end, as the raised fist does.
    const Pt d = forearmDirection(pose), w{wristOf(pose).x + d.x * 11, wristOf(pose).y + d.y * 11};
    // The hanging arm ends with a step of (-1, -32), which gives about -1.6 radians, so local x
    // points down and the fingers hang. For an arm held up, local +y points towards -x, the side
    // of his head.
    const double angle = std::atan2(d.y, d.x);
    const RightHand hand = pose.hand;
    ShapeGroup g;
    // Captures plain copies, so the shape does not depend on the locals here whenever the group
    // calls it.
    g.add([w, angle, hand](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, w.x, w.y);
        cairo_rotate(c, angle);
        cairo_scale(c, 1.1, 1.1);
        switch (hand) {
            case RightHand::Waving:  // an open palm, fingers spread
                ellipsePath(c, 8, 0, 9, 8.5);
                for (int k = 0; k < 4; ++k) {
                    // The four fingers lie at -0.42, -0.16, 0.10 and 0.36 radians from the
                    // forearm's line, leaning away from the thumb on the +y side.
                    const double a = -0.42 + k * 0.26;
                    limbPath(
                        c,
                        {{10 + std::cos(a) * 5, std::sin(a) * 5}, {10 + std::cos(a) * 19, std::sin(a) * 19}},
                        {2.9, 2.5});
                }
                limbPath(c, {{5, 5}, {12, 14}}, {3.2, 2.7});
                break;
            case RightHand::Hanging:  // relaxed, the fingers together and a little curled
                ellipsePath(c, 8, 0, 9, 8);
                ellipsePath(c, 16, 0.5, 5.5, 7.5);
                limbPath(c, {{3, -6}, {10, -10}}, {3.2, 2.7});
                break;
            case RightHand::ThumbUp:  // a fist with the thumb raised
                ellipsePath(c, 8, 0, 10, 10);
                break;
            case RightHand::VSign:  // two fingers up, the others folded under the thumb
                ellipsePath(c, 8, 0, 9, 8.5);
                limbPath(c, {{12, -3}, {31, -9}}, {3, 2.6});
                limbPath(c, {{12, 3}, {31, 9}}, {3, 2.6});
                ellipsePath(c, 15, 0, 4.5, 6);
                break;
            // Handled by the early return above; listed only so that the switch names each
            // gesture.
            case RightHand::RaisedFist:
                break;
        }
        cairo_restore(c);
        if (hand == RightHand::ThumbUp) {
            // Built after the restore, in figure coordinates, so the thumb points straight up
            // whatever the forearm's slope, which is about 52 degrees in this pose. In the wrist's
            // frame it would lean with the arm. The 1.1 scale does not reach it either.
            const Pt f{w.x + std::cos(angle) * 9, w.y + std::sin(angle) * 9};
            limbPath(c, {{f.x - 3, f.y + 5}, {f.x - 4, f.y + 16}, {f.x - 4, f.y + 23}}, {4.4, 4, 3.5});
        }
    });
    g.paintOutlined(cr, skin, line, kLine);
    // The lines between the fingers.
    cairo_save(cr);
    // The same shift, turn and scale as inside the group, whose own frame is gone by now. Change
    // both together, or the finger lines slide off the hand.
    cairo_translate(cr, w.x, w.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1.1, 1.1);
    setColor(cr, line, 0.5);
    lineWidthPx(cr, kInner * 0.7);
    if (hand == RightHand::Hanging) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 13, -3.5 + k * 3.5);
            cairo_line_to(cr, 21, -3.5 + k * 3.5);
        }
    } else if (hand == RightHand::ThumbUp) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 10, -5 + k * 5);
            cairo_line_to(cr, 17, -5 + k * 5);
        }
    } else if (hand == RightHand::VSign) {
        cairo_move_to(cr, 13, -2);
        cairo_line_to(cr, 19, -2);
        cairo_move_to(cr, 13, 2);
        cairo_line_to(cr, 19, 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

namespace lines {

void allHeadsPath(cairo_t* cr) {
    // Gathers the heads and ears of all four men, each with his own tilt, into one path; the path
    // survives the restore that undoes each tilt. The bound is written out here, and kOwnPoses has
    // four entries too, so a fifth man needs both extended.
    for (int id = 1; id <= 4; ++id) {
        const ManFeatures& f = featuresOf(id);
        cairo_save(cr);
        tiltHead(cr, f);
        smoothPath(cr, faceOutline(f), true);
        for (int s : {-1, 1}) earPath(cr, f, s);
        cairo_restore(cr);
    }
}

}  // namespace lines

// The right arm and hand take whatever pose is current: a caller who wants the man's own gesture
// must open a PoseScope first, otherwise he raises his fist. Limbs, torso and neck go into one
// group so that no outline crosses the joints; the hand and head come later with outlines of their
// own.
void drawBody(cairo_t* cr, int id) {
    const ManLook& m = lookOf(id);
    const ManFeatures& f = featuresOf(id);
    const Rgb skin = m.skin, line = outlineOf(skin);
    ShapeGroup body;
    for (int s : {-1, 1}) {
        body.add([s](cairo_t* c) { leg(c, s, 0); });
        // Centred 14 above the sole line with a radius of 11, so the bare foot stops 3 px short of
        // kSoleY and leaves room for a shoe's sole.
        body.add([s](cairo_t* c) { ellipsePath(c, C + s * 24, kSoleY + 14, 13, 11); });
    }
    body.add([](cairo_t* c) { smoothPath(c, torsoOutline(0), true, 0.8); });
    body.add([](cairo_t* c) { leftArm(c, 0); });
    body.add([hand = f.hand](cairo_t* c) { freeHandPath(c, hand); });
    body.add([](cairo_t* c) { rightUpperArm(c, 0); });
    body.add([](cairo_t* c) { rightForearm(c, 0); });
    // Half the neck's width in pixels: 12 at a jaw of 0.27, and 13.2 at 0.30.
    const double neck = 12 + (f.jaw - 0.27) * 40;  // a broad jaw sits on a broad neck
    // Runs from inside the torso to 14 above the chin, so both ends are hidden. With the chin at
    // its lowest, 811, it is 45 high.
    body.add([neck](cairo_t* c) { roundRectPath(c, C - neck, 780, 2 * neck, kChinY + 14 - 780, 6); });
    body.paintOutlined(cr, skin, line, kLine);
    // Fingers of the free hand.
    setColor(cr, line, 0.5);
    lineWidthPx(cr, kInner * 0.7);
    // Only the open hanging hand has fingers side by side to part. The lines are in figure
    // coordinates and match the place set in freeHandPath, so moving that hand means moving these
    // too.
    if (f.hand == 1) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, C - 71 + k * 4, 570);
            cairo_line_to(cr, C - 71 + k * 4, 563);
        }
        cairo_stroke(cr);
    }
    drawRightHand(cr, skin, line);
    // The chin's shadow on the neck.
    softBlob(cr, C, kChinY - 4, 13, 5, shade(skin, -0.3), 0.5, -1);
    // Last, so that the face covers the top of the neck and the part of the shadow that spills
    // above the chin.
    drawHead(cr, id);
}

}  // namespace assetgen::figures::man
