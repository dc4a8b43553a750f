// SPDX-License-Identifier: MIT
// Every routes slot filled with a stand-in that notes the call and does
// nothing else: scenes are empty scenes, popups are empty nodes and nothing
// is shown. A test that cares about one slot fills all of them with this
// first and then puts its own recorder in that slot.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "env/routes.h"

namespace testroutes {

/// The calls the stand-ins saw, by slot name, oldest first.
inline std::shared_ptr<std::vector<std::string>> fillAll() {
    auto calls = std::make_shared<std::vector<std::string>>();
    auto note = [calls](const char* name) { calls->push_back(name); };
    routes::Slots& s = routes::slots();
    s.changeScene = [note](const config_preload::PreloadList&, routes::SceneFactory) { note("changeScene"); };
    s.createHome = [note] {
        note("createHome");
        return engine::Scene::create();
    };
    s.createMap = [note] {
        note("createMap");
        return engine::Scene::create();
    };
    s.createMoreGamesButton = [note](std::optional<bool>) -> routes::NodePtr {
        note("createMoreGamesButton");
        return nullptr;
    };
    s.showPopup = [note](routes::PopupBuilder, engine::Node*, std::optional<bool>) { note("showPopup"); };
    auto emptyPopup = [] {
        return routes::PopupBuilder([](routes::Dismiss) { return engine::Node::create(); });
    };
    s.rateUsPopup = [note, emptyPopup] {
        note("rateUsPopup");
        return emptyPopup();
    };
    s.saveImagePopup = [note, emptyPopup](std::shared_ptr<engine::RenderTexture>) {
        note("saveImagePopup");
        return emptyPopup();
    };
    s.moreGamesPopup = [note, emptyPopup](std::shared_ptr<const MoreGamesListing>) {
        note("moreGamesPopup");
        return emptyPopup();
    };
    return calls;
}

}  // namespace testroutes
