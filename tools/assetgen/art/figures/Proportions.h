// SPDX-License-Identifier: MIT
// The proportion system of every figure in the salon: children's figures with
// large heads, large eyes with two catch-lights, soft smiles and one outline
// weight. The girl's and the man's art both read these numbers, so the two
// stand together on the show stage as figures of one world.
//
// Heights are measured the way the figures stand in the game: from the lowest
// pixel of the feet (after the legs are drawn shorter, see Paint.h) to the top
// of the head as it reads, hair included (no hats); "head" is chin to that top.
// The skull alone is a little smaller: see kSkullToHead.
#pragma once

namespace assetgen::figures::proportions {

// --- The whole figure ------------------------------------------------------------
/// Head height over standing height: a child's figure, about five heads tall.
constexpr double kHeadToHeight = 1.0 / 5.25;
/// The range every figure must stay in (checked on the generated images). The girls, whose
/// heads must fit the makeup station's close-up with a child's short forehead, stand nearer
/// six heads tall.
constexpr double kHeadToHeightMin = 1.0 / 6.3, kHeadToHeightMax = 1.0 / 4.0;
/// Chin to top of skull over chin to top of hair.
constexpr double kSkullToHead = 0.9;
/// The cranium is wider than the jaw: head width (hair included) over head height.
constexpr double kHeadWidthToHeight = 0.95;

// --- The face --------------------------------------------------------------------
/// Eye line above the chin as a fraction of head height: eyes sit low in a big cranium.
constexpr double kEyeLine = 0.37;
/// Height of one open eye as a fraction of head height; eyes are rounder than they are long.
constexpr double kEyeHeight = 0.1;
/// Width of one eye as a fraction of head width (the gap between the eyes is about one eye).
constexpr double kEyeWidth = 0.13;
/// Iris height as a fraction of the eye's height: the iris fills most of the opening; it is a
/// little taller than wide.
constexpr double kIrisToEyeHeight = 0.86, kIrisTallness = 1.12;
/// The two catch-lights, radius as a fraction of the iris radius, with their offset from the
/// iris centre in iris radii (x towards the inner corner, y up in the art): the big one sits
/// high towards the outer corner, the small one low towards the inner.
constexpr double kCatchLightBig = 0.30, kCatchLightBigDx = -0.30, kCatchLightBigDy = 0.32;
constexpr double kCatchLightSmall = 0.13, kCatchLightSmallDx = 0.34, kCatchLightSmallDy = -0.30;
/// The soft smile: mouth-corner lift as a fraction of the mouth's width.
constexpr double kSmileLift = 0.11;

// --- Line --------------------------------------------------------------------------
/// Outline width in image pixels at full size (close-ups); drawn smaller (on the
/// full figure, in icons) it thins out through detailFactor (Paint.h).
constexpr double kOutlinePx = 2.6;
/// Inner lines (nose, creases, strands) are lighter than outlines.
constexpr double kInnerLinePx = 2.2;

// --- The girl in figure pixels (the 640 x 960 figure box, y up) ----------------------
constexpr double kGirlFeetY = 224;             ///< lowest pixel of her feet as the game shows them
constexpr double kGirlChinY = 784;             ///< her chin
constexpr double kGirlSkullY = 901;            ///< top of her skull
constexpr double kGirlHeadTopY = 915;          ///< top of her hair (about: each style its own)
constexpr double kGirlCrownY = kGirlHeadTopY;  ///< the top of her head as it reads
constexpr double kGirlHeadPx = kGirlHeadTopY - kGirlChinY;  ///< 131 figure px
constexpr double kGirlHeightPx = kGirlHeadTopY - kGirlFeetY;
/// Her figure's scale on the show stage (iphone4, iphone5, ipad) and the head height it gives.
constexpr double kShowGirlScale[3] = {0.9, 1.0, 1.0};
constexpr double kShowGirlHeadPx[3] = {kGirlHeadPx * 0.9, kGirlHeadPx, kGirlHeadPx};

}  // namespace assetgen::figures::proportions
