// SPDX-License-Identifier: MIT
// The man's dress-up room: its categories and picks, the reset item, the
// menu's reset question, the record on forward and on the map (and none on
// the way home), the record kept for the next visit of the same man, the
// pick counter running across visits, one sparkle for quick picks, the touch
// lock after entry, no back-key action, the placement per device class and
// no node left behind after a visit.
#include <gtest/gtest.h>

#include <algorithm>

#include "DressPaths.h"
#include "ScenePaths.h"
#include "content/config_bench.h"
#include "content/config_model.h"
#include "content/config_sidebar_ingame.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/scene_dress_ladybro.h"

using apptest::App;
using apptest::AppOptions;
using namespace scenetest;
using config_model::kManDressTags;
namespace room = scene_dress_ladybro;

namespace {

// These tags are how the shared dresstest helpers find this room's nodes. The thin wrappers below
// pass the bundle on, so a test names only the app and the part it means. Designated initialisers
// must keep the order in which Room declares its fields.
const dresstest::Room kRoom{.background = room::kBackgroundLayerTag,
                            .figure = room::kFigureTag,
                            .bench = room::kBenchTag,
                            .sidebar = room::kSidebarTag,
                            .menu = room::kMenuTag,
                            .benchBackground = room::kBenchBackgroundTag,
                            .showBench = room::kShowBenchTag};

engine::NodePtr child(App& app, int tag) {
    return root(app)->getChildByTag(tag);
}
/// The image a part of the man shows, or "hidden".
std::string look(App& app, int tag) {
    return dresstest::look(app, kRoom, tag);
}
config_bench::DressBenchPtr bench(App& app) {
    return dresstest::bench(app, kRoom);
}
config_sidebar::SidebarLayerPtr list(App& app) {
    return dresstest::list(app, kRoom);
}
std::string iconOf(App& app, int tag) {
    return dresstest::iconOf(app, kRoom, tag);
}
// The range starts at 2 because sfx/man/1.mp3 is the entry sound, which the entry test finds
// played once on the way in. Counting it here would make a visit without picks look as if it had
// earned a voice.
int voices(App& app) {
    return dresstest::voices(app, "sfx/man/", 2, 5);
}

/// From a settled home: man `manId`'s room through the loading scene, settled
/// past its touch lock.
void enterRoom(App& app, int manId = 1, bool settle = true) {
    // The id has to be set first: the room is only created later, when the loading scene calls the
    // lambda, and the man's own defaults depend on it.
    __G__ManId = manId;
    routes::changeScene(config_preload::ladybro, [] { return room::create(); });
    // The loop ends on the frame the room becomes current, so time spent afterwards counts from
    // entry. At 60 frames a second the bound of 600 gives loading ten seconds before the assertion
    // below fails.
    for (int i = 0; i < 600 && current(app) != "DressLadyBroRoot"; ++i) app.frame();
    // A fatal assertion needs a void function, and it ends this helper only; the calling test
    // carries on after it.
    ASSERT_EQ(current(app), "DressLadyBroRoot");
    // One second after entry the room still ignores touches, so two are waited. Passing false
    // keeps the lock in place for the test that checks it.
    if (settle) app.advance(2);
}

void tapBench(App& app, int tag) {
    dresstest::tapBench(app, kRoom, tag);
}
void openCategory(App& app, int button) {
    dresstest::openCategory(app, kRoom, button);
}
void tapItem(App& app, int tag) {
    dresstest::tapItem(app, kRoom, tag);
}
// The number n is an item tag, so room::kResetItemTag works here as well as 1, 2, 3.
void pick(App& app, int button, int n) {
    dresstest::pick(app, kRoom, button, n);
}
void tapMenu(App& app, int kind) {
    dresstest::tapMenu(app, kRoom, kind);
}
void benchUp(App& app) {
    dresstest::benchUp(app, kRoom);
}
// Tests read the record and the current scene straight after this call, so it has to return with
// the show scene already running.
void forward(App& app) {
    dresstest::forward(app, kRoom);
}

// One row drives the whole list-and-pick test for a category. The strings hold full image paths
// because the folder names are not regular: shoe icons lie under man/icons/shoe, the worn shoes
// under man/shoes.
struct CategoryCase {
    room::Category category;
    // The reset item is not counted, so the sidebar is expected to hold one more than this.
    int items;
    int tag;
    const char* icon;   // of item 1
    const char* image;  // of the item picked
    int picked;
    // A pointer to member lets one test body read whichever record field belongs to the category.
    // An empty ItemNumber equals no int, so a pick that was never recorded fails the comparison.
    ItemNumber ManDressRecord::*field;
};

// The picks cover both ends of a list and places in between: shirt 12 of 12, shoes 10 of 10,
// trousers 1, tie 3. An offset by one in the tags would show at either end.
const CategoryCase kCategories[] = {
    {room::Category::Shirt, 12, kManDressTags.Shirt, "man/icons/shirt/1.png", "man/shirt/12.png", 12,
     &ManDressRecord::Shirt},
    {room::Category::Vest, 12, kManDressTags.Vest, "man/icons/vest/1.png", "man/vest/4.png", 4,
     &ManDressRecord::Vest},
    {room::Category::Coat, 12, kManDressTags.Coat, "man/icons/coat/1.png", "man/coat/7.png", 7,
     &ManDressRecord::Coat},
    {room::Category::Trousers, 12, kManDressTags.Pant, "man/icons/pant/1.png", "man/pant/1.png", 1,
     &ManDressRecord::Pant},
    {room::Category::Shoes, 10, kManDressTags.Shoes, "man/icons/shoe/1.png", "man/shoes/10.png", 10,
     &ManDressRecord::Shoes},
    {room::Category::Tie, 10, kManDressTags.Tie, "man/icons/tie/1.png", "man/tie/3.png", 3,
     &ManDressRecord::Tie},
    {room::Category::HandItem, 10, kManDressTags.Hand, "man/icons/hand/1.png", "man/hand/9.png", 9,
     &ManDressRecord::Hand},
};

TEST(ManDressUp, EachCategoryListsItsItemsUnderTheResetItemAndAPickIsWornAndRecorded) {
    for (const CategoryCase& c : kCategories) {
        // The category's enum value doubles as the index of its button on the bench.
        const int button = static_cast<int>(c.category);
        SCOPED_TRACE(c.image);
        // Each row gets its own App. Its startup enters the home scene, which empties the makeover
        // record, so nothing picked in one row reaches the next.
        App app;
        app.advance(2);
        enterRoom(app, 2);
        // Dropping the entry sounds allows the exact comparison below: opening a category plays
        // one click and no other effect.
        app.sounds().clear();
        openCategory(app, button);
        EXPECT_EQ(app.sounds().effectFiles(), std::vector<std::string>{"sfx/common/bottom icon click.mp3"});
        auto l = list(app);
        // Twelve shirts make 13 entries with the reset item. This is fatal because the lines below
        // dereference children by tag.
        ASSERT_EQ(l->totalItems, c.items + 1);
        EXPECT_EQ(iconOf(app, 1), c.icon);
        // Item 1 at the top under the reset item; the last item lowest.
        const float resetY = l->container->getChildByTag(room::kResetItemTag)->getPosition().y;
        // The y axis points up, so a larger y is higher in the list.
        EXPECT_GT(resetY, l->container->getChildByTag(1)->getPosition().y);
        EXPECT_GT(l->container->getChildByTag(1)->getPosition().y,
                  l->container->getChildByTag(c.items)->getPosition().y);

        tapItem(app, c.picked);
        EXPECT_EQ(look(app, c.tag), c.image);
        forward(app);
        EXPECT_EQ(current(app), "ShowRoot");
        EXPECT_EQ(__G__ManDress.*(c.field), c.picked);
        EXPECT_TRUE(__G__ManDress.dressDone);
    }
}

// A man who is sent on untouched still gets a full record: his default shirt, trousers, shoes and
// coat. Vest, tie and hand item have no default, so they stay hidden on him and empty in the
// record.
TEST(ManDressUp, NeverDressedForwardRecordsHisDefaultsAndSetsDressDone) {
    struct Case {
        int man, shirt, pant, shoes, coat;
    };
    for (const Case& c :
         {Case{1, 1, 1, 1, 1}, Case{2, 1, 2, 3, 3}, Case{3, 9, 4, 7, 6}, Case{4, 4, 8, 8, 11}}) {
        SCOPED_TRACE(c.man);
        App app;
        app.advance(2);
        enterRoom(app, c.man);
        EXPECT_EQ(look(app, kManDressTags.Vest), "hidden");
        EXPECT_EQ(look(app, kManDressTags.Tie), "hidden");
        EXPECT_EQ(look(app, kManDressTags.Hand), "hidden");
        forward(app);
        const ManDressRecord& r = __G__ManDress;
        EXPECT_TRUE(r.dressDone);
        EXPECT_EQ(r.Shirt, c.shirt);
        EXPECT_EQ(r.Pant, c.pant);
        EXPECT_EQ(r.Shoes, c.shoes);
        EXPECT_EQ(r.Coat, c.coat);
        // An ItemNumber in a condition tells whether a number is set, not whether it is zero, so
        // this checks that all three are empty.
        EXPECT_FALSE(r.Vest || r.Tie || r.Hand);
    }
}

TEST(ManDressUp, TheResetItemBringsBackHisDefaultOrTakesTheItemOff) {
    // Man 3: shirt 9, trousers 4, shoes 7, coat 6.
    struct Case {
        room::Category category;
        int tag;
        const char* after;
        ItemNumber ManDressRecord::*field;
        // std::nullopt marks a category without a default, where the reset takes the item off and
        // nothing is recorded.
        ItemNumber recorded;
    };
    const Case cases[] = {
        {room::Category::Shirt, kManDressTags.Shirt, "man/shirt/9.png", &ManDressRecord::Shirt, 9},
        {room::Category::Vest, kManDressTags.Vest, "hidden", &ManDressRecord::Vest, std::nullopt},
        {room::Category::Coat, kManDressTags.Coat, "man/coat/6.png", &ManDressRecord::Coat, 6},
        {room::Category::Trousers, kManDressTags.Pant, "man/pant/4.png", &ManDressRecord::Pant, 4},
        {room::Category::Shoes, kManDressTags.Shoes, "man/shoes/7.png", &ManDressRecord::Shoes, 7},
        {room::Category::Tie, kManDressTags.Tie, "hidden", &ManDressRecord::Tie, std::nullopt},
        {room::Category::HandItem, kManDressTags.Hand, "hidden", &ManDressRecord::Hand, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        App app;
        app.advance(2);
        enterRoom(app, 3);
        // Item 2 differs from each of man 3's defaults (9, 6, 4 and 7), so the look can only match
        // the expected one if the reset really changed it back.
        pick(app, static_cast<int>(c.category), 2);
        app.advance(2.5);  // the sparkle is over
        app.sounds().clear();
        tapItem(app, room::kResetItemTag);
        EXPECT_EQ(look(app, c.tag), c.after);
        auto blink = std::dynamic_pointer_cast<engine::ParticleSystem>(child(app, room::kParticleTag));
        EXPECT_FALSE(blink->isActive()) << "the reset item does not sparkle";
        forward(app);
        EXPECT_EQ(__G__ManDress.*(c.field), c.recorded);
    }
}

// Every third pick speaks, counted over both visits from zero in each App. With 2 then 1, the
// second visit makes pick 3 and speaks once. With 1 then 5 it makes picks 2 to 6 and speaks at 3
// and 6. With 4 then 2 it makes picks 5 and 6 and speaks at 6.
TEST(ManDressUp, ThePickCounterRunsOnAcrossVisits) {
    struct Case {
        int firstVisit, secondVisit, voicesInSecond;
    };
    for (const Case& c : {Case{2, 1, 1}, Case{0, 2, 0}, Case{3, 3, 1}, Case{1, 5, 2}, Case{4, 2, 1}}) {
        SCOPED_TRACE(std::to_string(c.firstVisit) + " then " + std::to_string(c.secondVisit));
        App app;
        app.advance(2);
        enterRoom(app, 1);
        openCategory(app, static_cast<int>(room::Category::Tie));
        for (int i = 0; i < c.firstVisit; ++i) tapItem(app, 1 + i);
        tapMenu(app, MenuLayer::typeMap);
        app.advance(3);
        ASSERT_EQ(current(app), "MapRoot");
        enterRoom(app, 1);
        // Voices of the first visit are dropped here, so the count below belongs to the second
        // visit alone.
        app.sounds().clear();
        openCategory(app, static_cast<int>(room::Category::Shirt));
        for (int i = 0; i < c.secondVisit; ++i) tapItem(app, 1 + i);
        EXPECT_EQ(voices(app), c.voicesInSecond);
    }
}

TEST(ManDressUp, TheNextVisitOfTheSameManStartsFromHisRecord) {
    App app;
    app.advance(2);
    enterRoom(app, 4);
    pick(app, static_cast<int>(room::Category::Vest), 5);
    // The vest list is still open, so this replaces vest 5 by vest 6; the record must hold the
    // last pick.
    tapItem(app, 6);
    pick(app, static_cast<int>(room::Category::Shoes), 2);
    // Resetting a coat that was never changed records his default, which for man 4 is 11.
    pick(app, static_cast<int>(room::Category::Coat), room::kResetItemTag);
    tapMenu(app, MenuLayer::typeMap);
    app.advance(3);
    ASSERT_EQ(current(app), "MapRoot");
    // This must be a copy. The second visit writes the same global again, and a reference would
    // make the comparisons at the end check the record against itself.
    const ManDressRecord first = __G__ManDress;
    EXPECT_EQ(first.Vest, 6);
    EXPECT_EQ(first.Shoes, 2);
    EXPECT_EQ(first.Coat, 11);

    enterRoom(app, 4);
    EXPECT_EQ(look(app, kManDressTags.Vest), "man/vest/6.png");
    EXPECT_EQ(look(app, kManDressTags.Shoes), "man/shoes/2.png");
    // He never had his shirt changed, so the first visit recorded his default 4 and the second
    // visit shows it.
    EXPECT_EQ(look(app, kManDressTags.Shirt), "man/shirt/4.png");
    EXPECT_EQ(look(app, kManDressTags.Tie), "hidden");
    forward(app);
    const ManDressRecord& again = __G__ManDress;
    EXPECT_EQ(again.Shirt, first.Shirt);
    EXPECT_EQ(again.Pant, first.Pant);
    EXPECT_EQ(again.Shoes, first.Shoes);
    EXPECT_EQ(again.Coat, first.Coat);
    EXPECT_EQ(again.Vest, first.Vest);
    EXPECT_EQ(again.Tie, first.Tie);
    EXPECT_EQ(again.Hand, first.Hand);
}

TEST(ManDressUp, ForwardAndMapRecordHomeDoesNot) {
    struct Case {
        const char* way;
        bool records;
        const char* lands;
    };
    for (const Case& c : {Case{"next button", true, "ShowRoot"}, Case{"map button", true, "MapRoot"},
                          Case{"home button", false, "HomeRoot"}}) {
        SCOPED_TRACE(c.way);
        App app;
        app.advance(2);
        enterRoom(app, 2);
        pick(app, static_cast<int>(room::Category::HandItem), 8);
        const std::string way = c.way;
        if (way == "next button") {
            // Picking slid the bench below the canvas, so it has to come up before its next button
            // can be tapped. The steps of forward() are done by hand to read the record half a
            // second after the tap.
            benchUp(app);
            // The next button follows the category cells, so the cell count is its index.
            tapBench(app, config_bench::DressBench::kCells);
        } else if (way == "map button") {
            tapMenu(app, MenuLayer::typeMap);
        } else {
            tapMenu(app, MenuLayer::typeHome);
            app.advance(0.1);
            // Going home asks first; button 0 confirms.
            app.answerDialog(0);
        }
        app.advance(0.5);
        // The hand item is the one thing picked, so its presence tells whether the visit was
        // recorded, and dressDone has to agree with it.
        EXPECT_EQ(__G__ManDress.Hand.has_value(), c.records);
        EXPECT_EQ(__G__ManDress.dressDone, c.records);
        app.advance(3);
        EXPECT_EQ(current(app), c.lands);
    }
}

TEST(ManDressUp, TheMenusResetAsksAndActsOnlyOnYes) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "Cancel");
        App app;
        app.advance(2);
        enterRoom(app, 2);  // shirt 1, trousers 2, shoes 3, coat 3
        // Each pick differs from man 2's defaults, and the tie has none, so Yes and Cancel lead to
        // different looks in all three categories.
        pick(app, static_cast<int>(room::Category::Shirt), 5);
        pick(app, static_cast<int>(room::Category::Tie), 4);
        pick(app, static_cast<int>(room::Category::Coat), 9);
        tapMenu(app, MenuLayer::typeReset);
        app.advance(0.6);
        ASSERT_EQ(app.dialogs().size(), 1u);
        EXPECT_EQ(app.dialogs()[0].texts.title, "Reset");
        EXPECT_EQ(app.dialogs()[0].texts.message, "Are you sure you want to reset and start over?");
        EXPECT_EQ(app.dialogs()[0].texts.buttons, (std::vector<std::string>{"Yes", "Cancel"}));
        // The answer is an index into the button texts checked above: 0 is Yes, 1 is Cancel.
        app.answerDialog(yes ? 0 : 1);
        // The two waits bracket the 0.2 s delay. At 0.15 s the tie must still be on, at 0.25 s the
        // reset must have happened.
        app.advance(0.15);
        EXPECT_EQ(look(app, kManDressTags.Tie), "man/tie/4.png") << "0.2 s after the answer";
        app.advance(0.1);
        EXPECT_EQ(look(app, kManDressTags.Shirt), yes ? "man/shirt/1.png" : "man/shirt/5.png");
        EXPECT_EQ(look(app, kManDressTags.Coat), yes ? "man/coat/3.png" : "man/coat/9.png");
        EXPECT_EQ(look(app, kManDressTags.Tie), yes ? "hidden" : "man/tie/4.png");
        app.advance(0.5);
        // Yes brings the bench back up.
        const float benchY = child(app, room::kBenchBackgroundTag)->getPosition().y;
        // The last pick left the bench below the canvas, at a negative y. Cancel has to leave it
        // there, so its position tells the two answers apart.
        EXPECT_EQ(benchY > 0, yes);
        forward(app);
        EXPECT_EQ(__G__ManDress.Shirt, yes ? 1 : 5);
        // Both branches are spelled as ItemNumber because the conditional operator needs one
        // common type for an empty value and a number.
        EXPECT_EQ(__G__ManDress.Tie, yes ? ItemNumber{} : ItemNumber{4});
    }
}

TEST(ManDressUp, EntryPlaysTheRoomShowsTheBannerHopsTheNextButtonAndQuickPicksSparkleOnce) {
    App app;
    app.advance(2);
    // Cleared before the room is entered, not after, so the log keeps the sounds that the entry
    // itself plays.
    app.sounds().clear();
    enterRoom(app, 1);
    EXPECT_EQ(app.sounds().currentMusic(), "sfx/bgs/2.mp3");
    EXPECT_TRUE(app.sounds().currentMusicLoops());
    auto files = app.sounds().effectFiles();
    EXPECT_EQ(std::count(files.begin(), files.end(), "sfx/man/1.mp3"), 1);
    EXPECT_GE(app.ads()->count("showBannerAd"), 1);
    EXPECT_EQ(app.ads()->count("showInterstitial"), 0);
    // The next button hops in place: one hop a second, half its height.
    LayerPtr next = bench(app)->getButton(config_bench::DressBench::kCells);
    const float startY = next->getPosition().y;
    float lowest = startY, highest = startY;
    // Sixty frames are one second and therefore one whole hop. The range seen covers the full
    // height, and the last frame lands back near the start, which is why the second check allows
    // half a point.
    for (int i = 0; i < 60; ++i) {
        app.frame();
        lowest = std::min(lowest, next->getPosition().y);
        highest = std::max(highest, next->getPosition().y);
    }
    EXPECT_NEAR(highest - lowest, next->getContentSize().height / 2, 2);
    EXPECT_NEAR(next->getPosition().y, startY, 0.5) << "a second later it is where it was";

    auto blink = std::dynamic_pointer_cast<engine::ParticleSystem>(child(app, room::kParticleTag));
    EXPECT_FALSE(blink->isActive());
    pick(app, static_cast<int>(room::Category::Tie), 1);
    EXPECT_TRUE(blink->isActive());
    // The second pick comes one second into the sparkle. After another 1.1 s the first pick is
    // over 2 s old but the second is not, so a pick that restarted the timer would leave the
    // sparkle active here.
    app.advance(1);
    tapItem(app, 2);
    app.advance(1.1);
    EXPECT_FALSE(blink->isActive()) << "stopped 2 s after the first pick";
}

TEST(ManDressUp, TheSameCategoryAgainKeepsItsListAndTouchesWaitForTheRoomToSettle) {
    App app;
    app.advance(2);
    enterRoom(app, 1, false);
    app.advance(1.0);  // 1 s after entry, locked
    // Only the bare bench tap is used here, since no list is expected to open; the item count of 0
    // shows that the touch was dropped.
    tapBench(app, static_cast<int>(room::Category::Vest));
    app.advance(0.3);
    EXPECT_EQ(list(app)->totalItems, 0);
    app.advance(1.0);
    openCategory(app, static_cast<int>(room::Category::Vest));
    ASSERT_EQ(list(app)->totalItems, 13);
    // Holding the pointer keeps this node alive, so a rebuilt list could not place a new item at
    // the same address and pass the comparison below.
    engine::NodePtr firstItem = list(app)->container->getChildByTag(1);
    tapItem(app, 3);
    app.advance(0.3);
    // Bench back up, then the vest again: the same items, item 3 still enlarged.
    benchUp(app);
    openCategory(app, static_cast<int>(room::Category::Vest));
    EXPECT_EQ(list(app)->container->getChildByTag(1), firstItem);
    EXPECT_FLOAT_EQ(list(app)->container->getChildByTag(3)->getScale(), 1.2f);
}

TEST(ManDressUp, TheBackKeyDoesNothingHere) {
    App app(AppOptions{.platform = engine::Platform::Android, .frame = {640, 1136}});
    app.advance(2);
    enterRoom(app, 1);
    engine::Director::getInstance().dispatchKeyBack();
    app.advance(1);
    EXPECT_TRUE(app.dialogs().empty());
    EXPECT_EQ(current(app), "DressLadyBroRoot");
}

TEST(ManDressUp, OnEveryDeviceClassTheRoomFitsTheCanvasAndTheSidebarWaitsBeyondItsEdge) {
    for (DeviceClass deviceClass : {DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad}) {
        SCOPED_TRACE(deviceClassName(deviceClass));
        App app(AppOptions{.frame = AppOptions::frameOf(deviceClass)});
        app.advance(2);
        enterRoom(app, 1);
        // The bench and its background span the canvas, one height alike.
        EXPECT_EQ(bench(app)->getContentSize().width, __G__canvasSize.width);
        EXPECT_EQ(child(app, room::kBenchBackgroundTag)->getContentSize().height,
                  bench(app)->getContentSize().height);
        // Hidden on entry: wholly beyond the right edge of the canvas.
        auto wrapper = child(app, room::kSidebarTag);
        // Positions are centres here, so half the width is taken off to get the left edge. A
        // wrapper 200 wide on a canvas of 640 has to sit at 740 or further right.
        EXPECT_GE(wrapper->getPosition().x - wrapper->getContentSize().width / 2, __G__canvasSize.width);
        // The show bench lies inside the canvas.
        auto showBench = child(app, room::kShowBenchTag);
        const engine::Size s = showBench->getContentSize();
        EXPECT_GE(showBench->getPosition().x - s.width / 2, 0);
        EXPECT_LE(showBench->getPosition().x + s.width / 2, __G__canvasSize.width);
        EXPECT_GE(showBench->getPosition().y - s.height / 2, 0);
        // A category slides the sidebar in against the right edge and the bench below the canvas.
        openCategory(app, 1);
        EXPECT_EQ(wrapper->getPosition().x, __G__canvasSize.width - wrapper->getContentSize().width / 2);
        EXPECT_LT(child(app, room::kBenchBackgroundTag)->getPosition().y, 0);
    }
}

TEST(ManDressUp, AVisitLeavesNoNodeBehind) {
    App app;
    app.advance(3);
    // The count is taken once the home has settled. The visit ends in the same scene after the
    // same three seconds, so a node the room or the map failed to release shows as a difference.
    const long baseline = engine::Node::liveCount();
    enterRoom(app, 2);
    pick(app, static_cast<int>(room::Category::Coat), 4);
    pick(app, static_cast<int>(room::Category::HandItem), 2);
    tapMenu(app, MenuLayer::typeReset);
    app.advance(0.6);
    app.answerDialog(0);
    // The reset acts 0.2 s after the answer, so this wait makes sure it has run before the room is
    // left.
    app.advance(0.5);
    tapMenu(app, MenuLayer::typeMap);
    app.advance(3);
    ASSERT_EQ(current(app), "MapRoot");
    mapToHome(app);
    ASSERT_EQ(current(app), "HomeRoot");
    app.advance(3);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

}  // namespace
