// SPDX-License-Identifier: MIT
#include "services/DesktopAdsPopupManager.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"

// Shows and hides a placeholder banner that lives as a tagged child of the running scene's root.
// Both calls find it by that tag, while a weak pointer remembers the last one shown without
// keeping it alive.
engine::Node* DesktopAdsPopupManager::runningRoot() {
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return scene->getChildren().front().get();
}

void DesktopAdsPopupManager::showBannerAd() {
    engine::Node* root = runningRoot();
    if (!root) return;
    if (engine::NodePtr banner = root->getChildByTag(kBannerTag)) {
        banner->setVisible(true);
        m_banner = banner;
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    // The canvas is always as wide as the visible area.
    const float width = director.getVisibleSize().width;
    auto banner = engine::LayerColor::create({255, 0, 0, 255}, width, m_bannerHeight);
    // Converted into the root's space, so the banner starts at the visible corner even when the
    // root is offset.
    banner->setPosition(root->convertToNodeSpace(director.getVisibleOrigin()));
    root->addChild(banner, kBannerZOrder, kBannerTag);
    m_banner = banner;
}

void DesktopAdsPopupManager::hideBannerAd() {
    if (engine::Node* root = runningRoot()) {
        if (engine::NodePtr banner = root->getChildByTag(kBannerTag)) banner->setVisible(false);
    }
    // Also reaches a banner whose scene is no longer the running one, which the tag lookup above
    // would miss.
    if (engine::NodePtr banner = m_banner.lock()) banner->setVisible(false);
}
