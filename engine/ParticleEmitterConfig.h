// SPDX-License-Identifier: MIT
// The settings of one particle effect, read from a property-list file in the
// common particle-designer format. Keys keep the format's names; every
// setting with a variance draws per particle from value ± variance.
#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace engine {

struct ParticleEmitterConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };

    /// Colour with components from 0 to 1, not premultiplied.
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
        bool operator==(const Color&) const = default;
    };

    /// Largest maxParticles a file may ask for.
    static constexpr int kMostParticles = 10000;
    /// GL_ONE as blendFuncDestination means additive blending.
    static constexpr int kGlOne = 1;

    int maxParticles = 0;
    /// Seconds of emission; negative (-1) emits until stopped.
    float duration = -1;
    EmitterType emitterType = EmitterType::Gravity;

    /// Direction of emission in degrees, counter-clockwise from +x (y up).
    float angle = 0, angleVariance = 0;

    // Gravity emitters.
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    // Radial emitters: particles circle the point where they were born, the
    // radius going from maxRadius to minRadius over their life.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    float particleLifespan = 0, particleLifespanVariance = 0;
    /// Edge length of a particle's image, in the emitter's units.
    float startParticleSize = 0, startParticleSizeVariance = 0;
    /// -1 keeps the start size for the whole life.
    float finishParticleSize = -1, finishParticleSizeVariance = 0;

    Color startColor, startColorVariance{0, 0, 0, 0};
    Color finishColor, finishColorVariance{0, 0, 0, 0};

    /// Turn of the particle's image in degrees (clockwise, as node rotation).
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    /// Where the designer placed the emitter: the node's starting position.
    Vec2 sourcePosition;
    /// Particles are born within ± this of the emitter's origin.
    Vec2 sourcePositionVariance;

    int blendFuncSource = 0, blendFuncDestination = 0;

    std::string textureFileName;
    /// The texture's full path; load() fills it.
    std::string texturePath;

    /// Particles per second: maxParticles over the lifespan.
    float emissionRate() const { return static_cast<float>(maxParticles) / particleLifespan; }
    bool isAdditive() const { return blendFuncDestination == kGlOne; }

    /// Reads property-list text. On a malformed or incomplete document gives
    /// nothing and, when `error` is given, one line saying what is wrong.
    static std::optional<ParticleEmitterConfig> parse(const std::string& text, std::string* error = nullptr);

    /// Reads `file` through the search paths and finds its texture next to it
    /// or through the search paths. On any failure logs one line
    /// ("Particles: cannot use \"<file>\": <reason>") and gives nothing.
    static std::optional<ParticleEmitterConfig> load(const std::string& file);
};

}  // namespace engine
