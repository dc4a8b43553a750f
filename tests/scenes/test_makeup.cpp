// SPDX-License-Identifier: MIT
// The makeup station: what each painting tool sets on its layer when it is
// touched and when a colour is picked, and what else a colour changes; the
// eyeliner pens; the cleaners that paint natural brows and lashes back; the
// voice on every third pick; hair and jewellery from the sidebar; the face
// kept across visits through the map and the dress-up, and let go at home
// with no node left behind; the reset, the photo, the late pick and the
// first seconds' touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "MakeupPaths.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "env/makeover_state.h"
#include "scenes/scene_dress.h"
#include "toolkit/MenuLayer.h"

using apptest::App;
using namespace makeuptest;

namespace {

int plays(App& app, const std::string& file) {
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

// Sums the files 2 to 12. The files 1 and 13 are left out, and the test of the third pick checks
// that those two never play.
int voices(App& app) {
    int n = 0;
    for (int v = 2; v <= 12; ++v) n += plays(app, "sfx/makeup/" + std::to_string(v) + ".mp3");
    return n;
}

void tapMenu(App& app, int kind) {
    auto menu = std::static_pointer_cast<MenuLayer>(root(app)->getChildByTag(scene_makeup::kMenuTag));
    // The position is read at the moment of the tap, so a button that has just folded out is hit
    // where it now lies.
    engine::Vec2 p = centreOf(menu->getButton(kind));
    app.tap(p.x, p.y);
}

/// The menu folded out, then one of its column buttons.
void tapMenuColumn(App& app, int kind) {
    tapMenu(app, MenuLayer::typeMenu);
    // The column needs time to fold out; a tap before that would aim at a place the button has not
    // reached.
    app.advance(0.8);
    tapMenu(app, kind);
}

// --- The painting tools ---

struct ToolCase {
    const char* name;
    int page, index;
    int pickColour;  // 0: touched only
    int layer;
    const char* image;  // the layer's scratch image afterwards
    struct ToolImage {
        int page, index;
        const char* image;
    };
    // Tool buttons on the page whose own pictures are checked too, because picking a colour can
    // repaint them.
    std::vector<ToolImage> toolImages{};
    // Both brush colours start at 1, and only the tool they belong to may change them; a row that
    // leaves them out checks exactly that.
    int lashColour = 1;
    int blusherColour = 1;
};

// Most layer images are named style, then colour. Touching pencil 3 loads 3/1, and picking colour
// 2 makes it 3/2. The lash box also repaints other buttons on its page, so the row checks indices
// 3, 4 and 7. Lipstick 2 repaints its own picture and must leave lipstick 1 as it was.
const ToolCase kTools[] = {
    {"eyebrow pencil 3 touched", 2, 5, 0, scene_makeup::Eyebrow, "makeup/eyebrow/3/1.png"},
    {"eyebrow pencil 3, colour 2", 2, 5, 2, scene_makeup::Eyebrow, "makeup/eyebrow/3/2.png"},
    {"eyebrow cleaner", 2, 2, 0, scene_makeup::Eyebrow, "makeup/eyebrow/2/2.png"},  // girl 2
    {"eyeliner box 2 touched", 3, 5, 0, scene_makeup::Eyeline, "makeup/eyeline/2/1.png"},
    {"eyeliner box 4, colour 3", 3, 9, 3, scene_makeup::Eyeline, "makeup/eyeline/4/3.png"},
    {"eye-shadow palette, colour 16", 4, 3, 16, scene_makeup::Eyeshadow, "makeup/eyeshadow/16.png"},
    {"lash cleaner", 5, 2, 0, scene_makeup::Eyelash, "makeup/eyelash/0.png"},
    {"lash brush 2", 5, 5, 0, scene_makeup::Eyelash, "makeup/eyelash/2/1.png"},
    {"lash box, colour 3",
     5,
     3,
     3,
     scene_makeup::Eyelash,
     "makeup/eyelash/1/3.png",
     {{5, 3, "makeup/tools/eyelash/3/1.png"},
      {5, 4, "makeup/tools/eyelash/3/2.png"},
      {5, 7, "makeup/tools/eyelash/3/5.png"}},
     3},
    {"blusher palette, colour 4", 6, 3, 4, scene_makeup::Blusher, "makeup/blusher/1/4.png", {}, 1, 4},
    {"blusher brush 3", 6, 6, 0, scene_makeup::Blusher, "makeup/blusher/3/1.png"},
    {"lipstick 1 touched",
     7,
     3,
     0,
     scene_makeup::Lips,
     "makeup/lipstick/1/1.png",
     {{7, 3, "makeup/tools/lipstick/1/1.png"}}},
    {"lipstick 2, colour 7",
     7,
     4,
     7,
     scene_makeup::Lips,
     "makeup/lipstick/2/7.png",
     {{7, 4, "makeup/tools/lipstick/2/7.png"}, {7, 3, "makeup/tools/lipstick/1/1.png"}}},
};

TEST(MakeupScene, EachPaintingToolSetsItsLayerModeAndImage) {
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.name);
        App app;
        startToMakeup(app, 2);
        ASSERT_EQ(scenetest::current(app), "MakeupRoot");
        // Touching comes first because it loads the tool's colours into the sidebar, from which
        // the pick is then made.
        touchTool(app, c.page, c.index);
        if (c.pickColour) pick(app, c.pickColour);
        EXPECT_EQ(imageOf(app, c.layer), c.image);
        EXPECT_FALSE(layer(app, c.layer)->scratchOut);  // every tool paints in
        for (const auto& t : c.toolImages) EXPECT_EQ(toolImage(app, t.page, t.index), t.image);
        EXPECT_EQ(scene_makeup::lashColour(), c.lashColour);
        EXPECT_EQ(scene_makeup::blusherColour(), c.blusherColour);
    }
}

TEST(MakeupScene, EachGirlShowsHerOwnEyeWhites) {
    struct Case {
        int girl;
        const char* image;
        float y;
    };
    const Case cases[] = {{1, "spa/eyeW.png", 534}, {2, "spa/eyeW-2.png", 514}, {4, "spa/eyeW-4.png", 514}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.girl);
        App app;
        startToMakeup(app, c.girl);
        ASSERT_EQ(scenetest::current(app), "MakeupRoot");
        std::shared_ptr<engine::Sprite> whites;
        // A lookup by tag could return a node that is no sprite. The loop takes the last child
        // that carries the tag and is one, and the assertion below catches the case where there is
        // none.
        for (const engine::NodePtr& n : face(app)->getChildren())
            if (n->getTag() == scene_makeup::kEyeWhites)
                if (auto s = std::dynamic_pointer_cast<engine::Sprite>(n)) whites = s;
        ASSERT_NE(whites, nullptr);
        EXPECT_EQ(whites->getImageFile(), c.image);
        // The whites share one x, but girl 1's lie 20 units higher than those of the other two
        // girls checked.
        EXPECT_EQ(whites->getPosition().x, 267.0f);
        EXPECT_EQ(whites->getPosition().y, c.y);
    }
}

TEST(MakeupScene, AStrokePaintsOnlyItsLayerAndLogsTheMeasure) {
    App app;
    startToMakeup(app);
    // The measure is the transparent share of the layer, so painting makes it smaller.
    const float lipsBefore = layer(app, scene_makeup::Lips)->getPercentageTransparent();
    const float cheeksBefore = layer(app, scene_makeup::Blusher)->getPercentageTransparent();
    touchTool(app, 7, 3);
    // Cleared after the tool is touched, so the log holds only what the stroke writes.
    app.log().clear();
    stroke(app, 7, 3, scene_makeup::Lips);
    EXPECT_LT(layer(app, scene_makeup::Lips)->getPercentageTransparent(), lipsBefore);
    EXPECT_EQ(layer(app, scene_makeup::Blusher)->getPercentageTransparent(), cheeksBefore);
    const auto& lines = app.log().lines();
    // A measure line is four characters followed by a text of 29, hence the length of 33. Matching
    // the shape and not the number keeps the test independent of how much the stroke covered; one
    // stroke must log one such line.
    const int measured = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.size() == 33 && l.substr(4) == " transparent of scratch layer";
    }));
    EXPECT_EQ(measured, 1);
}

TEST(MakeupScene, APickedColourLastsUntilAnotherToolLoadsTheSidebar) {
    App app;
    startToMakeup(app);
    touchTool(app, 7, 3);
    pick(app, 5);
    stroke(app, 7, 3, scene_makeup::Lips);
    touchTool(app, 7, 3);  // the same tool again: colour kept, no reload
    EXPECT_EQ(imageOf(app, scene_makeup::Lips), "makeup/lipstick/1/5.png");
    // Lipstick 2 loads its own colours into the sidebar, and that is what forgets colour 5. Going
    // back to lipstick 1 loads again and starts at colour 1, for the layer and for the picture of
    // the tool.
    touchTool(app, 7, 4);
    touchTool(app, 7, 3);
    EXPECT_EQ(imageOf(app, scene_makeup::Lips), "makeup/lipstick/1/1.png");
    EXPECT_EQ(toolImage(app, 7, 3), "makeup/tools/lipstick/1/1.png");
}

TEST(MakeupScene, APencilAfterTheCleanerPaintsItsColourAgain) {
    App app;
    startToMakeup(app, 3);
    touchTool(app, 2, 4);  // pencil 2
    pick(app, 3);
    // The cleaner swaps the layer's image for girl 3's brows but leaves the pencil's pick alone.
    // Touching pencil 2 again therefore brings back 2/3 and not 2/1.
    touchTool(app, 2, 2);  // the cleaner: her natural brows, painted in
    EXPECT_EQ(imageOf(app, scene_makeup::Eyebrow), "makeup/eyebrow/3/3.png");
    EXPECT_FALSE(layer(app, scene_makeup::Eyebrow)->scratchOut);
    touchTool(app, 2, 4);  // the same pencil: its picked colour, in scratch-in mode
    EXPECT_EQ(imageOf(app, scene_makeup::Eyebrow), "makeup/eyebrow/2/3.png");
    EXPECT_FALSE(layer(app, scene_makeup::Eyebrow)->scratchOut);
}

/// How many pixels of the surface are more than half opaque.
int opaquePixels(const engine::Image& image) {
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) n += image.alphaAt(x, y) > 128;
    return n;
}

TEST(MakeupScene, TheCleanersPaintNaturalBrowsAndLashesBack) {
    struct Case {
        const char* name;
        int page, cleaner, layer;
    };
    for (const Case& c :
         {Case{"brows", 2, 2, scene_makeup::Eyebrow}, Case{"lashes", 5, 2, scene_makeup::Eyelash}}) {
        SCOPED_TRACE(c.name);
        App app;
        startToMakeup(app);
        ScratchLayerPtr l = layer(app, c.layer);
        const int natural = opaquePixels(l->renderTexture->getImage());
        // Guards the comparison at the end: with hardly any natural pixels, half of them would
        // prove nothing.
        ASSERT_GT(natural, 300);
        // Bare skin first: the layer emptied, as after a wipe.
        touchTool(app, c.page, c.cleaner);
        // The cleaner has been touched already, so its image is loaded. Emptying the surface now
        // makes sure that the pixels counted later come from the stroke alone.
        l->reset();
        ASSERT_EQ(opaquePixels(l->renderTexture->getImage()), 0);
        // The stroke runs over nearly the whole width. It still covers only a band of the layer,
        // so more than half of the natural pixels is asked for, not all.
        stroke(app, c.page, c.cleaner, c.layer, l->getContentSize().width - 20);
        // Where the cleaner passed the natural look is back.
        EXPECT_GT(opaquePixels(l->renderTexture->getImage()), natural / 2);
    }
}

struct EyelinerCase {
    const char* name;
    std::vector<std::array<int, 2>>
        steps;  // {box or pen k, colour}: colour 0 strokes pen k, else box k picks it
    const char* image;
};

// A picked colour belongs to its box and lasts while pens of that style are used. Box 2 with
// colour 3 gives pen 2 the image 2/3, also the second time. Using pen 3 in between drops it, so
// pen 2 paints 2/1. Colour 4 picked from box 3 does not reach pen 2 at all.
const EyelinerCase kEyeliner[] = {
    {"box 2 colour 3, pen 2", {{2, 3}, {2, 0}}, "makeup/eyeline/2/3.png"},
    {"pen 2 again keeps colour 3", {{2, 3}, {2, 0}, {2, 0}}, "makeup/eyeline/2/3.png"},
    {"pen 3 then pen 2: style 2 colour 1", {{2, 3}, {2, 0}, {3, 0}, {2, 0}}, "makeup/eyeline/2/1.png"},
    {"box 3 picked, pen 2 untouched box", {{3, 4}, {2, 0}}, "makeup/eyeline/2/1.png"},
    {"pen 4 alone", {{4, 0}}, "makeup/eyeline/4/1.png"},
};

TEST(MakeupScene, EyelinerPensPaintTheStyleAndColourTheirBoxesSay) {
    for (const EyelinerCase& c : kEyeliner) {
        SCOPED_TRACE(c.name);
        App app;
        startToMakeup(app);
        for (auto [k, colour] : c.steps) {
            if (colour) {
                // Boxes and pens alternate on the page: box k lies at 2k + 1 and its pen at 2k +
                // 2, so box 2 is index 5 and pen 2 is index 6.
                touchTool(app, 3, 2 * k + 1);
                pick(app, colour);
            } else {
                stroke(app, 3, 2 * k + 2, scene_makeup::Eyeline);
            }
        }
        EXPECT_EQ(imageOf(app, scene_makeup::Eyeline), c.image);
    }
}

TEST(MakeupScene, EveryThirdPickPlaysAVoiceAndTheResetItemCountsNot) {
    App app;
    // The seed is fixed so that the random choices are the same in every run.
    engine::seed(7);
    startToMakeup(app);
    app.sounds().clear();
    touchTool(app, 1, 1);  // hair
    pick(app, 4);
    pick(app, scene_makeup::kResetItemTag);
    pick(app, 5);
    // Hair 4 and hair 5 count, the reset item between them does not, so the counter stands at two.
    EXPECT_EQ(voices(app), 0);
    touchTool(app, 7, 3);
    // The counter runs across tools: a lipstick colour completes the three that began with hair.
    // Colours 3 and 4 are picks four and five, and colour 6 is the sixth, which speaks again.
    pick(app, 2);  // the third
    EXPECT_EQ(voices(app), 1);
    pick(app, 3);
    pick(app, 4);
    EXPECT_EQ(voices(app), 1);
    pick(app, 6);
    EXPECT_EQ(voices(app), 2);
    EXPECT_EQ(plays(app, "sfx/makeup/1.mp3"), 0);
    EXPECT_EQ(plays(app, "sfx/makeup/13.mp3"), 0);
}

// --- Hair, jewellery and the snapshot ---

/// Hair 7, pupil 3, earrings 5, necklace 9; a lipstick and a blusher stroke.
void dressAndPaint(App& app) {
    touchTool(app, 1, 1);
    pick(app, 7);
    touchTool(app, 1, 2);
    pick(app, 3);
    touchTool(app, 8, 1);
    pick(app, 5);
    touchTool(app, 8, 2);
    pick(app, 9);
    touchTool(app, 7, 3);
    stroke(app, 7, 3, scene_makeup::Lips);
    touchTool(app, 6, 4);
    stroke(app, 6, 4, scene_makeup::Blusher);
}

constexpr std::array<int, 9> kScratchTags = {
    scene_makeup::Eyebrow,   scene_makeup::Eyelash,     scene_makeup::Eyeline,
    scene_makeup::Eyeshadow, scene_makeup::EyeshadowHL, scene_makeup::Lips,
    scene_makeup::LipHL,     scene_makeup::Blusher,     scene_makeup::BlusherHL};

// The order of the tags does not matter, only that it is the same for both calls, since the arrays
// are compared entry by entry.
std::array<float, 9> measures(App& app) {
    std::array<float, 9> m{};
    for (size_t i = 0; i < kScratchTags.size(); ++i)
        m[i] = layer(app, kScratchTags[i])->getPercentageTransparent();
    return m;
}

struct WayBack {
    const char* name;
    bool viaDress;
};

// Both ways out must keep the very same face node. Paint lives in its scratch layers and survives
// with them, while hair is taken off, kept as a number in the dress record and put on again from
// there at the next entry.
TEST(MakeupScene, TheFaceComesBackAsLeftThroughTheMapOrTheDressUp) {
    for (const WayBack& w :
         {WayBack{"makeup, map, makeup", false}, WayBack{"makeup, dress-up, map, makeup", true}}) {
        SCOPED_TRACE(w.name);
        App app;
        startToMakeup(app);
        dressAndPaint(app);
        const std::array<float, 9> painted = measures(app);
        // This reference also keeps the node alive, so finding the same pointer later cannot come
        // from a new face at a reused address.
        const engine::NodePtr faceBefore = face(app);
        // The message about the scratch layer must come from leaving the station, so what was
        // logged before is dropped.
        app.log().clear();
        if (w.viaDress) {
            showPage(app, 8);
            engine::Vec2 next = centreOf(tool(app, 8, 3));
            app.tap(next.x, next.y);
            app.advance(3);
            ASSERT_EQ(scenetest::current(app), "DressRoot");
            const engine::Vec2 map =
                centreOf(std::static_pointer_cast<MenuLayer>(root(app)->getChildByTag(scene_dress::kMenuTag))
                             ->getButton(MenuLayer::typeMap));
            app.tap(map.x, map.y);
        } else {
            tapMenu(app, MenuLayer::typeMap);
        }
        app.advance(3);
        ASSERT_EQ(scenetest::current(app), "MapRoot");
        EXPECT_TRUE(app.log().contains("cleanup the scratch layer (tag 18) on exit"));
        EXPECT_EQ(__G__GirlDress.Hair, 7);
        EXPECT_EQ(__G__GirlDress.Earring, 5);
        EXPECT_EQ(__G__GirlDress.Necklace, 9);
        ASSERT_EQ(__G__GirlMakeup, faceBefore);
        // A kept face has to be free of its old scene, because a node that still has a parent
        // cannot be added to the next one.
        EXPECT_EQ(__G__GirlMakeup->getParent(), nullptr);
        EXPECT_EQ(__G__GirlMakeup->getChildByTag(scene_makeup::Hair), nullptr);
        EXPECT_EQ(__G__GirlMakeup->getChildByTag(scene_makeup::HairFront), nullptr)
            << "no hair in the snapshot";
        // The face must not stay tied to the touch dispatcher of the scene that is gone.
        EXPECT_TRUE(std::static_pointer_cast<Layer>(__G__GirlMakeup)->touchDispatcher.expired());

        scenetest::mapToStation(app, 4);
        app.advance(2.5);
        ASSERT_EQ(scenetest::current(app), "MakeupRoot");
        EXPECT_EQ(face(app), faceBefore);
        // Exact equality of floats is right here: the layers are the same objects, and nothing may
        // have touched their pixels in between.
        EXPECT_EQ(measures(app), painted);
        EXPECT_EQ(childImage(app, scene_makeup::Hair), "makeup/hair/7.png");
        EXPECT_EQ(childImage(app, scene_makeup::HairFront), "makeup/hair_front/7.png");
        EXPECT_EQ(childImage(app, scene_makeup::Pupil), "makeup/pupil/3.png");
        EXPECT_TRUE(childShown(app, scene_makeup::Earrings));
        EXPECT_EQ(childImage(app, scene_makeup::Earrings), "makeup/earrings/5.png");
        EXPECT_EQ(childImage(app, scene_makeup::Necklace), "makeup/necklace/9.png");
        // Every scratch image is its first one again; the brush colours are the last visit's.
        EXPECT_EQ(imageOf(app, scene_makeup::Lips), "makeup/lipstick/1/1.png");
        EXPECT_EQ(imageOf(app, scene_makeup::Blusher), "makeup/blusher/1/1.png");
        EXPECT_EQ(imageOf(app, scene_makeup::Eyebrow), "makeup/eyebrow/1/3.png");
        // On entry the brow layer is in wiping mode, as no tool has been touched yet; touching one
        // would switch it to painting.
        EXPECT_TRUE(layer(app, scene_makeup::Eyebrow)->scratchOut);
    }
}

// Two visits are made so that the kept face is both let out and taken in again before the home
// scene drops it. The live count then has to return to that of the settled home scene, so a
// reference held anywhere else would show.
TEST(MakeupScene, HomeLetsTheFaceGoAndLeavesNoNodeBehind) {
    App app;
    app.advance(3);
    const long baseline = engine::Node::liveCount();
    scenetest::homeToMap(app);
    scenetest::mapToStation(app, 4);
    app.advance(2.5);
    dressAndPaint(app);
    tapMenu(app, MenuLayer::typeMap);
    app.advance(3);
    scenetest::mapToStation(app, 4);
    app.advance(2.5);
    ASSERT_EQ(scenetest::current(app), "MakeupRoot");
    tapMenuColumn(app, MenuLayer::typeHome);  // the home button lies in the row that folds out
    app.advance(0.5);
    ASSERT_EQ(app.dialogs().size(), 1u);
    app.answerDialog(0);
    app.advance(4);
    ASSERT_EQ(scenetest::current(app), "HomeRoot");
    EXPECT_EQ(__G__GirlMakeup, nullptr);
    app.advance(3);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

// --- Loose hair over the earrings ---

/// The screen over a box of the face layer (close-up units), one sample per unit.
struct FaceShot {
    int cols = 0, rows = 0;
    std::vector<engine::Color4B> px;
    const engine::Color4B& at(int r, int k) const { return px[static_cast<size_t>(r * cols + k)]; }
};

// The far edges x1 and y1 are left out, so a box from 199 to 211 gives 12 columns.
FaceShot shoot(App& app, float x0, float x1, float y0, float y1) {
    engine::Director& director = engine::Director::getInstance();
    // Composing first makes the frame show the visibility changes the test has just made; without
    // it the previous picture would be sampled.
    director.composeFrame();
    const engine::Image& frame = director.getCanvas().getFrame();
    const float scale = director.getPixelScale(), height = director.getWinSize().height;
    FaceShot shot;
    shot.cols = static_cast<int>(x1 - x0);
    shot.rows = static_cast<int>(y1 - y0);
    for (int r = 0; r < shot.rows; ++r)
        for (int k = 0; k < shot.cols; ++k) {
            // Each sample goes from face units to world units and then to pixels. World y counts
            // up from the bottom while rows of the frame count down from the top, so y is
            // subtracted from the window height.
            const engine::Vec2 w =
                face(app)->convertToWorldSpace({x0 + static_cast<float>(k), y0 + static_cast<float>(r)});
            shot.px.push_back(
                frame.colorAt(static_cast<int>(w.x * scale), static_cast<int>((height - w.y) * scale)));
        }
    return shot;
}

// Adds up the differences of the three colour channels and ignores alpha. The sum has to exceed
// 40, so small blending differences do not count: 10 in each channel makes 30 and passes as equal.
bool differs(const engine::Color4B& a, const engine::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
}

// Each hairstyle is photographed three times: with earrings, without them, and without hair.
// Comparing the first two shows where the earring is visible, comparing the last two shows where
// hair covers the face. For loose hair the two sets of pixels must not meet over the ear, yet the
// drop has to show below it.
TEST(MakeupScene, LooseHairFallsOverTheEarringsHooksAndFreeEarsShowThem) {
    struct Case {
        int hair;
        bool overTheEars;
    };
    // Long wavy, long with bangs, a bob; puffs and a ponytail leave the ears free.
    const Case cases[] = {{1, true}, {2, true}, {14, true}, {3, false}, {4, false}};
    const float lobeY = 480, lobesX[] = {205, 561};  // the ear lobes in the face layer
    App app;
    startToMakeup(app);
    EXPECT_EQ(childImage(app, scene_makeup::HairFront), "makeup/hair_front/1.png") << "her own long hair";
    const engine::NodePtr sidebarWrapper = root(app)->getChildByTag(scene_makeup::kSidebarTag);
    for (const Case& c : cases) {
        SCOPED_TRACE("hair " + std::to_string(c.hair));
        touchTool(app, 1, 1);
        pick(app, c.hair);
        const std::string strands = "makeup/hair_front/" + std::to_string(c.hair) + ".png";
        // Over the ear where the hook sits, and below it where the drop hangs out of the locks.
        auto shots = [&] {
            sidebarWrapper->setVisible(false);  // it lies over the right ear
            std::vector<FaceShot> areas;
            // The areas come out as left ear, left below, right ear, right below, so for side s
            // the ear is at 2s and the part below it at 2s + 1.
            for (float x : lobesX) {
                areas.push_back(shoot(app, x - 6, x + 6, lobeY, lobeY + 12));
                areas.push_back(shoot(app, x - 16, x + 16, lobeY - 55, lobeY - 26));
            }
            // Shown again at once, because the next picks are made by tapping items in it.
            sidebarWrapper->setVisible(true);
            return areas;
        };
        touchTool(app, 8, 1);
        pick(app, 5);
        ASSERT_TRUE(childShown(app, scene_makeup::Earrings));
        EXPECT_EQ(childShown(app, scene_makeup::HairFront), c.overTheEars) << "earrings on";
        if (c.overTheEars) {
            EXPECT_EQ(childImage(app, scene_makeup::HairFront), strands);
        }
        const auto worn = shots();
        pick(app, scene_makeup::kResetItemTag);
        ASSERT_FALSE(childShown(app, scene_makeup::Earrings));
        EXPECT_EQ(childShown(app, scene_makeup::HairFront), c.overTheEars) << "earrings off";
        const auto bare = shots();
        // Both hair nodes are hidden, the one behind and the strands in front, so the picture
        // shows the bare ear.
        face(app)->getChildByTag(scene_makeup::Hair)->setVisible(false);
        face(app)->getChildByTag(scene_makeup::HairFront)->setVisible(false);
        const auto bald = shots();
        face(app)->getChildByTag(scene_makeup::Hair)->setVisible(true);
        // The front strands come back only for loose hair; making them visible for a style that
        // has none would break the state the next round starts from.
        face(app)->getChildByTag(scene_makeup::HairFront)->setVisible(c.overTheEars);

        for (size_t side = 0; side < 2; ++side) {
            SCOPED_TRACE(side ? "right ear" : "left ear");
            const FaceShot &b = bare[2 * side], &w = worn[2 * side], &h = bald[2 * side];
            auto hairAt = [&](int r, int k) { return differs(b.at(r, k), h.at(r, k)); };
            int hairOverEar = 0, earringOnHair = 0, earringOverEar = 0, earringBelow = 0;
            // The outermost rows and columns are skipped because the test for inner hair reads all
            // four neighbours. Of a 12 by 12 box, 10 by 10 samples remain.
            for (int r = 1; r + 1 < b.rows; ++r)
                for (int k = 1; k + 1 < b.cols; ++k) {
                    const bool earring = differs(b.at(r, k), w.at(r, k));
                    // Hair pixels of the ear area, less the soft edge of the hair.
                    const bool inner = hairAt(r, k) && hairAt(r - 1, k) && hairAt(r + 1, k) &&
                                       hairAt(r, k - 1) && hairAt(r, k + 1);
                    earringOverEar += earring;
                    hairOverEar += inner;
                    earringOnHair += earring && inner;
                }
            const FaceShot &bb = bare[2 * side + 1], &wb = worn[2 * side + 1];
            for (size_t i = 0; i < bb.px.size(); ++i) earringBelow += differs(bb.px[i], wb.px[i]);
            if (c.overTheEars) {
                // Without enough hair over the ear, the next check would find no earring on the
                // hair simply because there is no hair.
                EXPECT_GT(hairOverEar, 3) << "hair lies over the ear";
                EXPECT_EQ(earringOnHair, 0) << "the earring's hook lies on the hair instead of under it";
            } else {
                EXPECT_GT(earringOverEar, 0) << "the earring shows on the free ear";
            }
            EXPECT_GT(earringBelow, 0) << "the earring hangs below the ear";
        }
    }
}

TEST(MakeupScene, AFirstVisitShowsNoJewelleryWhateverTheRecordHolds) {
    App app;
    startToMakeup(app);
    __G__GirlDress.Earring = 4;  // as a dress-up before this visit would leave it
    __G__GirlDress.Necklace = 2;
    EXPECT_FALSE(childShown(app, scene_makeup::Earrings));
    EXPECT_FALSE(childShown(app, scene_makeup::Necklace));
    tapMenu(app, MenuLayer::typeMap);
    app.advance(3);
    // Leaving writes down what the face shows. It wears no jewellery, so the 4 and the 2 set above
    // are replaced by empty values and do not survive the visit.
    EXPECT_EQ(__G__GirlDress.Hair, 1);
    EXPECT_EQ(__G__GirlDress.Earring, std::nullopt);
    EXPECT_EQ(__G__GirlDress.Necklace, std::nullopt);
}

TEST(MakeupScene, APickThatArrivesAfterTheRecordStartedIsIgnored) {
    App app;
    startToMakeup(app);
    touchTool(app, 1, 1);
    engine::NodePtr item = sidebar(app)->container->getChildByTag(2);
    engine::Vec2 p = centreOf(item);
    // The finger goes down on hair 2 and is lifted only after the map button's handler has run, so
    // the pick arrives when the record is already made. Calling onMap directly allows this order
    // with a single finger.
    app.down(p.x, p.y);
    app.frame();
    std::static_pointer_cast<MenuLayer>(root(app)->getChildByTag(scene_makeup::kMenuTag))->onMap();
    app.up(p.x, p.y);
    // The record keeps hair 1, the girl's own; a pick that still counted would have made it 2.
    EXPECT_EQ(__G__GirlDress.Hair, 1);
    EXPECT_EQ(childImage(app, scene_makeup::Hair), "");  // recorded: the hair went with the record
    app.advance(3);
    EXPECT_EQ(scenetest::current(app), "MapRoot");
    EXPECT_EQ(__G__GirlDress.Hair, 1);
}

// --- The menu and the first seconds ---

TEST(MakeupScene, ResetAsksThenStartsTheFaceOver) {
    App app;
    startToMakeup(app, 4);
    dressAndPaint(app);
    touchTool(app, 5, 3);
    pick(app, 2);  // lash colour 2: its tool images stay
    tapMenuColumn(app, MenuLayer::typeReset);
    ASSERT_EQ(app.dialogs().size(), 1u);
    EXPECT_EQ(app.dialogs()[0].texts.title, "Reset");
    EXPECT_EQ(app.dialogs()[0].texts.message, "Are you sure you want to reset and start over?");
    app.answerDialog(0);
    // The two waits bracket the 0.2 s delay: at 0.1 s the earrings are still on, at 0.3 s the face
    // has started over.
    app.advance(0.1);
    EXPECT_TRUE(childShown(app, scene_makeup::Earrings));  // 0.2 s after the answer
    app.advance(0.2);
    EXPECT_FALSE(childShown(app, scene_makeup::Earrings));
    EXPECT_FALSE(childShown(app, scene_makeup::Necklace));
    // Hair, pupils and brows go back to those of girl 4, not to number 1, and the brow and lash
    // layers return to wiping mode.
    EXPECT_EQ(childImage(app, scene_makeup::Hair), "makeup/hair/4.png");
    EXPECT_FALSE(childShown(app, scene_makeup::HairFront)) << "her ponytail leaves the ears free";
    EXPECT_EQ(childImage(app, scene_makeup::Pupil), "makeup/pupil/4.png");
    EXPECT_EQ(imageOf(app, scene_makeup::Eyebrow), "makeup/eyebrow/4/4.png");
    EXPECT_TRUE(layer(app, scene_makeup::Eyebrow)->scratchOut);
    EXPECT_TRUE(layer(app, scene_makeup::Eyelash)->scratchOut);
    // A measure of 1 means a fully transparent layer, so nothing of the two strokes is left.
    EXPECT_FLOAT_EQ(layer(app, scene_makeup::Lips)->getPercentageTransparent(), 1.0f);
    EXPECT_FLOAT_EQ(layer(app, scene_makeup::Blusher)->getPercentageTransparent(), 1.0f);
    EXPECT_EQ(toolImage(app, 5, 3), "makeup/tools/eyelash/2/1.png");
    tapMenu(app, MenuLayer::typeMap);
    app.advance(3);
    EXPECT_EQ(__G__GirlDress.Hair, 4);
    EXPECT_EQ(__G__GirlDress.Earring, std::nullopt);
}

// The lash colour outlives the visit, while the station builds its tool buttons anew. They have to
// be drawn from the kept colour 3 on entry, or they would show one colour and paint another.
TEST(MakeupScene, BackFromTheMapTheLashToolsShowTheColourTheyPaint) {
    App app;
    startToMakeup(app);
    touchTool(app, 5, 3);
    pick(app, 3);
    tapMenu(app, MenuLayer::typeMap);
    app.advance(3);
    scenetest::mapToStation(app, 4);
    app.advance(2.5);
    ASSERT_EQ(scenetest::current(app), "MakeupRoot");
    ASSERT_EQ(scene_makeup::lashColour(), 3);
    EXPECT_EQ(toolImage(app, 5, 3), "makeup/tools/eyelash/3/1.png");
    // The button at index 3 + j shows picture j + 1, so indices 4 to 7 show pictures 2 to 5 of
    // colour 3.
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(toolImage(app, 5, 3 + j), "makeup/tools/eyelash/3/" + std::to_string(j + 1) + ".png");
}

TEST(MakeupScene, TheNextButtonSwellsUnderTheFingerBeforeTheStationIsLeft) {
    App app;
    startToMakeup(app);
    showPage(app, 8);
    ToolLayerPtr next = tool(app, 8, 3);
    const float rest = next->getScaleX();
    const engine::Vec2 p = centreOf(next);
    app.tap(p.x, p.y);
    // After 0.05 s the station must still be there with the button already larger than at rest;
    // half a second later the scene has changed.
    app.advance(0.05);
    EXPECT_EQ(scenetest::current(app), "MakeupRoot");
    EXPECT_GT(next->getScaleX(), rest);
    app.advance(0.5);
    EXPECT_NE(scenetest::current(app), "MakeupRoot");
}

TEST(MakeupScene, ThePhotoTakesTheFigureWithoutMovingItOnScreen) {
    App app;
    startToMakeup(app);
    const engine::Vec2 before = figure(app)->getPosition();
    const float scale = figure(app)->getScale();
    // Counted before the photo, so that the popup is the only child it may add; a figure left
    // outside its place or a helper node left behind would change the sum.
    const size_t children = root(app)->getChildrenCount();
    tapMenuColumn(app, MenuLayer::typeCamera);
    EXPECT_EQ(figure(app)->getPosition(), before);
    EXPECT_EQ(figure(app)->getScale(), scale);
    EXPECT_EQ(root(app)->getChildrenCount(), children + 1);  // the save-image popup
}

TEST(MakeupScene, TouchesOfTheFirstSecondsAreIgnored) {
    App app;
    app.advance(2);
    scenetest::homeToMap(app);
    scenetest::tapStation(app, 4);
    // The way in is walked in steps of 0.05 s so that the moment of entry is known to within one
    // step, which the timing below depends on. Sixty steps allow three seconds for the change of
    // scenes.
    for (int i = 0; i < 60 && scenetest::current(app) != "MakeupRoot"; ++i) app.advance(0.05);
    ASSERT_EQ(scenetest::current(app), "MakeupRoot");
    app.advance(1.0);
    showPage(app, 1);
    engine::Vec2 hair = centreOf(tool(app, 1, 1));
    // A little over a second after entry the tap must be dropped, and the sidebar stays empty. The
    // same tool touched again about two seconds in fills it.
    app.tap(hair.x, hair.y);
    app.advance(0.5);
    EXPECT_EQ(sidebar(app)->totalItems, 0);
    app.advance(0.5);  // 2 s in
    touchTool(app, 1, 1);
    EXPECT_EQ(sidebar(app)->totalItems, 37);
}

}  // namespace
