// SPDX-License-Identifier: MIT
// The root of a screen's node tree; the Director runs one scene at a time.
#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

class Scene;
using ScenePtr = std::shared_ptr<Scene>;

/// A scene's content size is the visible size when it is created.
class Scene : public Node {
public:
    static ScenePtr create();
    Scene();
    std::string describe() const override { return "Scene"; }
};

}  // namespace engine
