// SPDX-License-Identifier: MIT
#include "scenes/StationEntry.h"

#include "engine/Node.h"
#include "services/AdsPopupManager.h"

// Puts the advertisement behind a named one-shot call on the given root; a scene not entered from
// the map schedules nothing.
void scheduleInterstitialFromMap(engine::Node& root, bool fromMap) {
    constexpr float kInterstitialDelay = 2.0f;
    if (!fromMap) return;
    root.scheduleOnce([](float) { AdsPopupManager::sharedManager()->showInterstitial(); }, kInterstitialDelay,
                      "interstitial");
}
