// SPDX-License-Identifier: MIT
// ToolLayer: the pick-up pose, the tool point, the ordered action lists, the
// release and the flight home, and a tool on a bench with its shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ToolLayer.h"

using engine::Vec2;
using toolkittest::ToolkitTest;

namespace {

// Drives a ToolLayer through whole gestures of press, moves and release, then steps frames to
// watch its timed flight home. The fixture registers in-memory images before any tool is created,
// so no test reads art from disk, and runs a fresh root layer for each test. Every tool made by
// addTool hangs under that root and in its touch responders, so a gesture reaches it by position
// as in the game. The bench tests reuse the same set-up but build their tools themselves, since
// the bench places them.
class ToolLayerTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        addImage("tool.png", 40, 100);
        addImage("tool-pickup.png", 60, 140);
        addImage("shadow.png", 40, 20);
        root = Layer::create();
        run(root);
    }
    static void addImage(const std::string& key, int w, int h) {
        engine::TextureCache::getInstance().addImage(key,
                                                     engine::Image::createFilled(w, h, {10, 20, 30, 255}));
    }
    /// A tool centred at (200, 300) in the root's chain.
    ToolLayerPtr addTool(const ToolLayer::Options& options = {}) {
        // With the 40 by 100 image the box spans x 180 to 220 and y 250 to 350, so the presses in
        // the tests must fall inside it to pick the tool up.
        auto tool = ToolLayer::create("tool.png", options);
        tool->setPosition(200, 300);
        tool->setTouchPriority(1);
        root->addChild(tool, 3);
        root->addToTouchResponders(tool);
        return tool;
    }
    /// The world position of the local point `p` under the tool's placement now.
    static Vec2 placed(const ToolLayer& tool, Vec2 p) { return tool.convertToWorldSpace(p); }

    LayerPtr root;
};

void expectNear(Vec2 a, Vec2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(ToolLayerTest, ATipWithoutOptionsActsAtItsCentreStaysUprightAndFliesHomeIn02s) {
    auto tool = addTool();
    EXPECT_TRUE(tool->canPickUp);
    EXPECT_TRUE(tool->moveOnTouch);
    EXPECT_TRUE(tool->restoreOnTouchEnded);
    EXPECT_FALSE(tool->enableOnTouchAnimation);
    EXPECT_FALSE(tool->enableAutoState);
    EXPECT_FALSE(tool->dimOnPress);
    EXPECT_EQ(tool->toolPointLocal, (Vec2{20, 50}));
    EXPECT_FALSE(tool->toolPoint);

    std::vector<Vec2> points;
    // The action dereferences the tool point, which is unset until a press, so this also relies on
    // the press having filled it in before the first move.
    tool->addTouchMovedAction([&](ToolLayer* t, float, float) { points.push_back(*t->toolPoint); });
    down(210, 320);
    EXPECT_EQ(tool->getLocalZOrder(), TOOL_MAX_ZORDER);
    // The point is the tool's centre and not the finger at (210, 320): pressing off-centre does
    // not make the tool jump.
    expectNear(*tool->toolPoint, {200, 300});
    move(260, 420);
    move(300, 400);
    up(300, 400);
    ASSERT_EQ(points.size(), 2u);
    // The moved actions see the placement after the previous event.
    expectNear(points[0], {200, 300});
    // The first move carried the finger by (50, 100), from (210, 320) to (260, 420), which took
    // the centre from (200, 300) to (250, 400). The second action sees that.
    expectNear(points[1], {250, 400});
    expectNear(*tool->toolPoint, {290, 380});  // where the finger let go
    EXPECT_EQ(tool->getLocalZOrder(), 3);
    EXPECT_FALSE(tool->isTouchEnabled);  // on its way home
    // Six frames are 0.1 s, half of the flight; the eight after them bring it to 0.233 s, just
    // past the 0.2 s it takes.
    frames(6);
    EXPECT_FALSE(tool->isTouchEnabled);
    frames(8);
    EXPECT_EQ(tool->getPosition(), (Vec2{200, 300}));
    EXPECT_TRUE(tool->isTouchEnabled);
    EXPECT_EQ(tool->getRotation(), 0);
    EXPECT_EQ(tool->getScale(), 1);
    EXPECT_TRUE(utils().dims.empty());
}

TEST_F(ToolLayerTest, TheToolPointFollowsTheLocalPointWhereverTheFingerHoldsTheTool) {
    // Upright tools: exactly the canvas position of the local tool point, on every event.
    struct Case {
        const char* name;
        Vec2 grab;
        Vec2 toolPointLocal;
    };
    const Case cases[] = {
        {"centre grab, tip", {200, 300}, {20, 95}},
        {"corner grab, tip", {182, 252}, {20, 95}},
        {"edge grab, corner point", {219, 340}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own tool because the local tool point is given as a creation option.
        auto tool = addTool({.toolPointLocal = c.toolPointLocal});
        down(c.grab.x, c.grab.y);
        expectNear(*tool->toolPoint, placed(*tool, c.toolPointLocal));
        // Both steps are measured from the grab point, not from each other, so the second one
        // swings the tool back past where it was picked up.
        for (Vec2 step : {Vec2{30, 70}, Vec2{-50, 10}}) {
            // A move works out the point before it moves the tool; once the
            // finger rests (a second event at the same place) the two agree.
            move(c.grab.x + step.x, c.grab.y + step.y);
            move(c.grab.x + step.x, c.grab.y + step.y);
            expectNear(*tool->toolPoint, placed(*tool, c.toolPointLocal));
        }
        up(c.grab.x, c.grab.y);
        frames(15);
        // The next case puts its tool at the same place, so this one has to leave the responders
        // and the parent, or it could take the next press.
        root->removeFromTouchResponders(tool);
        tool->removeFromParent();
    }
}

TEST_F(ToolLayerTest, ATurnedAndScaledToolActsAtItsTipOnceTheTurnHasEnded) {
    auto tool = addTool({.scaleOnPickUp = 1.5f, .rotateOnPickUp = 60, .toolPointLocal = Vec2{4, 96}});
    down(205, 310);
    EXPECT_EQ(tool->getScale(), 1.5f);  // at once
    // The scale is there at the press, but the turn is animated, so the tip can only be compared
    // once the turn is over.
    frames(15);
    EXPECT_NEAR(tool->getRotation(), 60, 0.01);
    move(240, 330);
    // Called directly with the finger's place, this stands in for the second, resting move event:
    // the move itself worked out the point from the placement before it.
    tool->updateToolPoint(240, 330);
    expectNear(*tool->toolPoint, placed(*tool, {4, 96}), 0.05f);
    up(240, 330);
    frames(15);
    EXPECT_NEAR(tool->getRotation(), 0, 0.01);
    EXPECT_NEAR(tool->getScale(), 1, 0.001);
}

TEST_F(ToolLayerTest, ThePickUpStateImageIsTheHitAndDragBoxWhileCarried) {
    auto tool = addTool({.spriteStateOnPickUp = std::string("pickup")});
    // The state image has to be registered before the press, which is when the tool switches to
    // the state named in its options.
    tool->setStateSprite("tool-pickup.png", "pickup");
    down(200, 300);
    EXPECT_EQ(tool->getState(), "pickup");
    EXPECT_EQ(tool->getContentSize(), (engine::Size{60, 140}));
    up(200, 300);
    EXPECT_EQ(tool->getState(), "normal");
    EXPECT_EQ(tool->getContentSize(), (engine::Size{40, 100}));
}

TEST_F(ToolLayerTest, ActionsRunInTheOrderAddedWithTheToolAndTheTouchPoint) {
    auto tool = addTool();
    std::vector<std::string> journal;
    // Returning an empty optional leaves the decision open, and the press still goes on to the
    // began actions.
    tool->touchBeganHandler = [&](Layer*, float, float) {
        journal.push_back("handler.began");
        return std::optional<bool>();
    };
    for (const char* name : {"a", "b"}) {
        std::string n = name;
        // The name is captured by copy because the string ends with its loop pass, while the
        // action runs later, during the gesture.
        tool->addTouchBeganAction([&journal, n, t = tool.get()](ToolLayer* sender, float x, float y) {
            EXPECT_EQ(sender, t);
            journal.push_back(n + ".began@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
        });
        tool->addTouchMovedAction(
            [&journal, n](ToolLayer*, float, float) { journal.push_back(n + ".moved"); });
        tool->addTouchEndedAction(
            [&journal, n](ToolLayer*, float, float) { journal.push_back(n + ".ended"); });
    }
    tool->touchEndedHandler = [&](Layer*, float, float) { journal.push_back("handler.ended"); };
    down(201, 302);
    move(210, 310);
    up(210, 310);
    // The single handlers frame the lists: the began handler runs before the began actions, the
    // ended handler after the ended actions, whatever order they were set in.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"handler.began", "a.began@201,302", "b.began@201,302", "a.moved",
                                        "b.moved", "a.ended", "b.ended", "handler.ended"}));
}

TEST_F(ToolLayerTest, SoundsTheToolsOwnTheBenchDefaultOrSilence) {
    struct Case {
        const char* name;
        std::optional<std::string> touchSound;
        std::optional<std::string> defaultTouchSound;
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        {"bench default", {}, {}, {"sfx/common/bottom icon click.mp3"}},
        {"its own", std::string("sfx/spa/p1_sponge select.mp3"), {}, {"sfx/spa/p1_sponge select.mp3"}},
        {"silenced", {}, std::string(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolLayerPtr tool;
        {
            // The default is held only inside this block, and the press comes after it. The first
            // case still expects the default sound, so a tool must take it at creation and keep
            // it.
            auto sound = ButtonLayer::useDefaultTouchSound("sfx/common/bottom icon click.mp3");
            tool = addTool({.touchSound = c.touchSound, .defaultTouchSound = c.defaultTouchSound});
        }
        audio().clear();
        down(200, 300);
        up(200, 300);
        EXPECT_EQ(audio().effectFiles(), c.played);
        frames(15);
        root->removeFromTouchResponders(tool);
        tool->removeFromParent();
    }
}

TEST_F(ToolLayerTest, AStaticToolPlaysItsStepsWithoutMoving) {
    auto tool = addTool({.canPickUp = false, .scaleOnPickUp = 1.2f});
    // Turning off canPickUp turns off moveOnTouch as well, though the options never mention it.
    EXPECT_FALSE(tool->moveOnTouch);
    int began = 0, ended = 0;
    tool->addTouchBeganAction([&](ToolLayer*, float, float) { ++began; });
    tool->addTouchEndedAction([&](ToolLayer*, float, float) { ++ended; });
    down(200, 300);
    move(260, 330);
    EXPECT_EQ(tool->getPosition(), (Vec2{200, 300}));
    EXPECT_EQ(tool->getScale(), 1.2f);
    // The finger is far outside the tool's box by now, yet the ended action must still run: the
    // gesture stays with the tool that took the press.
    up(260, 330);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    // Nothing has to fly home, so the tool is touchable at once; only its scale still eases back.
    EXPECT_TRUE(tool->isTouchEnabled);
    frames(15);
    EXPECT_NEAR(tool->getScale(), 1, 0.001);
}

TEST_F(ToolLayerTest, BoundsClampTheUnscaledBoxPerAxis) {
    auto tool = addTool({.moveOnTouchAutoCenter = true,
                         .moveOnTouchCenterOffset = Vec2{10, 20},
                         .moveBounds = engine::Rect(100, 100, 300, 400)});
    down(200, 300);
    // The centre is the finger less the offset: 200 - 10 = 190 and 300 - 20 = 280.
    EXPECT_EQ(tool->getPosition(), (Vec2{190, 280}));  // the finger holds the offset point
    // The bounds run to x 400, less half the tool's width of 20, which gives 380 instead of 990.
    // The y of 350 - 20 = 330 lies within 150 to 450 and passes unchanged.
    move(1000, 350);                                   // far right: only x is clamped
    EXPECT_EQ(tool->getPosition(), (Vec2{380, 330}));
    // Both axes now stop at the lower limits, the bounds' corner plus half the tool: 100 + 20 =
    // 120 and 100 + 50 = 150.
    move(0, -500);
    EXPECT_EQ(tool->getPosition(), (Vec2{120, 150}));
    up(0, -500);
}

// The click interval and the move back: the tool answers again once both have ended.
TEST_F(ToolLayerTest, ClickIntervalAgainstTheMoveBack) {
    struct Case {
        float interval;
        int framesUntilTouchable;  // 60 frames a second
    };
    // The longer wait wins: 0.1 s and 0.2 s both end with the flight of 0.2 s, 12 frames, while
    // 1.0 s outlasts it at 60 frames.
    for (const Case& c : {Case{0.1f, 12}, Case{0.2f, 12}, Case{1.0f, 60}}) {
        SCOPED_TRACE(c.interval);
        auto tool = addTool({.minClickInterval = c.interval});
        down(200, 300);
        move(250, 350);
        up(250, 350);
        // Looking two frames before and two after the expected moment leaves room for rounding in
        // the frame steps.
        frames(c.framesUntilTouchable - 2);
        EXPECT_FALSE(tool->isTouchEnabled);
        frames(4);
        EXPECT_TRUE(tool->isTouchEnabled);
        // A further second shows that whichever timer ends last does not switch the touch off
        // again.
        frames(60);
        EXPECT_TRUE(tool->isTouchEnabled);
        root->removeFromTouchResponders(tool);
        tool->removeFromParent();
    }
}

TEST_F(ToolLayerTest, ATouchWhileFlyingHomeMissesTheTool) {
    auto tool = addTool();
    std::vector<std::string> journal;
    // This responder covers the whole area at a lower priority number than the tool's 1. The
    // journal's single began shows that it heard nothing of the first drag, which the tool took.
    toolkittest::addRecordingResponder(root, "below", engine::Rect(0, 0, 640, 960), 0, &journal);
    down(200, 300);
    move(300, 300);
    up(300, 300);
    frames(3);
    // The tap aims at where the tool is 0.05 s into its flight, so it passes through because the
    // tool is not touchable, not because it misses its box.
    Vec2 at = tool->getPosition();
    tap(at.x, at.y);
    EXPECT_EQ(journal, (std::vector<std::string>{"below.began", "below.ended", "below.tap"}));
}

// --- On a bench ---

class ToolOnBenchTest : public ToolLayerTest {};

TEST_F(ToolOnBenchTest, TheShadowHidesAtThePickUpAndReturnsJustBeforeTheToolLands) {
    auto bench = BenchLayer::create(640, 300, 2);
    bench->setPosition(320, 150);
    root->addChild(bench, 1001);
    bench->setTouchPriority(30);
    root->addToTouchResponders(bench);
    auto a = ToolLayer::create("tool.png");
    auto b = ToolLayer::create("tool.png");
    bench->addTool(a, 13, 1, 100, 50, 1, "shadow.png");
    bench->addTool(b, 13, 2, 100, 50, 1, "shadow.png", 90.0f, 40.0f);  // the same tag
    auto shadowA = bench->getToolShadow(*a);
    auto shadowB = bench->getToolShadow(*b);
    ASSERT_TRUE(shadowA && shadowB);
    EXPECT_EQ(shadowA->getTag(), BenchLayer::SHADOW_TAG_OFFSET + 13);
    EXPECT_EQ(shadowB->getTag(), BenchLayer::SHADOW_TAG_OFFSET + 13);
    // The shadow of `b` lies one bench width of 640 further along. Its given corner (90, 40) plus
    // half the 40 by 20 image makes the centre (750, 50).
    EXPECT_EQ(shadowB->getPosition(), (Vec2{640 + 90 + 20, 40 + 10}));

    // Lift `a` across the bench.
    Vec2 at = a->convertToWorldSpace({20, 50});
    down(at.x, at.y);
    move(at.x, at.y + 40);
    // If the tool were not carried, the shadow checks below would say nothing about a pick-up, so
    // the test stops here.
    ASSERT_TRUE(a->isCarried());
    EXPECT_FALSE(shadowA->isVisible());
    EXPECT_TRUE(shadowB->isVisible());  // found by its tool, not by the shared tag
    up(at.x, at.y + 200);
    // Letting go does not bring the shadow back; it waits for the flight home to be nearly over.
    EXPECT_FALSE(shadowA->isVisible());
    frames(11);  // 0.183 s
    EXPECT_FALSE(shadowA->isVisible());
    frames(1);  // 0.2 s
    EXPECT_TRUE(shadowA->isVisible());
}

}  // namespace
