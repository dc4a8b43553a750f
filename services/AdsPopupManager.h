// SPDX-License-Identifier: MIT
// The app's advertising component as the game calls it: a banner,
// interstitials, cross-promotion interstitials and a news blast. Which
// manager answers is chosen by the environment set-up: none at all in a
// desktop build (NoAdsPopupManager), or the red placeholder banner there when
// asked for (DesktopAdsPopupManager); a recording manager that stands in for
// the mobile ones elsewhere and in tests.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AdsPopupManager {
public:
    /// (event, sender): "interstitialDidShow", "newsblastDidShow",
    /// "willPresentModalViewForBanner" when something covers the game;
    /// "interstitialDidDismiss", "newsblastDidClickOK",
    /// "newsblastDidClickCancel", "didDismissModalViewForBanner" when it is gone.
    using EventCallback = std::function<void(const std::string& event, AdsPopupManager* sender)>;

    virtual ~AdsPopupManager() = default;

    /// The one shared manager; a recording manager when none was installed.
    static AdsPopupManager* sharedManager();
    /// Installs the shared manager (nullptr: the next sharedManager() makes a
    /// fresh recording manager).
    static void setSharedManager(std::shared_ptr<AdsPopupManager> manager);

    /// The identifiers of "banner ad" and "interstitial ad"; a value missing
    /// from the configuration is passed on as nothing.
    virtual void configNormalAds(const std::optional<std::string>& bannerId,
                                 const std::optional<std::string>& interstitialId) = 0;
    /// The identifier of "interstitial cp".
    virtual void configCrossPromote(const std::optional<std::string>& crossPromoteId) = 0;
    /// The call-back that receives the advertising events (replaces an earlier one).
    virtual void registerScriptCallback(EventCallback callback) = 0;

    virtual void preloadAllAds() = 0;
    virtual void showBannerAd() = 0;
    virtual void hideBannerAd() = 0;
    virtual bool bannerIsShowing() = 0;
    virtual void showInterstitial() = 0;
    virtual void showInterstitialCrossPromote() = 0;
    virtual void showNewsBlast() = 0;
};
