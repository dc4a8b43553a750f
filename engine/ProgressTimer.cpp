// SPDX-License-Identifier: MIT
#include "engine/ProgressTimer.h"

#include <algorithm>

namespace engine {

// Shows part of a sprite's image by clipping, without drawing the sprite node itself. The setters
// keep the percentage, midpoint and rate; getVisibleFraction turns them into a box in 0-1 units,
// and draw scales that box to the content size, clips to it and paints the whole image through it.
ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressTimerPtr ProgressTimer::create(const SpritePtr& sprite) {
    auto bar = std::make_shared<ProgressTimer>();
    bar->setSprite(sprite);
    return bar;
}

void ProgressTimer::setSprite(const SpritePtr& sprite) {
    m_sprite = sprite;
    // The size is copied once, so a sprite resized later needs another setSprite.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
    markDrawChanged();
}

void ProgressTimer::setPercentage(float percentage) {
    percentage = std::clamp(percentage, 0.0f, 100.0f);
    if (percentage == m_percentage) return;
    m_percentage = percentage;
    markDrawChanged();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
    markDrawChanged();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_rate = rate;
    markDrawChanged();
}

// At 25 %, midpoint (0, 0.5) and rate (1, 0), x runs from -0.125 to 0.125 and slides to 0-0.25,
// while y stays 0-1.
Rect ProgressTimer::getVisibleFraction() const {
    float alpha = m_percentage / 100.0f;
    // Half extents of the uncovered box: full along an axis that does not grow.
    Vec2 half{((1 - m_rate.x) + alpha * m_rate.x) * 0.5f, ((1 - m_rate.y) + alpha * m_rate.y) * 0.5f};
    Vec2 lo = m_midpoint - half, hi = m_midpoint + half;
    // A box over an edge slides back in rather than being cut, which keeps its size true to the
    // percentage.
    if (lo.x < 0) {
        hi.x -= lo.x;
        lo.x = 0;
    }
    if (hi.x > 1) {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0) {
        hi.y -= lo.y;
        lo.y = 0;
    }
    if (hi.y > 1) {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ProgressTimer::draw(DrawContext& context) {
    // The percentage test matters for rate (0, 0), whose box is full even at 0 %.
    if (!m_sprite || !m_sprite->getImage() || m_percentage <= 0) return;
    Rect f = getVisibleFraction();
    const Size& size = getContentSize();
    cairo_t* cr = context.cr;
    cairo_save(cr);
    context.applyNodeMatrix();
    cairo_new_path(cr);
    cairo_rectangle(cr, f.minX() * size.width, f.minY() * size.height, f.size.width * size.width,
                    f.size.height * size.height);
    cairo_clip(cr);
    // The tint goes into a copy, so the caller's context keeps its own colour and opacity.
    DrawContext inner = context;
    inner.color = {static_cast<uint8_t>(context.color.r * m_sprite->getColor().r / 255),
                   static_cast<uint8_t>(context.color.g * m_sprite->getColor().g / 255),
                   static_cast<uint8_t>(context.color.b * m_sprite->getColor().b / 255)};
    inner.opacity = context.opacity * m_sprite->getOpacity() / 255.0f;
    Sprite::paintImage(inner, *m_sprite->getImage(), m_sprite->getTextureRect(), size, m_sprite->isFlippedX(),
                       m_sprite->isFlippedY());
    cairo_restore(cr);
}

}  // namespace engine
