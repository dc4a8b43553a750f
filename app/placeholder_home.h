// A temporary first screen until the home scene is built: the game's title
// and the four girls' names on a plain background. The start-up routine runs
// it in the home scene's place; the home scene replaces it.
#pragma once

#include "engine/Scene.h"

namespace placeholder_home {

/// A scene holding exactly one child, its root layer.
engine::ScenePtr create();

}  // namespace placeholder_home
