// SPDX-License-Identifier: MIT
// The red stand-in for a device's banner (the desktop game's --ads-placeholder):
// no advertising network, only a red placeholder where a device shows its
// banner, so that the mobile layouts can be checked against the space a
// banner takes. Every other call does nothing.
#pragma once

#include <memory>

#include "services/AdsPopupManager.h"

namespace engine {
class Node;
}

class DesktopAdsPopupManager : public AdsPopupManager {
public:
    static constexpr int kBannerTag = 99999;
    static constexpr int kBannerZOrder = 100000;

    /// `bannerHeight` in design units (100 on phones, 90 on tablets).
    explicit DesktopAdsPopupManager(float bannerHeight) : m_bannerHeight(bannerHeight) {}

    void configNormalAds(const std::optional<std::string>&, const std::optional<std::string>&) override {}
    void configCrossPromote(const std::optional<std::string>&) override {}
    void registerScriptCallback(EventCallback) override {}
    void preloadAllAds() override {}

    /// Shows the banner on the running scene's root (only when the scene has
    /// exactly one child): a red opaque rectangle as wide as the canvas along
    /// the bottom edge of the screen, made at the first call and shown again
    /// later.
    void showBannerAd() override;
    void hideBannerAd() override;
    /// Always false: the placeholder is no banner a caller must make room for.
    bool bannerIsShowing() override { return false; }
    void showInterstitial() override {}
    void showInterstitialCrossPromote() override {}
    void showNewsBlast() override {}

private:
    /// The running scene's root, or nullptr when the scene has not exactly one child.
    static engine::Node* runningRoot();

    float m_bannerHeight;
    /// The banner made last; it belongs to its root and dies with that scene.
    std::weak_ptr<engine::Node> m_banner;
};
