// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "EngineTest.h"
#include "engine/Log.h"
#include "engine/ParticleEmitterConfig.h"
#include "engine/ParticleSimulation.h"
#include "engine/Random.h"

using namespace engine;
using enginetest::scratchFolder;
namespace fs = std::filesystem;

namespace {

using Keys = std::map<std::string, std::string>;

// A complete gravity emitter: 10 particles living 1 s, at rest, white, 8 units.
Keys gravityKeys() {
    // Each value is a whole XML element and not just its text, so a test can change the type as
    // well, such as a string where a number belongs.
    return {
        {"maxParticles", "<real>10</real>"},
        {"duration", "<real>-1</real>"},
        {"emitterType", "<real>0</real>"},
        {"angle", "<real>90</real>"},
        {"speed", "<real>0</real>"},
        {"gravityx", "<real>0</real>"},
        {"gravityy", "<real>0</real>"},
        {"particleLifespan", "<real>1</real>"},
        {"particleLifespanVariance", "<real>0</real>"},
        {"startParticleSize", "<real>8</real>"},
        {"finishParticleSize", "<real>-1</real>"},
        {"startColorRed", "<real>1</real>"},
        {"startColorGreen", "<real>1</real>"},
        {"startColorBlue", "<real>1</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"finishColorRed", "<real>1</real>"},
        {"finishColorGreen", "<real>1</real>"},
        {"finishColorBlue", "<real>1</real>"},
        {"finishColorAlpha", "<real>1</real>"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>771</integer>"},
        {"textureFileName", "<string>dot.png</string>"},
    };
}

// Wraps the keys in a property list as text. They come out in the map's alphabetical order, so the
// loader cannot rely on the order in which gravityKeys lists them.
std::string plist(const Keys& keys) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) text += "  <key>" + key + "</key>\n  " + value + "\n";
    return text + "</dict>\n</plist>\n";
}

// Works on its own copy of the keys. Dropping comes after changing, so a key named in both is
// absent from the result.
Keys with(Keys keys, const Keys& changes, const std::set<std::string>& dropped = {}) {
    for (const auto& [k, v] : changes) keys[k] = v;
    for (const auto& k : dropped) keys.erase(k);
    return keys;
}

// Parses from memory, so these tests need neither a file nor the texture it names. A refused
// configuration is reported as a failure and gives null, which ParticleSimulation accepts as
// nothing to emit.
std::shared_ptr<const ParticleEmitterConfig> configOf(const Keys& keys) {
    std::string error;
    auto config = ParticleEmitterConfig::parse(plist(keys), &error);
    EXPECT_TRUE(config.has_value()) << error;
    if (!config) return nullptr;
    return std::make_shared<const ParticleEmitterConfig>(*config);
}

constexpr float kFrame = 1.0f / 60.0f;

// Advances in whole frames with the same emitter frame each time. Rounding matters: 0.5 s divided
// by a float sixtieth may land just under 30, and a plain cast would then lose a step. 1.02 s
// gives 61.2, so 61 frames.
void run(ParticleSimulation& sim, float seconds, const AffineTransform& frame = {}) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
        sim.update(kFrame, frame);
}

fs::path fixtureDir() {
    fs::path dir = scratchFolder("salon_test_particles");
    fs::create_directories(dir / "particles");
    return dir;
}

class Particles : public ::testing::Test {
protected:
    // The fixed seed makes births and variances repeat from run to run. LogCapture still receives
    // the lines while the console is quiet.
    void SetUp() override {
        setConsoleLogging(false);
        seed(2024);
    }
};

}  // namespace

// --- Loading ---

TEST_F(Particles, FileLoadsWithItsTextureBesideIt) {
    fs::path dir = fixtureDir();
    // The loader has to find the texture beside the file, but text in place of an image shows that
    // it does not decode it.
    std::ofstream(dir / "particles" / "dot.png") << "not looked at here";
    // This key is read with a capital F and must end up in finishParticleSizeVariance.
    std::ofstream(dir / "particles" / "sparkle.plist")
        << plist(with(gravityKeys(), {{"FinishParticleSizeVariance", "<real>3</real>"},
                                      {"blendFuncDestination", "<integer>1</integer>"},
                                      {"sourcePositionx", "<real>160</real>"},
                                      {"startColorVarianceAlpha", "<real>0.25</real>"}}));
    LogCapture log;
    auto config = ParticleEmitterConfig::load((dir / "particles" / "sparkle.plist").string());
    ASSERT_TRUE(config.has_value()) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(config->maxParticles, 10);
    // 10 particles living 1 s each: 10 / 1 = 10 births a second keep the number full.
    EXPECT_FLOAT_EQ(config->emissionRate(), 10.0f);
    EXPECT_FLOAT_EQ(config->finishParticleSizeVariance, 3.0f);
    EXPECT_FLOAT_EQ(config->sourcePosition.x, 160.0f);
    EXPECT_FLOAT_EQ(config->startColorVariance.a, 0.25f);
    EXPECT_TRUE(config->isAdditive());
    EXPECT_EQ(config->texturePath, (dir / "particles" / "dot.png").string());
}

TEST_F(Particles, MalformedOrIncompleteFileLogsOneLineAndShowsNothing) {
    // reason is the start of the message after the file name. Some end in an open bracket because
    // the text that follows is not fixed by this test.
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // Each row but the broken documents starts from the complete emitter and spoils one thing, so
    // the reason found can only come from that.
    const Case cases[] = {
        {"not XML", "<plist><dict><key>maxParticles", "not a property list ("},
        {"no dictionary", "<?xml version=\"1.0\"?><plist><array/></plist>",
         "not a property list with a dictionary"},
        {"empty file", "", "not a property list ("},
        {"no maxParticles", plist(with(gravityKeys(), {}, {"maxParticles"})), "missing key \"maxParticles\""},
        {"no texture", plist(with(gravityKeys(), {}, {"textureFileName"})),
         "missing key \"textureFileName\""},
        {"no lifespan", plist(with(gravityKeys(), {}, {"particleLifespan"})),
         "missing key \"particleLifespan\""},
        {"gravity without speed", plist(with(gravityKeys(), {}, {"speed"})), "missing key \"speed\""},
        {"radial without radius", plist(with(gravityKeys(), {{"emitterType", "<real>1</real>"}})),
         "missing key \"maxRadius\""},
        {"word for a number", plist(with(gravityKeys(), {{"angle", "<real>up</real>"}})),
         "\"angle\" must be a number"},
        {"string for a number", plist(with(gravityKeys(), {{"speed", "<string>4</string>"}})),
         "\"speed\" must be a number"},
        {"zero lifespan", plist(with(gravityKeys(), {{"particleLifespan", "<real>0</real>"}})),
         "\"particleLifespan\" must be above 0"},
        {"too many particles", plist(with(gravityKeys(), {{"maxParticles", "<real>5000000</real>"}})),
         "\"maxParticles\" 5000000 is not between 1 and 10000"},
        {"no particles", plist(with(gravityKeys(), {{"maxParticles", "<integer>0</integer>"}})),
         "\"maxParticles\" 0 is not between 1 and 10000"},
        {"unknown emitter", plist(with(gravityKeys(), {{"emitterType", "<real>2</real>"}})),
         "\"emitterType\" must be 0 or 1"},
        {"key without value", "<plist><dict><key>maxParticles</key></dict></plist>",
         "key \"maxParticles\" has no value"},
    };
    fs::path file = fixtureDir() / "particles" / "broken.plist";
    for (const auto& c : cases) {
        // The same file is overwritten for each case, and the temporary stream closes here, before
        // load reads it.
        std::ofstream(file) << c.text;
        // A new capture for each case, so that the count of one line starts from zero.
        LogCapture log;
        auto config = ParticleEmitterConfig::load(file.string());
        EXPECT_FALSE(config.has_value()) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        std::string prefix = "Particles: cannot use \"" + file.string() + "\": " + c.reason;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(log.lines()[0].rfind(prefix, 0), 0u) << c.what << ": " << log.lines()[0];

        // A null configuration stands for what a failed load leaves behind. Running it for a
        // second must neither crash nor make particles.
        ParticleSimulation nothing(nullptr);
        run(nothing, 1.0f);
        EXPECT_EQ(nothing.getParticleCount(), 0) << c.what;
        EXPECT_FALSE(nothing.isActive()) << c.what;
    }
}

TEST_F(Particles, MissingFileOrTextureLogsOneLine) {
    fs::path dir = fixtureDir();
    // The plist itself is complete; only the texture it names is absent, and that alone is enough
    // to refuse it.
    std::ofstream(dir / "particles" / "lonely.plist")
        << plist(with(gravityKeys(), {{"textureFileName", "<string>nowhere.png</string>"}}));
    struct Case {
        std::string file, line;
    };
    const Case cases[] = {
        {(dir / "particles" / "absent.plist").string(), "file not found"},
        {(dir / "particles" / "lonely.plist").string(), "texture \"nowhere.png\" not found"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(ParticleEmitterConfig::load(c.file).has_value());
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{"Particles: cannot use \"" + c.file + "\": " + c.line});
    }
}

// --- Emission and life ---

TEST_F(Particles, CountGrowsToMaxParticlesAndLifespansExpire) {
    ParticleSimulation sim(configOf(gravityKeys()));
    EXPECT_TRUE(sim.isActive());
    int last = 0;
    // At 10 births a second, 50 frames bring about 8 particles. None has lived its full second, so
    // the count can only rise.
    for (int frame = 0; frame < 50; ++frame) {  // the first 0.83 s: every particle still alive
        sim.update(kFrame);
        EXPECT_GE(sim.getParticleCount(), last);
        last = sim.getParticleCount();
    }
    EXPECT_GE(last, 7);
    // Ten more seconds, or ten lifespans, in which particles die and are replaced without the
    // count passing maxParticles.
    for (int frame = 0; frame < 600; ++frame) {
        sim.update(kFrame);
        EXPECT_LE(sim.getParticleCount(), 10);
        for (const auto& p : sim.particles()) EXPECT_LE(p.timeToLive, 1.0f);
    }
    EXPECT_GE(sim.getParticleCount(), 9);  // born as fast as they die
}

TEST_F(Particles, StopLetsLiveParticlesFinish) {
    ParticleSimulation sim(configOf(gravityKeys()));
    run(sim, 2.0f);
    int live = sim.getParticleCount();
    ASSERT_GT(live, 0);
    sim.stopSystem();
    EXPECT_FALSE(sim.isActive());
    sim.update(kFrame);
    // Births were a tenth of a second apart, so at most one particle reaches its end within a
    // single frame.
    EXPECT_GE(sim.getParticleCount(), live - 1);
    // About half a second after the stop the older half has died and the younger half remains.
    run(sim, 0.5f);
    EXPECT_GT(sim.getParticleCount(), 0);
    EXPECT_LT(sim.getParticleCount(), live);
    // 1.1 s after the stop, more than the 1 s lifespan, so the last one is gone and the system
    // counts as finished.
    run(sim, 0.6f);
    EXPECT_EQ(sim.getParticleCount(), 0);
    EXPECT_TRUE(sim.isFinished());

    // A finished system can be started again and emits as before.
    sim.start();
    run(sim, 0.5f);
    EXPECT_GT(sim.getParticleCount(), 0);
}

TEST_F(Particles, DurationEndsEmissionAndResetStartsOver) {
    ParticleSimulation sim(configOf(with(gravityKeys(), {{"duration", "<real>0.5</real>"}})));
    run(sim, 0.4f);
    EXPECT_TRUE(sim.isActive());
    // 0.6 s in all, past the duration of 0.5 s. Emission ends by itself, but the particles already
    // born live on.
    run(sim, 0.2f);
    EXPECT_FALSE(sim.isActive());
    int live = sim.getParticleCount();
    EXPECT_GT(live, 0);

    // Resetting clears the live particles and the elapsed time. If the time were kept, the next
    // 0.4 s would be past the duration already and the emitter inactive.
    sim.resetSystem();
    EXPECT_TRUE(sim.isActive());
    EXPECT_EQ(sim.getParticleCount(), 0);
    run(sim, 0.4f);
    EXPECT_TRUE(sim.isActive());
}

TEST_F(Particles, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleSimulation sim(configOf(gravityKeys()));
    const auto here = AffineTransform::translation(100, 40);
    const auto there = AffineTransform::translation(300, 40);
    run(sim, 0.5f, here);
    const int early = sim.getParticleCount();
    ASSERT_GT(early, 0);
    // The total of 0.8 s is below the lifespan, so no early particle has died and the count at the
    // old place can be compared exactly.
    run(sim, 0.3f, there);
    int atHere = 0, atThere = 0;
    for (const auto& p : sim.particles()) {
        // Exact equality works because speed and gravity are 0, so a particle keeps the very
        // position it was born at.
        if (p.position == Vec2(100, 40)) ++atHere;
        if (p.position == Vec2(300, 40)) ++atThere;
    }
    EXPECT_EQ(atHere, early);
    EXPECT_GT(atThere, 0);
    EXPECT_EQ(atHere + atThere, sim.getParticleCount());
}

TEST_F(Particles, GravityAcceleratesAndSizeAndColourChangeOverTheLife) {
    // A single particle, so the test can follow index 0 through its life. The other values change
    // over that life by amounts that are easy to work out.
    auto keys = with(gravityKeys(), {{"maxParticles", "<real>1</real>"},
                                     {"gravityy", "<real>-100</real>"},
                                     {"startParticleSize", "<real>10</real>"},
                                     {"finishParticleSize", "<real>30</real>"},
                                     {"finishColorRed", "<real>0</real>"},
                                     {"finishColorAlpha", "<real>0</real>"},
                                     {"rotationEnd", "<real>90</real>"}});
    ParticleSimulation sim(configOf(keys));
    run(sim, 1.02f);  // born at the first frame past one second
    ASSERT_EQ(sim.getParticleCount(), 1);
    const float born = sim.particles()[0].timeToLive;
    run(sim, 0.5f);
    ASSERT_EQ(sim.getParticleCount(), 1);
    const auto& p = sim.particles()[0];
    // After 30 more frames timeToLive is 0.5 lower, so age is 0.5 + 1/60 = 0.517 s and the
    // velocity close to -51.7.
    const float age = born - p.timeToLive + kFrame;  // it moved in its birth frame too
    // The lifespan is 1 s, so what is missing from timeToLive is directly the share of life that
    // has passed.
    const float fraction = 1.0f - p.timeToLive;
    EXPECT_NEAR(p.velocity.y, -100.0f * age, 1e-3f);
    // The formula is for smooth motion, while the simulation moves in frames. Simple steps differ
    // from it by about half of gravity times frame time times age, here 0.43, hence the wide
    // tolerance of 1.
    EXPECT_NEAR(p.position.y, -0.5f * 100.0f * age * age, 1.0f);
    EXPECT_FLOAT_EQ(p.position.x, 0.0f);
    // Goes evenly from 10 to 30: half way through life the size is 20. Colour and rotation below
    // follow the same fraction.
    EXPECT_NEAR(p.size, 10.0f + 20.0f * fraction, 1e-3f);
    EXPECT_NEAR(p.color.r, 1.0f - fraction, 1e-4f);
    EXPECT_NEAR(p.color.a, 1.0f - fraction, 1e-4f);
    EXPECT_FLOAT_EQ(p.color.g, 1.0f);
    EXPECT_NEAR(p.rotation, 90.0f * fraction, 1e-3f);
}

TEST_F(Particles, RadialEmitterMovesParticlesOnCircles) {
    // Equal radii keep the distance from the centre at 50, so only the angle changes. The angle
    // variance of 180 spreads births over the full circle, and speed is dropped because a radial
    // emitter does not need it.
    auto keys = with(gravityKeys(),
                     {{"emitterType", "<real>1</real>"},
                      {"angleVariance", "<real>180</real>"},
                      {"maxRadius", "<real>50</real>"},
                      {"minRadius", "<real>50</real>"},
                      {"rotatePerSecond", "<real>90</real>"}},
                     {"speed"});
    ParticleSimulation sim(configOf(keys));
    const Vec2 centre(200, 300);
    run(sim, 0.2f, AffineTransform::translation(centre.x, centre.y));
    ASSERT_GT(sim.getParticleCount(), 0);
    std::vector<float> anglesBefore;
    for (const auto& p : sim.particles()) anglesBefore.push_back(p.angle);
    // Only one frame, and particles are 0.2 s old at most, so none dies. The first entries are
    // then the same particles as before, and a new one could only come after them.
    sim.update(kFrame, AffineTransform::translation(0, 0));  // the emitter moved away
    for (size_t i = 0; i < anglesBefore.size(); ++i) {
        const auto& p = sim.particles()[i];
        EXPECT_NEAR((p.position - centre).length(), 50.0f, 1e-3f);
        // 90 degrees a second is 1.5 degrees, or about 0.026 radians, in one frame.
        EXPECT_NEAR(p.angle - anglesBefore[i], 90.0f * 3.14159265f / 180.0f * kFrame, 1e-5f);
        Vec2 expected = centre + Vec2(std::cos(p.angle), std::sin(p.angle)) * 50.0f;
        EXPECT_NEAR(p.position.x, expected.x, 1e-3f);
        EXPECT_NEAR(p.position.y, expected.y, 1e-3f);
    }
}

TEST_F(Particles, RadialRadiusShrinksFromMaxToMinOverTheLife) {
    auto keys = with(gravityKeys(),
                     {{"emitterType", "<real>1</real>"},
                      {"maxParticles", "<real>1</real>"},
                      {"maxRadius", "<real>80</real>"},
                      {"minRadius", "<real>20</real>"}},
                     {"speed"});
    ParticleSimulation sim(configOf(keys));
    // Reaches the first birth, which comes just after one second; the next half second takes the
    // particle about half way through its life.
    run(sim, 1.02f);
    ASSERT_EQ(sim.getParticleCount(), 1);
    run(sim, 0.5f);
    const auto& p = sim.particles()[0];
    // The emitter stands at the origin, so the length of the position is the radius. It goes from
    // 80 down to 20: with half the life left it is 80 - 60 * 0.5 = 50.
    EXPECT_NEAR(p.position.length(), 80.0f - 60.0f * (1.0f - p.timeToLive), 1e-2f);
}

TEST_F(Particles, RotatedEmitterFrameTurnsTheDirectionOfEmission) {
    // A quarter turn clockwise maps the emitter's up onto the parent's right.
    auto keys = with(gravityKeys(), {{"speed", "<real>100</real>"}});
    ParticleSimulation sim(configOf(keys));
    // The up direction (0, 1) becomes (1, 0), and the emitter sits at (10, 10). Particles sent out
    // at 90 degrees, which is up, must therefore travel to the right at a constant height of 10.
    const AffineTransform turned{0, -1, 1, 0, 10, 10};
    run(sim, 0.5f, turned);
    ASSERT_GT(sim.getParticleCount(), 0);
    for (const auto& p : sim.particles()) {
        EXPECT_GT(p.position.x, 10.0f);
        EXPECT_NEAR(p.position.y, 10.0f, 1e-3f);
    }
}

TEST_F(Particles, SameSeedGivesTheSameParticles) {
    // The variances make the particles depend on random numbers. Without them, two runs would
    // match whatever the seed.
    auto keys = with(gravityKeys(), {{"speed", "<real>60</real>"},
                                     {"speedVariance", "<real>30</real>"},
                                     {"angleVariance", "<real>45</real>"},
                                     {"particleLifespanVariance", "<real>0.5</real>"},
                                     {"startColorVarianceBlue", "<real>0.5</real>"},
                                     {"sourcePositionVariancex", "<real>20</real>"}});
    auto config = configOf(keys);
    auto positions = [&] {
        // Seeded before the simulation is built, so that random numbers drawn by its constructor
        // would be repeated too.
        seed(77);
        ParticleSimulation sim(config);
        run(sim, 1.5f);
        std::vector<float> values;
        // Position and blue are the values the variances reach, and the length of the list shows a
        // difference in how many are alive.
        for (const auto& p : sim.particles())
            values.insert(values.end(), {p.position.x, p.position.y, p.color.b});
        return values;
    };
    auto first = positions();
    // Two empty lists would be equal as well, so there must be something to compare.
    EXPECT_FALSE(first.empty());
    // Compared bit for bit and without a tolerance, since the same seed must repeat the same
    // calculations.
    EXPECT_EQ(positions(), first);
}
