// SPDX-License-Identifier: MIT
// The character choice: the carousel of the four men. It opens with one full
// turn of the circle (nothing reacts to touch meanwhile); the chosen man's
// number is recorded and the man's dress-up room follows through the loading
// scene. Reached from the map's sign of another man and from the show.
#pragma once

#include "engine/Scene.h"

namespace scene_characters {

/// Tags of the root's children.
enum Tag { kRevolverTag = 1 };

/// The opening full turn, in seconds.
inline constexpr float kOpeningTurn = 2.3f;

/// A new character choice; `fromMap` shows an interstitial 2 s after entering.
engine::ScenePtr create(bool fromMap = false);

}  // namespace scene_characters
