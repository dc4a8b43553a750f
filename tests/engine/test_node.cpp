// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTest.h"
#include "engine/Actions.h"
#include "engine/NodeTree.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingNode;

using NodeTree = EngineTest;

// Children are kept sorted by z, with insertion order breaking ties. Tags 1, 2, 3, 4 go in with z
// 0, -1, 0, 5 and come out as 2, 1, 3, 4.
TEST_F(NodeTree, EqualZChildrenKeepInsertionOrderAndZSortsFirst) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 0, 1);
    parent->addChild(b, -1, 2);
    parent->addChild(c, 0, 3);
    parent->addChild(d, 5, 4);
    std::vector<int> tags;
    for (auto& child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{2, 1, 3, 4}));

    // A re-sorted child goes on top of its new equal-z siblings.
    a->setLocalZOrder(0);
    // The z given to tag 1 was 0 already, so the new order shows that setting even an unchanged z
    // moves a child behind its equals in the list.
    tags.clear();
    for (auto& child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(NodeTree, GetChildByTagReturnsTheFirstInDrawingOrder) {
    auto parent = Node::create();
    auto first = Node::create(), second = Node::create();
    parent->addChild(first, 1, 7);
    parent->addChild(second, 0, 7);
    // The child added later wins because its z of 0 sorts before 1; a search in insertion order
    // would return the other one.
    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(NodeTree, RemovalClearsTheParentLink) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getParent(), parent.get());
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_THROW(parent->addChild(parent), std::logic_error);
    auto other = Node::create();
    // Once removed, a child may be added again. While it still has a parent, a second parent
    // refuses it with a logic_error, so moving a node means removing it first.
    parent->addChild(child);
    EXPECT_THROW(other->addChild(child), std::logic_error);
}

// One pair of matching points: `local` in the child's own space and `world` after the child's and
// then the parent's transform. Rotations are in degrees, clockwise when positive.
struct ConversionCase {
    const char* name;
    Vec2 parentPos;
    float parentScaleX, parentScaleY, parentRotation;
    Vec2 childPos, childAnchor;
    Size childSize;
    float childScale, childRotation;
    Vec2 local;
    Vec2 world;
};

TEST_F(NodeTree, PointsConvertThroughRotatedAndScaledAncestors) {
    // Each step is anchor offset, scale, rotation, then position, child before parent. In "both",
    // (4, 0) halves to (2, 0), turns to (0, 2) and moves to (10, 2); the parent doubles it to (20,
    // 4), turns it to (4, -20) and moves it to (104, -20).
    const ConversionCase cases[] = {
        {"plain", {10, 20}, 1, 1, 0, {5, 5}, {0, 0}, {0, 0}, 1, 0, {1, 2}, {16, 27}},
        {"scaled parent", {100, 100}, 2, 3, 0, {10, 10}, {0, 0}, {0, 0}, 1, 0, {1, 1}, {122, 133}},
        // Clockwise: the child's +x axis points down the screen after a 90 degree turn.
        {"parent turned 90 clockwise", {0, 0}, 1, 1, 90, {0, 0}, {0, 0}, {0, 0}, 1, 0, {10, 0}, {0, -10}},
        {"child anchor centred and scaled",
         {0, 0},
         1,
         1,
         0,
         {50, 50},
         {0.5f, 0.5f},
         {20, 10},
         2,
         0,
         {0, 0},
         {30, 40}},
        {"child turned 180 about its centre",
         {0, 0},
         1,
         1,
         0,
         {50, 50},
         {0.5f, 0.5f},
         {20, 10},
         1,
         180,
         {0, 0},
         {60, 55}},
        {"both", {100, 0}, 2, 2, 90, {10, 0}, {0, 0}, {0, 0}, 0.5f, -90, {4, 0}, {104, -20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node::create();
        parent->setPosition(c.parentPos);
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        parent->setRotation(c.parentRotation);
        auto child = Node::create();
        child->setContentSize(c.childSize);
        child->setAnchorPoint(c.childAnchor);
        child->setPosition(c.childPos);
        child->setScale(c.childScale);
        child->setRotation(c.childRotation);
        parent->addChild(child);
        Vec2 world = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        // The way back starts from the expected world point, not the computed one, so equal
        // mistakes in both directions can't cancel out.
        Vec2 back = child->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

TEST_F(NodeTree, BoundingBoxIsInParentSpace) {
    auto node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({100, 50});
    node->setScale(2);
    Rect box = node->getBoundingBox();
    // The anchor point stays at the position while the size scales around it: 100 - 0.5 * 20 * 2 =
    // 80, and 50 - 0.5 * 10 * 2 = 40.
    EXPECT_FLOAT_EQ(box.minX(), 80);
    EXPECT_FLOAT_EQ(box.minY(), 40);
    EXPECT_FLOAT_EQ(box.size.width, 40);
    EXPECT_FLOAT_EQ(box.size.height, 20);
}

TEST_F(NodeTree, OpacityAndColourCascadeToChildrenUnlessSwitchedOff) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Opacities multiply down the tree as fractions of 255: 128 * 128 / 255 is about 64, with the
    // grandchild itself still fully opaque.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color3B{255, 0, 128}));
    child->setCascadeOpacityEnabled(false);
    // Switching the cascade off at the child cuts off the parent's opacity as well as the child's
    // own, so the grandchild shows its own 255.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
}

TEST_F(NodeTree, AFadeOfAParentReachesItsChildren) {
    auto scene = Scene::create();
    auto parent = Node::create();
    auto child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    start(scene);
    parent->runAction(FadeOut::create(0.5f));
    director().advance(0.25);
    // Half of the fade leaves 127.5 of 255, which rounds up to 128. The child has no action of its
    // own and only shows its parent's value.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    director().advance(0.25);
    EXPECT_EQ(parent->getOpacity(), 0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
}

TEST_F(NodeTree, EventsEnterParentFirstAndExitChildrenFirst) {
    auto scene = Scene::create();
    start(scene);
    auto parent = RecordingNode::create("parent", &journal);
    auto child = RecordingNode::create("child", &journal);
    parent->addChild(child);
    // The scene is already running and the child already attached, so this one call makes both
    // nodes enter.
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    // Each phase covers the whole subtree before the next one begins: cleanup starts only after
    // both nodes have exited.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent.enter", "child.enter", "parent.enterTransitionFinish",
                                        "child.enterTransitionFinish", "child.exitTransitionStart",
                                        "parent.exitTransitionStart", "child.exit", "parent.exit",
                                        "child.cleanup", "parent.cleanup"}));
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsActionsForTheNextEntry) {
    auto scene = Scene::create();
    start(scene);
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    director().advance(0.5);
    // Passing false skips the cleanup, so the half-finished move survives, but it stands still
    // while the node is outside the scene.
    node->removeFromParent(false);
    director().advance(1.0);
    // Half of the 60 units were covered before the removal. Had the second spent outside counted,
    // the move would have finished at 60.
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    scene->addChild(node);
    director().advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(NodeTree, AnExceptionInAHookIsLoggedAndTheWalkGoesOn) {
    struct Throwing : Node {
        // The throw replaces the base class's onEnter entirely, so the child's entry can't depend
        // on that hook completing.
        void onEnter() override { throw std::runtime_error("enter failed"); }
    };
    // The capture has to exist before the node is added, since the hook throws during addChild.
    LogCapture log;
    auto scene = Scene::create();
    start(scene);
    auto bad = std::make_shared<Throwing>();
    auto child = Node::create();
    bad->addChild(child);
    scene->addChild(bad);
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(log.contains("ERROR: enter failed"));
}

TEST_F(NodeTree, TreeDumpHoldsTheDescribedFields) {
    auto root = Node::create();
    auto child = Node::create();
    child->setPosition({3, 4});
    root->addChild(child, 2, 9);
    auto j = dumpTree(*root);
    EXPECT_EQ(j["class"], "Node");
    ASSERT_EQ(j["children"].size(), 1u);
    // Tag and z come from the addChild arguments, where z is given before the tag.
    EXPECT_EQ(j["children"][0]["tag"], 9);
    EXPECT_EQ(j["children"][0]["z"], 2);
    EXPECT_EQ(j["children"][0]["position"][0], 3.0);
    EXPECT_TRUE(j["children"][0]["visible"].get<bool>());
}

TEST_F(NodeTree, LiveCountReturnsToBaselineWhenNodesGo) {
    {
        auto root = Node::create();
        for (int i = 0; i < 5; ++i) root->addChild(Node::create());
        // Five children and the root make six.
        EXPECT_EQ(Node::liveCount(), m_baseline + 6);
    }
    // Leaving the block drops the only reference to the root held here, and the children go with
    // it. If children owned their parent too, the cycle would keep the count up.
    EXPECT_EQ(Node::liveCount(), m_baseline);
}
