// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/MainQueue.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingNode;
using enginetest::RecordingScene;

using SceneDirector = EngineTest;

// Scene changes are only requested by the director's calls and carried out by the next frame, so
// the tests here call advance before they look at the result. Until then there is no running scene
// and no enter callback has run.
TEST_F(SceneDirector, TheFirstSceneStartsOnTheNextFrame) {
    auto scene = RecordingScene::create("home", &journal);
    director().runWithScene(scene);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_TRUE(journal.empty());
    director().advance(1.0 / 60);
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"home.enter", "home.enterTransitionFinish"}));
}

TEST_F(SceneDirector, ReplaceExitsAndCleansTheOldSceneBeforeTheNewEnters) {
    auto first = RecordingScene::create("a", &journal);
    first->addChild(RecordingNode::create("a.root", &journal));
    start(first);
    journal.clear();
    std::weak_ptr<Scene> weakFirst = first;
    // Drops the test's own reference, so the weak pointer can show at the end whether the engine
    // has let go of the old scene.
    first.reset();
    director().replaceScene(RecordingScene::create("b", &journal));
    EXPECT_TRUE(journal.empty());
    director().advance(1.0 / 60);
    // The old scene goes through three full passes, each visiting the child before its parent, and
    // only then does the new scene enter.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.root.exitTransitionStart", "a.exitTransitionStart",
                                                 "a.root.exit", "a.exit", "a.root.cleanup", "a.cleanup",
                                                 "b.enter", "b.enterTransitionFinish"}));
    EXPECT_TRUE(weakFirst.expired());
}

TEST_F(SceneDirector, FadeRunsBothScenesThenTheOldOneExitsBeforeTheNewOneFinishesEntering) {
    start(RecordingScene::create("a", &journal));
    journal.clear();
    auto next = RecordingScene::create("b", &journal);
    director().replaceScene(next, 0.2f);
    director().advance(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exitTransitionStart", "b.enter"}));
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next);
    // The fade of 0.2 s lasts 12 frames. One has run, this call runs ten more (0.2 s less two
    // frames), and the single frame after it completes the fade.
    director().advance(0.2 - 2.0 / 60);
    EXPECT_TRUE(director().isInTransition());
    director().advance(1.0 / 60);
    EXPECT_FALSE(director().isInTransition());
    // During the fade both scenes are live: the old one has only begun to leave, and its exit and
    // cleanup wait for the last frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exitTransitionStart", "b.enter", "a.exit", "a.cleanup",
                                                 "b.enterTransitionFinish"}));
}

// Each child owns an endless action and a timer whose callbacks point back to it. Capturing a
// shared pointer there would make a cycle that keeps the node alive, so the callbacks capture raw
// pointers and the count can fall back once the scene is replaced.
TEST_F(SceneDirector, LiveNodeCountReturnsToBaselineAfterReplace) {
    auto scene = Scene::create();
    for (int i = 0; i < 20; ++i) {
        auto child = Node::create();
        Node* raw = child.get();
        // A callback holding a raw pointer to its node does not keep it alive.
        child->runAction(
            RepeatForever::create(CallFunc::create([raw] { raw->setVisible(!raw->isVisible()); })));
        child->schedule([raw](float) { raw->setPositionX(raw->getPositionX() + 1); }, 0.1f, "move");
        scene->addChild(child);
    }
    start(scene);
    scene.reset();
    director().advance(0.5);
    EXPECT_GT(Node::liveCount(), m_baseline);
    director().replaceScene(Scene::create());
    director().advance(0.5);
    EXPECT_EQ(Node::liveCount(), m_baseline + 1);  // only the new scene
}

TEST_F(SceneDirector, PushAndPopScenes) {
    start(RecordingScene::create("a", &journal));
    director().pushScene(RecordingScene::create("b", &journal));
    director().advance(1.0 / 60);
    EXPECT_EQ(director().getSceneStackSize(), 2);
    journal.clear();
    director().popScene();
    director().advance(1.0 / 60);
    // The popped scene is cleaned up for good, while the one beneath enters again as the same
    // object.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.exitTransitionStart", "b.exit", "b.cleanup", "a.enter",
                                                 "a.enterTransitionFinish"}));
    // Popping the last scene leaves nothing to run, which ends the director.
    director().popScenes(1);
    director().advance(1.0 / 60);
    EXPECT_TRUE(director().isEnded());
}

// The visible width equals the design width and the height follows the frame's shape: a 1080 x
// 2340 frame with a design width of 640 shows 640 * 2340 / 1080 = 1386.67 units, whatever the
// design height of 960 says.
TEST_F(SceneDirector, VisibleSizeKeepsTheDesignWidth) {
    struct Case {
        Size frame, design, visible;
    } cases[] = {{{640, 1136}, {640, 1136}, {640, 1136}},
                 {{1536, 2048}, {768, 1024}, {768, 1024}},
                 {{1080, 2340}, {640, 960}, {640, 1386.6666f}}};
    for (const auto& c : cases) {
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(c.design);
        EXPECT_FLOAT_EQ(director().getVisibleSize().width, c.visible.width);
        EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_EQ(director().getVisibleOrigin(), (Vec2{0, 0}));
    }
}

TEST_F(SceneDirector, TheGameThreadQueueIsDrainedAtTheStartOfAFrame) {
    auto scene = Scene::create();
    start(scene);
    std::vector<std::string> order;
    // An interval of 0 fires on every frame. The timer is registered before the task is posted, so
    // the order seen comes from the frame's own sequence, not from who came first.
    scene->schedule([&](float) { order.push_back("timer"); }, 0, "t");
    postToGameThread([&] { order.push_back("queue"); });
    director().advance(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "timer"}));
}

TEST_F(SceneDirector, AdvanceRunsWholeFramesAndKeepsTheRemainder) {
    uint64_t before = director().getTotalFrames();
    director().advance(0.5);
    EXPECT_EQ(director().getTotalFrames() - before, 30u);
    // 0.01 s is shorter than a frame of 1/60 s (about 0.0167 s), so this call runs none. The next
    // brings the sum to 0.02 s, enough for one frame, and the rest is carried over.
    director().advance(0.01);
    director().advance(0.01);
    EXPECT_EQ(director().getTotalFrames() - before, 31u);
}

TEST_F(SceneDirector, ApplicationHooksRunGuarded) {
    LogCapture log;
    auto& app = Application::getInstance();
    app.reset();
    int foreground = 0;
    app.willEnterForeground = [&] { ++foreground; };
    // An exception from a hook is caught and logged, so it does not reach the caller and the calls
    // below still run.
    app.didEnterBackground = [] { throw std::runtime_error("background failed"); };
    app.applicationWillEnterForeground();
    app.applicationDidEnterBackground();
    app.applicationDidFinishLaunching();  // no hook: nothing happens
    EXPECT_EQ(foreground, 1);
    EXPECT_TRUE(log.contains("ERROR: background failed"));
    app.setTargetPlatform(Platform::Android);
    EXPECT_EQ(app.getTargetPlatform(), Platform::Android);
    // The application is a shared instance and its hook refers to the local counter, so the hooks
    // must be cleared before the test returns.
    app.reset();
}

TEST_F(SceneDirector, PauseHoldsTimersAndActionsButNotTheQueue) {
    auto scene = Scene::create();
    start(scene);
    int timer = 0, queued = 0;
    scene->schedule([&](float) { ++timer; }, 0, "t");
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    director().pause();
    postToGameThread([&] { ++queued; });
    director().advance(0.5);
    EXPECT_EQ(timer, 0);
    // The posted task runs once, on the first of the paused frames.
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(node->getPositionX(), 0);
    director().resume();
    director().advance(0.5);
    // Paused time is not made up for: after resume only the new half second counts, giving 30
    // timer calls and half of the 60 unit move.
    EXPECT_EQ(timer, 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}
