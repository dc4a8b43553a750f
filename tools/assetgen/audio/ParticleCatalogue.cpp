/*
 * Describes the game's particle effects as numbers and writes each one out as an XML property
 * list. Small builder functions fill in a ParticleEffect, leaving fields they don't mention at the
 * struct's defaults, and particleCatalogue gathers the results into one list. particleTextures
 * derives the needed image names from that list, so a new effect's texture is picked up without a
 * second table. particlePlist turns one effect into text through the put overloads, which choose
 * the XML tag from the C++ type of the value. No state is kept between calls: each call to the
 * catalogue builds the effects afresh.
 */
#include "tools/assetgen/audio/ParticleCatalogue.h"

#include <cstdio>
#include <set>

namespace assetgen {

namespace {

// --- Home: the glow around the title, little stars, the tap bubbles ---

ParticleEffect starlight() {
    ParticleEffect e;
    e.name = "starlight";
    e.texture = "glow.png";
    e.maxParticles = 40;
    // A variance is spread to both sides of its base value, so 90 give or take 180 covers the full
    // circle and the glow drifts every way.
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 10;
    e.speedVariance = 8;
    e.particleLifespan = 2.5;
    e.particleLifespanVariance = 1.0;
    // Sizes start between 22 and 66 and finish between 6 and 18, so even the smallest glow shrinks
    // over its life.
    e.startParticleSize = 44;
    e.startParticleSizeVariance = 22;
    e.finishParticleSize = 12;
    e.finishParticleSizeVariance = 6;
    e.startColor = {1.0, 0.95, 0.78, 0.85};
    e.startColorVariance = {0.0, 0.05, 0.2, 0.15};
    // Alpha ends at 0 with no variance given, so a particle has faded out by the time it is
    // removed instead of blinking off.
    e.finishColor = {1.0, 0.85, 0.95, 0.0};
    // Particles are born up to 300 to each side and 130 above or below the centre, an area 600 by
    // 260.
    e.sourcePositionVariancex = 300;
    e.sourcePositionVariancey = 130;
    e.blendFuncDestination = 1;
    return e;
}

ParticleEffect littleStar() {
    ParticleEffect e;
    e.name = "littlestar";
    e.texture = "star.png";
    e.maxParticles = 30;
    // Unlike the glow, the stars keep to a fan of 40 degrees either side of straight up.
    e.angle = 90;
    e.angleVariance = 40;
    e.speed = 16;
    e.speedVariance = 10;
    e.particleLifespan = 3.0;
    e.particleLifespanVariance = 1.0;
    e.startParticleSize = 24;
    e.startParticleSizeVariance = 10;
    e.finishParticleSize = 8;
    e.finishParticleSizeVariance = 4;
    e.startColor = {1.0, 0.9, 0.95, 1.0};
    e.startColorVariance = {0.0, 0.1, 0.3, 0.0};
    e.finishColor = {1.0, 1.0, 0.8, 0.0};
    // Start angles run from -180 to 180 and end angles from 0 to 360, so stars turn at different
    // speeds and some turn backwards: one that starts at 180 and ends at 90 does.
    e.rotationStart = 0;
    e.rotationStartVariance = 180;
    e.rotationEnd = 180;
    e.rotationEndVariance = 180;
    e.sourcePositionVariancex = 290;
    e.sourcePositionVariancey = 150;
    e.blendFuncDestination = 1;
    return e;
}

// The colours share all motion settings and differ only in name and tint, so a change here alters
// every bubble effect alike.
ParticleEffect bubbles(const char* name, Rgba colour) {
    ParticleEffect e;
    e.name = name;
    e.texture = "bubble.png";
    // A puff of about fifteen bubbles per colour that float up and fade.
    e.maxParticles = 90;
    // Particles come at maxParticles over lifespan, 90 / 1.2 = 75 a second, and 0.2 s of that
    // makes the fifteen. Changing any of the three numbers changes the size of the puff.
    e.duration = 0.2;
    e.angle = 90;
    e.angleVariance = 65;
    e.speed = 170;
    e.speedVariance = 70;
    // Positive y is up here, so this pull speeds the bubbles upward instead of bringing them down.
    e.gravityy = 70;
    e.tangentialAccelVariance = 50;
    e.particleLifespan = 1.2;
    e.particleLifespanVariance = 0.4;
    e.startParticleSize = 34;
    e.startParticleSizeVariance = 16;
    e.finishParticleSize = 52;
    e.finishParticleSizeVariance = 16;
    e.startColor = colour;
    e.startColorVariance = {0.05, 0.05, 0.05, 0.1};
    // Keeps the colour and takes only alpha to 0, so a bubble fades without changing its tint.
    e.finishColor = {colour.r, colour.g, colour.b, 0.0};
    e.sourcePositionVariancex = 30;
    e.sourcePositionVariancey = 30;
    return e;
}

// --- Map: the burst of stars where a sign is tapped ---

ParticleEffect tapBurst() {
    ParticleEffect e;
    e.name = "tap";
    e.texture = "star.png";
    e.maxParticles = 200;
    // By the same sum as for the bubbles, 200 / 0.7 is about 286 a second, so 0.12 s lets out some
    // 34 stars.
    e.duration = 0.12;
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 300;
    e.speedVariance = 100;
    e.gravityy = -260;
    // A negative radial value pulls back towards the centre. It brakes the quick start of 300, so
    // the burst opens fast and then hangs, while gravity bends it down.
    e.radialAcceleration = -160;
    e.particleLifespan = 0.7;
    e.particleLifespanVariance = 0.2;
    e.startParticleSize = 34;
    e.startParticleSizeVariance = 12;
    e.finishParticleSize = 8;
    e.finishParticleSizeVariance = 4;
    e.startColor = {1.0, 0.9, 0.45, 1.0};
    e.startColorVariance = {0.0, 0.1, 0.4, 0.0};
    e.finishColor = {1.0, 0.6, 0.85, 0.0};
    e.rotationStartVariance = 180;
    e.rotationEnd = 360;
    e.rotationEndVariance = 180;
    e.sourcePositionVariancex = 6;
    e.sourcePositionVariancey = 6;
    e.blendFuncDestination = 1;
    return e;
}

// --- Spa: shower water, steam, plucked hairs, powder ---

ParticleEffect shower(bool tablet) {
    // One factor scales speeds, gravity, sizes and the birth area, but not times or angles. The
    // tablet's water therefore follows the same path drawn 1.15 times larger.
    const double k = tablet ? 1.15 : 1.0;
    ParticleEffect e;
    e.name = tablet ? "shower-ipad" : "shower";
    e.texture = "drop.png";
    e.maxParticles = 130;
    e.angle = 270;
    e.angleVariance = 14;
    e.speed = 420 * k;
    e.speedVariance = 60 * k;
    // Gravity adds to the downward launch: in 0.55 s an average drop covers 420 * 0.55 + 300 *
    // 0.55 * 0.55, about 322 units, and about 370 on the tablet. The lifespan thus sets how far
    // the water reaches.
    e.gravityy = -600 * k;
    e.particleLifespan = 0.55;
    e.particleLifespanVariance = 0.12;
    e.startParticleSize = 15 * k;
    e.startParticleSizeVariance = 5 * k;
    e.finishParticleSize = 11 * k;
    e.finishParticleSizeVariance = 3 * k;
    e.startColor = {0.7, 0.88, 1.0, 0.9};
    e.startColorVariance = {0.05, 0.05, 0.0, 0.1};
    e.finishColor = {0.85, 0.95, 1.0, 0.15};
    e.sourcePositionVariancex = 24 * k;
    e.sourcePositionVariancey = 4 * k;
    return e;
}

ParticleEffect steam(bool tablet) {
    // As with the shower, lengths and speeds grow with k while the lifespan stays, so the tablet's
    // plume is taller and not slower.
    const double k = tablet ? 1.2 : 1.0;
    ParticleEffect e;
    e.name = tablet ? "steam-ipad" : "steam";
    e.texture = "steam.png";
    e.maxParticles = 64;
    e.angle = 90;
    e.angleVariance = 14;
    e.speed = 95 * k;
    e.speedVariance = 25 * k;
    // A light upward pull: an average puff climbs 95 * 1.8 + 10 * 1.8 * 1.8, about 203 units,
    // before it is gone.
    e.gravityy = 20 * k;
    e.tangentialAccelVariance = 20;
    e.particleLifespan = 1.8;
    e.particleLifespanVariance = 0.4;
    e.startParticleSize = 60 * k;
    e.startParticleSizeVariance = 15 * k;
    // Each puff grows to about two and a half times its size while its alpha falls to 0, which
    // makes it look as if it thins out into the air.
    e.finishParticleSize = 150 * k;
    e.finishParticleSizeVariance = 30 * k;
    e.startColor = {1.0, 1.0, 1.0, 0.9};
    e.startColorVariance = {0.0, 0.0, 0.0, 0.1};
    e.finishColor = {0.9, 0.95, 1.0, 0.0};
    e.rotationStartVariance = 180;
    e.rotationEnd = 0;
    e.rotationEndVariance = 180;
    e.sourcePositionVariancex = 10 * k;
    e.sourcePositionVariancey = 5 * k;
    return e;
}

/// The stray hairs the tweezers pull, in the colour of girl `girl`'s brows.
ParticleEffect eyebrowHairs(int girl) {
    // Her natural brow colour: mid brown, dark brown, mid brown, auburn.
    static const Rgba kBrows[4] = {
        {0x7b / 255.0, 0x53 / 255.0, 0x34 / 255.0, 1.0},
        {0x4a / 255.0, 0x2f / 255.0, 0x22 / 255.0, 1.0},
        {0x7b / 255.0, 0x53 / 255.0, 0x34 / 255.0, 1.0},
        {0xa0 / 255.0, 0x4a / 255.0, 0x26 / 255.0, 1.0},
    };
    ParticleEffect e;
    // The girl's number becomes part of the name, so each brow colour is an effect of its own.
    e.name = "eyebrow" + std::to_string(girl);
    e.texture = "hair.png";
    e.maxParticles = 14;
    e.angle = 270;
    e.angleVariance = 50;
    e.speed = 70;
    e.speedVariance = 30;
    // The hairs leave slowly and are then pulled down hard: of about 265 units fallen in 0.9 s,
    // gravity accounts for some 200.
    e.gravityy = -500;
    e.particleLifespan = 0.9;
    e.particleLifespanVariance = 0.3;
    e.startParticleSize = 26;
    e.startParticleSizeVariance = 6;
    e.finishParticleSize = 22;
    e.finishParticleSizeVariance = 4;
    // girl must be 1 to 4, as it indexes the table above without a check; girl 4 takes kBrows[3],
    // the auburn.
    e.startColor = kBrows[girl - 1];
    // The hair keeps its colour and ends at alpha 0.3, so it is still faintly seen when its life
    // is over.
    e.finishColor = {kBrows[girl - 1].r, kBrows[girl - 1].g, kBrows[girl - 1].b, 0.3};
    e.rotationStartVariance = 180;
    e.rotationEndVariance = 360;
    e.sourcePositionVariancex = 4;
    e.sourcePositionVariancey = 4;
    return e;
}

ParticleEffect powder(bool tablet) {
    const double k = tablet ? 1.2 : 1.0;
    ParticleEffect e;
    e.name = tablet ? "powder2-ipad" : "powder2";
    e.texture = "powder.png";
    e.maxParticles = 60;
    // Puffs leave in all directions at low speed, and the slight negative gravity makes the cloud
    // settle.
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 45 * k;
    e.speedVariance = 25 * k;
    e.gravityy = -25 * k;
    e.particleLifespan = 1.0;
    e.particleLifespanVariance = 0.3;
    e.startParticleSize = 26 * k;
    e.startParticleSizeVariance = 10 * k;
    // The puffs more than double in size as they fade, so single grains blur into a cloud.
    e.finishParticleSize = 62 * k;
    e.finishParticleSizeVariance = 20 * k;
    e.startColor = {1.0, 0.88, 0.84, 0.65};
    e.startColorVariance = {0.0, 0.05, 0.05, 0.15};
    e.finishColor = {1.0, 0.93, 0.9, 0.0};
    e.rotationStartVariance = 180;
    e.rotationEndVariance = 180;
    e.sourcePositionVariancex = 25 * k;
    e.sourcePositionVariancey = 15 * k;
    return e;
}

// --- Dress-up: the sparkle over the figure on every pick ---

ParticleEffect dressSparkle(bool tablet) {
    ParticleEffect e;
    e.name = tablet ? "dressblink-ipad" : "dressblink";
    e.texture = "sparkle.png";
    e.maxParticles = 70;
    e.angle = 90;
    e.angleVariance = 180;
    // At no more than 35 units a second for at most 1.1 s, a sparkle moves under 40 units, so it
    // twinkles about where it was born.
    e.speed = 20;
    e.speedVariance = 15;
    e.particleLifespan = 0.8;
    e.particleLifespanVariance = 0.3;
    // The tablet has its own numbers here in place of one common factor, so both values need a
    // look when the effect is changed.
    e.startParticleSize = tablet ? 54 : 46;
    e.startParticleSizeVariance = tablet ? 28 : 24;
    e.finishParticleSize = 4;
    e.startColor = {1.0, 1.0, 1.0, 1.0};
    e.startColorVariance = {0.0, 0.25, 0.35, 0.0};
    e.finishColor = {1.0, 0.85, 1.0, 0.0};
    e.rotationStartVariance = 45;
    e.rotationEnd = 90;
    e.rotationEndVariance = 45;
    // The birth area spans 380 by 760 units, or 460 by 800 on the tablet, so the sparkle covers a
    // tall figure and not one spot.
    e.sourcePositionVariancex = tablet ? 230 : 190;
    e.sourcePositionVariancey = tablet ? 400 : 380;
    e.blendFuncDestination = 1;
    return e;
}

// Four significant digits are kept: 0x7b / 255.0 is written as 0.4824. From 10000 up, %g changes
// to exponent form, so 20000 would read 2e+04.
void put(std::string& out, const char* key, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<real>";
    out += buf;
    out += "</real>\n";
}

// Whole numbers need this overload; without it they would convert to double and be tagged as real.
void put(std::string& out, const char* key, int v) {
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
}

// The text goes in unescaped, so it must not contain XML's special characters such as & or <.
void put(std::string& out, const char* key, const std::string& v) {
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<string>" + v + "</string>\n";
}

// Splits a colour into four keys made from the prefix: "startColor" gives startColorRed,
// startColorGreen, startColorBlue and startColorAlpha.
void putColour(std::string& out, const char* prefix, const Rgba& c) {
    const std::string p = prefix;
    put(out, (p + "Red").c_str(), c.r);
    put(out, (p + "Green").c_str(), c.g);
    put(out, (p + "Blue").c_str(), c.b);
    put(out, (p + "Alpha").c_str(), c.a);
}

}  // namespace

// Effects with a tablet form are listed twice, once for each flag, and the builder gives the two
// different names.
std::vector<ParticleEffect> particleCatalogue() {
    return {
        starlight(),
        littleStar(),
        bubbles("blue-bubble", {0.45, 0.75, 1.0, 0.95}),
        bubbles("pink-bubble", {1.0, 0.55, 0.8, 0.95}),
        bubbles("green-bubble", {0.5, 0.95, 0.55, 0.95}),
        bubbles("purple-bubble", {0.72, 0.52, 1.0, 0.95}),
        tapBurst(),
        shower(false),
        shower(true),
        steam(false),
        steam(true),
        eyebrowHairs(1),
        eyebrowHairs(2),
        eyebrowHairs(3),
        eyebrowHairs(4),
        powder(false),
        powder(true),
        dressSparkle(false),
        dressSparkle(true),
    };
}

// The set removes repeats, such as star.png used by both littlestar and tap, and returns the names
// sorted.
std::vector<std::string> particleTextures() {
    std::set<std::string> names;
    for (const auto& e : particleCatalogue()) names.insert(e.texture);
    return {names.begin(), names.end()};
}

// The effect's name is not part of the text, so a caller that needs it must take it from the
// effect itself.
std::string particlePlist(const ParticleEffect& e) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // The tag follows the field's declared type, so changing a field between int and double in the
    // struct also changes the file's format.
    put(out, "maxParticles", e.maxParticles);
    put(out, "duration", e.duration);
    put(out, "emitterType", e.emitterType);
    put(out, "angle", e.angle);
    put(out, "angleVariance", e.angleVariance);
    put(out, "speed", e.speed);
    put(out, "speedVariance", e.speedVariance);
    put(out, "gravityx", e.gravityx);
    put(out, "gravityy", e.gravityy);
    put(out, "radialAcceleration", e.radialAcceleration);
    put(out, "radialAccelVariance", e.radialAccelVariance);
    put(out, "tangentialAcceleration", e.tangentialAcceleration);
    put(out, "tangentialAccelVariance", e.tangentialAccelVariance);
    put(out, "maxRadius", e.maxRadius);
    put(out, "maxRadiusVariance", e.maxRadiusVariance);
    put(out, "minRadius", e.minRadius);
    put(out, "rotatePerSecond", e.rotatePerSecond);
    put(out, "rotatePerSecondVariance", e.rotatePerSecondVariance);
    put(out, "particleLifespan", e.particleLifespan);
    put(out, "particleLifespanVariance", e.particleLifespanVariance);
    put(out, "startParticleSize", e.startParticleSize);
    put(out, "startParticleSizeVariance", e.startParticleSizeVariance);
    put(out, "finishParticleSize", e.finishParticleSize);
    put(out, "finishParticleSizeVariance", e.finishParticleSizeVariance);
    putColour(out, "startColor", e.startColor);
    putColour(out, "startColorVariance", e.startColorVariance);
    putColour(out, "finishColor", e.finishColor);
    putColour(out, "finishColorVariance", e.finishColorVariance);
    put(out, "rotationStart", e.rotationStart);
    put(out, "rotationStartVariance", e.rotationStartVariance);
    put(out, "rotationEnd", e.rotationEnd);
    put(out, "rotationEndVariance", e.rotationEndVariance);
    put(out, "sourcePositionx", e.sourcePositionx);
    put(out, "sourcePositiony", e.sourcePositiony);
    put(out, "sourcePositionVariancex", e.sourcePositionVariancex);
    put(out, "sourcePositionVariancey", e.sourcePositionVariancey);
    put(out, "blendFuncSource", e.blendFuncSource);
    put(out, "blendFuncDestination", e.blendFuncDestination);
    put(out, "textureFileName", e.texture);
    out += "</dict>\n</plist>\n";
    return out;
}

}  // namespace assetgen
