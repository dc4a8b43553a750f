// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

using namespace engine;
using enginetest::scratchFolder;
namespace fs = std::filesystem;

namespace {

// A steady gravity emitter: 20 particles living 1 s, at rest where they are
// born, 10 units, tinted red; its image is a white square beside the file.
std::string emitterFile(const std::string& name, const std::string& extra = "") {
    // Returns the full path of the file it writes. Whatever is passed as extra goes in after the
    // standard keys, so a key repeated there comes later in the dictionary and takes effect; a
    // test gets a single particle by giving maxParticles again.
    fs::path dir = scratchFolder("salon_test_particle_system") / "particles";
    fs::create_directories(dir);
    // The emitter files all name the same image, so it is made only when it is not there yet.
    if (!fs::exists(dir / "square.png"))
        Image::createFilled(8, 8, {255, 255, 255, 255})->savePNG((dir / "square.png").string());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned.
    std::ofstream(dir / name) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><real>20</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><real>0</real>
  <key>angle</key><real>90</real>
  <key>speed</key><real>0</real>
  <key>particleLifespan</key><real>1</real>
  <key>startParticleSize</key><real>10</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0</real>
  <key>startColorBlue</key><real>0</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real>
  <key>finishColorGreen</key><real>0</real>
  <key>finishColorBlue</key><real>0</real>
  <key>finishColorAlpha</key><real>1</real>
  <key>sourcePositionx</key><real>50</real>
  <key>sourcePositiony</key><real>60</real>
  <key>textureFileName</key><string>square.png</string>
)" + extra + "</dict></plist>\n";
    return (dir / name).string();
}

struct Rgba {
    int r, g, b, a;
};

class ParticleSystemTest : public enginetest::EngineTest {
protected:
    // A fixed seed makes the emitters draw the same random numbers in each run. Effects go on
    // layer, whose position, scale and opacity a test can change apart from the emitter's own.
    void SetUp() override {
        EngineTest::SetUp();
        seed(11);
        scene = Scene::create();
        layer = Node::create();
        scene->addChild(layer);
        start(scene);
    }
    /// The composed frame's pixel at design point (x, y) (the frame is 640 x 960 at scale 1).
    Rgba pixel(float x, float y) {
        // Composes a new frame on each call, so the pixel shows changes made since the last one
        // without time moving on.
        director().composeFrame();
        const Image& frame = director().getCanvas().getFrame();
        // Turns a height above the bottom into a row counted from the top: y = 300 in a frame 960
        // high is row 659.
        uint32_t px = frame.pixelAt(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
        return {int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff), int(px >> 24)};
    }
    ScenePtr scene;
    NodePtr layer;
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsFromItsPositionWhileTheSceneRuns) {
    auto system = ParticleSystem::create(emitterFile("steady.plist"));
    ASSERT_TRUE(system->isLoaded());
    EXPECT_EQ(system->getPosition(), Vec2(50, 60));  // the file's source position
    system->setPosition(200, 300);
    // Nothing has been born yet, as the effect is not in the running scene.
    EXPECT_EQ(system->getParticleCount(), 0);
    layer->addChild(system);
    director().advance(0.5);
    // 20 particles living 1 s make about 20 births a second, so some 10 are expected after half a
    // second. The bound of 5 leaves plenty of room.
    EXPECT_GT(system->getParticleCount(), 5);
    for (const auto& p : system->getSimulation().particles()) EXPECT_EQ(p.position, Vec2(200, 300));

    Rgba at = pixel(200, 300);
    EXPECT_EQ(at.r, 255);
    EXPECT_EQ(at.g, 0);
    // A 10-unit particle reaches 5 units from its centre, so 220 is well clear of the one at 200.
    Rgba beside = pixel(220, 300);
    EXPECT_EQ(beside.r, 0);
}

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldWhenTheEmitterAndItsParentMove) {
    auto system = ParticleSystem::create(emitterFile("steady.plist"));
    system->setPosition(100, 100);
    layer->addChild(system);
    director().advance(0.5);
    const int early = system->getParticleCount();
    ASSERT_GT(early, 0);

    layer->setPosition(300, 0);  // emitter now at world (400, 100)
    // Stopped before the next step, so that no particle is born at the new place and the check
    // below sees only the old ones.
    system->stopSystem();
    director().advance(0.1);
    EXPECT_FALSE(system->isActive());
    for (const auto& p : system->getSimulation().particles()) EXPECT_EQ(p.position, Vec2(100, 100));
    EXPECT_EQ(pixel(100, 100).r, 255);  // drawn where they were born
    EXPECT_EQ(pixel(400, 100).r, 0);

    system->start();
    // 0.5 + 0.1 + 0.3 = 0.9 s have passed in all, less than the 1 s lifespan. The first particles
    // are therefore still alive at (100, 100) while new ones appear at (400, 100).
    director().advance(0.3);
    EXPECT_EQ(pixel(400, 100).r, 255);  // new ones come out at the new place
    EXPECT_EQ(pixel(100, 100).r, 255);
}

TEST_F(ParticleSystemTest, GroupedParticlesMoveWithTheEmitter) {
    auto system = ParticleSystem::create(emitterFile("steady.plist"));
    // The same move as in the test with free particles, but here those already born are carried
    // along and leave the old place empty.
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->setPosition(100, 100);
    layer->addChild(system);
    director().advance(0.5);
    system->stopSystem();
    layer->setPosition(300, 0);
    director().advance(1.0 / 60);
    EXPECT_EQ(pixel(400, 100).r, 255);
    EXPECT_EQ(pixel(100, 100).r, 0);
}

TEST_F(ParticleSystemTest, StoppedEffectShowsNothingUntilStarted) {
    auto system = ParticleSystem::create(emitterFile("steady.plist"));
    // Stopped before it joins the scene: entering must not set the emission going by itself.
    system->stopSystem();
    system->setPosition(100, 100);
    layer->addChild(system);
    director().advance(1.0);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(pixel(100, 100).a, 255);  // the frame is opaque black where nothing is drawn
    EXPECT_EQ(pixel(100, 100).r, 0);
    system->resetSystem();
    director().advance(0.2);
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StoppedParticlesFinishTheirLifeAndTheEffectCanRemoveItself) {
    auto system = ParticleSystem::create(emitterFile("steady.plist"));
    system->setAutoRemoveOnFinish(true);
    layer->addChild(system);
    director().advance(0.5);
    system->stopSystem();
    // Particles born just before the stop are now about half way through their second, so the
    // effect must stay in the tree.
    director().advance(0.5);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), layer.get());
    // 1.1 s after the stop even the youngest has died, and the node leaves its parent. The test's
    // own pointer keeps it alive for the last two checks.
    director().advance(0.6);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, NodeOpacityAndAdditiveBlendReachTheParticles) {
    // One particle at a time, so nothing stacks on the faded one.
    auto faded = ParticleSystem::create(emitterFile("single.plist", "<key>maxParticles</key><real>1</real>"));
    faded->setPosition(100, 100);
    layer->addChild(faded);
    // Set on the parent, while the other effect below gets its opacity directly; both ways have to
    // reach the particles.
    layer->setOpacity(128);
    auto additive =
        ParticleSystem::create(emitterFile("additive.plist",
                                           "<key>blendFuncSource</key><integer>770</integer>"
                                           "<key>blendFuncDestination</key><integer>1</integer>"));
    additive->setPosition(300, 100);
    additive->setOpacity(128);
    // Added to the scene and not to layer, whose opacity of 128 would otherwise fade it a second
    // time.
    scene->addChild(additive);
    // With one particle living 1 s the emitter makes one birth a second, so the first comes only
    // after a full second.
    director().advance(1.1);
    ASSERT_EQ(faded->getParticleCount(), 1);
    EXPECT_NEAR(pixel(100, 100).r, 128, 2);
    // Half-bright red particles stacked on one spot add up to full red.
    EXPECT_EQ(pixel(300, 100).r, 255);
}

TEST_F(ParticleSystemTest, UnusableFileLogsOneLineAndShowsNothing) {
    // The extra text puts a bare key at the end of the dictionary. The valid maxParticles earlier
    // in the file does not save it; the whole file is refused.
    std::string file = emitterFile("broken.plist", "<key>maxParticles</key>");
    engine::LogCapture log;
    auto system = ParticleSystem::create(file);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isLoaded());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Particles: cannot use \"" + file +
                                                    "\": key \"maxParticles\" has no value"});
    system->setPosition(100, 100);
    layer->addChild(system);
    // resetSystem starts a loaded effect, but here there is nothing to emit and it must stay
    // inactive.
    system->resetSystem();
    director().advance(1.0);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(pixel(100, 100).r, 0);
    // Counted again at the end, since resetting, advancing and drawing must not repeat the message
    // on each frame.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ParticleSystemTest, MissingFileGivesAnEmptyEffect) {
    engine::LogCapture log;
    auto system = ParticleSystem::create("particles/none-such.plist");
    EXPECT_FALSE(system->isLoaded());
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "Particles: cannot use \"particles/none-such.plist\": file not found"});
}

TEST_F(ParticleSystemTest, ParticlesTakeTheScaleOfTheEmitterAtTheirBirth) {
    auto system = ParticleSystem::create(emitterFile("steady.plist"));
    system->setPosition(50, 50);
    layer->setScale(2);  // the emitter sits at world (100, 100); 10-unit particles show 20 wide
    layer->addChild(system);
    director().advance(0.5);
    // Stopped before the scale goes back to 1, so the particles left are those born at scale 2.
    system->stopSystem();
    layer->setScale(1);
    director().advance(1.0 / 60);
    // A particle 20 wide around 100 covers 90 to 110, so 108 is inside and 112 outside. Had it
    // followed the layer back to 10 units, it would end at 105 and 108 would be black.
    EXPECT_EQ(pixel(108, 100).r, 255);
    EXPECT_EQ(pixel(112, 100).r, 0);
    // This is where the emitter sits now that the scale is 1; the particles did not come along.
    EXPECT_EQ(pixel(50, 50).r, 0);
}
