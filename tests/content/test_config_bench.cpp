// SPDX-License-Identifier: MIT
// The benches of the stations: page contents in table order, the shower's
// binding placement, per-device sizes, the bench's touch sound during the
// build only, priority-2 tools over their static companions, and the dress
// benches' cells, clicks and scan-through. Every image and sound they name
// exists in the generated assets.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/config_bench.h"
#include "engine/FileUtils.h"
#include "toolkit/ToolkitTest.h"

using engine::Vec2;
using toolkittest::ToolkitTest;

namespace {

namespace fs = std::filesystem;

// Shared set-up for the bench tests. A test picks a device class with device(), builds a bench
// through config_bench, and puts it in a running scene with show() only when it needs touches or
// frames. The order matters: sizes and positions are expected to match the class in force when the
// bench is built, so device() comes before the create call.
class ConfigBenchTest : public ToolkitTest {
protected:
    // Starts each test as an IPhone4 with the iPhone folder searched before the shared one. A
    // later device() call changes the selectors and the canvas but leaves these search paths
    // alone.
    void SetUp() override {
        ToolkitTest::SetUp();
        const std::string assets = SALON_TEST_ASSETS;
        engine::FileUtils::getInstance().setSearchPaths({assets + "/iPhone", assets});
        device(DeviceClass::IPhone4);
    }
    // The search paths belong to a singleton that outlives the test, so they are emptied here
    // before the base class tears down.
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths({});
        ToolkitTest::TearDown();
    }
    // Replaces the global selectors and canvas size that stand for the device. IPhone4 and IPhone5
    // share the 640 by 960 canvas, so only the value selector tells them apart.
    static void device(DeviceClass d) {
        __G__iOSValueSelector = [d] { return d; };
        __G__iOSValue2SelectsTablet = [d] { return d == DeviceClass::IPad; };
        __G__canvasSize = d == DeviceClass::IPad ? engine::Size{768, 1024} : engine::Size{640, 960};
    }
    /// The bench on the screen in a running scene, showing `page`.
    void show(const ScrollLayerPtr& bench, int page = 1) {
        root = Layer::create();
        run(root);
        // Half the bench's own size as position puts its lower left corner at the root's origin,
        // so the bench fills the bottom of the screen.
        bench->setPosition(bench->getContentSize().width / 2, bench->getContentSize().height / 2);
        root->addChild(bench, 1001);
        bench->setTouchPriority(30);
        root->addToTouchResponders(bench);
        // The page number and the offset are set together without animation, so they must agree.
        // With a width of 640, page 3 needs an offset of -1280.
        bench->currentPage = page;
        bench->setContentOffset({-bench->getContentSize().width * (page - 1), 0});
    }
    /// The world point at the centre of `layer`'s box.
    static Vec2 centre(const Layer& layer) {
        return layer.convertToWorldSpace(
            {layer.getContentSize().width / 2, layer.getContentSize().height / 2});
    }
    // Null until show() runs; each call to show() replaces it with a new root.
    LayerPtr root;
};

// Looks straight on disk in the same two folders that SetUp() gives as search paths, so a name
// counts as present when either folder holds it.
bool assetExists(const std::string& name) {
    const fs::path root(SALON_TEST_ASSETS);
    return fs::is_regular_file(root / "iPhone" / name) || fs::is_regular_file(root / name);
}

TEST_F(ConfigBenchTest, EveryImageAndSoundTheBenchesNameExists) {
    std::vector<std::string> names = config_bench::benchImages();
    // Only rows that set a touch sound of their own add a name here; the sound shared by the bench
    // is added below.
    for (const auto& table : {config_bench::spaBenchEntries(), config_bench::makeupBenchEntries()})
        for (const auto& e : table)
            if (e.toolOptions.touchSound) names.push_back(*e.toolOptions.touchSound);
    for (const char* sound :
         {config_bench::kBenchTouchSound, "sfx/common/swipe left.mp3", "sfx/common/swipe right.mp3"})
        names.push_back(sound);
    // Missing names are gathered before the comparison, so one failure lists them all.
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!assetExists(name)) missing.push_back(name);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(ConfigBenchTest, PagesHoldTheirToolsInTableOrder) {
    struct Case {
        const char* bench;
        int pages;
        std::vector<std::vector<int>> tags;  // per page, in index order
    };
    // Tags need not be unique: 13 stands at index 4 and again at index 6 of the spa's fourth page.
    // That is why the tools are looked up by page and index here and not by tag.
    const Case cases[] = {
        {"spa", 5, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12, 13, 14, 13}, {15, 16, 17, 18}}},
        {"makeup",
         8,
         {{1, 2},
          {3, 4, 5, 6, 7, 8},
          {9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
          {19, 20, 21, 22, 23},
          {24, 25, 26, 27, 28, 29, 30},
          {31, 32, 33, 34, 35, 36, 37, 38},
          {39, 40, 41, 42, 43},
          {44, 45, 46}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bench);
        // The log is compared whole after the build, so lines from the previous bench must go
        // first.
        log().clear();
        BenchLayerPtr bench = std::string(c.bench) == "spa" ? config_bench::createSpaBench()
                                                            : config_bench::createMakeupBench();
        EXPECT_EQ(bench->pages, c.pages);
        std::vector<std::string> logged;
        for (size_t page = 0; page < c.tags.size(); ++page) {
            const auto& tags = c.tags[page];
            for (size_t i = 0; i < tags.size(); ++i) {
                ToolLayerPtr tool = bench->getTool(int(page) + 1, int(i) + 1);
                ASSERT_TRUE(tool) << "page " << page + 1 << " index " << i + 1;
                EXPECT_EQ(tool->getTag(), tags[i]);
                logged.push_back(std::to_string(tags[i]));
                // Every tool lies on its own page of the bench.
                const float left = tool->getPositionX() - tool->getContentSize().width / 2;
                // Pages lie side by side, 640 wide, and page counts from zero here. For the third
                // page the left edge must fall between 1279 and 1920; the one unit of slack allows
                // for a tool that starts just left of its page.
                EXPECT_GE(left, 640.0f * float(page) - 1) << tags[i];
                EXPECT_LE(left, 640.0f * float(page + 1)) << tags[i];
            }
            // One index past the last gives null, which proves that the page holds no further
            // tools. The loops of other tests here rely on the same null to stop.
            EXPECT_EQ(bench->getTool(int(page) + 1, int(tags.size()) + 1), nullptr);
        }
        // Building a bench logs one line per tool, its tag, in table order and nothing else.
        EXPECT_EQ(log().lines(), logged);
    }
}

TEST_F(ConfigBenchTest, EveryToolLiesAboveTheBenchBackgroundAndTakesTouches) {
    // A tool whose row gives no z order or priority lies at one: over the
    // bench's background and at a touch priority of one or more.
    for (const BenchLayerPtr& bench : {config_bench::createSpaBench(), config_bench::createMakeupBench()}) {
        // Without this check and the tool count at the end, a bench with no pages or no tools
        // would pass, because the loops would never run.
        ASSERT_GT(bench->pages, 0);
        int tools = 0;
        for (int page = 1; page <= bench->pages; ++page)
            for (int index = 1; ToolLayerPtr tool = bench->getTool(page, index); ++index) {
                SCOPED_TRACE("page " + std::to_string(page) + " tool " + std::to_string(index));
                EXPECT_GE(tool->getLocalZOrder(), 1);
                EXPECT_GE(tool->touchPriority, 1);
                ++tools;
            }
        EXPECT_GT(tools, 0);
    }
}

TEST_F(ConfigBenchTest, TheShowerAndTheBenchSizeFollowTheDeviceClass) {
    struct Case {
        DeviceClass device;
        float height;
        float x;
        engine::Rect bounds;
    };
    // The bounds are origin and size: on the phones x runs from -100 to 740 and y from -854 to
    // 846, on the IPad x from -100 to 800 and y from -833 to 847.
    const Case cases[] = {
        {DeviceClass::IPhone4, 300, 480, engine::Rect(-100, -854, 840, 1700)},
        {DeviceClass::IPhone5, 320, 480, engine::Rect(-100, -854, 840, 1700)},
        {DeviceClass::IPad, 350, 590, engine::Rect(-100, -833, 900, 1680)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        device(c.device);
        auto bench = config_bench::createSpaBench();
        EXPECT_EQ(bench->getContentSize(), (engine::Size{__G__canvasSize.width, c.height}));
        // The shower stands on three pages of the spa, and each of its copies must have the same
        // sprites, sound and movement settings.
        for (auto [page, index] : {std::pair{1, 3}, std::pair{2, 3}, std::pair{4, 6}}) {
            ToolLayerPtr shower = bench->getTool(page, index);
            EXPECT_EQ(shower->normalSprite()->getImageFile(), "spa/tools/1b.png");
            EXPECT_EQ(shower->getStateSprite("pickup")->getImageFile(), "spa/tools/1.png");
            EXPECT_EQ(shower->toolPointLocal, (Vec2{61, 961}));
            EXPECT_EQ(shower->defaultTouchSound, "");
            EXPECT_TRUE(shower->moveOnTouchAutoCenter);
            EXPECT_EQ(shower->moveOnTouchCenterOffset, (Vec2{10, 288}));
            // Stops the test here if no bounds are set, since the next lines dereference them.
            ASSERT_TRUE(shower->moveBounds);
            EXPECT_EQ(shower->moveBounds->origin, c.bounds.origin);
            EXPECT_EQ(shower->moveBounds->size, c.bounds.size);
            const engine::Size box = shower->getContentSize();
            // The table's x and y give the lower left corner within a page, while the position is
            // the centre. On a phone's page 4 the left edge is 640 * 3 + 480 = 2400, and the lower
            // edge lies 650 below the bench's bottom.
            EXPECT_EQ(shower->getPosition(),
                      (Vec2{bench->getContentSize().width * float(page - 1) + c.x + box.width / 2,
                            -650 + box.height / 2}));
        }
    }
}

TEST_F(ConfigBenchTest, TheBenchSoundIsInForceDuringTheBuildOnly) {
    // Gives the class default a known value, so that the check after the build shows whether the
    // build put it back.
    ButtonLayer::classDefaults.defaultTouchSound = "";
    auto makeup = config_bench::createMakeupBench();
    EXPECT_EQ(makeup->getTool(34)->defaultTouchSound, "");  // blusher brushes are silent
    EXPECT_EQ(makeup->getTool(38)->defaultTouchSound, "");
    EXPECT_EQ(makeup->getTool(4)->defaultTouchSound, config_bench::kBenchTouchSound);
    EXPECT_EQ(ButtonLayer::classDefaults.defaultTouchSound, "");
    // A tool created after the build takes the restored default and not the bench's sound.
    EXPECT_EQ(ToolLayer::create("makeup/tools/clean.png")->defaultTouchSound, "");

    show(makeup, 6);
    frames(1);
    // Both tools are on page 6, the page shown. Each is dragged up by 40, far enough to be
    // carried, and the sounds are cleared first so that each list holds one tool's effects only.
    for (auto [tag, sounds] : {std::pair{32, std::vector<std::string>{config_bench::kBenchTouchSound}},
                               std::pair{34, std::vector<std::string>{}}}) {
        audio().clear();
        Vec2 at = centre(*makeup->getTool(tag));
        down(at.x, at.y);
        move(at.x, at.y + 40);
        EXPECT_TRUE(makeup->getTool(tag)->isCarried()) << tag;
        up(at.x, at.y + 40);
        EXPECT_EQ(audio().effectFiles(), sounds) << tag;
        frames(20);
    }
}

TEST_F(ConfigBenchTest, APriorityTwoToolOverItsStaticCompanionTakesTheTouch) {
    struct Case {
        int page;
        int overTag;
        int underTag;
    };
    for (Case c : {Case{3, 12, 11}, Case{4, 22, 21}, Case{6, 36, 33}}) {
        SCOPED_TRACE(c.overTag);
        auto makeup = config_bench::createMakeupBench();
        show(makeup, c.page);
        ToolLayerPtr over = makeup->getTool(c.overTag);
        ToolLayerPtr under = makeup->getTool(c.underTag);
        // The point is 8 units above the lower edge, at mid-width, where the upper tool and its
        // companion overlap.
        Vec2 at = over->convertToWorldSpace({over->getContentSize().width / 2, 8});  // its foot
        // If the companion did not cover this point, the upper tool would get the touch without
        // any contest and the test would prove nothing about priority.
        ASSERT_TRUE(under->touchHit(at.x, at.y)) << "the tool lies over its companion";
        std::vector<int> began;
        for (const auto& t : {over, under})
            t->addTouchBeganAction(
                [&began](ToolLayer* tool, float, float) { began.push_back(tool->getTag()); });
        tap(at.x, at.y);
        // Both tools record their touches, so a single entry shows that the companion did not get
        // the touch as well.
        EXPECT_EQ(began, std::vector<int>{c.overTag});
        frames(20);
    }
}

TEST_F(ConfigBenchTest, NoToolLiesOverAnotherToolsTouchArea) {
    // Tools a child picks up lie side by side on every class: no two boxes of one page overlap,
    // so a finger on one never lands on its neighbour.
    for (DeviceClass d : {DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad}) {
        device(d);
        for (const std::string which : {"spa", "makeup"}) {
            SCOPED_TRACE(which);
            BenchLayerPtr bench =
                which == "spa" ? config_bench::createSpaBench() : config_bench::createMakeupBench();
            for (int page = 1; page <= bench->pages; ++page) {
                std::vector<ToolLayerPtr> tools;
                // Tools that cannot be picked up are left out: the static companions lie under
                // other tools on purpose.
                for (int i = 1; ToolLayerPtr t = bench->getTool(page, i); ++i)
                    if (t->canPickUp) tools.push_back(t);
                for (size_t a = 0; a < tools.size(); ++a)
                    for (size_t b = a + 1; b < tools.size(); ++b) {
                        const auto box = [](const ToolLayerPtr& t) {
                            const engine::Size s = t->getContentSize();
                            return std::array<float, 4>{
                                t->getPositionX() - s.width / 2, t->getPositionX() + s.width / 2,
                                t->getPositionY() - s.height / 2, t->getPositionY() + s.height / 2};
                        };
                        const auto p = box(tools[a]), q = box(tools[b]);
                        // Boxes overlap only when they do so on both axes, and an intrusion of up
                        // to half a unit is allowed for rounding. A box from 0 to 100 and one
                        // starting at 99.5 count as apart; one starting at 99 overlaps it on that
                        // axis.
                        const bool overlap = p[0] < q[1] - 0.5f && q[0] < p[1] - 0.5f && p[2] < q[3] - 0.5f &&
                                             q[2] < p[3] - 0.5f;
                        EXPECT_FALSE(overlap) << "page " << page << ": tools " << tools[a]->getTag()
                                              << " and " << tools[b]->getTag();
                    }
            }
        }
    }
}

// --- Dress benches ---

TEST_F(ConfigBenchTest, DressBenchCellsAtAPitchOf106WithTheNextButtonLast) {
    for (auto [d, first] :
         {std::pair{DeviceClass::IPhone5, Vec2{9, 96}}, std::pair{DeviceClass::IPad, Vec2{10, 110}}}) {
        device(d);
        for (auto bench :
             {config_bench::createDressBench(600, 300), config_bench::createDressManBench(600, 300)}) {
            EXPECT_FALSE(bench->paginated);
            EXPECT_EQ(bench->clickMoveThreshold, d == DeviceClass::IPad ? 40 : 20);
            for (int i = 1; i <= 7; ++i) {
                LayerPtr b = bench->getButton(i);
                ASSERT_TRUE(b);
                // Each cell is placed by its centre, 48 in from its corner. On the IPhone5 button
                // 3 is at x = 9 + 2 * 106 + 48 = 269 and y = 96 + 48 = 144.
                EXPECT_EQ(b->getPosition(), (Vec2{first.x + (i - 1) * 106 + 48, first.y + 48}));
                EXPECT_EQ(b->getLocalZOrder(), 1);
            }
            auto next = std::dynamic_pointer_cast<ButtonLayer>(bench->getButton(8));
            ASSERT_TRUE(next);
            EXPECT_EQ(next->minClickInterval, 2);
            const engine::Size box = next->getContentSize();
            // The next button takes the eighth place in the pitch, so on the IPhone5 its left edge
            // is at 9 + 742 = 751. Its centre sits a quarter of its own height below the centre
            // line of the cells.
            EXPECT_EQ(next->getPosition(),
                      (Vec2{first.x + 7 * 106 + box.width / 2, first.y + 48 - box.height / 4}));
            // The row ends past the next button by the margin it starts with.
            EXPECT_EQ(bench->containerSize, (engine::Size{first.x + 7 * 106 + box.width + first.x, 300}));
            EXPECT_EQ(next->defaultTouchSound, config_bench::kBenchTouchSound);
            // The seven cells and the next button.
            EXPECT_EQ(bench->container->getTouchResponders().size(), 8u);
        }
    }
    EXPECT_EQ(config_bench::createDressBench(600, 300)
                  ->getButton(3)
                  ->getChildByTag(SpriteLayer::IMAGE_TAG)
                  ->getImageFile(),
              "menu/dress/3.png");
    EXPECT_EQ(config_bench::createDressManBench(600, 300)
                  ->getButton(3)
                  ->getChildByTag(SpriteLayer::IMAGE_TAG)
                  ->getImageFile(),
              "menu/man/3.png");
}

TEST_F(ConfigBenchTest, DressBenchClicksOnlyForShortTouchesAndOnlyWhereTheStationGaveOne) {
    auto bench = config_bench::createDressBench(640, 300);
    show(bench);
    std::vector<int> clicks;
    // Button 3 gets no handler on purpose; its case below expects a plain tap on it to do nothing.
    for (int tag : {1, 2, 8}) bench->setOnClick(tag, [&clicks](Layer* b) { clicks.push_back(b->getTag()); });
    struct Case {
        int tag;
        float along;
        std::vector<int> clicks;
    };
    // The move threshold is 20 on this device and is inclusive: a drag of 20 still clicks, one of
    // 21 does not.
    for (Case c : {Case{1, 0, {1}}, Case{2, 20, {2}}, Case{2, 21, {}}, Case{3, 0, {}}}) {
        SCOPED_TRACE(c.tag);
        clicks.clear();
        Vec2 at = centre(*bench->getButton(c.tag));
        down(at.x, at.y);
        if (c.along != 0) move(at.x + c.along, at.y);
        up(at.x + c.along, at.y);
        EXPECT_EQ(clicks, c.clicks);
        frames(20);
    }
    // Later entries overwrite earlier ones, so the map keeps the last state of each node. Whatever
    // a touch dimmed must be undimmed at the end, also when the touch gave no click.
    std::map<engine::Node*, bool> dimmed;
    for (const auto& d : utils().dims) dimmed[d.node] = d.dim;
    for (auto [node, dim] : dimmed) EXPECT_FALSE(dim);
}

TEST_F(ConfigBenchTest, ScanThroughShowsTheFarEndThenScrollsBackUnlessATouchComes) {
    auto bench = config_bench::createDressBench(640, 300);
    show(bench);
    // At this offset the right end of the row meets the bench's right edge; it is negative because
    // the row is longer than 640.
    const Vec2 farEnd{640 - bench->containerLength(), 0};
    bench->scanThroughAnimate(0.5f, 0.5f);
    // The jump to the far end happens within the call, before any frame runs.
    EXPECT_EQ(bench->getContentOffset(), farEnd);
    // These 30 frames fall within the wait; the 32 after them cover the scroll back to the start.
    frames(30);
    EXPECT_EQ(bench->getContentOffset(), farEnd);
    frames(32);
    EXPECT_EQ(bench->getContentOffset(), (Vec2{0, 0}));

    bench->scanThroughAnimate(0.5f, 0.5f);
    frames(10);
    // The touch comes during the wait and is held. After 70 frames in all, more than the full run
    // above needed, the bench is still at the far end, so the touch cancelled the scroll back.
    down(300, 10);
    frames(60);
    EXPECT_EQ(bench->getContentOffset(), farEnd);
    up(300, 10);
}

}  // namespace
