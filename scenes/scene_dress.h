// SPDX-License-Identifier: MIT
// The girl's dress-up room: her full-length figure wearing what the makeover
// state says, a bench of seven category buttons and a next button along the
// bottom. A category slides the bench down and the item sidebar in; a pick
// puts the item on her at once with a sparkle, and every third pick she says
// something. A small button brings the bench back; the menu's reset takes
// everything off but hair and face after a question. Leaving forward (to the
// show) or to the map records the outfit.
#pragma once

#include "engine/Scene.h"

namespace scene_dress {

/// Tags of the root's children (tests and tree dumps).
enum Tag {
    kBackgroundTag = 1,  ///< the background layer: background image and figure (the screenshot)
    kMenuTag = 2,
    kBenchTag = 3,
    kSidebarTag = 4,  ///< the sidebar wrapper
    kBenchBackgroundTag = 5,
    kEffectTag = 6,
    kShowBenchTag = 8,
};
/// The figure inside the background layer.
inline constexpr int kFigureTag = 7;
/// The sidebar's reset item, above item 1.
inline constexpr int kResetItemTag = 1000;

/// The categories in the order of the bench's buttons 1 to 7.
enum class Category { Dress = 1, Shoes, Necklace, Earrings, Bracelet, Headwear, Bag };
inline constexpr int kCategoryCount = 7;

/// A new dress-up room; `fromMap` shows an interstitial 2 s after entering.
engine::ScenePtr create(bool fromMap = false);

}  // namespace scene_dress
