// SPDX-License-Identifier: MIT
// ScrollLayer and BenchLayer: the one state machine per touch (scroll, tap,
// lift across), paging, over-scroll and settle, cancelled touches, the
// content offset's one animation at a time, and the bench's lookups.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ToolLayer.h"

using engine::Vec2;
using toolkittest::ToolkitTest;

namespace {

/// A three-page bench 640 x 300 along the bottom of the screen with, on page
/// 1, a movable tool M (box 100..140 x 50..150), a static tool S (300..340)
/// and a priority-2 brush B lying over a static bowl W (500..540).
class BenchTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        engine::TextureCache::getInstance().addImage("t.png",
                                                     engine::Image::createFilled(40, 100, {9, 9, 9, 255}));
        root = Layer::create();
        run(root);
        build();
    }
    void build() {
        bench = BenchLayer::create(640, 300, 3);
        bench->setPosition(320, 150);
        root->addChild(bench, 1001);
        bench->setTouchPriority(30);
        root->addToTouchResponders(bench);
        M = tool("M", {});
        S = tool("S", {.canPickUp = false});
        W = tool("W", {.canPickUp = false});
        B = tool("B", {});
        bench->addTool(M, 1, 1, 100, 50);
        bench->addTool(S, 2, 1, 300, 50);
        bench->addTool(W, 3, 1, 500, 50);
        bench->addTool(B, 4, 1, 500, 50, 2, {}, {}, {}, 2);
        bench->onPagingDone = [this](ScrollLayer*, int now, int before) {
            pagings.push_back(std::to_string(before) + "->" + std::to_string(now));
        };
    }
    ToolLayerPtr tool(const std::string& name, const ToolLayer::Options& options) {
        auto t = ToolLayer::create("t.png", options);
        t->addTouchBeganAction(
            [this, name](ToolLayer*, float, float) { journal.push_back(name + ".began"); });
        t->addTouchEndedAction(
            [this, name](ToolLayer*, float, float) { journal.push_back(name + ".ended"); });
        return t;
    }
    /// The finger from `from` by `by` in `steps` equal moves.
    void drag(Vec2 from, Vec2 by, int steps = 1) {
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) move(from.x + by.x * i / steps, from.y + by.y * i / steps);
    }
    /// The nodes that stay dimmed.
    std::vector<engine::Node*> stillDimmed() const {
        std::map<engine::Node*, bool> state;
        for (const auto& d : const_cast<BenchTest*>(this)->utils().dims) state[d.node] = d.dim;
        std::vector<engine::Node*> dimmed;
        for (auto [node, dim] : state)
            if (dim) dimmed.push_back(node);
        return dimmed;
    }
    /// Everything a touch may have left behind is gone and a new touch works.
    void expectUnwound() {
        EXPECT_FALSE(bench->isTouchInProgress());
        EXPECT_FALSE(bench->hasContainerItemTouched());
        EXPECT_FALSE(bench->container->touchHasBegan);
        EXPECT_FALSE(root->touchHasBegan);
        EXPECT_EQ(bench->touchPriority, 30);
        for (const auto& t : {M, S, W, B}) {
            EXPECT_FALSE(t->isCarried());
            EXPECT_NE(t->touchPriority, Layer::MAX_TOUCH_PRIORITY);
            EXPECT_NE(t->getLocalZOrder(), TOOL_MAX_ZORDER);
        }
        EXPECT_TRUE(stillDimmed().empty());
        frames(20);
        journal.clear();
        drag({120, 100}, {0, 40});
        EXPECT_TRUE(M->isCarried()) << "a new touch lifts again";
        up(120, 140);
        frames(20);
        journal.clear();
    }

    LayerPtr root;
    BenchLayerPtr bench;
    ToolLayerPtr M, S, W, B;
    std::vector<std::string> journal;
    std::vector<std::string> pagings;
};

// Touch on M's centre (120, 100), one move by (dx, dy), release there.
TEST_F(BenchTest, TapScrollOrLiftAtTheThresholds) {
    struct Case {
        const char* name;
        Vec2 by;
        bool lifted;
        float offsetDuringMove;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases = {
        {"across 29: tap", {0, 29}, false, 0, {"M.began", "M.ended"}},
        {"across 30: lift", {0, 30}, true, 0, {"M.began", "M.ended"}},
        {"along 5: nothing moves, tap", {5, 0}, false, 0, {"M.began", "M.ended"}},
        {"along 6: scrolls, still a tap", {6, 0}, false, 6, {"M.began", "M.ended"}},
        {"along 20: tap", {-20, 0}, false, -20, {"M.began", "M.ended"}},
        {"along 21: scroll only", {-21, 0}, false, -21, {}},
        {"across 81, along 80: lift", {80, 81}, true, 0, {"M.began", "M.ended"}},
        {"across 82, along 81: scroll", {81, 82}, false, 81, {}},
        {"across equals along: scroll", {40, 40}, false, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        drag({120, 100}, c.by);
        EXPECT_EQ(M->isCarried(), c.lifted);
        EXPECT_EQ(bench->getContentOffset().x, c.offsetDuringMove);
        up(120 + c.by.x, 100 + c.by.y);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(bench->currentPage, 1);
        frames(20);
        EXPECT_EQ(bench->getContentOffset(), (Vec2{0, 0}));
        EXPECT_TRUE(stillDimmed().empty());
    }
}

TEST_F(BenchTest, TabletsAllowThirtyPointsForATap) {
    __G__iOSValue2SelectsTablet = [] { return true; };
    root->removeFromTouchResponders(bench);
    bench->removeFromParent();
    build();
    EXPECT_EQ(bench->clickMoveThreshold, 30);
    for (auto [along, tapped] : {std::pair{30.0f, true}, std::pair{31.0f, false}}) {
        journal.clear();
        drag({120, 100}, {along, 0});
        up(120 + along, 100);
        EXPECT_EQ(!journal.empty(), tapped) << along;
        frames(20);
    }
}

TEST_F(BenchTest, PagingShortFastAndLongSlowSwipes) {
    struct Case {
        const char* name;
        int startPage;
        float along;
        int steps;
        int page;
        std::vector<std::string> sounds;
        std::vector<std::string> pagings;
    };
    const std::vector<Case> cases = {
        {"short fast, an eighth", 1, -80, 1, 2, {"sfx/common/swipe left.mp3"}, {"1->2"}},
        {"short fast, under an eighth", 1, -79, 1, 1, {}, {}},
        {"long slow over two pages", 1, -1500, 30, 2, {"sfx/common/swipe left.mp3"}, {"1->2"}},
        {"back a page", 2, 80, 1, 1, {"sfx/common/swipe right.mp3"}, {"2->1"}},
        {"before the first page", 1, 200, 4, 1, {"sfx/common/swipe right.mp3"}, {}},
        {"beyond the last page", 3, -200, 4, 3, {"sfx/common/swipe left.mp3"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bench->currentPage = c.startPage;
        bench->setContentOffset({-640.0f * (c.startPage - 1), 0});
        audio().clear();
        pagings.clear();
        drag({320, 250}, {c.along, 0}, c.steps);  // empty bench space
        up(320 + c.along, 250);
        EXPECT_EQ(bench->currentPage, c.page);
        EXPECT_EQ(audio().effectFiles(), c.sounds);
        EXPECT_EQ(pagings, c.pagings);
        frames(13);
        EXPECT_EQ(bench->getContentOffset(), (Vec2{-640.0f * (c.page - 1), 0}));
    }
}

TEST_F(BenchTest, OverScrollStopsAtThreeQuartersOfTheViewAndTheReleaseBringsItBack) {
    drag({320, 250}, {600, 0}, 6);  // 100 a step: 500 is beyond 480
    EXPECT_EQ(bench->getContentOffset().x, 400);
    move(320 + 100, 250);  // back inside the band: scrolling goes on
    EXPECT_EQ(bench->getContentOffset().x, 100);
    up(420, 250);
    frames(13);
    EXPECT_EQ(bench->getContentOffset().x, 0);
}

TEST_F(BenchTest, DragsAcrossFromEmptySpaceOrAStaticTool) {
    // From empty space up over M: lifted at the first sample point on it.
    drag({120, 20}, {0, 110});
    EXPECT_TRUE(M->isCarried());
    EXPECT_EQ(journal, (std::vector<std::string>{"M.began"}));
    up(120, 130);
    frames(20);
    journal.clear();

    // From empty space over the static S: S gets the rest of the touch and is tapped at the release.
    drag({320, 20}, {0, 110});
    EXPECT_EQ(S->getPosition(), (Vec2{320, 100}));  // a static tool does not move
    EXPECT_EQ(S->touchPriority, Layer::MAX_TOUCH_PRIORITY);
    up(325, 130);
    EXPECT_EQ(journal, (std::vector<std::string>{"S.began", "S.ended"}));
    EXPECT_EQ(S->getPosition(), (Vec2{320, 100}));
    frames(20);
    journal.clear();

    // Starting on S: never lifted; little movement along, so tapped at the release.
    drag({320, 100}, {3, 60});
    EXPECT_NE(S->touchPriority, Layer::MAX_TOUCH_PRIORITY);
    up(323, 160);
    EXPECT_EQ(journal, (std::vector<std::string>{"S.began", "S.ended"}));
    EXPECT_TRUE(stillDimmed().empty());
}

TEST_F(BenchTest, TheHigherPriorityBrushOverItsBowlTakesTheTouch) {
    tap(520, 100);
    EXPECT_EQ(journal, (std::vector<std::string>{"B.began", "B.ended"}));
    journal.clear();
    frames(15);  // the tap's short flight home
    drag({520, 100}, {0, 50});
    EXPECT_TRUE(B->isCarried());
    up(520, 150);
}

TEST_F(BenchTest, ACancelledTouchUnwindsInEveryPhase) {
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 by;
        int steps;
    };
    const std::vector<Case> cases = {
        {"touched", {120, 100}, {0, 0}, 0},
        {"scrolling", {120, 100}, {-50, 0}, 2},
        {"over-scrolled", {320, 250}, {600, 0}, 6},
        {"lifted", {120, 100}, {0, 80}, 3},
        {"static tool given the touch", {320, 20}, {0, 110}, 1},
        {"empty space", {600, 280}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.from, c.by, c.steps);
        cancel(c.from.x + c.by.x, c.from.y + c.by.y);
        frames(20);
        EXPECT_EQ(bench->getContentOffset(), (Vec2{0, 0}));
        expectUnwound();
    }
}

TEST_F(BenchTest, AToolDroppedOnAndOffItsTarget) {
    const engine::Rect target(200, 500, 200, 200);
    int onTarget = 0;
    M->addTouchEndedAction([&](ToolLayer* t, float, float) {
        if (target.containsPoint(*t->toolPoint)) ++onTarget;
    });
    struct Case {
        Vec2 drop;
        int onTarget;
    };
    for (const Case& c :
         {Case{{300, 600}, 1}, Case{{399, 699}, 1}, Case{{401, 600}, 0}, Case{{300, 400}, 0}}) {
        SCOPED_TRACE(c.drop.x);
        onTarget = 0;
        drag({120, 100}, {0, 40});
        move(c.drop.x, c.drop.y);
        move(c.drop.x, c.drop.y);  // the tool point follows the placement of the previous event
        up(c.drop.x, c.drop.y);
        EXPECT_EQ(onTarget, c.onTarget);
        frames(15);
        EXPECT_EQ(M->getPosition(), (Vec2{120, 100}));  // home either way
        EXPECT_EQ(M->getLocalZOrder(), 1);
    }
}

TEST_F(BenchTest, OneContentOffsetAnimationAtATime) {
    // A pending delayed move computes its target when it fires and dies at a touch-down.
    float target = -300;
    bench->setContentOffsetAfter(
        0.4f,
        [&] {
            return Vec2{target, 0};
        },
        0.2f);
    target = -100;
    frames(40);
    EXPECT_EQ(bench->getContentOffset().x, -100);

    bench->setContentOffset({-640, 0});
    bench->setContentOffsetAfter(
        0.1f,
        [] {
            return Vec2{0, 0};
        },
        0.2f);
    down(320, 250);
    frames(30);
    EXPECT_EQ(bench->getContentOffset().x, -640);
    EXPECT_FALSE(bench->isContentOffsetAnimating());
    up(320, 250);

    // A direct change stops a settle that is on its way.
    bench->setContentOffset({0, 0});
    bench->currentPage = 1;
    drag({320, 250}, {-100, 0});
    up(220, 250);
    frames(3);
    bench->setContentOffset({-50, 0});
    frames(20);
    EXPECT_EQ(bench->getContentOffset().x, -50);
}

TEST_F(BenchTest, ToolsAreFoundByTagAndByPageAndIndex) {
    auto other = ToolLayer::create("t.png");
    bench->addTool(other, 9, 3, 10, 20);
    EXPECT_EQ(bench->getTool(1), M);
    EXPECT_EQ(bench->getTool(1, 4), B);
    EXPECT_EQ(bench->getTool(3, 1), other);
    EXPECT_EQ(bench->getTool(3, 2), nullptr);
    EXPECT_EQ(bench->getTool(4, 1), nullptr);
    EXPECT_EQ(bench->getTool(77), nullptr);
    EXPECT_EQ(other->getPosition(), (Vec2{1280 + 10 + 20, 20 + 50}));
    EXPECT_EQ(M->touchPriority, 1);
    EXPECT_EQ(B->touchPriority, 2);
    EXPECT_EQ(bench->containerSize, (engine::Size{1920, 300}));
    EXPECT_EQ(other->benchParent.lock(), bench);
    EXPECT_FALSE(bench->scrollView->isClippingToBounds());
    EXPECT_EQ(bench->getToolShadow(*M), nullptr);
    bench->toggleToolShadow(1, false);  // no shadow: nothing happens
}

// A horizontal list that is not paged: ends bounce back, the middle stays.
TEST_F(ToolkitTest, AnUnpagedRowBouncesBackOnlyAtItsEnds) {
    auto root = Layer::create();
    run(root);
    auto row = ScrollLayer::create();
    row->setContentSize({400, 100});
    row->paginated = false;
    row->setupScroll();
    row->containerSize = {848, 100};
    row->container->setContentSize(row->containerSize);
    row->setPosition(200, 50);
    root->addChild(row);
    root->addToTouchResponders(row);
    struct Case {
        float by;
        float settled;
    };
    for (Case c : {Case{100, 0}, Case{-200, -200}, Case{-300, -448}, Case{50, -398}}) {
        SCOPED_TRACE(c.by);
        down(200, 50);
        move(200 + c.by, 50);
        up(200 + c.by, 50);
        frames(15);
        EXPECT_EQ(row->getContentOffset().x, c.settled);
    }
}

}  // namespace
