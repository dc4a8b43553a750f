// SPDX-License-Identifier: MIT
#include "engine/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

using Color = ParticleEmitterConfig::Color;

// Takes one random number even when the variance is 0, so setting a variance to zero leaves the
// later draws of a seeded run unchanged. With value 10 and variance 3 the result lies between 7
// and 13.
float varied(float value, float variance) {
    return value + variance * randomMinus1To1();
}

Color variedColor(const Color& value, const Color& variance) {
    // One draw per component, in r, g, b, a order, so seeded runs repeat.
    float r = std::clamp(varied(value.r, variance.r), 0.0f, 1.0f);
    float g = std::clamp(varied(value.g, variance.g), 0.0f, 1.0f);
    float b = std::clamp(varied(value.b, variance.b), 0.0f, 1.0f);
    float a = std::clamp(varied(value.a, variance.a), 0.0f, 1.0f);
    return {r, g, b, a};
}

}  // namespace

// m_config is declared before m_active and so is initialised first; the test must read the member,
// because the parameter has been moved from by then.
ParticleSimulation::ParticleSimulation(std::shared_ptr<const ParticleEmitterConfig> config)
    : m_config(std::move(config)), m_active(m_config != nullptr) {
    // emit() runs only while the count is below maxParticles, so this one allocation is enough for
    // the simulation's life.
    if (m_config) m_particles.reserve(static_cast<size_t>(m_config->maxParticles));
}

void ParticleSimulation::start() {
    if (!m_config) return;
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
}

void ParticleSimulation::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSimulation::resetSystem() {
    m_particles.clear();
    start();
}

void ParticleSimulation::update(float dt) {
    update(dt, Frame::identity());
}

void ParticleSimulation::update(float dt, const Frame& emitterFrame) {
    // Written as !(dt > 0) so that a NaN step is turned away together with zero and negative ones.
    if (!m_config || !(dt > 0)) return;
    const ParticleEmitterConfig& cfg = *m_config;
    const int most = cfg.maxParticles;

    if (m_active) {
        const float interval = 1.0f / cfg.emissionRate();
        // Time is saved up only while there is room, so a full effect does not store up a burst
        // for when particles die. With 100 particles and a lifespan of 2 s the interval is 0.02 s:
        // a step of 0.05 s emits two and carries about 0.01 s over.
        if (getParticleCount() < most) m_emitCounter += dt;
        while (getParticleCount() < most && m_emitCounter > interval) {
            emit(emitterFrame);
            m_emitCounter -= interval;
        }
        m_elapsed += dt;
        // Checked after emitting, so the step that passes the duration still emits its share; a
        // duration of 0 gives one step of emission.
        if (cfg.duration >= 0 && m_elapsed > cfg.duration) stopSystem();
    }

    // Dead particles are swapped out with the last one: order is not kept.
    for (size_t i = 0; i < m_particles.size();) {
        // Particles born in this update pass through here too and age by the full dt.
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // i stays put, since the particle moved into this slot has not been advanced yet.
            p = m_particles.back();
            m_particles.pop_back();
        }
    }
}

void ParticleSimulation::emit(const Frame& frame) {
    const ParticleEmitterConfig& cfg = *m_config;
    Particle p;
    p.frame = frame;
    p.timeToLive = std::max(0.0f, varied(cfg.particleLifespan, cfg.particleLifespanVariance));
    // Divisor for the rates below; the floor avoids dividing by zero while timeToLive keeps its
    // drawn value, so a particle with no life is dropped in the same update.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.local = {cfg.sourcePositionVariance.x * randomMinus1To1(),
               cfg.sourcePositionVariance.y * randomMinus1To1()};

    p.color = variedColor(cfg.startColor, cfg.startColorVariance);
    Color end = variedColor(cfg.finishColor, cfg.finishColorVariance);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, varied(cfg.startParticleSize, cfg.startParticleSizeVariance));
    // Without an end size deltaSize keeps its 0 and no random number is drawn for it.
    if (cfg.finishParticleSize != -1) {
        float endSize = std::max(0.0f, varied(cfg.finishParticleSize, cfg.finishParticleSizeVariance));
        p.deltaSize = (endSize - p.size) / life;
    }

    p.rotation = varied(cfg.rotationStart, cfg.rotationStartVariance);
    float endRotation = varied(cfg.rotationEnd, cfg.rotationEndVariance);
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float angle = varied(cfg.angle, cfg.angleVariance) * kRadiansPerDegree;
    if (cfg.emitterType == ParticleEmitterConfig::EmitterType::Gravity) {
        float speed = varied(cfg.speed, cfg.speedVariance);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAcceleration = varied(cfg.radialAcceleration, cfg.radialAccelVariance);
        p.tangentialAcceleration = varied(cfg.tangentialAcceleration, cfg.tangentialAccelVariance);
    } else {
        float startRadius = varied(cfg.maxRadius, cfg.maxRadiusVariance);
        float endRadius = varied(cfg.minRadius, cfg.minRadiusVariance);
        p.centre = p.local;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Converted here, so the field holds radians per second, which advance() adds to the angle
        // in radians.
        p.degreesPerSecond = varied(cfg.rotatePerSecond, cfg.rotatePerSecondVariance) * kRadiansPerDegree;
        p.local = p.centre + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    p.position = frame.apply(p.local);
    m_particles.push_back(p);
}

void ParticleSimulation::advance(Particle& p, float dt) const {
    if (m_config->emitterType == ParticleEmitterConfig::EmitterType::Gravity) {
        // Radial and tangential pulls are about the emitter's origin at birth.
        Vec2 radial;
        // Exactly at the origin there is no direction to normalise, and the test avoids dividing
        // by zero.
        if (float length = p.local.length(); length > 0) radial = p.local / length;
        // The radial direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + m_config->gravity;
        p.velocity = p.velocity + acceleration * dt;
        p.local = p.local + p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.local = p.centre + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.position = p.frame.apply(p.local);
    p.color.r = std::clamp(p.color.r + p.deltaColor.r * dt, 0.0f, 1.0f);
    p.color.g = std::clamp(p.color.g + p.deltaColor.g * dt, 0.0f, 1.0f);
    p.color.b = std::clamp(p.color.b + p.deltaColor.b * dt, 0.0f, 1.0f);
    p.color.a = std::clamp(p.color.a + p.deltaColor.a * dt, 0.0f, 1.0f);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
