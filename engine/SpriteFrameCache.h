// SPDX-License-Identifier: MIT
// Named pieces of images (atlas frames) that sprites can be made from.
#pragma once

#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

/// A rectangle of an image, in image pixels with y counted from the top.
struct SpriteFrame {
    ImagePtr image;
    Rect rect;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
    /// The frame called `name`, or nullptr.
    const SpriteFrame* getSpriteFrame(const std::string& name) const;
    void removeSpriteFrame(const std::string& name);
    void removeAllSpriteFrames() { m_frames.clear(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame> m_frames;
};

}  // namespace engine
