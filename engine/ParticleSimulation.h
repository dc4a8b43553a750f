// SPDX-License-Identifier: MIT
// The life of one particle effect, without a node: emission at the config's
// rate, motion (gravity or radial), size, colour and rotation over each
// particle's life. Every particle is born in the emitter's frame of that
// moment and keeps that frame, so particles already out stay where they were
// born when the emitter moves on (free positioning). Advanced by a given
// time step only; variation comes from the engine's random source.
#pragma once

#include <memory>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/ParticleEmitterConfig.h"

namespace engine {

class ParticleSimulation {
public:
    /// Maps the emitter's own coordinates into the space the particles live in.
    using Frame = AffineTransform;

    struct Particle {
        /// Where it is, in the particles' space.
        Vec2 position;
        /// Edge length of its image, in the emitter's units of its birth frame.
        float size = 0;
        ParticleEmitterConfig::Color color;
        /// Degrees, clockwise, in its birth frame.
        float rotation = 0;
        /// Seconds left.
        float timeToLive = 0;
        /// The emitter's frame at birth; position is frame.apply(local).
        Frame frame;
        Vec2 local;

        // Change per second over the life.
        ParticleEmitterConfig::Color deltaColor{0, 0, 0, 0};
        float deltaSize = 0;
        float deltaRotation = 0;
        // Gravity emitters.
        Vec2 velocity;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        // Radial emitters, around `centre` (local units).
        Vec2 centre;
        float angle = 0;  // radians
        float degreesPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    /// Without a config the simulation never emits: an effect that shows nothing.
    explicit ParticleSimulation(std::shared_ptr<const ParticleEmitterConfig> config = nullptr);

    /// Advances by `dt` seconds; new particles are born in `emitterFrame`.
    void update(float dt, const Frame& emitterFrame);
    /// Advances with the emitter at the space's origin.
    void update(float dt);

    /// Emits anew from now on (duration counted again); particles already
    /// out carry on.
    void start();
    /// Stops emitting; particles already out finish their life.
    void stopSystem();
    /// Emits anew and drops the particles already out.
    void resetSystem();

    /// True while emitting.
    bool isActive() const { return m_active; }
    /// True when not emitting and no particle is left.
    bool isFinished() const { return !m_active && m_particles.empty(); }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// Nothing when the effect could not be loaded.
    const ParticleEmitterConfig* config() const { return m_config.get(); }

private:
    void emit(const Frame& frame);
    void advance(Particle& p, float dt) const;

    std::shared_ptr<const ParticleEmitterConfig> m_config;
    std::vector<Particle> m_particles;
    bool m_active = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
};

}  // namespace engine
