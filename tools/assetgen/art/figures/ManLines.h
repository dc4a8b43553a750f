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
/// His free arm, hanging at the viewer's left; `endY` shortens it for a sleeve.
void leftArm(cairo_t* cr, double grow, double endY = 0);
void rightUpperArm(cairo_t* cr, double grow);
void rightForearm(cairo_t* cr, double grow);
void leg(cairo_t* cr, int side, double grow);
/// Every head's outline: what a garment at his neck must leave uncovered, whichever man wears it.
void allHeadsPath(cairo_t* cr);

}  // namespace assetgen::figures::man::lines
