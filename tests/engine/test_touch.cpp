// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Notes each event as phase and whole x, such as "began@10", so a test can compare the full
// sequence at once. The y is left out, so touches to be told apart need different x values.
struct Receiver : Node {
    // The answer given to each touch event; a test may change it between two events.
    bool accept = true;
    std::vector<std::string> events;
    bool onTouchEvent(TouchPhase phase, const Touch& touch) override {
        events.push_back(std::string(touchPhaseName(phase)) + "@" +
                         std::to_string(static_cast<int>(touch.location.x)));
        // Both assignments hang on this condition, joined by the comma. They keep the values of
        // the latest move only.
        if (phase == TouchPhase::Moved)
            lastPrevious = touch.previousLocation, lastStart = touch.startLocation;
        return accept;
    }
    void onKeyBackClicked() override { events.push_back("back"); }
    Vec2 lastPrevious, lastStart;
};

}  // namespace

using TouchInput = EngineTest;

// The silent node lies above the root and would be asked first if order alone decided; its empty
// list shows that a node without dispatching is passed over.
TEST_F(TouchInput, TheRootWithDispatchingGetsTheWholeTouch) {
    auto scene = Scene::create();
    auto root = std::make_shared<Receiver>();
    root->setTouchDispatchEnabled(true);
    auto silent = std::make_shared<Receiver>();
    scene->addChild(root);
    scene->addChild(silent);  // on top, but without dispatching
    start(scene);
    director().dispatchTouch(TouchPhase::Began, {10, 5});
    director().dispatchTouch(TouchPhase::Moved, {20, 5});
    director().dispatchTouch(TouchPhase::Ended, {30, 5});
    EXPECT_EQ(root->events, (std::vector<std::string>{"began@10", "moved@20", "ended@30"}));
    // The touch moved only once, so the previous location and the start are the same point here.
    EXPECT_EQ(root->lastPrevious, (Vec2{10, 5}));
    EXPECT_EQ(root->lastStart, (Vec2{10, 5}));
    EXPECT_TRUE(silent->events.empty());
}

// The refused Began is itself recorded, since the receiver has to be asked; the move and the
// cancel after it must not arrive, and no touch may stay active.
TEST_F(TouchInput, ATouchRefusedAtBeganGetsNoFurtherEvents) {
    auto scene = Scene::create();
    auto root = std::make_shared<Receiver>();
    root->setTouchDispatchEnabled(true);
    root->accept = false;
    scene->addChild(root);
    start(scene);
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    director().dispatchTouch(TouchPhase::Moved, {2, 1});
    director().dispatchTouch(TouchPhase::Cancelled, {3, 1});
    EXPECT_EQ(root->events, (std::vector<std::string>{"began@1"}));
    EXPECT_FALSE(director().isTouchActive());
}

// The last argument tells the fingers apart. Finger 1 is refused, so its end at 3 leaves no entry,
// while finger 0 is still followed to its end at 4.
TEST_F(TouchInput, ASecondFingerRefusedDoesNotEndTheFirst) {
    auto scene = Scene::create();
    auto root = std::make_shared<Receiver>();
    root->setTouchDispatchEnabled(true);
    scene->addChild(root);
    start(scene);
    director().dispatchTouch(TouchPhase::Began, {1, 0}, 0);
    // Changed only after the first finger was accepted. The receiver answers false from here on,
    // yet the end of finger 0 must still reach it: the answer to Began is what counts.
    root->accept = false;
    director().dispatchTouch(TouchPhase::Began, {2, 0}, 1);
    director().dispatchTouch(TouchPhase::Ended, {3, 0}, 1);
    director().dispatchTouch(TouchPhase::Ended, {4, 0}, 0);
    EXPECT_EQ(root->events, (std::vector<std::string>{"began@1", "began@2", "ended@4"}));
}

// The upper node refuses and so sees nothing but the Began; the lower one is asked next, accepts
// and gets the end too.
TEST_F(TouchInput, TopmostReceiverIsAskedFirstThenTheNext) {
    auto scene = Scene::create();
    auto lower = std::make_shared<Receiver>();
    auto upper = std::make_shared<Receiver>();
    lower->setTouchDispatchEnabled(true);
    upper->setTouchDispatchEnabled(true);
    upper->accept = false;
    scene->addChild(lower, 0);
    scene->addChild(upper, 1);
    start(scene);
    director().dispatchTouch(TouchPhase::Began, {5, 0});
    director().dispatchTouch(TouchPhase::Ended, {6, 0});
    EXPECT_EQ(upper->events, (std::vector<std::string>{"began@5"}));
    EXPECT_EQ(lower->events, (std::vector<std::string>{"began@5", "ended@6"}));
}

// The second Began follows with no Ended between, so two calls show that a throwing receiver does
// not keep the next touch from being delivered.
TEST_F(TouchInput, AnExceptionInAReceiverIsLoggedAndInputGoesOn) {
    struct Throwing : Node {
        int calls = 0;
        bool onTouchEvent(TouchPhase, const Touch&) override {
            ++calls;
            throw std::runtime_error("touch broke");
        }
    };
    // Must exist before the touches are sent, so that both error lines are caught.
    LogCapture log;
    auto scene = Scene::create();
    auto root = std::make_shared<Throwing>();
    root->setTouchDispatchEnabled(true);
    scene->addChild(root);
    start(scene);
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(root->calls, 2);
    EXPECT_EQ(log.count("ERROR: touch broke"), 2);
}

// Only the keypad switch is set, not touch dispatching: the back key needs no more than that.
TEST_F(TouchInput, BackKeyGoesToTheTopmostKeypadReceiver) {
    auto scene = Scene::create();
    auto root = std::make_shared<Receiver>();
    root->setKeypadEnabled(true);
    scene->addChild(root);
    start(scene);
    director().dispatchKeyBack();
    EXPECT_EQ(root->events, (std::vector<std::string>{"back"}));
}

TEST_F(TouchInput, TouchesThatBeginDuringAFadeAreRefused) {
    auto scene = Scene::create();
    start(scene);
    auto next = Scene::create();
    auto root = std::make_shared<Receiver>();
    root->setTouchDispatchEnabled(true);
    next->addChild(root);
    // The fade lasts half a second. After 0.1 the first touch falls inside it and is refused; a
    // further 0.5 makes 0.6, past the end, and the same touch reaches the new scene.
    director().replaceScene(next, 0.5f);
    director().advance(0.1);
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(root->events.empty());
    director().advance(0.5);
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(root->events.size(), 1u);
}
