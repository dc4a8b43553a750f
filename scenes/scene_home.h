// SPDX-License-Identifier: MIT
// The home scene: the first screen and the one every home action returns to.
// The title and the four girls fly in; a first tap on a girl shows her name
// and plays her voice, a second tap on the same girl chooses her and fades to
// the map. Entering it always starts a fresh makeover.
#pragma once

#include "engine/Scene.h"

namespace scene_home {

/// Tags of the root's children and of the girls group's children (tests and tree dumps).
enum Tag {
    kTitleTag = 1,
    kSoundToggleTag = 2,
    kMoreGamesTag = 3,
    kGirlsTag = 4,
    kAmbientTag = 5,
    kBubblesTag = 6,
    /// Inside the girls group: girl n's figure, touch area and name sign.
    kFigureTag = 100,
    kAreaTag = 200,
    kNameTag = 300,
};

/// A new home scene; its root is the scene's only child.
engine::ScenePtr create();

}  // namespace scene_home
