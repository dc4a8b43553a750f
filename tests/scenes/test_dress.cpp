// SPDX-License-Identifier: MIT
// The girl's dress-up room: the seven categories and their sidebars, picks
// dressing her (with one sparkle for quick picks and a voice on every third),
// reset items, back images, the menu's reset with its question, the record on
// forward and on map, the makeover state dressing her across visits, the
// snapshot surviving the room, the touch lock on entry, and no node left
// behind after a round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DressPaths.h"
#include "ScenePaths.h"
#include "content/config_bench.h"
#include "content/config_model.h"
#include "content/config_sidebar_ingame.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "scenes/scene_dress.h"
#include "scenes/scene_show.h"
#include "toolkit/MenuLayer.h"

using apptest::App;
using namespace scenetest;
using config_model::kGirlTags;
using scene_dress::Category;

namespace {

// Passed both to mapToStation and to tapStation, so the quick way into the room and the
// step-by-step entry test go through the same sign.
constexpr int kDressUpStation = 5;
constexpr const char* kClick = "sfx/common/bottom icon click.mp3";

// --- Getting around ---

const dresstest::Room kRoom{.background = scene_dress::kBackgroundTag,
                            .figure = scene_dress::kFigureTag,
                            .bench = scene_dress::kBenchTag,
                            .sidebar = scene_dress::kSidebarTag,
                            .menu = scene_dress::kMenuTag,
                            .benchBackground = scene_dress::kBenchBackgroundTag,
                            .showBench = scene_dress::kShowBenchTag};

// This and the next few wrappers bind the shared dresstest helpers to kRoom, so the tests name
// only the app. A tag that changes in scene_dress needs changing in kRoom alone.
LayerPtr figure(App& app) {
    return dresstest::figure(app, kRoom);
}
config_bench::DressBenchPtr bench(App& app) {
    return dresstest::bench(app, kRoom);
}
LayerPtr sidebar(App& app) {
    return dresstest::sidebar(app, kRoom);
}
config_sidebar::SidebarLayerPtr list(App& app) {
    return dresstest::list(app, kRoom);
}
/// The image a part of her figure shows, or "hidden".
std::string look(App& app, int tag) {
    return dresstest::look(app, kRoom, tag);
}
std::string iconOf(App& app, int tag) {
    return dresstest::iconOf(app, kRoom, tag);
}

// Counts exact matches of the path among the recorded effects. Tests that want the plays of a
// single step call sounds().clear() just before it, otherwise earlier clicks would be added in.
int plays(App& app, const std::string& file) {
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

// The bounds 2 and 11 leave out sfx/dress/1.mp3, which the entry test expects once on arrival and
// which must not be taken for a voice earned by picks.
int voices(App& app) {
    return dresstest::voices(app, "sfx/dress/", 2, 11);
}

/// A settled map reached from a settled home with girl `girl`.
void toMap(App& app, int girl = 1) {
    // Gives the home scene time to settle before the first tap. The ASSERT below works only in a
    // function returning void, so this helper and mapToDress have to stay void.
    app.advance(2);
    homeToMap(app, girl);
    ASSERT_EQ(current(app), "MapRoot");
}

/// From the map: the dress-up sign, the loading scene and the room's 1.7 s of calm.
void mapToDress(App& app) {
    mapToStation(app, kDressUpStation);
    ASSERT_EQ(current(app), "DressRoot");
    // Two seconds outlast the 1.7 s touch lock, so a test may tap as soon as this returns. The
    // entry test avoids this helper because it has to act while the lock still holds.
    app.advance(2);
}

void tapBenchButton(App& app, int tag) {
    dresstest::tapBench(app, kRoom, tag);
}
// The category's enum value doubles as the tag of its bench button. The values run from 1 to
// kCategoryCount, as the record check in the first test also assumes.
void tapCategory(App& app, Category c) {
    dresstest::openCategory(app, kRoom, static_cast<int>(c));
}
void tapItem(App& app, int tag) {
    dresstest::tapItem(app, kRoom, tag);
    // This wait is part of the clock in the sparkle test, whose times count 0.2 s for each tapped
    // item. Changing it shifts those sums.
    app.advance(0.2);
}
// Opens the category first, so it works whatever the sidebar shows at the time. When the right
// list is already open, tapItem alone is enough and costs less time. `n` may also be
// kResetItemTag.
void pick(App& app, Category c, int n) {
    tapCategory(app, c);
    tapItem(app, n);
}
void tapMenu(App& app, int kind) {
    dresstest::tapMenu(app, kRoom, kind);
}
void askReset(App& app) {
    tapMenu(app, MenuLayer::typeReset);
}
void forward(App& app) {
    dresstest::forward(app, kRoom);
}

/// A stand-in for the makeup station's face layer, with one painted image.
std::shared_ptr<engine::Node> faceLayer() {
    auto face = Layer::create();
    face->setContentSize({640, 400});
    // Must stay the first child and a Sprite: the snapshot test takes getChildren().front() and
    // casts it to reach the painted image.
    face->addChild(engine::Sprite::create("dress/eyelash.png"));
    return face;
}

// --- Categories ---

struct CategoryCase {
    Category category;
    const char* icon1;
    // Without the reset item: the list's total is expected to be one more, so 30 dresses give 31
    // entries.
    int items;
    // The tag of the part on her figure, which is not always named after the category: the bag is
    // looked up under Hand.
    int part;
    const char* image2;  // what item 2 puts on her
    // What the reset item leaves on her, valid for girl 1 only, the default of toMap. Dress and
    // shoes fall back to the girl's own pair, so girl 3 would get dress 26 here; the other
    // categories become empty.
    const char* afterReset;
};

const CategoryCase kCategories[] = {
    {Category::Dress, "dress/icons/dress/1.png", 30, kGirlTags.Dress, "dress/dress/2.png",
     "dress/dress/1.png"},
    {Category::Shoes, "dress/icons/shoe/1.png", 12, kGirlTags.Shoes, "dress/shoes/2.png",
     "dress/shoes/1.png"},
    {Category::Necklace, "dress/icons/necklace/1.png", 12, kGirlTags.Necklace, "dress/necklace/2.png",
     "hidden"},
    {Category::Earrings, "dress/icons/earring/1.png", 12, kGirlTags.Earrings, "dress/earring/2.png",
     "hidden"},
    {Category::Bracelet, "dress/icons/bracelet/1.png", 12, kGirlTags.Bracelet, "dress/bracelet/2.png",
     "hidden"},
    {Category::Headwear, "dress/icons/head/1.png", 10, kGirlTags.Headwear, "dress/headwear/2.png", "hidden"},
    {Category::Bag, "dress/icons/bag/1.png", 12, kGirlTags.Hand, "dress/bag/2.png", "hidden"},
};

TEST(DressScene, EachCategorySlidesTheBenchOutFillsTheSidebarAndDressesHer) {
    // Each row starts over with its own App, because the record checked at the end expects the
    // other six categories to be untouched. A shared room would carry the picks of earlier rows
    // along.
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(c.icon1);
        App app;
        toMap(app);
        mapToDress(app);
        LayerPtr back =
            std::static_pointer_cast<Layer>(root(app)->getChildByTag(scene_dress::kBenchBackgroundTag));
        const float h = back->getContentSize().height;
        const float w = sidebar(app)->getContentSize().width;
        // Drops the sounds of the way here, so that the count of one click below belongs to the
        // category tap alone.
        app.sounds().clear();

        tapCategory(app, c.category);
        EXPECT_EQ(plays(app, kClick), 1);
        // The position is the layer's centre, so h / 2 below the canvas's lower edge puts it just
        // out of sight. With h = 100 and the edge at 0, y goes from 50 when shown to -50 when
        // hidden.
        EXPECT_FLOAT_EQ(back->getPosition().y, __G__canvasOrigin.y - h / 2);
        // Bench and background slide together, so the bench is measured with the background's
        // height and not with its own.
        EXPECT_FLOAT_EQ(bench(app)->getPosition().y, __G__canvasOrigin.y - h / 2);
        EXPECT_FLOAT_EQ(sidebar(app)->getPosition().x, __G__canvasSize.width - w / 2);
        // Item 1 on top, the reset item above it.
        EXPECT_EQ(list(app)->totalItems, c.items + 1);
        EXPECT_EQ(iconOf(app, 1), c.icon1);
        EXPECT_EQ(iconOf(app, scene_dress::kResetItemTag), "menu/18.png");
        EXPECT_GT(list(app)->container->getChildByTag(scene_dress::kResetItemTag)->getPosition().y,
                  list(app)->container->getChildByTag(1)->getPosition().y);

        tapItem(app, 2);
        EXPECT_EQ(look(app, c.part), c.image2);
        tapItem(app, scene_dress::kResetItemTag);
        EXPECT_EQ(look(app, c.part), c.afterReset);
        // Puts item 2 on again after the reset, because the record read after leaving expects 2
        // for this category.
        tapItem(app, 2);

        // The show-bench button brings the bench back and sends the sidebar away.
        app.sounds().clear();
        tapChild(app, scene_dress::kShowBenchTag);
        app.advance(0.6);  // the button's press, then the slides
        EXPECT_EQ(plays(app, kClick), 1);
        EXPECT_FLOAT_EQ(back->getPosition().y, __G__canvasOrigin.y + h / 2);
        EXPECT_FLOAT_EQ(sidebar(app)->getPosition().x, __G__canvasSize.width + w / 2);

        forward(app);
        EXPECT_EQ(current(app), "ShowRoot");
        const GirlDressRecord& r = __G__GirlDress;
        EXPECT_TRUE(r.dressDone);
        // The order has to follow the Category enum, since index i is read as category i + 1. A
        // new category needs an entry here as well as a higher kCategoryCount.
        const ItemNumber recorded[] = {r.Dress, r.Shoes, r.Necklace, r.Earring, r.Bracelet, r.Head, r.Hand};
        for (int i = 0; i < scene_dress::kCategoryCount; ++i) {
            const auto category = static_cast<Category>(i + 1);
            // The picked category holds 2, an untouched dress or pair of shoes holds girl 1's
            // default 1, and anything else holds nullopt, meaning nothing worn. In the Bag row
            // that gives Dress 1, Shoes 1, Hand 2 and four empty entries.
            ItemNumber expected = category == c.category                                       ? ItemNumber(2)
                                  : category == Category::Dress || category == Category::Shoes ? ItemNumber(1)
                                                                                               : std::nullopt;
            EXPECT_EQ(recorded[i], expected) << "category " << i + 1;
        }
    }
}

TEST(DressScene, TappingTheShownCategoryAgainKeepsTheSidebarAsItWas) {
    App app;
    toMap(app);
    mapToDress(app);
    pick(app, Category::Dress, 12);
    auto l = list(app);
    // Remembered together with the selected item after the pick, because a refill would be free to
    // change both. Comparing them later shows that the list was left alone, not merely filled
    // again with the same dresses.
    const engine::Vec2 offset = l->getContentOffset();
    LayerPtr picked = l->lastItemSelected.lock();
    // Fatal on purpose: `picked` is dereferenced further down.
    ASSERT_NE(picked, nullptr);
    tapChild(app, scene_dress::kShowBenchTag);
    app.advance(0.3);
    tapCategory(app, Category::Dress);
    EXPECT_EQ(l->lastItemSelected.lock(), picked);
    EXPECT_EQ(l->getContentOffset(), offset);
    // The selected item is shown enlarged, and that mark too has to survive the bench coming and
    // going.
    EXPECT_FLOAT_EQ(picked->getScale(), 1.2f);
    // Another category reloads it.
    tapCategory(app, Category::Shoes);
    EXPECT_EQ(l->totalItems, 13);
    // `picked` still keeps the old item alive, so the weak pointer cannot have run out by itself.
    // Null here means that the list dropped its selection when it was refilled.
    EXPECT_EQ(l->lastItemSelected.lock(), nullptr);
}

// --- Sparkle and voice ---

TEST(DressScene, EveryThirdPickSpeaksAndResetItemsDoNotCount) {
    struct Step {
        Category category;
        int item;  // kResetItemTag: the reset item
        // A running total since the sounds were cleared, not the number of voices for this one
        // step.
        int voicesAfter;
    };
    // Counted picks are Dress 3, Dress 4 and Bag 5, which brings the first voice, then Necklace 1
    // twice and Headwear 2, the sixth, which brings the second. The two reset items sit between
    // them and must move neither the counter nor the total.
    const Step steps[] = {
        {Category::Dress, 3, 0},
        {Category::Dress, 4, 0},
        {Category::Shoes, scene_dress::kResetItemTag, 0},
        {Category::Bag, 5, 1},
        {Category::Bag, scene_dress::kResetItemTag, 1},
        {Category::Necklace, 1, 1},
        {Category::Necklace, 1, 1},  // the same item again counts
        {Category::Headwear, 2, 2},
    };
    App app;
    toMap(app);
    mapToDress(app);
    // Starts the total at zero after the sounds of entering.
    app.sounds().clear();
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        pick(app, s.category, s.item);
        EXPECT_EQ(voices(app), s.voicesAfter);
    }
    // The voice counter starts again on every visit.
    tapMenu(app, MenuLayer::typeMap);
    app.advance(3);
    mapToDress(app);
    // Clears the two voices of the first visit, so the totals below count this visit alone.
    app.sounds().clear();
    pick(app, Category::Dress, 3);
    pick(app, Category::Dress, 4);
    EXPECT_EQ(voices(app), 0);
    pick(app, Category::Dress, 5);
    EXPECT_EQ(voices(app), 1);
}

TEST(DressScene, QuickPicksGiveOneSparkleOfTwoSecondsAndResetItemsNone) {
    App app;
    toMap(app);
    mapToDress(app);
    // Fetched once and kept for the whole test: the same effect node is switched on and off rather
    // than made anew for each pick.
    auto effect =
        std::static_pointer_cast<engine::ParticleSystem>(root(app)->getChildByTag(scene_dress::kEffectTag));
    EXPECT_FALSE(effect->isActive());
    tapCategory(app, Category::Dress);
    tapItem(app, scene_dress::kResetItemTag);
    EXPECT_FALSE(effect->isActive());
    tapItem(app, 3);  // 0.2 s after the pick
    EXPECT_TRUE(effect->isActive());
    app.advance(1.0);
    // At 1.2 s into the sparkle. A restart here would keep it running until about 3.2 s, so
    // finding it inactive at 2.1 s below shows that the second pick left the first one's two
    // seconds alone.
    tapItem(app, 4);   // does not restart it
    app.advance(0.5);  // 1.9 s after the first pick
    EXPECT_TRUE(effect->isActive());
    app.advance(0.2);
    EXPECT_FALSE(effect->isActive());
    // Once the sparkle has run out, the next pick starts a new one, so picks are ignored only
    // while it is active.
    tapItem(app, 5);
    EXPECT_TRUE(effect->isActive());
}

// --- Back images ---

TEST(DressScene, BackImagesShowWhereTheyExistAndHideWhereNot) {
    struct Case {
        Category category;
        int item;
        // Looked up apart from the item itself, because the back image is a part of its own behind
        // her, with its own tag.
        int backPart;
        const char* back;
    };
    const Case cases[] = {
        {Category::Dress, 6, kGirlTags.DressBack, "dress/dress_back/6.png"},
        {Category::Dress, 7, kGirlTags.DressBack, "hidden"},
        {Category::Dress, 29, kGirlTags.DressBack, "dress/dress_back/29.png"},
        {Category::Dress, scene_dress::kResetItemTag, kGirlTags.DressBack, "hidden"},  // girl 1's dress 1
        {Category::Headwear, 7, kGirlTags.HeadBack, "dress/headwear/7-1.png"},
        {Category::Headwear, 8, kGirlTags.HeadBack, "hidden"},
        {Category::Headwear, 9, kGirlTags.HeadBack, "dress/headwear/9-1.png"},
        {Category::Headwear, scene_dress::kResetItemTag, kGirlTags.HeadBack, "hidden"},
    };
    App app;
    toMap(app);
    mapToDress(app);
    // The rows share one room and their order matters. Every \"hidden\" row follows one that
    // showed a back image, so it proves that the old image is taken away: dress 6 shows one, dress
    // 7 removes it, dress 29 shows one, the reset removes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.category)) + " item " + std::to_string(c.item));
        pick(app, c.category, c.item);
        EXPECT_EQ(look(app, c.backPart), c.back);
    }
    // Girl 3's default dress brings its back image with the reset item.
    App girl3;
    toMap(girl3, 3);
    mapToDress(girl3);
    // Checked before any pick, so the back image must already come with the default outfit on
    // entering.
    EXPECT_EQ(look(girl3, kGirlTags.DressBack), "dress/dress_back/26.png");
    pick(girl3, Category::Dress, 7);
    EXPECT_EQ(look(girl3, kGirlTags.DressBack), "hidden");
    // The sidebar still shows the dresses from the pick before, so the item can be tapped
    // directly.
    tapItem(girl3, scene_dress::kResetItemTag);
    EXPECT_EQ(look(girl3, kGirlTags.Dress), "dress/dress/26.png");
    EXPECT_EQ(look(girl3, kGirlTags.DressBack), "dress/dress_back/26.png");
}

// --- Reset ---

TEST(DressScene, ResetAsksFirstCancelKeepsEverythingYesTakesAllButHairAndFaceOff) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "Cancel");
        App app;
        toMap(app);
        // Has to come before entering, since the room dresses her from the recorded state.
        // Earrings 3 and necklace 4 come from here and are never picked below, so the reset is
        // also tested on things she arrived with.
        RecordMakeup({.Hair = 7, .Earring = 3, .Necklace = 4}, faceLayer(), {});
        mapToDress(app);
        ASSERT_EQ(look(app, kGirlTags.Earrings), "dress/earring/3.png");
        pick(app, Category::Dress, 6);
        pick(app, Category::Shoes, 9);
        pick(app, Category::Headwear, 7);
        pick(app, Category::Bag, 2);
        pick(app, Category::Bracelet, 4);

        askReset(app);
        ASSERT_EQ(app.dialogs().size(), 1u);
        EXPECT_EQ(app.dialogs()[0].texts.title, "Reset");
        EXPECT_EQ(app.dialogs()[0].texts.message, "Are you sure you want to reset and start over?");
        EXPECT_EQ(app.dialogs()[0].texts.buttons, (std::vector<std::string>{"Yes", "Cancel"}));
        // The answer is an index into the dialog's buttons as listed above: 0 is Yes and 1 is
        // Cancel.
        app.answerDialog(yes ? 0 : 1);
        app.advance(0.1);
        // Holds for both answers: even after Yes, the outfit is still unchanged 0.1 s later.
        EXPECT_EQ(look(app, kGirlTags.Dress), "dress/dress/6.png");  // 0.2 s after the answer
        // Makes 0.5 s since the answer, by which time a Yes has taken effect and the slides
        // checked below have finished.
        app.advance(0.4);

        // Hair 7 stands in both lists because the reset leaves it alone. With Cancel, the back
        // images of dress 6 and headwear 7 must stay as well as the parts in front.
        const std::vector<std::pair<int, std::string>> expected =
            yes ? std::vector<std::pair<int, std::string>>{{kGirlTags.Dress, "dress/dress/1.png"},
                                                           {kGirlTags.DressBack, "hidden"},
                                                           {kGirlTags.Shoes, "dress/shoes/1.png"},
                                                           {kGirlTags.Headwear, "hidden"},
                                                           {kGirlTags.HeadBack, "hidden"},
                                                           {kGirlTags.Earrings, "hidden"},
                                                           {kGirlTags.Necklace, "hidden"},
                                                           {kGirlTags.Hand, "hidden"},
                                                           {kGirlTags.Bracelet, "hidden"},
                                                           {kGirlTags.Hair, "dress/hair/7.png"}}
                : std::vector<std::pair<int, std::string>>{{kGirlTags.Dress, "dress/dress/6.png"},
                                                           {kGirlTags.DressBack, "dress/dress_back/6.png"},
                                                           {kGirlTags.Shoes, "dress/shoes/9.png"},
                                                           {kGirlTags.Headwear, "dress/headwear/7.png"},
                                                           {kGirlTags.HeadBack, "dress/headwear/7-1.png"},
                                                           {kGirlTags.Earrings, "dress/earring/3.png"},
                                                           {kGirlTags.Necklace, "dress/necklace/4.png"},
                                                           {kGirlTags.Hand, "dress/bag/2.png"},
                                                           {kGirlTags.Bracelet, "dress/bracelet/4.png"},
                                                           {kGirlTags.Hair, "dress/hair/7.png"}};
        for (const auto& [tag, image] : expected) EXPECT_EQ(look(app, tag), image) << "part " << tag;
        // Compares node identity: the recorded snapshot itself must still hang on her figure, not
        // a copy or a replacement.
        EXPECT_EQ(figure(app)->getChildByTag(config_model::kSnapshotTag), __G__GirlMakeup);
        // Her own eyebrows are hidden while she wears a snapshot and would return as
        // dress/brow-1.png without one, so this is a second sign that the face was kept.
        EXPECT_EQ(look(app, kGirlTags.Eyebrow), "hidden");  // the made-up face stays
        if (yes) {
            // The bench is back and the sidebar away.
            const float w = sidebar(app)->getContentSize().width;
            EXPECT_FLOAT_EQ(sidebar(app)->getPosition().x, __G__canvasSize.width + w / 2);
            EXPECT_GT(bench(app)->getPosition().y, __G__canvasOrigin.y);
        }

        // Leaving by the map writes the record, so the checks below show that it follows what she
        // wears after the answer and not the picks made before it.
        tapMenu(app, MenuLayer::typeMap);
        app.advance(3);
        ASSERT_EQ(current(app), "MapRoot");
        const GirlDressRecord& r = __G__GirlDress;
        EXPECT_TRUE(r.dressDone);
        EXPECT_EQ(r.Hair, 7);
        EXPECT_EQ(r.Dress, yes ? 1 : 6);
        EXPECT_EQ(r.Shoes, yes ? 1 : 9);
        EXPECT_EQ(r.Earring, yes ? std::nullopt : ItemNumber(3));
        EXPECT_EQ(r.Necklace, yes ? std::nullopt : ItemNumber(4));
        EXPECT_EQ(r.Head, yes ? std::nullopt : ItemNumber(7));
        EXPECT_EQ(r.Hand, yes ? std::nullopt : ItemNumber(2));
        EXPECT_EQ(r.Bracelet, yes ? std::nullopt : ItemNumber(4));
    }
}

// --- Recording and the makeover state across visits ---

TEST(DressScene, ForwardAndMapRecordTheOutfitHomeRecordsNothing) {
    struct Case {
        const char* way;
        // Must run until the next scene is in place, since the scene name is checked directly
        // afterwards. That is why the ways wait for different times.
        std::function<void(App&)> leave;
        const char* arrivesAt;
        bool records;
    };
    const Case cases[] = {
        {"the next button", [](App& app) { forward(app); }, "ShowRoot", true},
        {"the map button",
         [](App& app) {
             tapMenu(app, MenuLayer::typeMap);
             app.advance(3);
         },
         "MapRoot", true},
        {"home, then Yes",
         [](App& app) {
             tapMenu(app, MenuLayer::typeHome);
             app.advance(0.3);
             // Home asks before leaving; 0 is the first button, Yes.
             app.answerDialog(0);
             app.advance(4);
         },
         "HomeRoot", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        App app;
        toMap(app);
        mapToDress(app);
        pick(app, Category::Earrings, 8);
        // Read while still in the room, since leaving may set the flag. A pick alone must not
        // write the record.
        bool recordedEarly = __G__GirlDress.dressDone;
        c.leave(app);
        EXPECT_FALSE(recordedEarly);
        EXPECT_EQ(current(app), c.arrivesAt);
        EXPECT_EQ(__G__GirlDress.dressDone, c.records);
        EXPECT_EQ(__G__GirlDress.Earring, c.records ? ItemNumber(8) : std::nullopt);
        // The dress was never touched, yet leaving with a record stores her default dress 1 along
        // with the picked earrings 8: the whole outfit is recorded, not just the changes.
        EXPECT_EQ(__G__GirlDress.Dress, c.records ? ItemNumber(1) : std::nullopt);
    }
}

TEST(DressScene, TheMakeoverStateDressesHerOnEveryVisit) {
    struct Case {
        const char* name;
        int girl;
        /// What happened before this visit, run on the map.
        std::function<void(App&)> before;
        // Pairs of part tag and expected image, checked right after entering and before any tap.
        std::vector<std::pair<int, std::string>> looks;
        // Whether her figure should carry a makeup snapshot. In the rows with one, her own
        // eyebrows are expected hidden if they are listed at all.
        bool snapshot;
        /// What leaving untouched then records.
        GirlDressMarks records;
    };
    const Case cases[] = {
        {"fresh start",
         1,
         [](App&) {},
         {{kGirlTags.Dress, "dress/dress/1.png"},
          {kGirlTags.Shoes, "dress/shoes/1.png"},
          {kGirlTags.Hair, "dress/hair/1.png"},
          {kGirlTags.Earrings, "hidden"},
          {kGirlTags.Necklace, "hidden"},
          {kGirlTags.Headwear, "hidden"},
          {kGirlTags.Hand, "hidden"},
          {kGirlTags.Eyebrow, "dress/brow-1.png"}},
         false,
         {.Dress = 1, .Shoes = 1}},
        {"makeup only",
         2,
         [](App&) { RecordMakeup({.Hair = 12, .Earring = 5, .Necklace = 6}, faceLayer(), {}); },
         {{kGirlTags.Dress, "dress/dress/2.png"},
          {kGirlTags.Shoes, "dress/shoes/2.png"},
          {kGirlTags.Hair, "dress/hair/12.png"},
          {kGirlTags.Earrings, "dress/earring/5.png"},
          {kGirlTags.Necklace, "dress/necklace/6.png"},
          {kGirlTags.Headwear, "hidden"},
          {kGirlTags.Eyebrow, "hidden"},
          {kGirlTags.Eyelash, "hidden"}},
         true,
         {.Dress = 2, .Earring = 5, .Necklace = 6, .Shoes = 2}},
        {"makeup then dress-up",
         1,
         [](App& app) {
             // Earrings 2 are replaced by the pick of 9 below, while hair 3 has no category in
             // this room and therefore comes through unchanged.
             RecordMakeup({.Hair = 3, .Earring = 2}, faceLayer(), {});
             mapToDress(app);
             pick(app, Category::Dress, 10);
             pick(app, Category::Headwear, 4);
             pick(app, Category::Earrings, 9);
             pick(app, Category::Shoes, 7);
             tapMenu(app, MenuLayer::typeMap);
             app.advance(3);
         },
         {{kGirlTags.Dress, "dress/dress/10.png"},
          {kGirlTags.DressBack, "dress/dress_back/10.png"},
          {kGirlTags.Headwear, "dress/headwear/4.png"},
          {kGirlTags.HeadBack, "dress/headwear/4-1.png"},
          {kGirlTags.Earrings, "dress/earring/9.png"},
          {kGirlTags.Shoes, "dress/shoes/7.png"},
          {kGirlTags.Hair, "dress/hair/3.png"},
          {kGirlTags.Necklace, "hidden"}},
         true,
         {.Dress = 10, .Earring = 9, .Shoes = 7, .Head = 4}},
        {"dress-up twice, through the show",
         1,
         [](App& app) {
             mapToDress(app);
             pick(app, Category::Bag, 11);
             pick(app, Category::Bracelet, 2);
             forward(app);
             // The show is not described by kRoom, so its menu is reached with the general helper
             // instead of tapMenu.
             tapMenuButton(app, MenuLayer::typeMap);
             app.advance(3);
             mapToDress(app);
             // Takes off a bracelet put on in the visit before. Bag 11 is not touched again and
             // must last through both visits, so the final record holds Hand 11 and Necklace 12
             // but no bracelet.
             pick(app, Category::Bracelet, scene_dress::kResetItemTag);
             pick(app, Category::Necklace, 12);
             tapMenu(app, MenuLayer::typeMap);
             app.advance(3);
         },
         {{kGirlTags.Dress, "dress/dress/1.png"},
          {kGirlTags.Hand, "dress/bag/11.png"},
          {kGirlTags.Bracelet, "hidden"},
          {kGirlTags.Necklace, "dress/necklace/12.png"},
          {kGirlTags.Eyebrow, "dress/brow-1.png"}},
         false,
         {.Dress = 1, .Necklace = 12, .Shoes = 1, .Hand = 11}},
        {"home clears everything",
         4,
         [](App& app) {
             RecordMakeup({.Hair = 3, .Earring = 2}, faceLayer(), {});
             mapToDress(app);
             pick(app, Category::Dress, 10);
             pick(app, Category::Bag, 3);
             tapMenu(app, MenuLayer::typeMap);
             app.advance(3);
             // Going home has to wipe both the makeup and the outfit. Girl 4 then starts from her
             // own defaults, dress 22 with its back image and shoes 4, with her own eyebrows back.
             mapToHome(app);
             app.advance(1);
             homeToMap(app, 4);
         },
         {{kGirlTags.Dress, "dress/dress/22.png"},
          {kGirlTags.DressBack, "dress/dress_back/22.png"},
          {kGirlTags.Shoes, "dress/shoes/4.png"},
          {kGirlTags.Hair, "dress/hair/4.png"},
          {kGirlTags.Hand, "hidden"},
          {kGirlTags.Earrings, "hidden"},
          {kGirlTags.Eyebrow, "dress/brow-4.png"}},
         false,
         {.Dress = 22, .Shoes = 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        toMap(app, c.girl);
        c.before(app);
        // Every `before` step has to end on the map, because mapToDress starts from there.
        ASSERT_EQ(current(app), "MapRoot");
        // A copy and not a reference: the global is written again on leaving, and the old hair is
        // needed for the comparison afterwards.
        const GirlDressRecord before = __G__GirlDress;
        mapToDress(app);
        for (const auto& [tag, image] : c.looks) EXPECT_EQ(look(app, tag), image) << "part " << tag;
        engine::NodePtr snapshot = figure(app)->getChildByTag(config_model::kSnapshotTag);
        EXPECT_EQ(snapshot != nullptr, c.snapshot);
        if (c.snapshot) {
            EXPECT_EQ(snapshot, __G__GirlMakeup);
        }
        // Leaving untouched records what she wore.
        forward(app);
        const GirlDressRecord& r = __G__GirlDress;
        EXPECT_TRUE(r.dressDone);
        // Compared with the earlier record instead of the table, because no category here changes
        // the hair. Whatever was recorded before, a number or nothing, must come out the same.
        EXPECT_EQ(r.Hair, before.Hair);
        const GirlDressMarks& m = c.records;
        EXPECT_EQ(r.Dress, m.Dress);
        EXPECT_EQ(r.Shoes, m.Shoes);
        EXPECT_EQ(r.Earring, m.Earring);
        EXPECT_EQ(r.Necklace, m.Necklace);
        EXPECT_EQ(r.Head, m.Head);
        EXPECT_EQ(r.Hand, m.Hand);
        EXPECT_EQ(r.Bracelet, m.Bracelet);
    }
}

// --- Entering, the snapshot, the textures and the nodes ---

TEST(DressScene, EnteringPlaysItsMusicShowsTheBannerAndIgnoresTouchesFor1Point7Seconds) {
    App app;
    toMap(app);
    // Only taps the sign, unlike mapToStation with its waits, so that the test can catch the
    // moment the room appears.
    tapStation(app, kDressUpStation);
    app.advance(1.1);
    // Goes frame by frame to stop on the first frame that reports the room, which makes the times
    // below count from the entry. The limit of 200 frames ends the loop if the room never comes,
    // and the ASSERT then fails.
    for (int i = 0; i < 200 && current(app) != "DressRoot"; ++i) app.frame();
    ASSERT_EQ(current(app), "DressRoot");
    EXPECT_EQ(app.sounds().currentMusic(), "sfx/bgs/2.mp3");
    EXPECT_EQ(plays(app, "sfx/dress/1.mp3"), 1);
    EXPECT_GE(app.ads()->count("showBannerAd"), 1);
    // Taken as a baseline, so that interstitials shown on the way here do not matter.
    const int interstitials = app.ads()->count("showInterstitial");
    app.advance(1.0);
    // Tapped 1.0 s after entering, inside the lock. The list must still be empty at 1.5 s, so the
    // tap is dropped and not kept for later.
    tapBenchButton(app, 1);
    app.advance(0.5);
    EXPECT_EQ(list(app)->totalItems, 0);  // nothing happened
    app.advance(0.3);                     // 1.8 s after entering
    EXPECT_EQ(app.ads()->count("showInterstitial"), interstitials);
    app.advance(0.3);
    // At 2.1 s, exactly one more than on arrival; none had come by 1.8 s.
    EXPECT_EQ(app.ads()->count("showInterstitial"), interstitials + 1);
    tapCategory(app, Category::Dress);
    // The same kind of tap works after the lock: 30 dresses and the reset item.
    EXPECT_EQ(list(app)->totalItems, 31);
}

TEST(DressScene, TheRowShowsItsFarEndAfterEveryPauseUntilAFingerScrollsIt) {
    using config_bench::DressBench;
    App app;
    toMap(app);
    mapToDress(app);  // 2 s in, the entry's scan-through long over
    auto row = bench(app);
    // The offset is 0 at the start and goes negative as the row moves left. A view of 600 over a
    // container of 900 would give -300 at the far end; the ASSERT makes sure that there is
    // something to scroll.
    const float farEnd = row->viewLength() - row->containerLength();
    ASSERT_LT(farEnd, 0);
    // The moments the row leaves its start, over three pauses and glides.
    const float glide = 2 * DressBench::kCueGlide + DressBench::kCueRest;
    std::vector<float> starts;
    float least = 0;
    bool atStart = row->getContentOffset().x == 0;
    for (int f = 0; f < static_cast<int>(3 * (DressBench::kCueIdle + glide) * 60); ++f) {
        app.frame();
        const float x = row->getContentOffset().x;
        least = std::min(least, x);
        // Notes only the frame in which the row leaves 0, so one glide gives one entry however
        // many frames it lasts. Frames are turned into seconds at 60 a second.
        if (atStart && x < 0) starts.push_back(static_cast<float>(f) / 60);
        atStart = x == 0;
    }
    EXPECT_FLOAT_EQ(least, farEnd);
    // The loop covers three periods but may begin anywhere within one, so two starts are asked
    // for, the fewest that give an interval to measure.
    ASSERT_GE(starts.size(), 2u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], DressBench::kCueIdle + glide, 0.1);
    // A finger drags the row a little way: it never glides by itself again.
    app.advance(1);
    const engine::Vec2 p = centreOf(row->getButton(3));
    app.down(p.x, p.y);
    // Six moves of 10 add up to the 60 at which the finger is lifted below. The drag is spread
    // over frames so that the row sees a moving finger and not one jump.
    for (int step = 1; step <= 6; ++step) {
        app.frame();
        app.move(p.x - 10.0f * static_cast<float>(step), p.y);
    }
    app.up(p.x - 60, p.y);
    app.advance(0.5);
    EXPECT_TRUE(row->hasBeenScrolled());
    // The row rests wherever the drag left it, so the position is read and not assumed.
    const float left = row->getContentOffset().x;
    // Three idle pauses long, where an untouched row would have set off after one. Checking each
    // frame also catches a glide that would have returned by the end.
    for (int f = 0; f < static_cast<int>(3 * DressBench::kCueIdle * 60); ++f) {
        app.frame();
        ASSERT_EQ(row->getContentOffset().x, left);
    }
}

TEST(DressScene, TheSnapshotSurvivesTheRoomAndTheCacheAloneLetsGo) {
    App app;
    toMap(app);
    RecordMakeup({.Hair = 2}, faceLayer(), {});
    // The test's own shared pointer keeps the node alive, so the later comparisons of parent and
    // identity always have a valid object to look at.
    std::shared_ptr<engine::Node> snapshot = __G__GirlMakeup;
    auto painted = std::dynamic_pointer_cast<engine::Sprite>(snapshot->getChildren().front());
    ASSERT_NE(painted, nullptr);
    const auto image = painted->getImage();
    mapToDress(app);
    ASSERT_EQ(snapshot->getParent(), figure(app).get());
    forward(app);
    ASSERT_EQ(current(app), "ShowRoot");
    // The show's girl wears it now.
    EXPECT_EQ(snapshot->getParent(),
              root(app)->getChildByTag(scene_show::kSceneryTag)->getChildByTag(scene_show::kGirlTag).get());
    // The same image object as before the visit, so leaving the room neither dropped nor replaced
    // what the snapshot draws.
    EXPECT_EQ(painted->getImage(), image);
    EXPECT_NE(image, nullptr);
    // The next room finds it ready.
    tapMenuButton(app, MenuLayer::typeMap);
    app.advance(3);
    mapToDress(app);
    // The same node has moved from the show's girl back to her figure here; a node has one parent
    // at a time, so it is handed on between scenes.
    EXPECT_EQ(figure(app)->getChildByTag(config_model::kSnapshotTag), snapshot);
    EXPECT_EQ(painted->getImage(), image);
}

TEST(DressScene, ARoundTripThroughTheRoomAndTheShowLeavesNoNodeBehind) {
    App app;
    app.advance(3);
    // Counted at a settled home, the state to which the test returns. The test keeps no node
    // pointers of its own, since one would hold nodes alive and spoil the final count.
    const long baseline = engine::Node::liveCount();
    homeToMap(app);
    // Brings the snapshot into the count: faceLayer makes two nodes, a layer and its sprite, which
    // outlive the dress-up room and must be gone by the end.
    RecordMakeup({.Hair = 2, .Earring = 1}, faceLayer(), {});
    mapToDress(app);
    // Dress 6 and headwear 7 both have back images, so those parts take part in the round trip
    // too.
    pick(app, Category::Dress, 6);
    pick(app, Category::Headwear, 7);
    forward(app);
    ASSERT_EQ(current(app), "ShowRoot");
    tapMenuButton(app, MenuLayer::typeMap);
    app.advance(3);
    ASSERT_EQ(current(app), "MapRoot");
    // Going home clears the makeover state, and with it the hold on the snapshot; on the map the
    // count could still include it.
    mapToHome(app);
    ASSERT_EQ(current(app), "HomeRoot");
    // The same wait as before the baseline, so that both counts are taken of an equally settled
    // home.
    app.advance(3);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

}  // namespace
