// The proportion system of every figure in the salon: children's figures with
// large heads, large eyes with two catch-lights, soft smiles and one outline
// weight. The girl's and the man's art both read these numbers, so the two
// stand together on the show stage as figures of one world.
//
// Heights are measured the way the figures stand in the game: from the lowest
// pixel of the feet (after the legs are drawn shorter, see Paint.h) to the top
// of the cranium; "head" is chin to top of cranium, without hair or hats.
#pragma once

namespace assetgen::figures::proportions {

// --- The whole figure ------------------------------------------------------------
/// Head height over standing height: a child's figure, about five heads tall.
constexpr double kHeadToHeight = 1.0 / 5.2;
/// The range every figure must stay in (checked on the generated images).
constexpr double kHeadToHeightMin = 1.0 / 5.5, kHeadToHeightMax = 1.0 / 4.0;
/// The cranium is wider than the jaw: head width over head height.
constexpr double kHeadWidthToHeight = 0.82;

// --- The face --------------------------------------------------------------------
/// Eye line above the chin as a fraction of head height: eyes sit low in a big cranium.
constexpr double kEyeLine = 0.43;
/// Height of one open eye as a fraction of head height.
constexpr double kEyeHeight = 0.085;
/// Width of one eye as a fraction of head width (the gap between the eyes is about 0.9 eye).
constexpr double kEyeWidth = 0.19;
/// Iris radius as a fraction of the eye's height: the iris fills most of the opening.
constexpr double kIrisToEyeHeight = 0.5;
/// The two catch-lights, radius as a fraction of the iris radius, with their offset from the
/// iris centre in iris radii (towards the outer corner for the big one, y up in the art).
constexpr double kCatchLightBig = 0.30, kCatchLightBigDx = -0.30, kCatchLightBigDy = 0.32;
constexpr double kCatchLightSmall = 0.13, kCatchLightSmallDx = 0.34, kCatchLightSmallDy = -0.30;
/// The soft smile: mouth-corner lift as a fraction of the mouth's width.
constexpr double kSmileLift = 0.07;

// --- Line --------------------------------------------------------------------------
/// Outline width in image pixels at full size (close-ups); drawn smaller (on the
/// full figure, in icons) it thins out through detailFactor (Paint.h).
constexpr double kOutlinePx = 2.6;
/// Inner lines (nose, creases, strands) are lighter than outlines.
constexpr double kInnerLinePx = 2.2;

// --- The girl in figure pixels (the 640 x 960 figure box, y up) ----------------------
constexpr double kGirlFeetY = 224;                        ///< lowest pixel of her feet as the game shows them
constexpr double kGirlChinY = 775;                        ///< her chin
constexpr double kGirlCrownY = 905;                       ///< top of her cranium
constexpr double kGirlHeadPx = kGirlCrownY - kGirlChinY;  ///< 130 figure px
constexpr double kGirlHeightPx = kGirlCrownY - kGirlFeetY;
/// Her figure's scale on the show stage (iphone4, iphone5, ipad) and the head height it gives.
constexpr double kShowGirlScale[3] = {0.9, 1.0, 1.0};
constexpr double kShowGirlHeadPx[3] = {kGirlHeadPx * 0.9, kGirlHeadPx, kGirlHeadPx};

}  // namespace assetgen::figures::proportions
