// SPDX-License-Identifier: MIT
// The More Games button: a button that advertises the studio's other games.
// While the catalogue is not ready it shows "moregames/mg.png" and asks the
// catalogue every few seconds, starting a new refresh when the last one ended
// in error; once ready it shows the games' icons in turn, each filling 90 %
// of the button over a shadow. A click opens the More Games page over the
// scene's root layer, or, before the catalogue is ready, says that the games
// are still downloading.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/Sprite.h"
#include "toolkit/ButtonLayer.h"

class MoreGamesData;
class MoreGamesButton;
using MoreGamesButtonPtr = std::shared_ptr<MoreGamesButton>;

class MoreGamesButton : public ButtonLayer {
public:
    static constexpr const char* kImage = "moregames/mg.png";
    static constexpr const char* kShadowImage = "moregames/6.png";
    static constexpr const char* kTouchSound = "sfx/common/bottom icon click.mp3";
    static constexpr int kShadowZ = 1000;
    /// Share of the button that an icon fills, in each direction.
    static constexpr float kIconFill = 0.9f;
    static constexpr float kDefaultCheckInterval = 3.0f;
    static constexpr float kDefaultRevolveInterval = 5.0f;
    /// Widest and tallest icon kept, in pixels: a larger one is scaled down
    /// as it is decoded. The page draws icons at their own size in cells 150
    /// to 170 points tall and the button at 86 points; a store icon is 114 to
    /// 180 pixels.
    static constexpr int kMaxIconSide = 256;
    /// The timers' keys on the button.
    static constexpr const char* kCheckTimer = "MoreGamesButton.check";
    static constexpr const char* kRevolveTimer = "MoreGamesButton.revolve";

    /// Use MoreGamesUI::createButton.
    MoreGamesButton(std::shared_ptr<MoreGamesData> moreGamesData, std::optional<bool> hideBannerAdOnPopup,
                    float checkInterval, float revolveInterval);

    // --- Operations ---
    /// True when the catalogue is ready; otherwise asks a catalogue in error
    /// to refresh, and answers false.
    bool checkMoreGamesData();
    /// Shows the next icon at once, then another every turn interval.
    void revolveMoreGamesIcons();

    // --- What the button shows (for its owners and tests) ---
    const std::shared_ptr<MoreGamesData>& getMoreGamesData() const { return m_data; }
    std::optional<bool> getHideBannerAdOnPopup() const { return m_hideBannerAdOnPopup; }
    /// 1-based position in the catalogue's "apps" of the icon shown; none before the first.
    std::optional<int> getCurrentAppIndex() const { return m_currentAppIndex; }
    /// The shadow under the icons; nullptr until the turn first started.
    const engine::SpritePtr& getIconShadow() const { return m_shadow; }

    /// Starts the readiness check (its first call one interval from now).
    void onEnter() override;
    /// Stops the readiness check if it still runs.
    void onExit() override;

    std::string describe() const override { return "MoreGamesButton"; }

private:
    /// One step of the turn: the next app whose icon loads, or the plain image.
    void showNextIcon();
    /// Asks for the next app's icon, at most m_triesLeft more apps on.
    void tryNextIcon();
    /// Shows the icon of `file`, which the texture cache holds.
    void showIcon(const std::string& file);
    /// The apps the turn goes through: the catalogue's when it is ready, else
    /// those whose icons arrived before a failure.
    nlohmann::json turnApps() const;
    /// Back to "moregames/mg.png" with the shadow hidden, as for an empty list.
    void showPlainImage();
    /// The page over the scene's root layer, or the downloading message.
    void onClick();
    /// The outermost toolkit layer above the button (normally the scene's root).
    Layer* topMostLayer();

    std::shared_ptr<MoreGamesData> m_data;
    std::optional<bool> m_hideBannerAdOnPopup;
    float m_checkInterval;
    float m_revolveInterval;
    std::optional<int> m_currentAppIndex;
    engine::SpritePtr m_shadow;
    bool m_showingIcon = false;
    bool m_revolving = false;
    int m_triesLeft = 0;
    unsigned m_iconRequest = 0;
    /// Apps (1-based) whose icon file was missing or did not load; never retried.
    std::set<int> m_unusableApps;
};

namespace MoreGamesUI {

/// The More Games button for `moreGamesData` (nullptr: a catalogue that never
/// becomes ready). `hideBannerAdOnPopup` (true, false or absent) goes to the
/// page's presentation; the intervals are 3 and 5 seconds when not given.
MoreGamesButtonPtr createButton(std::shared_ptr<MoreGamesData> moreGamesData,
                                std::optional<bool> hideBannerAdOnPopup = std::nullopt,
                                std::optional<float> checkInterval = std::nullopt,
                                std::optional<float> revolveInterval = std::nullopt);

}  // namespace MoreGamesUI
