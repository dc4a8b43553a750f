// SPDX-License-Identifier: MIT
// The particle effects of the game: the emitter settings written to each
// "particles/<name>.plist" (the common particle-designer keys) and the
// texture each one uses.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

/// One emitter, in the units of the particle-designer format: points, points
/// per second, degrees (0 = right, 90 = up), seconds, colours in 0..1.
struct ParticleEffect {
    std::string name{};     ///< file name under "particles/", without ".plist"
    std::string texture{};  ///< texture file name beside the plist

    int maxParticles = 50;
    double duration = -1;  ///< seconds of emission after a start; -1 emits until stopped
    int emitterType = 0;   ///< 0 gravity, 1 radial
    double angle = 90, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    double particleLifespan = 1, particleLifespanVariance = 0;
    double startParticleSize = 32, startParticleSizeVariance = 0;
    double finishParticleSize = 32, finishParticleSizeVariance = 0;
    Rgba startColor{}, startColorVariance{0, 0, 0, 0};
    Rgba finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    double sourcePositionx = 0, sourcePositiony = 0;
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    int blendFuncSource = 770;       ///< GL_SRC_ALPHA
    int blendFuncDestination = 771;  ///< GL_ONE_MINUS_SRC_ALPHA; 1 (GL_ONE) adds light
};

/// Every particle file the game loads, with its tablet variants.
std::vector<ParticleEffect> particleCatalogue();

/// The texture names the effects use, each once.
std::vector<std::string> particleTextures();

/// The property-list text of `effect`.
std::string particlePlist(const ParticleEffect& effect);

}  // namespace assetgen
