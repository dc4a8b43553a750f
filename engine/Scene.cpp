// SPDX-License-Identifier: MIT
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

// Gives a new scene the Director's visible size, read once in the constructor.
Scene::Scene() {
    setContentSize(Director::getInstance().getVisibleSize());
}

ScenePtr Scene::create() {
    return std::make_shared<Scene>();
}

}  // namespace engine
