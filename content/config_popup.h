// SPDX-License-Identifier: MIT
// The popups: the one presentation every popup goes through (the presenter
// behind __G__showPopup) and the builders of the rate-us popup, the
// save-image popup around the player's screenshot and the More Games page.
//
// A popup is a modal layer over a scene's root: it joins the root's chain
// with priority 1000000 and covers the whole visible area, so it takes every
// touch while it is shown. Its timers run on its own nodes and die with it;
// every call-back from outside (the album, a message box) holds it weakly.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "env/routes.h"
#include "toolkit/SpriteLayer.h"

namespace engine {
class RenderTexture;
}

class MoreGamesListing;

namespace config_popup {

/// Touch priority and z-order of a shown popup.
inline constexpr int kPopupPriority = 1000000;

/// Tags by which the popups' parts are found again.
enum Tag {
    kTagPanel = 1,      ///< rate-us and More Games panel, in the popup
    kTagClose = 2,      ///< close button (on the panel; on the save-image popup itself)
    kTagRate = 3,       ///< rate button, on the panel
    kTagFrame = 4,      ///< save-image frame
    kTagSave = 5,       ///< save button
    kTagPreview = 6,    ///< the scaled container of the photo
    kTagPhoto = 7,      ///< the photo layer: screenshot and watermark, in the container
    kTagList = 8,       ///< the More Games list, on the panel
    kTagComingSoon = 9  ///< the "Coming Soon..." text, on the panel
};
/// Tags inside a More Games cell.
enum CellTag { kTagIcon = 1, kTagShadow = 2, kTagName = 3, kTagFree = 4 };

/// Shows the popup that `build` makes (given its dismiss function) over
/// `parent`, a layer with a touch responder chain. `needHideBannerAd` absent:
/// hide the banner if one is showing now (and show it again on dismissal).
void showPopup(const routes::PopupBuilder& build, engine::Node* parent, std::optional<bool> needHideBannerAd);

/// The base of every popup: an image-less sprite layer of the canvas size
/// with a black layer at 60 % under everything it holds; the black and the
/// hit box reach over the whole visible area once the popup is centred on
/// the canvas.
SpriteLayerPtr createFullScreenDarkLayer();

/// The rate-us panel with its close and rate buttons.
routes::NodePtr createRateUs(const routes::Dismiss& closeCallback);

/// The save-image popup: the frame, a reduced preview of `texture` (a
/// picture of the canvas, at design or pixel resolution) with the watermark,
/// the save and close buttons.
routes::NodePtr createSaveImage(const std::shared_ptr<engine::RenderTexture>& texture,
                                const routes::Dismiss& closeCallback);

/// The More Games page for a ready catalogue: one cell per app, or
/// "Coming Soon..." for an empty list.
routes::NodePtr createMoreGames(const routes::Dismiss& closeCallback,
                                const std::shared_ptr<const MoreGamesListing>& moreGamesData);

/// The store's review address for `appStoreId` on the running platform: the
/// store's own scheme on iOS, its web page elsewhere.
std::string reviewURL(const std::string& appStoreId);

/// Fills the popup slots of the routes (the presenter and the three builders).
void installRoutes(routes::Slots& slots);

}  // namespace config_popup
