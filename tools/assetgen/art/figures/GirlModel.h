// SPDX-License-Identifier: MIT
// The one model of the girl. Two y-up spaces:
//  - the close-up space of the spa model layer and the makeup face layer,
//    where the face features sit at the positions the stations give them;
//  - the figure space of the full-length girl (the 640 x 960 figure box).
// The close-up head maps onto the figure's head by F = (273, 710) + 0.217 C,
// the placement of the makeup snapshot on the figure, so every close-up image
// drawn through `toFigure` lands exactly on the figure.
#pragma once

#include <functional>

#include "tools/assetgen/art/figures/Cast.h"
#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures::girl {

// --- Close-up space --------------------------------------------------------
constexpr double kCx = 383;    ///< centre line of the face
constexpr double kEyeY = 564;  ///< eye centres (307, 564) and (459, 564)
constexpr double kEyeLeftX = 307, kEyeRightX = 459;
/// Every eye shape is drawn about its centre in a unit eye and grown by this much: rounder
/// (taller) than it is wide, as children's eyes read.
constexpr double kEyeScaleX = 1.2, kEyeScaleY = 1.65;
constexpr double kEyeHalfW = 33 * kEyeScaleX;
constexpr double kIrisR = 20 * kEyeScaleX;  ///< across
constexpr double kIrisTall = 1.12;          ///< the iris's height over its width
constexpr double kMouthY = 403;
constexpr double kChinY = 338;
constexpr double kSkullTopY = 742;  ///< the cranium as drawn, before it is grown (see craniumWarp)
constexpr double kBrowLift = 28;    ///< brows over the grown eyes
constexpr double kLobeY = 480;      ///< ear lobes at x 205 and 561
constexpr double kLobeLeftX = 205, kLobeRightX = 561;
constexpr double kNeckHalfW = 60;
constexpr double kCheekY = 440, kCheekDx = 93;

struct Eye {
    double cx, cy;
    int side;  ///< -1: the viewer's left eye (outer corner to the left), +1: the right eye
};
constexpr Eye kEyes[2] = {{kEyeLeftX, kEyeY, -1}, {kEyeRightX, kEyeY, 1}};

/// Moves the current transform into the unit eye of `e` (its centre at the origin, grown by
/// kEyeScaleX, kEyeScaleY) for its lifetime, and hands out the eye as seen from there.
class EyeFrame {
public:
    EyeFrame(cairo_t* cr, const Eye& e);
    ~EyeFrame();
    EyeFrame(const EyeFrame&) = delete;
    EyeFrame& operator=(const EyeFrame&) = delete;
    const Eye& eye() const { return m_local; }

private:
    cairo_t* m_cr;
    Eye m_local;
};

/// Images shared by all four girls (pupils, lashes, liners) are drawn for `kEveryGirl`: they fit
/// every girl's own eye opening.
constexpr int kEveryGirl = 0;
/// The lower lid of a girl's own eye opening, as the two inner control points of its curve in the
/// unit eye (x towards the outer corner). The corners and the upper lid, which the shared lashes and
/// liners follow, are common to all four girls; every lower lid passes below the iris, so the shared
/// pupils lie inside every opening without a visible cut.
struct EyeShape {
    Pt inner, outer;
};
/// Girl 1-4's own eye shape.
const EyeShape& eyeShape(int girl);
/// The girl (1-4) whose look `g` is, from the cast's table.
int girlOf(const GirlLook& g);

// --- The cranium -----------------------------------------------------------------
// The head is drawn on a small cranium (top at kSkullTopY) and grown into the
// children's proportions by one smooth warp of the close-up space: nothing
// moves below the cheeks, where the face, ears and jewellery sit; above them
// the head rises, so hair, the skull and headwear grow together. The rise is a
// child's short forehead (the eyes about halfway between chin and crown), so
// that the makeup station's close-up shows the crown of every hairdo inside
// the screen at its fixed place.
constexpr double kWarpPivotX = kCx, kWarpPivotY = 440;
constexpr double kWarpFromY = 470, kWarpFullY = 740;  ///< the warp fades in between these heights
constexpr double kWarpGrowX = 1.2, kWarpGrowY = 1.19;
constexpr double kWarpWidestY = 640;   ///< the cranium is widest here (temples)
constexpr double kWarpTopSlope = 1.0;  ///< above kWarpFullY heights grow by this much only
/// Sideways the grown head eases to a stop this far from the centre line: hair and headwear
/// keep their volume at the sides close to the head, so that the head still reads whole
/// beside the makeup station's sidebar.
constexpr double kWarpMaxHalfW = 234, kWarpEaseW = 40;
/// The skull itself grows less sideways than the hair round it, so that the hair covers it
/// and the spa's towel, whose image cannot grow to the left, still wraps it.
constexpr double kSkullGrowX = 1.0;
/// A close-up point of the small cranium on the grown head (hair and headwear: `growX` of
/// kWarpGrowX; the skull: kSkullGrowX).
Pt craniumWarp(Pt c, double growX = kWarpGrowX);
/// The inverse of craniumWarp for hair and headwear.
Pt craniumUnwarp(Pt c);
/// Draws `draw` (in the current close-up user space) through the cranium warp of the hair.
void drawWarped(cairo_t* cr, const std::function<void(cairo_t*)>& draw);
/// The same for a drawing in figure space.
void drawWarpedInFigure(cairo_t* cr, const std::function<void(cairo_t*)>& draw);

// --- Figure space -----------------------------------------------------------
constexpr double kFaceScale = 0.217;
constexpr double kFaceX = 273, kFaceY = 710;
constexpr double kFigCx = kFaceX + kFaceScale * kCx;  ///< 356.1, the figure's centre line
/// Applies the close-up to figure mapping to the current transform.
void toFigure(cairo_t* cr);
Pt toFigure(Pt c);
/// The inverse: from the close-up space back to the figure space.
void fromFigure(cairo_t* cr);

// Landmarks of the figure's body (figure space).
constexpr double kShoulderY = 736, kWaistY = 612, kHipY = 545, kCrotchY = 480, kKneeY = 290, kAnkleY = 96;
constexpr double kFootY = 64;
constexpr double kFeetDx = 20;            ///< feet centres at kFigCx -/+ 20
constexpr Pt kRightWrist{476, 507};       ///< the bracelet's wrist (viewer's right)
constexpr Pt kLeftShoulderTop{322, 743};  ///< where the bag strap rests

// --- Drawing ----------------------------------------------------------------
/// Girl `girl`'s eye opening of `e` (grown by `grow` unit-eye units all round).
void eyePath(cairo_t* cr, const Eye& e, int girl, double grow = 0);
void upperLidPath(cairo_t* cr, const Eye& e, double lift = 0);  ///< open path from inner to outer corner
/// The face's outline; `grown` gives it the grown cranium (see craniumWarp), as it is seen.
std::vector<Pt> faceOutline(const FaceShape& face, bool grown = true);
/// A shape that lies inside every girl's face: what is painted on any face (creams, masks)
/// is clipped to it so that it never spills past a narrower one.
FaceShape sharedFace();
/// The grown face seen from the small cranium the hair is drawn on: where no hair may lie.
std::vector<Pt> faceOutlineUnderHair();
void lipsPath(cairo_t* cr);
void mouthLinePath(cairo_t* cr);

/// Ears, neck and face with nose and natural lips; `creamed` gives the even,
/// glowing skin of the BB cream; `shoulders` adds the close-up's shoulders.
/// `extra` adds shapes (drawn in the current space) to the outlined group of ears and neck.
void drawHeadSkin(cairo_t* cr, const GirlLook& g, bool creamed, bool shoulders,
                  const std::function<void(ShapeGroup&)>& extra = {});
/// The whites of girl `girl`'s own eye openings.
void drawEyeWhites(cairo_t* cr, int girl);
/// Pupil `pupil`, clipped to the part that every girl's eye opening shows.
void drawPupils(cairo_t* cr, int pupil);
/// Lashes: style 0 is her own natural lashes, 1-4 the lash brushes' styles. The lower lashes
/// sit on girl `girl`'s lower lid; for kEveryGirl on the lowest of them, below every eye white.
void drawLashes(cairo_t* cr, int style, Rgb colour, int girl = kEveryGirl);
void drawBrows(cairo_t* cr, int shape, Rgb colour);
/// Closed (or half-closed) lids in the given skin colour, over girl `girl`'s eye openings.
void drawLids(cairo_t* cr, Rgb skin, bool half, int girl);
/// Liner style `style`; its lower line (style 3) follows the lower lid as drawLashes does.
void drawLiner(cairo_t* cr, int style, Rgb colour, int girl = kEveryGirl);
void drawShadow(cairo_t* cr, int n);
void drawShadowHighlight(cairo_t* cr);
void drawBlush(cairo_t* cr, int shape, Rgb colour, double alpha = 1.0);
void drawBlushHighlight(cairo_t* cr);
void drawLipstick(cairo_t* cr, int range, int n);
void drawLipGloss(cairo_t* cr);
/// The girl's made-up default face: lashes, liner, shadow, blush and lipstick.
void drawMadeUpFace(cairo_t* cr, const GirlLook& g);

/// The full-length body in figure space: skin, head and face, her own eyes, a slip.
void drawBody(cairo_t* cr, const GirlLook& g);

}  // namespace assetgen::figures::girl
