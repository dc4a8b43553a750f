// SPDX-License-Identifier: MIT
// The home scene: the opening's touch lock, the two-tap choice of a girl,
// the fresh makeover on every entry, the advertising calls, the sound toggle
// and the textures let go when the map takes over.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenePaths.h"
#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "env/SpokenLines.h"
#include "env/common.h"
#include "env/makeover_state.h"
#include "services/DesktopAdsPopupManager.h"
#include "toolkit/ButtonLayer.h"

using apptest::App;
using namespace scenetest;

namespace {

// Counts exact file names among the effects logged since the last clear, so a test that repeats a
// tap reads a running total.
int plays(App& app, const std::string& file) {
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

// A hidden name has scale 0 and a fully shown one scale 1; values in between mean that it is still
// growing or shrinking.
float nameScale(App& app, int id) {
    return girlPart(app, scene_home::kNameTag + id)->getScale();
}

// Puts the state into the middle of a makeover. The values differ from the ones
// expectFreshMakeover looks for, so that check cannot pass on what was already there.
void fillMakeoverState() {
    __G__GirlId = 3;
    __G__ManId = 2;
    __G__sceneId = 3;
    // An empty node is enough to stand for the kept face, as the check only asks whether the
    // pointer is null afterwards.
    RecordMakeup({.Hair = 5}, engine::Node::create(), {});
    RecordDress(GirlDressMarks{.Dress = 4});
    RecordDress(ManDressMarks{.Shirt = 6});
}

// Fresh means girl 1 and man 1, not 0, with no kept face and nothing recorded as worn.
void expectFreshMakeover() {
    EXPECT_EQ(__G__GirlId, 1);
    EXPECT_EQ(__G__ManId, 1);
    EXPECT_EQ(__G__GirlMakeup, nullptr);
    EXPECT_FALSE(__G__GirlDress.Hair || __G__GirlDress.Dress || __G__GirlDress.dressDone);
    EXPECT_FALSE(__G__ManDress.Shirt || __G__ManDress.dressDone);
}

TEST(HomeScene, TouchesBeforeTheOpeningIsOverDoNothing) {
    struct Case {
        double at;
        bool reacts;
    };
    // The lock ends between 1.75 s and 1.85 s. Each time needs its own App because the clock has
    // to start with the opening.
    for (const Case& c : {Case{0.5, false}, Case{1.75, false}, Case{1.85, true}}) {
        SCOPED_TRACE(c.at);
        App app;
        app.advance(c.at);
        tapGirl(app, 2);
        // The voice starts 0.1 s after a tap, so 0.2 s is enough to hear it. The name is still
        // growing then, hence the check for more than 0.
        app.advance(0.2);
        EXPECT_EQ(plays(app, "sfx/home/c2.mp3"), c.reacts ? 1 : 0);
        EXPECT_EQ(nameScale(app, 2) > 0, c.reacts);
    }
}

TEST(HomeScene, TheOpeningFliesGirlsOneThreeTwoFourThenTheTitleWithItsChime) {
    App app;
    // No frame has run since the App was built, so these are the places from which the figures and
    // the title start.
    const engine::Vec2 start1 = girlPart(app, scene_home::kFigureTag + 1)->getPosition();
    const engine::Vec2 start3 = girlPart(app, scene_home::kFigureTag + 3)->getPosition();
    const engine::Vec2 start2 = girlPart(app, scene_home::kFigureTag + 2)->getPosition();
    const engine::Vec2 start4 = girlPart(app, scene_home::kFigureTag + 4)->getPosition();
    const engine::Vec2 title = root(app)->getChildByTag(scene_home::kTitleTag)->getPosition();
    // Exact comparison works because a figure whose turn has not come is left at its starting
    // point.
    auto moved = [&](int id, engine::Vec2 from) {
        return girlPart(app, scene_home::kFigureTag + id)->getPosition() != from;
    };
    // The checks fall at 0.3, 0.6, 1.1 and 1.6 s. At each one the next girl in the order 1, 3, 2,
    // 4 has left her place while the one after her has not, and the title waits for all four.
    app.advance(0.3);
    EXPECT_TRUE(moved(1, start1));
    EXPECT_FALSE(moved(3, start3));
    app.advance(0.3);
    EXPECT_TRUE(moved(3, start3));
    EXPECT_FALSE(moved(2, start2));
    app.advance(0.5);
    EXPECT_TRUE(moved(2, start2));
    EXPECT_FALSE(moved(4, start4));
    app.advance(0.5);
    EXPECT_TRUE(moved(4, start4));
    EXPECT_EQ(root(app)->getChildByTag(scene_home::kTitleTag)->getPosition(), title);
    EXPECT_EQ(plays(app, "sfx/home/1.mp3"), 0);
    app.advance(1.0);
    // Each comes 1000 points in and swings 50 back: 950 from where it started.
    engine::Vec2 rest1 = girlPart(app, scene_home::kFigureTag + 1)->getPosition();
    // The signs give the directions: girl 1 rises, girl 2 comes from the right, girl 3 from the
    // left, and the title drops from above.
    EXPECT_NEAR(rest1.y - start1.y, 950, 0.01);
    EXPECT_NEAR(girlPart(app, scene_home::kFigureTag + 2)->getPosition().x - start2.x, -950, 0.01);
    EXPECT_NEAR(girlPart(app, scene_home::kFigureTag + 3)->getPosition().x - start3.x, 950, 0.01);
    EXPECT_NEAR(root(app)->getChildByTag(scene_home::kTitleTag)->getPosition().y - title.y, -950, 0.01);
    EXPECT_EQ(plays(app, "sfx/home/1.mp3"), 1);
}

TEST(HomeScene, ASecondTapChoosesHerOnlyAfterTheFirstHasArmedHer) {
    struct Case {
        double gap;
        bool leaves;
    };
    // Arming takes between 0.05 s and 0.15 s. A second tap before that counts as another first
    // tap, and one after it chooses her and opens the map.
    for (const Case& c : {Case{0.05, false}, Case{0.15, true}}) {
        SCOPED_TRACE(c.gap);
        App app;
        app.advance(2);
        tapGirl(app, 3);
        app.advance(c.gap - engine::Director::kFrameInterval);
        tapGirl(app, 3);
        app.advance(0.5);
        EXPECT_EQ(current(app), c.leaves ? "MapRoot" : "HomeRoot");
        // Too soon, the second tap is a first tap again: the voice is scheduled once more.
        EXPECT_EQ(plays(app, "sfx/home/c3.mp3"), c.leaves ? 1 : 2);
        if (c.leaves) {
            // Her id is written by the choice, so it is checked only where the scene was left.
            EXPECT_EQ(__G__GirlId, 3);
        }
    }
}

TEST(HomeScene, TappingAnotherGirlDisarmsTheFirst) {
    App app;
    app.advance(2);
    tapGirl(app, 1);
    app.advance(0.6);
    EXPECT_FLOAT_EQ(nameScale(app, 1), 1.0f);
    tapGirl(app, 2);
    app.advance(0.6);
    EXPECT_FLOAT_EQ(nameScale(app, 1), 0.0f);
    EXPECT_FLOAT_EQ(nameScale(app, 2), 1.0f);
    EXPECT_EQ(plays(app, "sfx/home/c2.mp3"), 1);
    // Girl 1 starts over with her name; nobody leaves.
    tapGirl(app, 1);
    app.advance(0.6);
    EXPECT_EQ(current(app), "HomeRoot");
    EXPECT_EQ(plays(app, "sfx/home/c1.mp3"), 2);
    EXPECT_FLOAT_EQ(nameScale(app, 1), 1.0f);
    EXPECT_FLOAT_EQ(nameScale(app, 2), 0.0f);
}

TEST(HomeScene, AGirlsVoiceTurnsTheMusicDownWhileSheSpeaks) {
    App app;
    // A fixed length makes the timing predictable: the voice runs from 0.1 s to 0.9 s after the
    // tap. The check at 0.4 s falls inside it, the one at 1.2 s behind it.
    app.sounds().setEffectSeconds("sfx/home/c2.mp3", 0.8);
    app.advance(2);
    EXPECT_FLOAT_EQ(app.sounds().duckingGain(), 1.0f);
    tapGirl(app, 2);
    app.advance(0.4);  // the voice starts 0.1 s after the tap
    EXPECT_FLOAT_EQ(app.sounds().duckingGain(), kSpokenLineDuckGain);
    app.advance(0.8);
    EXPECT_FLOAT_EQ(app.sounds().duckingGain(), 1.0f);
}

TEST(HomeScene, OnlyGirlOnesAreaClicks) {
    App app;
    app.advance(2);
    // Each girl is tapped once and never twice in a row, so every tap is a first tap and the scene
    // stays.
    for (int id = 1; id <= 4; ++id) {
        app.sounds().clear();
        tapGirl(app, id);
        app.advance(0.6);
        EXPECT_EQ(plays(app, "sfx/common/menu-item-click.mp3"), id == 1 ? 1 : 0) << id;
    }
}

TEST(HomeScene, TheChoiceLeavesOnceAndRefusesEveryLaterTouch) {
    App app;
    app.advance(2);
    tapGirl(app, 4);
    app.advance(0.2);
    const engine::Vec2 p = centreOf(girlPart(app, scene_home::kAreaTag + 4));
    app.down(p.x, p.y);  // chooses her: the fade is asked for
    app.up(p.x, p.y);
    const engine::Vec2 q = centreOf(girlPart(app, scene_home::kAreaTag + 1));
    app.down(q.x, q.y);  // before the fade has even started
    // The director must refuse the touch as soon as the choice is made, otherwise girl 1 could
    // still be tapped while the fade is on its way.
    EXPECT_FALSE(engine::Director::getInstance().isTouchActive());
    app.up(q.x, q.y);
    app.advance(0.5);
    EXPECT_EQ(current(app), "MapRoot");
    EXPECT_EQ(__G__GirlId, 4);
    EXPECT_EQ(plays(app, "sfx/home/c1.mp3"), 0);
    // One scene on the stack shows that the map replaced the home scene instead of being pushed on
    // top of it, and that this happened once.
    EXPECT_EQ(engine::Director::getInstance().getSceneStackSize(), 1);
}

TEST(HomeScene, EveryEntryStartsAFreshMakeover) {
    // Startup is held back so that the state can be filled before the first home scene is entered;
    // only then does the check show that the entry itself clears it.
    App app({.startup = false});
    fillMakeoverState();
    app.startup();
    expectFreshMakeover();

    app.advance(2);
    homeToMap(app, 2);
    ASSERT_EQ(__G__GirlId, 2);
    fillMakeoverState();
    mapToHome(app);
    ASSERT_EQ(current(app), "HomeRoot");
    expectFreshMakeover();
}

TEST(HomeScene, TheNewsBlastShowsOnTheFirstHomeOnlyLaterOnesCrossPromote) {
    App app;
    EXPECT_FALSE(__G__isHomeInit);  // cleared when the timer was set
    // The two waits bracket the timer: nothing at 1.4 s, the news blast by 1.6 s.
    app.advance(1.4);
    EXPECT_EQ(app.ads()->count("showNewsBlast"), 0);
    app.advance(0.2);
    EXPECT_EQ(app.ads()->count("showNewsBlast"), 1);
    EXPECT_EQ(app.ads()->count("showInterstitialCrossPromote"), 0);

    // This brings the clock to 1.9 s, past the touch lock of the opening, so that the taps on the
    // way to the map count.
    app.advance(0.3);
    homeToMap(app);
    app.advance(2);  // the map's own cross-promotion
    mapToHome(app);
    EXPECT_EQ(app.ads()->count("showNewsBlast"), 1);
    // One comes from the map and one from the second home scene, which shows it in place of the
    // news blast.
    EXPECT_EQ(app.ads()->count("showInterstitialCrossPromote"), 2);
    EXPECT_GE(app.ads()->count("hideBannerAd"), 2);
}

TEST(HomeScene, TheSoundToggleMutesAtOnceAndALaterHomeShowsIt) {
    App app;
    app.advance(2);
    auto toggle =
        std::static_pointer_cast<ButtonLayer>(root(app)->getChildByTag(scene_home::kSoundToggleTag));
    EXPECT_EQ(toggle->normalSprite()->getImageFile(), "menu/14.png");
    tapChild(app, scene_home::kSoundToggleTag);
    app.advance(0.3);
    EXPECT_TRUE(__G__isSoundMute);
    EXPECT_EQ(app.sounds().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(app.sounds().getEffectsVolume(), 0.0f);
    EXPECT_EQ(toggle->normalSprite()->getImageFile(), "menu/15.png");

    homeToMap(app);
    mapToHome(app);
    // The second home scene builds its own button, so the pointer has to be fetched again; the old
    // one still refers to the first scene's toggle. The new one shows the muted image from its
    // first frame because the state is global.
    toggle = std::static_pointer_cast<ButtonLayer>(root(app)->getChildByTag(scene_home::kSoundToggleTag));
    EXPECT_EQ(toggle->normalSprite()->getImageFile(), "menu/15.png");
    tapChild(app, scene_home::kSoundToggleTag);
    app.advance(0.3);
    EXPECT_FALSE(__G__isSoundMute);
    // Unmuting returns the music to its usual 0.7, not to full volume.
    EXPECT_FLOAT_EQ(app.sounds().getBackgroundMusicVolume(), 0.7f);
}

TEST(HomeScene, LeavingLetsTheCacheGoWhileTheMapFadingInKeepsItsImages) {
    App app;
    app.advance(2);
    tapGirl(app, 1);
    app.advance(0.3);
    tapGirl(app, 1);
    app.advance(0.1);  // halfway through the fade: both scenes on screen
    ASSERT_TRUE(engine::Director::getInstance().isInTransition());
    EXPECT_GT(engine::TextureCache::getInstance().getTextureCount(), 0);
    app.advance(0.3);
    ASSERT_EQ(current(app), "MapRoot");
    // The cache is emptied once the fade is over. The map's sprites must hold their images
    // themselves, which the checks below test for the background and a sign.
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0);
    // The map still shows its background and signs.
    auto background = std::dynamic_pointer_cast<engine::Sprite>(
        std::static_pointer_cast<SpriteLayer>(root(app))->getSprite());
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->getImage(), nullptr);
    auto sign = std::static_pointer_cast<SpriteLayer>(root(app)->getChildByTag(scene_map::kSignTag));
    EXPECT_NE(std::static_pointer_cast<engine::Sprite>(sign->getSprite())->getImage(), nullptr);
    // Having an image is not the same as drawing it, so a frame is composed and one pixel must
    // differ from opaque black.
    engine::Director::getInstance().composeFrame();
    const engine::Image& frame = engine::Director::getInstance().getCanvas().getFrame();
    EXPECT_NE(frame.colorAt(320, 568), (engine::Color4B{0, 0, 0, 255}));
}

TEST(HomeScene, TheDesktopBannerBelongsToTheSceneThatShowsIt) {
    App app({.recordAds = false, .adsPlaceholder = true});
    AdsPopupManager* ads = AdsPopupManager::sharedManager();
    app.advance(2);
    ads->showBannerAd();
    // A weak pointer keeps the test from owning the banner, so it expires when the home scene goes
    // and shows that nothing else holds on to it.
    std::weak_ptr<engine::Node> homeBanner = root(app)->getChildByTag(DesktopAdsPopupManager::kBannerTag);
    ASSERT_FALSE(homeBanner.expired());
    tapGirl(app, 1);
    app.advance(0.3);
    tapGirl(app, 1);
    app.advance(0.05);  // the map is the running scene while the home fades out
    ads->showBannerAd();
    engine::NodePtr mapBanner = root(app)->getChildByTag(DesktopAdsPopupManager::kBannerTag);
    ASSERT_NE(mapBanner, nullptr);
    EXPECT_NE(mapBanner, homeBanner.lock());
    app.advance(0.5);
    EXPECT_TRUE(homeBanner.expired());
    // Hiding has to act on the banner of the running scene; the map's stays in place but
    // invisible.
    ads->hideBannerAd();
    EXPECT_FALSE(mapBanner->isVisible());
}

}  // namespace
