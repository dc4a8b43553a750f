// SPDX-License-Identifier: MIT
// The particle-effect reader on any property list: a config it gives keeps
// its limits, and a second of the effect it describes runs without fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/ParticleEmitterConfig.h"
#include "engine/ParticleSimulation.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setConsoleLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Config = engine::ParticleEmitterConfig;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = Config::parse(text, &error);
    if (!config) {
        check(!error.empty());
        return 0;
    }
    check(config->maxParticles >= 1 && config->maxParticles <= Config::kMostParticles);
    check(config->particleLifespan > 0 && std::isfinite(config->emissionRate()));
    check(!config->textureFileName.empty());

    engine::ParticleSimulation simulation(std::make_shared<const Config>(*config));
    simulation.start();
    for (int frame = 0; frame < 60; ++frame) {
        simulation.update(1.0f / 60);
        check(simulation.getParticleCount() <= config->maxParticles);
    }
    simulation.stopSystem();
    simulation.update(1.0f / 60);
    return 0;
}
