// SPDX-License-Identifier: MIT
// The makeup station: a close-up of the girl's head and shoulders over a
// paged bench of make-up tools, with an item sidebar that slides in from the
// right whenever a tool offers a choice. The player gives her hair, pupils,
// earrings and a necklace from the sidebar and paints brows, liner, shadow,
// lashes, blusher and lips with the tools. Leaving forward (to her dress-up)
// or to the map records the face as the makeup snapshot, with hair, earrings
// and necklace as item numbers; a later visit takes the snapshot up again.
#pragma once

#include "engine/Scene.h"
#include "scenes/StationFrame.h"

namespace scene_makeup {

/// Tags of the root's children.
enum RootTag {
    kBackgroundTag = kStationBackgroundTag,
    kBenchBackgroundTag = kStationBenchBackgroundTag,
    kMenuTag = kStationMenuTag,
    kBenchTag = kStationBenchTag,
    kSidebarTag = kStationSidebarTag,
};
/// Tags inside the background layer.
enum BackgroundTag { kBackgroundImageTag = 1, kFigureTag = 2 };
/// Tags inside the figure.
enum FigureTag { kSkinTag = 1, kBraTag = 2, kFaceTag = 3 };

/// The face layer's children.
enum FaceTag {
    kEyeWhites = 0,
    Hair = 10,
    Pupil = 11,
    Earrings = 12,
    Eyebrow = 14,
    Eyelash = 15,
    Eyeline = 16,
    Eyeshadow = 17,
    Lips = 18,
    Blusher = 19,
    BlusherHL = 21,
    LipHL = 22,
    Necklace = 26,
    HairFront = 27,  ///< the strands of a style that covers the ears, over the earrings
    EyeshadowHL = 40,
};

/// The reset item of an image sidebar.
inline constexpr int kResetItemTag = 1000;

/// The makeup scene; from the map (`fromMap`) an interstitial shows 2 s after entry.
engine::ScenePtr create(bool fromMap = false);

/// The colour (1-4) the lash brushes and the blusher brushes paint; kept across visits.
int lashColour();
int blusherColour();

}  // namespace scene_makeup
