// The desktop build's advertising manager: the red placeholder banner on the
// running scene's root, and nothing else.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "env/common.h"
#include "services/DesktopAdsPopupManager.h"
#include "support/AppFixture.h"

using apptest::App;
using engine::Platform;

namespace {

/// The desktop run with its own (placeholder) manager.
App desktop(engine::Size frame) {
    return App({.platform = Platform::Desktop, .frame = frame, .recordAds = false});
}

engine::NodePtr root(App& app) {
    // front() needs the running scene to have a child already, so this works only on an app whose
    // start-up has put its root there.
    return app.runningScene()->getChildren().front();
}

TEST(DesktopAds, BannerIsARedStripAlongTheBottomOfTheRoot) {
    struct Case {
        engine::Size frame;
        float height;
    };
    // Both 640-wide frames expect a strip of 100 units and the 768-wide one expects 90.
    for (const Case& c : {Case{{640, 1136}, 100}, Case{{640, 960}, 100}, Case{{768, 1024}, 90}}) {
        App app = desktop(c.frame);
        AdsPopupManager* ads = AdsPopupManager::sharedManager();
        ads->showBannerAd();
        engine::NodePtr banner = root(app)->getChildByTag(99999);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->describe(), "LayerColor");
        EXPECT_EQ(banner->getLocalZOrder(), 100000);
        EXPECT_EQ(banner->getContentSize(), (engine::Size{__G__canvasSize.width, c.height}));
        EXPECT_EQ(banner->getPosition(), (engine::Vec2{0, 0}));
        EXPECT_EQ(banner->getColor(), (engine::Color3B{255, 0, 0}));
        EXPECT_EQ(banner->getOpacity(), 255);
        EXPECT_TRUE(banner->isVisible());
        // The placeholder does not count as a showing banner, so this stays false although the
        // node above is visible.
        EXPECT_FALSE(ads->bannerIsShowing());

        // Drawn: the bottom row of the frame is red, the row above the banner is not.
        app.frame();
        // The pixels below come from the canvas image, so the scene has to be composed before they
        // are read.
        engine::Director::getInstance().composeFrame();
        const engine::Image& frame = engine::Director::getInstance().getCanvas().getFrame();
        // Banner heights are in design units and the image is in pixels; in these three cases the
        // ratio is 1.
        const float pixelsPerUnit = c.frame.height / __G__visibleSize.height;
        engine::Color4B bottom = frame.colorAt(10, frame.getHeight() - 2);
        // Image rows count from the top: for 640 x 1136 the banner covers rows 1036 to 1135, and
        // 1136 - 100 - 3 reads row 1033, just above it.
        engine::Color4B above =
            frame.colorAt(10, frame.getHeight() - static_cast<int>(c.height * pixelsPerUnit) - 3);
        EXPECT_EQ(bottom, (engine::Color4B{255, 0, 0, 255}));
        EXPECT_NE(above, (engine::Color4B{255, 0, 0, 255}));
    }
}

TEST(DesktopAds, HideHidesAndShowShowsTheSameBannerAgain) {
    App app = desktop({640, 1136});
    AdsPopupManager* ads = AdsPopupManager::sharedManager();
    ads->showBannerAd();
    engine::NodePtr banner = root(app)->getChildByTag(99999);
    ASSERT_NE(banner, nullptr);
    ads->hideBannerAd();
    EXPECT_FALSE(banner->isVisible());
    ads->showBannerAd();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(root(app)->getChildByTag(99999), banner);
    int banners = 0;
    // Each comparison adds 0 or 1, so a second banner added by the repeated show would make the
    // sum 2.
    for (const auto& child : root(app)->getChildren()) banners += child->getTag() == 99999;
    EXPECT_EQ(banners, 1);
}

TEST(DesktopAds, NoBannerWhenTheSceneHasMoreThanOneChild) {
    App app = desktop({640, 1136});
    // The scene now has two children, so both are searched for the banner afterwards.
    app.runningScene()->addChild(engine::Node::create());
    AdsPopupManager::sharedManager()->showBannerAd();
    for (const auto& child : app.runningScene()->getChildren())
        EXPECT_EQ(child->getChildByTag(99999), nullptr);
}

TEST(DesktopAds, EveryOtherCallDoesNothing) {
    App app = desktop({640, 1136});
    AdsPopupManager* ads = AdsPopupManager::sharedManager();
    const size_t children = root(app)->getChildrenCount();
    ads->configNormalAds("b", "i");
    ads->configCrossPromote("c");
    // The call-back fails the test if it is ever run, which also covers a late call during the
    // advance below.
    ads->registerScriptCallback([](const std::string&, AdsPopupManager*) { FAIL(); });
    ads->preloadAllAds();
    ads->showInterstitial();
    ads->showInterstitialCrossPromote();
    ads->showNewsBlast();
    ads->hideBannerAd();
    app.advance(1);
    // An unchanged child count shows that hiding a banner that was never shown does not create one
    // either.
    EXPECT_EQ(root(app)->getChildrenCount(), children);
    EXPECT_FALSE(ads->bannerIsShowing());
}

}  // namespace
