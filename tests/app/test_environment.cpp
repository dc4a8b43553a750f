// SPDX-License-Identifier: MIT
// The device environment: device classes, flags, canvases and the selection
// helpers for every target platform and orientation; the helpers of common.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "env/common.h"
#include "promo/MoreGamesData.h"
#include "support/AppFixture.h"
#include "toolkit/Layer.h"

using apptest::App;
using apptest::AppOptions;
using engine::Platform;

namespace {

// Checks the global environment that an App sets up: the device class and flags for a platform and
// frame, the place of the canvas in the visible area, and the helpers for values, sounds, images
// and screenshots. Rows of kCanvasCases run through CanvasTable, which starts an App and compares
// the __G__ globals with the row. The globals are shared state renewed by an App, so the App must
// be constructed before they are read. The photo test composes a frame through the Director and
// compares it with the JPEG written by __G__saveImageFile.
struct CanvasCase {
    const char* name;
    Platform platform;
    engine::Size frame;
    // The class can't be read off the flags below: Android rows have IPhone5 with all three flags
    // false, and the 720 x 1280 desktop window falls back to IPhone4 with no flag set.
    DeviceClass deviceClass;  // what the selection helpers choose
    // The flags are not exclusive, since iphone5 usually comes with iphone. The desktop window of
    // 1136 x 640 is the exception and sets iphone5 alone, though the same frame on the iPhone
    // platform sets both.
    bool isIPHONE, isIPHONE5, isIPAD;
    // The frame in design units: it is scaled until its width equals the design width. For 750 x
    // 1334 and a design width of 640 the height is 1334 * 640 / 750 = 1138.3467.
    engine::Size visible;
    // Half of the visible height that the canvas leaves over, so the band is centred: (1138.3467 -
    // 960) / 2 = 89.1733. It stays 0 when the screen is shorter than the design.
    engine::Vec2 canvasOrigin;
    // The design size, with its height cut to the visible height where that is smaller: the 1600 x
    // 2560 tablet shows 1024 units, so its canvas is 1024 high and not 1136.
    engine::Size canvasSize;
    // Design units per frame pixel, the inverse of a pixel scale: 768 / 1536 = 0.5 for an iPad
    // frame with twice the pixels.
    float scaleFactor;
    bool landscape;
};

// clang-format off
const CanvasCase kCanvasCases[] = {
    // name, platform, frame, class, iphone, iphone5, ipad, visible, origin, size, factor, landscape
    {"iPhone4", Platform::IPhone, {640, 960}, DeviceClass::IPhone4, true, false, false, {640, 960}, {0, 0}, {640, 960}, 1.0f, false},
    {"iPhone5", Platform::IPhone, {640, 1136}, DeviceClass::IPhone5, true, true, false, {640, 1136}, {0, 0}, {640, 1136}, 1.0f, false},
    // A taller iPhone is no iphone5: a 640 x 960 band centred in its visible area.
    {"TallerIPhone", Platform::IPhone, {750, 1334}, DeviceClass::IPhone4, true, false, false, {640, 1138.3467f}, {0, 89.1733f}, {640, 960}, 0.8533f, false},
    {"IPadTwicePixels", Platform::IPad, {1536, 2048}, DeviceClass::IPad, false, false, true, {768, 1024}, {0, 0}, {768, 1024}, 0.5f, false},
    {"IPad", Platform::IPad, {768, 1024}, DeviceClass::IPad, false, false, true, {768, 1024}, {0, 0}, {768, 1024}, 1.0f, false},
    // Android: always iphone5, no iOS flag; a taller visible area centres the band.
    {"AndroidPhone", Platform::Android, {1080, 1920}, DeviceClass::IPhone5, false, false, false, {640, 1137.7778f}, {0, 0.8889f}, {640, 1136}, 0.5926f, false},
    {"AndroidTablet", Platform::Android, {1600, 2560}, DeviceClass::IPhone5, false, false, false, {640, 1024}, {0, 0}, {640, 1024}, 0.4f, false},
    // A shorter screen: the whole visible height, never a negative origin.
    {"ShorterIPhone", Platform::IPhone, {640, 800}, DeviceClass::IPhone4, true, false, false, {640, 800}, {0, 0}, {640, 800}, 1.0f, false},
    {"DesktopIPhone5", Platform::Desktop, {640, 1136}, DeviceClass::IPhone5, true, true, false, {640, 1136}, {0, 0}, {640, 1136}, 1.0f, false},
    {"DesktopIPhone4", Platform::Desktop, {640, 960}, DeviceClass::IPhone4, true, false, false, {640, 960}, {0, 0}, {640, 960}, 1.0f, false},
    {"DesktopIPad", Platform::Desktop, {768, 1024}, DeviceClass::IPad, false, false, true, {768, 1024}, {0, 0}, {768, 1024}, 1.0f, false},
    {"DesktopTallIPadWidth", Platform::Desktop, {768, 1200}, DeviceClass::IPad, false, false, true, {768, 1200}, {0, 88}, {768, 1024}, 1.0f, false},
    {"DesktopOtherWindow", Platform::Desktop, {720, 1280}, DeviceClass::IPhone4, false, false, false, {640, 1137.7778f}, {0, 88.8889f}, {640, 960}, 0.8889f, false},
    {"DesktopLandscapeIPhone5", Platform::Desktop, {1136, 640}, DeviceClass::IPhone5, false, true, false, {1136, 640}, {0, 0}, {1136, 640}, 1.0f, true},
    {"DesktopLandscapeIPad", Platform::Desktop, {1024, 768}, DeviceClass::IPad, false, false, true, {1024, 768}, {0, 0}, {1024, 768}, 1.0f, true},
    {"DesktopLandscapeIPhone4", Platform::Desktop, {960, 640}, DeviceClass::IPhone4, true, false, false, {960, 640}, {0, 0}, {960, 640}, 1.0f, true},
    {"LandscapeIPhone5", Platform::IPhone, {1136, 640}, DeviceClass::IPhone5, true, true, false, {1136, 640}, {0, 0}, {1136, 640}, 1.0f, true},
    {"LandscapeIPadTwicePixels", Platform::IPad, {2048, 1536}, DeviceClass::IPad, false, false, true, {1024, 768}, {0, 0}, {1024, 768}, 0.5f, true},
};
// clang-format on

class CanvasTable : public ::testing::TestWithParam<CanvasCase> {};

// Runs once for each row. Sizes taken straight from the frame are compared exactly, while values
// that went through the scale get a tolerance, because the table holds them rounded to four
// decimals.
TEST_P(CanvasTable, DeviceClassFlagsAndCanvasFollowPlatformAndFrame) {
    const CanvasCase& c = GetParam();
    App app({.platform = c.platform, .frame = c.frame});

    EXPECT_EQ(__G__isIPHONE, c.isIPHONE);
    EXPECT_EQ(__G__isIPHONE5, c.isIPHONE5);
    EXPECT_EQ(__G__isIPAD, c.isIPAD);
    EXPECT_EQ(__G__isAndroid, c.platform == Platform::Android);
    EXPECT_EQ(__G__isOrientationLandscape, c.landscape);
    EXPECT_EQ(currentDeviceClass(), c.deviceClass);
    EXPECT_EQ(__G__frameSize, c.frame);

    EXPECT_NEAR(__G__visibleSize.width, c.visible.width, 0.01);
    EXPECT_NEAR(__G__visibleSize.height, c.visible.height, 0.01);
    EXPECT_NEAR(__G__canvasOrigin.x, c.canvasOrigin.x, 0.01);
    EXPECT_NEAR(__G__canvasOrigin.y, c.canvasOrigin.y, 0.01);
    EXPECT_NEAR(__G__canvasSize.width, c.canvasSize.width, 0.01);
    EXPECT_NEAR(__G__canvasSize.height, c.canvasSize.height, 0.01);
    // The centre is that of the canvas band and not of the canvas size alone, so the origin has to
    // be added: 89.1733 + 960 / 2 = 569.1733 for the taller iPhone.
    EXPECT_NEAR(__G__canvasCenter.x, c.canvasOrigin.x + c.canvasSize.width / 2, 0.01);
    EXPECT_NEAR(__G__canvasCenter.y, c.canvasOrigin.y + c.canvasSize.height / 2, 0.01);
    EXPECT_NEAR(__G__canvasScaleFactor, c.scaleFactor, 0.0001);
    // The design resolution depends on class and orientation alone. It keeps its full height even
    // where the canvas was cut to a shorter screen.
    EXPECT_EQ(__G__designResolutionSize, designResolutionFor(c.deviceClass, c.landscape));

    // The selection helpers agree with the class, also on an Android tablet.
    const char* member = __G__iOSValue("iphone4", "iphone5", "ipad");
    // Each argument is named after its class, so the chosen string shows directly which member was
    // picked. STREQ compares the text, as both sides are C strings.
    EXPECT_STREQ(member, deviceClassName(c.deviceClass));
    // The pair has one value for both phone classes and one for the iPad, so IPhone4 and IPhone5
    // both give 1.
    EXPECT_EQ(__G__iOSValue2(1, 2), c.deviceClass == DeviceClass::IPad ? 2 : 1);
}

// The row's name becomes part of the test's name. GoogleTest accepts only unique names of letters,
// digits and underscores here, so a new row needs a name without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Environment, CanvasTable, ::testing::ValuesIn(kCanvasCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Leaving out the startup routine shows which values exist before it: the design resolution and
// the canvas are still zero, but the centre of the visible area is already known, in units of a
// 640 wide screen.
TEST(Environment, CanvasIsUnsetUntilTheStartupRoutineSetsTheDesignResolution) {
    App app({.platform = Platform::IPhone, .frame = {750, 1334}, .startup = false});
    EXPECT_EQ(__G__designResolutionSize, engine::Size{});
    EXPECT_EQ(__G__canvasSize, engine::Size{});
    EXPECT_NEAR(__G__visibleCenter.x, 320, 0.01);
    // The visible height is 1334 * 640 / 750 = 1138.3467, so half of it is expected although no
    // canvas has been set.
    EXPECT_NEAR(__G__visibleCenter.y, 1138.3467 / 2, 0.01);
}

// An iPad is used because it takes the last member of both kinds, the third of a triple and the
// second of a pair. A helper that just returned the first member would fail.
TEST(Environment, ValueTriplesAndPairsPickTheirMember) {
    App app({.platform = Platform::IPad, .frame = {768, 1024}});
    const ValueTriple<engine::Vec2> place{{1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(__G__iOSValue(place), (engine::Vec2{3, 3}));
    // The template argument has to be written out, since the compiler can't deduce a type from
    // bare braces.
    EXPECT_EQ(__G__iOSValue<engine::Vec2>({1, 1}, {2, 2}, {3, 3}), (engine::Vec2{3, 3}));
    const ValuePair<std::string> image{"phone.png", "tablet.png"};
    EXPECT_EQ(__G__iOSValue2(image), "tablet.png");
}

// Dirties several globals under one App and expects the next App to reset them, so that tests
// don't depend on the order they run in.
TEST(Environment, EverySetUpStartsFresh) {
    {
        // The inner block ends this App's life before the second one is constructed; the two must
        // not overlap, as they share the globals.
        App app({.platform = Platform::IPad, .frame = {768, 1024}});
        __G__soundMute(true);
        __G__isBackground = true;
        __G__isHomeInit = false;
        __G__AppStoreID = "123";
    }
    // Without the startup routine the checks below see the values that the set-up itself leaves,
    // not ones the routine might have assigned.
    App app({.platform = Platform::Android, .frame = {1080, 1920}, .startup = false});
    EXPECT_FALSE(__G__isSoundMute);
    EXPECT_FALSE(__G__isBackground);
    EXPECT_TRUE(__G__isHomeInit);
    EXPECT_EQ(__G__AppStoreID, "");
    // The platform changed from iPad to Android, so a device flag left over from the first App
    // would show here.
    EXPECT_FALSE(__G__isIPAD);
    EXPECT_FALSE(static_cast<bool>(__G__onApplicationDidFinishLaunching));
    EXPECT_FALSE(static_cast<bool>(__G__onApplicationWillEnterForeground));
    EXPECT_FALSE(static_cast<bool>(__G__onApplicationDidEnterBackground));
    EXPECT_FLOAT_EQ(__G__defaultMusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(__G__defaultEffectsVolume, 1.0f);
    EXPECT_FALSE(interstitialAdsShown());
}

TEST(Environment, MoreGamesCatalogueIsRequestedAtOnce) {
    // The request must come from the set-up, as the startup routine is switched off.
    App app({.startup = false});
    ASSERT_NE(__G__moreGamesData, nullptr);
    EXPECT_EQ(__G__moreGamesData->getURL(), app.bridge().moreGamesURL + "&format=json");
    EXPECT_TRUE(__G__moreGamesData->isRefreshing());
    // Exactly one request is expected. The assertion stops the test on an empty list, before the
    // element is read below.
    ASSERT_EQ(app.bridge().httpGets.size(), 1u);
    EXPECT_EQ(app.bridge().httpGets[0], app.bridge().moreGamesURL + "&format=json");
}

// --- Helpers ---

TEST(Environment, SoundSwitchSetsBothVolumes) {
    // A plain App has run its startup routine, so the mute switch acts on a sound engine that is
    // already set up.
    App app;
    __G__soundMute(true);
    EXPECT_TRUE(__G__isSoundMute);
    EXPECT_FLOAT_EQ(app.sounds().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(app.sounds().getEffectsVolume(), 0.0f);
    __G__soundMute(false);
    EXPECT_FALSE(__G__isSoundMute);
    // Unmuting brings back the default volumes, 0.7 for music and 1.0 for effects, and not a
    // common value for both.
    EXPECT_FLOAT_EQ(app.sounds().getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(app.sounds().getEffectsVolume(), 1.0f);
}

// The rectangle comes from position and content size alone, with the position taken as its centre:
// x = 100 - 40 / 2 = 80 and y = 200 - 60 / 2 = 170.
TEST(Environment, NodeRectIgnoresScaleRotationAndAnchor) {
    struct Case {
        engine::Vec2 position;
        engine::Size size;
        float scale, rotation;
        engine::Vec2 anchor;
        engine::Rect expected;
    };
    // The second row repeats the first with another scale, rotation and anchor and expects the
    // same rectangle. The third makes sure that an empty node gives an empty rectangle.
    const Case cases[] = {
        {{100, 200}, {40, 60}, 1, 0, {0.5f, 0.5f}, {80, 170, 40, 60}},
        {{100, 200}, {40, 60}, 3, 45, {0, 0}, {80, 170, 40, 60}},
        {{0, 0}, {0, 0}, 1, 0, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto node = engine::Node::create();
        node->setPosition(c.position);
        node->setContentSize(c.size);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setAnchorPoint(c.anchor);
        EXPECT_EQ(__G__nodeRect(node), c.expected);
    }
}

// The two counts follow different rules: an image counts when it could be loaded, a sound or music
// file as soon as it is listed. Two images of which one is missing give 1, two sounds of which one
// is missing give 2.
TEST(Environment, LoadResourcesCountsLoadedImagesAndEverySound) {
    App app;
    // One image that loads (written into the writable directory) and one that does not.
    auto picture = engine::Image::createFilled(4, 4, {10, 20, 30, 255});
    ASSERT_NE(picture, nullptr);
    std::string good = app.writableDir() + "good.png";
    ASSERT_TRUE(picture->savePNG(good));
    // The startup has already logged its own preloading, which would otherwise be counted among
    // the lines below.
    app.log().clear();
    app.sounds().clear();  // the start-up preloaded the common sounds
    __G__loadResources({good, "missing/none.png"}, {"sfx/a.mp3", "sfx/missing.mp3"}, {"sfx/bgs/9.mp3"});

    int lines = 0;
    for (const auto& line : app.log().lines()) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        if (line.rfind("loaded ", 0) == 0) {
            ++lines;
            // The text is cut before " in " because the elapsed time after it differs from run to
            // run; the unit at the end, 8 characters long, is checked separately.
            EXPECT_EQ(line.substr(0, line.find(" in ")), "loaded 1 images, 2 sounds and 1 musics");
            EXPECT_EQ(line.substr(line.size() - 8), " seconds");
        }
    }
    EXPECT_EQ(lines, 1);
    // The missing sound is still handed to the sound engine, in the order of the list.
    EXPECT_EQ(app.sounds().preloadedEffects(), (std::vector<std::string>{"sfx/a.mp3", "sfx/missing.mp3"}));
    EXPECT_EQ(app.sounds().preloadedMusic(), (std::vector<std::string>{"sfx/bgs/9.mp3"}));
}

TEST(Environment, LoadResourcesWithNoListsLogsThreeZeroCounts) {
    App app;
    // After this the log must hold just the one line of the call, which makes the index 0 below
    // valid.
    app.log().clear();
    __G__loadResources();
    ASSERT_EQ(app.log().lines().size(), 1u);
    EXPECT_EQ(app.log().lines()[0].rfind("loaded 0 images, 0 sounds and 0 musics in ", 0), 0u);
}

// The node covers the 768 x 1024 canvas, and the saved picture has the frame's 1536 x 2048 pixels,
// so the save works at pixel scale and not in design units.
TEST(Environment, SaveImageFileWritesTheCanvasInPixelsAndRestoresTheNode) {
    App app({.platform = Platform::IPad, .frame = {1536, 2048}});
    auto node = engine::LayerColor::create({0, 200, 0, 255}, 768, 1024);
    // Position and scale differ from a new node's defaults, so the checks at the end can tell a
    // restored node from one that was merely reset.
    node->setPosition(5, 7);
    node->setScale(0.75f);

    auto path = __G__saveImageFile(node, "screenshot.jpg");
    // An empty result would make the dereferences below undefined, so the test must stop here on
    // failure.
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, app.writableDir() + "screenshot.jpg");
    auto saved = engine::Image::createFromFile(*path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getWidth(), 1536);
    EXPECT_EQ(saved->getHeight(), 2048);
    EXPECT_EQ(node->getPosition(), (engine::Vec2{5, 7}));
    EXPECT_FLOAT_EQ(node->getScale(), 0.75f);
}

// The saved photo is the canvas band of the screen: the node drawn alone,
// pixel for pixel where the frame shows it (up to what JPEG changes).
struct PhotoCase {
    const char* name;
    Platform platform;
    engine::Size frame;
    // The two kinds sit differently: a root layer starts at the screen's corner and reaches beyond
    // the canvas, a sprite is placed by its centre.
    bool rootLayer;  // else a sprite centred in the canvas
};

// clang-format off
const PhotoCase kPhotoCases[] = {
    {"RootLayer", Platform::Desktop, {640, 960}, true},
    {"RootLayerInATallerScreen", Platform::Desktop, {720, 1280}, true},
    {"CentredSpriteAtTwicePixels", Platform::IPad, {1536, 2048}, false},
    {"CentredSpriteInATallerScreen", Platform::Desktop, {720, 1280}, false},
};
// clang-format on

engine::NodePtr addBlock(const engine::NodePtr& parent, engine::Color4B color, engine::Rect box) {
    // The box is given in the parent's coordinates, its origin being the left and lower edge of
    // the block.
    auto block = engine::LayerColor::create(color, box.size.width, box.size.height);
    block->setPosition(box.origin);
    parent->addChild(block);
    return block;
}

// Shows a node on screen, composes the frame, saves the same node and compares both pictures pixel
// by pixel. Blocks of different colours near the edges make a shifted, cropped or scaled photo
// stand out.
TEST(Environment, SaveImageFileSavesWhatTheScreenShowsInTheCanvas) {
    for (const PhotoCase& c : kPhotoCases) {
        SCOPED_TRACE(c.name);
        App app({.platform = c.platform, .frame = c.frame});
        // Read after the App is constructed, since every case has its own frame and thus its own
        // visible area.
        const engine::Size visible = __G__visibleSize;
        engine::NodePtr node;
        if (c.rootLayer) {
            // Blocks at the screen's corners (outside the canvas on a taller
            // screen) and near the canvas's own edges.
            node = Layer::create();
            addBlock(node, {40, 90, 160, 255}, {0, 0, visible.width, visible.height});
            addBlock(node, {230, 60, 40, 255}, {0, 0, 200, 150});
            addBlock(node, {250, 210, 40, 255}, {visible.width - 180, visible.height - 120, 180, 120});
            addBlock(node, {60, 200, 90, 255}, {100, __G__canvasOrigin.y + 20, 160, 100});
            addBlock(node, {240, 240, 240, 255},
                     {__G__canvasOrigin.x + __G__canvasSize.width - 130,
                      __G__canvasOrigin.y + __G__canvasSize.height - 90, 110, 70});
        } else {
            node =
                engine::Sprite::createWithImage(engine::Image::createFilled(220, 140, {200, 60, 150, 255}));
            addBlock(node, {30, 200, 220, 255}, {0, 0, 110, 70});
            node->setPosition(__G__canvasCenter);
        }
        auto scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director& director = engine::Director::getInstance();
        director.replaceScene(scene);
        // The replaced scene has to enter and the frame has to be composed before the canvas shows
        // the node; reading it earlier would compare the photo with another picture.
        app.frame();
        director.composeFrame();
        const engine::Image& screen = director.getCanvas().getFrame();

        auto path = __G__saveImageFile(node, "photo.jpg");
        ASSERT_TRUE(path.has_value());
        auto photo = engine::Image::createFromFile(*path);
        ASSERT_NE(photo, nullptr);
        const float pixels = director.getPixelScale();
        // Rows of the screen above the canvas. Design y grows upwards but image rows count from
        // the top, so the gap is measured from the upper edge: for 720 x 1280 it is (1137.7778 -
        // 88.8889 - 960) * 1.125 = 100 pixels.
        const int top = static_cast<int>(
            std::lround((visible.height - __G__canvasOrigin.y - __G__canvasSize.height) * pixels));
        // The case's name switches this check on, so renaming a row can silently drop it. It
        // proves that the taller cases really compare with an offset.
        if (std::string(c.name).find("Taller") != std::string::npos) {
            EXPECT_GT(top, 0);
        }
        // Matching sizes keep the loops below inside both pictures, hence assertions that end the
        // test.
        ASSERT_EQ(photo->getWidth(), screen.getWidth());
        ASSERT_EQ(photo->getHeight(), std::lround(__G__canvasSize.height * pixels));

        long total = 0;
        long off = 0;
        for (int y = 0; y < photo->getHeight(); ++y) {
            for (int x = 0; x < photo->getWidth(); ++x) {
                const engine::Color4B p = photo->colorAt(x, y);
                // Row 0 of the photo lies at row top of the screen; with top = 100 and a photo
                // 1080 high, screen rows 100 to 1179 are read.
                const engine::Color4B s = screen.colorAt(x, top + y);
                // The largest difference among red, green and blue counts, so an error in one
                // channel isn't averaged away. Alpha is left out, as JPEG stores none.
                const int d = std::max({std::abs(p.r - s.r), std::abs(p.g - s.g), std::abs(p.b - s.b)});
                total += d;
                if (d > 32) ++off;
            }
        }
        // A floating-point count keeps the divisions below from being cut to whole numbers.
        const double count = static_cast<double>(photo->getWidth()) * photo->getHeight();
        EXPECT_LT(total / count, 2.0) << "mean difference per pixel";
        // Two limits work together: the mean catches a slight change all over, the share catches a
        // small area that is plainly wrong. At 640 x 960, fewer than 3072 of 614400 pixels may
        // differ by more than 32.
        EXPECT_LT(off / count, 0.005) << "share of pixels that differ visibly";
    }
}

// The name leads out of the writable directory. The failure is reported as an empty optional, and
// no file may appear at the place it points to.
TEST(Environment, SaveImageFileAnswersNothingWhenTheFileCannotBeWritten) {
    App app;
    auto node = engine::LayerColor::create({0, 0, 0, 255}, 10, 10);
    EXPECT_FALSE(__G__saveImageFile(node, "../outside.jpg").has_value());
    EXPECT_FALSE(std::filesystem::exists(app.writableDir() + "../outside.jpg"));
}

}  // namespace
