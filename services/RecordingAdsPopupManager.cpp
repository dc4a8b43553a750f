// SPDX-License-Identifier: MIT
#include "services/RecordingAdsPopupManager.h"

#include <algorithm>

#include "engine/ErrorGuard.h"
#include "engine/Log.h"

namespace {

// Turns advertising requests into text lines and shows no advertisement. The request methods build
// a line and pass it to record(), which appends it to the list and, with logging on, also logs it;
// the configuration and banner methods first store their identifiers or flip the showing flag.
// Events travel the other way: fireEvent() hands them to the call-back stored by
// registerScriptCallback().
std::string orNone(const std::optional<std::string>& value) {
    return value ? *value : "none";
}

}  // namespace

void RecordingAdsPopupManager::record(const std::string& call) {
    m_calls.push_back(call);
    if (m_logging) engine::logMessage("AdsPopupManager: %s", call.c_str());
}

int RecordingAdsPopupManager::count(const std::string& name) const {
    // For a line without "(", find() gives npos and substr() takes the whole line, so
    // "showInterstitial" matches itself but not "showInterstitialCrossPromote".
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& call) {
        return call.substr(0, call.find('(')) == name;
    }));
}

void RecordingAdsPopupManager::configNormalAds(const std::optional<std::string>& bannerId,
                                               const std::optional<std::string>& interstitialId) {
    m_bannerId = bannerId;
    m_interstitialId = interstitialId;
    record("configNormalAds(" + orNone(bannerId) + ", " + orNone(interstitialId) + ")");
}

void RecordingAdsPopupManager::configCrossPromote(const std::optional<std::string>& crossPromoteId) {
    m_crossPromoteId = crossPromoteId;
    record("configCrossPromote(" + orNone(crossPromoteId) + ")");
}

void RecordingAdsPopupManager::registerScriptCallback(EventCallback callback) {
    m_callback = std::move(callback);
    record("registerScriptCallback");
}

void RecordingAdsPopupManager::preloadAllAds() {
    record("preloadAllAds");
}

void RecordingAdsPopupManager::showBannerAd() {
    m_bannerShowing = true;
    record("showBannerAd");
}

void RecordingAdsPopupManager::hideBannerAd() {
    m_bannerShowing = false;
    record("hideBannerAd");
}

bool RecordingAdsPopupManager::bannerIsShowing() {
    return m_bannerShowing;
}

void RecordingAdsPopupManager::showInterstitial() {
    record("showInterstitial");
}

void RecordingAdsPopupManager::showInterstitialCrossPromote() {
    record("showInterstitialCrossPromote");
}

void RecordingAdsPopupManager::showNewsBlast() {
    record("showNewsBlast");
}

void RecordingAdsPopupManager::fireEvent(const std::string& event) {
    if (!m_callback) return;
    // Copied: the call-back may register another one while it runs.
    EventCallback callback = m_callback;
    // Running the local copy keeps the function object alive if m_callback is replaced meanwhile;
    // a newly registered call-back gets the next event.
    engine::runGuarded([&] { callback(event, this); });
}
