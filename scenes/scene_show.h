// SPDX-License-Identifier: MIT
// The show: the end of a makeover. The girl, as the makeover state describes
// her, stands on one of three stages, each with its own entrance sound and
// music; her partner can be shown beside her. Both figures can be dragged
// (a touch counts only on their drawn pixels, the man's first), the stage
// button cycles the backgrounds, the man button shows or hides him and the
// hanger button goes to the character choice to pick and dress a man. The
// menu's camera takes a photo of the scenery alone: background and figures,
// no buttons.
#pragma once

#include <string>

#include "engine/Scene.h"
#include "env/routes.h"

namespace scene_show {

/// Tags of the root's children and, below kBackgroundTag, of the scenery's.
enum Tag {
    kSceneryTag = 1,
    kShowManTag = 2,
    kDressManTag = 3,
    kBackgroundButtonTag = 4,
    kMenuTag = 5,
    /// Inside the scenery layer.
    kBackgroundTag = 10,
    kGirlTag = 11,
    kManTag = 12,
};

inline constexpr int kBackgroundCount = 3;

/// Background n's (1-3) image for the device class in force, its entrance
/// effect and its looped music.
std::string backgroundImage(int n);
const char* backgroundEffect(int n);
const char* backgroundMusic(int n);

/// How far the hanger button stands above the man button when a dressed man
/// is shown on entry, and how far it travels when the man is shown or hidden.
inline constexpr float kDressManRaisedOnEntry = 130;
inline constexpr float kDressManTravel = 120;

/// A new show; `fromMap` shows an interstitial 2 s after entering. The map's
/// stages pass true, the dress-up rooms' forward nothing.
engine::ScenePtr create(bool fromMap = false);

/// Where the hanger button leads: the character choice, without interstitial.
routes::SceneFactory characterChoice();

}  // namespace scene_show
