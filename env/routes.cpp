// SPDX-License-Identifier: MIT
#include "env/routes.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/ProcessState.h"

namespace routes {

namespace {

// The single table that slots() hands out for filling and every call below reads, so refilling a
// slot redirects all later calls.
Slots s_slots;

template <class F>
F& filled(F& slot, const char* name) {
    // Calling an empty std::function would throw std::bad_function_call, which does not say which
    // slot was missing.
    if (!slot) throw std::logic_error(std::string("routes: nothing installed for ") + name);
    return slot;
}

}  // namespace

Slots& slots() {
    return s_slots;
}

// Assigns over the same object, so references already obtained from slots() stay valid and see the
// emptied slots.
void reset() {
    s_slots = Slots{};
}

namespace {
// The constant exists to run the registration during static initialization.
const bool s_slotsReset = engine::registerProcessReset(reset);
}  // namespace

void changeScene(const config_preload::PreloadList& list, SceneFactory create) {
    filled(s_slots.changeScene, "changeScene")(list, std::move(create));
}

ScenePtr createHome() {
    return filled(s_slots.createHome, "createHome")();
}

ScenePtr createMap() {
    return filled(s_slots.createMap, "createMap")();
}

NodePtr createMoreGamesButton(std::optional<bool> hideBannerAdOnPopup) {
    return filled(s_slots.createMoreGamesButton, "createMoreGamesButton")(hideBannerAdOnPopup);
}

void showPopup(PopupBuilder build, engine::Node* parent, std::optional<bool> needHideBannerAd) {
    filled(s_slots.showPopup, "showPopup")(std::move(build), parent, needHideBannerAd);
}

// Yields a builder, not a popup; the result can be passed to showPopup as its build argument.
PopupBuilder rateUsPopup() {
    return filled(s_slots.rateUsPopup, "rateUsPopup")();
}

PopupBuilder saveImagePopup(std::shared_ptr<engine::RenderTexture> screenshot) {
    return filled(s_slots.saveImagePopup, "saveImagePopup")(std::move(screenshot));
}

PopupBuilder moreGamesPopup(std::shared_ptr<const MoreGamesListing> catalogue) {
    return filled(s_slots.moreGamesPopup, "moreGamesPopup")(std::move(catalogue));
}

}  // namespace routes
