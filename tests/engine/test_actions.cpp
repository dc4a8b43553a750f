// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTest.h"
#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;

// Checks how actions change a node's properties frame by frame and when their callbacks run. SetUp
// resets the engine through the base class, starts an empty scene for one frame and then hangs a
// new node under it, so a test begins with a running node that has no actions yet. Tests start
// actions on that node, move time forward only through the director's advance, and then read the
// node or its count of running actions. The base SetUp has to run first, because its reset would
// discard a scene started before it.
class Actions : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        start(scene);
        node = Node::create();
        scene->addChild(node);
    }
    ScenePtr scene;
    NodePtr node;
};

TEST_F(Actions, IntervalActionsEndExactlyOnTheirLastFrame) {
    node->runAction(MoveTo::create(0.5f, {100, 40}));
    director().advance(0.25);
    // Half of the 0.5 s has passed, so x is 50 of 100. Mid-way values are compared with float
    // tolerance, the end value exactly.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    director().advance(0.25);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 40}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, EachKindReachesItsEndValue) {
    node->setPosition({10, 10});
    // The four actions run side by side on different properties. MoveBy is relative: from (10, 10)
    // by (5, -5) gives (15, 5).
    node->runAction(Spawn::create({MoveBy::create(0.3f, {5, -5}), ScaleTo::create(0.3f, 2.0f, 0.5f),
                                   RotateTo::create(0.3f, 30), FadeTo::create(0.3f, 100)}));
    director().advance(0.3);
    EXPECT_EQ(node->getPosition(), (Vec2{15, 5}));
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getRotation(), 30.0f);
    EXPECT_EQ(node->getOpacity(), 100);
    // Starts from the opacity of 100 left above; the fades still end at 0 and 255.
    node->runAction(Sequence::create({FadeOut::create(0.1f), FadeIn::create(0.1f)}));
    director().advance(0.1);
    EXPECT_EQ(node->getOpacity(), 0);
    director().advance(0.1);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(Actions, JumpRisesInTheMiddleAndLandsOnTheTarget) {
    // Two hops in one second take 0.5 s each, so the first peaks at 0.25 s, a quarter of the way
    // along x.
    node->runAction(JumpTo::create(1.0f, {100, 0}, 50, 2));
    director().advance(0.25);  // top of the first hop
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    director().advance(0.25);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    director().advance(0.5);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 0}));
}

TEST_F(Actions, BackEasingsOvershootAndEndExactly) {
    EXPECT_FLOAT_EQ(easing::backIn(0), 0);
    EXPECT_LT(easing::backIn(0.3f), 0);
    EXPECT_GT(easing::backOut(0.7f), 1);
    EXPECT_FLOAT_EQ(easing::backOut(1), 1);
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, {100, 0})));
    // At 80% of the time the eased progress is above 1, which carries x past its target.
    director().advance(0.4);
    EXPECT_GT(node->getPositionX(), 100);
    director().advance(0.1);
    EXPECT_EQ(node->getPositionX(), 100);
    // Starts at 100, so a negative eased progress early on pulls x below 100 before it climbs to
    // 200.
    node->runAction(EaseBackIn::create(MoveTo::create(0.5f, {200, 0})));
    director().advance(0.1);
    EXPECT_LT(node->getPositionX(), 100);
    director().advance(0.4);
    EXPECT_EQ(node->getPositionX(), 200);
}

TEST_F(Actions, SequenceRunsCallbacksInOrderAtTheirTime) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(
        {CallFunc::create([&] { log.push_back("a@" + std::to_string(node->getPositionX())); }),
         MoveBy::create(0.5f, {10, 0}),
         CallFunc::create([&] { log.push_back("b@" + std::to_string(node->getPositionX())); }),
         DelayTime::create(0.5f), CallFunc::create([&] { log.push_back("c"); })}));
    director().advance(0.5);
    // The first callback sees x before the move and the second sees it finished, both by the time
    // the move's last frame is done. std::to_string prints six decimals.
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.000000", "b@10.000000"}));
    // Stops one frame short of the delay's end, to show that the last callback waits for exactly
    // that frame.
    director().advance(0.5 - 1.0 / 60);
    EXPECT_EQ(log.size(), 2u);
    director().advance(1.0 / 60);
    EXPECT_EQ(log.back(), "c");
}

TEST_F(Actions, RepeatForeverLoopsUntilStoppedByItsHandle) {
    int calls = 0;
    // The callback takes no time of its own, so one round lasts 0.1 s and one second holds ten.
    auto handle = node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    director().advance(1.0);
    EXPECT_EQ(calls, 10);
    node->stopAction(handle);
    director().advance(1.0);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, ACallbackOfARemovedNodeNeverFires) {
    int calls = 0;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
    director().advance(0.25);
    // Removed half-way through the delay. The fixture still owns the node, so it can be queried
    // afterwards.
    node->removeFromParent();
    director().advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, ACallbackThatRemovesItsNodeEndsTheSequence) {
    int after = 0;
    // A raw pointer keeps the callback from owning its own node; the fixture's pointer keeps the
    // node alive through the removal.
    Node* raw = node.get();
    node->runAction(Sequence::create(
        {CallFunc::create([raw] { raw->removeFromParent(); }), CallFunc::create([&] { ++after; })}));
    // A second, independent sequence shows that the removal ends the node's other actions too, not
    // just the one whose callback did it.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++after; })}));
    director().advance(0.5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(Actions, StopAllAndByTag) {
    auto a = MoveBy::create(1, {10, 0});
    a->setTag(3);
    node->runAction(a);
    node->runAction(ScaleTo::create(1, 2));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_EQ(node->getActionByTag(3), a);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_THROW(node->runAction(nullptr), std::invalid_argument);
}

TEST_F(Actions, ProgressToFillsTheBar) {
    auto bar = ProgressTimer::create(Sprite::createWithImage(Image::createFilled(100, 10, {255, 0, 0, 255})));
    scene->addChild(bar);
    EXPECT_EQ(bar->getContentSize(), (Size{100, 10}));
    // Reaching 50 half-way and 100 at the end means the bar fills from 0.
    bar->runAction(ProgressTo::create(0.5f, 100));
    director().advance(0.25);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
    director().advance(0.25);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(Actions, AnActionStartsStepingTheFrameAfterItWasStarted) {
    std::vector<float> xs;
    // The scheduled call starts the move during the first frame, which leaves x at 0. The next two
    // frames add 1 each, and the fourth finds the action finished at 2.
    node->scheduleOnce([&](float) { node->runAction(MoveBy::create(2.0f / 60, {2, 0})); }, 1.0f / 60, "go");
    for (int i = 0; i < 4; ++i) {
        director().advance(1.0 / 60);
        xs.push_back(node->getPositionX());
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 2}));
}
