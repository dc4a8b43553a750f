// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTest.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;

using Timers = EngineTest;

TEST_F(Timers, OnceFiresAfterItsDelayInWholeFrames) {
    auto scene = Scene::create();
    start(scene);
    int calls = 0;
    scene->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    // At 60 frames a second the delay is 30 frames; this runs 29 of them, and the next advance
    // adds the one that is due.
    director().advance(0.5 - 1.0 / 60);
    EXPECT_EQ(calls, 0);
    director().advance(1.0 / 60);
    EXPECT_EQ(calls, 1);
    director().advance(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(Timers, RepeatingTimerHonoursDelayIntervalAndRepeat) {
    auto scene = Scene::create();
    start(scene);
    std::vector<uint64_t> frames;
    uint64_t startFrame = director().getTotalFrames();
    // First after 0.25 s, then 2 more every 0.5 s.
    scene->schedule([&](float) { frames.push_back(director().getTotalFrames() - startFrame); }, 0.5f, "r", 2,
                    0.25f);
    director().advance(5);
    // 0.25 s is 15 frames and 0.5 s is 30. The repeat count of 2 comes on top of the first call,
    // giving three calls in all, and the rest of the 5 s must add none.
    EXPECT_EQ(frames, (std::vector<uint64_t>{15, 45, 75}));
}

TEST_F(Timers, TimersRunOnlyWhileTheNodeRuns) {
    auto scene = Scene::create();
    start(scene);
    auto node = Node::create();
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.1f, "t");
    // Ten times the delay passes without a call while the node has no parent.
    director().advance(1);
    EXPECT_EQ(calls, 0);  // not in the scene yet
    scene->addChild(node);
    director().advance(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ATimerOfARemovedNodeNeverCallsBack) {
    auto scene = Scene::create();
    start(scene);
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 1.0f, "t");
    node->schedule([&](float) { ++calls; }, 0.2f, "r");
    // By now the repeating timer has had time to run, while the single one is still pending; its
    // due time falls within the two seconds after the removal.
    director().advance(0.5);
    int before = calls;
    node->removeFromParent();
    director().advance(2);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(Timers, CallbacksMayRemoveTimersAndTheirOwnNode) {
    auto scene = Scene::create();
    start(scene);
    auto node = Node::create();
    scene->addChild(node);
    int second = 0;
    // The callback is stored with the node, so capturing the shared pointer would make the node
    // own itself and it would never be freed.
    Node* raw = node.get();
    node->schedule([raw](float) { raw->removeFromParent(); }, 0, "first");
    node->schedule([&](float) { ++second; }, 0, "second");
    long before = Node::liveCount();
    // Gives up the test's own reference, so the removal inside the callback can end the node's
    // life; the live count taken just before must then fall by one.
    node.reset();
    director().advance(0.1);
    // The second timer was due in the same frame, yet must not run once the first has removed the
    // node.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Node::liveCount(), before - 1);
}

TEST_F(Timers, ScheduleUpdateCallsUpdateEveryFrameWithTheStep) {
    struct Ticking : Node {
        int ticks = 0;
        float total = 0;
        void update(float dt) override {
            ++ticks;
            total += dt;
        }
    };
    auto scene = Scene::create();
    start(scene);
    auto node = std::make_shared<Ticking>();
    scene->addChild(node);
    node->scheduleUpdate();
    director().advance(0.5);
    EXPECT_EQ(node->ticks, 30);
    // The total is a float sum of 30 steps of 1/60, so a little rounding is allowed.
    EXPECT_NEAR(node->total, 0.5f, 1e-5);
    int fnTicks = 0;
    node->scheduleTick([&](float) { ++fnTicks; }, "tick");
    director().advance(0.1);
    EXPECT_EQ(fnTicks, 6);
}

TEST_F(Timers, AnExceptionInATimerIsLoggedAndTheGameGoesOn) {
    LogCapture log;
    auto scene = Scene::create();
    start(scene);
    int later = 0;
    scene->scheduleOnce([](float) { throw std::runtime_error("timer broke"); }, 0.1f, "bad");
    scene->schedule([&](float) { ++later; }, 0, "good");
    director().advance(0.5);
    EXPECT_TRUE(log.contains("ERROR: timer broke"));
    EXPECT_EQ(log.count(std::string(40, '-')), 2);
    // One call in each of the 30 frames, including the one where the other timer throws: the
    // exception does not cut that frame short.
    EXPECT_EQ(later, 30);
}

TEST_F(Timers, SchedulingTheSameKeyReplacesTheTimer) {
    auto scene = Scene::create();
    start(scene);
    int a = 0, b = 0;
    scene->scheduleOnce([&](float) { ++a; }, 0.2f, "k");
    scene->scheduleOnce([&](float) { ++b; }, 0.4f, "k");
    director().advance(1);
    // One second is well past the first timer's 0.2 s, so a zero here means it was replaced and
    // not merely delayed.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}
