// SPDX-License-Identifier: MIT
// The director's overlay slot (drawn above the scene, asked for touches
// first) and pausing (timers, actions and fades wait; queued events still run).
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Actions.h"
#include "engine/Canvas.h"
#include "engine/LayerColor.h"
#include "engine/MainQueue.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A filled layer that writes down the name of each touch phase it is asked about and answers with
// accept. Since accept is read at the moment of the call, a test can switch from taking touches to
// refusing them between two touches.
struct Receiver : LayerColor {
    bool accept = true;
    std::vector<std::string> events;
    bool onTouchEvent(TouchPhase phase, const Touch&) override {
        events.push_back(touchPhaseName(phase));
        return accept;
    }
};

// The colour goes in by two calls, the three channels through setColor and alpha through
// setOpacity. Touch dispatching is switched on here, because a node without it is not asked about
// touches.
std::shared_ptr<Receiver> receiver(Color4B color) {
    auto r = std::make_shared<Receiver>();
    r->setColor({color.r, color.g, color.b});
    r->setOpacity(color.a);
    r->setTouchDispatchEnabled(true);
    return r;
}

}  // namespace

class OverlayTest : public EngineTest {
protected:
    // The overlay is only built here; each test installs the node it wants. Its 100 x 100 size
    // leaves most of the red scene visible beside it.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        root = receiver({255, 0, 0, 255});
        scene->addChild(root);
        start(scene);
        overlay = receiver({0, 0, 255, 255});
        overlay->setContentSize({100, 100});
    }
    void TearDown() override {
        // The fixture's own references must go before the live nodes are counted, otherwise these
        // three would show up as leaked against m_baseline.
        scene.reset();
        root.reset();
        overlay.reset();
        EngineTest::TearDown();
        EXPECT_EQ(Node::liveCount(), m_baseline);
    }
    ScenePtr scene;
    std::shared_ptr<Receiver> root, overlay;
};

TEST_F(OverlayTest, OverlayIsDrawnAboveTheScene) {
    director().setOverlayNode(overlay);
    director().composeFrame();
    const Image& frame = director().getCanvas().getFrame();
    // Frame rows count down from the top while nodes count up from the bottom, so row 960 - 50 =
    // 910 lies 50 units above the bottom edge, inside the overlay. Point (300, 300) lies outside
    // it and shows the scene.
    EXPECT_EQ(frame.colorAt(50, 960 - 50), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(frame.colorAt(300, 300), (Color4B{255, 0, 0, 255}));
    director().setOverlayNode(nullptr);
    director().composeFrame();
    EXPECT_EQ(director().getCanvas().getFrame().colorAt(50, 960 - 50), (Color4B{255, 0, 0, 255}));
}

TEST_F(OverlayTest, OverlayIsAskedFirstAndKeepsWhatItTakes) {
    director().setOverlayNode(overlay);
    director().dispatchTouch(TouchPhase::Began, {10, 10});
    director().dispatchTouch(TouchPhase::Moved, {20, 10});
    director().dispatchTouch(TouchPhase::Ended, {20, 10});
    EXPECT_EQ(overlay->events, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_TRUE(root->events.empty());
    // Refused by the overlay: the scene gets it.
    overlay->accept = false;
    // The overlay still records this refused began, which takes its list from 3 entries to 4. The
    // ended that follows goes to root alone, as root took the touch.
    director().dispatchTouch(TouchPhase::Began, {10, 10});
    director().dispatchTouch(TouchPhase::Ended, {10, 10});
    EXPECT_EQ(root->events, (std::vector<std::string>{"began", "ended"}));
    // Without dispatching it is not asked at all.
    overlay->setTouchDispatchEnabled(false);
    director().dispatchTouch(TouchPhase::Began, {10, 10});
    // Still the 4 entries from before: 3 from the touch it kept and 1 from the touch it refused.
    EXPECT_EQ(overlay->events.size(), 4u);
}

TEST_F(OverlayTest, OverlayRunsItsEventsTimersAndActions) {
    journal.clear();
    auto node = enginetest::RecordingNode::create("overlay", &journal);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "once");
    node->runAction(MoveTo::create(0.1f, {50, 0}));
    director().setOverlayNode(node);
    // Both enter events come from setOverlayNode itself, before a frame has been advanced.
    EXPECT_EQ(journal, (std::vector<std::string>{"overlay.enter", "overlay.enterTransitionFinish"}));
    // 0.2 s outlasts both the 0.1 s timer and the 0.1 s move, so each has reached its end.
    director().advance(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    // A scene change leaves it alone.
    director().replaceScene(Scene::create());
    director().advance(0.1);
    EXPECT_EQ(director().getOverlayNode(), node);
    director().reset();
    EXPECT_EQ(director().getOverlayNode(), nullptr);
    EXPECT_EQ(journal.back(), "overlay.cleanup");
}

TEST_F(OverlayTest, PausedFramesRunQueuedEventsButNoTimersActionsOrFades) {
    int fired = 0, queued = 0;
    root->schedule([&](float) { ++fired; }, 0, "tick");
    root->runAction(MoveTo::create(1.0f, {100, 0}));
    director().pause();
    postToGameThread([&] { ++queued; });
    director().replaceScene(Scene::create(), 1.0f);
    // Half the length of the move and of the fade. Had the pause not held them, root would be near
    // x = 50 by now.
    director().advance(0.5);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(root->getPositionX(), 0);
    EXPECT_TRUE(director().isInTransition());
    director().resume();
    // The fade still has its whole second to run, which 1.1 s covers. The timer on root, in the
    // outgoing scene, fires again meanwhile.
    director().advance(1.1);
    EXPECT_GT(fired, 0);
    EXPECT_FALSE(director().isInTransition());
}
