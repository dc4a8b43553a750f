// SPDX-License-Identifier: MIT
// The character choice scene: the map's man sign leads to it; the opening
// turn keeps every touch out for 2.3 s and ends with the first man's voice
// and name; the interstitial comes only from the map; a choice logs and
// records the man, keeps his clothes when he is the same man and clears them
// for another, and goes on to his dress-up through the loading scene; no
// node is left behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenePaths.h"
#include "content/config_charactersrevolver.h"
#include "content/config_model.h"
#include "engine/Sprite.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/scene_characters.h"
#include "scenes/scene_dress_ladybro.h"

using apptest::App;
using config_charactersrevolver::CharactersRevolver;
using namespace scenetest;

namespace {

constexpr int kManStation = static_cast<int>(scene_map::Station::AnotherMan);

CharactersRevolver* revolver(App& app) {
    return dynamic_cast<CharactersRevolver*>(root(app)->getChildByTag(scene_characters::kRevolverTag).get());
}

/// Frames until the running root is of `cls` (at most `seconds`); true when it came.
bool frameUntil(App& app, const std::string& cls, double seconds = 5) {
    for (int i = 0; i < seconds * 60 && current(app) != cls; ++i) app.frame();
    return current(app) == cls;
}

/// From a settled home: girl 1, the map, the man's sign, up to the first frame of the choice.
void homeToCharacters(App& app) {
    app.advance(2);
    homeToMap(app);
    ASSERT_EQ(current(app), "MapRoot");
    tapStation(app, kManStation);
    ASSERT_TRUE(frameUntil(app, "CharactersRoot"));
}

int plays(App& app, const std::string& file) {
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

/// Taps the middle of man n's figure.
void tapMan(App& app, int n) {
    engine::Vec2 p = centreOf(revolver(app)->figure(n));
    app.tap(p.x, p.y);
}

/// Swipes the circle by `dx` along the screen's middle.
void swipe(App& app, float dx) {
    const float y = __G__canvasCenter.y, x0 = __G__canvasCenter.x - dx / 2;
    app.down(x0, y);
    for (int i = 1; i <= 10; ++i) app.move(x0 + dx * i / 10, y);
    app.up(x0 + dx, y);
}

TEST(CharactersScene, OpensWithAFullTurnDuringWhichNothingReacts) {
    App app;
    homeToCharacters(app);
    EXPECT_TRUE(app.log().contains("characters revolver: 640 x 1136"));
    EXPECT_EQ(app.sounds().currentMusic(), "sfx/bgs/2.mp3");
    app.sounds().clear();
    app.advance(1);
    tapMan(app, 1);
    app.advance(1);
    tapChild(app, scene_characters::kRevolverTag);
    EXPECT_TRUE(revolver(app)->isTurning());
    EXPECT_EQ(revolver(app)->chosenCharacter(), 0);
    EXPECT_EQ(plays(app, "sfx/characters/2.mp3"), 0);
    // From the map: the interstitial 2 s after entering.
    EXPECT_EQ(app.ads()->count("showInterstitial"), 1);
    app.advance(0.4);
    EXPECT_FALSE(revolver(app)->isTurning());
    EXPECT_EQ(plays(app, "sfx/characters/2.mp3"), 1);
    EXPECT_TRUE(revolver(app)->isNameShown(1));
    EXPECT_EQ(revolver(app)->chosenCharacter(), 0);
    EXPECT_EQ(current(app), "CharactersRoot");
}

TEST(CharactersScene, FromTheShowThereIsNoInterstitial) {
    App app;
    app.advance(3);
    routes::changeScene(config_preload::characters, [] { return scene_characters::create(); });
    ASSERT_TRUE(frameUntil(app, "CharactersRoot"));
    app.advance(4);
    EXPECT_EQ(app.ads()->count("showInterstitial"), 0);
    EXPECT_TRUE(revolver(app)->isNameShown(1));
}

TEST(CharactersScene, AChoiceRecordsTheManKeepingHisClothesOnlyWhenHeIsTheSameMan) {
    struct Case {
        int previous;
        bool kept;
    };
    for (const Case& k : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(k.previous);
        App app;
        homeToCharacters(app);
        app.advance(2.5);
        __G__ManId = k.previous;
        __G__ManDress.Shirt = 5;
        __G__ManDress.dressDone = true;
        // Two neighbours to the left: the man at the back comes to the front.
        swipe(app, -__G__canvasSize.width);
        app.advance(0.5);
        ASSERT_EQ(revolver(app)->findCenteredCharacter().number, 3);
        EXPECT_EQ(plays(app, "sfx/characters/4.mp3"), 1);
        app.sounds().clear();
        tapMan(app, 3);
        app.advance(0.3);
        EXPECT_TRUE(app.log().contains("character 3 chosen"));
        EXPECT_EQ(__G__ManId, 3);
        EXPECT_EQ(__G__ManDress.Shirt, k.kept ? ItemNumber(5) : ItemNumber());
        EXPECT_EQ(__G__ManDress.dressDone, k.kept);
        ASSERT_EQ(current(app), "Layer");  // the loading scene
        ASSERT_TRUE(frameUntil(app, "DressLadyBroRoot"));
        EXPECT_EQ(app.sounds().preloadedEffects(), config_preload::ladybro.sounds);
        // His room dresses him from the record kept, or in man 3's own shirt.
        auto figure = std::dynamic_pointer_cast<SpriteLayer>(
            root(app)
                ->getChildByTag(scene_dress_ladybro::kBackgroundLayerTag)
                ->getChildByTag(scene_dress_ladybro::kFigureTag));
        auto shirt = config_model::getPart(*figure, config_model::kManDressTags.Shirt);
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(shirt->getSprite())->getImageFile(),
                  k.kept ? "man/shirt/5.png" : "man/shirt/9.png");
    }
}

TEST(CharactersScene, ATripThroughTheChoiceLeavesNoNodeBehind) {
    App app;
    app.advance(3);
    const long baseline = engine::Node::liveCount();
    homeToCharacters(app);
    app.advance(2.5);
    tapMan(app, 1);
    ASSERT_TRUE(frameUntil(app, "DressLadyBroRoot"));
    app.advance(2);
    {
        auto menu =
            std::static_pointer_cast<MenuLayer>(root(app)->getChildByTag(scene_dress_ladybro::kMenuTag));
        engine::Vec2 p = centreOf(menu->getButton(MenuLayer::typeMap));
        app.tap(p.x, p.y);
    }
    ASSERT_TRUE(frameUntil(app, "MapRoot"));
    app.advance(1);
    mapToHome(app);
    ASSERT_EQ(current(app), "HomeRoot");
    app.advance(3);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
    EXPECT_TRUE(app.log().contains("unregister characters-revolver tick callback"));
}

}  // namespace
