// SPDX-License-Identifier: MIT
// The spa scene: the girl's images, the entry steps and the touch lock, one
// stroke per scratch layer with its log line and sound, the shower's tap and
// droplets, the eye pads and blinking, the cream, the page changes, the way
// on to the makeup station and no node left behind after a round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "SpaPaths.h"
#include "engine/ParticleSystem.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "scenes/scene_makeup.h"

using apptest::App;
using apptest::AppOptions;
using namespace spatest;
using namespace scene_spa;

namespace {

// Counts exact matches in the recorded effect list, which keeps growing until app.sounds().clear()
// empties it. Tests that expect a precise number therefore clear first or know what has played
// since the app started.
int plays(App& app, const std::string& file) {
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

/// The last log line that ends with `ending`, or "".
std::string lastLine(App& app, const std::string& ending) {
    // Searches from the newest line back, so earlier strokes with the same ending do not hide the
    // latest one. The size test must stand before compare: for a line shorter than the ending the
    // unsigned subtraction would wrap and compare would throw std::out_of_range.
    const auto& lines = app.log().lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->size() >= ending.size() &&
            it->compare(it->size() - ending.size(), ending.size(), ending) == 0)
            return *it;
    return "";
}

// Gives "" for a null node, for a node that is not a SpriteLayer and for a layer without a sprite,
// so callers can pass any child of the model without checking its kind.
std::string imageOf(const engine::NodePtr& node) {
    auto layer = std::dynamic_pointer_cast<SpriteLayer>(node);
    return layer && layer->getSprite() ? layer->getSprite()->getImageFile() : "";
}

/// The eyes are closed for good: closed lids shown, no blink cycle running.
bool eyesClosedForGood(App& app) {
    return shown(app, kClosedEyeTag) && !shown(app, kSpaLashTag) &&
           !root(app)->getActionByTag(kBlinkActionTag);
}
// Looks only for the tagged action on the root, not at which lids are showing, so it holds at any
// moment of the blink cycle. It is what eyesClosedForGood requires to be absent.
bool blinking(App& app) {
    return root(app)->getActionByTag(kBlinkActionTag) != nullptr;
}

// Girls 1 and 3 stand for the two ways the eye whites are chosen: the shared image and an image
// with the girl's own id. Each gets a fresh App, so nothing of the first girl's scene reaches the
// second.
TEST(SpaScene, TheGirlsImagesFollowHerId) {
    for (int girl : {1, 3}) {
        SCOPED_TRACE(girl);
        App app;
        toSpa(app, girl);
        ASSERT_EQ(scenetest::current(app), "SpaRoot");
        const std::string id = std::to_string(girl);
        EXPECT_EQ(imageOf(modelChild(app, kClosedEyeTag)), "spa/eye/spa-closedeyes-" + id + ".png");
        EXPECT_EQ(imageOf(modelChild(app, kClosedEyeHalfTag)), "spa/eye/spa-halfclosedeyes-" + id + ".png");
        EXPECT_EQ(scratch(app, kScratchEyebrowsTag)->scratchSprite->getImageFile(),
                  "spa/spa-brow-" + id + ".png");
        EXPECT_EQ(scratch(app, kScratchBBCreamedModelTag)->scratchSprite->getImageFile(),
                  "spa/spa-skin-color-" + id + ".png");
        bool body = false;
        engine::NodePtr whites;
        // The model's children are searched by image rather than by tag. The prefix "spa/eyeW"
        // matches both the shared file and the one with an id, so the exact name can still be
        // checked afterwards.
        for (const auto& child : model(app)->getChildren()) {
            body = body || imageOf(child) == "spa/model-" + id + ".png";
            if (imageOf(child).starts_with("spa/eyeW")) whites = child;
        }
        EXPECT_TRUE(body);
        // Her own eye whites: girl 1's are the shared image, girl 3's lie lower for her deeper lids.
        ASSERT_NE(whites, nullptr);
        EXPECT_EQ(imageOf(whites), girl == 1 ? std::string("spa/eyeW.png") : "spa/eyeW-" + id + ".png");
        // Turns the centre position into the lower edge, so images of different heights can be
        // compared. Girl 3's edge must lie 20 units below girl 1's: 534 - 20 = 514.
        const float bottom = whites->getPosition().y - whites->getContentSize().height / 2;
        EXPECT_EQ(bottom, girl == 1 ? 534.0f : 514.0f);
    }
}

TEST(SpaScene, EntryStepsInOrder) {
    App app;
    app.advance(2);
    scenetest::homeToMap(app);
    scenetest::tapStation(app, 6);
    app.advance(1.1);  // the map's second, into the loading scene
    // Cleared before the spa is entered, so the count of 1 for the entry sound covers the whole
    // entry and nothing from the home or map scene.
    app.sounds().clear();
    // Steps frame by frame and stops on the first frame that has the spa as its scene, because the
    // bench must be caught before it scrolls back. A longer advance could miss that. The limit of
    // 240 frames keeps a failed scene change from looping for ever.
    for (int frame = 0; frame < 240 && scenetest::current(app) != "SpaRoot"; ++frame) app.frame();
    ASSERT_EQ(scenetest::current(app), "SpaRoot");
    const auto& lines = app.log().lines();
    // std::find compares whole lines, so the first text does not match the second, which only adds
    // dashes. The line without dashes has to come earlier in the log.
    auto created = std::find(lines.begin(), lines.end(), "read here first");
    auto entered = std::find(lines.begin(), lines.end(), "read here first--------");
    ASSERT_NE(created, lines.end());
    EXPECT_LT(created - lines.begin(), entered - lines.begin());
    EXPECT_EQ(app.sounds().currentMusic(), "sfx/bgs/2.mp3");
    EXPECT_TRUE(app.sounds().currentMusicLoops());
    EXPECT_EQ(plays(app, "sfx/spa/1.mp3"), 1);
    EXPECT_GE(app.ads()->count("showBannerAd"), 1);
    // The bench shows its last page, then scrolls back to the first.
    EXPECT_LT(bench(app)->getContentOffset().x, -1000);
    EXPECT_TRUE(blinking(app));
    // From the entry, the scroll has to be over at 1.6 s with no interstitial requested yet. The
    // request then has to come within the next 0.5 s, so by 2.1 s.
    app.advance(1.6);
    EXPECT_EQ(bench(app)->getContentOffset().x, 0);
    EXPECT_EQ(app.ads()->count("showInterstitial"), 0);
    app.advance(0.5);
    EXPECT_EQ(app.ads()->count("showInterstitial"), 1);
}

// The finger goes down inside the lock and moves only after the lock has ended. The whole touch
// must stay without effect, because what counts is when it began, not when its moves arrive.
TEST(SpaScene, ATouchDuringTheLockIsDroppedWholeAlsoWhenItEndsLater) {
    App app;
    app.advance(2);
    scenetest::homeToMap(app);
    scenetest::tapStation(app, 6);
    app.advance(2.1);
    ASSERT_EQ(scenetest::current(app), "SpaRoot");
    app.advance(1.5);  // the scan is over, the lock is not
    app.sounds().clear();
    ToolLayerPtr sponge = tool(app, 1, 2);
    Vec2 g = grip(sponge);
    app.down(g.x, g.y);
    app.advance(0.5);  // the lock ends while the finger is down
    app.move(g.x, g.y + 40);
    app.move(300, 500);
    EXPECT_FALSE(sponge->isCarried());
    app.up(300, 500);
    EXPECT_EQ(plays(app, "sfx/spa/p1_sponge select.mp3"), 0);
    // The measure is a fraction from 0 to 1 in spite of its name. 1.0 means the mask layer is
    // still fully transparent, so the dropped touch painted no foam.
    EXPECT_EQ(scratch(app, kScratchMaskTag)->getPercentageTransparent(), 1.0f);
    // The next touch is served.
    Carry again(app, sponge);
    EXPECT_TRUE(again.carried());
    again.release();
}

// --- Strokes ---

struct StrokeCase {
    const char* name;
    int page, index;
    int layer;         // the scratch layer the stroke works on
    bool paints;       // true: it becomes less transparent; false: more
    // The precision is part of the check: the test formats its own measurement with this pattern
    // and compares the complete line. A measure of 0.4567 gives "0.46 ..." with %.2f and "0.4567
    // ..." with %.4f.
    const char* line;  // printf pattern of the stroke's log line
    float step;        // row spacing of the sweep
    // Number of separate strokes, each with its own pick-up and release. The erasing tools get
    // three because one pass over a spot removes only part of it.
    int passes;
};

// Painting rows must lower the transparency of their layer, erasing rows must raise it. The
// pattern in the shower's row is not compared, since the test moves on to the next case before it
// reads the log.
const StrokeCase kStrokes[] = {
    {"sponge paints foam", 1, 2, kScratchMaskTag, true, "%.2f transparent of mask layer", 20, 1},
    {"scrub brush paints scrub", 2, 2, kScratchMaskTag, true, "%.2f transparent of mask layer", 20, 1},
    {"mask brush paints the mask", 4, 2, kScratchMaskTag, true, "%.2f transparent of mask layer", 20, 1},
    {"shower washes the dirt", 1, 3, kScratchDirtTag, false, "%.2f transparent of mask layer", 20, 3},
    {"pimple tool takes acne", 3, 2, kScratchAcnesTag, false, "%.4f transparent of mask layer", 12, 3},
    {"tweezers pluck hairs", 3, 3, kScratchEyebrowsTag, false, "%.4f transparent of mask layer", 12, 3},
};

// Every case runs in its own App, so paint, sounds and log lines of one tool cannot satisfy the
// checks of the next.
TEST(SpaScene, EachToolWorksOnItsScratchLayerAndLogsTheMeasure) {
    for (const StrokeCase& c : kStrokes) {
        SCOPED_TRACE(c.name);
        App app;
        toSpa(app);
        showPage(app, c.page);
        ScratchLayerPtr layer = scratch(app, c.layer);
        const float before = layer->getPercentageTransparent();
        for (int pass = 0; pass < c.passes; ++pass) {
            Carry carry(app, tool(app, c.page, c.index));
            ASSERT_TRUE(carry.carried());
            // Closed eyes are required while the sponge, the two brushes and the shower are held.
            // The pimple tool and the tweezers are exempt, so for them this line checks nothing.
            EXPECT_TRUE(eyesClosedForGood(app) || c.layer == kScratchAcnesTag ||
                        c.layer == kScratchEyebrowsTag);
            carry.sweep(canvasRect(app, c.layer), c.step);
            carry.release();
        }
        // Painting must cover at least 0.3 of the measure, for example from 1.0 to below 0.7. For
        // erasing any gain is enough.
        const float after = layer->getPercentageTransparent();
        if (c.paints)
            EXPECT_LT(after, before - 0.3f);
        else
            EXPECT_GT(after, before);  // erasing at 0.9 is progressive: a few strokes per spot
        if (c.layer == kScratchDirtTag) {
            EXPECT_EQ(plays(app, "sfx/spa/3.mp3"), c.passes);  // one per release
            continue;  // the shower logs the face-mask layer's measure
        }
        // Formats the value read after the last release, so this also checks that the tool logged
        // its measure at the end of the stroke and not at some earlier point.
        char line[64];
        std::snprintf(line, sizeof line, c.line, after);
        EXPECT_EQ(lastLine(app, "transparent of mask layer"), line);
        EXPECT_TRUE(blinking(app));
    }
}

TEST(SpaScene, TheShowerWashesTheFoamOffAndItsDropletsFollow) {
    App app;
    toSpa(app);
    ScratchLayerPtr mask = scratch(app, kScratchMaskTag);
    const engine::Rect face = canvasRect(app, kScratchMaskTag);
    {
        // The block ends the sponge's Carry before the shower is picked up, so two carries never
        // overlap.
        Carry sponge(app, tool(app, 1, 2));
        sponge.sweep(face, 20);
        sponge.release();
    }
    app.advance(0.5);
    // The starting point for the washing check below. The assertion that follows makes sure there
    // is enough foam for a rise of 0.3 to be possible.
    const float foamed = mask->getPercentageTransparent();
    ASSERT_LT(foamed, 0.5f);
    app.sounds().clear();
    Carry shower(app, tool(app, 1, 3));
    ASSERT_TRUE(shower.carried());
    // The emitter is looked for among the children of the background layer, not of the shower
    // itself. It has to be active already at the pick-up, before any sweep.
    auto emitters = root(app)->getChildByTag(kBackgroundLayerTag)->getChildren();
    EXPECT_TRUE(std::any_of(emitters.begin(), emitters.end(), [](const engine::NodePtr& n) {
        auto p = std::dynamic_pointer_cast<engine::ParticleSystem>(n);
        return p && p->isActive() && n->getLocalZOrder() == 100;
    }));
    for (int pass = 0; pass < 4; ++pass) shower.sweep(face, 15);
    shower.release();
    EXPECT_GT(mask->getPercentageTransparent(), foamed + 0.3f);
    EXPECT_EQ(plays(app, "sfx/spa/3.mp3"), 1);
    EXPECT_GE(app.sounds().stopAllEffectsCount(), 1);
    engine::NodePtr water = modelChild(app, kWaterTag);  // 0.4 s after the release
    // Brackets the start of the droplets: still hidden 0.05 s after release() returns, fully
    // opaque 0.1 s later. After another 2.5 s they must have begun to fade.
    app.advance(0.05);
    EXPECT_FALSE(water->isVisible());
    app.advance(0.1);
    EXPECT_TRUE(water->isVisible());
    EXPECT_EQ(water->getOpacity(), 255);
    app.advance(2.5);
    EXPECT_LT(water->getOpacity(), 255);
}

// A tap without any movement still goes through pick-up and release: the sound plays once, the
// eyes blink again at once and the water appears within 0.6 s.
TEST(SpaScene, ATapOnAShowerOnTheBenchClosesAndOpensTheEyesAndBringsTheDroplets) {
    App app;
    toSpa(app);
    app.sounds().clear();
    Vec2 g = grip(tool(app, 1, 3));
    app.tap(g.x, g.y);
    EXPECT_EQ(plays(app, "sfx/spa/3.mp3"), 1);
    EXPECT_TRUE(blinking(app));
    app.advance(0.6);
    EXPECT_TRUE(shown(app, kWaterTag));
}

TEST(SpaScene, PimpleToolAndTweezersReachTheirThresholdsAndSounds) {
    App app;
    toSpa(app);
    showPage(app, 3);
    app.sounds().clear();
    ScratchLayerPtr acne = scratch(app, kScratchAcnesTag);
    // Stops as soon as the layer reaches 0.999, so exactly one release ends above the threshold
    // and the sound is expected once. Strokes that end below it must stay silent. The limit of 8
    // keeps the loop finite if erasing fails.
    for (int stroke = 0; stroke < 8 && acne->getPercentageTransparent() < 0.999f; ++stroke) {
        Carry pimple(app, tool(app, 3, 2));
        pimple.sweep(canvasRect(app, kScratchAcnesTag), 10);
        pimple.release();
    }
    ASSERT_GE(acne->getPercentageTransparent(), 0.999f);
    EXPECT_EQ(plays(app, "sfx/spa/6.mp3"), 1);
    {
        Carry again(app, tool(app, 3, 2));  // every later stroke that ends so plays it again
        again.pointAt({300, 500});
        again.release();
    }
    EXPECT_EQ(plays(app, "sfx/spa/6.mp3"), 2);

    ToolLayerPtr tweezers = tool(app, 3, 3);
    ScratchLayerPtr brows = scratch(app, kScratchEyebrowsTag);
    // Earlier steps may already have stopped all sounds, so only the difference from this count is
    // checked. Finishing the brows must add exactly one, and the further stroke below must add
    // none.
    int stops = app.sounds().stopAllEffectsCount();
    // The brows count as done at 0.998, slightly below the 0.999 used for the acne. Several
    // strokes may be needed, yet the pick-up sound is expected only once for all of them.
    for (int stroke = 0; stroke < 12 && brows->getPercentageTransparent() < 0.998f; ++stroke) {
        Carry t(app, tweezers);
        t.sweep(canvasRect(app, kScratchEyebrowsTag), 8);
        t.release();
    }
    ASSERT_GE(brows->getPercentageTransparent(), 0.998f);
    EXPECT_EQ(plays(app, "sfx/spa/7.mp3"), 1);  // the first pick-up only
    EXPECT_TRUE(tweezers->noAction);
    EXPECT_EQ(app.sounds().stopAllEffectsCount(), stops + 1);
    {
        Carry t(app, tweezers);  // done: no loop, no pinch; the stop of all sounds was once
        t.sweep(canvasRect(app, kScratchEyebrowsTag), 40);
        t.release();
    }
    EXPECT_EQ(app.sounds().stopAllEffectsCount(), stops + 1);
    EXPECT_TRUE(app.sounds().activeLoops().empty());
}

struct ParticleCase {
    const char* name;
    int page, index;
    int z;
    std::optional<Vec2> from;  // the point of the tool the particles leave; absent: its tool point
};

TEST(SpaScene, HeldToolsEmitIntoTheBackgroundLayerAtTheirPointAndZ) {
    // The shower and the steamer emit from fixed points in the tool's own coordinates. The puff
    // has no such point and falls back to its toolPointLocal.
    for (const ParticleCase& c : {ParticleCase{"shower", 1, 3, 100, Vec2{60, 961}},
                                  ParticleCase{"steamer", 3, 1, 10086, Vec2{90, 240}},
                                  ParticleCase{"powder puff", 5, 3, 100, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        App app;
        toSpa(app);
        showPage(app, c.page);
        ToolLayerPtr t = tool(app, c.page, c.index);
        Carry carry(app, t);
        carry.pointAt({320, 500});
        engine::NodePtr background = root(app)->getChildByTag(kBackgroundLayerTag);
        // Holding the emitter by shared pointer keeps it alive, so its state can still be read
        // after the release even if it has left its parent.
        std::shared_ptr<engine::ParticleSystem> active;
        for (const engine::NodePtr& n : background->getChildren())
            if (auto p = std::dynamic_pointer_cast<engine::ParticleSystem>(n); p && p->isActive()) active = p;
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->getLocalZOrder(), c.z);
        // An emitter's position is relative to its parent, the background layer. The tool's point
        // therefore goes from tool space to world space and then into the layer's space before the
        // two are compared.
        const Vec2 expected =
            background->convertToNodeSpace(t->convertToWorldSpace(c.from.value_or(t->toolPointLocal)));
        EXPECT_NEAR(active->getPosition().x, expected.x, 0.5);
        EXPECT_NEAR(active->getPosition().y, expected.y, 0.5);
        carry.release();
        EXPECT_FALSE(active->isActive());
    }
}

// The steps follow time, not movement: one touch on the middle gives 200 at once, 100 by 0.45 s
// and 0 by 0.85 s while the puff is held still. The release must not bring the freckles back.
TEST(SpaScene, ThePuffFadesTheFrecklesInThreeStepsForGood) {
    App app;
    toSpa(app);
    showPage(app, 5);
    engine::NodePtr freckles = modelChild(app, kFreckleTag);
    Carry puff(app, tool(app, 5, 3));
    const engine::Rect r = canvasRect(app, kFreckleTag);
    puff.pointAt({r.midX(), r.midY()});
    EXPECT_EQ(freckles->getOpacity(), 200);
    app.advance(0.45);
    EXPECT_EQ(freckles->getOpacity(), 100);
    app.advance(0.4);
    EXPECT_EQ(freckles->getOpacity(), 0);
    puff.release();
    EXPECT_EQ(freckles->getOpacity(), 0);
}

TEST(SpaScene, ThePhotoShowsTheBackgroundLayerAndThePlateNeverReacts) {
    App app;
    toSpa(app);
    auto menu = std::dynamic_pointer_cast<MenuLayer>(root(app)->getChildByTag(kMenuTag));
    EXPECT_EQ(menu->screenshotLayer.lock(), root(app)->getChildByTag(kBackgroundLayerTag));
    EXPECT_FALSE(tool(app, 4, 3)->isTouchEnabled);
    EXPECT_NE(tool(app, 5, 4)->getNumberOfRunningActions(), 0);  // the next button jumps
}

// --- Pads ---

/// Carries slice `index` (4 or 5) of page 4 to the middle of the pad area of `side`.
void putPad(App& app, int index, int side) {
    const bool ipad = __G__iOSValue2(false, true);
    // The eye areas lie 60 units further right on the iPad. With the 64 added below, the phone
    // targets are x = 171 + 64 = 235 for side 0 and 342 + 64 = 406 for side 1.
    const float x = side == 0 ? (ipad ? 231 : 171) : (ipad ? 402 : 342);
    Carry slice(app, tool(app, 4, index));
    slice.pointAt({x + 64, 560});
    slice.release();
    app.advance(0.5);
}

// Runs on three device classes because the pad areas, and with them the drop points in putPad,
// depend on the device.
TEST(SpaScene, PadsOnAndOffWithTheBlinkState) {
    for (DeviceClass device : {DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad}) {
        SCOPED_TRACE(static_cast<int>(device));
        AppOptions options;
        options.frame = AppOptions::frameOf(device);
        App app(options);
        toSpa(app);
        showPage(app, 4);
        app.sounds().clear();
        putPad(app, 4, 0);
        EXPECT_TRUE(shown(app, kEyeMaskLeftTag));
        EXPECT_FALSE(shown(app, kBlackEyeLeftTag));
        EXPECT_FALSE(tool(app, 4, 4)->isVisible());
        EXPECT_EQ(plays(app, "sfx/spa/10.mp3"), 1);
        EXPECT_TRUE(eyesClosedForGood(app));
        putPad(app, 5, 1);
        EXPECT_TRUE(shown(app, kEyeMaskRightTag));
        EXPECT_EQ(plays(app, "sfx/spa/10.mp3"), 1);  // the first touch of a slice only

        // Off one by one; a second tap on a falling pad counts nothing.
        Vec2 left = scenetest::centreOf(modelChild(app, kEyeMaskLeftTag));
        // The second tap comes 0.1 s into the fall. If it counted, the number of pads would drop
        // from 2 to 0 and the eyes would blink although the right pad is still on.
        app.tap(left.x, left.y);
        app.advance(0.1);
        app.tap(left.x, left.y);
        app.advance(0.8);
        EXPECT_FALSE(shown(app, kEyeMaskLeftTag));
        EXPECT_TRUE(tool(app, 4, 4)->isVisible());
        EXPECT_TRUE(eyesClosedForGood(app));  // the right pad still lies on
        Vec2 right = scenetest::centreOf(modelChild(app, kEyeMaskRightTag));
        app.tap(right.x, right.y);
        app.advance(0.8);
        EXPECT_TRUE(blinking(app));
        EXPECT_FALSE(shown(app, kBlackEyeLeftTag));  // the dark circles stay away
        EXPECT_FALSE(shown(app, kBlackEyeRightTag));
    }
}

TEST(SpaScene, APadTappedOffGivesBackTheSliceItTookWhicheverSideItCameFrom) {
    App app;
    toSpa(app);
    showPage(app, 4);
    putPad(app, 5, 0);  // crossed: each slice on the other side's eye
    putPad(app, 4, 1);
    ASSERT_TRUE(shown(app, kEyeMaskLeftTag));
    ASSERT_TRUE(shown(app, kEyeMaskRightTag));
    Vec2 left = scenetest::centreOf(modelChild(app, kEyeMaskLeftTag));
    app.tap(left.x, left.y);
    app.advance(0.8);
    // The slice at index 5 was laid on the left eye, so taking the left pad off must show that
    // slice again. Choosing the slice by side would wrongly bring back index 4.
    EXPECT_TRUE(tool(app, 4, 5)->isVisible());
    EXPECT_FALSE(tool(app, 4, 4)->isVisible());  // still on the right eye
    Vec2 right = scenetest::centreOf(modelChild(app, kEyeMaskRightTag));
    app.tap(right.x, right.y);
    app.advance(0.8);
    EXPECT_TRUE(tool(app, 4, 4)->isVisible());
}

TEST(SpaScene, LeavingPageFourTakesThePadsOffEvenWhileOneFalls) {
    App app;
    toSpa(app);
    showPage(app, 4);
    putPad(app, 4, 0);
    putPad(app, 5, 1);
    Vec2 left = scenetest::centreOf(modelChild(app, kEyeMaskLeftTag));
    app.tap(left.x, left.y);
    app.advance(0.2);  // falling
    // The page turns 0.2 s into the left pad's fall, while the right pad still lies on. Both must
    // be gone and both slices back on the bench straight away.
    showPage(app, 3);
    EXPECT_FALSE(shown(app, kEyeMaskLeftTag));
    EXPECT_FALSE(shown(app, kEyeMaskRightTag));
    EXPECT_TRUE(tool(app, 4, 4)->isVisible());
    EXPECT_TRUE(tool(app, 4, 5)->isVisible());
    EXPECT_TRUE(blinking(app));
    EXPECT_FALSE(shown(app, kBlackEyeLeftTag));
    app.advance(1);  // the fall that was stopped never counts a pad off
    showPage(app, 4);
    putPad(app, 4, 0);
    EXPECT_TRUE(eyesClosedForGood(app));  // one pad on: the count is 1, not 0
    Vec2 again = scenetest::centreOf(modelChild(app, kEyeMaskLeftTag));
    // With one pad on, a single tap must be enough to start the blinking. A count left over from
    // the interrupted fall would keep the eyes closed here.
    app.tap(again.x, again.y);
    app.advance(0.8);
    EXPECT_TRUE(blinking(app));
}

// --- Cream ---

struct CreamCase {
    const char* name;
    float step;  // 0: a short dab
    // Whether the stroke is expected to end below 0.8 transparent, which is the condition for the
    // sound.
    bool sound;
};

TEST(SpaScene, ACreamStrokeBelowFourFifthsTransparentPlaysItsSound) {
    for (const CreamCase& c : {CreamCase{"a stroke over the face", 25, true}, CreamCase{"a dab", 0, false}}) {
        SCOPED_TRACE(c.name);
        App app;
        toSpa(app);
        showPage(app, 5);
        Vec2 tube = grip(tool(app, 5, 1));
        // The cream takes three steps in order: the tube on the bench swaps for the bottle, the
        // bottle brings up the spot and the finger, and the first touch on the face hides the
        // bottle and returns the tube.
        app.tap(tube.x, tube.y);
        app.advance(0.3);
        engine::NodePtr bottle = root(app)->getChildByTag(kBottleTag);
        ASSERT_TRUE(bottle->isVisible());
        EXPECT_FALSE(tool(app, 5, 1)->isVisible());
        app.sounds().clear();
        Vec2 b = scenetest::centreOf(bottle);
        app.tap(b.x, b.y);
        EXPECT_EQ(plays(app, "sfx/common/menu-item-click.mp3"), 1);
        EXPECT_TRUE(root(app)->getChildByTag(kSpotTag)->isVisible());
        EXPECT_TRUE(root(app)->getChildByTag(kFingerTag)->isVisible());

        const engine::Rect skin = canvasRect(app, kScratchMaskTag);
        app.down(skin.midX(), skin.midY());
        EXPECT_FALSE(bottle->isVisible());
        EXPECT_TRUE(tool(app, 5, 1)->isVisible());
        EXPECT_TRUE(eyesClosedForGood(app));
        if (c.step > 0) {
            bool right = true;
            // A zigzag that starts and ends 100 units outside the skin on both sides, so the edges
            // are covered too. With a step of 25 the rows and the points within a row are 25
            // apart, and every second row runs backwards.
            for (float y = skin.minY() - 100; y <= skin.maxY(); y += c.step, right = !right)
                for (float x = -100; x <= skin.size.width + 100; x += c.step)
                    app.move(right ? skin.minX() + x : skin.maxX() - x, y);
        } else {
            app.move(skin.midX() + 5, skin.midY());
        }
        app.up(skin.midX(), skin.midY());
        const float m = scratch(app, kScratchBBCreamedModelTag)->getPercentageTransparent();
        char line[64];
        std::snprintf(line, sizeof line, "%.2f percentage transparent", m);
        EXPECT_EQ(lastLine(app, "percentage transparent"), line);
        // Checks the case itself: the sweep has to end below 0.8 and the dab at or above it.
        // Otherwise the sound check that follows would not test the threshold.
        EXPECT_EQ(m < 0.8f, c.sound);
        EXPECT_EQ(plays(app, "sfx/spa/11.mp3"), c.sound ? 1 : 0);
        // One stroke: the face takes no more cream until the tube and the bottle again.
        EXPECT_TRUE(blinking(app));
        const float painted = m;
        // A second stroke at another height, without tube and bottle. The measure must be exactly
        // equal, since even a small dab of cream would change it.
        app.down(skin.midX(), skin.midY() - 150);
        app.move(skin.midX() + 40, skin.midY() - 150);
        app.up(skin.midX() + 40, skin.midY() - 150);
        EXPECT_EQ(scratch(app, kScratchBBCreamedModelTag)->getPercentageTransparent(), painted);
    }
}

TEST(SpaScene, LeavingPageFiveWithThePressedBottleLeavesTheFacePaintable) {
    App app;
    toSpa(app);
    showPage(app, 5);
    Vec2 tube = grip(tool(app, 5, 1));
    app.tap(tube.x, tube.y);
    app.advance(0.3);
    Vec2 b = scenetest::centreOf(root(app)->getChildByTag(kBottleTag));
    app.tap(b.x, b.y);
    // Leaves the page after the bottle was pressed but before the face was touched. The bottle,
    // spot and finger disappear, yet the pending stroke stays available, so the touch on page 4
    // below still paints cream.
    showPage(app, 4);
    EXPECT_FALSE(root(app)->getChildByTag(kBottleTag)->isVisible());
    EXPECT_FALSE(root(app)->getChildByTag(kSpotTag)->isVisible());
    EXPECT_FALSE(root(app)->getChildByTag(kFingerTag)->isVisible());
    EXPECT_TRUE(tool(app, 5, 1)->isVisible());
    ScratchLayerPtr skin = scratch(app, kScratchBBCreamedModelTag);
    app.down(320, 600);
    app.move(360, 600);
    app.up(360, 600);
    EXPECT_LT(skin->getPercentageTransparent(), 1.0f);
}

// --- Page changes ---

TEST(SpaScene, PageChangesResetTheMaskImage) {
    struct Case {
        int page;
        const char* image;
    };
    // One App serves all cases, because each starts from the page the previous one left.
    App app;
    toSpa(app);
    ScratchLayerPtr mask = scratch(app, kScratchMaskTag);
    // The pages go up to 5 and back to 1, since the image on page 3 depends on the direction: it
    // keeps the frosting when reached from page 2 and the cleanser when reached from page 4.
    for (const Case& c :
         {Case{2, "spa/spa-frosting.png"}, Case{3, "spa/spa-frosting.png"}, Case{4, "spa/spa-cleanser.png"},
          Case{5, "spa/spa-cleanser.png"}, Case{4, "spa/spa-cleanser.png"}, Case{3, "spa/spa-cleanser.png"},
          Case{2, "spa/spa-frosting.png"}, Case{1, "spa/spa-bubble.png"}}) {
        SCOPED_TRACE(c.page);
        // Something on the face first, then the page turns: it is gone.
        {
            // Paints straight into the mask's render texture without a tool, so every page starts
            // with something to clear, whether or not it has a tool that paints.
            auto painter = Scribble::create(engine::Sprite::create("dot-medium.png"));
            painter->paint(mask->scratchSprite, *mask->renderTexture, {320, 500});
        }
        ASSERT_LT(mask->getPercentageTransparent(), 1.0f);
        showPage(app, c.page);
        ASSERT_EQ(bench(app)->currentPage, c.page);
        EXPECT_EQ(mask->scratchSprite->getImageFile(), c.image);
        EXPECT_FALSE(mask->scratchOut);
        EXPECT_EQ(mask->getPercentageTransparent(), 1.0f);
        EXPECT_FALSE(shown(app, kWaterTag));
    }
}

TEST(SpaScene, TagThirteenIsLookedUpByPageAndIndex) {
    App app;
    toSpa(app);
    EXPECT_EQ(tool(app, 4, 4)->getTag(), 13);
    EXPECT_EQ(tool(app, 4, 6)->getTag(), 13);
    // Two tools on page 4 share tag 13, and a lookup by tag returns the one at index 6. Code that
    // needs the slice at index 4 has to ask by page and index.
    EXPECT_EQ(bench(app)->getTool(13), tool(app, 4, 6));
    // The slice carries the cucumber behaviour, the shower the shower's.
    EXPECT_EQ(tool(app, 4, 4)->touchMovedActionCount(), 1u);
    EXPECT_GT(tool(app, 4, 6)->touchMovedActionCount(), 2u);
}

// --- Leaving ---

TEST(SpaScene, TheNextButtonLeadsToTheMakeupStationAndTheRoundTripLeavesNoNode) {
    App app;
    app.advance(3);
    scenetest::homeToMap(app);
    app.advance(2);
    // Counted on the map after it has settled. The trip has to end on the map again, or the two
    // counts would compare different scenes.
    const long baseline = engine::Node::liveCount();
    scenetest::mapToStation(app, 6);
    app.advance(2);
    ASSERT_EQ(scenetest::current(app), "SpaRoot");
    // A shower released just before leaving: its droplets' calls die with the scene.
    Vec2 s = grip(tool(app, 1, 3));
    app.tap(s.x, s.y);
    showPage(app, 5);
    app.sounds().clear();
    Vec2 next = grip(tool(app, 5, 4));
    app.tap(next.x, next.y);
    // The second tap on the next button must not disturb the change already under way: the loading
    // scene and then the makeup station still follow as usual.
    app.tap(next.x, next.y);
    app.advance(0.5);
    ASSERT_EQ(scenetest::current(app), "Layer");  // the loading scene
    EXPECT_EQ(app.sounds().preloadedEffects(), config_preload::makeup.sounds);
    app.advance(2);
    ASSERT_EQ(scenetest::current(app), "MakeupRoot");
    // Each scratch layer has to log its cleanup exactly once. A missing line means a layer was
    // skipped on exit, a second one that it was cleaned up twice.
    for (int tag : {10, 11, 12, 13, 15, 16, 17})
        EXPECT_EQ(app.log().count("cleanup the scratch layer (tag " + std::to_string(tag) + ") on exit"), 1);
    app.advance(3);
    EXPECT_EQ(app.ads()->count("showInterstitial"), 1);  // from the map only, not from the spa
    const Vec2 map = scenetest::centreOf(
        std::static_pointer_cast<MenuLayer>(root(app)->getChildByTag(scene_makeup::kMenuTag))
            ->getButton(MenuLayer::typeMap));
    app.tap(map.x, map.y);
    app.advance(3);
    ASSERT_EQ(scenetest::current(app), "MapRoot");
    // Gives the scene that was left time to be released before the nodes are counted.
    app.advance(2);
    __G__GirlMakeup.reset();  // the makeup station's record is all that stays
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

}  // namespace
