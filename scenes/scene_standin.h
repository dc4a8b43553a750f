// A plainly marked stand-in for a station whose scene is not built yet: its
// name as a title on a striped backdrop and a scene menu whose map button
// leads back through the loading scene to the map.
#pragma once

#include <string>

#include "engine/Scene.h"

namespace scene_standin {

/// Tags of the root's children.
enum Tag { kTitleTag = 1, kMenuTag = 2 };

/// A stand-in named `title`; `fromMap` shows an interstitial 2 s after entering, as the station would.
engine::ScenePtr create(const std::string& title, bool fromMap = false);

}  // namespace scene_standin
