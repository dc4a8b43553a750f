// SPDX-License-Identifier: MIT
// The map scene: each station's sound, show background, preload list and
// room; the first station winning its second; the music kept from home
// and restarted from a station; the way home through the question; and no
// node left behind after a round trip.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenePaths.h"
#include "env/DeviceClass.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "toolkit/MenuLayer.h"

using apptest::App;
using namespace scenetest;

namespace {

// Counts exact path matches among the recorded effects, so a sound that was never played gives 0.
// The list is held in a local first so that begin and end belong to the same container.
int plays(App& app, const std::string& file) {
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

/// The station reached: the running root's class.
std::string station(App& app) {
    return current(app);
}

/// A settled map reached from a settled home.
void toMap(App& app) {
    app.advance(2);
    homeToMap(app);
    // A fatal assertion returns from this helper only. The calling test runs on, so a failure here
    // is usually followed by more failures there.
    ASSERT_EQ(current(app), "MapRoot");
}

// One row per station. The index is what tapStation takes, and the same number is added to
// kSignTag and kAreaTag to find a station's nodes.
struct StationCase {
    int index;
    const char* sound;
    // Compared for indexes 0 to 2 only, because the other stations must leave the background as
    // they found it.
    int sceneId;
    // Points at the shared list, so the test follows the configuration when sounds are added to it
    // or removed.
    const config_preload::PreloadList* list;
    const char* screen;  ///< the station's root class
};

// The three stages share one list and one root class, so only their sound and background number
// tell them apart.
const StationCase kStations[] = {
    {0, "sfx/map/s1.mp3", 1, &config_preload::show, "ShowRoot"},
    {1, "sfx/map/s2.mp3", 2, &config_preload::show, "ShowRoot"},
    {2, "sfx/map/s3.mp3", 3, &config_preload::show, "ShowRoot"},
    {3, "sfx/map/man.mp3", 1, &config_preload::characters, "CharactersRoot"},
    {4, "sfx/map/makup.mp3", 1, &config_preload::makeup, "MakeupRoot"},
    {5, "sfx/map/dressup.mp3", 1, &config_preload::dress, "DressRoot"},
    {6, "sfx/map/spa.mp3", 1, &config_preload::spa, "SpaRoot"},
    {7, "sfx/map/nails.mp3", 1, &config_preload::nails, "NailsRoot"},
};

// Each device class gets its own App, since the frame decides the layout. The nail sign and the
// nail touch area are each checked against the sign and the area of the seven stations before it,
// but not against each other.
TEST(MapScene, TheNailSignOverlapsNoOtherSignOrTouchAreaOnAnyDeviceClass) {
    for (DeviceClass d : {DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad}) {
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d)});
        toMap(app);
        const int nails = static_cast<int>(scene_map::Station::Nails);
        // The boxes all belong to children of the same root, so they can be compared without
        // converting coordinates.
        auto box = [&app](int tag) { return root(app)->getChildByTag(tag)->getBoundingBox(); };
        // The comparisons are strict, so boxes that merely share an edge do not overlap: a box
        // ending at x = 100 and one starting at 100 pass.
        auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
            return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
        };
        const engine::Rect canvas{0, 0, __G__canvasSize.width, __G__canvasSize.height};
        for (int tag : {scene_map::kSignTag + nails, scene_map::kAreaTag + nails}) {
            const engine::Rect mine = box(tag);
            // Two opposite corners are enough, because a box with straight sides lies inside the
            // canvas when both of them do.
            EXPECT_TRUE(canvas.containsPoint({mine.minX(), mine.minY()}) &&
                        canvas.containsPoint({mine.maxX(), mine.maxY()}));
            // Nails is index 7, so this covers 0 to 6. A station added after it would not be
            // compared.
            for (int other = 0; other < nails; ++other) {
                EXPECT_FALSE(overlap(mine, box(scene_map::kSignTag + other))) << tag << " " << other;
                EXPECT_FALSE(overlap(mine, box(scene_map::kAreaTag + other))) << tag << " " << other;
            }
        }
    }
}

TEST(MapScene, EachStationPlaysItsSoundSetsTheShowBackgroundAndLoadsItsList) {
    for (const StationCase& c : kStations) {
        SCOPED_TRACE(c.screen);
        // A fresh App for each row keeps the ad counts and the preloaded lists of one station out
        // of the next.
        App app;
        toMap(app);
        __G__sceneId = 3;  // whatever an earlier visit left
        // Cleared after the map has come in, so the count of 1 below belongs to the tap alone.
        app.sounds().clear();
        tapStation(app, c.index);
        EXPECT_EQ(plays(app, c.sound), 1);
        EXPECT_TRUE(scene_map::adFromMap());
        // Index 1 must read 2 here, while index 5 must still read the 3 written above.
        EXPECT_EQ(__G__sceneId, c.index < 3 ? c.sceneId : 3);  // stages set theirs at once
        // The two waits bracket the change: the map still runs at 0.9 s and is gone by 1.1 s.
        app.advance(0.9);
        EXPECT_EQ(current(app), "MapRoot");
        app.advance(0.2);
        EXPECT_EQ(current(app), "Layer");  // the loading scene
        app.advance(2);
        EXPECT_EQ(station(app), c.screen);
        // Whole lists are compared, so an extra file fails as well as a missing one.
        EXPECT_EQ(app.sounds().preloadedEffects(), c.list->sounds);
        EXPECT_EQ(app.sounds().preloadedMusic(), c.list->musics);
        // Reached from the map: the interstitial 2 s after it starts.
        EXPECT_EQ(app.ads()->count("showInterstitial"), 0);
        app.advance(2);
        EXPECT_EQ(app.ads()->count("showInterstitial"), 1);
    }
}

TEST(MapScene, EnteringTheMapSetsTheShowBackgroundBackToOne) {
    App app;
    toMap(app);
    mapToStation(app, 2);
    // Makes sure the value really left 1, otherwise the check for 1 after the return would prove
    // nothing.
    ASSERT_EQ(__G__sceneId, 3);
    tapMenuButton(app, MenuLayer::typeMap);
    app.advance(3);
    ASSERT_EQ(current(app), "MapRoot");
    EXPECT_EQ(__G__sceneId, 1);
    EXPECT_FALSE(scene_map::adFromMap());
}

TEST(MapScene, TheFirstStationWinsItsSecond) {
    struct Case {
        const char* name;
        int tag;  // what the second tap hits
    };
    // Tag offset 6 is the spa's touch area, while the first tap goes to station 4, the makeup.
    for (const Case& c : {Case{"another station", scene_map::kAreaTag + 6},
                          Case{"the home button", scene_map::kHomeButtonTag}}) {
        SCOPED_TRACE(c.name);
        App app;
        toMap(app);
        app.sounds().clear();
        tapStation(app, 4);
        // Half a second in, the first tap has been taken but the map is still running, so the
        // second tap does reach it.
        app.advance(0.5);
        tapChild(app, c.tag);
        app.advance(0.3);
        EXPECT_TRUE(app.dialogs().empty());
        app.advance(3);
        EXPECT_EQ(station(app), "MakeupRoot");
        // Neither the spa's sound nor the button's click may be heard: the second tap is refused
        // whole, not just its change of scene.
        EXPECT_EQ(plays(app, "sfx/map/spa.mp3"), 0);
        EXPECT_EQ(plays(app, "sfx/common/menu-item-click.mp3"), 0);
    }
}

TEST(MapScene, FromHomeTheMusicGoesOnFromAStationItStartsAgain) {
    App app;
    app.advance(2);
    // Home has already started its music, so the counts are remembered and must be unchanged on
    // the map.
    const int stops = app.sounds().stopMusicCount();
    const size_t starts = app.sounds().musicPlays().size();
    homeToMap(app);
    EXPECT_EQ(app.sounds().stopMusicCount(), stops);
    EXPECT_EQ(app.sounds().musicPlays().size(), starts);
    EXPECT_EQ(app.sounds().currentMusic(), "sfx/bgs/1.mp3");
    app.advance(0.8);  // 1.3 s after the map came in
    EXPECT_EQ(app.ads()->count("showInterstitialCrossPromote"), 0);
    // At 1.3 s there is no ad and at 1.7 s there is one, which brackets the moment it is due.
    app.advance(0.4);
    EXPECT_EQ(app.ads()->count("showInterstitialCrossPromote"), 1);

    mapToStation(app, 5);
    app.advance(2);  // the dress-up room takes touches 1.7 s after it came in
    // From here the counts start at zero, so the one stop and the one start below come from the
    // return to the map.
    app.sounds().clear();
    tapMenuButton(app, MenuLayer::typeMap);
    app.advance(3);
    ASSERT_EQ(current(app), "MapRoot");
    EXPECT_EQ(app.sounds().stopMusicCount(), 1);
    ASSERT_EQ(app.sounds().musicPlays().size(), 1u);
    EXPECT_EQ(app.sounds().musicPlays()[0].file, "sfx/bgs/1.mp3");
    EXPECT_TRUE(app.sounds().musicPlays()[0].loop);
    app.advance(3);
    // The ads were not cleared, so this is still the one from the first entry: coming back from a
    // station adds none.
    EXPECT_EQ(app.ads()->count("showInterstitialCrossPromote"), 1);
}

TEST(MapScene, TheHomeButtonAsksFirstCancelStaysYesGoesHome) {
    App app;
    toMap(app);
    tapChild(app, scene_map::kHomeButtonTag);
    ASSERT_EQ(app.dialogs().size(), 1u);
    EXPECT_EQ(app.dialogs()[0].texts.message,
              "Are you sure you want to return to the main menu? Your current progress will be lost.");
    app.answerDialog(1);  // Cancel
    // Long enough for a change of scene to show, had Cancel started one.
    app.advance(2);
    EXPECT_EQ(current(app), "MapRoot");
    mapToHome(app);
    EXPECT_EQ(current(app), "HomeRoot");
}

TEST(MapScene, ARoundTripLeavesNoNodeBehind) {
    App app;
    app.advance(3);
    // Taken on a settled home, and compared after the same 3 s wait at the end, so that both
    // counts see the scene in the same state.
    const long baseline = engine::Node::liveCount();
    homeToMap(app);
    mapToStation(app, 0);
    // The stops on the way are asserted, because a trip that never left home would also give an
    // equal count.
    ASSERT_EQ(current(app), "ShowRoot");
    tapMenuButton(app, MenuLayer::typeMap);
    app.advance(3);
    ASSERT_EQ(current(app), "MapRoot");
    mapToHome(app);
    ASSERT_EQ(current(app), "HomeRoot");
    app.advance(3);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

}  // namespace
