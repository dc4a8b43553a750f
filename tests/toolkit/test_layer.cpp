// SPDX-License-Identifier: MIT
// Layer: hit test, replaceable operations, the back key and safe actions.
#include <gtest/gtest.h>

#include "ToolkitTest.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "toolkit/Layer.h"

using engine::TouchPhase;
using toolkittest::ToolkitTest;

namespace {

using Journal = std::vector<std::string>;
using LayerTest = ToolkitTest;

// Places the box by its lower-left corner, since a layer's anchor is (0, 0), and enables touch by
// hand because no chain does it here.
LayerPtr enabledLayer(engine::Rect box) {
    auto layer = Layer::create();
    layer->setContentSize(box.size);
    layer->setPosition(box.origin);
    layer->isTouchEnabled = true;
    return layer;
}

}  // namespace

TEST_F(LayerTest, DefaultsAreThoseOfTheGame) {
    auto layer = Layer::create();
    EXPECT_FALSE(layer->isTouchEnabled);
    EXPECT_EQ(layer->touchPriority, 0);
    EXPECT_EQ(layer->touchHitScaleX, 1.0f);
    EXPECT_EQ(layer->touchHitScaleY, 1.0f);
    EXPECT_EQ(layer->touchHitOffset, (engine::Vec2{0, 0}));
    EXPECT_TRUE(layer->swallowTouch);
    EXPECT_FALSE(layer->touchThroughTransparent);
    EXPECT_FALSE(layer->touchThroughTransparentStrict);
    EXPECT_TRUE(layer->touchResponders.empty());
    EXPECT_FALSE(layer->touchHasBegan);
    EXPECT_FALSE(layer->oldTouchPriority);
    // A new layer covers the visible screen, which is why tests that need a smaller target set a
    // content size of their own.
    EXPECT_EQ(layer->getContentSize(), director().getVisibleSize());
    EXPECT_EQ(layer->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(Layer::MAX_TOUCH_PRIORITY, 99999999);
    // Lists are per instance.
    auto other = Layer::create();
    // Adding to one layer's list must not show up in the other's, as it would if both shared one
    // container.
    layer->addToTouchResponders(enabledLayer({0, 0, 1, 1}));
    EXPECT_TRUE(other->touchResponders.empty());
}

TEST_F(LayerTest, HitBoxFollowsScaleAndOffsetAboutTheContentCentre) {
    struct Case {
        float scaleX, scaleY;
        engine::Vec2 offset;
        engine::Vec2 point;  // world; the layer's box is (100,100)-(200,150)
        bool hit;
    };
    // The box is scaled about its centre (150, 125) and then shifted: scale 2 turns 100x50 into
    // (50, 75)-(250, 175), and offset (30, -10) moves the plain box to (130, 90)-(230, 140), which
    // takes in (225, 95) but no longer (110, 145).
    const Case cases[] = {
        {1, 1, {0, 0}, {100, 100}, true},  // edges included
        {1, 1, {0, 0}, {200, 150}, true},     {1, 1, {0, 0}, {99, 120}, false},
        {2, 2, {0, 0}, {50, 75}, true},  // twice as wide and high, centred on the content
        {2, 2, {0, 0}, {250, 175}, true},     {2, 2, {0, 0}, {49, 120}, false},
        {2, 2, {0, 0}, {150, 176}, false},    {1, 1, {30, -10}, {225, 95}, true},
        {1, 1, {30, -10}, {110, 145}, false},
    };
    for (const Case& c : cases) {
        auto layer = enabledLayer({100, 100, 100, 50});
        layer->touchHitScaleX = c.scaleX;
        layer->touchHitScaleY = c.scaleY;
        layer->touchHitOffset = c.offset;
        EXPECT_EQ(layer->touchHit(c.point.x, c.point.y), c.hit)
            << "scale " << c.scaleX << " offset " << c.offset.x << "," << c.offset.y << " at " << c.point.x
            << "," << c.point.y;
    }
}

TEST_F(LayerTest, HitTestWorksInTheLayersOwnSpaceThroughItsAncestors) {
    auto parent = Layer::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    // The parent maps a local point p to 100 + 2p, so 10 becomes 120 and the far edge at 30
    // becomes 160.
    auto layer = enabledLayer({10, 10, 20, 20});  // world (120,120)-(160,160)
    parent->addChild(layer);
    EXPECT_TRUE(layer->touchHit(125, 155));
    // World (115, 130) is (7.5, 15) in the parent and thus 2.5 units left of the layer's edge at
    // 10.
    EXPECT_FALSE(layer->touchHit(115, 130));
    EXPECT_FALSE(layer->touchHit(165, 130));
}

TEST_F(LayerTest, DisabledOrInvisibleLayersAreNotHit) {
    auto layer = enabledLayer({0, 0, 100, 100});
    layer->isTouchEnabled = false;
    EXPECT_FALSE(layer->touchHit(50, 50));
    // Touch is enabled again so that the second check fails the hit for invisibility alone.
    layer->isTouchEnabled = true;
    layer->setVisible(false);
    EXPECT_FALSE(layer->touchHit(50, 50));
}

TEST_F(LayerTest, ATransparentLayerIsHitOnlyWhereOneOfItsRespondersIsHit) {
    auto menu = enabledLayer({0, 0, 640, 960});
    menu->touchThroughTransparent = true;
    // The layer is enabled and the point lies inside its box, but with this flag its own area does
    // not count.
    EXPECT_FALSE(menu->touchHit(50, 50));  // an empty chain: never hit
    auto button = Layer::create();
    button->setContentSize({100, 100});
    menu->addChild(button);
    // Joining the chain also enables touch on the button, which it needs for its own hit test to
    // succeed.
    menu->addToTouchResponders(button);
    EXPECT_TRUE(menu->touchHit(50, 50));
    // Inside the 640x960 menu but right of the 100-wide button, so the touch can pass to whatever
    // lies behind the menu.
    EXPECT_FALSE(menu->touchHit(150, 50));
}

TEST_F(LayerTest, TheStrictTestAsksTheNativePixelTestWithTheLocalPoint) {
    auto figure = enabledLayer({100, 0, 200, 200});
    figure->touchThroughTransparentStrict = true;
    engine::Vec2 asked;
    // Stands in for the pixel test: it records the point it is asked about and reports x below 100
    // as transparent.
    utils().transparentAt = [&](engine::Node* node, engine::Vec2 local) {
        EXPECT_EQ(node, figure.get());
        asked = local;
        return local.x < 100;  // left half transparent
    };
    EXPECT_FALSE(figure->touchHit(150, 50));
    // World (150, 50) minus the layer's origin (100, 0) gives (50, 50), so the pixel test receives
    // layer coordinates.
    EXPECT_EQ(asked, (engine::Vec2{50, 50}));
    EXPECT_TRUE(figure->touchHit(250, 50));
    // A value that no hit inside the box could produce, so an unwanted call of the pixel test
    // would overwrite it and be noticed.
    asked = {-1, -1};
    EXPECT_FALSE(figure->touchHit(350, 50));  // outside the box: no pixel test
    EXPECT_EQ(asked, (engine::Vec2{-1, -1}));
}

// --- Replacing operations ---

namespace {

/// A subclass that overrides an operation and calls its direct base.
class CountingLayer : public Layer {
public:
    static std::shared_ptr<CountingLayer> create() { return std::make_shared<CountingLayer>(); }
    bool onTouchBegan(float x, float y) override {
        // Runs the instance's replacement if there is one and returns its answer; inside that
        // replacement a repeated call gets past this line, so it can reach the class body without
        // looping.
        if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
        // Counts just the calls that get past the replacement, which separates a class run from a
        // replaced one.
        ++classBegans;
        return Layer::onTouchBegan(x, y);
    }
    int classBegans = 0;
};

}  // namespace

TEST_F(LayerTest, AnOperationReplacedAfterCreationRunsAtTheNextNodeEvent) {
    Journal journal;
    auto root = Layer::create();
    auto scene = engine::Scene::create();
    scene->addChild(root);
    // The raw pointer is deliberate: a shared pointer held by the layer's own replacement would
    // make the layer keep itself alive.
    root->replace().onEnter = [&journal, r = root.get()] {
        journal.push_back("enter");
        // The qualified call bypasses virtual dispatch and runs the class's own enter step, which
        // this replacement would otherwise leave out.
        r->Layer::onEnter();
    };
    root->replace().onEnterTransitionFinish = [&journal] { journal.push_back("enterTransitionFinish"); };
    root->replace().onExitTransitionStart = [&journal] { journal.push_back("exitTransitionStart"); };
    root->replace().onExit = [&journal] { journal.push_back("exit"); };
    root->replace().onCleanup = [&journal] { journal.push_back("cleanup"); };
    director().runWithScene(scene);
    frames(1);
    director().replaceScene(engine::Scene::create());
    frames(1);
    // The first two entries come from starting the scene and the last three from replacing it, so
    // all five replacements were picked up although the layer already existed when they were set.
    EXPECT_EQ(journal, (Journal{"enter", "enterTransitionFinish", "exitTransitionStart", "exit", "cleanup"}));
}

TEST_F(LayerTest, AReplacementWinsOverTheClassAndReachesItThroughTheOperation) {
    auto layer = CountingLayer::create();
    int replaced = 0;
    layer->replace().onTouchBegan = [&replaced, l = layer.get()](float x, float y) {
        ++replaced;
        return l->onTouchBegan(x, y);  // inside the replacement: the class behaviour
    };
    // The refusal has to travel from this handler through the class body and the replacement to
    // the caller, so the false below proves that each level passes the answer on.
    layer->touchBeganHandler = [](Layer*, float, float) { return false; };
    EXPECT_FALSE(layer->onTouchBegan(1, 1));
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(layer->classBegans, 1);
    // Clearing the slot takes effect at the next call: the replacement count stays at 1 while the
    // class count rises to 2.
    layer->replace().onTouchBegan = nullptr;  // back to the class behaviour
    layer->onTouchBegan(1, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(layer->classBegans, 2);
}

TEST_F(LayerTest, AReplacedBeganStepIsUsedByTheChain) {
    auto root = Layer::create();
    auto tool = CountingLayer::create();
    tool->setContentSize({100, 100});
    root->addChild(tool);
    root->addToTouchResponders(tool);
    Journal journal;
    tool->replace().onTouchBegan = [&journal](float, float) {
        journal.push_back("replaced began");
        // Answering true accepts the touch, so the director keeps it active although the class
        // body never ran.
        return true;
    };
    run(root);
    down(50, 50);
    EXPECT_EQ(journal, (Journal{"replaced began"}));
    EXPECT_EQ(tool->classBegans, 0);
    EXPECT_TRUE(director().isTouchActive());
}

TEST_F(LayerTest, AReplacedHitTestDecidesWhoIsHit) {
    auto root = Layer::create();
    auto layer = Layer::create();
    layer->setContentSize({10, 10});
    root->addChild(layer);
    root->addToTouchResponders(layer);
    // The replacement ignores the 10x10 box altogether: (400, 400) lies outside it and is hit, (5,
    // 5) lies inside and is not.
    layer->replace().touchHit = [](float x, float y) { return x > 300; };
    EXPECT_TRUE(layer->touchHit(400, 400));
    EXPECT_FALSE(layer->touchHit(5, 5));
}

TEST_F(LayerTest, AReplacementMayRemoveItsOwnLayer) {
    auto root = Layer::create();
    auto popup = Layer::create();
    popup->setContentSize({100, 100});
    root->addChild(popup);
    root->addToTouchResponders(popup);
    popup->replace().onTouchEnded = [p = popup.get()](float, float) { p->removeFromParent(); };
    run(root);
    down(50, 50);
    // Gives up the test's own reference, so the removal inside the handler can drop the last
    // outside owner while that handler is still running.
    popup.reset();
    up(50, 50);
    EXPECT_TRUE(root->getChildren().empty());
    // The chain has to forget the layer as well; a leftover entry would be asked about the next
    // touch.
    EXPECT_TRUE(root->getTouchResponders().empty());
}

TEST_F(LayerTest, CallbacksOnALayerDoNotKeepTheSceneAlive) {
    {
        auto root = Layer::create();
        auto child = Layer::create();
        root->addChild(child);
        root->addToTouchResponders(child);
        // Both callbacks reach their layer through a raw pointer or the sender argument, so
        // neither forms an ownership cycle.
        root->replace().onEnter = [r = root.get()] { r->Layer::onEnter(); };
        child->tapHandler = [](Layer* sender) { sender->setVisible(false); };
        run(root);
        director().replaceScene(engine::Scene::create());
        frames(1);
    }
    director().reset();
    // The local pointers ended with the block and the scene was replaced, so a count above the
    // fixture's baseline would mean that something still owns a node.
    EXPECT_EQ(engine::Node::liveCount(), m_baseline);
}

// --- The back key ---

TEST_F(LayerTest, OnAndroidTheBackKeyAsksToQuitAndYesEndsTheGame) {
    __G__isAndroid = true;
    auto root = Layer::create();
    root->enableKeypadHandling(true);
    run(root);
    director().dispatchKeyBack();
    ASSERT_EQ(utils().alerts.size(), 1u);
    const DialogTexts& texts = utils().alerts[0].texts;
    EXPECT_EQ(texts.title, "");
    EXPECT_EQ(texts.message, "Are you sure you want to quit the game? Your current progress will be lost.");
    EXPECT_EQ(texts.buttons, (std::vector<std::string>{"Yes", "Cancel"}));
    // The recorded callback is called by hand in place of a button press; this answer must leave
    // the scene running.
    utils().alerts[0].callback("alertViewCancel", &utils());
    EXPECT_FALSE(director().isEnded());
    EXPECT_EQ(director().getRunningScene()->getChildren().front(), root);
    // The same recorded alert is answered a second time, now with yes, which is the answer that
    // ends the director.
    utils().alerts[0].callback("alertViewYes", &utils());
    EXPECT_TRUE(director().isEnded());
}

TEST_F(LayerTest, TheBackKeyAsksOnAndroidAndTheDesktopOnlyAndNotWhenSwitchedOff) {
    struct Case {
        const char* what;
        engine::Platform platform;
        bool asks;
    };
    const Case cases[] = {
        {"android", engine::Platform::Android, true},
        {"desktop (Escape)", engine::Platform::Desktop, true},
        {"iphone", engine::Platform::IPhone, false},
        {"ipad", engine::Platform::IPad, false},
    };
    for (const Case& c : cases) {
        // Each of the four platforms runs twice, with key handling left on and switched off, so a
        // question is expected in two of the eight runs.
        for (bool switchedOff : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (switchedOff ? ", switched off" : ""));
            director().reset();
            // Cleared together with the director, so that no question from the previous run is
            // counted or still open.
            utils().alerts.clear();
            engine::Application::getInstance().setTargetPlatform(c.platform);
            __G__isAndroid = c.platform == engine::Platform::Android;
            auto root = Layer::create();
            root->enableKeypadHandling(true);
            // Switching off after switching on checks that the later call wins, not just that
            // handling is off by default.
            if (switchedOff) root->enableKeypadHandling(false);
            run(root);
            director().dispatchKeyBack();
            EXPECT_EQ(utils().alerts.size(), c.asks && !switchedOff ? 1u : 0u);
        }
    }
}

TEST_F(LayerTest, FiveBackKeysGiveOneQuitQuestionAndAnAnswerLetsTheKeyAskAgain) {
    // The bridge stacks every alert it is asked for, as a native one might.
    auto root = Layer::create();
    root->enableKeypadHandling(true);
    run(root);
    for (int i = 0; i < 5; ++i) {
        director().dispatchKeyBack();
        // Steps a frame after the second and fourth key, so the repeats come both within one frame
        // and across frames.
        if (i % 2) frames(1);
    }
    ASSERT_EQ(utils().alerts.size(), 1u);
    utils().alerts[0].callback("alertViewNo", &utils());
    EXPECT_FALSE(director().isEnded());
    // The answer closed the first question, so these five keys add one more, for a total of two.
    for (int i = 0; i < 5; ++i) director().dispatchKeyBack();
    EXPECT_EQ(utils().alerts.size(), 2u);
}

// --- Safe actions ---

TEST_F(LayerTest, ASafeActionIgnoresTouchesUntilItEndsThenRestoresTheFlag) {
    auto root = Layer::create();
    Journal journal;
    auto layer = toolkittest::addRecordingResponder(root, "a", {0, 0, 100, 100}, 1, &journal);
    run(root);
    // Half a second is 30 frames, and the returned action lets the test see exactly when it ends.
    auto running = layer->runActionSafe(engine::MoveTo::create(0.5f, {200, 0}));
    ASSERT_TRUE(running);
    EXPECT_FALSE(layer->isTouchEnabled);
    tap(50, 50);  // misses the layer: the root gets it
    frames(29);
    // After 29 of 30 frames the layer stands at about x = 193, so this point is inside its box and
    // is refused purely because touch is still off.
    tap(225, 50);
    EXPECT_FALSE(running->isDone());
    frames(1);
    EXPECT_TRUE(running->isDone());
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{200, 0}));
    EXPECT_TRUE(layer->isTouchEnabled);
    tap(225, 50);
    // The first two taps left no entry; all three come from the tap made after the action ended.
    EXPECT_EQ(journal, (Journal{"a.began", "a.ended", "a.tap"}));
}

TEST_F(LayerTest, ASafeActionKeepsAFlagThatWasOff) {
    auto layer = Layer::create();
    run(layer);
    layer->isTouchEnabled = false;
    layer->runActionSafe(engine::DelayTime::create(0.1f));
    // 0.1 s ends after 6 frames, so the restore has already happened and must have put back false
    // rather than simply true.
    frames(10);
    EXPECT_FALSE(layer->isTouchEnabled);
}

TEST_F(LayerTest, ANewSafeActionStopsTheEarlierOneAndRestoresItsSavedFlag) {
    auto layer = Layer::create();
    run(layer);
    layer->isTouchEnabled = true;
    auto first = layer->runActionSafe(engine::MoveTo::create(1.0f, {100, 0}));
    // Only 6 of the first action's 60 frames pass, so the second call finds it still running.
    frames(6);
    auto second = layer->runActionSafe(engine::MoveTo::create(0.2f, {0, 0}));
    EXPECT_NE(first, second);
    // Two moves at once would pull at the same position, so the earlier one must be gone rather
    // than merely outlived.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1);
    EXPECT_FALSE(layer->isTouchEnabled);  // saved true again, then off while the second runs
    frames(12);
    EXPECT_TRUE(layer->isTouchEnabled);
    // The saved value stays after the end: the next call restores it once more.
    layer->isTouchEnabled = false;
    // This call first restores the true saved by the previous one, overwriting the false just
    // written, then saves that true again; so the flag comes back on after 6 frames.
    layer->runActionSafe(engine::DelayTime::create(0.1f));
    frames(6);
    EXPECT_TRUE(layer->isTouchEnabled);
}
