// SPDX-License-Identifier: MIT
// The spa station: the chosen girl, a towel over her hair, fills the screen
// with a face that needs care (dirt, acne, stray eyebrow hairs, dark circles
// and freckles). The five-page spa bench runs along the bottom: foam and
// shower, scrub and shower, steam with the pimple tool and the tweezers, a
// facial mask with cucumber pads and a shower, then BB cream, powder and the
// next button that leads on to the makeup station. While a tool works on her
// she closes her eyes; otherwise she blinks.
#pragma once

#include "engine/Scene.h"

namespace scene_spa {

/// Tags of the scene's nodes (tests and tree dumps).
enum Tag {
    // Children of the root.
    kBackgroundLayerTag = 1,
    kMenuTag = 2,
    kBenchTag = 3,
    kBenchBackgroundTag = 4,
    kBottleTag = 31,
    kSpotTag = 32,
    kFingerTag = 33,
    // Children of the background layer.
    kBackgroundImageTag = 1,
    kModelTag = 2,
    // Children of the model layer.
    kClosedEyeTag = 7,
    kClosedEyeHalfTag = 8,
    kFreckleTag = 9,
    kScratchDirtTag = 10,
    kScratchAcnesTag = 11,
    kScratchEyebrowsTag = 12,
    kScratchMaskTag = 13,
    kScratchBBCreamedModelTag = 15,
    kScratchBBCreamedEyesTag = 16,
    kScratchBBCreamedEyesHalfTag = 17,
    kEyeMaskLeftTag = 20,
    kEyeMaskRightTag = 21,
    kBlackEyeLeftTag = 22,
    kBlackEyeRightTag = 23,
    kSpaLashTag = 40,
    kWaterTag = 41,
};

/// The tag of the root's running blink cycle.
inline constexpr int kBlinkActionTag = 7001;

/// A new spa scene for the girl `__G__GirlId`; `fromMap` shows an
/// interstitial 2 s after the scene is entered.
engine::ScenePtr create(bool fromMap = false);

}  // namespace scene_spa
