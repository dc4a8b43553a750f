// The man: four bodies (head, face, hair and the pose of his free hand) and
// his clothes, all drawn round one set of body lines so that any shirt, vest,
// tie, coat, trousers, shoes and hand item fit any of the four men, with the
// sidebar icons. He is a child's figure like the girls: a big head with large
// eyes and two catch-lights, a soft smile and the girls' outline weight.
#include <array>
#include <cmath>

#include "tools/assetgen/art/figures/Man.h"
#include "tools/assetgen/art/figures/Random.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures::man {

namespace {

// Shapes that are mirrored write their x as an offset from C, so C - 48 and C + 48 are the two
// shoulders. A few points of the raised arm are plain numbers instead and would not follow a
// change of C.
constexpr double C = kCx;
// Pixels that make up one skull height. The head's points are fractions of it, so the head can be
// resized through Proportions.h without touching the point lists.
constexpr double H = kSkullPx;

/// The girls' outline on their figure: the close-up outline drawn at the snapshot's 0.217.
const double kLine = proportions::kOutlinePx * std::pow(0.3, 0.45);
// The factor, 0.3 to the power 0.45, is about 0.58 and is the same as for kLine, so inner lines
// keep their ratio to the outline.
const double kInner = proportions::kInnerLinePx * std::pow(0.3, 0.45);

// Outlines are a dark version of the fill rather than black, so a new garment colour brings its
// own matching line.
Rgb outlineOf(Rgb c) {
    return shade(c, -0.6);
}

// --- Body lines -------------------------------------------------------------
// Shoulders at 770, waist at 632, crotch at 530, ankles just above the shoes.

constexpr double kAnkleY = kSoleY + 40;

// Lists the left half from the neck down to the crotch and lets mirrorClose add the right half
// about C. `g` lets a garment reuse the body's line: it pushes the sides outwards and lifts the
// neck and shoulders, while the lowest points stay put. With g 3 the shoulder point moves from (C
// - 48, 781) to (C - 51, 784).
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

/// His free arm, hanging at the viewer's left; `endY` shortens it for a sleeve.
void leftArm(cairo_t* cr, double grow, double endY = 0) {
    // Five points from shoulder to wrist, matched one to one by the five thicknesses below; both
    // lists must stay the same length. `grow` thickens the limb evenly, by 3 for the shirt and 5
    // for the coat, so that the coat's sleeve covers the shirt's.
    std::vector<Pt> c{{C - 46, 772}, {C - 58, 722}, {C - 65, 672}, {C - 66, 628}, {C - 65, 596}};
    // Just the last point moves, and just upwards: the shirt's 606 lifts the wrist end from 596 to
    // 606, and the default 0 keeps the whole arm. A value above 628 would put the end higher than
    // the point before it and fold the sleeve back.
    if (endY > 0) c.back().y = std::max(c.back().y, endY);
    limbPath(cr, c, {13 + grow, 12 + grow, 11 + grow, 10 + grow, 9 + grow});
}

// Ends at (470, 680) with thickness 11, exactly where and as thick as rightForearm begins. The two
// are separate paths, so a change to the elbow has to be made in both.
void rightUpperArm(cairo_t* cr, double grow) {
    limbPath(cr, {{C + 46, 772}, {C + 72, 724}, {470, 680}}, {13 + grow, 12 + grow, 11 + grow});
}

// Carries on from rightUpperArm and stops at (476, 742), straight below the fist's centre at (476,
// 761), so the fist drawn later covers the end.
void rightForearm(cairo_t* cr, double grow) {
    limbPath(cr, {{470, 680}, {476, 712}, {476, 742}}, {11 + grow, 10 + grow, 9.5 + grow});
}

// `side` is -1 or 1 and mirrors the leg about the centre line. The hip and knee heights are fixed
// numbers, whereas the last point follows kSoleY through kAnkleY, so a change of his height is
// taken up below y 340.
void leg(cairo_t* cr, int side, double grow) {
    const double s = side;
    limbPath(
        cr,
        {{C + s * 22, 545}, {C + s * 23, 460}, {C + s * 23, 400}, {C + s * 23, 340}, {C + s * 23, kAnkleY}},
        {22 + grow, 18 + grow, 15 + grow, 13 + grow, 11 + grow});
}

// --- Head -------------------------------------------------------------------
// Head points are given in skull heights from his chin: (u, v) lies at
// (C + u H, kChinY + v H); the hair reaches about 1.1 H, the top of his head.
// The eyes follow the shared proportions, which count the head to the top of the hair.

/// The eye line and the eyes' centres off the middle, in skull heights; an eye's half sizes in pixels.
constexpr double kEyeV = proportions::kEyeLine * kHeadPx / H;
// The shared proportions give the whole eye as a share of the head's height up to the hair, so
// this multiplies by kHeadPx and not by H, and halves it for use as an ellipse radius.
constexpr double kEyeRy = proportions::kEyeHeight * kHeadPx / 2;
// The eye's width is a share of the head's width, so the width-to-height ratio comes in before the
// head's height turns it into pixels.
constexpr double kEyeRx = proportions::kEyeWidth * proportions::kHeadWidthToHeight * kHeadPx / 2;
// With centres two half-widths off the middle, each eye's inner corner lies one half-width from
// it, which makes the gap 2 * kEyeRx, the width of one eye.
constexpr double kEyeU = 2 * kEyeRx / H;  // the gap between the eyes is about one eye
/// Features placed for an eye line at 0.43 and eyes 0.148 off the middle move with the eyes.
Pt fp(double u, double v) {
    // Scales u and shifts v so that the reference eye goes to the real one: fp(0.148, 0.43) gives
    // the same point as hp(kEyeU, kEyeV). The brows use this, and so they keep their distance to
    // the eyes when the shared eye line or eye width changes.
    return {C + u * (kEyeU / 0.148) * H, kChinY + (v + kEyeV - 0.43) * H};
}
// Keeps the order of the points, which the path functions rely on to join them; hps and wps do the
// same for their own mappings.
std::vector<Pt> fps(const std::vector<Pt>& uv) {
    std::vector<Pt> out;
    out.reserve(uv.size());
    for (const Pt& p : uv) out.push_back(fp(p.x, p.y));
    return out;
}

// The plain mapping: v 0 is the chin, v 1 the top of the skull, and negative v lies on the neck.
// Nose, mouth and eyes are placed with it.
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
// Widens u and leaves v alone. At a head width of 0.85 of the height kWide is 1 and this equals
// hp; a broader head moves outline, ears and hair outwards while the eyes stay where hp puts them.
Pt wp(double u, double v) {
    return hp(u * kWide, v);
}
std::vector<Pt> wps(const std::vector<Pt>& uv) {
    std::vector<Pt> out;
    out.reserve(uv.size());
    for (const Pt& p : uv) out.push_back(wp(p.x, p.y));
    return out;
}

// Ids count from 1 and the table from 0. There is no range check, so callers must pass 1 to 4.
const ManFeatures& featuresOf(int id) {
    return manFeatures()[static_cast<size_t>(id - 1)];
}
const ManLook& lookOf(int id) {
    return men()[static_cast<size_t>(id - 1)];
}

// Runs down the left half from the top of the skull to the chin and mirrors it. The upper points
// are shared by the four men; cheek, jaw and chin come from the man's own features. The point
// between cheek and jaw is a weighted mean, so the curve stays even: a cheek of 0.4 and a jaw of
// 0.3 give 0.22 + 0.135 = 0.355.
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
    // The pivot lies a little below the chin, on the neck, so the tilted head stays seated on a
    // body that does not turn.
    const Pt pivot = hp(0, -0.08);
    cairo_translate(cr, pivot.x, pivot.y);
    // The tilt is in degrees, and a positive one moves the top of the head towards larger x. The
    // translations around the rotation bring the pivot to the origin and back; without them the
    // head would swing about the corner of the figure space.
    cairo_rotate(cr, -f.tilt * M_PI / 180);
    cairo_translate(cr, -pivot.x, -pivot.y);
}

void earPath(cairo_t* cr, const ManFeatures& f, int s) {
    // The ear's centre lies just 0.01 outside the cheek, so its inner half is covered once the
    // face is filled over it. This is why drawHead paints the ears first.
    const Pt e = wp(s * (f.cheek + 0.01), 0.47);
    ellipsePath(cr, e.x, e.y, 0.062 * H * f.ears, 0.098 * H * f.ears);
}

/// Every head's outline: what a garment at his neck must leave uncovered, whichever man wears it.
void allHeadsPath(cairo_t* cr) {
    // Adds the four faces with their ears to one path. Each head needs its own tilt, so the
    // transform is saved and restored around it; cairo keeps the path through a restore, and the
    // outlines gather in their tilted places. drawCoat uses the result to cut its collar. The hair
    // is not part of it.
    for (int id = 1; id <= 4; ++id) {
        const ManFeatures& f = featuresOf(id);
        cairo_save(cr);
        tiltHead(cr, f);
        smoothPath(cr, faceOutline(f), true);
        for (int s : {-1, 1}) earPath(cr, f, s);
        cairo_restore(cr);
    }
}

// Draws both eyes from the shared proportions, so that just the iris colour differs between the
// men. Each eye is built from back to front: white, iris, pupil, catch-lights, and last the lid
// line, which covers the upper edge of the white.
void drawEyes(cairo_t* cr, const ManLook& m, Rgb skin) {
    using namespace proportions;
    const double ry = kEyeRy, rx = kEyeRx;
    // The iris is sized from the eye's height, and its width follows from its tallness, so the
    // iris keeps its shape when the eyes are made wider.
    const double irisY = kIrisToEyeHeight * kEyeRy, irisX = irisY / kIrisTallness;
    const Rgb lash = hex(0x2a1a22);
    for (int s : {-1, 1}) {
        const Pt e = hp(s * kEyeU, kEyeV);
        // The white, a little fuller at the top.
        auto white = [&](cairo_t* c) {
            // Builds the path without painting it, because it is needed twice: once to be filled
            // and outlined, which uses it up, and once more as the clip for the iris.
            cairo_new_path(c);
            cairo_move_to(c, e.x - rx, e.y);
            cairo_curve_to(c, e.x - rx, e.y + ry * 1.35, e.x + rx, e.y + ry * 1.35, e.x + rx, e.y);
            cairo_curve_to(c, e.x + rx, e.y - ry * 1.3, e.x - rx, e.y - ry * 1.3, e.x - rx, e.y);
            cairo_close_path(c);
        };
        white(cr);
        fillOutlinedWith(cr, hex(0xffffff), shade(skin, -0.5), kInner * 0.6);
        cairo_save(cr);
        white(cr);
        cairo_clip(cr);
        // A shift of 0.4 pixels outwards and down. `s` mirrors it, so the two eyes stay
        // symmetrical.
        const Pt ic{e.x + s * 0.4, e.y - 0.4};
        const double iris = irisY;
        ellipsePath(cr, ic.x, ic.y, irisX, irisY);
        // The light end of the gradient starts above the iris's centre and the dark end lies on
        // the circle round the centre itself, so the iris is darkest towards its rim.
        cairo_pattern_t* g = cairo_pattern_create_radial(ic.x, ic.y - iris * 0.4, 0, ic.x, ic.y, iris);
        const Rgb deep = shade(m.eyes, -0.45), light = shade(m.eyes, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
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
        // Drops the clip before the lid line, whose flick reaches 1.22 half-widths from the eye's
        // centre and would otherwise be cut off at the white.
        cairo_restore(cr);
        // The upper lid line with a short flick at the outer corner.
        cairo_new_path(cr);
        // Goes from the inner corner over the lid to the outer one; multiplying the x offsets by
        // `s` mirrors the stroke, so the flick points away from the nose on both sides.
        cairo_move_to(cr, e.x - s * rx * 1.02, e.y + ry * 0.1);
        cairo_curve_to(cr, e.x - s * rx * 0.7, e.y + ry * 1.05, e.x + s * rx * 0.6, e.y + ry * 1.1,
                       e.x + s * rx * 1.05, e.y + ry * 0.3);
        cairo_line_to(cr, e.x + s * rx * 1.22, e.y + ry * 0.55);
        setColor(cr, lash);
        lineWidthPx(cr, kLine * 1.1);
        cairo_stroke(cr);
    }
}

void drawBrows(cairo_t* cr, const ManLook& m, const ManFeatures& f) {
    // The brows follow the hair's colour, darkened by 0.15, or by 0.35 for hair style 4. Changing
    // a man's hair therefore changes his brows too.
    const Rgb c = shade(m.hair, m.hairStyle == 4 ? -0.35 : -0.15);
    for (int s : {-1, 1}) {
        // Mirrors u for the side and goes through fp, so the stroked brows move with the eyes just
        // as the filled shapes do through fps.
        auto P = [s](double u, double v) { return fp(s * u, v); };
        setColor(cr, c);
        cairo_new_path(cr);
        // Brows 1 and the default are stroked curves with an even width; 2 and 3 are closed shapes
        // that are filled and outlined, which lets them taper. A number without a case of its own
        // gets the thin, high brow.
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
    // Adds a curve to the path without painting it. The stroke after the switch draws it, so a new
    // nose needs nothing but its four points here.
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
            // The broad nose strokes its curve at once, because the nostrils that follow are
            // filled and would otherwise fill the curve too. That fill empties the path, so the
            // stroke after the switch adds nothing for this case.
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
    cairo_stroke(cr);
    // A touch of light on the tip.
    const Pt t = hp(0.0, 0.275);
    softBlob(cr, t.x, t.y, 4, 3, Rgb{1, 1, 1}, 0.35, -1);
}

void drawMouth(cairo_t* cr, Rgb skin, const ManFeatures& f) {
    const double w = f.mouth == 2 ? 0.2 : 0.17;  // mouth width in head heights
    // The corners rise in proportion to the mouth's width, so the wider grin, 0.2 against 0.17,
    // also gets higher corners and both keep the same kind of smile.
    const double lift = proportions::kSmileLift * w;
    const Pt l = hp(-w / 2, 0.15 + lift), r = hp(w / 2, 0.15 + lift), mid = hp(0, 0.115);
    const Rgb line = hex(0x7a2a36);
    if (f.mouth == 2) {
        // An open grin: teeth at the top, a tongue at the bottom.
        auto grin = [&](cairo_t* c) {
            // Upper lip from left to right, lower lip back from right to left. This is why `bl`,
            // the first control point of the way back, has the positive offset. The path is built
            // twice, once to fill and outline the mouth and once to clip teeth and tongue to it.
            cairo_new_path(c);
            const Pt tl = hp(-w / 4, 0.16 + lift * 0.6), tr = hp(w / 4, 0.16 + lift * 0.6);
            cairo_move_to(c, l.x, l.y);
            cairo_curve_to(c, tl.x, tl.y, tr.x, tr.y, r.x, r.y);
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
        ellipsePath(cr, t.x, t.y, w * H * 0.5, 3.2);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        const Pt tg = hp(0.01, 0.075);
        ellipsePath(cr, tg.x, tg.y, w * H * 0.24, 4);
        setColor(cr, hex(0xf07a8a));
        cairo_fill(cr);
        cairo_restore(cr);
        // The open mouth is complete at this point; the lip shade and the freckles below belong to
        // the closed mouths.
        return;
    }
    // A soft closed smile, with rounded corners.
    cairo_new_path(cr);
    cairo_move_to(cr, l.x, l.y);
    // Both control points lie at the height of `mid`, lower than the corners, which makes the line
    // sag into a smile. They sit a fifth of the mouth's width in from the corners; w * H turns
    // that width into pixels.
    cairo_curve_to(cr, l.x + w * H * 0.2, mid.y, r.x - w * H * 0.2, mid.y, r.x, r.y);
    setColor(cr, line);
    lineWidthPx(cr, kInner * 1.25);
    cairo_stroke(cr);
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
    // The freckles hang on mouth 4 and have no field of their own, so giving a man another mouth
    // also takes them away. The four spots are mirrored to eight and filled together in one path.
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
    // The shape is deliberately too large at the sides and below, out to 0.5 and down to -0.2,
    // since the clip to the face trims it. Its outer edge thus follows the man's own jaw, and the
    // inner points alone set the beard's line, from 0.52 at the cheeks to 0.07 under the mouth.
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
    // This clip is added to the face's clip, so colour and curls stay where both shapes overlap.
    // The preserved path is then filled with the hair colour.
    cairo_clip_preserve(cr);
    setColor(cr, m.hair, 0.92);
    cairo_fill(cr);
    // Curly texture.
    Random rng(17);
    // The generator has a fixed seed and is local to this call, so the forty curls do not depend
    // on the other jobs or on the order in which threads run them.
    setColor(cr, shade(m.hair, 0.3), 0.5);
    lineWidthPx(cr, 0.9);
    for (int k = 0; k < 40; ++k) {
        const Pt p = wp(rng.range(-0.38, 0.38), rng.range(0.0, 0.4));
        cairo_new_path(cr);
        // The arc stops at 4.5 radians, about seven tenths of a circle, so each curl stays open.
        cairo_arc(cr, p.x, p.y, 1.8, 0, 4.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The moustache over the smile.
    ShapeGroup tash;
    // The moustache is placed with hps and not with wps, because the mouth under it uses hp as
    // well: both keep the same width when the head gets broader. It comes after the restore and is
    // not cut by the beard's clip.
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
        setColor(cr, hex(0xcfe8ff), 0.22);
        // Tints the glass and keeps the path, so that the frame is stroked on exactly the same
        // ellipse.
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2a2a4a));
        lineWidthPx(cr, 2.2);
        cairo_stroke(cr);
        // A glint on the glass.
        cairo_new_path(cr);
        // The angles are not mirrored by `s`: the glint sits at the upper left of both lenses, as
        // light from one side would leave it.
        cairo_arc(cr, e.x, e.y, r * 0.7, 1.9, 2.5);
        setColor(cr, Rgb{1, 1, 1}, 0.8);
        lineWidthPx(cr, 1.2);
        cairo_stroke(cr);
        // The arm to the ear.
        const Pt a = hp(s * (kEyeU + 0.1), kEyeV + 0.02), b = wp(s * 0.4, kEyeV + 0.04);
        // The arm starts at the lens, placed with hp like the eye, and ends beside the head,
        // placed with wp, so it stretches on a broader head and still reaches the ear.
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        setColor(cr, hex(0x2a2a4a));
        lineWidthPx(cr, 1.8);
        cairo_stroke(cr);
    }
    // The bridge joins the inner edges of the lenses: these lie 0.1 skull heights from the eyes'
    // centres, the same 0.1 that sets `r`. If the lens size changes, this figure and the one for
    // the arms must change with it.
    const Pt l = hp(-(kEyeU - 0.1) * 0.9, kEyeV + 0.01), m = hp(0, kEyeV + 0.03),
             r2 = hp((kEyeU - 0.1) * 0.9, kEyeV + 0.01);
    cairo_new_path(cr);
    cairo_move_to(cr, l.x, l.y);
    cairo_curve_to(cr, m.x - 2, m.y, m.x + 2, m.y, r2.x, r2.y);
    lineWidthPx(cr, 1.8);
    cairo_stroke(cr);
}

void drawHair(cairo_t* cr, const ManLook& m) {
    const Rgb h = m.hair;
    ShapeGroup g;
    // The branches just collect the silhouette; filling, outline, strands and shine are shared
    // below. A new style needs at least one closed shape here, for the clip later on to have an
    // area to work with.
    switch (m.hairStyle) {
        case 1:  // a quiff swept up over the forehead
            g.add([](cairo_t* c) {
                // The points run over the outside from the left temple to the right one, then back
                // along the hairline. In the middle the hairline is at about 0.87, so the forehead
                // below it stays bare.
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
            g.add([](cairo_t* c) {
                // The same round trip as the other styles, but with straight edges: smoothPath
                // would round off the tips of the spikes.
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
            g.add([](cairo_t* c) {
                // Thirteen curls on an arc from ear to ear. The first, at a = 0.1, lies at about
                // (-0.41, 0.68), the seventh at the top at (0, 1.04), and the last mirrors the
                // first. They break up the smooth edge of the cap shape added before them.
                for (int k = 0; k <= 12; ++k) {
                    const double a = 0.1 + (M_PI - 0.2) * k / 12;
                    const Pt p = wp(-std::cos(a) * 0.41, 0.64 + std::sin(a) * 0.4);
                    ellipsePath(c, p.x, p.y, 0.08 * H, 0.08 * H);
                }
                // Seven smaller curls along the forehead, from u -0.3 to 0.3. The middle one is
                // highest at 0.80 and the outer ones drop to 0.725, so the hairline is gently
                // arched.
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
    // Strands, curls and shine may run past the edge of the hair, because the clip to the whole
    // silhouette cuts them off there.
    g.clipTo(cr);
    // Strands and a soft shine.
    setColor(cr, shade(h, -0.4), 0.55);
    lineWidthPx(cr, kInner * 0.8);
    // Six strands starting at u -0.3 to 0.3 in steps of 0.12. Each leans 0.1 to the right on its
    // way up, and they are the same for the four hair styles.
    for (int k = 0; k < 6; ++k) {
        const double u = -0.3 + k * 0.12;
        const Pt a = wp(u, 0.82), b = wp(u + 0.05, 0.95), d = wp(u + 0.1, 1.02);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, b.x, b.y, b.x + 2, b.y + 3, d.x, d.y);
        cairo_stroke(cr);
    }
    // Style 3 gets small open arcs over the strands, spread over the upper half of the head. They
    // use the line width set for the strands, and the fixed seed gives the man the same curls in
    // his body image and in his character picture.
    if (m.hairStyle == 3) {
        Random rng(3);
        setColor(cr, shade(h, 0.35), 0.55);
        for (int k = 0; k < 36; ++k) {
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
    // Part of a circle of 0.38 skull heights about a point at 0.62, so it runs close under the
    // crown at 1.0. The angles, about 100 to 135 degrees, place the shine left of the top.
    cairo_arc(cr, shine.x, shine.y, 0.38 * H, 1.75, 2.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints the head from back to front, the whole of it under one tilt. The order matters: the face
// covers the inner half of the ears, the beard lies under the mouth so that the smile stays
// visible, the hair falls over brows and forehead, and the glasses come last, on top of the hair.
void drawHead(cairo_t* cr, int id) {
    const ManLook& m = lookOf(id);
    const ManFeatures& f = featuresOf(id);
    const Rgb skin = m.skin, line = outlineOf(skin);
    cairo_save(cr);
    tiltHead(cr, f);
    for (int s : {-1, 1}) {
        earPath(cr, f, s);
        fillOutlinedWith(cr, skin, line, kLine);
        const Pt e = wp(s * (f.cheek + 0.015), 0.47);
        cairo_new_path(cr);
        // The fold of the ear is an arc that bulges outwards: about the angle pi for the ear at
        // the viewer's left, about 0 for the other one.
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
    // The hand hangs from the end of leftArm: the same x, C - 65, and 14 below the wrist at 596,
    // so that the shapes overlap and join. The cases below are written about this point as the
    // origin.
    const double x = C - 65, y = 582;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    switch (hand) {
        case 1:  // hanging open, the thumb forward
            ellipsePath(cr, 0, -6, 8, 12.5);
            ellipsePath(cr, 7, -1, 3.2, 6.5);
            break;
        case 2:  // waving low, fingers spread
            // Turns the whole hand, fingers and thumb included. The rotation ends with the
            // restore, and the path already built keeps its turned position.
            cairo_rotate(cr, -0.5);
            ellipsePath(cr, 0, -2, 8.5, 9);
            for (int k = 0; k < 4; ++k) {
                // The fingers fan out evenly about straight down, at -0.6, -0.2, 0.2 and 0.6
                // radians, each from 5 to 15 units away from the palm's centre.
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
            break;
        default:  // a thumb up, turned out
            ellipsePath(cr, 0, -3, 9, 9);
            limbPath(cr, {{-5, -1}, {-12, 6}, {-15, 13}}, {3.6, 3.2, 2.8});
            break;
    }
    cairo_restore(cr);
}

}  // namespace

// Draws the man without clothes, in the place on which the garments are drawn. Limbs, torso, neck
// and free hand form one group with a single skin and outline, so no lines cross at the joints.
// The fist and then the head follow on top.
void drawBody(cairo_t* cr, int id) {
    const ManLook& m = lookOf(id);
    const ManFeatures& f = featuresOf(id);
    const Rgb skin = m.skin, line = outlineOf(skin);
    ShapeGroup body;
    for (int s : {-1, 1}) {
        body.add([s](cairo_t* c) { leg(c, s, 0); });
        // The bare feet end 3 above kSoleY, since the ellipse's centre is 14 above it and its half
        // height is 11. The shoes, which go down to kSoleY, therefore cover them.
        body.add([s](cairo_t* c) { ellipsePath(c, C + s * 24, kSoleY + 14, 13, 11); });
    }
    body.add([](cairo_t* c) { smoothPath(c, torsoOutline(0), true, 0.8); });
    body.add([](cairo_t* c) { leftArm(c, 0); });
    body.add([hand = f.hand](cairo_t* c) { freeHandPath(c, hand); });
    body.add([](cairo_t* c) { rightUpperArm(c, 0); });
    body.add([](cairo_t* c) { rightForearm(c, 0); });
    // Half the neck's width: a jaw of 0.27 gives 12, a jaw of 0.32 gives 12 + 0.05 * 40 = 14.
    const double neck = 12 + (f.jaw - 0.27) * 40;  // a broad jaw sits on a broad neck
    // The neck reaches 14 above the chin, so that no gap opens between it and a tilted head; the
    // face painted later hides the surplus.
    body.add([neck](cairo_t* c) { roundRectPath(c, C - neck, 780, 2 * neck, kChinY + 14 - 780, 6); });
    body.paintOutlined(cr, skin, line, kLine);
    // Fingers of the free hand.
    setColor(cr, line, 0.5);
    lineWidthPx(cr, kInner * 0.7);
    // Just the open hand of gesture 1 needs finger lines. They stand at C - 71, C - 67 and C - 63,
    // around the hand's middle at C - 65, and sit at the lower end of its ellipse.
    if (f.hand == 1) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, C - 71 + k * 4, 570);
            cairo_line_to(cr, C - 71 + k * 4, 563);
        }
        cairo_stroke(cr);
    }
    // His raised fist.
    ShapeGroup fist;
    // The fist is a group of its own, painted after the body, so its outline closes over the end
    // of the forearm instead of merging with it.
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
    // The chin's shadow on the neck.
    softBlob(cr, C, kChinY - 4, 13, 5, shade(skin, -0.3), 0.5, -1);
    // The head comes last: it covers the top of the neck and the part of the chin's shadow that
    // lies inside the face.
    drawHead(cr, id);
}

// --- Clothes ----------------------------------------------------------------

namespace {

enum class Motif { Plain, Stripes, Checks, Flowers, Dots, Argyle, Lines };

// One table row describes one garment. `accent` colours the motif and, for some kinds, the
// trimmings. `kind` selects the cut, and its numbers mean something different for each garment's
// draw function.
struct Cloth {
    Rgb main, accent;
    Motif motif;
    int kind;
};

// Spreads a pattern over a large fixed area of the figure space, far beyond one garment, so the
// caller must have clipped to the garment first. It also changes the current colour. The seed has
// an effect on the scattered flowers alone.
void motif(cairo_t* cr, Motif m, Rgb a, int seed) {
    Random rng(seed);
    switch (m) {
        case Motif::Stripes:
            setColor(cr, a, 0.8);
            // Forty stripes, 3 wide and 8 apart, reach from x 250 to 565 and so span the shirt's
            // box, which ends at 514.
            for (int k = 0; k < 40; ++k) cairo_rectangle(cr, 250 + k * 8, 0, 3, 960);
            cairo_fill(cr);
            break;
        case Motif::Checks:
            setColor(cr, a, 0.35);
            // Both directions go into one path with one fill, so the half-clear bands do not get
            // darker where they cross.
            for (int k = 0; k < 80; ++k) {
                cairo_rectangle(cr, 240 + k * 12, 0, 5, 960);
                cairo_rectangle(cr, 0, 80 + k * 12, 700, 5);
            }
            cairo_fill(cr);
            break;
        case Motif::Flowers:
            for (int k = 0; k < 60; ++k) {
                // The flowers are scattered over the height of a shirt, y 520 to 840. On trousers,
                // which reach much lower, the same motif would leave the legs bare.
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
                    // Odd rows move by 5, half the spacing of 10, which staggers the dots. Each
                    // dot is filled by itself, because cairo_arc would otherwise join it to the
                    // one before with a line.
                    cairo_arc(cr, 250 + k * 10 + (r % 2) * 5, 80 + r * 10, 2, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            break;
        case Motif::Argyle:
            for (int r = 0; r < 16; ++r)
                for (int k = 0; k < 8; ++k) {
                    // The diamonds are 20 wide and 30 high, while the rows are 15 apart and
                    // shifted by 10 in turn, so they fit into each other without gaps. The field,
                    // about x 296 to 466, is made for the vest.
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
        // Plain cloth adds nothing, so the draw functions can call this without checking the
        // motif.
        default:
            break;
    }
}

const std::array<Cloth, 12>& shirts() {
    // Built at the first call; C++ makes that safe when several jobs draw shirts at once. Kind 0
    // has a collar with a button placket, 1 a small open collar with two buttons, 2 a round neck
    // with a star. The number of rows must match the count in addManJobs.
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
    // Kind 0 is buttoned and has two pockets, and its accent colours the buttons. Kind 1 has a
    // darker band along the hem instead, and its accent goes into the motif alone.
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
    // Rows without a motif give the accent as hex(0), as drawPant uses it for the motif and
    // nothing else. Kind 1 gets a lighter brown belt, and kind 2 patches on the legs.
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
    // Ten rows, not twelve: the shoes and ties tables are shorter than the others, and addManJobs
    // must ask for no more than this.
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
    // drawTie paints its own stripes and dots to suit the narrow shape and handles no other motif,
    // so a row with checks or flowers would come out plain.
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
        // Spaces the buttons evenly with one on each end: 765 to 610 with 5 buttons gives steps of
        // 38.75, so the second sits at 726.25. The max keeps a single button from dividing by zero
        // and puts it at y0.
        ellipsePath(cr, x, y0 + (y1 - y0) * k / std::max(1, n - 1), 2.6, 2.6);
        fillOutlined(cr, c, 0.8);
    }
}

/// A sleeve's cuff round the wrist of his free arm and of his raised arm.
void cuffs(cairo_t* cr, Rgb c, double grow) {
    // The cuffs hide the cut ends of the sleeves: the left one covers y 598 to 607, where the
    // shirt's sleeve stops at 606, and the right one lies across the forearm's end at 742. `grow`
    // must suit the sleeve: 0 gives a half width of 12, the wrist's 9 plus the shirt's 3.
    ShapeGroup g;
    g.add([grow](cairo_t* p) { roundRectPath(p, C - 65 - 12 - grow, 598, 24 + 2 * grow, 9, 3); });
    g.add([grow](cairo_t* p) {
        cairo_save(p);
        cairo_translate(p, 476, 738);
        cairo_rotate(p, 0.05);
        roundRectPath(p, -12 - grow, -4.5, 24 + 2 * grow, 9, 3);
        cairo_restore(p);
    });
    g.paintOutlined(cr, c, outlineOf(c), kLine * 0.8);
}

}  // namespace

// The shirt is the body's own torso and arms grown by 3, so it covers the skin evenly on each of
// the men. Motif and folds are painted inside the clip; the collar and cuffs follow without it,
// since they reach over the edge.
void drawShirt(cairo_t* cr, int n) {
    const Cloth& s = shirts()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    g.add([](cairo_t* c) {
        const std::vector<Pt> t = torsoOutline(3);
        std::vector<Pt> cut;
        // Raises the points below 566 to that height, which flattens the bottom of the torso into
        // a straight hem. The points at 560, 535, 520 and 518 end up on one line, and the one at
        // 590 is left alone.
        for (const Pt& p : t) cut.push_back({p.x, std::max(p.y, 566.0)});
        smoothPath(c, cut, true, 0.7);
    });
    g.add([](cairo_t* c) { leftArm(c, 3, 606); });
    g.add([](cairo_t* c) { rightUpperArm(c, 3); });
    g.add([](cairo_t* c) { rightForearm(c, 3); });
    g.paintOutlined(cr, s.main, outlineOf(s.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, s.motif, s.accent, n);
    // Folds at the elbows.
    setColor(cr, shade(s.main, -0.3), 0.5);
    lineWidthPx(cr, kInner * 0.8);
    cairo_move_to(cr, C - 74, 676);
    cairo_curve_to(cr, C - 68, 672, C - 62, 672, C - 56, 676);
    cairo_move_to(cr, 460, 690);
    cairo_curve_to(cr, 466, 684, 474, 684, 480, 690);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (s.kind == 0) {
        // A collar and a button placket.
        ShapeGroup collar;
        collar.add([](cairo_t* c) {
            polyPath(c, {{C - 17, 808}, {C - 23, 788}, {C, 780}, {C - 8, 801}});
            polyPath(c, {{C + 17, 808}, {C + 23, 788}, {C, 780}, {C + 8, 801}});
        });
        collar.paintOutlined(cr, shade(s.main, 0.2), outlineOf(s.main), kLine * 0.8);
        setColor(cr, shade(s.main, -0.35), 0.7);
        lineWidthPx(cr, 1);
        cairo_move_to(cr, C, 780);
        cairo_line_to(cr, C, 568);
        cairo_stroke(cr);
        // Five buttons just right of the placket line at C. A tie or a vest is painted later and
        // covers them.
        buttons(cr, C + 3, 765, 610, 5, shade(s.main, 0.3));
    } else if (s.kind == 1) {
        ShapeGroup collar;
        collar.add([](cairo_t* c) {
            polyPath(c, {{C - 18, 807}, {C - 25, 790}, {C - 4, 786}});
            polyPath(c, {{C + 18, 807}, {C + 25, 790}, {C + 4, 786}});
        });
        collar.paintOutlined(cr, shade(s.main, 0.35), outlineOf(s.main), kLine * 0.8);
        // Two buttons at 778 and 758, below the open collar; the second y is the lower one, as the
        // figure's y grows upwards.
        buttons(cr, C, 778, 758, 2, shade(s.main, 0.4));
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, C - 16, 801);
        cairo_curve_to(cr, C - 9, 790, C + 9, 790, C + 16, 801);
        setColor(cr, shade(s.main, -0.3));
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
        starPath(cr, C, 690, 22, 9, 5);
        fillOutlined(cr, s.accent, kLine);
    }
    // The cuffs come last, over the motif and over the ends of both sleeves.
    cuffs(cr, shade(s.main, 0.15), 0);
}

void drawVest(cairo_t* cr, int n) {
    const Cloth& v = vests()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    g.add([](cairo_t* c) {
        // The outline starts at the bottom of the V neck, goes up to the shoulder, down the side
        // and back to the middle of the hem. The middle at 584 is higher than the points beside it
        // at 572, which leaves a small notch.
        smoothPath(c,
                   mirrorClose({{C, 706},
                                {C - 19, 796},
                                {C - 36, 791},
                                {C - 48, 776},
                                {C - 50, 730},
                                {C - 46, 680},
                                {C - 43, 640},
                                {C - 46, 600},
                                {C - 40, 578},
                                {C - 20, 572},
                                {C, 584}},
                               C),
                   true, 0.5);
    });
    g.paintOutlined(cr, v.main, outlineOf(v.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    // The offset keeps the vest's seeds apart from the shirt's: vest 3 gets 43 where shirt 3 gets
    // 3. This would matter if a vest were given the flower motif.
    motif(cr, v.motif, v.accent, n + 40);
    if (v.kind == 1) {
        setColor(cr, shade(v.main, -0.3), 0.7);
        // A rectangle wider than the vest is enough, since the clip gives it the shape of the hem.
        cairo_rectangle(cr, 300, 560, 160, 16);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    setColor(cr, shade(v.main, -0.4), 0.8);
    lineWidthPx(cr, 1.2);
    // The closing line joins the two middle points of the outline, 706 and 584; if the V or the
    // hem moves, these numbers must move as well.
    cairo_move_to(cr, C, 706);
    cairo_line_to(cr, C, 584);
    cairo_stroke(cr);
    if (v.kind == 0) {
        buttons(cr, C, 690, 600, 4, v.accent);
        for (int s : {-1, 1}) {
            roundRectPath(cr, C + s * 28 - 9, 640, 18, 4, 1.5);
            setColor(cr, shade(v.main, -0.35));
            cairo_fill(cr);
        }
    }
}

void drawTie(cairo_t* cr, int n) {
    const Cloth& t = ties()[static_cast<size_t>(n - 1)];
    ShapeGroup g;
    if (t.kind == 1) {
        // A bow: it keeps clear of the left edge of its image, which lies 20 left of his centre line.
        g.add([](cairo_t* c) {
            smoothPath(c, {{C, 795}, {C - 15, 806}, {C - 17.5, 794}, {C - 16, 782}}, true, 0.5);
            smoothPath(c, {{C, 795}, {C + 15, 806}, {C + 17.5, 794}, {C + 16, 782}}, true, 0.5);
        });
    } else {
        // The knot and the blade below it share the edge at 789, from C - 5 to C + 5, so the group
        // shows no gap between them.
        g.add([](cairo_t* c) { polyPath(c, {{C - 7, 802}, {C + 7, 802}, {C + 5, 789}, {C - 5, 789}}); });
        g.add([](cairo_t* c) {
            polyPath(c, {{C - 5, 789}, {C + 5, 789}, {C + 11, 696}, {C, 670}, {C - 11, 696}});
        });
    }
    g.paintOutlined(cr, t.main, outlineOf(t.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    if (t.motif == Motif::Stripes) {
        setColor(cr, t.accent, 0.85);
        // Twenty slanted bars, 10 apart, from y 650 to 840. Each gets its own transform, which is
        // undone at once, but the path stays, so a single fill after the loop paints them
        // together.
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
        for (int r = 0; r < 17; ++r)
            for (int k = -2; k <= 2; ++k) {
                // The spacing is closer than in the motif function, 6 across and 9 down, with odd
                // rows moved by 3, because a tie is at most about 22 wide.
                cairo_arc(cr, C + k * 6 + (r % 2) * 3, 660 + r * 9, 1.4, 0, 2 * M_PI);
                cairo_fill(cr);
            }
    }
    setColor(cr, shade(t.main, 0.4), 0.5);
    lineWidthPx(cr, 2);
    // A streak of light down the blade. It lies below 778, while a bow's points go down to just
    // 782, so it is meant for the long tie.
    cairo_move_to(cr, C - 3, 778);
    cairo_line_to(cr, C - 6, 702);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (t.kind == 1) {
        // The bow's knot is painted after the clip is gone and covers the place where the two
        // wings meet at C.
        roundRectPath(cr, C - 4.5, 788, 9, 13, 3);
        fillOutlinedWith(cr, shade(t.main, -0.1), outlineOf(t.main), kLine * 0.8);
    }
}

// Builds the coat from back to front: hood or collar behind the neck, the sleeves, the two front
// panels with their trimmings, then badge and cuffs. One image has to fit all four men, so the
// part behind the neck is cut free of every head.
void drawCoat(cairo_t* cr, int n) {
    const Cloth& k = coats()[static_cast<size_t>(n - 1)];
    // The varsity kind has its sleeves in the accent colour; its cuffs further down use the main
    // colour in return.
    const Rgb sleeve = k.kind == 4 ? k.accent : k.main;
    ShapeGroup sleeves;
    sleeves.add([](cairo_t* c) { leftArm(c, 5, 610); });
    sleeves.add([](cairo_t* c) { rightUpperArm(c, 5); });
    sleeves.add([](cairo_t* c) { rightForearm(c, 5); });
    {
        // Behind his neck: the hood lying on his shoulders, or the collar standing round the back of
        // his neck. Either shows beside the neck below the jaw of whichever man wears it, and is
        // cleared where any of the four heads lies.
        const bool hooded = k.kind == 5;
        ShapeGroup back;
        for (int s : {-1, 1})
            back.add([s, hooded](cairo_t* c) {
                const std::vector<Pt> hood{{C - 53, 780}, {C - 49, 800}, {C - 38, 811}, {C - 24, 812},
                                           {C - 13, 806}, {C - 12, 792}, {C - 24, 786}, {C - 40, 781}};
                const std::vector<Pt> collar{{C - 47, 784}, {C - 43, 806}, {C - 34, 818}, {C - 24, 815},
                                             {C - 14, 811}, {C - 12, 797}, {C - 26, 790}};
                // Hood and collar are written for the left side alone and mirrored for the right.
                // Both lie close to the neck, so parts of them reach into the area of the heads
                // and are cleared below.
                const std::vector<Pt>& lobe = hooded ? hood : collar;
                smoothPath(c, s < 0 ? lobe : mirrorX(lobe, C), true, 0.8);
            });
        const Rgb inside = hooded ? shade(k.main, -0.15) : shade(k.kind == 4 ? k.accent : k.main, -0.25);
        // The back part is painted into a layer of its own. The clearing that follows would
        // otherwise wipe out the body as well when drawDressed paints the coat over a dressed man.
        cairo_push_group(cr);
        back.paintOutlined(cr, inside, outlineOf(k.main), kLine);
        cairo_new_path(cr);
        allHeadsPath(cr);
        normalizeCurrentPath(cr);
        // Erases the layer wherever one of the four heads lies, so the hood or collar does not
        // cover a face or an ear. The normal operator is set again before the layer is painted
        // onto the picture.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    sleeves.paintOutlined(cr, sleeve, outlineOf(sleeve), kLine);
    cairo_save(cr);
    sleeves.clipTo(cr);
    // Sleeves and panels are clipped separately and get their motif in separate calls, because
    // each panel is filled with the main colour after the sleeves and would cover a pattern
    // painted earlier.
    motif(cr, k.motif, k.accent, n + 80);
    cairo_restore(cr);
    for (int s : {-1, 1}) {
        ShapeGroup panel;
        panel.add([s](cairo_t* c) {
            // The panel runs past the centre line, to C + 4 at the bottom, and its mirror image to
            // C - 4, so the two overlap by 8 and the shirt cannot show through. The right panel is
            // painted second and lies on top.
            std::vector<Pt> left{{C - 19, 803}, {C - 36, 795}, {C - 55, 786}, {C - 62, 764}, {C - 61, 720},
                                 {C - 56, 680}, {C - 51, 640}, {C - 53, 590}, {C - 56, 548}, {C - 40, 542},
                                 {C + 4, 545},  {C + 4, 610},  {C + 2, 690},  {C - 6, 760}};
            smoothPath(c, s < 0 ? left : mirrorX(left, C), true, 0.5);
        });
        panel.paintOutlined(cr, k.main, outlineOf(k.main), kLine);
        cairo_save(cr);
        panel.clipTo(cr);
        motif(cr, k.motif, k.accent, n + 90);
        if (k.kind == 4) {
            // The varsity coat's waistband, in the accent colour; it is wider than the panel and
            // gets its ends from the clip.
            cairo_rectangle(cr, 280, 538, 200, 12);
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
                    polyPath(c, {{X(C - 19), 803},
                                 {X(C - 30), 776},
                                 {X(C - 22), 762},
                                 {X(C - 34), 752},
                                 {X(C - 8), 690},
                                 {X(C - 14), 762}});
                });
                // Black lapels for the tuxedo whatever its main colour, so they also stand out on
                // the pale one; lighter than the cloth for velvet, and a little darker for the
                // blazer.
                lapel.paintOutlined(cr,
                                    k.kind == 1 ? hex(0x0e0e12) : shade(k.main, k.kind == 6 ? 0.25 : -0.15),
                                    outlineOf(k.main), kLine * 0.8);
                if (k.kind == 1) {
                    ellipsePath(cr, X(C - 26), 735, 4, 1.5);
                    setColor(cr, hex(0x8a8aa0), 0.6);
                    cairo_fill(cr);
                }
                roundRectPath(cr, X(C - 34) - 12, 590, 24, 5, 2);
                setColor(cr, shade(k.main, -0.35));
                cairo_fill(cr);
                break;
            }
            case 2:
                setColor(cr, hex(0xd8d8e0));
                lineWidthPx(cr, 1.6);
                cairo_move_to(cr, X(C - 10), 600);
                cairo_line_to(cr, X(C - 12), 740);
                cairo_stroke(cr);
                break;
            case 3:
                roundRectPath(cr, X(C - 46), 680, 24, 20, 3);
                setColor(cr, shade(k.main, -0.25));
                cairo_fill(cr);
                setColor(cr, k.accent, 0.9);
                lineWidthPx(cr, 1.2);
                cairo_move_to(cr, X(C - 56), 640);
                cairo_line_to(cr, X(C - 14), 640);
                cairo_stroke(cr);
                break;
            case 5:
                cairo_new_path(cr);
                cairo_move_to(cr, X(C - 12), 790);
                cairo_line_to(cr, X(C - 14), 740);
                setColor(cr, hex(0xffffff));
                lineWidthPx(cr, 2);
                cairo_stroke(cr);
                break;
            default:
                break;
        }
    }
    // The badge belongs to one side of the chest, so it is drawn once after the loop, when both
    // panels are finished. Its star takes the coat's main colour on an accent disc.
    if (k.kind == 4) {
        ellipsePath(cr, C - 32, 700, 11, 11);
        fillOutlined(cr, k.accent, kLine);
        starPath(cr, C - 32, 700, 7, 3, 5);
        setColor(cr, k.main);
        cairo_fill(cr);
    }
    // A grow of 2 makes the cuffs 28 wide, a half width of 14. This matches the sleeve, whose
    // wrist is 9 plus 5, and covers the shirt's cuffs, which are 24 wide.
    cuffs(cr, k.kind == 4 ? k.main : shade(sleeve, -0.2), 2);
}

void drawPant(cairo_t* cr, int n) {
    const Cloth& p = pants()[static_cast<size_t>(n - 1)];
    // The hem follows the soles and not a fixed height, so the trousers end 34 above them whatever
    // his height. This is 6 below the ankle line, which lets them fall over the tops of the shoes.
    constexpr double hem = kSoleY + 34;
    ShapeGroup g;
    g.add([](cairo_t* c) {
        // Waist, left side, left hem, crotch, then the same in mirror order. The two sides are
        // written out by hand, so a change on the left has to be repeated on the right. Between
        // the legs the outline climbs to 505 in the middle.
        smoothPath(c,
                   {{C, 648},
                    {C - 45, 648},
                    {C - 49, 605},
                    {C - 51, 545},
                    {C - 47, 440},
                    {C - 43, hem},
                    {C - 21, hem - 3},
                    {C - 4, hem},
                    {C - 3, 430},
                    {C, 505},
                    {C + 3, 430},
                    {C + 4, hem},
                    {C + 21, hem - 3},
                    {C + 43, hem},
                    {C + 47, 440},
                    {C + 51, 545},
                    {C + 49, 605},
                    {C + 45, 648}},
                   true, 0.4);
    });
    g.paintOutlined(cr, p.main, outlineOf(p.main), kLine);
    cairo_save(cr);
    g.clipTo(cr);
    motif(cr, p.motif, p.accent, n + 120);
    setColor(cr, shade(p.main, -0.35), 0.55);
    lineWidthPx(cr, 1.2);
    for (int s : {-1, 1}) {
        // Adds two lines per leg, the crease from 480 down to the hem and the curved pocket edge
        // at the hip; the stroke after the loop draws the four of them together.
        cairo_move_to(cr, C + s * 23, 480);
        cairo_line_to(cr, C + s * 23, hem);
        cairo_move_to(cr, C + s * 34, 630);
        cairo_curve_to(cr, C + s * 33, 612, C + s * 40, 602, C + s * 47, 598);
    }
    cairo_stroke(cr);
    if (p.kind == 2) {
        for (int s : {-1, 1}) {
            // The patches of kind 2 sit outside the crease, centred 34 from the middle, and the
            // clip trims them to the leg.
            roundRectPath(cr, C + s * 34 - 11, 420, 22, 28, 3);
            setColor(cr, shade(p.main, -0.2));
            cairo_fill(cr);
        }
    }
    // Waistband and belt.
    cairo_rectangle(cr, 320, 634, 120, 14);
    // The belt's rectangle, x 320 to 440, is wider than the waist, which is 332 to 422, and the
    // clip cuts it to fit. Kind 1 gets a lighter brown than the others.
    setColor(cr, p.kind == 1 ? hex(0x6a3a1a) : hex(0x2a1e1a));
    cairo_fill(cr);
    cairo_restore(cr);
    // The buckle is painted after the clip is dropped, so its outline is complete at the upper
    // edge of the waist.
    roundRectPath(cr, C - 8, 634, 16, 13, 2);
    fillOutlined(cr, hex(0xd8b040), kLine);
}

void drawShoes(cairo_t* cr, int n) {
    const Cloth& s = manShoes()[static_cast<size_t>(n - 1)];
    // Seen from the front: the toe cap below, the opening at the ankle; the soles' lowest pixel is kSoleY.
    const double base = kSoleY + kLine + 0.5;
    // `base` lies above the sole line by the outline's width and half a pixel. The toe's lowest
    // point is 14.5 below a local origin at base + 14, about half a pixel under `base`, which
    // leaves the remaining space to the outline.
    for (int side : {-1, 1}) {
        const double x = C + side * 24;
        ShapeGroup g;
        g.add([x, side, base, &s](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, x + side * 2, base + 14);
            // Turns each shoe slightly about its own middle, with opposite signs, so that the pair
            // is symmetrical.
            cairo_rotate(c, side * 0.08);
            smoothPath(c,
                       {{-18, -12}, {-19, 6}, {-12, 26}, {0, 32}, {12, 26}, {19, 6}, {18, -12}, {0, -14.5}},
                       true);
            cairo_restore(c);
            // Boots and high-tops get a shaft up to base + 56, added after the restore so that it
            // stands upright. It reaches above the hem of the trousers, which drawDressed paints
            // over it.
            if (s.kind == 3 || s.kind == 5) roundRectPath(c, x - 14, base + 14, 28, 42, 8);
        });
        g.paintOutlined(cr, s.main, outlineOf(s.main), kLine);
        cairo_save(cr);
        g.clipTo(cr);
        // Sneakers and high-tops have a coloured sole and a toe cap; the other kinds have a thin
        // dark sole and a spot of shine. The rectangles are wider than the shoe and are cut by the
        // clip.
        if (s.kind == 2 || s.kind == 5) {
            cairo_rectangle(cr, x - 30, base - 4, 60, 10);
            setColor(cr, s.kind == 5 ? hex(0xffffff) : s.accent);
            cairo_fill(cr);
            ellipsePath(cr, x + side * 2, base + 12, 13, 7);
            setColor(cr, shade(s.main, -0.1));
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, x - 30, base - 4, 60, 7);
            setColor(cr, shade(s.main, -0.5));
            cairo_fill(cr);
            ellipsePath(cr, x + side * 1, base + 18, 6, 3.5);
            setColor(cr, Rgb{1, 1, 1}, 0.4);
            cairo_fill(cr);
        }
        if (s.motif == Motif::Dots) {
            for (int k = 0; k < 7; ++k) {
                // Seven dots across the toe, from x - 12 to x + 12, on a slight wave from the
                // sine. The clip is still in force, so none can leave the shoe.
                cairo_arc(cr, x - 12 + k * 4, base + 10 + std::sin(k) * 2, 1.2, 0, 2 * M_PI);
                setColor(cr, s.accent);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
        // Loafers have a strap and no laces, boots have neither, and the remaining kinds get three
        // slanted laces, 6 apart. They are painted without the clip.
        if (s.kind == 4) {
            roundRectPath(cr, x - 8, base + 22, 16, 6, 2);
            setColor(cr, s.accent);
            cairo_fill(cr);
        } else if (s.kind != 3) {
            setColor(cr, s.kind == 2 || s.kind == 5 ? shade(s.accent, -0.1) : shade(s.main, 0.5));
            lineWidthPx(cr, 1.4);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, x - 6, base + 22 + k * 6);
                cairo_line_to(cr, x + 6, base + 24 + k * 6);
            }
            cairo_stroke(cr);
        }
    }
}

// Draws an item at its first size, with its coordinates counted from the fist's centre, so the
// item stays in his grip and can be scaled about that point. drawHandItem chooses the final scale.
void handItem(cairo_t* cr, int n) {
    const double x = kFistX, y = kFistY;
    // A rod from 8 above the fist's centre to the given end. It is stroked twice on the same path:
    // first darker and 1.6 wider, then in its own colour, which leaves an edge of 0.8 on both
    // sides.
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
                // Five petals, the first pointing straight up. Their distance from the centre
                // equals their radius, so they meet in the middle, where the yellow disc hides the
                // joint.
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
            // Stems first, then blossoms, then the paper: the wrapping has to cover the lower
            // stems, and the bow is tied on top of it.
            for (double dx : {-14.0, -4.0, 6.0, 14.0}) stick(x + dx, y + 48, hex(0x4aa04a), 2);
            const Rgb cs[] = {hex(0xff5a8a), hex(0xffffff), hex(0xffd23a),
                              hex(0xb06aff), hex(0xff8a3a), hex(0xff5a8a)};
            const Pt at[] = {{x - 20, y + 56}, {x, y + 62},      {x + 18, y + 54},
                             {x - 10, y + 76}, {x + 10, y + 78}, {x - 26, y + 72}};
            // Position and colour are paired by index, so both lists need six entries.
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
            // The balloon's string is a soft S made of one curve, since `stick` draws straight
            // lines alone. It ends just below the heart, which is painted afterwards and covers
            // the tip.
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
            // The cone's point reaches 8 below the fist's centre, and so limits how far the item
            // can be enlarged towards the lower edge of its box.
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
            // Three wisps of steam, 8 apart. Control points to the right and then to the left of
            // the line give each its wave.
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
                // Four small stars, 22 apart, with the second and the fourth 14 lower than the
                // others.
                starPath(cr, x - 40 + k * 22, y + 130 - (k % 2) * 14, 5, 2, 4);
                setColor(cr, hex(0xfff08a));
                cairo_fill(cr);
            }
            break;
        // Item 10, and also any number without a case of its own, gives the bear. Body, head and
        // ears are one group, so they share an outline.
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
            // The nose sets no colour of its own: it is filled with the dark colour left over from
            // the eyes, so the order of these steps matters.
            ellipsePath(cr, x - 4, y + 62, 2.5, 2);
            cairo_fill(cr);
            ellipsePath(cr, x - 4, y + 48, 7, 4);
            fillOutlined(cr, hex(0xff3a6a), 1.0);
            break;
        }
    }
}

void drawHandItem(cairo_t* cr, int n) {
    // As large as his hand's place allows, up to twice the first drawing, grown about the fist.
    const auto draw = [n](cairo_t* c, double s) {
        // Moves the fist to the origin, scales, and moves it back, so the fist's centre is the one
        // point that stays put and the item grows out of his hand.
        cairo_save(c);
        cairo_translate(c, kFistX, kFistY);
        cairo_scale(c, s, s);
        cairo_translate(c, -kFistX, -kFistY);
        handItem(c, n);
        cairo_restore(c);
    };
    // The same lambda is measured first and then painted, so what was tested is what is drawn. The
    // box begins at y 749, 12 below the fist's centre; the cone's point, 8 below it, therefore
    // keeps the scale of the ice cream under 1.5, short of the limit of 2.
    draw(cr, largestFittingScale(layout::kHandItem, draw));
}

// Paints the body and the chosen garments into one picture. A value of 0 leaves a garment out; the
// others count from 1 like the image files. The order is what makes them fit: trousers over the
// shafts of the shoes and the shirt's hem, the vest over the tie, the coat over both.
void drawDressed(cairo_t* cr, int id, const Outfit& o) {
    // z-order of his figure: body 2, shirt 4, shoes 4, trousers 5, tie 5, vest 6, coat 10, hand item 11.
    drawBody(cr, id);
    if (o.shirt) drawShirt(cr, o.shirt);
    if (o.shoes) drawShoes(cr, o.shoes);
    if (o.pant) drawPant(cr, o.pant);
    if (o.tie) drawTie(cr, o.tie);
    if (o.vest) drawVest(cr, o.vest);
    if (o.coat) drawCoat(cr, o.coat);
    if (o.hand) drawHandItem(cr, o.hand);
}

void drawCharacter(cairo_t* cr, int id) {
    // Soles on the podium at y 372 of the picture, just above the name plate at y 333, and his
    // hair clear of the picture's top.
    const ManDefaults& d = manDefaults()[static_cast<size_t>(id - 1)];
    // A figure point at height y ends up at 372 + (y - kSoleY) * 0.72. The limits in Man.h, head
    // top under 955 and soles at 264 or higher, keep him under 691 tall, so he ends below 870 in a
    // picture 880 high.
    const double scale = 0.72, feetY = 372;
    cairo_save(cr);
    // The transforms act on the figure in reverse order: first his soles on the centre line go to
    // the origin, then he is scaled, then he is moved to the middle of the picture at x 120.
    cairo_translate(cr, layout::kCharacter.w / 2.0, feetY);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kCx, -kSoleY);
    // The fields follow the order in Outfit; the three zeros leave out vest, tie and hand item, so
    // his defaults set shirt, trousers, shoes and coat alone.
    drawDressed(cr, id, {d.shirt, d.pant, d.shoes, d.coat, 0, 0, 0});
    cairo_restore(cr);
}

}  // namespace assetgen::figures::man

namespace assetgen::figures {

namespace L = layout;

// Registers the images of the man: 4 bodies without icons, and 78 garments whose jobs write an
// image and an icon, 82 jobs and 160 files in total. The lambdas refer to `jobs`, so the list must
// still exist when it is run.
void addManJobs(JobList& jobs) {
    for (int id = 1; id <= 4; ++id) {
        const std::string file = name("man/man-%d.png", id);
        jobs.add({file}, [&jobs, id, file] {
            Picture p = picture(L::kManBody);
            man::drawBody(p.cr(), id);
            jobs.save(p, file);
        });
    }
    // One row per kind of garment, so a new category needs a row and not another loop. `draw` is a
    // plain function pointer, which the garment functions fit because they all take a context and
    // a number.
    struct Category {
        const char* pattern;
        const char* icon;
        int count;
        L::Box box;
        void (*draw)(cairo_t*, int);
        std::uint32_t tint;
    };
    // This has to be static: the jobs keep a reference to their row and run after this function
    // has returned. The counts must not exceed the rows of the garment tables, which the draw
    // functions index without a check.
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
            // The row is captured by reference, but the number and the names by value, since these
            // change or vanish with each turn of the loop.
            jobs.add({file, icon}, [&jobs, &c, n, file, icon] {
                Picture p = picture(c.box);
                c.draw(p.cr(), n);
                jobs.save(p, file);
                // The icon is made from the picture that was just saved, so the garment is drawn
                // once and both files show the same thing.
                writeIcon(jobs, p.surface(), icon, hex(c.tint));
            });
        }
}

}  // namespace assetgen::figures
