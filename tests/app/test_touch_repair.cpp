// SPDX-License-Identifier: MIT
// The touch that a full-screen advertisement cut off: on iOS the root gets
// one "ended" at the canvas's half-size point; on Android (or without a
// touch in progress) the shared flag makes the next touch repair the chain.
#include <gtest/gtest.h>

#include "env/common.h"
#include "support/AppFixture.h"
#include "toolkit/Layer.h"

using apptest::App;
using engine::Platform;

namespace {

struct Ended {
    float x, y;
};

/// The first scene's root with its "ended" calls recorded.
std::shared_ptr<Layer> recordingRoot(App& app, std::vector<Ended>& ended) {
    auto root = std::dynamic_pointer_cast<Layer>(app.runningScene()->getChildren().front());
    if (root) root->touchEndedHandler = [&ended](Layer*, float x, float y) { ended.push_back({x, y}); };
    return root;
}

TEST(TouchRepair, DismissedAdvertisementEndsTheRootsTouchOnceAtTheCanvasHalfSize) {
    App app({.platform = Platform::IPhone, .frame = {750, 1334}});  // a canvas not at the origin
    std::vector<Ended> ended;
    auto root = recordingRoot(app, ended);
    ASSERT_NE(root, nullptr);
    app.advance(2);  // the home screen takes touches once its opening is over

    app.down(600, 1000);  // on none of the girls
    ASSERT_TRUE(root->touchHasBegan);
    app.ads()->fireEvent("interstitialDidShow");
    app.ads()->fireEvent("interstitialDidDismiss");

    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FLOAT_EQ(ended[0].x, __G__canvasSize.width / 2);
    EXPECT_FLOAT_EQ(ended[0].y, __G__canvasSize.height / 2);
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_FALSE(Layer::GLOBAL_TOUCH_INTERCEPTED);
    EXPECT_EQ(app.log().count("++++++ touchEnded sent after interstitial ads / news blast dismissed ++++++"),
              1);
    EXPECT_EQ(app.log().countPrefix("++++++ global touch intercepted"), 0);

    // The finger the system cut off never comes back; a late "ended" changes nothing.
    app.up(600, 1000);
    EXPECT_EQ(ended.size(), 1u);
    // The next touch is an ordinary one.
    app.tap(580, 1050);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_FLOAT_EQ(ended[1].x, 580);
}

TEST(TouchRepair, WithoutATouchInProgressTheSharedFlagIsSet) {
    App app({.platform = Platform::IPad, .frame = {768, 1024}});
    std::vector<Ended> ended;
    recordingRoot(app, ended);
    app.ads()->fireEvent("newsblastDidClickOK");
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(Layer::GLOBAL_TOUCH_INTERCEPTED);
    EXPECT_EQ(
        app.log().count(
            "++++++ global touch intercepted flag set after interstitial ads / news blast dismissed ++++++"),
        1);
}

TEST(TouchRepair, SceneWithoutASingleRootGetsTheSharedFlag) {
    App app({.platform = Platform::IPhone, .frame = {640, 960}});
    std::vector<Ended> ended;
    auto root = recordingRoot(app, ended);
    app.down(50, 50);
    app.runningScene()->addChild(engine::Node::create());
    app.ads()->fireEvent("didDismissModalViewForBanner");
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(Layer::GLOBAL_TOUCH_INTERCEPTED);
}

TEST(TouchRepair, OnAndroidTheNextTouchClosesTheStaleOneAndIsRefused) {
    App app({.platform = Platform::Android, .frame = {1080, 1920}});
    std::vector<Ended> ended;
    auto root = recordingRoot(app, ended);
    app.advance(2);
    app.down(600, 1000);
    app.ads()->fireEvent("interstitialDidShow");
    app.ads()->fireEvent("interstitialDidDismiss");
    // Nothing touched the node tree from the event.
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(root->touchHasBegan);
    EXPECT_TRUE(Layer::GLOBAL_TOUCH_INTERCEPTED);
    EXPECT_EQ(
        app.log().count(
            "++++++ global touch intercepted flag set after interstitial ads / news blast dismissed ++++++"),
        1);

    // The next "began" sends one "ended" at its own point and is itself refused.
    app.down(400, 500);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FLOAT_EQ(ended[0].x, 400);
    EXPECT_FLOAT_EQ(ended[0].y, 500);
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_FALSE(Layer::GLOBAL_TOUCH_INTERCEPTED);
    app.up(400, 500);
    EXPECT_EQ(ended.size(), 1u);
    // The touch after that is handled normally.
    app.tap(10, 20);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_FLOAT_EQ(ended[1].x, 10);
}

TEST(TouchRepair, EverySetUpClearsTheSharedFlag) {
    Layer::setGlobalTouchIntercepted(true);
    App app({.startup = false});
    EXPECT_FALSE(Layer::GLOBAL_TOUCH_INTERCEPTED);
}

}  // namespace
