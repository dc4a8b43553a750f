// SPDX-License-Identifier: MIT
// Walks through the headless game for the scene tests: where the girls, the
// stations and the buttons are on the screen, and the ways from one scene to
// the next.
#pragma once

#include <memory>
#include <string>

#include "engine/Director.h"
#include "scenes/scene_home.h"
#include "scenes/scene_map.h"
#include "support/AppFixture.h"
#include "toolkit/Layer.h"
#include "toolkit/MenuLayer.h"

namespace scenetest {

/// The running scene's root layer, or nullptr.
inline LayerPtr root(apptest::App& app) {
    auto scene = app.runningScene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return std::dynamic_pointer_cast<Layer>(scene->getChildren().front());
}

/// The running root's class: "HomeRoot", "MapRoot", "SpaRoot", "CharactersRoot", "DressRoot",
/// "DressLadyBroRoot", "ShowRoot" or "Layer" (the loading scene).
inline std::string current(apptest::App& app) {
    LayerPtr r = root(app);
    return r ? r->describe() : "";
}

/// The centre of `node`'s content in world coordinates.
inline engine::Vec2 centreOf(const engine::NodePtr& node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

/// The home scene's girls group child with `tag`.
inline engine::NodePtr girlPart(apptest::App& app, int tag) {
    return root(app)->getChildByTag(scene_home::kGirlsTag)->getChildByTag(tag);
}

/// Taps girl `id` (1-4) of the running home scene in the middle of her area.
inline void tapGirl(apptest::App& app, int id) {
    engine::Vec2 p = centreOf(girlPart(app, scene_home::kAreaTag + id));
    app.tap(p.x, p.y);
}

/// Taps station `index` (0-6, in the order of scene_map::Station) of the running map.
inline void tapStation(apptest::App& app, int index) {
    engine::Vec2 p = centreOf(root(app)->getChildByTag(scene_map::kAreaTag + index));
    app.tap(p.x, p.y);
}

/// Taps the child of the running root with `tag`.
inline void tapChild(apptest::App& app, int tag) {
    engine::Vec2 p = centreOf(root(app)->getChildByTag(tag));
    app.tap(p.x, p.y);
}

/// The running root's scene menu: its topmost menu child (a map's hidden one lies beneath).
inline MenuLayerPtr sceneMenu(apptest::App& app) {
    MenuLayerPtr found;
    for (const engine::NodePtr& child : root(app)->getChildren())
        if (auto menu = std::dynamic_pointer_cast<MenuLayer>(child)) found = menu;
    return found;
}

/// Taps the button of `kind` of the running scene's menu.
inline void tapMenuButton(apptest::App& app, int kind) {
    engine::Vec2 p = centreOf(sceneMenu(app)->getButton(kind));
    app.tap(p.x, p.y);
}

/// From a settled home scene: girl `id` twice and the fade to the map.
inline void homeToMap(apptest::App& app, int id = 1) {
    tapGirl(app, id);
    app.advance(0.3);
    tapGirl(app, id);
    app.advance(0.5);
}

/// From the map: station `index`, the second before the change and the loading scene.
inline void mapToStation(apptest::App& app, int index) {
    tapStation(app, index);
    app.advance(3);
}

/// From the map: the home button, "Yes", the loading scene and the home's opening.
inline void mapToHome(apptest::App& app) {
    tapChild(app, scene_map::kHomeButtonTag);
    app.advance(0.5);
    app.answerDialog(0);
    app.advance(4);
}

}  // namespace scenetest
