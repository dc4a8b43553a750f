// SPDX-License-Identifier: MIT
// A progress bar of bar type: shows the part of a sprite's image that the
// percentage (0-100) uncovers, growing from the midpoint in the directions
// of the bar-change rate. Left to right: midpoint (0, y), rate (1, 0).
#pragma once

#include "engine/Sprite.h"

namespace engine {

class ProgressTimer;
using ProgressTimerPtr = std::shared_ptr<ProgressTimer>;

class ProgressTimer : public Node {
public:
    enum class Type { Bar };
    /// A bar of `sprite`'s image; content size = the sprite's; starts at 0 %.
    static ProgressTimerPtr create(const SpritePtr& sprite);
    ProgressTimer();

    void setType(Type type) {}
    float getPercentage() const { return m_percentage; }
    /// Clamped to 0-100.
    void setPercentage(float percentage);
    /// Normalised point of the image where the bar starts ((0, 0.5): the left edge).
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setMidpoint(const Vec2& midpoint);
    /// Per axis, 1 = grows along it, 0 = always full along it.
    const Vec2& getBarChangeRate() const { return m_rate; }
    void setBarChangeRate(const Vec2& rate);
    const SpritePtr& getSprite() const { return m_sprite; }
    void setSprite(const SpritePtr& sprite);
    /// The visible part, normalised in the node's own coordinates (y up).
    Rect getVisibleFraction() const;

    void draw(DrawContext& context) override;
    /// The bar draws its sprite's image with the sprite's colour, opacity and flips.
    DrawInputs getDrawInputs() const override {
        if (!m_sprite) return {};
        const ImagePtr& image = m_sprite->getImage();
        return {image.get(), image ? image->getVersion() : 0, m_sprite->getDrawStamp()};
    }
    std::string describe() const override { return "ProgressTimer"; }
    std::string getImageFile() const override { return m_sprite ? m_sprite->getImageFile() : ""; }

private:
    SpritePtr m_sprite;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
};

}  // namespace engine
