// SPDX-License-Identifier: MIT
// The one model of the man, in the figure space of his figure box: body and
// head, and every garment drawn round the same body lines. He is drawn in the
// girls' proportions (Proportions.h): a child's figure about five heads tall
// with large eyes, so that the two stand together on the show stage.
#pragma once

#include <cairo.h>

#include <algorithm>

#include "tools/assetgen/art/figures/Cast.h"
#include "tools/assetgen/art/figures/Proportions.h"

namespace assetgen::figures::man {

constexpr double kCx = 377;  ///< his centre line
/// His figure's scale on the show stage over hers (1.07 against 1 on the iphone5 and ipad classes,
/// 0.95 against 0.9 on the iphone4 class).
constexpr double kStageScaleOverHers = 1.07;
/// On the stage his head is a little larger than hers and he stands a little taller. Both are
/// measured as hers are: the head from the chin to the top of the hair, the height from the soles.
constexpr double kHeadPx = proportions::kGirlHeadPx * 1.04 / kStageScaleOverHers;
constexpr double kHeightPx = proportions::kGirlHeightPx * 1.04 / kStageScaleOverHers;
/// Chin to the top of the skull, under the hair.
constexpr double kSkullPx = kHeadPx * proportions::kSkullToHead;
/// His room puts his figure 1:1 on the tablet, above a bench 260 high: his soles stay above it.
constexpr double kLowestSoleY = 264;
/// His chin sits just above his collars, and higher should a taller figure need it to keep his
/// soles above the bench.
constexpr double kChinY = std::max(811.0, kLowestSoleY + kHeightPx - kHeadPx);
constexpr double kHeadTopY = kChinY + kHeadPx;
/// The lowest pixel of his shoes: in his box, his feet stand clear of the dress-up room's bench
/// and on the show stage beside hers.
constexpr double kSoleY = kHeadTopY - kHeightPx;
constexpr double kFistX = 476, kFistY = 761;  ///< his raised right fist, where a hand item is held

// On the stage beside her: his head 0.9 to 1.15 times hers, his height 1 to 1.1 times hers.
static_assert(kHeadPx * kStageScaleOverHers >= 0.9 * proportions::kGirlHeadPx &&
              kHeadPx * kStageScaleOverHers <= 1.15 * proportions::kGirlHeadPx);
static_assert(kHeightPx * kStageScaleOverHers >= proportions::kGirlHeightPx &&
              kHeightPx * kStageScaleOverHers <= 1.1 * proportions::kGirlHeightPx);
// His hair stays inside his body image, whose top is at 971.
static_assert(kHeadTopY < 955);

/// The body of man 1-4: skin, head, face, hair and his own free hand.
void drawBody(cairo_t* cr, int id);
void drawShirt(cairo_t* cr, int n);
void drawPant(cairo_t* cr, int n);
void drawShoes(cairo_t* cr, int n);
void drawCoat(cairo_t* cr, int n);
void drawVest(cairo_t* cr, int n);
void drawTie(cairo_t* cr, int n);
void drawHandItem(cairo_t* cr, int n);

struct Outfit {
    int shirt, pant, shoes, coat, vest, tie, hand;  ///< 0: not worn
};
/// Everything in the z-order of his figure.
void drawDressed(cairo_t* cr, int id, const Outfit& o);

/// The revolver's picture of man 1-4 ("characters/%da.png") in his own clothes, standing
/// on the podium just above the name plate.
void drawCharacter(cairo_t* cr, int id);

}  // namespace assetgen::figures::man
