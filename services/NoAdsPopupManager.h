// SPDX-License-Identifier: MIT
// The advertising manager of a build without advertising (the desktop game):
// every call does nothing, no banner is ever drawn and no event is ever sent.
#pragma once

#include "services/AdsPopupManager.h"

class NoAdsPopupManager : public AdsPopupManager {
public:
    void configNormalAds(const std::optional<std::string>&, const std::optional<std::string>&) override {}
    void configCrossPromote(const std::optional<std::string>&) override {}
    void registerScriptCallback(EventCallback) override {}
    void preloadAllAds() override {}
    void showBannerAd() override {}
    void hideBannerAd() override {}
    bool bannerIsShowing() override { return false; }
    void showInterstitial() override {}
    void showInterstitialCrossPromote() override {}
    void showNewsBlast() override {}
};
