// SPDX-License-Identifier: MIT
#include "engine/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

// A name already in the map has its frame replaced.
void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) {
    m_frames[name] = frame;
}

const SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    // The pointer aims into the map: adding other names leaves it valid, and removing this name
    // leaves it dangling.
    return it == m_frames.end() ? nullptr : &it->second;
}

void SpriteFrameCache::removeSpriteFrame(const std::string& name) {
    m_frames.erase(name);
}

}  // namespace engine
