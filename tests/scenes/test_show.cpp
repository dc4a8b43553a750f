// SPDX-License-Identifier: MIT
// The show scene: the stages reached from the map with their sounds and the
// interstitial, the layout per device class, the backgrounds cycling with
// their sounds, the makeover state dressing both figures, the man and hanger
// buttons, the way to the character choice, dragging on drawn pixels only
// (the man first where they overlap), the menu's popups over the stage with
// the banner, the photo against the screen's pixels, the snapshot surviving
// the scene and no node left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "ScenePaths.h"
#include "content/config_model.h"
#include "content/config_popup.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/scene_show.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/SpriteLayer.h"

using apptest::App;
using apptest::AppOptions;
using config_model::getPart;
using config_model::kGirlTags;
using config_model::kManShowTags;
using engine::Vec2;
using namespace scenetest;

namespace {

/// Frames until the running root is of `cls` (at most `seconds`); true when it came.
bool frameUntil(App& app, const std::string& cls, double seconds = 5) {
    // The root is checked before a frame is run, so a scene that is already there costs nothing,
    // and the loop stops on the first frame that shows it. Sixty frames count as a second: the
    // default gives up after 300. Stopping this early lets a test measure the scene's timers from
    // its start.
    for (int i = 0; i < seconds * 60 && current(app) != cls; ++i) app.frame();
    return current(app) == cls;
}

/// From a settled home (whose entry cleared the state): `prepare` writes the
/// state, then the show opens through the loading scene as a dress-up room's
/// forward does (or as a stage does, with `fromMap`).
template <class Prepare>
void enterShow(App& app, Prepare prepare, bool fromMap = false) {
    // The wait has to come before prepare: a state written while the home is still coming in could
    // be cleared again by the home's entry.
    app.advance(3);
    prepare();
    // The flag is captured by value, so the factory holds its own copy whenever the route gets
    // round to calling it.
    routes::changeScene(config_preload::show, [fromMap] { return scene_show::create(fromMap); });
    // ASSERT_TRUE returns from the function it stands in, so the helper has to return void, and a
    // failure ends this helper but not the test that called it.
    ASSERT_TRUE(frameUntil(app, "ShowRoot"));
    // Kept short because it counts towards the scene's timers: a test that waits 1.8 s after this
    // is at 1.9 s, still before the interstitial at 2 s.
    app.advance(0.1);
}
// For tests that need no state of their own. The template cannot serve enterShow(app), as it would
// have nothing to deduce Prepare from.
void enterShow(App& app, bool fromMap = false) {
    enterShow(
        app, [] {}, fromMap);
}

// Looks inside the scenery layer, where the background and the two figures hang, while button()
// below looks on the root itself. The result is null when the tag is absent there or its node is
// not a T.
template <class T = SpriteLayer>
std::shared_ptr<T> scenery(App& app, int tag) {
    return std::dynamic_pointer_cast<T>(
        root(app)->getChildByTag(scene_show::kSceneryTag)->getChildByTag(tag));
}
ButtonLayerPtr button(App& app, int tag) {
    return std::dynamic_pointer_cast<ButtonLayer>(root(app)->getChildByTag(tag));
}
// A null node or one that is not a sprite gives "no image", so a wrong node turns up as a readable
// mismatch in the comparison and not as a crash.
std::string imageOf(const engine::NodePtr& node) {
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node);
    return sprite ? sprite->getImageFile() : "no image";
}
/// The image a figure's part shows, or "hidden".
std::string look(App& app, int figureTag, int partTag) {
    // Visibility is asked of the part itself and not of the figure carrying it. A man who is
    // hidden as a whole still reports his clothes, which is why the fresh start below expects
    // man/shirt/1.png together with manShown false.
    SpriteLayerPtr part = getPart(*scenery(app, figureTag), partTag);
    if (!part) return "missing";
    return part->isVisible() ? imageOf(part->getSprite()) : "hidden";
}
std::string backgroundShown(App& app) {
    return imageOf(scenery(app, scene_show::kBackgroundTag)->getSprite());
}
int plays(App& app, const std::string& file) {
    // The list is put in a local first so that begin and end belong to the same container.
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}
/// The sound calls since the last clear, without effect handles.
std::vector<std::string> soundCalls(App& app) {
    std::vector<std::string> calls;
    // The text from " -> " on is cut off, since handles would make the comparison depend on how
    // many effects were played before. A call without that mark is kept whole, because find then
    // gives npos and substr runs to the end.
    for (std::string c : app.sounds().calls()) calls.push_back(c.substr(0, c.find(" -> ")));
    return calls;
}
/// What playing background n's sounds does.
std::vector<std::string> backgroundSounds(int n) {
    // The order is part of the expectation: both stops come before both starts, otherwise the new
    // effect or music would be silenced by its own change. File names come from scene_show, so
    // this checks sequence and pairing; the entry test below holds the literal names.
    return {"stopBackgroundMusic", "stopAllEffects",
            std::string("playEffect ") + scene_show::backgroundEffect(n),
            std::string("playBackgroundMusic ") + scene_show::backgroundMusic(n) + " loop"};
}
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.y, b.y, 0.01);
}
/// A made-up face as the makeup station records it, with one image on it.
void makeup(int hair, ItemNumber earring = {}) {
    // The face gets one sprite because the test of leaving reaches it as the snapshot's child 0
    // and follows its image from one visit to the next.
    auto face = Layer::create();
    face->setContentSize({640, 400});
    face->addChild(engine::Sprite::create("makeup/hair/1.png"));
    RecordMakeup({.Hair = hair, .Earring = earring}, face, {});
}

// --- Entering ---

TEST(ShowScene, EachStageShowsItsBackgroundWithItsSoundsAndTheInterstitialComesOnlyFromTheMap) {
    struct Case {
        int station;  // -1: a dress-up room's forward, on whatever background was left
        int background;
        const char* image;
        const char* effect;
        const char* music;
        bool interstitial;
    };
    // The music's number is not the background's: backgrounds 2 and 3 play 3.mp3 and 4.mp3. The
    // last row repeats background 3 without the map, so the interstitial is the one expectation
    // that differs from the row above it.
    for (const Case& c :
         {Case{0, 1, "backgrounds/background-1-2.png", "sfx/show/1.mp3", "sfx/bgs/1.mp3", true},
          Case{1, 2, "backgrounds/background-2-2.png", "sfx/show/2.mp3", "sfx/bgs/3.mp3", true},
          Case{2, 3, "backgrounds/background-3-2.png", "sfx/show/3.mp3", "sfx/bgs/4.mp3", true},
          Case{-1, 3, "backgrounds/background-3-2.png", "sfx/show/3.mp3", "sfx/bgs/4.mp3", false}}) {
        SCOPED_TRACE(c.station);
        App app;
        // A station is entered by real taps, so the map sets the background. The other branch
        // writes __G__sceneId itself, inside prepare, after the home has settled.
        if (c.station >= 0) {
            app.advance(2);
            homeToMap(app);
            tapStation(app, c.station);
            ASSERT_TRUE(frameUntil(app, "ShowRoot"));
        } else {
            enterShow(app, [&] { __G__sceneId = c.background; });
        }
        EXPECT_EQ(__G__sceneId, c.background);
        EXPECT_EQ(backgroundShown(app), c.image);
        EXPECT_EQ(plays(app, c.effect), 1);
        EXPECT_EQ(app.sounds().currentMusic(), c.music);
        EXPECT_TRUE(app.sounds().currentMusicLoops());
        EXPECT_EQ(app.ads()->count("showBannerAd"), 1);
        // The two waits bracket the 2 s mark. From a station they end at about 1.8 s and 2.1 s
        // after the scene came in; through enterShow, which has already used 0.1 s, at 1.9 s and
        // 2.2 s.
        app.advance(1.8);
        EXPECT_EQ(app.ads()->count("showInterstitial"), 0);
        app.advance(0.3);
        EXPECT_EQ(app.ads()->count("showInterstitial"), c.interstitial ? 1 : 0);
    }
}

TEST(ShowScene, EachDeviceClassHasItsBackgroundsPlacesAndScales) {
    struct Case {
        DeviceClass device;
        const char* suffix;
        Vec2 girl;
        float girlScale;
        Vec2 man;
        float manScale;
        Vec2 showMan, next;
    };
    for (const Case& c :
         {Case{DeviceClass::IPhone4, "-3", {210, 500}, 0.9f, {390, 470}, 0.95f, {530, 230}, {530, 106}},
          Case{DeviceClass::IPhone5, "-2", {200, 640}, 1, {410, 600}, 1.07f, {530, 260}, {530, 136}},
          Case{DeviceClass::IPad, "-1", {290, 570}, 1, {500, 535}, 1.07f, {660, 230}, {660, 106}}}) {
        SCOPED_TRACE(c.suffix);
        App app({.frame = AppOptions::frameOf(c.device)});
        enterShow(app);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(scene_show::backgroundImage(n),
                      "backgrounds/background-" + std::to_string(n) + c.suffix + ".png");
        EXPECT_EQ(backgroundShown(app), scene_show::backgroundImage(1));
        expectNear(scenery(app, scene_show::kBackgroundTag)->getPosition(), __G__canvasCenter);
        expectNear(scenery(app, scene_show::kGirlTag)->getPosition(), c.girl);
        EXPECT_FLOAT_EQ(scenery(app, scene_show::kGirlTag)->getScale(), c.girlScale);
        expectNear(scenery(app, scene_show::kManTag)->getPosition(), c.man);
        EXPECT_FLOAT_EQ(scenery(app, scene_show::kManTag)->getScale(), c.manScale);
        // The given places are the buttons' lower-left corners, as in every layout.
        const auto corner = [&app](int tag) {
            const ButtonLayerPtr b = button(app, tag);
            const engine::Size& size = b->getContentSize();
            return b->getPosition() - Vec2{size.width / 2, size.height / 2};
        };
        expectNear(corner(scene_show::kShowManTag), c.showMan);
        expectNear(corner(scene_show::kDressManTag), c.showMan);
        expectNear(corner(scene_show::kBackgroundButtonTag), c.next);
    }
}

TEST(ShowScene, TheBackKeyOnAndroidAsksWhetherToQuit) {
    App app({.platform = engine::Platform::Android});
    enterShow(app);
    engine::Director::getInstance().dispatchKeyBack();
    ASSERT_EQ(app.dialogs().size(), 1u);
    EXPECT_EQ(app.dialogs()[0].texts.message,
              "Are you sure you want to quit the game? Your current progress will be lost.");
    app.answerDialog(1);  // Cancel
    app.advance(0.5);
    EXPECT_EQ(current(app), "ShowRoot");
}

// --- The stage button ---

TEST(ShowScene, TheStageButtonCyclesTheBackgroundsRestartingEffectAndMusicEachTime) {
    App app;
    enterShow(app);
    // Entry leaves background 1, so the presses lead to 2 and 3, wrap round to 1, and reach 2
    // again to show that the cycle goes on after the wrap.
    for (int n : {2, 3, 1, 2}) {
        SCOPED_TRACE(n);
        // Cleared on each pass, so the list compared below holds the calls of a single press,
        // without those of the entry or the press before.
        app.sounds().clear();
        app.down(button(app, scene_show::kBackgroundButtonTag)->getPosition().x,
                 button(app, scene_show::kBackgroundButtonTag)->getPosition().y);
        // At the press already, before the finger lifts.
        EXPECT_EQ(__G__sceneId, n);
        EXPECT_EQ(backgroundShown(app), scene_show::backgroundImage(n));
        // The click sound comes first and is followed by stopAllEffects, so the expected list must
        // start with it and not end with it.
        std::vector<std::string> expected = {"playEffect sfx/common/menu-item-click.mp3"};
        for (const std::string& s : backgroundSounds(n)) expected.push_back(s);
        EXPECT_EQ(soundCalls(app), expected);
        // The finger lifts far from the button, which makes no difference here as the press has
        // already done the work; the touch still has to end before the next one begins.
        app.up(0, 0);
        app.frame();  // no click interval: the next press counts at once
    }
}

// --- The makeover state on the stage ---

struct StateCase {
    const char* name;
    std::function<void()> prepare;
    // Chooses the route: true writes the state, visits the home again and reaches the stage
    // through the map; false writes it on the settled home and opens the show directly.
    bool throughHome;  // the state is written, then a visit of the home clears it
    // The girl:
    const char* face;  // the made-up face part
    bool snapshot;
    const char* hair;
    const char* dress;
    const char* headwear;
    const char* earrings;
    const char* necklace;
    const char* eyelash;
    // The man:
    bool manShown;
    const char* shirt;
    const char* tie;
};

TEST(ShowScene, TheMakeoverStateDressesBothFiguresOnTheStage) {
    // The numbers differ from the defaults so that each mark can be recognised in an image name:
    // dress 7, earring 9 and headwear 3 here, shirt 4 for the man. The shoes are recorded but no
    // column checks them.
    auto dressed = [] { RecordDress(GirlDressMarks{.Dress = 7, .Earring = 9, .Shoes = 3, .Head = 3}); };
    auto manDressed = [] { RecordDress(ManDressMarks{.Shirt = 4, .Coat = 2}); };
    // Recorded make-up replaces the drawn face by the snapshot and hides the necklace. A dress-up
    // without make-up hides both as well, but has no snapshot and shows the separate eyelash
    // instead. Dressing the man leaves the girl as on a fresh start, brings him on stage and takes
    // away his default tie.
    const StateCase cases[] = {
        {"fresh start", [] {}, false, "show/m1.png", false, "dress/hair/1.png", "dress/dress/1.png",
         "dress/headwear/1.png", "dress/earring/5.png", "dress/necklace/3.png", "hidden", false,
         "man/shirt/1.png", "man/tie/2.png"},
        {"makeup only", [] { makeup(5, 2); }, false, "hidden", true, "dress/hair/5.png", "dress/dress/1.png",
         "dress/headwear/1.png", "dress/earring/2.png", "hidden", "hidden", false, "man/shirt/1.png",
         "man/tie/2.png"},
        {"makeup then dress-up",
         [&] {
             // Both records name an earring, 2 here and 9 in the dress-up, and the row expects 9.
             // The dress-up names no hair, so hair 5 from the make-up stays.
             makeup(5, 2);
             dressed();
         },
         false, "hidden", true, "dress/hair/5.png", "dress/dress/7.png", "dress/headwear/3.png",
         "dress/earring/9.png", "hidden", "hidden", false, "man/shirt/1.png", "man/tie/2.png"},
        {"dress-up, never made up", dressed, false, "hidden", false, "dress/hair/1.png", "dress/dress/7.png",
         "dress/headwear/3.png", "dress/earring/9.png", "hidden", "dress/eyelash.png", false,
         "man/shirt/1.png", "man/tie/2.png"},
        {"the man dressed", manDressed, false, "show/m1.png", false, "dress/hair/1.png", "dress/dress/1.png",
         "dress/headwear/1.png", "dress/earring/5.png", "dress/necklace/3.png", "hidden", true,
         "man/shirt/4.png", "hidden"},
        {"everything, then home",
         [&] {
             // Every record is written so that the home has something to clear in each of them;
             // the expected looks equal those of the fresh start.
             makeup(5, 2);
             dressed();
             manDressed();
         },
         true, "show/m1.png", false, "dress/hair/1.png", "dress/dress/1.png", "dress/headwear/1.png",
         "dress/earring/5.png", "dress/necklace/3.png", "hidden", false, "man/shirt/1.png", "man/tie/2.png"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        if (c.throughHome) {
            app.advance(3);
            c.prepare();
            // This second home visit is the step under test. enterShow could not be used, since it
            // writes the state after the home's entry and so would never see it cleared.
            routes::changeScene({}, [] { return routes::createHome(); });
            ASSERT_TRUE(frameUntil(app, "HomeRoot"));
            app.advance(3);
            homeToMap(app);
            mapToStation(app, 0);
            ASSERT_EQ(current(app), "ShowRoot");
        } else {
            enterShow(app, c.prepare);
        }
        using scene_show::kGirlTag;
        EXPECT_EQ(look(app, kGirlTag, kGirlTags.Makeup), c.face);
        EXPECT_EQ(scenery(app, kGirlTag)->getChildByTag(config_model::kSnapshotTag) != nullptr, c.snapshot);
        EXPECT_EQ(look(app, kGirlTag, kGirlTags.Hair), c.hair);
        EXPECT_EQ(look(app, kGirlTag, kGirlTags.Dress), c.dress);
        EXPECT_EQ(look(app, kGirlTag, kGirlTags.Headwear), c.headwear);
        EXPECT_EQ(look(app, kGirlTag, kGirlTags.Earrings), c.earrings);
        EXPECT_EQ(look(app, kGirlTag, kGirlTags.Necklace), c.necklace);
        EXPECT_EQ(look(app, kGirlTag, kGirlTags.Eyelash), c.eyelash);
        EXPECT_EQ(scenery(app, scene_show::kManTag)->isVisible(), c.manShown);
        // The man's parts carry the stage's tags, not his dress-up room's.
        EXPECT_EQ(look(app, scene_show::kManTag, kManShowTags.Shirt), c.shirt);
        EXPECT_EQ(look(app, scene_show::kManTag, kManShowTags.Tie), c.tie);
        // The null result shows that his dress-up tag finds nothing on this figure, so code that
        // looks up his parts here must use kManShowTags.
        EXPECT_EQ(getPart(*scenery(app, scene_show::kManTag), config_model::kManDressTags.Shirt), nullptr);
        // A man shown on entry brings the hanger button up at once, 130 above the man button.
        ButtonLayerPtr showMan = button(app, scene_show::kShowManTag);
        ButtonLayerPtr dressMan = button(app, scene_show::kDressManTag);
        EXPECT_EQ(imageOf(showMan->normalSprite()), c.manShown ? "menu/20-1.png" : "menu/20.png");
        EXPECT_EQ(dressMan->isVisible(), c.manShown);
        // The raise on entry has its own constant and is not the travel of a click, which the next
        // test measures at kDressManTravel. With the man hidden the offset is zero.
        expectNear(dressMan->getPosition(),
                   showMan->getPosition() + Vec2{0, c.manShown ? scene_show::kDressManRaisedOnEntry : 0});
    }
}

// --- The man and hanger buttons ---

TEST(ShowScene, TheManButtonShowsAndHidesTheManAndTheHangerButtonTravels120) {
    App app;
    enterShow(app);
    ButtonLayerPtr showMan = button(app, scene_show::kShowManTag);
    ButtonLayerPtr dressMan = button(app, scene_show::kDressManTag);
    SpriteLayerPtr man = scenery(app, scene_show::kManTag);
    // Read before the first tap, as the place the hanger button starts from and has to come back
    // to.
    const Vec2 place = showMan->getPosition();
    ASSERT_FALSE(man->isVisible());

    tapChild(app, scene_show::kShowManTag);
    app.advance(0.3);  // the press bounce, then the click
    EXPECT_TRUE(man->isVisible());
    EXPECT_EQ(look(app, scene_show::kManTag, kManShowTags.Vest), "man/vest/1.png");  // his show look
    EXPECT_EQ(imageOf(showMan->normalSprite()), "menu/20-1.png");
    EXPECT_TRUE(dressMan->isVisible());
    // The click has already shown the hanger button, but it is still moving; this wait lets the
    // travel end before its position is compared.
    app.advance(0.5);
    expectNear(dressMan->getPosition(), place + Vec2{0, scene_show::kDressManTravel});

    // The second tap falls 0.8 s after the first, inside the refused second. Counting click sounds
    // from here shows that the press itself was refused, not just its effect on the man. The third
    // tap, at 2.1 s, counts again.
    app.sounds().clear();
    tapChild(app, scene_show::kShowManTag);  // within its second: ignored
    app.advance(0.3);
    EXPECT_TRUE(man->isVisible());
    EXPECT_EQ(plays(app, "sfx/common/menu-item-click.mp3"), 0);

    app.advance(1);
    tapChild(app, scene_show::kShowManTag);
    app.advance(0.3);
    EXPECT_FALSE(man->isVisible());
    EXPECT_EQ(imageOf(showMan->normalSprite()), "menu/20.png");
    EXPECT_TRUE(dressMan->isVisible());  // still on its way down
    // Hiding the button comes at the end of the way down, so it is still visible 0.3 s after the
    // tap and gone at 0.8 s.
    app.advance(0.5);
    EXPECT_FALSE(dressMan->isVisible());
    expectNear(dressMan->getPosition(), place);
}

TEST(ShowScene, TheHangerButtonLeadsToTheCharacterChoiceOnceAndWithoutInterstitial) {
    App app;
    // Opened as if from the map on purpose: that entry is the one with an interstitial after 2 s,
    // so leaving earlier has to keep it from coming up in the next scene.
    enterShow(
        app, [] { RecordDress(ManDressMarks{.Shirt = 4}); }, true);
    app.ads()->clear();
    int changes = 0;
    // The installed function is copied before the slot is overwritten. The wrapper counts and then
    // forwards to this copy, so the real change still happens; calling through the slot would make
    // the wrapper call itself.
    auto change = routes::slots().changeScene;
    routes::slots().changeScene = [&](const config_preload::PreloadList& list, routes::SceneFactory create) {
        ++changes;
        change(list, std::move(create));
    };
    const Vec2 dressMan = centreOf(button(app, scene_show::kDressManTag));
    const Vec2 next = centreOf(button(app, scene_show::kBackgroundButtonTag));
    // The click comes at the end of the press bounce; the second press is
    // refused by the latch, the stage button too.
    app.down(dressMan.x, dressMan.y);
    app.up(dressMan.x, dressMan.y);
    app.down(dressMan.x, dressMan.y);
    app.up(dressMan.x, dressMan.y);
    app.advance(0.3);
    app.sounds().clear();
    app.tap(dressMan.x, dressMan.y);
    app.tap(next.x, next.y);
    // The background is still 1, so the tap on the stage button was refused, and the count below
    // shows that three presses of the hanger button led to one change of scene.
    EXPECT_EQ(__G__sceneId, 1);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(frameUntil(app, "Layer"));  // the loading scene
    ASSERT_TRUE(frameUntil(app, "CharactersRoot"));
    EXPECT_EQ(app.sounds().preloadedEffects(), config_preload::characters.sounds);
    // Long enough to pass the 2 s mark of the scene that was left, so an interstitial still
    // pending from it would show up in the count.
    app.advance(4);
    EXPECT_EQ(app.ads()->count("showInterstitial"), 0);
}

// --- Dragging on drawn pixels ---

/// What a point of the stage hits.
enum class Hit { Both, GirlOnly, Neither };

/// A point inside both figures' boxes, clear of the buttons and the menu, that hits as `kind` asks.
std::optional<Vec2> findPoint(App& app, Hit kind) {
    SpriteLayerPtr girl = scenery(app, scene_show::kGirlTag);
    SpriteLayerPtr man = scenery(app, scene_show::kManTag);
    // Scans upwards from (20, 100) in steps of 6 and returns the first match, so the same stage
    // gives the same point. The result holds only for the present positions: after a drag it has
    // to be searched again.
    for (float y = 100; y < 1000; y += 6)
        for (float x = 20; x < 480; x += 6) {
            // A responder of positive priority that is hit here would take the touch before the
            // figures, so such a point is skipped even when a figure is drawn there.
            bool clear = true;
            for (const LayerPtr& r : root(app)->getTouchResponders())
                if (r->getTouchPriority() > 0 && r->touchHit(x, y)) clear = false;
            if (!clear) continue;
            const bool g = girl->touchHit(x, y), m = man->touchHit(x, y);
            if ((kind == Hit::Both && g && m) || (kind == Hit::GirlOnly && g && !m)) return Vec2{x, y};
            // A miss is accepted only in the middle of the stage, so that it lies in the area of
            // the figures and not in an empty corner. The first grid point this window allows is
            // (152, 304).
            if (kind == Hit::Neither && !g && !m && y > 300 && y < 900 && x > 150 && x < 400)
                return Vec2{x, y};
        }
    return std::nullopt;
}

// Moves in five equal steps with a frame before each, as a finger would, and lifts at the exact
// end. For by = {110, 0} the steps are 22 units wide. The last frame lets the drop take effect
// before positions are read.
void drag(App& app, Vec2 from, Vec2 by) {
    app.down(from.x, from.y);
    for (int i = 1; i <= 5; ++i) {
        app.frame();
        app.move(from.x + by.x * i / 5, from.y + by.y * i / 5);
    }
    app.up(from.x + by.x, from.y + by.y);
    app.frame();
}

TEST(ShowScene, DraggingTakesTheFigureWhoseDrawnPixelIsTouchedTheManFirst) {
    struct Case {
        const char* name;
        Hit hit;
        bool girlMoves, manMoves;
    };
    for (const Case& c : {Case{"where both are drawn", Hit::Both, false, true},
                          Case{"on the girl alone", Hit::GirlOnly, true, false},
                          Case{"between them, on neither", Hit::Neither, false, false}}) {
        SCOPED_TRACE(c.name);
        // The desktop bridge tests real pixels.
        App app({.desktopBridge = true});
        // A recorded shirt is what puts the man on stage at entry; without it there would be no
        // second figure to overlap.
        enterShow(app, [] { RecordDress(ManDressMarks{.Shirt = 4}); });
        SpriteLayerPtr girl = scenery(app, scene_show::kGirlTag);
        SpriteLayerPtr man = scenery(app, scene_show::kManTag);
        ASSERT_TRUE(man->isVisible());
        // She is dragged over to him first, so that the figures overlap.
        std::optional<Vec2> onHer = findPoint(app, Hit::GirlOnly);
        ASSERT_TRUE(onHer);
        const Vec2 herPlace = girl->getPosition();
        drag(app, *onHer, {110, 0});
        expectNear(girl->getPosition(), herPlace + Vec2{110, 0});
        // Searched after the first drag, because moving her changed which points hit both figures,
        // her alone or neither.
        std::optional<Vec2> p = findPoint(app, c.hit);
        ASSERT_TRUE(p);
        // The offset is uneven and has a negative part, so swapped axes or a lost sign would show
        // in the comparison.
        const Vec2 girlAt = girl->getPosition(), manAt = man->getPosition(), by{-37, 52};
        drag(app, *p, by);
        expectNear(girl->getPosition(), c.girlMoves ? girlAt + by : girlAt);
        expectNear(man->getPosition(), c.manMoves ? manAt + by : manAt);
        app.advance(1);  // dropped: she stays, nothing brings her back
        expectNear(girl->getPosition(), c.girlMoves ? girlAt + by : girlAt);
        EXPECT_EQ(__G__sceneId, 1);
    }
}

// --- The menu's popups ---

TEST(ShowScene, TheMenusPopupsCoverTheStageAndHideTheBannerWhileShown) {
    struct Case {
        int kind;
        bool closeOnPanel;
    };
    for (const Case& c : {Case{MenuLayer::typeCamera, false}, Case{MenuLayer::typeRateUs, true}}) {
        SCOPED_TRACE(c.kind);
        // Rate us is in the menus of the store platforms only.
        App app({.platform =
                     c.kind == MenuLayer::typeRateUs ? engine::Platform::IPhone : engine::Platform::Desktop});
        enterShow(app);
        ASSERT_TRUE(app.ads()->bannerIsShowing());
        tapMenuButton(app, MenuLayer::typeMenu);
        app.advance(0.6);
        tapMenuButton(app, c.kind);
        app.advance(0.5);
        LayerPtr popup;
        for (const LayerPtr& r : root(app)->getTouchResponders())
            if (r->getLocalZOrder() == config_popup::kPopupPriority) popup = r;
        ASSERT_TRUE(popup);
        EXPECT_FALSE(app.ads()->bannerIsShowing());
        // Under the popup the stage button and the figures take nothing.
        const Vec2 girlAt = scenery(app, scene_show::kGirlTag)->getPosition();
        tapChild(app, scene_show::kBackgroundButtonTag);
        drag(app, girlAt, {40, 40});
        EXPECT_EQ(__G__sceneId, 1);
        expectNear(scenery(app, scene_show::kGirlTag)->getPosition(), girlAt);

        engine::NodePtr holder = c.closeOnPanel ? popup->getChildByTag(config_popup::kTagPanel) : popup;
        engine::Vec2 close = centreOf(holder->getChildByTag(config_popup::kTagClose));
        app.tap(close.x, close.y);
        app.advance(0.5);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(app.ads()->bannerIsShowing());
        tapChild(app, scene_show::kBackgroundButtonTag);
        EXPECT_EQ(__G__sceneId, 2);
    }
}

// --- The photo ---

// On a 1280 x 2400 screen (two pixels a unit, the canvas 120 units above the
// bottom) the saved photo holds the stage band as the screen draws it without
// the buttons and the menu: the background and both figures where they were dragged.
TEST(ShowScene, ThePhotoIsTheStageAsTheScreenShowsItWithoutButtons) {
    App app({.frame = {1280, 2400}, .desktopBridge = true});
    ASSERT_FLOAT_EQ(__G__canvasOrigin.y, 120);
    enterShow(app, [] { RecordDress(ManDressMarks{.Shirt = 4}); });
    tapChild(app, scene_show::kBackgroundButtonTag);
    std::optional<Vec2> girlOnly = findPoint(app, Hit::GirlOnly);
    ASSERT_TRUE(girlOnly);
    const Vec2 girlAt = scenery(app, scene_show::kGirlTag)->getPosition();
    drag(app, *girlOnly, {-30, 60});
    expectNear(scenery(app, scene_show::kGirlTag)->getPosition(), girlAt + Vec2{-30, 60});
    app.advance(0.5);

    // The screen with the buttons and the menu taken away, then put back.
    std::vector<engine::NodePtr> controls;
    for (int tag : {scene_show::kShowManTag, scene_show::kDressManTag, scene_show::kBackgroundButtonTag,
                    scene_show::kMenuTag})
        controls.push_back(root(app)->getChildByTag(tag));
    std::vector<bool> shown;
    for (const auto& n : controls) shown.push_back(n->isVisible());
    auto screenBand = [] {
        engine::Director::getInstance().composeFrame();
        const engine::Image& screen = engine::Director::getInstance().getCanvas().getFrame();
        std::vector<engine::Color4B> band;
        for (int y = 240; y < 240 + 1920; ++y)
            for (int x = 0; x < 1280; ++x) band.push_back(screen.colorAt(x, y));
        return band;
    };
    for (const auto& n : controls) n->setVisible(false);
    const std::vector<engine::Color4B> stage = screenBand();
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->setVisible(shown[i]);
    const std::vector<engine::Color4B> withButtons = screenBand();

    tapMenuButton(app, MenuLayer::typeMenu);
    app.advance(0.6);
    tapMenuButton(app, MenuLayer::typeCamera);
    app.advance(0.5);
    LayerPtr popup;
    for (const LayerPtr& r : root(app)->getTouchResponders())
        if (r->getLocalZOrder() == config_popup::kPopupPriority) popup = r;
    ASSERT_TRUE(popup);
    engine::Vec2 save = centreOf(popup->getChildByTag(config_popup::kTagSave));
    app.tap(save.x, save.y);
    app.advance(0.5);
    std::string saved;
    for (const auto& e : std::filesystem::recursive_directory_iterator(app.writableDir() + "pictures"))
        if (e.is_regular_file()) saved = e.path().string();
    ASSERT_FALSE(saved.empty());
    engine::ImagePtr photo = engine::Image::createFromFile(saved);
    ASSERT_TRUE(photo);
    const std::string kept = std::string(SALON_BINARY_DIR) + "/screenshots/show-photo.png";
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
    photo->savePNG(kept);
    ASSERT_EQ(photo->getWidth(), 1280);
    ASSERT_EQ(photo->getHeight(), 1920);

    auto diff = [](engine::Color4B a, engine::Color4B b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    // Above the watermark, in the photo's bottom band.
    const int watermarkTop = 1920 - 2 * 200;
    double total = 0;
    long off = 0, count = 0;
    // Sprites land on whole pixels, and the photo's transform may round a
    // half pixel the other way than the screen's: the stage pixel or one of
    // its neighbours, whichever is nearest.
    for (int y = 0; y < watermarkTop; ++y)
        for (int x = 0; x < 1280; ++x) {
            int d = 255;
            for (int sy = std::max(0, y - 1); sy <= std::min(watermarkTop - 1, y + 1); ++sy)
                for (int sx = std::max(0, x - 1); sx <= std::min(1279, x + 1); ++sx)
                    d = std::min(d, diff(photo->colorAt(x, y),
                                         stage[static_cast<size_t>(sy) * 1280 + static_cast<size_t>(sx)]));
            total += d;
            off += d > 24;
            ++count;
        }
    EXPECT_LT(total / static_cast<double>(count), 2.5);                       // JPEG's own noise on drawn art
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(count), 0.005);  // ringing at sharp edges only
    // Where the man button stands on the screen the photo shows the stage.
    const Vec2 m = button(app, scene_show::kShowManTag)->getPosition();
    const int mx = static_cast<int>(m.x * 2), my = 1920 - static_cast<int>((m.y - 120) * 2);
    const size_t at = static_cast<size_t>(my) * 1280 + static_cast<size_t>(mx);
    EXPECT_GT(diff(stage[at], withButtons[at]), 40);
    EXPECT_LT(diff(photo->colorAt(mx, my), stage[at]), 24);
}

// --- Leaving ---

TEST(ShowScene, LeavingLetsTheCacheGoWhileTheSnapshotKeepsItsImagesForTheNextVisit) {
    App app;
    enterShow(app, [] { makeup(4); });
    std::shared_ptr<engine::Node> snapshot = __G__GirlMakeup;
    ASSERT_EQ(snapshot->getParent(), scenery(app, scene_show::kGirlTag).get());
    auto face = std::dynamic_pointer_cast<engine::Sprite>(snapshot->getChildren().at(0));
    const engine::ImagePtr image = face->getImage();
    ASSERT_TRUE(image);
    const std::string stage = scene_show::backgroundImage(1);
    // The image must be in the cache before leaving, so that the null result on the map means it
    // was dropped and not that it was never there.
    ASSERT_NE(engine::TextureCache::getInstance().getImage(stage), nullptr);
    tapMenuButton(app, MenuLayer::typeMap);
    ASSERT_TRUE(frameUntil(app, "MapRoot"));
    EXPECT_EQ(engine::TextureCache::getInstance().getImage(stage), nullptr);
    // The snapshot is taken off the girl but not destroyed with her. Left attached, it would still
    // point to a parent from the old scene when the next visit hangs it up again.
    EXPECT_EQ(snapshot->getParent(), nullptr);
    EXPECT_EQ(face->getImage(), image);
    app.advance(1);
    // The way leads over the map and not the home, because a home visit would clear the make-up.
    // The next stage must then carry the same snapshot with the same image object, not a reloaded
    // copy.
    mapToStation(app, 1);
    ASSERT_EQ(current(app), "ShowRoot");
    EXPECT_EQ(snapshot->getParent(), scenery(app, scene_show::kGirlTag).get());
    EXPECT_EQ(face->getImage(), image);
}

TEST(ShowScene, AVisitWithTheManAPhotoAndADragLeavesNoNodeBehind) {
    App app;
    app.advance(3);
    // Counted on a home that has settled for 3 s, and compared after the same wait at the end, so
    // nodes that exist for a moment during the entry do not disturb either number.
    const long baseline = engine::Node::liveCount();
    homeToMap(app);
    mapToStation(app, 1);
    ASSERT_EQ(current(app), "ShowRoot");
    tapChild(app, scene_show::kShowManTag);
    app.advance(1.5);
    drag(app, scenery(app, scene_show::kGirlTag)->getPosition(), {20, 20});
    tapMenuButton(app, MenuLayer::typeMenu);
    app.advance(0.6);
    tapMenuButton(app, MenuLayer::typeCamera);
    app.advance(0.5);
    LayerPtr popup;
    for (const LayerPtr& r : root(app)->getTouchResponders())
        if (r->getLocalZOrder() == config_popup::kPopupPriority) popup = r;
    ASSERT_TRUE(popup);
    engine::Vec2 close = centreOf(popup->getChildByTag(config_popup::kTagClose));
    // The local pointer would keep the closed popup alive until the end of the test, and the popup
    // would then be counted as left behind. The close button's place is therefore read before
    // letting go.
    popup.reset();
    app.tap(close.x, close.y);
    app.advance(0.5);
    tapMenuButton(app, MenuLayer::typeMap);
    ASSERT_TRUE(frameUntil(app, "MapRoot"));
    app.advance(1);
    mapToHome(app);
    ASSERT_EQ(current(app), "HomeRoot");
    app.advance(3);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

}  // namespace
