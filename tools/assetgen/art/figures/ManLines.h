// SPDX-License-Identifier: MIT
// The man's body lines, shared by his body and by every garment drawn round it, so that any
// shirt, vest, tie, coat, trousers, shoes and hand item fit any of the four men.
#pragma once

#include <cmath>
#include <vector>

#include "tools/assetgen/art/figures/Man.h"
#include "tools/assetgen/art/figures/Proportions.h"

namespace assetgen::figures::man::lines {

constexpr double C = kCx;
constexpr double H = kSkullPx;

/// The girls' outline on their figure: the close-up outline drawn at the snapshot's 0.217.
inline const double kLine = proportions::kOutlinePx * std::pow(0.3, 0.45);
inline const double kInner = proportions::kInnerLinePx * std::pow(0.3, 0.45);

inline Rgb outlineOf(Rgb c) {
    return shade(c, -0.6);
}

// Shoulders at 770, waist at 632, crotch at 530, ankles just above the shoes.
constexpr double kAnkleY = kSoleY + 40;

std::vector<Pt> torsoOutline(double g);
/// How his right arm (the viewer's right) is held: the upper arm and forearm as centre lines
/// from the shoulder, and the hand at the wrist. His dress-up figure raises a fist, where
/// every hand item is held; on the revolver each man stands in his own pose, and the shirt
/// and coat sleeves follow whichever pose is current.
enum class RightHand { RaisedFist, Waving, Hanging, ThumbUp, VSign };
struct ArmPose {
    std::vector<Pt> upper, fore;  ///< fore starts at upper's last point, the elbow
    RightHand hand;
};
/// The pose the right arm is drawn in on this thread (the raised fist unless a PoseScope says).
const ArmPose& armPose();
/// Holds man `id`'s own revolver pose for its lifetime.
class PoseScope {
public:
    explicit PoseScope(int id);
    ~PoseScope();
    PoseScope(const PoseScope&) = delete;
    PoseScope& operator=(const PoseScope&) = delete;

private:
    const ArmPose* m_previous;
};
/// The wrist of the current pose and the forearm's direction there (a unit vector).
Pt wristOf(const ArmPose& p);
Pt forearmDirection(const ArmPose& p);

/// His free arm, hanging at the viewer's left; `endY` shortens it for a sleeve.
void leftArm(cairo_t* cr, double grow, double endY = 0);
void rightUpperArm(cairo_t* cr, double grow);
void rightForearm(cairo_t* cr, double grow);
void leg(cairo_t* cr, int side, double grow);
/// Every head's outline: what a garment at his neck must leave uncovered, whichever man wears it.
void allHeadsPath(cairo_t* cr);

}  // namespace assetgen::figures::man::lines
