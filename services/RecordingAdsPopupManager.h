// SPDX-License-Identifier: MIT
// An advertising manager that stands in for the mobile ones: it records every
// call, keeps the banner's showing state as a device would, and lets a test
// (or a simulated platform) fire the advertising events at the registered
// call-back.
#pragma once

#include <string>
#include <vector>

#include "services/AdsPopupManager.h"

class RecordingAdsPopupManager : public AdsPopupManager {
public:
    void configNormalAds(const std::optional<std::string>& bannerId,
                         const std::optional<std::string>& interstitialId) override;
    void configCrossPromote(const std::optional<std::string>& crossPromoteId) override;
    void registerScriptCallback(EventCallback callback) override;

    void preloadAllAds() override;
    void showBannerAd() override;
    void hideBannerAd() override;
    bool bannerIsShowing() override;
    void showInterstitial() override;
    void showInterstitialCrossPromote() override;
    void showNewsBlast() override;

    // --- What was recorded ---

    /// Every call in order, one readable line each: "showBannerAd",
    /// "configNormalAds(banner-id, interstitial-id)", a missing identifier
    /// written as "none". bannerIsShowing is not recorded.
    const std::vector<std::string>& calls() const { return m_calls; }
    /// Number of calls named `name` (the text before any "(").
    int count(const std::string& name) const;
    void clear() { m_calls.clear(); }

    const std::optional<std::string>& bannerId() const { return m_bannerId; }
    const std::optional<std::string>& interstitialId() const { return m_interstitialId; }
    const std::optional<std::string>& crossPromoteId() const { return m_crossPromoteId; }
    bool hasCallback() const { return static_cast<bool>(m_callback); }

    /// Sends `event` to the registered call-back, inside the error guard, as
    /// the native side would; nothing when no call-back is registered.
    void fireEvent(const std::string& event);

    /// Writes every call to the log as well (the host does this for the
    /// simulated mobile platforms).
    void setLogging(bool enabled) { m_logging = enabled; }

private:
    void record(const std::string& call);

    std::vector<std::string> m_calls;
    std::optional<std::string> m_bannerId;
    std::optional<std::string> m_interstitialId;
    std::optional<std::string> m_crossPromoteId;
    EventCallback m_callback;
    bool m_bannerShowing = false;
    bool m_logging = false;
};
