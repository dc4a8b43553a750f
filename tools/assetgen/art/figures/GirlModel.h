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
constexpr double kEyeY = 556;  ///< eye centres (300, 556) and (466, 556)
constexpr double kEyeLeftX = 300, kEyeRightX = 466;
constexpr double kEyeHalfW = 33;
constexpr double kIrisR = 19.5;
constexpr double kMouthY = 403;
constexpr double kChinY = 301;
constexpr double kSkullTopY = 742;
constexpr double kLobeY = 480;  ///< ear lobes at x 205 and 561
constexpr double kLobeLeftX = 205, kLobeRightX = 561;
constexpr double kNeckHalfW = 56;
constexpr double kCheekY = 440, kCheekDx = 93;

struct Eye {
    double cx, cy;
    int side;  ///< -1: the viewer's left eye (outer corner to the left), +1: the right eye
};
constexpr Eye kEyes[2] = {{kEyeLeftX, kEyeY, -1}, {kEyeRightX, kEyeY, 1}};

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
void eyePath(cairo_t* cr, const Eye& e, double grow = 0);
void upperLidPath(cairo_t* cr, const Eye& e, double lift = 0);  ///< open path from inner to outer corner
std::vector<Pt> faceOutline(double jaw);
void lipsPath(cairo_t* cr);
void mouthLinePath(cairo_t* cr);

/// Ears, neck and face with nose and natural lips; `creamed` gives the even,
/// glowing skin of the BB cream; `shoulders` adds the close-up's shoulders.
/// `extra` adds shapes (drawn in the current space) to the outlined group of ears and neck.
void drawHeadSkin(cairo_t* cr, const GirlLook& g, bool creamed, bool shoulders,
                  const std::function<void(ShapeGroup&)>& extra = {});
void drawEyeWhites(cairo_t* cr);
void drawPupils(cairo_t* cr, int pupil);
/// Lashes: style 0 is her own natural lashes, 1-4 the lash brushes' styles.
void drawLashes(cairo_t* cr, int style, Rgb colour);
void drawBrows(cairo_t* cr, int shape, Rgb colour);
/// Closed (or half-closed) lids in the given skin colour.
void drawLids(cairo_t* cr, Rgb skin, bool half);
void drawLiner(cairo_t* cr, int style, Rgb colour);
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
