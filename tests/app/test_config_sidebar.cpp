// SPDX-License-Identifier: MIT
// The item sidebars: items stacked upwards with their gap, tap versus drag at
// the pick thresholds of phones and tablets, the picked item enlarged and
// brought into view, the no-scale and no-sound flags, the reset item above
// item 1, clearing and refilling, a reload during a scan-through, a late pick
// while the scene leaves, the in-game wrapper and its slide, the icons the
// stations give their sidebars, and the look on every device class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/config_sidebar.h"
#include "content/config_sidebar_ingame.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "support/AppFixture.h"
#include "toolkit/SpriteLayer.h"

using apptest::App;
using apptest::AppOptions;
using config_sidebar::SidebarLayer;
using config_sidebar::SidebarLayerPtr;
using engine::Vec2;

namespace {

namespace fs = std::filesystem;

const char* const kHairIcon = "makeup/icons/hair/%d.png";  // 104 x 104
constexpr float kIcon = 104;
constexpr float kGap = 27;
// Height that one hair item adds to the container, its gap included: 104 + 27 = 131. The expected
// positions and offsets in the tests are built from this figure.
constexpr float kPitch = kIcon + kGap;
// Three pitches (393) fit into the view and four (524) do not, so a list of four or more hair
// items has a part that must be scrolled to.
constexpr float kViewHeight = 500;

std::string icon(int n) {
    char name[64];
    std::snprintf(name, sizeof name, kHairIcon, n);
    return name;
}

// One call of a pick handler: the tag of the item it was given and the point passed along with it.
struct Pick {
    int tag;
    Vec2 point;
};

/// A station-like scene: a plain background, the in-game sidebar wrapper
/// shown at the right edge (or the plain list in its place), the list in the
/// root's chain with priority 40.
struct Station {
    LayerPtr root;
    LayerPtr wrapper;
    SidebarLayerPtr list;
    std::vector<Pick> picks;

    // Builds the scene, puts the list in the touch chain and runs one frame, so a test can send
    // touches as soon as it has filled the list. The flags go unchanged to whichever creator is
    // used. In the plain variant `wrapper` stays null.
    explicit Station(App& app, bool inGame = true, bool noScale = false, bool noSound = false) {
        auto scene = engine::Scene::create();
        root = Layer::create();
        scene->addChild(root);
        root->addChild(engine::LayerColor::create({250, 236, 244, 255}), -1000);
        if (inGame) {
            wrapper = config_sidebar_ingame::createSidebar("menu/1.png", 160, kViewHeight, 15, kGap, noScale,
                                                           noSound);
            list = config_sidebar_ingame::getList(wrapper);
            list->setPositionX(list->getPosition().x + 5);
            // Half the wrapper's width in from the canvas edge is the shown position. For a 180
            // wide wrapper on a 640 wide canvas that is 550, the same x at which
            // toggleSidebar(wrapper, true) comes to rest in the wrapper test.
            wrapper->setPosition(__G__canvasSize.width - wrapper->getContentSize().width / 2,
                                 __G__canvasCenter.y);
            root->addChild(wrapper, 1002);
        } else {
            list = config_sidebar::createSidebar(160, kViewHeight, 15, kGap, noScale, noSound);
            list->setPosition(__G__canvasSize.width - 85, __G__canvasCenter.y);
            root->addChild(list, 1002);
        }
        list->setTouchPriority(40);
        root->addToTouchResponders(list);
        root->enableTouchDispatching(true);
        engine::Director::getInstance().replaceScene(scene);
        app.frame();
    }

    /// Items `last` down to 1 with the hair icons, recording every pick.
    void fill(int last, bool reset = false) {
        // Makes a second fill a reload instead of an append. The recorded picks are kept, so after
        // a refill the newest pick is at the back of `picks`.
        list->clear();
        // Counts down because later items are stacked above earlier ones: item 1 goes in last of
        // the numbered ones and ends up on top of them.
        for (int n = last; n >= 1; --n) list->addItem(icon(n), n, recorder());
        if (reset) list->addItem("menu/18.png", 1000, recorder());
    }
    // The handler captures this Station by address, so the Station must stay where it is, neither
    // copied nor moved, for as long as its items can be picked.
    SidebarLayer::PickHandler recorder() {
        return [this](Layer* item, Vec2 point) { picks.push_back({item->getTag(), point}); };
    }
    // Looks the item up anew on each call, so the result follows a refill. It is null when no
    // child has the tag or the child is not a Layer; centre() needs a tag that is in the list.
    LayerPtr item(int tag) const {
        return std::dynamic_pointer_cast<Layer>(list->container->getChildByTag(tag));
    }
    /// The world point at the centre of an item.
    Vec2 centre(int tag) const {
        LayerPtr i = item(tag);
        return i->convertToWorldSpace({i->getContentSize().width / 2, i->getContentSize().height / 2});
    }
    // Vertical scroll position: 0 shows the container's bottom end, and the view height minus the
    // container height shows its top end. For twelve hair items that top end is 500 - 1572 =
    // -1072.
    float offset() const { return list->getContentOffset().y; }
};

// Counts the pick sounds among all effects recorded by this App, so the figure grows over a test
// and starts again with a new App.
int clicks(App& app) {
    const auto& e = app.sounds().effects();
    return static_cast<int>(std::count_if(
        e.begin(), e.end(), [](const auto& play) { return play.file == config_sidebar::kPickSound; }));
}

TEST(ConfigSidebar, ItemsStackUpwardsWithTheirGapAndAShortListSitsAtTheTop) {
    App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
    Station s(app, /*inGame=*/false);
    s.fill(3);
    EXPECT_EQ(s.list->totalItems, 3);
    // The gap is counted once per item, the last one included: 3 * 131 = 393. That is why a gap
    // remains above the top item as well.
    EXPECT_FLOAT_EQ(s.list->totalItemHeight, 3 * kPitch);
    EXPECT_EQ(s.list->containerSize, (engine::Size{160, 3 * kPitch}));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Item 3 went in first and lies lowest, its bottom edge on the container's.
        EXPECT_EQ(s.item(n)->getPosition(), (Vec2{80 + 15, kIcon / 2 + (3 - n) * kPitch}));
        EXPECT_EQ(s.item(n)->getLocalZOrder(), 1);
    }
    // Fewer items than fill the view: the top end fills it, after the scan-through too.
    EXPECT_FLOAT_EQ(s.offset(), kViewHeight - 3 * kPitch);
    // The scan-through jumps to the bottom end at once, before its delay has passed, and then
    // travels to the top end. Delay and slide take 0.4 s together, so the 0.5 s below outlasts
    // them.
    s.list->scanThroughAnimate(0.1f, 0.3f);
    EXPECT_FLOAT_EQ(s.offset(), 0);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(s.offset(), kViewHeight - 3 * kPitch);
    // The top item's upper edge lies one gap below the view's top edge.
    EXPECT_NEAR(s.centre(1).y + kIcon / 2 + kGap, __G__canvasCenter.y + kViewHeight / 2, 0.01);
}

struct TouchCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    DeviceClass device;
    bool inGame;
    Vec2 across;  ///< first move, relative to the touch-down point
    // Applied downwards, as it is subtracted from y. The limit itself still picks: 20 passes and
    // 21 fails on phones, 40 passes and 41 fails on tablets.
    float drift;  ///< then this much further along the list
    bool picks;
};

class SidebarTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(SidebarTouch, TapVersusDragAtThePickThreshold) {
    const TouchCase& c = GetParam();
    App app({.frame = AppOptions::frameOf(c.device)});
    Station s(app, c.inGame);
    s.fill(12);
    // With twelve items at the top end, item 2 has its centre at 1362 - 1072 = 290 above the
    // view's bottom edge, well inside the 500 high view, so the touch lands on a visible item.
    const Vec2 p = s.centre(2);
    app.down(p.x, p.y);
    const Vec2 first = p + c.across;
    // The sideways move is sent on its own before the drift, because it decides who follows the
    // touch from then on. One diagonal move would blend the two and no longer test the item's own
    // count.
    app.move(first.x, first.y);
    app.move(first.x, first.y - c.drift);
    app.up(first.x, first.y - c.drift);
    // Stops the test here on a wrong count, since picks[0] is read below.
    ASSERT_EQ(s.picks.size(), c.picks ? 1u : 0u);
    EXPECT_EQ(clicks(app), c.picks ? 1 : 0);
    if (c.picks) {
        EXPECT_EQ(s.picks[0].tag, 2);
        EXPECT_EQ(s.picks[0].point, (Vec2{first.x, first.y - c.drift}));  // the release point
        // Checked without advancing time: the enlargement is in place as soon as the touch is
        // released.
        EXPECT_FLOAT_EQ(s.item(2)->getScale(), 1.2f);
    }
}

// Phones forgive 20 points, tablets 40. A tap along the list gets its pick
// from the list's click path; a sideways swipe across an in-game item hands
// the item the touch, and the drift counted is the item's own after that.
INSTANTIATE_TEST_SUITE_P(
    ConfigSidebar, SidebarTouch,
    ::testing::Values(TouchCase{"PhoneTap", DeviceClass::IPhone4, false, {0, 0}, 0, true},
                      TouchCase{"PhoneAlong20", DeviceClass::IPhone5, false, {0, 0}, 20, true},
                      TouchCase{"PhoneAlong21", DeviceClass::IPhone5, false, {0, 0}, 21, false},
                      TouchCase{"TabletAlong40", DeviceClass::IPad, false, {0, 0}, 40, true},
                      TouchCase{"TabletAlong41", DeviceClass::IPad, false, {0, 0}, 41, false},
                      TouchCase{"InGamePhoneAlong20", DeviceClass::IPhone4, true, {0, 0}, 20, true},
                      TouchCase{"InGameTabletAlong41", DeviceClass::IPad, true, {0, 0}, 41, false},
                      TouchCase{"InGamePhoneSwipeDrift20", DeviceClass::IPhone4, true, {-40, 0}, 20, true},
                      TouchCase{"InGamePhoneSwipeDrift21", DeviceClass::IPhone4, true, {-40, 0}, 21, false},
                      TouchCase{"InGameTabletSwipeDrift40", DeviceClass::IPad, true, {-40, 0}, 40, true},
                      TouchCase{"InGameTabletSwipeDrift41", DeviceClass::IPad, true, {-40, 0}, 41, false},
                      // The plain list's items are static: a swipe is a tap unless it drifts.
                      TouchCase{"PlainPhoneSwipe", DeviceClass::IPhone4, false, {-40, 0}, 0, true},
                      TouchCase{"PlainPhoneSwipeDrift21", DeviceClass::IPhone4, false, {-40, 0}, 21, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ConfigSidebar, APickEnlargesOnlyThePickedItemAndPicksItAgain) {
    App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
    Station s(app);
    s.fill(4);
    // The change from 2 to 3 shows that the former pick returns to normal size. The repeated 3
    // shows that picking the selected item again calls the handler and plays the sound once more,
    // while the scale stays at 1.2 and does not build up to 1.44.
    for (int tag : {2, 3, 3}) {
        const Vec2 p = s.centre(tag);
        app.tap(p.x, p.y);
        app.advance(0.2);
        for (int n = 1; n <= 4; ++n) EXPECT_FLOAT_EQ(s.item(n)->getScale(), n == tag ? 1.2f : 1.0f) << n;
        EXPECT_EQ(s.list->lastItemSelected.lock(), s.item(tag));
    }
    ASSERT_EQ(s.picks.size(), 3u);
    EXPECT_EQ(s.picks[2].tag, 3);
    EXPECT_EQ(clicks(app), 3);
}

TEST(ConfigSidebar, TheNoScaleAndNoSoundFlags) {
    struct Case {
        bool noScale, noSound;
    };
    // Runs all four combinations, each with its own App so that the sounds counted belong to that
    // case. The flags take away the enlargement or the sound and nothing else: the handler still
    // runs and the item is still remembered as selected.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.noScale << c.noSound);
        App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
        Station s(app, /*inGame=*/false, c.noScale, c.noSound);
        s.fill(3);
        const Vec2 p = s.centre(1);
        app.tap(p.x, p.y);
        EXPECT_EQ(s.picks.size(), 1u);
        EXPECT_FLOAT_EQ(s.item(1)->getScale(), c.noScale ? 1.0f : 1.2f);
        EXPECT_EQ(clicks(app), c.noSound ? 0 : 1);
        EXPECT_EQ(s.list->lastItemSelected.lock(), s.item(1));
    }
}

TEST(ConfigSidebar, APartlyHiddenItemSlidesIntoViewWithItsGap) {
    // Twelve items: the container is 1572 high, the top end shows at -1072.
    // Item n's centre lies at 1572 - 27 - 52 - (n - 1) * 131.
    struct Case {
        const char* name;
        float startOffset;
        int tag;
        float endOffset;
    };
    const Case cases[] = {
        {"fully shown stays", -1072, 1, -1072},
        {"cut at the bottom", -1072, 4, -(1100 - 52 - 27)},
        {"cut at the top", 0, 9, kViewHeight - (445 + 52 + 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
        Station s(app);
        s.fill(12);
        // Must come before centre() is asked, because the tap point depends on the scroll
        // position.
        s.list->setContentOffset({0, c.startOffset});
        const Vec2 p = s.centre(c.tag);
        // Tap the part of the item inside the view.
        const float y = c.startOffset == 0 ? p.y - 40 : p.y + 40;
        app.tap(p.x, y);
        ASSERT_EQ(s.picks.size(), 1u);
        app.advance(0.1);
        app.frame();
        EXPECT_FLOAT_EQ(s.offset(), c.endOffset);
        // The right offset alone could be a moment in a slide that is still running; this makes
        // sure that the list has come to rest there.
        EXPECT_FALSE(s.list->isContentOffsetAnimating());
    }
}

TEST(ConfigSidebar, TheResetItemLiesAboveItemOneAndPicksLikeAnyOther) {
    App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
    Station s(app);
    s.fill(4, /*reset=*/true);
    const LayerPtr reset = s.item(1000);
    ASSERT_TRUE(reset);
    EXPECT_EQ(s.list->totalItems, 5);
    // The reset icon counts with its own height of 100 instead of 104: 524 + 100 + 27 = 651. Its
    // centre lies at 524 + 50 = 574, above item 1 at 445.
    EXPECT_FLOAT_EQ(s.list->totalItemHeight, 4 * kPitch + 100 + kGap);
    EXPECT_FLOAT_EQ(reset->getPosition().y, 4 * kPitch + 50);
    EXPECT_GT(reset->getPosition().y, s.item(1)->getPosition().y);
    const Vec2 p = s.centre(1000);
    app.tap(p.x, p.y);
    ASSERT_EQ(s.picks.size(), 1u);
    EXPECT_EQ(s.picks[0].tag, 1000);
}

TEST(ConfigSidebar, ClearEmptiesTheListAndARefillEnlargesOnlyThePickedItem) {
    App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
    Station s(app);
    s.fill(12);
    Vec2 p = s.centre(1);
    app.tap(p.x, p.y);
    // Taken after the tap and right before clear(), so that the drop checked below can be put down
    // to clear() alone.
    const long withItems = engine::Node::liveCount();
    s.list->clear();
    EXPECT_EQ(s.list->totalItems, 0);
    EXPECT_FLOAT_EQ(s.list->totalItemHeight, 0);
    // The list holds its last pick as a weak pointer, so the selection does not keep a removed
    // item alive and expires with it.
    EXPECT_TRUE(s.list->lastItemSelected.expired());
    // An empty container falls back to the size of the view and not to zero height, although the
    // running item height does go to 0.
    EXPECT_EQ(s.list->containerSize, (engine::Size{160, kViewHeight}));
    EXPECT_EQ(s.list->container->getContentSize(), (engine::Size{160, kViewHeight}));
    EXPECT_TRUE(s.list->container->getTouchResponders().empty());
    EXPECT_EQ(s.list->container->getChildrenCount(), 0u);
    EXPECT_LT(engine::Node::liveCount(), withItems);  // the items are gone

    s.fill(6);
    p = s.centre(2);
    app.tap(p.x, p.y);
    for (int n = 1; n <= 6; ++n) EXPECT_FLOAT_EQ(s.item(n)->getScale(), n == 2 ? 1.2f : 1.0f) << n;
    // `picks` still begins with the tap on item 1 made before the refill, hence the look at the
    // last entry.
    EXPECT_EQ(s.picks.back().tag, 2);
}

TEST(ConfigSidebar, AReloadDuringAScanThroughNeverScrollsTheNewListBeyondItsEnds) {
    // The stations refill with a scan-through of 0.1 s delay and 0.3 s;
    // a second refill may come at any moment of the first one's.
    struct Case {
        double after;
        int second;
    };
    // The times fall in the delay (0.05), in the slide (0.2 and 0.35) and after its end (0.5).
    // Three items are shorter than the view and twelve are longer, so the top end lies on either
    // side of 0.
    const Case cases[] = {{0.05, 3}, {0.2, 3}, {0.35, 3}, {0.5, 3}, {0.05, 12}, {0.2, 12}, {0.35, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.after << " " << c.second);
        App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
        Station s(app);
        s.fill(36);
        s.list->scanThroughAnimate(0.1f, 0.3f);
        app.advance(c.after);
        s.fill(c.second);
        s.list->scanThroughAnimate(0.1f, 0.3f);
        // Read after the second fill, as it depends on the new content: 107 for three items and
        // -1072 for twelve. The first list of 36 had its top end at 500 - 4716 = -4216, so a slide
        // left over from it would break the lower bound.
        const float top = s.list->topEndOffset();
        // The frames have to cover the 0.4 s of delay and slide, because the check after the loop
        // expects the list to have arrived.
        for (int frame = 0; frame < 40; ++frame) {
            app.frame();
            // min and max put the two ends in order for both signs of `top`: the range is 0 to 107
            // for three items and -1072 to 0 for twelve. The 0.01 leaves room for float rounding.
            EXPECT_GE(s.offset(), std::min(0.0f, top) - 0.01f);
            EXPECT_LE(s.offset(), std::max(0.0f, top) + 0.01f);
        }
        EXPECT_FLOAT_EQ(s.offset(), top);
    }
}

TEST(ConfigSidebar, APickThatArrivesWhileTheSceneLeavesIsIgnored) {
    App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
    Station s(app);
    s.fill(4);
    const Vec2 p = s.centre(2);
    app.down(p.x, p.y);
    // The request comes between touch-down and release, so the touch begins as a normal tap and
    // would pick on release. It has to succeed, or the checks below would be looking at an
    // ordinary pick.
    ASSERT_TRUE(Layer::requestLeave(s.list.get()));
    app.up(p.x, p.y);
    EXPECT_TRUE(s.picks.empty());
    EXPECT_EQ(clicks(app), 0);
    EXPECT_FLOAT_EQ(s.item(2)->getScale(), 1.0f);
    EXPECT_TRUE(s.list->lastItemSelected.expired());
}

TEST(ConfigSidebar, TheInGameWrapperHoldsBackgroundAndListAndSlidesFromTheRight) {
    App app({.frame = AppOptions::frameOf(DeviceClass::IPhone4)});
    LayerPtr wrapper = config_sidebar_ingame::createSidebar("menu/1.png", 160, 500, 15, 27);
    auto background = std::dynamic_pointer_cast<SpriteLayer>(wrapper->getChildByTag(10086));
    ASSERT_TRUE(background);
    SidebarLayerPtr list = config_sidebar_ingame::getList(wrapper);
    ASSERT_TRUE(list);
    EXPECT_EQ(background->getLocalZOrder(), 1);
    EXPECT_EQ(list->getLocalZOrder(), 2);
    EXPECT_EQ(wrapper->getContentSize(), (engine::Size{180, 540}));  // the background's size
    EXPECT_EQ(background->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(list->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(list->getContentSize(), (engine::Size{160, 500}));
    EXPECT_TRUE(list->itemsCanMove);
    // A null handler is enough here, as the item is never tapped. Being movable is what lets an
    // in-game item take over a sideways swipe; items of the plain list are not.
    auto item = std::dynamic_pointer_cast<SpriteLayer>(list->addItem(icon(1), 1, nullptr));
    EXPECT_TRUE(item->canMove);
    EXPECT_FALSE(item->moveOnTouch);  // it does not move itself
    EXPECT_FALSE(config_sidebar::createSidebar(160, 500, 15, 27)->itemsCanMove);

    auto scene = engine::Scene::create();
    auto root = Layer::create();
    scene->addChild(root);
    // The slide runs as actions on the wrapper, so the wrapper is put into the running scene
    // before it is toggled.
    root->addChild(wrapper, 1002);
    engine::Director::getInstance().replaceScene(scene);
    app.frame();

    wrapper->setPosition(640, 520);  // where the stations start it on iphone4
    // The immediate toggle shifts the wrapper by its own width from wherever it is: 640 + 180 =
    // 820.
    config_sidebar_ingame::toggleSidebarAtOnce(wrapper, false);
    EXPECT_EQ(wrapper->getPosition(), (Vec2{820, 520}));
    // The animated toggle has a fixed goal instead of a distance. From 820 a shift by the width
    // would end at 640, but the wrapper comes to rest at 640 - 90 = 550, with half its width
    // inside the canvas edge. Hiding ends at 640 + 90 = 730.
    config_sidebar_ingame::toggleSidebar(wrapper, true);
    config_sidebar_ingame::toggleSidebar(wrapper, false);  // ignored: it is sliding
    app.advance(0.2);
    app.frame();
    EXPECT_EQ(wrapper->getPosition(), (Vec2{640 - 90, 520}));
    // Showing a wrapper that is already shown starts no action, so the hide that follows is not
    // ignored as one made during a slide.
    config_sidebar_ingame::toggleSidebar(wrapper, true);  // already there
    EXPECT_EQ(wrapper->getNumberOfRunningActions(), 0);
    config_sidebar_ingame::toggleSidebar(wrapper, false);
    app.advance(0.2);
    app.frame();
    EXPECT_EQ(wrapper->getPosition(), (Vec2{640 + 90, 520}));
    // From the hidden place at 730 the shift by 180 lands exactly on the shown place, 550.
    config_sidebar_ingame::toggleSidebarAtOnce(wrapper, true);
    EXPECT_EQ(wrapper->getPosition(), (Vec2{640 + 90 - 180, 520}));
}

TEST(ConfigSidebar, EveryIconTheStationsGiveTheirSidebarsExists) {
    struct Icons {
        const char* pattern;
        // Highest icon number of the set, itself included; numbering starts at 1. Raise it
        // together with the number of items a station adds, or the new icons go unchecked.
        int last;
    };
    const Icons icons[] = {
        {"makeup/icons/hair/%d.png", 36},       {"makeup/icons/pupil/%d.png", 12},
        {"dress/icons/earring/%d.png", 12},     {"dress/icons/necklace/%d.png", 12},
        {"makeup/icons/eyebrow/%d.png", 4},     {"makeup/icons/eyeline/%d.png", 4},
        {"makeup/icons/eyeshadow/%d.png", 16},  {"makeup/icons/eyelash/%d.png", 4},
        {"makeup/icons/blusher/%d.png", 4},     {"makeup/icons/lipstick/1/%d.png", 12},
        {"makeup/icons/lipstick/2/%d.png", 12}, {"dress/icons/dress/%d.png", 30},
        {"dress/icons/shoe/%d.png", 12},        {"dress/icons/bracelet/%d.png", 12},
        {"dress/icons/head/%d.png", 10},        {"dress/icons/bag/%d.png", 12},
        {"man/icons/shirt/%d.png", 12},         {"man/icons/vest/%d.png", 12},
        {"man/icons/coat/%d.png", 12},          {"man/icons/pant/%d.png", 12},
        {"man/icons/shoe/%d.png", 10},          {"man/icons/tie/%d.png", 10},
        {"man/icons/hand/%d.png", 10},
    };
    const fs::path root = fs::path(SALON_TEST_ASSETS) / "iPhone";
    // Collects the names so that one failed comparison prints the whole list of absent files
    // instead of stopping at the first.
    std::vector<std::string> missing;
    for (const char* fixed : {"menu/1.png", "menu/18.png", "menu/man/sidebg.png"})
        if (!fs::is_regular_file(root / fixed)) missing.push_back(fixed);
    for (const Icons& set : icons)
        for (int n = 1; n <= set.last; ++n) {
            char name[96];
            std::snprintf(name, sizeof name, set.pattern, n);
            if (!fs::is_regular_file(root / name)) missing.push_back(name);
        }
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_TRUE(fs::is_regular_file(fs::path(SALON_TEST_ASSETS) / "sfx/common/right side icon click.mp3"));
}

struct DeviceCase {
    const char* name;
    DeviceClass deviceClass;
};

class SidebarLook : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(SidebarLook, DrawsItsBackgroundAndIconsAtTheRightEdge) {
    const DeviceCase& d = GetParam();
    App app({.frame = AppOptions::frameOf(d.deviceClass)});
    Station s(app);
    s.fill(36, /*reset=*/true);
    s.list->scanThroughAnimate(0.1f, 0.3f);
    // Lets the 0.4 s scan-through finish, so that centre() gives resting positions. At the top end
    // the reset item and item 2 are both fully in view, which the colour checks below need.
    app.advance(0.5);
    const Vec2 p = s.centre(2);
    app.tap(p.x, p.y);
    app.advance(0.2);

    // The device name keeps the pictures of the three runs apart.
    const std::string shot = std::string(SALON_BINARY_DIR) + "/screenshots/sidebar-" + d.name + ".png";
    fs::create_directories(fs::path(shot).parent_path());
    ASSERT_TRUE(engine::Director::getInstance().saveScreenshot(shot));
    auto image = engine::Image::createFromFile(shot);
    ASSERT_TRUE(image);
    // Image pixels per world unit, taken from the widths and used for the height too, so picture
    // and visible area must have the same proportions.
    const float scale = static_cast<float>(image->getWidth()) / __G__visibleSize.width;
    // World y grows upwards from the bottom while image rows count down from the top, hence the
    // flip before scaling.
    auto at = [&](Vec2 world) {
        return image->colorAt(static_cast<int>(world.x * scale),
                              static_cast<int>((__G__visibleSize.height - world.y) * scale));
    };
    // Reference colour from the left side of the scene, away from the sidebar, where just the
    // plain background is drawn.
    const engine::Color4B plain = at({40, __G__canvasCenter.y});
    auto differs = [&](engine::Color4B c) { return c.r != plain.r || c.g != plain.g || c.b != plain.b; };
    EXPECT_TRUE(differs(at(s.centre(1000))));  // the reset item on top
    EXPECT_TRUE(differs(at(s.centre(2))));     // the picked item
    // The background's edge beside the icons.
    EXPECT_TRUE(differs(at({__G__canvasSize.width - 8, __G__canvasCenter.y})));
}

INSTANTIATE_TEST_SUITE_P(ConfigSidebar, SidebarLook,
                         ::testing::Values(DeviceCase{"iphone4", DeviceClass::IPhone4},
                                           DeviceCase{"iphone5", DeviceClass::IPhone5},
                                           DeviceCase{"ipad", DeviceClass::IPad}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
