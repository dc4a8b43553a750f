// SPDX-License-Identifier: MIT
#include "engine/NodeTree.h"

namespace engine {

// Builds the dump depth first: each call fills one object from the node's own stored values, then
// calls itself for the children, which stay in drawing order. Opacity is the node's own value,
// before cascading, and "image" is left out when the node names no file.
nlohmann::json dumpTree(const Node& node) {
    nlohmann::json j;
    j["class"] = node.describe();
    j["tag"] = node.getTag();
    j["z"] = node.getLocalZOrder();
    j["position"] = {node.getPositionX(), node.getPositionY()};
    j["scale"] = {node.getScaleX(), node.getScaleY()};
    j["rotation"] = node.getRotation();
    j["visible"] = node.isVisible();
    j["opacity"] = node.getOpacity();
    j["contentSize"] = {node.getContentSize().width, node.getContentSize().height};
    std::string image = node.getImageFile();
    if (!image.empty()) j["image"] = image;
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.getChildren()) children.push_back(dumpTree(*child));
    j["children"] = std::move(children);
    return j;
}

}  // namespace engine
