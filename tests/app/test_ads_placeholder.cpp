// SPDX-License-Identifier: MIT
// Advertising on the desktop: none at all, or with --ads-placeholder the red
// stand-in banner on the running scene's root, and nothing else.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/routes.h"
#include "scenes/scene_dress.h"
#include "scenes/scene_dress_ladybro.h"
#include "scenes/scene_makeup.h"
#include "scenes/scene_show.h"
#include "scenes/scene_spa.h"
#include "services/DesktopAdsPopupManager.h"
#include "services/NoAdsPopupManager.h"
#include "support/AppFixture.h"

using apptest::App;
using engine::Platform;

namespace {

/// The desktop run with the red stand-in banner (--ads-placeholder).
App desktop(engine::Size frame) {
    return App({.platform = Platform::Desktop, .frame = frame, .recordAds = false, .adsPlaceholder = true});
}

/// Nodes tagged as the stand-in banner anywhere under `node`.
int bannersUnder(const engine::Node& node) {
    // The start node counts too, so passing the scene also finds a banner hung on the scene itself
    // and not only on its root.
    int count = node.getTag() == DesktopAdsPopupManager::kBannerTag ? 1 : 0;
    for (const auto& child : node.getChildren()) count += bannersUnder(*child);
    return count;
}

// The root is looked up anew on each call, so after a scene change it is the new scene's. The
// running scene needs at least one child, since front() of an empty container is undefined.
engine::NodePtr root(App& app) {
    return app.runningScene()->getChildren().front();
}

// The three frames cover both banner heights: 100 units on the two phone sizes and 90 on 768 by
// 1024. The node's properties are checked first, then the pixels it leaves in the composed frame.
TEST(DesktopAds, BannerIsARedStripAlongTheBottomOfTheRoot) {
    struct Case {
        engine::Size frame;
        float height;
    };
    for (const Case& c : {Case{{640, 1136}, 100}, Case{{640, 960}, 100}, Case{{768, 1024}, 90}}) {
        App app = desktop(c.frame);
        AdsPopupManager* ads = AdsPopupManager::sharedManager();
        ads->showBannerAd();
        // The tag is written out as a number here, so the test pins its value instead of following
        // the manager's constant.
        engine::NodePtr banner = root(app)->getChildByTag(99999);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->describe(), "LayerColor");
        EXPECT_EQ(banner->getLocalZOrder(), 100000);
        EXPECT_EQ(banner->getContentSize(), (engine::Size{__G__canvasSize.width, c.height}));
        EXPECT_EQ(banner->getPosition(), (engine::Vec2{0, 0}));
        EXPECT_EQ(banner->getColor(), (engine::Color3B{255, 0, 0}));
        EXPECT_EQ(banner->getOpacity(), 255);
        EXPECT_TRUE(banner->isVisible());
        EXPECT_FALSE(ads->bannerIsShowing());

        // Drawn: the bottom row of the frame is red, the row above the banner is not.
        app.frame();
        engine::Director::getInstance().composeFrame();
        const engine::Image& frame = engine::Director::getInstance().getCanvas().getFrame();
        // Banner heights are in game units and the image is in pixels. If 1136 pixels show 1136
        // units, the ratio is 1 and the strip covers 100 rows.
        const float pixelsPerUnit = c.frame.height / __G__visibleSize.height;
        engine::Color4B bottom = frame.colorAt(10, frame.getHeight() - 2);
        // Rows count from the top. At a ratio of 1 on the 1136 frame this reads row 1136 - 100 - 3
        // = 1033, while the strip starts at row 1036. The margin absorbs the fraction that the
        // cast cuts off.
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
    // The pointer is kept through hide and show, so the later lookup can prove that the same node
    // came back.
    engine::NodePtr banner = root(app)->getChildByTag(99999);
    ASSERT_NE(banner, nullptr);
    ads->hideBannerAd();
    EXPECT_FALSE(banner->isVisible());
    ads->showBannerAd();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(root(app)->getChildByTag(99999), banner);
    // A lookup by tag returns a single node and would not reveal a second banner, so the matching
    // children are counted, each comparison adding 0 or 1.
    int banners = 0;
    for (const auto& child : root(app)->getChildren()) banners += child->getTag() == 99999;
    EXPECT_EQ(banners, 1);
}

TEST(DesktopAds, NoBannerWhenTheSceneHasMoreThanOneChild) {
    App app = desktop({640, 1136});
    // An empty node is enough to give the scene two children, and then neither of them may receive
    // the banner.
    app.runningScene()->addChild(engine::Node::create());
    AdsPopupManager::sharedManager()->showBannerAd();
    for (const auto& child : app.runningScene()->getChildren())
        EXPECT_EQ(child->getChildByTag(99999), nullptr);
}

TEST(DesktopAds, EveryOtherCallDoesNothing) {
    App app = desktop({640, 1136});
    AdsPopupManager* ads = AdsPopupManager::sharedManager();
    // Counted before the calls, so anything they add to the root is noticed, whatever its tag.
    const size_t children = root(app)->getChildrenCount();
    ads->configNormalAds("b", "i");
    ads->configCrossPromote("c");
    // The callback fails the test if it is ever run, also during the second that is advanced
    // below.
    ads->registerScriptCallback([](const std::string&, AdsPopupManager*) { FAIL(); });
    ads->preloadAllAds();
    ads->showInterstitial();
    ads->showInterstitialCrossPromote();
    ads->showNewsBlast();
    // No banner has been shown at this point, so hiding has to cope with there being none.
    ads->hideBannerAd();
    app.advance(1);
    EXPECT_EQ(root(app)->getChildrenCount(), children);
    EXPECT_FALSE(ads->bannerIsShowing());
}

// --- Without the placeholder: no advertising ---

TEST(DesktopAds, TheStationsShowNoBannerWithoutThePlaceholderAndTheStandInWithIt) {
    // Each pair of device class and setting gets its own App, and the five scenes then follow one
    // another inside it.
    struct Station {
        const char* root;
        const config_preload::PreloadList* list;
        routes::SceneFactory create;
    };
    const Station stations[] = {
        {"SpaRoot", &config_preload::spa, [] { return scene_spa::create(); }},
        {"MakeupRoot", &config_preload::makeup, [] { return scene_makeup::create(); }},
        {"DressRoot", &config_preload::dress, [] { return scene_dress::create(); }},
        {"DressLadyBroRoot", &config_preload::ladybro, [] { return scene_dress_ladybro::create(); }},
        {"ShowRoot", &config_preload::show, [] { return scene_show::create(); }},
    };
    for (DeviceClass deviceClass : {DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad}) {
        for (bool placeholder : {false, true}) {
            SCOPED_TRACE(std::string(deviceClassName(deviceClass)) + (placeholder ? " with" : " without") +
                         " the placeholder");
            App app({.platform = Platform::Desktop,
                     .frame = apptest::AppOptions::frameOf(deviceClass),
                     .recordAds = false,
                     .adsPlaceholder = placeholder});
            // The cast succeeds only for the manager without advertising, so both sides are true
            // exactly when the placeholder is off.
            EXPECT_EQ(dynamic_cast<NoAdsPopupManager*>(AdsPopupManager::sharedManager()) != nullptr,
                      !placeholder);
            for (const Station& station : stations) {
                SCOPED_TRACE(station.root);
                routes::changeScene(*station.list, station.create);
                app.advance(2.5);
                // The count below means something only if the expected scene has arrived, so a
                // wrong root stops the test here.
                ASSERT_EQ(root(app)->describe(), station.root);
                // The test never asks for a banner itself, so the one found with the placeholder
                // comes from the game's own calls.
                EXPECT_EQ(bannersUnder(*app.runningScene()), placeholder ? 1 : 0);
                // Drawn: no red band along the bottom edge without the placeholder.
                engine::Director::getInstance().composeFrame();
                const engine::Image& frame = engine::Director::getInstance().getCanvas().getFrame();
                const bool red = frame.colorAt(frame.getWidth() / 2, frame.getHeight() - 2) ==
                                 engine::Color4B{255, 0, 0, 255};
                EXPECT_EQ(red, placeholder);
            }
        }
    }
}

TEST(DesktopAds, TheSimulatedMobilePlatformsKeepTheirRecordedCalls) {
    for (Platform platform : {Platform::IPhone, Platform::IPad, Platform::Android}) {
        App app({.platform = platform, .recordAds = false});
        // Although recordAds is off, the three simulated mobile platforms must still get the
        // recording manager. Any other type makes the cast null, which the next line catches
        // before it is used.
        auto* ads = dynamic_cast<RecordingAdsPopupManager*>(AdsPopupManager::sharedManager());
        ASSERT_NE(ads, nullptr);
        app.advance(2.5);
        // Start-up may preload more than once, so only a lower bound is checked.
        EXPECT_GE(ads->count("preloadAllAds"), 1);
        EXPECT_TRUE(ads->hasCallback());
    }
}

}  // namespace
