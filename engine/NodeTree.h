// SPDX-License-Identifier: MIT
// The node tree as JSON, for tree dumps (--tree) and determinism checks.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace engine {

/// {"class", "tag", "z", "position": [x, y], "scale": [sx, sy], "rotation",
///  "visible", "opacity", "contentSize": [w, h], "image" (when the node shows
///  a file), "children": [...]} for `node` and everything below it.
nlohmann::json dumpTree(const Node& node);

}  // namespace engine
