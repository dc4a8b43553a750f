// SPDX-License-Identifier: MIT
#include "tools/assetgen/particles/ParticleCatalogue.h"

#include <cstdio>
#include <iterator>
#include <set>

namespace assetgen {

namespace {

// The natural brow colours of the girls, for the hairs the tweezers pull.
constexpr Rgba kMidBrown{0x7b / 255.0, 0x53 / 255.0, 0x34 / 255.0, 1};
// Channels are bytes divided by 255, which brings them into the 0 to 1 range of the other colours
// here: 0x4a is 74, so red is about 0.29. Only eyebrow2 uses this colour.
constexpr Rgba kDarkBrown{0x4a / 255.0, 0x2f / 255.0, 0x22 / 255.0, 1};
// Only eyebrow4 uses this one, while kMidBrown serves both eyebrow1 and eyebrow3. Each of these
// rows starts in the solid colour and repeats its three channels in finishColor with alpha 0.3, so
// a change here moves both ends of the fade.
constexpr Rgba kAuburn{0xa0 / 255.0, 0x4a / 255.0, 0x26 / 255.0, 1};

// Every particle file the game loads, one row each; a tablet variant
// ("-ipad") is its own row, with its distances (speeds, gravity, sizes,
// spread) about a sixth larger. Fields left out keep their defaults.
const ParticleEffect kEffects[] = {
    // Home: the glow around the title, little stars, the tap bubbles (a puff
    // of about fifteen per colour that float up and fade).
    {.name = "starlight",
     .texture = "glow.png",
     .maxParticles = 40,
     .angleVariance = 180,
     .speed = 10,
     .speedVariance = 8,
     .particleLifespan = 2.5,
     .particleLifespanVariance = 1,
     .startParticleSize = 44,
     .startParticleSizeVariance = 22,
     .finishParticleSize = 12,
     .finishParticleSizeVariance = 6,
     .startColor = {1, 0.95, 0.78, 0.85},
     .startColorVariance = {0, 0.05, 0.2, 0.15},
     .finishColor = {1, 0.85, 0.95, 0},
     .sourcePositionVariancex = 300,
     .sourcePositionVariancey = 130,
     .blendFuncDestination = 1},
    {.name = "littlestar",
     .texture = "star.png",
     .maxParticles = 30,
     .angleVariance = 40,
     .speed = 16,
     .speedVariance = 10,
     .particleLifespan = 3,
     .particleLifespanVariance = 1,
     .startParticleSize = 24,
     .startParticleSizeVariance = 10,
     .finishParticleSize = 8,
     .finishParticleSizeVariance = 4,
     .startColor = {1, 0.9, 0.95, 1},
     .startColorVariance = {0, 0.1, 0.3, 0},
     .finishColor = {1, 1, 0.8, 0},
     .rotationStartVariance = 180,
     .rotationEnd = 180,
     .rotationEndVariance = 180,
     .sourcePositionVariancex = 290,
     .sourcePositionVariancey = 150,
     .blendFuncDestination = 1},
    {.name = "blue-bubble",
     .texture = "bubble.png",
     .maxParticles = 90,
     .duration = 0.2,
     .angleVariance = 65,
     .speed = 170,
     .speedVariance = 70,
     .gravityy = 70,
     .tangentialAccelVariance = 50,
     .particleLifespan = 1.2,
     .particleLifespanVariance = 0.4,
     .startParticleSize = 34,
     .startParticleSizeVariance = 16,
     .finishParticleSize = 52,
     .finishParticleSizeVariance = 16,
     .startColor = {0.45, 0.75, 1, 0.95},
     .startColorVariance = {0.05, 0.05, 0.05, 0.1},
     .finishColor = {0.45, 0.75, 1, 0},
     .sourcePositionVariancex = 30,
     .sourcePositionVariancey = 30},
    {.name = "pink-bubble",
     .texture = "bubble.png",
     .maxParticles = 90,
     .duration = 0.2,
     .angleVariance = 65,
     .speed = 170,
     .speedVariance = 70,
     .gravityy = 70,
     .tangentialAccelVariance = 50,
     .particleLifespan = 1.2,
     .particleLifespanVariance = 0.4,
     .startParticleSize = 34,
     .startParticleSizeVariance = 16,
     .finishParticleSize = 52,
     .finishParticleSizeVariance = 16,
     .startColor = {1, 0.55, 0.8, 0.95},
     .startColorVariance = {0.05, 0.05, 0.05, 0.1},
     .finishColor = {1, 0.55, 0.8, 0},
     .sourcePositionVariancex = 30,
     .sourcePositionVariancey = 30},
    {.name = "green-bubble",
     .texture = "bubble.png",
     .maxParticles = 90,
     .duration = 0.2,
     .angleVariance = 65,
     .speed = 170,
     .speedVariance = 70,
     .gravityy = 70,
     .tangentialAccelVariance = 50,
     .particleLifespan = 1.2,
     .particleLifespanVariance = 0.4,
     .startParticleSize = 34,
     .startParticleSizeVariance = 16,
     .finishParticleSize = 52,
     .finishParticleSizeVariance = 16,
     .startColor = {0.5, 0.95, 0.55, 0.95},
     .startColorVariance = {0.05, 0.05, 0.05, 0.1},
     .finishColor = {0.5, 0.95, 0.55, 0},
     .sourcePositionVariancex = 30,
     .sourcePositionVariancey = 30},
    {.name = "purple-bubble",
     .texture = "bubble.png",
     .maxParticles = 90,
     .duration = 0.2,
     .angleVariance = 65,
     .speed = 170,
     .speedVariance = 70,
     .gravityy = 70,
     .tangentialAccelVariance = 50,
     .particleLifespan = 1.2,
     .particleLifespanVariance = 0.4,
     .startParticleSize = 34,
     .startParticleSizeVariance = 16,
     .finishParticleSize = 52,
     .finishParticleSizeVariance = 16,
     .startColor = {0.72, 0.52, 1, 0.95},
     .startColorVariance = {0.05, 0.05, 0.05, 0.1},
     .finishColor = {0.72, 0.52, 1, 0},
     .sourcePositionVariancex = 30,
     .sourcePositionVariancey = 30},
    // Map: the burst of stars where a sign is tapped.
    {.name = "tap",
     .texture = "star.png",
     .maxParticles = 200,
     .duration = 0.12,
     .angleVariance = 180,
     .speed = 300,
     .speedVariance = 100,
     .gravityy = -260,
     .radialAcceleration = -160,
     .particleLifespan = 0.7,
     .particleLifespanVariance = 0.2,
     .startParticleSize = 34,
     .startParticleSizeVariance = 12,
     .finishParticleSize = 8,
     .finishParticleSizeVariance = 4,
     .startColor = {1, 0.9, 0.45, 1},
     .startColorVariance = {0, 0.1, 0.4, 0},
     .finishColor = {1, 0.6, 0.85, 0},
     .rotationStartVariance = 180,
     .rotationEnd = 360,
     .rotationEndVariance = 180,
     .sourcePositionVariancex = 6,
     .sourcePositionVariancey = 6,
     .blendFuncDestination = 1},
    // Spa: shower water, steam, the stray hairs the tweezers pull (in each girl's brow colour), powder.
    {.name = "shower",
     .texture = "drop.png",
     .maxParticles = 130,
     .angle = 270,
     .angleVariance = 14,
     .speed = 420,
     .speedVariance = 60,
     .gravityy = -600,
     .particleLifespan = 0.55,
     .particleLifespanVariance = 0.12,
     .startParticleSize = 15,
     .startParticleSizeVariance = 5,
     .finishParticleSize = 11,
     .finishParticleSizeVariance = 3,
     .startColor = {0.7, 0.88, 1, 0.9},
     .startColorVariance = {0.05, 0.05, 0, 0.1},
     .finishColor = {0.85, 0.95, 1, 0.15},
     .sourcePositionVariancex = 24,
     .sourcePositionVariancey = 4},
    {.name = "shower-ipad",
     .texture = "drop.png",
     .maxParticles = 130,
     .angle = 270,
     .angleVariance = 14,
     .speed = 483,
     .speedVariance = 69,
     .gravityy = -690,
     .particleLifespan = 0.55,
     .particleLifespanVariance = 0.12,
     .startParticleSize = 17.25,
     .startParticleSizeVariance = 5.75,
     .finishParticleSize = 12.65,
     .finishParticleSizeVariance = 3.45,
     .startColor = {0.7, 0.88, 1, 0.9},
     .startColorVariance = {0.05, 0.05, 0, 0.1},
     .finishColor = {0.85, 0.95, 1, 0.15},
     .sourcePositionVariancex = 27.6,
     .sourcePositionVariancey = 4.6},
    {.name = "steam",
     .texture = "steam.png",
     .maxParticles = 64,
     .angleVariance = 14,
     .speed = 95,
     .speedVariance = 25,
     .gravityy = 20,
     .tangentialAccelVariance = 20,
     .particleLifespan = 1.8,
     .particleLifespanVariance = 0.4,
     .startParticleSize = 60,
     .startParticleSizeVariance = 15,
     .finishParticleSize = 150,
     .finishParticleSizeVariance = 30,
     .startColor = {1, 1, 1, 0.6},
     .startColorVariance = {0, 0, 0, 0.1},
     .finishColor = {0.95, 0.97, 1, 0},
     .rotationStartVariance = 180,
     .rotationEndVariance = 180,
     .sourcePositionVariancex = 10,
     .sourcePositionVariancey = 5},
    {.name = "steam-ipad",
     .texture = "steam.png",
     .maxParticles = 64,
     .angleVariance = 14,
     .speed = 114,
     .speedVariance = 30,
     .gravityy = 24,
     .tangentialAccelVariance = 20,
     .particleLifespan = 1.8,
     .particleLifespanVariance = 0.4,
     .startParticleSize = 72,
     .startParticleSizeVariance = 18,
     .finishParticleSize = 180,
     .finishParticleSizeVariance = 36,
     .startColor = {1, 1, 1, 0.6},
     .startColorVariance = {0, 0, 0, 0.1},
     .finishColor = {0.95, 0.97, 1, 0},
     .rotationStartVariance = 180,
     .rotationEndVariance = 180,
     .sourcePositionVariancex = 12,
     .sourcePositionVariancey = 6},
    {.name = "eyebrow1",
     .texture = "hair.png",
     .maxParticles = 14,
     .angle = 270,
     .angleVariance = 50,
     .speed = 70,
     .speedVariance = 30,
     .gravityy = -500,
     .particleLifespan = 0.9,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 26,
     .startParticleSizeVariance = 6,
     .finishParticleSize = 22,
     .finishParticleSizeVariance = 4,
     .startColor = kMidBrown,
     .finishColor = {kMidBrown.r, kMidBrown.g, kMidBrown.b, 0.3},
     .rotationStartVariance = 180,
     .rotationEndVariance = 360,
     .sourcePositionVariancex = 4,
     .sourcePositionVariancey = 4},
    {.name = "eyebrow2",
     .texture = "hair.png",
     .maxParticles = 14,
     .angle = 270,
     .angleVariance = 50,
     .speed = 70,
     .speedVariance = 30,
     .gravityy = -500,
     .particleLifespan = 0.9,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 26,
     .startParticleSizeVariance = 6,
     .finishParticleSize = 22,
     .finishParticleSizeVariance = 4,
     .startColor = kDarkBrown,
     .finishColor = {kDarkBrown.r, kDarkBrown.g, kDarkBrown.b, 0.3},
     .rotationStartVariance = 180,
     .rotationEndVariance = 360,
     .sourcePositionVariancex = 4,
     .sourcePositionVariancey = 4},
    {.name = "eyebrow3",
     .texture = "hair.png",
     .maxParticles = 14,
     .angle = 270,
     .angleVariance = 50,
     .speed = 70,
     .speedVariance = 30,
     .gravityy = -500,
     .particleLifespan = 0.9,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 26,
     .startParticleSizeVariance = 6,
     .finishParticleSize = 22,
     .finishParticleSizeVariance = 4,
     .startColor = kMidBrown,
     .finishColor = {kMidBrown.r, kMidBrown.g, kMidBrown.b, 0.3},
     .rotationStartVariance = 180,
     .rotationEndVariance = 360,
     .sourcePositionVariancex = 4,
     .sourcePositionVariancey = 4},
    {.name = "eyebrow4",
     .texture = "hair.png",
     .maxParticles = 14,
     .angle = 270,
     .angleVariance = 50,
     .speed = 70,
     .speedVariance = 30,
     .gravityy = -500,
     .particleLifespan = 0.9,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 26,
     .startParticleSizeVariance = 6,
     .finishParticleSize = 22,
     .finishParticleSizeVariance = 4,
     .startColor = kAuburn,
     .finishColor = {kAuburn.r, kAuburn.g, kAuburn.b, 0.3},
     .rotationStartVariance = 180,
     .rotationEndVariance = 360,
     .sourcePositionVariancex = 4,
     .sourcePositionVariancey = 4},
    {.name = "powder2",
     .texture = "powder.png",
     .maxParticles = 60,
     .angleVariance = 180,
     .speed = 45,
     .speedVariance = 25,
     .gravityy = -25,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 26,
     .startParticleSizeVariance = 10,
     .finishParticleSize = 62,
     .finishParticleSizeVariance = 20,
     .startColor = {1, 0.88, 0.84, 0.65},
     .startColorVariance = {0, 0.05, 0.05, 0.15},
     .finishColor = {1, 0.93, 0.9, 0},
     .rotationStartVariance = 180,
     .rotationEndVariance = 180,
     .sourcePositionVariancex = 25,
     .sourcePositionVariancey = 15},
    {.name = "powder2-ipad",
     .texture = "powder.png",
     .maxParticles = 60,
     .angleVariance = 180,
     .speed = 54,
     .speedVariance = 30,
     .gravityy = -30,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 31.2,
     .startParticleSizeVariance = 12,
     .finishParticleSize = 74.4,
     .finishParticleSizeVariance = 24,
     .startColor = {1, 0.88, 0.84, 0.65},
     .startColorVariance = {0, 0.05, 0.05, 0.15},
     .finishColor = {1, 0.93, 0.9, 0},
     .rotationStartVariance = 180,
     .rotationEndVariance = 180,
     .sourcePositionVariancex = 30,
     .sourcePositionVariancey = 18},
    // Dress-up: the sparkle over the figure on every pick.
    {.name = "dressblink",
     .texture = "sparkle.png",
     .maxParticles = 70,
     .angleVariance = 180,
     .speed = 20,
     .speedVariance = 15,
     .particleLifespan = 0.8,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 46,
     .startParticleSizeVariance = 24,
     .finishParticleSize = 4,
     .startColorVariance = {0, 0.25, 0.35, 0},
     .finishColor = {1, 0.85, 1, 0},
     .rotationStartVariance = 45,
     .rotationEnd = 90,
     .rotationEndVariance = 45,
     .sourcePositionVariancex = 190,
     .sourcePositionVariancey = 380,
     .blendFuncDestination = 1},
    {.name = "dressblink-ipad",
     .texture = "sparkle.png",
     .maxParticles = 70,
     .angleVariance = 180,
     .speed = 20,
     .speedVariance = 15,
     .particleLifespan = 0.8,
     .particleLifespanVariance = 0.3,
     .startParticleSize = 54,
     .startParticleSizeVariance = 28,
     .finishParticleSize = 4,
     .startColorVariance = {0, 0.25, 0.35, 0},
     .finishColor = {1, 0.85, 1, 0},
     .rotationStartVariance = 45,
     .rotationEnd = 90,
     .rotationEndVariance = 45,
     .sourcePositionVariancex = 230,
     .sourcePositionVariancey = 400,
     .blendFuncDestination = 1},
};

// The three put overloads write one key and its value each, and the type of the value picks the
// tag: double gives <real>, int <integer>, a string <string>. Changing a field's type in
// ParticleEffect therefore changes the plist as well. An unsigned or size_t field would convert
// equally well to double and int, and the call would not compile.
void put(std::string& out, const char* key, double v) {
    char buf[64];
    // Four significant digits with trailing zeros dropped: 17.25 stays "17.25", 180 is "180" and
    // 74 / 255 becomes "0.2902". From 10000 upwards the format turns to exponents, "1e+04", and a
    // number such as 1234.6 loses its fraction. The decimal mark follows the C locale in force,
    // which is a point unless the program sets another. The longest result is far shorter than the
    // buffer.
    std::snprintf(buf, sizeof buf, "%.4g", v);
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<real>";
    out += buf;
    out += "</real>\n";
}

// Whole numbers are written with all their digits, without the rounding of the double overload.
void put(std::string& out, const char* key, int v) {
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
}

// The text goes into the XML as it is, with nothing escaped, so it must not hold '&' or '<'. The
// table's plain file names, such as "glow.png", meet this.
void put(std::string& out, const char* key, const std::string& v) {
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<string>" + v + "</string>\n";
}

// Splits a colour into four keys by adding the channel's name to the prefix: "startColor" becomes
// startColorRed, startColorGreen, startColorBlue and startColorAlpha. For kDarkBrown these hold
// 0.2902, 0.1843, 0.1333 and 1.
void putColour(std::string& out, const char* prefix, const Rgba& c) {
    const std::string p = prefix;
    // The joined string is a temporary that lives until the end of the statement, so its c_str()
    // stays valid while put copies it.
    put(out, (p + "Red").c_str(), c.r);
    put(out, (p + "Green").c_str(), c.g);
    put(out, (p + "Blue").c_str(), c.b);
    put(out, (p + "Alpha").c_str(), c.a);
}

}  // namespace

// Gives a copy of the table in the order of its rows, so a caller can change or sort its list
// without touching kEffects.
std::vector<ParticleEffect> particleCatalogue() {
    return {std::begin(kEffects), std::end(kEffects)};
}

// Collects the texture of each row through a set, which drops repeats and sorts the names. The 19
// rows come down to 8 files, from bubble.png, shared by four rows, to steam.png. A new row with a
// new texture shows up here by itself.
std::vector<std::string> particleTextures() {
    std::set<std::string> names;
    // The loop keeps the returned copy alive until it ends, and the set holds strings of its own,
    // so nothing points into the copy afterwards.
    for (const auto& e : particleCatalogue()) names.insert(e.texture);
    return {names.begin(), names.end()};
}

// Builds the whole plist as text: the XML head, one flat dictionary, then the closing tags. A
// field that its row leaves out is still written, with its default, so the keys are the same for
// every effect and only the values differ. The effect's name does not appear in the text; a caller
// has to take it from e.name. A field added to ParticleEffect reaches the plist only through a
// line of its own here.
std::string particlePlist(const ParticleEffect& e) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    put(out, "maxParticles", e.maxParticles);
    // The duration works together with the particle count and lifespan: a bubble row has 90
    // particles living 1.2 seconds, which is 75 a second, and 0.2 seconds of that make the fifteen
    // of one puff.
    put(out, "duration", e.duration);
    put(out, "emitterType", e.emitterType);
    // Degrees, with 270 pointing down: the shower and the pulled hairs pair it with a negative
    // gravityy. The bubbles, which float up, have a positive one.
    put(out, "angle", e.angle);
    // A variance reaches to both sides of its value, so 180 here sends particles in every
    // direction, as in starlight and tap, while the shower's 14 keeps a narrow jet.
    put(out, "angleVariance", e.angleVariance);
    // Tablet rows carry their scaled numbers in the table; nothing is multiplied here. The
    // shower's 420 is 483 in its tablet row, a factor of 1.15, and the steam's 95 is 114, a factor
    // of 1.2.
    put(out, "speed", e.speed);
    put(out, "speedVariance", e.speedVariance);
    // No row sets gravityx, so each plist gets its default; the effects differ only in the
    // vertical pull.
    put(out, "gravityx", e.gravityx);
    put(out, "gravityy", e.gravityy);
    // Only tap sets this: its -160 pulls the stars back towards the middle while they fly out at
    // about 300.
    put(out, "radialAcceleration", e.radialAcceleration);
    put(out, "radialAccelVariance", e.radialAccelVariance);
    put(out, "tangentialAcceleration", e.tangentialAcceleration);
    put(out, "tangentialAccelVariance", e.tangentialAccelVariance);
    // No row sets emitterType or any of the five values from here to rotatePerSecondVariance. They
    // go out with their defaults, so a change of those defaults reaches every effect at once.
    put(out, "maxRadius", e.maxRadius);
    put(out, "maxRadiusVariance", e.maxRadiusVariance);
    put(out, "minRadius", e.minRadius);
    put(out, "rotatePerSecond", e.rotatePerSecond);
    put(out, "rotatePerSecondVariance", e.rotatePerSecondVariance);
    // The two powder rows give only the variance, 0.3, and take the lifespan itself from the
    // default.
    put(out, "particleLifespan", e.particleLifespan);
    put(out, "particleLifespanVariance", e.particleLifespanVariance);
    // Size runs from start to finish over a particle's life: steam swells from 60 to 150, while
    // the dress-up sparkle shrinks from 46 to 4.
    put(out, "startParticleSize", e.startParticleSize);
    put(out, "startParticleSizeVariance", e.startParticleSizeVariance);
    put(out, "finishParticleSize", e.finishParticleSize);
    put(out, "finishParticleSizeVariance", e.finishParticleSizeVariance);
    // The two dressblink rows leave startColor out and set only its variance, so their base colour
    // is the default of ParticleEffect.
    putColour(out, "startColor", e.startColor);
    putColour(out, "startColorVariance", e.startColorVariance);
    // Most rows end at alpha 0, so that particles fade out instead of vanishing at once. The
    // shower stops at 0.15 and the hairs at 0.3, and these are still faintly visible when their
    // life ends.
    putColour(out, "finishColor", e.finishColor);
    // No row sets this variance, so with the same default everywhere the effects differ in their
    // end colour by finishColor alone.
    putColour(out, "finishColorVariance", e.finishColorVariance);
    // No row sets the start rotation itself. Where a row wants its particles turned at random it
    // gives a variance, and 180 to both sides covers the full circle.
    put(out, "rotationStart", e.rotationStart);
    put(out, "rotationStartVariance", e.rotationStartVariance);
    // The hair rows leave this out and give a variance of 360, so each hair turns by its own
    // amount and in either direction.
    put(out, "rotationEnd", e.rotationEnd);
    put(out, "rotationEndVariance", e.rotationEndVariance);
    put(out, "sourcePositionx", e.sourcePositionx);
    put(out, "sourcePositiony", e.sourcePositiony);
    // Half the width of the area in which particles appear: 300 for starlight spreads them over
    // 600 across, and with 130 for the other axis over 260 in height. The tap burst uses 6 and 6,
    // close to a point.
    put(out, "sourcePositionVariancex", e.sourcePositionVariancex);
    put(out, "sourcePositionVariancey", e.sourcePositionVariancey);
    put(out, "blendFuncSource", e.blendFuncSource);
    // Set to 1 by starlight, littlestar, tap and both dressblink rows; the bubbles, water, steam,
    // hairs and powder keep the default. blendFuncSource is set by no row.
    put(out, "blendFuncDestination", e.blendFuncDestination);
    // The bare file name, without a folder. It comes from the same field that particleTextures
    // collects, so a texture named in a catalogue effect's plist is also in that list.
    put(out, "textureFileName", e.texture);
    // Closes the dictionary and the plist opened in the head, so every put has to come before this
    // line.
    out += "</dict>\n</plist>\n";
    return out;
}

}  // namespace assetgen
