// SPDX-License-Identifier: MIT
// Where each image of the figures lies and how large it is: the bottom-left
// corner is the position the game gives the part, the size is chosen so that
// every item of a category (which replaces the one before it at the same
// place) has room. All items of one category share one size.
#pragma once

namespace assetgen::figures::layout {

struct Box {
    double x, y;  ///< bottom-left corner in the part's space
    int w, h;
};

// Close-up space (spa model layer, makeup face layer).
constexpr Box kSkin{
    58, 0, 650,
    940};  ///< "spa/model-%d", "spa/spa-skin-color-%d" (makeup places it here; the spa at (62, 0))
constexpr Box kBra{153, 0, 460, 140};  ///< the makeup places it here; the spa at (162, 0)
/// Girl 1's eye whites "spa/eyeW.png"; those of girls 2-4, "spa/eyeW-%d.png", reach lower for
/// their deeper lower lids.
constexpr Box kEyeWhites{267, 534, 233, 72};
constexpr Box kOwnEyeWhites{267, 514, 233, 92};
constexpr Box kPupils{280, 534, 206, 72};
constexpr Box kLids{231, 517, 304, 100};
constexpr Box kLashes{215, 499, 336, 170};
constexpr Box kBrows{228, 562, 310, 104};
constexpr Box kStrayHairs{249, 585, 268, 110};
constexpr Box kLiner{237, 531, 292, 100};
constexpr Box kShadow{211, 499, 344, 156};
constexpr Box kLips{314, 376, 138, 58};
constexpr Box kLipGloss{316, 376, 134, 58};
constexpr Box kBlush{214, 332, 338, 190};
constexpr Box kHairCloseUp{39, 0, 688, 1110};
constexpr Box kHairFrontCloseUp{146, 452, 474, 80};  ///< the strands over the ears, above the earrings
constexpr Box kEarringsCloseUp{158, 302, 450, 210};
constexpr Box kNecklaceCloseUp{269, 29, 228, 200};
constexpr Box kTowel{175, 560, 416, 570};
constexpr Box kPadLeft{242, 501, 116, 110};
constexpr Box kPadRight{419, 501, 116, 110};
constexpr Box kCircleLeft{243, 493, 120, 44};
constexpr Box kCircleRight{403, 495, 120, 44};
constexpr Box kFreckles{231, 449, 304, 66};
constexpr Box kDirt{238, 330, 290, 390};
constexpr Box kAcne{317, 325, 206, 380};
constexpr Box kFaceMask{202, 298, 362, 440};  ///< foam, scrub cream, facial masks: one drawing surface
constexpr Box kWater{245, 314, 276, 390};

// Figure space of the girl.
constexpr Box kGirlBody{244, 64, 252, 866};
constexpr Box kGirlHair{281, 667, 150, 290};
constexpr Box kHairFront{301, 806, 110, 44};  ///< the strands over the ears, drawn above the earrings
constexpr Box kGirlBrows{322, 832, 68, 24};
constexpr Box kGirlLashes{327, 826, 58, 20};
constexpr Box kMadeUpFace{318, 791, 76, 66};
constexpr Box kDress{4, 0, 560, 790};
constexpr Box kDressBack{219, 52, 274, 730};
constexpr Box kShoes{313, 56, 86, 150};
constexpr Box kEarrings{306, 777, 100, 48};
constexpr Box kNecklace{322, 706, 68, 60};
constexpr Box kHeadwear{284, 822, 144, 212};
constexpr Box kHeadBack{173, 354, 366, 640};
constexpr Box kBracelet{462, 491, 46, 46};  ///< grows up and right only: its corner is the game's
constexpr Box kBag{297, 495, 80, 250};

// Figure space of the man.
constexpr Box kManBody{261, 101, 236, 870};
constexpr Box kShirt{262, 558, 252, 272};
constexpr Box kPant{303, 143, 148, 512};
constexpr Box kManShoes{288, 89, 178, 252};
constexpr Box kCoat{257, 529, 262, 322};
constexpr Box kVest{306, 561, 142, 242};
constexpr Box kTie{357, 652, 40, 155};
constexpr Box kHandItem{411, 749, 170, 400};  ///< grows up and right only: its corner is the game's

// Pictures in their own space.
constexpr int kIcon = 104;                 ///< every sidebar icon is kIcon x kIcon
constexpr Box kCharacter{0, 0, 240, 880};  ///< "characters/%da.png"; the name sits at (120, 333)
constexpr double kCharacterNameY = 333;

}  // namespace assetgen::figures::layout
