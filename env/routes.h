// SPDX-License-Identifier: MIT
// The calls that lower layers make into higher ones, as slots that the
// start-up fills (app/main.cpp) and a test fixture may fill with recording
// stand-ins. A menu's home and map buttons, a bench's next button, the More
// Games places and the popups reach scenes, the loading scene and the popup
// builders only through here, so nothing below scenes/ includes a scene.
//
// Calling a slot that nobody filled is a programming fault: it throws
// std::logic_error naming the slot (the error guard logs it).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "env/config_preload.h"

namespace engine {
class Node;
class Scene;
class RenderTexture;
}  // namespace engine

class MoreGamesListing;

namespace routes {

using ScenePtr = std::shared_ptr<engine::Scene>;
using NodePtr = std::shared_ptr<engine::Node>;
using SceneFactory = std::function<ScenePtr()>;
/// Dismisses the popup it was given to; safe to call twice.
using Dismiss = std::function<void()>;
/// Builds a popup around the dismiss function that closes it.
using PopupBuilder = std::function<NodePtr(Dismiss dismiss)>;

struct Slots {
    /// Replaces the running scene by the loading scene with `list`, which then
    /// replaces itself by what `create` returns.
    std::function<void(const config_preload::PreloadList& list, SceneFactory create)> changeScene;
    SceneFactory createHome;
    SceneFactory createMap;
    /// A More Games button for the shared catalogue; true, false or absent:
    /// whether its page hides the banner.
    std::function<NodePtr(std::optional<bool> hideBannerAdOnPopup)> createMoreGamesButton;
    /// Shows a popup over `parent` (a layer with a touch responder chain).
    std::function<void(PopupBuilder build, engine::Node* parent, std::optional<bool> needHideBannerAd)>
        showPopup;
    /// The builders of the rate-us popup and of the save-image popup around a screenshot.
    std::function<PopupBuilder()> rateUsPopup;
    std::function<PopupBuilder(std::shared_ptr<engine::RenderTexture> screenshot)> saveImagePopup;
    /// The builder of the More Games page for a ready catalogue.
    std::function<PopupBuilder(std::shared_ptr<const MoreGamesListing> catalogue)> moreGamesPopup;
};

/// The slots themselves, for the start-up and for fixtures to fill.
Slots& slots();
/// Empties every slot.
void reset();

// --- Calls (each throws std::logic_error when its slot is empty) ---
void changeScene(const config_preload::PreloadList& list, SceneFactory create);
ScenePtr createHome();
ScenePtr createMap();
NodePtr createMoreGamesButton(std::optional<bool> hideBannerAdOnPopup);
void showPopup(PopupBuilder build, engine::Node* parent, std::optional<bool> needHideBannerAd);
PopupBuilder rateUsPopup();
PopupBuilder saveImagePopup(std::shared_ptr<engine::RenderTexture> screenshot);
PopupBuilder moreGamesPopup(std::shared_ptr<const MoreGamesListing> catalogue);

}  // namespace routes
