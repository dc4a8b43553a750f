// SPDX-License-Identifier: MIT
// The loading scene: every change of scene but one goes through it. It shows
// the studio's loading picture with a bar that fills with elapsed time, frees
// the textures of the scene just left, preloads the next scene's lists, fades
// out and only then creates the next scene and hands over to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "env/config_preload.h"

namespace scene_loading {

/// Creates the scene to hand over to; called once, after the fade.
using SceneCreateFunc = std::function<engine::ScenePtr()>;

/// A new loading scene for the lists (each may be empty) and the next scene.
/// Callers replace the running scene by it, without a transition. The
/// creation operation must not capture the loading scene.
engine::ScenePtr create(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                        const std::vector<std::string>& musics, SceneCreateFunc nextSceneCreateFunc);
/// With one of config_preload's lists.
engine::ScenePtr create(const config_preload::PreloadList& list, SceneCreateFunc nextSceneCreateFunc);
/// Without preload lists.
engine::ScenePtr create(SceneCreateFunc nextSceneCreateFunc);

}  // namespace scene_loading
