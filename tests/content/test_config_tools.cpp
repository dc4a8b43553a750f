// SPDX-License-Identifier: MIT
// The standard tool behaviours, driven by touches through the root's chain:
// painting and erasing scratch layers at the tool point (one painter for
// several registrations), sounds inside and outside an area, the hop of a
// companion tool, the held sound and the particles while carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/config_tools.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ToolkitTest.h"

using engine::Color4B;
using engine::Vec2;
using toolkittest::ToolkitTest;

namespace {

constexpr Color4B kCream{240, 200, 160, 255};

class ConfigToolsTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        root = Layer::create();
        run(root);
        brush = engine::Sprite::createWithImage(engine::Image::createFilled(16, 16, {0, 0, 0, 255}));
    }
    /// A 20 x 20 tool centred at `at`, acting at its centre, in the root's chain above everything.
    ToolLayerPtr addTool(Vec2 at = {150, 480}) {
        auto tool =
            ToolLayer::create(engine::Sprite::createWithImage(engine::Image::createFilled(20, 20, kCream)));
        tool->setPosition(at);
        root->addChild(tool, 5);
        tool->setTouchPriority(10);
        root->addToTouchResponders(tool);
        return tool;
    }
    /// A 400 x 200 layer centred at (320, 480): canvas x 120..520, y 380..580.
    ScratchLayerPtr addScratch(bool scratchOut) {
        auto layer = ScratchLayer::create();
        layer->scratchOut = scratchOut;
        layer->scratchSprite = engine::Sprite::createWithImage(engine::Image::createFilled(400, 200, kCream));
        layer->setupScratch();
        layer->reset();
        layer->setPosition(320, 480);
        root->addChild(layer, 1);
        return layer;
    }
    /// Lifts the tool at `from`, moves it through `path` and lets go at the last point.
    void stroke(Vec2 from, const std::vector<Vec2>& path) {
        down(from.x, from.y);
        for (Vec2 p : path) move(p.x, p.y);
        Vec2 last = path.empty() ? from : path.back();
        up(last.x, last.y);
        frames(30);  // home again
    }
    /// The surface pixel under the canvas point (x, y).
    static Color4B at(const ScratchLayer& layer, float x, float y) {
        return layer.renderTexture->readPixel(static_cast<int>(x - 120), static_cast<int>(580 - y));
    }
    LayerPtr root;
    engine::SpritePtr brush;
};

// --- Scratching ---

TEST_F(ConfigToolsTest, AFastStrokePaintsAContinuousLineAtTheToolPoint) {
    auto tool = addTool();
    auto layer = addScratch(false);
    std::vector<float> measures;
    config_tools::performScratch(tool, layer, false, brush, [&](float m) { measures.push_back(m); });
    // One fast move across the layer, then one more event so the far end is painted.
    stroke({150, 480}, {{500, 480}, {500, 480}});
    for (int x = 150; x <= 500; ++x) ASSERT_EQ(at(*layer, x, 480), kCream) << "gap at x " << x;
    EXPECT_EQ(at(*layer, 320, 520).a, 0);
    EXPECT_EQ(tool->scribblePainter, nullptr);
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_LT(measures[0], 1.0f);
    EXPECT_GT(measures[0], 0.9f);
}

TEST_F(ConfigToolsTest, TwoRegistrationsShareOnePainterAndBothReport) {
    // A shower washing two layers: the first registration's brush, both layers, both call-backs.
    auto tool = addTool();
    auto dirt = addScratch(true);
    auto foam = addScratch(true);
    auto otherBrush = engine::Sprite::createWithImage(engine::Image::createFilled(60, 60, {0, 0, 0, 255}));
    std::vector<std::string> reports;
    config_tools::performScratch(
        tool, dirt, true, brush, [&](float) { reports.push_back("dirt"); }, 0.0f);
    config_tools::performScratch(
        tool, foam, true, config_tools::BrushSource([&] { return otherBrush; }),
        [&](float) { reports.push_back("foam"); }, 0.0f);
    engine::SpritePtr usedBrush;
    tool->addTouchMovedAction(
        [&](ToolLayer* t, float, float) { usedBrush = t->scribblePainter->getBrush(); });

    stroke({150, 480}, {{400, 480}, {400, 480}});
    EXPECT_EQ(usedBrush, brush);
    for (int x = 150; x <= 400; x += 5) {
        EXPECT_EQ(at(*dirt, x, 480).a, 0) << x;
        EXPECT_EQ(at(*foam, x, 480).a, 0) << x;
    }
    EXPECT_EQ(at(*foam, 200, 500).a, 255);  // the small brush, not the large one
    EXPECT_EQ(reports, (std::vector<std::string>{"dirt", "foam"}));
    EXPECT_EQ(tool->scribblePainter, nullptr);
}

TEST_F(ConfigToolsTest, ATapPaintsNothingButStillReportsTheMeasure) {
    auto tool = addTool();
    auto layer = addScratch(false);
    std::vector<float> measures;
    config_tools::performScratch(tool, layer, false, brush, [&](float m) { measures.push_back(m); });
    tap(150, 480);
    EXPECT_EQ(measures, (std::vector<float>{1.0f}));
    EXPECT_EQ(tool->scribblePainter, nullptr);
}

TEST_F(ConfigToolsTest, EraseOnScratchClearsUnderTheBrushBeforePainting) {
    // A soft (half-alpha) brush over a layer painted blue: with the clearing
    // the blue goes and the new colour stays on its own, lighter.
    auto tool = addTool();
    auto layer = addScratch(false);
    layer->renderTexture->clear({0, 0, 255, 255});
    auto soft = engine::Sprite::createWithImage(engine::Image::createFilled(16, 16, {0, 0, 0, 128}));
    config_tools::performScratch(tool, layer, false, soft, {}, 1.0f, true);
    stroke({150, 480}, {{300, 480}, {300, 480}});
    const Color4B c = at(*layer, 200, 480);
    EXPECT_NEAR(c.r, kCream.r, 6);
    EXPECT_NEAR(c.b, kCream.b, 6);
    EXPECT_LT(c.a, 230);
    EXPECT_EQ(at(*layer, 200, 520), (Color4B{0, 0, 255, 255}));  // off the stroke
}

// --- Sounds in an area ---

TEST_F(ConfigToolsTest, SoundsInsideAndOutsideAnArea) {
    // The area is the right half of the screen; the tool point lags one event behind the finger.
    const engine::Rect area{320, 0, 320, 960};
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        int loopStarts, loopStopsBeforeRelease, oneOffPlays;
    } cases[] = {
        {"never enters", {{200, 480}, {250, 480}, {300, 480}}, 0, 0, 0},
        {"enters and stays", {{400, 480}, {450, 480}, {500, 480}}, 1, 0, 1},
        {"enters, leaves, comes back", {{400, 480}, {200, 480}, {400, 480}, {420, 480}}, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tool = addTool();
        config_tools::playLoopSoundInsideArea(tool, area, std::nullopt, "loop.mp3");
        config_tools::playOneOffSoundInsideArea(tool, area, std::nullopt, "once.mp3");
        audio().clear();
        down(150, 480);
        for (Vec2 p : c.path) move(p.x, p.y);
        int starts = 0, oneOffs = 0, stoppedBefore = 0;
        for (const auto& e : audio().effects()) {
            if (e.file == "loop.mp3") ++starts;
            if (e.file == "once.mp3") ++oneOffs;
            if (e.file == "loop.mp3" && e.stopped) ++stoppedBefore;
        }
        EXPECT_EQ(starts, c.loopStarts);
        EXPECT_EQ(stoppedBefore, c.loopStopsBeforeRelease);
        EXPECT_EQ(oneOffs, c.oneOffPlays);
        up(c.path.back().x, c.path.back().y);
        EXPECT_TRUE(audio().activeLoops().empty());  // the release stops the loop
        EXPECT_FALSE(tool->loopSoundHandle.has_value());
        frames(30);
        root->removeFromTouchResponders(tool);
        tool->removeFromParent();
    }
}

TEST_F(ConfigToolsTest, AOneOffSoundPlaysOncePerTouchOrOnceInTheToolsLife) {
    const engine::Rect area{320, 0, 320, 960};
    for (bool once : {false, true}) {
        SCOPED_TRACE(once ? "once globally" : "once per touch");
        auto tool = addTool();
        config_tools::playOneOffSoundInsideArea(tool, area, std::nullopt, "once.mp3", once);
        audio().clear();
        for (int touch = 0; touch < 2; ++touch)
            stroke({150, 480}, {{400, 480}, {200, 480}, {400, 480}, {420, 480}});
        EXPECT_EQ(audio().effectFiles(), std::vector<std::string>(once ? 1 : 2, "once.mp3"));
        root->removeFromTouchResponders(tool);
        tool->removeFromParent();
    }
}

TEST_F(ConfigToolsTest, NoActionStopsTheLoopFromStartingWhilePaintingGoesOn) {
    auto tool = addTool();
    auto layer = addScratch(false);
    config_tools::playLoopSoundInsideArea(tool, {0, 0, 640, 960}, std::nullopt, "loop.mp3");
    config_tools::performScratch(tool, layer, false, brush);
    tool->noAction = true;
    stroke({150, 480}, {{300, 480}, {300, 480}});
    const auto files = audio().effectFiles();
    EXPECT_EQ(std::count(files.begin(), files.end(), "loop.mp3"), 0);
    EXPECT_EQ(at(*layer, 250, 480), kCream);
}

TEST_F(ConfigToolsTest, AFixedDetectPointDecidesInsteadOfTheToolPoint) {
    auto tool = addTool();
    int inside = 0, outside = 0;
    config_tools::actionInsideArea(
        tool, {0, 0, 10, 10}, Vec2{10, 10}, [&](ToolLayer*, float, float) { ++inside; },
        [&](ToolLayer*, float, float) { ++outside; });
    stroke({150, 480}, {{300, 480}, {310, 480}});  // far from the area, but the edge point counts
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(outside, 0);
}

// --- Held sound, hop, particles ---

TEST_F(ConfigToolsTest, TheHeldSoundStartsAtThePickUpAndStopsAtTheRelease) {
    auto tool = addTool();
    config_tools::playSoundOnPickup(tool, "hum.mp3", true);
    down(150, 480);
    ASSERT_EQ(audio().activeLoops().size(), 1u);
    up(150, 480);
    EXPECT_TRUE(audio().activeLoops().empty());
    EXPECT_FALSE(tool->soundOnPickupHandle.has_value());
}

TEST_F(ConfigToolsTest, TouchingTheContainerTwiceMakesItsToolHopOnce) {
    auto bench = BenchLayer::create(640, 300, 1);
    bench->setPosition(320, 150);
    root->addChild(bench, 2);
    root->addToTouchResponders(bench);
    auto bowl = ToolLayer::create(
        engine::Sprite::createWithImage(engine::Image::createFilled(40, 40, kCream)), {.canPickUp = false});
    auto sponge =
        ToolLayer::create(engine::Sprite::createWithImage(engine::Image::createFilled(40, 40, kCream)));
    bench->addTool(bowl, 1, 1, 100, 100);
    bench->addTool(sponge, 2, 1, 300, 100, 1,
                   engine::Sprite::createWithImage(engine::Image::createFilled(40, 10, kCream)));
    config_tools::bounceAnotherTool(bowl, sponge);
    const float restY = sponge->getPositionY();

    bowl->onTouchBegan(0, 0);
    bowl->onTouchEnded(0, 0);
    frames(6);  // 0.1 s into the hop
    EXPECT_FALSE(sponge->isTouchEnabled);
    EXPECT_FALSE(bench->getToolShadow(*sponge)->isVisible());
    EXPECT_GT(sponge->getPositionY(), restY);
    bowl->onTouchBegan(0, 0);  // a second touch during the hop does not start another
    bowl->onTouchEnded(0, 0);
    frames(30);  // 0.6 s: the first hop is over
    EXPECT_TRUE(sponge->isTouchEnabled);
    EXPECT_TRUE(bench->getToolShadow(*sponge)->isVisible());
    EXPECT_FLOAT_EQ(sponge->getPositionY(), restY);
    EXPECT_EQ(sponge->getNumberOfRunningActions(), 0);
}

TEST_F(ConfigToolsTest, ParticlesEmitWhileTheToolIsHeld) {
    const std::string assets = SALON_TEST_ASSETS;
    engine::FileUtils::getInstance().setSearchPaths({assets});
    auto tool = addTool();
    auto particles = Layer::create();
    root->addChild(particles, 8);
    config_tools::withParticleAnimation(tool, "particles/blue-bubble.plist", Vec2{5, 5}, 2, particles);
    auto emitter = std::dynamic_pointer_cast<engine::ParticleSystem>(particles->getChildren().at(0));
    ASSERT_NE(emitter, nullptr);
    EXPECT_FALSE(emitter->isActive());
    down(150, 480);
    EXPECT_TRUE(emitter->isActive());
    move(250, 430);
    move(260, 430);
    move(260, 430);  // the tool stands still: the emitter is at its placement now
    // At the tool's local (5, 5), in the particle layer's coordinates.
    const Vec2 expected = particles->convertToNodeSpace(tool->convertToWorldSpace({5, 5}));
    EXPECT_NEAR(emitter->getPositionX(), expected.x, 0.5f);
    EXPECT_NEAR(emitter->getPositionY(), expected.y, 0.5f);
    up(260, 430);
    EXPECT_FALSE(emitter->isActive());
    engine::FileUtils::getInstance().setSearchPaths({});
}

}  // namespace
