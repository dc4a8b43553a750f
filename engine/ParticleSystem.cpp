// SPDX-License-Identifier: MIT
#include "engine/ParticleSystem.h"

#include <map>

#include "engine/TextureCache.h"

namespace engine {

namespace {

// Effects of the same image share its prepared copies while any of them lives.
std::shared_ptr<const ParticleTexture> textureFor(const std::string& path) {
    // Weak pointers keep the cache from holding a texture alive by itself. An expired entry stays
    // under its path until the next request replaces it.
    static std::map<std::string, std::weak_ptr<const ParticleTexture>> shared;
    if (auto it = shared.find(path); it != shared.end())
        if (auto texture = it->second.lock()) return texture;
    ImagePtr image = TextureCache::getInstance().addImage(path);  // logs when it cannot load
    // Nothing is stored on failure, so a later effect with the same path tries again.
    if (!image) return nullptr;
    auto texture = std::make_shared<const ParticleTexture>(image->getSurface());
    shared[path] = texture;
    return texture;
}

}  // namespace

// Returns a node even when load() fails: config and texture stay null, and update() and draw()
// then return at once.
ParticleSystemPtr ParticleSystem::create(const std::string& plistFile) {
    std::shared_ptr<const ParticleEmitterConfig> config;
    std::shared_ptr<const ParticleTexture> texture;
    if (auto loaded = ParticleEmitterConfig::load(plistFile)) {
        config = std::make_shared<const ParticleEmitterConfig>(std::move(*loaded));
        texture = textureFor(config->texturePath);
    }
    auto system = std::make_shared<ParticleSystem>(std::move(config), std::move(texture));
    system->m_file = plistFile;
    return system;
}

ParticleSystemPtr ParticleSystem::createWithConfig(std::shared_ptr<const ParticleEmitterConfig> config,
                                                   std::shared_ptr<const ParticleTexture> texture) {
    return std::make_shared<ParticleSystem>(std::move(config), std::move(texture));
}

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleEmitterConfig> config,
                               std::shared_ptr<const ParticleTexture> texture)
    : m_simulation(std::move(config)), m_texture(std::move(texture)) {
    // Reads the settings back through the simulation, because the config parameter was moved into
    // it.
    if (const auto* cfg = m_simulation.config()) setPosition(cfg->sourcePosition);
    scheduleUpdate();
}

void ParticleSystem::start() {
    m_simulation.start();
    markDrawChanged();
}

void ParticleSystem::resetSystem() {
    m_simulation.resetSystem();
    markDrawChanged();
}

void ParticleSystem::stopSystem() {
    m_simulation.stopSystem();
}

// Particles already out keep their stored coordinates, which are read in the other space from the
// next drawing on.
void ParticleSystem::setPositionType(PositionType type) {
    m_positionType = type;
    markDrawChanged();
}

void ParticleSystem::update(float dt) {
    if (!isLoaded()) return;
    // Taken before the step, so that the step in which the last particle dies still marks the
    // drawing as changed.
    const bool hadParticles = getParticleCount() > 0;
    // Births in free mode are recorded in world coordinates, grouped ones in the node's own, which
    // particlesToPixel() then maps without a detour.
    const AffineTransform frame =
        m_positionType == PositionType::Free ? getNodeToWorldTransform() : AffineTransform::identity();
    m_simulation.update(dt, frame);
    if (hadParticles || getParticleCount() > 0) markDrawChanged();
    // An effect with a negative duration gets here finished only after stopSystem().
    if (m_autoRemoveOnFinish && m_simulation.isFinished() && getParent()) {
        NodePtr keepAlive = getSharedPtr();  // the parent may hold the last reference
        removeFromParent();
    }
}

bool ParticleSystem::particlesToPixel(const AffineTransform& nodeToPixel, AffineTransform* toPixel) const {
    *toPixel = nodeToPixel;
    if (m_positionType == PositionType::Free) {
        // Particles are in world coordinates: back into the node's, then onto the target.
        const AffineTransform nodeToWorld = getNodeToWorldTransform();
        // A zero determinant, as from a scale of 0 on one axis, has no inverse; the callers then
        // draw nothing and add no box.
        if (nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c == 0) return false;
        *toPixel = nodeToPixel * nodeToWorld.inverted();
    }
    return true;
}

bool ParticleSystem::addDrawnBoxes(const AffineTransform& nodeToPixel, std::vector<PixelBox>& boxes) const {
    // The same tests as in draw(), so boxes are reported under the conditions in which something
    // can be drawn.
    if (!m_simulation.config() || !m_texture || m_simulation.particles().empty()) return true;
    AffineTransform toPixel;
    if (!particlesToPixel(nodeToPixel, &toPixel)) return true;
    // cairo orders the fields xx, yx, xy, yy, x0, y0, so a and b say where the x axis goes.
    const cairo_matrix_t m{toPixel.a, toPixel.b, toPixel.c, toPixel.d, toPixel.tx, toPixel.ty};
    m_texture->addParticleBoxes(m, m_simulation.particles(), boxes);
    return true;
}

void ParticleSystem::draw(DrawContext& context) {
    const auto* config = m_simulation.config();
    if (!config || !m_texture || m_simulation.particles().empty()) return;
    AffineTransform toPixel;
    if (!particlesToPixel(context.nodeToPixel, &toPixel)) return;
    cairo_t* cr = context.cr;
    cairo_save(cr);
    const cairo_matrix_t m{toPixel.a, toPixel.b, toPixel.c, toPixel.d, toPixel.tx, toPixel.ty};
    cairo_set_matrix(cr, &m);
    // Brings the 8-bit channels to 0..1, 128 becoming about 0.5; drawParticles() multiplies each
    // particle's colour by this.
    const ParticleEmitterConfig::Color modulate{context.color.r / 255.0f, context.color.g / 255.0f,
                                                context.color.b / 255.0f, context.opacity};
    // Additive effects add light in the normal blend; erasing and masking keep theirs.
    const cairo_operator_t op =
        config->isAdditive() && context.blend == CAIRO_OPERATOR_OVER ? CAIRO_OPERATOR_ADD : context.blend;
    m_texture->drawParticles(cr, m_simulation.particles(), op, modulate);
    cairo_restore(cr);
}

std::string ParticleSystem::getImageFile() const {
    const auto* config = m_simulation.config();
    return config ? config->textureFileName : "";
}

}  // namespace engine
