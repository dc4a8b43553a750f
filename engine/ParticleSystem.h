// SPDX-License-Identifier: MIT
// A particle effect in the node tree, made from a property-list file (see
// ParticleEmitterConfig). It emits from its own origin while active and
// advances every frame while it runs. With free positioning (the default)
// particles live in world coordinates: once out they stay where they were
// emitted when the emitter or its ancestors move, turn or scale; grouped,
// they move with the node. A file that cannot be used gives an effect that
// shows nothing (one log line), never a crash.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ParticleSimulation.h"
#include "engine/ParticleTexture.h"

namespace engine {

class ParticleSystem;
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Grouped };

    /// The effect of `plistFile` (through the search paths), emitting at once.
    /// Its position starts at the file's sourcePosition.
    static ParticleSystemPtr create(const std::string& plistFile);
    /// An effect of settings already read; `texture` may be nullptr (nothing drawn).
    static ParticleSystemPtr createWithConfig(std::shared_ptr<const ParticleEmitterConfig> config,
                                              std::shared_ptr<const ParticleTexture> texture);
    ParticleSystem(std::shared_ptr<const ParticleEmitterConfig> config,
                   std::shared_ptr<const ParticleTexture> texture);

    /// Emits anew from now on (the file's duration counts again); particles
    /// already out carry on.
    void start();
    /// Emits anew and drops the particles already out.
    void resetSystem();
    /// Stops emitting; particles already out finish their life.
    void stopSystem();
    /// True while emitting.
    bool isActive() const { return m_simulation.isActive(); }
    int getParticleCount() const { return m_simulation.getParticleCount(); }
    /// False when the file could not be used: the effect shows nothing.
    bool isLoaded() const { return m_simulation.config() != nullptr; }

    void setPositionType(PositionType type);
    /// Removes the node from its parent once it has stopped and its last particle is gone.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }

    const ParticleSimulation& getSimulation() const { return m_simulation; }

    void update(float dt) override;
    void draw(DrawContext& context) override;
    bool addDrawnBoxes(const AffineTransform& nodeToPixel, std::vector<PixelBox>& boxes) const override;
    std::string describe() const override { return "ParticleSystem"; }
    std::string getImageFile() const override;

private:
    /// The particles' space onto the target; false when it is flat.
    bool particlesToPixel(const AffineTransform& nodeToPixel, AffineTransform* toPixel) const;
    ParticleSimulation m_simulation;
    std::shared_ptr<const ParticleTexture> m_texture;
    PositionType m_positionType = PositionType::Free;
    bool m_autoRemoveOnFinish = false;
    std::string m_file;
};

}  // namespace engine
