// SPDX-License-Identifier: MIT
// The pressed look: dimming darkens a node's own colour and undimming gives
// back exactly the colour it had, whatever the order of calls on a node and
// its parent.
#include "ServicesTest.h"

using engine::Color3B;
using servicestest::ServicesTest;

// Adds nothing to the shared set-up; it gives these tests their own suite name.
class ColorDimTest : public ServicesTest {};

TEST_F(ColorDimTest, UndimRestoresExactlyTheColourItHad) {
    const Color3B colours[] = {{255, 255, 255}, {0, 0, 0},      {1, 2, 3},
                               {254, 128, 7},   {10, 200, 255}, {160, 160, 160}};
    for (Color3B c : colours) {
        auto node = engine::Node::create();
        node->setColor(c);
        utils()->setColorDim(node.get(), true);
        Color3B dimmed = node->getColor();
        EXPECT_LE(dimmed.r, c.r);
        EXPECT_LE(dimmed.g, c.g);
        EXPECT_LE(dimmed.b, c.b);
        // A strict drop is asked only of reds above 10, since a very small value may round to
        // itself and 0 cannot fall. Here that means 255, 254 and 160; the reds 0, 1 and 10 get
        // only the not-brighter check.
        if (c.r > 10) {
            EXPECT_LT(dimmed.r, c.r);
        }
        utils()->setColorDim(node.get(), false);
        // Exact equality rules out undimming by scaling back up, which would lose what rounding
        // took away.
        EXPECT_EQ(node->getColor(), c);
    }
}

struct DimStep {
    char node;  // 'p' parent, 'c' child
    bool dim;
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// use only letters, digits and underscores.
struct DimSequence {
    const char* name;
    std::vector<DimStep> steps;
    bool parentDimmed;  // after the steps
    bool childDimmed;
};

// ServicesTest is already a gtest Test, so only the parameter interface is added, not
// TestWithParam, which would bring in a second Test base.
class ColorDimSequenceTest : public ServicesTest, public ::testing::WithParamInterface<DimSequence> {};

TEST_P(ColorDimSequenceTest, EveryNodeEndsWithItsOwnColourOrItsDimmedTint) {
    const Color3B parentColour{200, 150, 100};
    const Color3B childColour{90, 255, 30};
    auto parent = engine::Node::create();
    auto child = engine::Node::create();
    parent->addChild(child);
    parent->setColor(parentColour);
    child->setColor(childColour);
    for (const DimStep& step : GetParam().steps)
        utils()->setColorDim(step.node == 'p' ? parent.get() : child.get(), step.dim);
    // The tint is worked out once from the original colour, so a second dim that darkened the node
    // again would fail here.
    EXPECT_EQ(parent->getColor(), GetParam().parentDimmed ? ColorDimmer::darker(parentColour) : parentColour);
    EXPECT_EQ(child->getColor(), GetParam().childDimmed ? ColorDimmer::darker(childColour) : childColour);
    // And undimming everything gives both colours back exactly.
    utils()->setColorDim(parent.get(), false);
    // In several sequences one or both nodes are already undimmed by now, so these calls also
    // check that a spare undim changes nothing.
    utils()->setColorDim(child.get(), false);
    EXPECT_EQ(parent->getColor(), parentColour);
    EXPECT_EQ(child->getColor(), childColour);
}

// Dimming is a state, not a count: in DimTwiceUndimOnce a single undim ends two dims. Each node
// has its own state: in Interleaved the parent's undim leaves the child dimmed.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ColorDimSequenceTest,
    ::testing::Values(
        DimSequence{"DimTwiceUndimOnce", {{'p', true}, {'p', true}, {'p', false}}, false, false},
        DimSequence{"DimTwice", {{'p', true}, {'p', true}}, true, false},
        DimSequence{"UndimWithoutDim", {{'p', false}, {'c', false}}, false, false},
        DimSequence{"ParentThenChild", {{'p', true}, {'c', true}}, true, true},
        DimSequence{"Interleaved", {{'p', true}, {'c', true}, {'p', false}}, false, true},
        DimSequence{"ChildOnly", {{'c', true}, {'c', true}, {'p', false}}, false, true}),
    [](const ::testing::TestParamInfo<DimSequence>& param) { return param.param.name; });

TEST_F(ColorDimTest, DimmedParentDarkensChildrenOnlyThroughCascading) {
    auto parent = engine::Node::create();
    auto child = engine::Node::create();
    parent->addChild(child);
    utils()->setColorDim(parent.get(), true);
    // The child's own colour stays white; only its displayed colour takes on the parent's tint. As
    // the child is white, that tint shows unchanged.
    EXPECT_EQ(child->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(child->getDisplayedColor(), ColorDimmer::darker({255, 255, 255}));
    utils()->setColorDim(parent.get(), false);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 255, 255}));
}

TEST_F(ColorDimTest, ColourTheGameSetWhileDimmedIsKept) {
    auto node = engine::Node::create();
    node->setColor({100, 100, 100});
    utils()->setColorDim(node.get(), true);
    // Now the node has neither its recorded colour nor the dimmed one, so the undim must leave the
    // green alone instead of bringing back 100, 100, 100.
    node->setColor({0, 255, 0});
    utils()->setColorDim(node.get(), false);
    EXPECT_EQ(node->getColor(), (Color3B{0, 255, 0}));
    // The record is gone: a later dim starts from the new colour.
    utils()->setColorDim(node.get(), true);
    utils()->setColorDim(node.get(), false);
    EXPECT_EQ(node->getColor(), (Color3B{0, 255, 0}));
}

TEST_F(ColorDimTest, DestroyedDimmedNodeLeavesNoRecordForANewOne) {
    {
        auto node = engine::Node::create();
        node->setColor({50, 60, 70});
        // The node dies at the closing brace while still dimmed, with no undim to clear its
        // record.
        utils()->setColorDim(node.get(), true);
    }
    // Each fresh node is freed at the end of its round, which gives repeated chances for an
    // address to be used again.
    for (int i = 0; i < 20; ++i) {
        // A new node may take the old address; it must not inherit the old colour.
        auto fresh = engine::Node::create();
        EXPECT_FALSE(ColorDimmer::shared().isDimmed(*fresh));
        utils()->setColorDim(fresh.get(), false);
        EXPECT_EQ(fresh->getColor(), (Color3B{255, 255, 255}));
    }
    // A null node must be accepted without a crash; there is no result to compare.
    utils()->setColorDim(nullptr, true);
}
