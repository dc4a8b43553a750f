// SPDX-License-Identifier: MIT
// Layout tables: one entry per child, every key.
#include <gtest/gtest.h>

#include "ToolkitTest.h"
#include "toolkit/Layer.h"
#include "toolkit/LayoutEntry.h"

using toolkittest::ToolkitTest;

namespace {

using Layout = ToolkitTest;

/// A layer class of its own, to see that `class` picks what is created.
class MarkedLayer : public Layer {
public:
    static std::shared_ptr<MarkedLayer> create() { return std::make_shared<MarkedLayer>(); }
    int mark = 0;
};

}  // namespace

// The first entry sets nearly every key, and the checks below read each one back from its child.
// The other two entries cover a size given only in part and an entry that creates nothing.
TEST_F(Layout, EveryKeyOfAnEntryShapesItsChild) {
    auto root = Layer::create();
    const std::vector<LayoutEntry> table = {
        {.x = 10,
         .y = 20,
         .z = 3,
         .tag = 1,
         .touch = 5,
         .layerClass = layerClass<MarkedLayer>(),
         .width = 100,
         .height = 50,
         .color = engine::Color3B{255, 0, 0},
         .opacity = 10,
         .visible = false,
         .scale = 2.0f},
        {.x = 0, .y = 0, .z = 0, .tag = 2, .touch = -1, .width = 100},  // width alone is not used
        {.x = 0, .y = 0, .z = 0, .tag = 3, .touch = 0, .nCreate = true},
    };
    root->layout(table);
    // Three entries give two children, because the third sets nCreate. The fatal check stops the
    // test before the lookups by tag below.
    ASSERT_EQ(root->getChildrenCount(), 2u);

    // The cast gives null for a plain Layer, so a non-null result proves that layerClass decided
    // the type.
    auto first = std::dynamic_pointer_cast<MarkedLayer>(root->getChildByTag(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getLocalZOrder(), 3);
    EXPECT_EQ(first->getContentSize(), (engine::Size{100, 50}));
    EXPECT_EQ(first->getPosition(), (engine::Vec2{10, 20}));  // a plain layer's position is its corner
    EXPECT_EQ(first->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(first->getOpacity(), 255);  // opacity is ignored
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getScale(), 2.0f);
    EXPECT_EQ(first->touchPriority, 5);
    EXPECT_TRUE(first->isTouchEnabled);
    // The child refers to its dispatcher weakly, hence lock(). The parent already owns the child,
    // so a strong reference back would keep both alive.
    EXPECT_EQ(first->touchDispatcher.lock(), root);

    auto second = std::dynamic_pointer_cast<Layer>(root->getChildByTag(2));
    ASSERT_TRUE(second);
    // The entry gives a width of 100 but no height, so the child takes the whole visible size
    // instead.
    EXPECT_EQ(second->getContentSize(), director().getVisibleSize());
    // The second child's touch of -1 keeps it out of the chain although it is a child of root.
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{first}));
    EXPECT_FALSE(root->getChildByTag(3));
}

TEST_F(Layout, TouchMinusOneIsNeverHitAndZeroJoinsTheChain) {
    auto root = Layer::create();
    root->layout({
        {.x = 0, .y = 0, .z = 0, .tag = 1, .touch = -1, .width = 640, .height = 960},
        {.x = 0, .y = 0, .z = 0, .tag = 2, .touch = 0, .width = 10, .height = 10},
    });
    auto outside = std::dynamic_pointer_cast<Layer>(root->getChildByTag(1));
    auto inside = std::dynamic_pointer_cast<Layer>(root->getChildByTag(2));
    // The point lies well inside the 640 x 960 child, so the miss comes from touch -1 and not from
    // geometry.
    EXPECT_FALSE(outside->touchHit(300, 300));
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{inside}));
    EXPECT_EQ(inside->touchPriority, 0);
    EXPECT_TRUE(inside->touchHit(5, 5));
}

// A touch of 4 enables touches on the child, and the attributes function then turns them off. The
// final false shows which of the two ran last.
TEST_F(Layout, AttributesComeAfterTheChainAndMayOverrideIt) {
    auto root = Layer::create();
    root->layout({
        {.x = 0,
         .y = 0,
         .z = 0,
         .tag = 1,
         .touch = 4,
         .layerClass = layerClass<MarkedLayer>(),
         .attributes = layoutAttributes<MarkedLayer>([](MarkedLayer& l) {
             l.mark = 7;
             l.isTouchEnabled = false;
         })},
    });
    auto child = std::dynamic_pointer_cast<MarkedLayer>(root->getChildByTag(1));
    EXPECT_EQ(child->mark, 7);
    EXPECT_FALSE(child->isTouchEnabled);
    // Clearing isTouchEnabled does not remove the child from the chain; membership and the flag
    // are separate.
    EXPECT_EQ(root->getTouchResponders().size(), 1u);
}

TEST_F(Layout, AttributesForAnotherClassAreAFault) {
    auto root = Layer::create();
    std::vector<LayoutEntry> table = {
        {.tag = 1, .attributes = layoutAttributes<MarkedLayer>([](MarkedLayer&) {})},
    };
    // The entry names no layerClass, so its child is not a MarkedLayer, and layout throws rather
    // than hand the function an object of the wrong type.
    EXPECT_THROW(root->layout(table), std::logic_error);
}

TEST_F(Layout, ANestedTableIsLaidOutInsideTheChild) {
    auto root = Layer::create();
    root->layout({
        {.x = 100,
         .y = 100,
         .z = 0,
         .tag = 1,
         .touch = 1,
         .width = 200,
         .height = 200,
         .layout = {{.x = 10, .y = 10, .z = 0, .tag = 5, .touch = 2, .width = 20, .height = 20}}},
    });
    auto panel = std::dynamic_pointer_cast<Layer>(root->getChildByTag(1));
    auto inner = std::dynamic_pointer_cast<Layer>(panel->getChildByTag(5));
    ASSERT_TRUE(inner);
    // A nested entry joins the chain of the layer it is laid out in, here the panel, not that of
    // root.
    EXPECT_EQ(panel->getTouchResponders(), (std::vector<LayerPtr>{inner}));
    EXPECT_TRUE(inner->touchHit(115, 115));  // world point: panel corner + inner corner + 5
}

TEST_F(Layout, APlainLayerIgnoresTheImage) {
    auto root = Layer::create();
    // The image key names nothing that was loaded. The layer must still be created, without a
    // child to show the picture.
    root->layout({{.tag = 1, .image = "missing/none.png"}});
    auto child = root->getChildByTag(1);
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->getChildren().empty());
}
