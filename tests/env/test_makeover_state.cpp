// SPDX-License-Identifier: MIT
// The makeover state: both resets, the three record operations and the
// shared ownership of the makeup snapshot.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Node.h"
#include "engine/ProcessState.h"
#include "env/makeover_state.h"

namespace {

// Drives the process-wide makeover state through its record functions and resets, then reads the
// globals back. The fixture resets that state before and after each test, so no test sees
// another's ids or records and no node stays held by the global snapshot. Face supplies a small
// node tree to record from. The ownership tests watch nodes through weak pointers, which expire
// only once the test and the global state have both let go.
class MakeoverState : public ::testing::Test {
protected:
    void SetUp() override { engine::resetProcessState(); }
    void TearDown() override { engine::resetProcessState(); }
};

/// A face layer with the hair, earrings and necklace images on it.
struct Face {
    // The members hold their own references beside the layer's, so a test can still name a part
    // after recording has taken it off the face.
    std::shared_ptr<engine::Node> layer = engine::Node::create();
    std::shared_ptr<engine::Node> hair = engine::Node::create();
    std::shared_ptr<engine::Node> earrings = engine::Node::create();
    std::shared_ptr<engine::Node> necklace = engine::Node::create();
    std::shared_ptr<engine::Node> pupils = engine::Node::create();
    Face() {
        for (const auto& part : {hair, earrings, necklace, pupils}) layer->addChild(part);
    }
    // Hands over the three accessories to be removed but not the pupils, which is why the pupils
    // are what remains on the layer afterwards.
    void record(MakeupMarks marks) { RecordMakeup(marks, layer, {hair, earrings, necklace}); }
};

// Each kind of state is first moved away from its default, so the checks after the reset cannot
// pass merely because nothing was ever set.
TEST_F(MakeoverState, ProcessStartAndTheEnvironmentResetGiveIdsOneEmptyRecordsAndNoSnapshot) {
    __G__GirlId = 3;
    __G__ManId = 4;
    __G__sceneId = 2;
    RecordDress(GirlDressMarks{.Dress = 5});
    RecordDress(ManDressMarks{.Tie = 2});
    Face face;
    face.record({.Hair = 7});
    RecordNails({.shapes = {2, 3, 4, 1, 2}, .mainColour = 5});
    engine::resetProcessState();
    EXPECT_EQ(__G__GirlId, 1);
    EXPECT_EQ(__G__ManId, 1);
    EXPECT_EQ(__G__sceneId, 1);
    // One mark left set makes the whole expression true, so a single check covers them all.
    EXPECT_FALSE(__G__GirlDress.Hair || __G__GirlDress.Dress || __G__GirlDress.dressDone);
    EXPECT_FALSE(__G__ManDress.Tie || __G__ManDress.dressDone);
    EXPECT_EQ(__G__GirlMakeup, nullptr);
    EXPECT_FALSE(__G__GirlNails.done || __G__GirlNails.mainColour || __G__GirlNails.snapshot);
}

// The second record has no colour, so the 3 from the first must disappear: a record replaces the
// earlier one and does not merge with it. After the reset the shapes are back at 1, not 0.
TEST_F(MakeoverState, RecordNailsReplacesTheOneRecordAndTheGirlsResetClearsIt) {
    RecordNails({.shapes = {2, 2, 2, 2, 2}, .mainColour = 3});
    RecordNails({.shapes = {4, 3, 2, 1, 4}, .mainColour = std::nullopt});
    EXPECT_TRUE(__G__GirlNails.done);
    EXPECT_EQ(__G__GirlNails.shapes, (std::array<int, 5>{4, 3, 2, 1, 4}));
    EXPECT_FALSE(__G__GirlNails.mainColour);  // the later record, without polish
    __G__resetDressNum();
    EXPECT_FALSE(__G__GirlNails.done);
    EXPECT_EQ(__G__GirlNails.shapes, (std::array<int, 5>{1, 1, 1, 1, 1}));
}

TEST_F(MakeoverState, RecordMakeupKeepsTheFaceWithoutItsAccessoriesAndTheirNumbers) {
    Face face;
    std::weak_ptr<engine::Node> hair = face.hair;
    face.record({.Hair = 12, .Earring = 3, .Necklace = std::nullopt});
    EXPECT_EQ(__G__GirlDress.Hair, 12);
    EXPECT_EQ(__G__GirlDress.Earring, 3);
    EXPECT_FALSE(__G__GirlDress.Necklace);
    EXPECT_EQ(__G__GirlMakeup, face.layer);
    // Only the pupils stay on the face; the accessories are gone from it.
    ASSERT_EQ(face.layer->getChildrenCount(), 1u);
    EXPECT_EQ(face.layer->getChildren().front(), face.pupils);
    // Drops the test's own reference to the hair. The pointer can then expire only if neither the
    // layer nor the recorded state still holds it.
    face.hair.reset();
    EXPECT_TRUE(hair.expired());
}

TEST_F(MakeoverState, TheSnapshotOutlivesItsSceneUntilTheStateLetsItGo) {
    std::weak_ptr<engine::Node> snapshot;
    {
        auto figure = engine::Node::create();  // the figure of a scene that shows it
        Face face;
        // Recorded before the layer joins the figure, so the global and the figure share the layer
        // until the scope ends.
        face.record({.Hair = 1});
        figure->addChild(face.layer);
        snapshot = face.layer;
    }  // the scene is torn down
    ASSERT_FALSE(snapshot.expired());
    // The figure died while the layer lived on, so the layer must not keep a parent that no longer
    // exists.
    EXPECT_EQ(__G__GirlMakeup->getParent(), nullptr);
    // Recording the same layer again keeps it alive.
    RecordMakeup({.Hair = 2}, __G__GirlMakeup, {});
    // At this point the state is the layer's only lasting owner, so the layer has to survive being
    // replaced by itself.
    ASSERT_FALSE(snapshot.expired());
    // A new snapshot lets the old one go.
    Face next;
    next.record({.Hair = 3});
    EXPECT_TRUE(snapshot.expired());
    EXPECT_EQ(__G__GirlMakeup, next.layer);
}

TEST_F(MakeoverState, GirlsResetClearsHerRecordAndSnapshotManKeepsHis) {
    Face face;
    face.record({.Hair = 4, .Earring = 2});
    RecordDress(GirlDressMarks{.Dress = 9, .Shoes = 1, .Head = 3});
    RecordDress(ManDressMarks{.Shirt = 5});
    // Both ids differ from the reset value 1, so the test can tell which reset touched which id.
    __G__GirlId = 2;
    __G__ManId = 3;
    std::weak_ptr<engine::Node> snapshot = face.layer;
    // Releases the test's references to the recorded layer. Without this the snapshot could not
    // expire below, even after the state had dropped it.
    face = Face{};

    __G__resetDressNum();
    EXPECT_EQ(__G__GirlId, 1);
    EXPECT_FALSE(__G__GirlDress.Hair || __G__GirlDress.Earring || __G__GirlDress.Dress ||
                 __G__GirlDress.Shoes || __G__GirlDress.Head || __G__GirlDress.dressDone);
    EXPECT_TRUE(snapshot.expired());
    EXPECT_EQ(__G__ManId, 3);
    EXPECT_EQ(__G__ManDress.Shirt, 5);

    __G__resetManDressNum();
    EXPECT_EQ(__G__ManId, 1);
    EXPECT_FALSE(__G__ManDress.Shirt || __G__ManDress.dressDone);
}

// The earlier makeup record sets values the dress record must overwrite: Earring goes from 1 to 4
// and Necklace from 1 to unset, while Hair stays 6.
TEST_F(MakeoverState, DressRecordsCopyEveryMarkUnsetOnesUnsetAndLeaveHair) {
    Face face;
    face.record({.Hair = 6, .Earring = 1, .Necklace = 1});
    RecordDress(GirlDressMarks{
        .Dress = 2, .Earring = 4, .Necklace = std::nullopt, .Shoes = 5, .Hand = 6, .Head = 7, .Bracelet = 8});
    const GirlDressRecord& g = __G__GirlDress;
    EXPECT_EQ(g.Hair, 6);
    EXPECT_EQ(g.Dress, 2);
    EXPECT_EQ(g.Earring, 4);
    EXPECT_FALSE(g.Necklace);
    EXPECT_EQ(g.Shoes, 5);
    EXPECT_EQ(g.Hand, 6);
    EXPECT_EQ(g.Head, 7);
    EXPECT_EQ(g.Bracelet, 8);
    EXPECT_TRUE(g.dressDone);

    RecordDress(ManDressMarks{.Shirt = 1, .Pant = 2, .Shoes = 3, .Vest = 4, .Coat = 5, .Hand = 6, .Tie = 7});
    // The same marks again, except that Vest is now unset: the 4 recorded just before must not
    // linger.
    RecordDress(ManDressMarks{
        .Shirt = 1, .Pant = 2, .Shoes = 3, .Vest = std::nullopt, .Coat = 5, .Hand = 6, .Tie = 7});
    const ManDressRecord& m = __G__ManDress;
    EXPECT_EQ(m.Shirt, 1);
    EXPECT_EQ(m.Pant, 2);
    EXPECT_EQ(m.Shoes, 3);
    EXPECT_FALSE(m.Vest);
    EXPECT_EQ(m.Coat, 5);
    EXPECT_EQ(m.Hand, 6);
    EXPECT_EQ(m.Tie, 7);
    EXPECT_TRUE(m.dressDone);
}

}  // namespace
