// SPDX-License-Identifier: MIT
// The nail station: the girl's hand, large, resting on a cushion on the
// salon table over a paged bench of nail tools, with the sticker and gem
// sidebar sliding in from the right. Each of the five nails has its own
// scratch layers (polish, stripes) clipped to its shape and its own
// decorations (gradient, dots, glitter, stickers, gems). The file changes a
// nail's shape, the soak bowl takes the polish off, the twelve bottles
// paint, the dryer sets the polish. Leaving forward (to her dress-up) or to
// the map records the nails in the makeover state.
#pragma once

#include "engine/Scene.h"
#include "scenes/StationFrame.h"

namespace scene_nails {

/// Tags of the root's children.
enum RootTag {
    kBackgroundTag = kStationBackgroundTag,
    kBenchBackgroundTag = kStationBenchBackgroundTag,
    kMenuTag = kStationMenuTag,
    kBenchTag = kStationBenchTag,
    kSidebarTag = kStationSidebarTag,
};
/// Tags inside the background layer.
enum BackgroundTag { kBackgroundImageTag = 1, kCushionTag = 2, kHandTag = 3 };
/// Tags inside the hand: its picture, and nail n (0 the thumb to 4 the little finger) at kNailTag + n.
enum HandTag { kHandImageTag = 1, kNailTag = 10, kLooseDecorationTag = 20 };
/// Tags inside a nail.
enum NailPartTag {
    kBareTag = 1,
    kPolishTag = 2,
    kGradientTag = 3,
    kStripeTag = 4,
    kGlossTag = 5,
    kDecorTag = 6
};
/// Tags of a decoration inside a nail's decorations (or loose on the hand).
enum DecorationTag { kDotTag = 1, kGlitterTag = 2, kStickerTag = 3, kGemTag = 4 };

inline constexpr int kNailCount = 5;
inline constexpr int kPolishColours = 12;
/// The nail shapes the file cycles through, in order.
enum Shape { Round = 1, Square = 2, Almond = 3, Pointed = 4 };
inline constexpr int kShapeCount = 4;

/// The bench's tools by tag; the bottles are kFirstBottle .. kFirstBottle + 11 (colours 1-12).
enum BenchTool {
    kFile = 1,
    kBowl = 2,
    kFirstBottle = 3,
    kPen = 15,
    kDotting = 16,
    kSponge = 17,
    kShaker = 18,
    kStickers = 19,
    kGems = 20,
    kDryer = 21,
    kNext = 22,
};
inline constexpr int kBenchPages = 5;

/// The nail station; from the map (`fromMap`) an interstitial shows 2 s after entry.
engine::ScenePtr create(bool fromMap = false);

}  // namespace scene_nails
