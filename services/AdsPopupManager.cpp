// SPDX-License-Identifier: MIT
#include "services/AdsPopupManager.h"

#include "services/RecordingAdsPopupManager.h"

namespace {

// Keeps the process's one manager in a function-local static: sharedManager() fills an empty slot
// on demand, and setSharedManager() replaces it, dropping the slot's ownership of the earlier
// manager.
std::shared_ptr<AdsPopupManager>& shared() {
    static std::shared_ptr<AdsPopupManager> s;
    return s;
}

}  // namespace

AdsPopupManager* AdsPopupManager::sharedManager() {
    if (!shared()) shared() = std::make_shared<RecordingAdsPopupManager>();
    return shared().get();
}

void AdsPopupManager::setSharedManager(std::shared_ptr<AdsPopupManager> manager) {
    shared() = std::move(manager);
}
